#include "app/Hashtags.h"

#include "app/JsonByteChars.h"
#include "json/QxJSONText.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Unicode.h"

namespace {

// The answer with its JSON escapes replaced by their characters; an answer with a "\u"
// that is no escape is no JSON and stays as it came.
String WithoutJsonEscapes(const String& answer) {
  const String bytes = Utf8ByteChars(answer);
  String unescaped;
  try {
    UnescapeJsonString(bytes.data(), bytes.data() + bytes.size(), unescaped);
  } catch (const EConvertError&) {
    return answer;
  }
  String text;
  DecodeByteChars(unescaped.data(), unescaped.data() + unescaped.size(), text);
  return text;
}

}  // namespace

std::vector<String> HashtagsOf(const String& answer) {
  const String text = WithoutJsonEscapes(answer);
  std::vector<String> hashtags;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != u'#' || (i > 0 && text[i - 1] == u'&')) continue;
    size_t end = i + 1;
    size_t units = 1;
    while (end < text.size() && IsWordCharacter(CodePointAt(text, end, units))) end += units;
    if (end == i + 1) continue;
    hashtags.push_back(text.substr(i, end - i));
    i = end - 1;
  }
  return hashtags;
}
