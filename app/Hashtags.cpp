#include "app/Hashtags.h"

#include <memory>

#include "app/JsonByteChars.h"
#include "json/QxJSONParser.h"
#include "json/QxJSONValues.h"
#include "platform/rtl/Unicode.h"

namespace {

bool IsPostText(const String& memberName) {
  return memberName == u"title" || memberName == u"content" || memberName == u"originalContent" ||
         memberName == u"annotation";
}

void AddHashtagsOfText(const String& text, std::vector<String>& hashtags) {
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != u'#' || (i > 0 && text[i - 1] == u'&')) continue;
    size_t end = i + 1;
    size_t units = 1;
    while (end < text.size() && IsWordCharacter(CodePointAt(text, end, units))) end += units;
    if (end == i + 1) continue;
    hashtags.push_back(text.substr(i, end - i));
    i = end - 1;
  }
}

// Walks the value in document order; the texts of posts give their hashtags.
void AddHashtagsOfValue(const TqxJSONbase& value, std::vector<String>& hashtags) {
  const bool object = value.ValueKind() == jsObject;
  for (int i = 0; i < value.ChildCount(); ++i) {
    const TqxJSONbase* child = value.ChildAt(i);
    const String* name = nullptr;
    if (object) {
      const auto* member = static_cast<const TqxJSONobjectmethod*>(child);
      name = &member->MemberName;
      child = member->MemberValue.get();
    }
    if (!child) continue;
    if (child->ValueKind() == jsString) {
      if (name && IsPostText(*name)) AddHashtagsOfText(static_cast<const TqxJSONstring*>(child)->StringValue, hashtags);
    } else {
      AddHashtagsOfValue(*child, hashtags);
    }
  }
}

}  // namespace

std::vector<String> HashtagsOf(const String& answer) {
  std::vector<String> hashtags;
  // The parser reads the UTF-8 document one byte per character, as web answers arrive.
  const std::unique_ptr<TqxJSONbase> root = TqxJSON::ParseDocument(Utf8ByteChars(answer));
  if (root) AddHashtagsOfValue(*root, hashtags);
  return hashtags;
}
