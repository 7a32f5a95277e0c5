// The content of TEXTAREA, TITLE and SCRIPT: read as it stands up to the element's end tag.
// Comments are not removed inside, so a stray "<!--" cannot take the rest of the document.
#include "html/document/parser/AsciiClasses.h"
#include "html/document/parser/HtmlParser.h"
#include "html/document/style/HtmlPropStack.h"
#include "platform/rtl/StrUtils.h"

namespace {

// Raw mode for the life of the guard (also when a reader raises).
class TRawModeGuard {
 public:
  explicit TRawModeGuard(bool& rawMode) : rawMode_(rawMode) { rawMode_ = true; }
  // Clears the flag instead of restoring its earlier value, so leaving any guard ends raw mode;
  // FinishRawEndTag has already cleared it on the normal path.
  ~TRawModeGuard() { rawMode_ = false; }
  TRawModeGuard(const TRawModeGuard&) = delete;
  TRawModeGuard& operator=(const TRawModeGuard&) = delete;

 private:
  bool& rawMode_;
};

}  // namespace

// Called with Ch on '<'. Collects "<", one optional "/" and the ASCII letters after it, and
// lower-cases only the collected text, so name must be given in lower case. "</TITLE>" gives
// "</TITLE", which matches "title". "<b>" gives "<b" and false, with Ch left on '>'.
bool THtmlParser::ReadRawEndTag(const char16_t* name, String& text) {
  text = u"<";
  GetChar();
  if (Ch == u'/') {
    text += Ch;
    GetChar();
  }
  while (IsAsciiLetter(Ch)) {
    text += Ch;
    GetChar();
  }
  return LowerCase(text) == String(u"</") + name;
}

void THtmlParser::FinishRawEndTag() {
  while (Ch != 0 && Ch != u'>') GetChar();
  // Raw mode ends before the '>' is consumed, so the character after the end tag is read in normal
  // mode.
  RawMode = false;
  GetChar();
}

String THtmlParser::ReadTextAreaContent() {
  TRawModeGuard raw(RawMode);
  String content;
  for (;;) {
    if (Ch == 0) break;
    if (Ch == 13) {
      content += u"\r\n";
      GetChar();
    } else if (Ch == u'&') {
      String text;
      ReadEntity(text);
      content += text;
    } else if (Ch == u'<') {
      String text;
      if (ReadRawEndTag(u"textarea", text)) break;
      content += text;
    } else {
      content += Ch;
      GetChar();
    }
  }
  FinishRawEndTag();
  return content;
}

void THtmlParser::ReadTitle() {
  TRawModeGuard raw(RawMode);
  // Only the title's source span is recorded, and its text is skipped. TitleEnd is the position of
  // the end tag's '<', taken before ReadRawEndTag moves on.
  TitleStart = PropStack->SourcePosition;
  for (;;) {
    if (Ch == 0) {
      TitleEnd = PropStack->SourcePosition;
      break;
    }
    if (Ch == u'<') {
      const int32_t position = PropStack->SourcePosition;
      String text;
      if (ReadRawEndTag(u"title", text)) {
        TitleEnd = position;
        break;
      }
    } else {
      GetChar();
    }
  }
  FinishRawEndTag();
}

void THtmlParser::DoScript(const TScriptEvent& handler) {
  TRawModeGuard raw(RawMode);
  String type, language, name, src;
  for (int i = 0; i < Attributes.Count(); ++i) {
    const TAttribute* a = Attributes.AttributeAt(i);
    if (a->AttrName == u"TYPE") type = a->ValueText;
    else if (a->AttrName == u"LANGUAGE") language = a->ValueText;
    else if (a->AttrName == u"NAME") name = a->ValueText;
    else if (a->AttrName == u"SRC") src = a->ValueText;
  }
  // ReadTag leaves a SCRIPT tag on its '>', and this step moves past it. Unlike TEXTAREA content,
  // entities stay as written.
  GetChar();
  String script;
  for (;;) {
    if (Ch == 0) break;
    if (Ch == 13) {
      script += u"\r\n";
      GetChar();
    } else if (Ch == u'<') {
      String text;
      if (ReadRawEndTag(u"script", text)) break;
      script += text;
    } else {
      script += Ch;
      GetChar();
    }
  }
  FinishRawEndTag();
  // TYPE wins over LANGUAGE when both are given. The handler runs only after the end tag is
  // consumed.
  if (handler) handler(Viewer, name, type.empty() ? language : type, src, script);
}
