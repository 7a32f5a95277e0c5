#include "html/foundation/fonts/FirstAvailableFont.h"

#include <string_view>

#include "html/foundation/globals/TextHelpers.h"
#include "platform/gdi/fonts/FontResolver.h"

namespace {

// True when a name lower-cased is the given lower-case ASCII name. A name of ASCII letters
// is compared as it stands; another (a dotted capital I, a Kelvin sign) is lower-cased first.
bool IsGenericName(std::u16string_view name, std::u16string_view lower) {
  for (Char c : name)
    if (c >= 0x80) return LowerCaseText(String(name)) == lower;
  if (name.size() != lower.size()) return false;
  for (size_t k = 0; k < name.size(); ++k)
    if ((name[k] >= u'A' && name[k] <= u'Z' ? name[k] + 32 : name[k]) != lower[k]) return false;
  return true;
}

std::u16string_view GenericFace(std::u16string_view family) {
  if (IsGenericName(family, u"serif")) return u"Times New Roman";
  if (IsGenericName(family, u"monospace")) return u"Courier New";
  if (IsGenericName(family, u"sans-serif")) return u"Arial";
  if (IsGenericName(family, u"cursive")) return u"Lucida Handwriting";
  if (IsGenericName(family, u"helvetica")) return u"Arial";
  return family;
}

// The text without the blanks and controls at either end (as TrimText).
std::u16string_view TrimmedFamily(std::u16string_view text) {
  while (!text.empty() && text.front() <= u' ') text.remove_prefix(1);
  while (!text.empty() && text.back() <= u' ') text.remove_suffix(1);
  return text;
}

}  // namespace

String FirstAvailableFont(const String& families) {
  const std::u16string_view list = families;
  size_t pos = 0;
  while (pos <= list.size()) {
    const size_t comma = list.find(u',', pos);
    const size_t end = comma == std::u16string_view::npos ? list.size() : comma;
    std::u16string_view family = TrimmedFamily(list.substr(pos, end - pos));
    if (family.empty()) return String();
    family = GenericFace(family);
    if (family.size() >= 2 && (family[0] == u'"' || family[0] == u'\'') && family.back() == family[0])
      family = family.substr(1, family.size() - 2);
    if (!family.empty() && IsFontInstalled(family)) return String(family);
    if (comma == std::u16string_view::npos) break;
    pos = comma + 1;
  }
  return String();
}
