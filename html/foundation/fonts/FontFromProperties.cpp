// Fonts resolved from style properties: the family list, the description and the measured,
// cached font.
#include "html/foundation/css/Lengths.h"
#include "html/foundation/css/Properties.h"
#include "html/foundation/fonts/FirstAvailableFont.h"
#include "html/foundation/fonts/MyFont.h"
#include "html/foundation/globals/EngineSettings.h"
#include "html/foundation/globals/TextHelpers.h"
#include "platform/gdi/fonts/FontCache.h"
#include "platform/rtl/IntConvert.h"

// Remembers, for each charset byte asked, the charset the screen font actually gets; a slot of -1
// means not yet asked, and the font is realised only on the first request for that charset.
uint8_t CharsetOfFont(uint8_t charset) {
  static int answers[256];
  static bool initialised = false;
  if (!initialised) {
    for (int& a : answers) a = -1;
    initialised = true;
  }
  // One charset value is asked of the font system as another, but the answer is filed under the
  // charset the caller gave.
  const uint8_t asked = charset == 31 ? 238 : charset;
  if (answers[charset] < 0) {
    TLogFont font;
    font.lfCharSet = asked;
    answers[charset] = RealizeFont(font)->TextMetric().tmCharSet;
  }
  return static_cast<uint8_t>(answers[charset]);
}

// Builds the font description from the computed values; a font size that is not yet a number
// leaves Size at 0.
void TProperties::FillFontInfo(ThtFontInfo& info) const {
  info.BackColor = TextBackground;
  info.Color = Values[Color].IsInt() ? Values[Color].AsInt() : 0;
  TFontStyles style = 0;
  const TPropValue& weight = Values[FontWeight];
  // The weight counts as bold when its text holds "bold" or reads as a number of 600 or more
  // ("700"), or when it is a number of 600 or more.
  if (weight.IsText() ? (weight.AsText().find(u"bold") != String::npos || StrToIntDef(weight.AsText(), 0) >= 600)
                      : (weight.IsNumber() && weight.AsReal() >= 600))
    style |= fsBold;
  const String fontStyle = Values[FontStyle].TextOrEmpty();
  if (fontStyle == u"italic" || fontStyle == u"oblique") style |= fsItalic;
  const String decoration = Values[TextDecoration].TextOrEmpty();
  if (decoration == u"underline") style |= fsUnderline;
  else if (decoration == u"line-through") style |= fsStrikeOut;
  info.Style = style;
  info.Size = Values[FontSize].IsNumber() ? Values[FontSize].AsReal() : 0;
  info.Charset = Charset;
  info.LetterSpacing = Values[LetterSpacing];
  // Takes the first family in the list that is installed; when none is, FallbackFontName is used.
  info.Name = FirstAvailableFont(Values[FontFamily].TextOrEmpty());
  if (info.Name.empty()) info.Name = FallbackFontName;
}

// Works out the font once per property set and keeps it in CachedFont; every call returns a fresh
// copy, so a caller changing its font leaves the cached one alone.
std::unique_ptr<TMyFont> TProperties::MakeFont() {
  if (!CachedFont) {
    ThtFontInfo info;
    FillFontInfo(info);
    // A font in the shared cache with the same name, height, style and charset is used again, so
    // measuring happens only for new combinations.
    TMyFont* found = EngineSettings().FontCache.FindFont(info);
    if (!found) {
      auto font = std::make_unique<TMyFont>();
      font->SetName(info.Name);
      font->SetHeight(FontHeightOfPoints(info.Size));
      font->SetStyle(info.Style);
      font->SetCharset(info.Charset);
      font->Measure();
      found = font.get();
      EngineSettings().FontCache.AddFont(std::move(font));
    }
    // found still points into the shared cache here, and no AddFont runs before it is copied.
    CachedFont = std::make_unique<TMyFont>();
    CachedFont->Assign(*found);
    CachedFont->BackColor = info.BackColor;
    CachedFont->SetColor(info.Color);
    // EmHeight and ExHeight are set here, so they hold values only after the first MakeFont.
    EmHeight = CachedFont->EmPixels;
    ExHeight = CachedFont->ExPixels;
    // Letter spacing that is a whole number is taken as pixels; a length text is converted against
    // the em and ex heights just measured; "normal" and anything else give 0.
    const TPropValue& spacing = info.LetterSpacing;
    if (spacing.IsInt()) CachedFont->SpacingPixels = spacing.AsInt();
    else if (spacing.IsText() && spacing.AsText() != u"normal")
      CachedFont->SpacingPixels = LengthToPixels(spacing.AsText(), false, EmHeight, 0, ExHeight, EmHeight);
    else CachedFont->SpacingPixels = 0;
    CachedFont->Shadow = ReadTextShadow(Values[TextShadow].TextOrEmpty(), info.Color, Backdrop, EmHeight, ExHeight);
  }
  auto result = std::make_unique<TMyFont>();
  result->Assign(*CachedFont);
  return result;
}

void TProperties::CopyLinkFontInfos(TFontInfoArray& target) const {
  if (LinkFontInfos) target.CopyInfos(*LinkFontInfos);
}
