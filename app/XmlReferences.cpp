/*
 * Decodes XML references: the five named ones, and decimal or hexadecimal numeric ones; any other
 * "&" sequence stays as written.
 */
#include "app/XmlReferences.h"

#include "platform/rtl/HexDigits.h"
#include "platform/rtl/Unicode.h"

namespace {

// The character of a reference's body ("amp", "#38", "#x26"), or 0 when it names none.
char32_t ReferencedCharacter(const String& body) {
  if (body == u"amp") return U'&';
  if (body == u"lt") return U'<';
  if (body == u"gt") return U'>';
  if (body == u"quot") return U'"';
  if (body == u"apos") return U'\'';
  if (body.size() < 2 || body[0] != u'#') return 0;
  bool hex = body[1] == u'x' || body[1] == u'X';
  size_t i = hex ? 2 : 1;
  // At most 8 digits, so the value cannot overflow before the range check; a bare "#x" is
  // rejected.
  if (i >= body.size() || body.size() - i > 8) return 0;
  char32_t value = 0;
  for (; i < body.size(); ++i) {
    const int digit = HexDigitValue(body[i]);
    if (digit < 0 || (!hex && digit > 9)) return 0;
    value = value * (hex ? 16 : 10) + digit;
  }
  // Zero, values past U+10FFFF and surrogates name no character.
  if (value == 0 || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return 0;
  return value;
}

}  // namespace

String DecodeXmlReferences(const String& text) {
  String out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == u'&') {
      size_t end = text.find(u';', i + 1);
      // The body is at most 11 units: "&#x0010FFFF;" has end - i = 11.
      if (end != String::npos && end - i <= 12) {
        char32_t c = ReferencedCharacter(text.substr(i + 1, end - i - 1));
        if (c) {
          AppendCodePoint(out, c);
          // The loop's ++i then passes the ';'.
          i = end;
          continue;
        }
      }
    }
    // An unknown or malformed reference keeps its '&', and the rest is copied as written.
    out.push_back(text[i]);
  }
  return out;
}
