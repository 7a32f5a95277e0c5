#include "app/Hashtags.h"

#include <memory>

#include "app/JsonByteChars.h"
#include "app/CharacterReferences.h"
#include "json/QxJSONParser.h"
#include "json/QxJSONValues.h"
#include "platform/rtl/Unicode.h"

namespace {

bool IsPostText(const String& memberName) {
  return memberName == u"title" || memberName == u"content" || memberName == u"originalContent" ||
         memberName == u"annotation";
}

// The text a reader sees of a post's HTML: every tag ("<a href=...>", "</b>", "<br/>") as a
// blank, the character references ("&nbsp;", "&auml;", "&#39;") as their characters. A "<"
// that opens no tag stays.
String VisibleTextOf(const String& html) {
  String text;
  text.reserve(html.size());
  for (size_t i = 0; i < html.size(); ++i) {
    const Char next = i + 1 < html.size() ? html[i + 1] : u'\0';
    const bool opensTag = html[i] == u'<' && (IsLetter(next) || next == u'/' || next == u'!');
    const size_t close = opensTag ? html.find(u'>', i) : String::npos;
    if (close == String::npos) {
      text += html[i];
      continue;
    }
    text += u' ';
    i = close;
  }
  return DecodeHtmlReferences(text);
}

// A hashtag starts where a word starts: at the start of the text, after white space or
// after an opening bracket or a quote. A "#" inside an address ("r.html#brot", "/#brot") or a
// word ("C#", "#eins#zwei") starts none.
bool StartsWord(const String& text, size_t i) {
  if (i == 0) return true;
  size_t before = i - 1;
  const auto isHigh = [](Char u) { return u >= 0xD800 && u <= 0xDBFF; };
  if (before > 0 && text[before] >= 0xDC00 && text[before] <= 0xDFFF && isHigh(text[before - 1])) --before;
  size_t units = 1;
  const char32_t c = CodePointAt(text, before, units);
  return IsWhiteSpace(c) || IsOpeningBracketOrQuote(c);
}

void AddHashtagsOfText(const String& html, std::vector<String>& hashtags) {
  const String text = VisibleTextOf(html);
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != u'#' || !StartsWord(text, i)) continue;
    size_t end = i + 1;
    size_t units = 1;
    // The word starts with a letter, digit or underscore, not with a mark: the keycap "#️⃣"
    // ("#", U+FE0F, U+20E3) is no hashtag.
    const char32_t first = end < text.size() ? CodePointAt(text, end, units) : U'\0';
    if (!IsLetter(first) && !IsDecimalDigit(first) && first != U'_') continue;
    while (end < text.size() && IsWordCharacter(CodePointAt(text, end, units))) end += units;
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
