// Tokens: tags with their attributes, and text runs.
#include <utility>

#include "html/document/parser/HtmlParser.h"
#include "html/document/parser/TokenSymbols.h"
#include "html/document/style/HtmlPropStack.h"
#include "html/foundation/css/DocumentLimits.h"
#include "html/document/parser/AsciiClasses.h"
#include "html/foundation/symbols/SymbolTables.h"
#include "platform/rtl/StrUtils.h"

// A character 1 to 8 is overwritten in Ch by '?' without reading on, which gives an empty text
// token now; the next call reads the '?' as text.
void THtmlParser::NextToken() {
  Token->Reset();
  if (Ch == 0) {
    Symbol = EofSy;
  } else if (Ch <= 8) {
    Symbol = TextSy;
    Ch = u'?';
  } else if (Ch == u'<') {
    ReadTag();
  } else {
    Symbol = TextSy;
    ReadText();
  }
}

void THtmlParser::ReadTag() {
  TagPosition = PropStack->SourcePosition;
  GetChar();
  bool endTag = false;
  if (Ch == u'/') {
    endTag = true;
    GetChar();
  } else if (Ch != u'?' && !IsAsciiLetter(Ch)) {
    Symbol = TextSy;
    Token->AppendChar(u'<', TagPosition);
    return;
  }
  Symbol = UnknownSy;
  String name;
  // '?' is not a name character, so "<?xml" leaves the name empty and the symbol UnknownSy. '/'
  // counts only as a first character.
  while (IsAsciiLetter(Ch) || IsAsciiDigit(Ch) || Ch == u'_' || (Ch == u'/' && name.empty())) {
    name += Ch;
    GetChar();
  }
  if (!name.empty())
    if (const TResWord* row = TagNameList().Find(UpperCase(name)))
      Symbol = endTag ? row->EndSymbol : row->StartSymbol;

  SkipBlanks();
  Attributes.Clear();
  while (ReadAttribute()) {
  }
  // The last non-blank character before '>' marks a self-closing tag. "<br />" sets it, but "<a
  // href=x/>" does not, because the unquoted value takes "x/".
  Char last = 0;
  while (Ch != 0 && Ch != u'>') {
    if (Ch > u' ') last = Ch;
    GetChar();
  }
  SelfClosingTag = last == u'/';

  if (Symbol == StyleSy || Symbol == ScriptSy) return;  // their readers start at ">"
  if (Symbol == TextAreaSy || Symbol == TitleSy) {
    // Raw content: its first character must not start a comment either.
    RawMode = true;
    GetChar();
    RawMode = false;
    return;
  }
  GetChar();
}

bool THtmlParser::ReadAttribute() {
  SkipBlanks();
  String name;
  while (Ch == u'$' || Ch == u'-' || Ch == u':' || IsAsciiDigit(Ch) || IsAsciiLetter(Ch)) {
    name += Ch;
    GetChar();
  }
  // When there is no name character, there is no further attribute, which ends the caller's loop.
  // Unknown names are still stored, with symbol 0.
  if (name.empty()) return false;
  name = UpperCase(name);
  const TSymbolRec* row = AttributeNameList().Find(name);
  const uint8_t symbol = row ? row->Symbol : 0;
  SkipBlanks();
  String value;
  // BORDER with no value counts 1, and BORDER=none counts 0.
  int number = symbol == BorderAttrSy ? 1 : 0;
  if (Ch == u'=') {
    GetChar();
    SkipBlanks();
    ReadAttributeValue(symbol, value);
    if (!ValueToInteger(value, number) && symbol == BorderAttrSy && LowerCase(value) == u"none") number = 0;
  }
  // Every number of an attribute but a list item's is a length or a count that stands for
  // one (SIZE, COLS, spans); list numbers keep the 32-bit range.
  if (name != u"START" && name != u"VALUE") number = ClampDocumentLength(number);
  // The anchor gets the source position after the value.
  if (symbol == IdAttrSy && !value.empty() && !LinkSearch && PropStack->Document)
    AddPositionAnchor(value, PropStack->SourcePosition);
  Attributes.Add(new TAttribute(symbol, number, name, value, TopCodePage()));
  return true;
}

void THtmlParser::ReadQuotedValue(String& value, std::u16string_view lineEnd) {
  const Char quote = Ch;
  GetChar();
  // The value ends at the matching quote or at end of input. ReadEntity moves Ch itself, hence the
  // continue.
  while (Ch != 0 && Ch != quote) {
    if (Ch == u'&') {
      String text;
      ReadEntity(text, true);
      value += text;
      continue;
    }
    if (Ch != 13)
      value += Ch;
    else
      value += lineEnd;
    GetChar();
  }
  if (Ch == quote) GetChar();
}

void THtmlParser::ReadAttributeValue(uint8_t symbol, String& value) {
  if (Ch == u'"' || Ch == u'\'') {
    // A line end stays one in a text shown as it is, separates the names of a class list,
    // and goes elsewhere.
    ReadQuotedValue(value, symbol == AltAttrSy || symbol == TitleAttrSy ? u"\r\n"
                           : symbol == ClassAttrSy                      ? u" "
                                                                        : u"");
    return;
  }
  // An unquoted value ends at '>', tab, 13, space or end of input, and the blanks after it are
  // skipped.
  while (Ch != 0 && Ch != u'>' && Ch != 9 && Ch != 13 && Ch != u' ') {
    if (Ch == u'&') {
      String text;
      ReadEntity(text, true);
      value += text;
      continue;
    }
    value += Ch;
    GetChar();
  }
  SkipBlanks();
}

// Each run of blanks becomes one space, and an entity's text is stored at the position of its '&'.
// With LinkSearch set, the text is read past but nothing is stored.
void THtmlParser::ReadText() {
  TCharCollection run;
  while (Ch > 8 && Ch != u'<') {
    if (IsHtmlBlank(Ch)) {
      if (!LinkSearch) run.AddChar(u' ', PropStack->SourcePosition);
      GetChar();
      SkipBlanks();
    } else if (Ch == u'&') {
      const int position = PropStack->SourcePosition;
      String text;
      ReadEntity(text);
      if (!LinkSearch) run.AddText(text, position);
    } else {
      if (!LinkSearch) run.AddChar(Ch, PropStack->SourcePosition);
      GetChar();
    }
  }
  if (run.GetCount() > 0) Token->AppendCollection(std::move(run));
}
