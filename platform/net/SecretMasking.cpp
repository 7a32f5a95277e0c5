#include "platform/net/SecretMasking.h"

#include <string_view>

namespace {

constexpr std::u16string_view kMask = u"***";
constexpr std::u16string_view kSecretKeys[] = {u"access_token", u"key"};

bool IsBlank(Char c) { return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n'; }

bool EqualsIgnoringCase(std::u16string_view text, std::u16string_view lowerName) {
  if (text.size() != lowerName.size()) return false;
  for (size_t i = 0; i < text.size(); ++i) {
    Char c = text[i];
    if (c >= u'A' && c <= u'Z') c = static_cast<Char>(c + 32);
    if (c != lowerName[i]) return false;
  }
  return true;
}

// "scheme://user:password@host" becomes "scheme://***@host".
String MaskUserInformation(String text) {
  for (size_t pos = text.find(u"://"); pos != String::npos; pos = text.find(u"://", pos)) {
    const size_t start = pos + 3;
    size_t end = start;
    while (end < text.size() && text[end] != u'/' && text[end] != u'?' && text[end] != u'#' && !IsBlank(text[end])) ++end;
    const size_t at = std::u16string_view(text).substr(start, end - start).rfind(u'@');
    if (at != std::u16string_view::npos) text.replace(start, at, kMask);
    pos = start;
  }
  return text;
}

// The values of secret query keys become "***".
String MaskQueryValues(String text) {
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != u'?' && text[i] != u'&') continue;
    const size_t nameStart = i + 1;
    const size_t equals = text.find(u'=', nameStart);
    if (equals == String::npos) break;
    const std::u16string_view name = std::u16string_view(text).substr(nameStart, equals - nameStart);
    bool secret = false;
    for (std::u16string_view key : kSecretKeys) secret = secret || EqualsIgnoringCase(name, key);
    if (!secret) continue;
    size_t end = equals + 1;
    while (end < text.size() && text[end] != u'&' && text[end] != u'#' && !IsBlank(text[end])) ++end;
    if (end > equals + 1) text.replace(equals + 1, end - equals - 1, kMask);
    i = equals;
  }
  return text;
}

}  // namespace

String MaskSecrets(const String& text) { return MaskQueryValues(MaskUserInformation(text)); }
