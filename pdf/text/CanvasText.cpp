// Text output and measurement of TPdfCanvas.
#include "pdf/document/PdfCanvas.h"
#include "pdf/document/PdfDocument.h"
#include "pdf/document/PdfPage.h"
#include "pdf/fonts/PdfFontTrueType.h"
#include "platform/rtl/Unicode.h"
#include "pdf/helpers/AnsiConvert.h"
#include "pdf/helpers/TextHelpers.h"
#include "pdf/objects/PdfStream.h"
#include "pdf/text/PdfTextOutput.h"

// Writes nothing when there is no contents stream. Otherwise it places the text with Td at (x, y)
// inside its own BT/ET pair.
void TPdfCanvas::DrawTextAt(double x, double y, std::string_view text) {
  if (contents_ == nullptr) return;
  TPdfWrite& w = contents_->Writer();
  w.Add("BT\n").AddRealWithSpace(x).AddRealWithSpace(y).Add("Td\n");
  ShowText(text);
  w.Add("ET\n");
}

void TPdfCanvas::ShowText(std::string_view text, bool nextLine) {
  if (contents_ == nullptr || text.empty() || page_->Font == nullptr) return;
  TPdfWrite& w = contents_->Writer();
  // With document charset 0 or text that is all 7-bit, the bytes are written as a literal string
  // in the Ansi half of a Unicode font. Other text goes to a TrueType font through Unicode, or
  // else is written as raw hex bytes.
  if (doc_.CharSet() == 0 || IsSevenBitText(text)) {
    if (page_->Font->IsUnicode) SetFontAndSize(static_cast<TPdfFontTrueType*>(page_->Font)->AnsiHalf, page_->FontSize);
    TPdfFont* font = page_->Font;
    w.Add('(');
    for (char c : text) {
      auto code = static_cast<unsigned char>(c);
      // A no-break space is written and counted as a plain space.
      if (code == 0xA0) code = ' ';
      font->MarkAnsiCharUsed(code);
      // Parentheses and backslashes would end or break the literal string, so they are escaped.
      if (code == '(' || code == ')' || code == '\\') w.Add('\\');
      w.Add(static_cast<char>(code));
    }
    w.Add(')');
    AddShowOperator(w, nextLine);
  } else if (dynamic_cast<TPdfFontTrueType*>(page_->Font) != nullptr) {
    AddUnicodeText(w, ConverterForCodePage(w.CodePage()).AnsiToWideString(text), nextLine, *this);
  } else {
    w.Add('<').AddHexBytes(text).Add('>');
    AddShowOperator(w, nextLine);
  }
}

// Returns the width in text space: the glyph widths in thousandths of the font size, summed and
// scaled. Example: three glyphs of 500 at size 12 give 1500 * 12 / 1000 = 18.
float TPdfCanvas::UnicodeTextWidth(std::u16string_view text) {
  if (page_ == nullptr || page_->Font == nullptr || text.empty()) return 0;
  float sum = 0;
  if (auto* font = dynamic_cast<TPdfFontTrueType*>(page_->Font)) {
    TPdfFontTrueType& ansi = *font->AnsiHalf;
    for (size_t i = 0, units = 1; i < text.size(); i += units) {
      char32_t ch = CodePointAt(text, i, units);
      if (IsInvisibleFormatting(ch) && !ansi.HasGlyph(ch)) continue;  // left out when drawn
      int w = ansi.WidthOfWideChar(ch);
      if (w == 0 && !ansi.HasGlyph(ch)) {
        TPdfFontTrueType* other = FallbackFontFor(*this, ansi, ch);
        w = other != nullptr ? other->WidthOfWideChar(ch) : ansi.MissingGlyphWidth();  // drawn as the missing glyph
      }
      // A width still zero here counts as 600 units.
      sum += static_cast<float>(w == 0 ? 600 : w);
    }
  } else {
    // A font that is not TrueType is measured on the text converted to the document's ANSI code
    // page. WidthOfAnsiChar takes a 1-based index.
    std::string ansi = ConverterForCodePage(doc_.Environment().AnsiCodePage).WideToAnsiText(text);
    for (size_t i = 0; i < ansi.size(); ++i) sum += static_cast<float>(page_->Font->WidthOfAnsiChar(ansi, static_cast<int>(i + 1)));
  }
  return sum * page_->FontSize / 1000;
}
