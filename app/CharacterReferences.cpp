#include "app/CharacterReferences.h"

#include "html/foundation/symbols/SymbolTables.h"
#include "platform/rtl/HexDigits.h"
#include "platform/rtl/Unicode.h"

namespace {

// The character of a numeric reference's body ("#38", "#x26"), or 0 when it names none.
char32_t NumericReferenceCharacter(const String& body) {
  if (body.size() < 2 || body[0] != u'#') return 0;
  bool hex = body[1] == u'x' || body[1] == u'X';
  size_t i = hex ? 2 : 1;
  if (i >= body.size() || body.size() - i > 8) return 0;
  char32_t value = 0;
  for (; i < body.size(); ++i) {
    const int digit = HexDigitValue(body[i]);
    if (digit < 0 || (!hex && digit > 9)) return 0;
    value = value * (hex ? 16 : 10) + digit;
  }
  if (value == 0 || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return 0;
  return value;
}

// The character of an XML entity's name ("amp"), or 0.
char32_t XmlEntityCharacter(const String& name) {
  if (name == u"amp") return U'&';
  if (name == u"lt") return U'<';
  if (name == u"gt") return U'>';
  if (name == u"quot") return U'"';
  if (name == u"apos") return U'\'';
  return 0;
}

// The character of an HTML entity's name ("auml"), or 0. The XML entities come first, so
// "&apos;" is the apostrophe as in XML.
char32_t HtmlEntityCharacter(const String& name) {
  if (const char32_t c = XmlEntityCharacter(name)) return c;
  const TEntity* entity = EntityNameList().Find(name);
  return entity ? static_cast<char32_t>(entity->Code) : 0;
}

// The text with each reference whose body ("amp", "#38") names a character replaced by it.
String DecodeReferencesNamedBy(const String& text, char32_t (*namedCharacter)(const String&)) {
  String out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == u'&') {
      size_t end = text.find(u';', i + 1);
      if (end != String::npos && end - i <= 12) {
        const String body = text.substr(i + 1, end - i - 1);
        const char32_t c = body.starts_with(u'#') ? NumericReferenceCharacter(body) : namedCharacter(body);
        if (c) {
          AppendCodePoint(out, c);
          i = end;
          continue;
        }
      }
    }
    out.push_back(text[i]);
  }
  return out;
}

}  // namespace

String DecodeXmlReferences(const String& text) { return DecodeReferencesNamedBy(text, XmlEntityCharacter); }

String DecodeHtmlReferences(const String& text) { return DecodeReferencesNamedBy(text, HtmlEntityCharacter); }
