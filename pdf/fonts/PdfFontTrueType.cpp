/*
 * Builds the two halves of a TrueType font pair and keeps their shared record of what the pages
 * use. Without a partner, the constructor realises the font and writes a simple /TrueType
 * dictionary, WinAnsi widths and a font descriptor. With a partner, it shares that realised font
 * and its metrics and loads the font's whole character map. Every Use method works on the WinAnsi
 * half's records (sorted used characters with parallel entries, shaped glyphs, undrawable
 * characters) and creates the Unicode half on demand through MakeUnicodeFont. Finishing later
 * reads those records.
 */
#include "pdf/fonts/PdfFontTrueType.h"
#include "pdf/fonts/FontSubset.h"

#include <algorithm>

#include "platform/gdi/fonts/FontCache.h"
#include "platform/rtl/Unicode.h"
#include "pdf/document/PdfDocument.h"
#include "pdf/fonts/FontShaper.h"
#include "pdf/fonts/FontSubset.h"
#include "pdf/fonts/NameTable.h"
#include "pdf/fonts/PdfTTF.h"
#include "pdf/helpers/AnsiConvert.h"

namespace {

// The name the font file itself gives (its PostScript name), with the style suffix for a
// style the face lacks and the font layer simulates.
std::string RealFontName(const TRealizedFont& font, uint8_t style) {
  // The simulated bits are only those asked styles the realised face fakes; without a PostScript
  // name, the file's family takes the full asked style instead.
  std::string name = PostScriptNameFromNameTable(font.TableData(FontTableTag("name")));
  uint8_t simulated = static_cast<uint8_t>((font.SimulatedBold() ? (style & fsBold) : 0) |
                                           (font.SimulatedItalic() ? (style & fsItalic) : 0));
  if (name.empty()) return TPdfDocument::TrueTypeFontName(StringToUtf8(font.Location().FileFamily), style);
  return TPdfDocument::TrueTypeFontName(name, simulated);
}

}  // namespace

TPdfFontTrueType& TPdfFontTrueType::Create(TPdfDocument& document, TPdfFontTrueType* partner, const TLogFont& logFont,
                                           uint8_t style, int fontIndex) {
  std::unique_ptr<TPdfFontTrueType> font(new TPdfFontTrueType(document, partner, logFont, style, fontIndex));
  // The document takes ownership, and the reference returned is to the object it holds.
  return static_cast<TPdfFontTrueType&>(document.RegisterFont(std::move(font)));
}

TPdfFontTrueType::TPdfFontTrueType(TPdfDocument& document, TPdfFontTrueType* partner, const TLogFont& logFont,
                                   uint8_t style, int fontIndex)
    : TPdfFontWinAnsi(document.Xref(), {}), Style(style), Document(document), LogicalFont(logFont) {
  // Stored 1-based; MakeUnicodeFont and WantsEmbedding subtract 1 to get the family position back.
  FontIndex = fontIndex + 1;
  TPdfDictionary& d = *Dictionary;
  if (partner == nullptr) {
    FontHandle = RealizeFont(logFont);
    baseName_ = RealFontName(*FontHandle, style);
    Name = baseName_;
    // A WinAnsi half is its own AnsiHalf, so methods called on either half reach the same shared
    // records.
    AnsiHalf = this;
    d.AddItem("Type", std::make_unique<TPdfName>("Font"));
    d.AddItem("BaseFont", std::make_unique<TPdfName>(Name));
    d.AddItem("Subtype", std::make_unique<TPdfName>("TrueType"));
    d.AddItem("Encoding", std::make_unique<TPdfName>("WinAnsiEncoding"));
    TextMetric = FontHandle->TextMetric();
    OutlineMetric = FontHandle->OutlineMetric();

    // The widths of the characters code page 1252 places at 32 to 255.
    const auto& table = WinAnsiConverter().AnsiToWideTable();
    TAnsiWidths widths{};
    // Each code's width is the advance of the Unicode character that code page 1252 puts there;
    // the blank, code 32, lands at index 0 and becomes the default width.
    for (int code = 32; code < 256; ++code) widths[static_cast<size_t>(code - 32)] = static_cast<uint16_t>(FontHandle->Advance(table[static_cast<size_t>(code)]));
    DefaultWidth = widths[0];
    AnsiWidths = std::make_unique<TAnsiWidths>();
    // In GDI's text metric this bit set means variable pitch, so per-code widths are kept; a
    // fixed-pitch font gives every code the blank's width.
    if (TextMetric.tmPitchAndFamily & TMPF_FIXED_PITCH) {
      *AnsiWidths = widths;
    } else {
      FixedPitch = true;
      AnsiWidths->fill(DefaultWidth);
    }

    Descriptor = document.Xref().Add<TPdfDictionary>(&document.Xref());
    Descriptor->AddItem("Type", std::make_unique<TPdfName>("FontDescriptor"));
    Descriptor->AddItem("FontName", std::make_unique<TPdfName>(Name));
    Descriptor->AddItem("Ascent", std::make_unique<TPdfNumber>(OutlineMetric.otmAscent));
    Descriptor->AddItem("CapHeight", std::make_unique<TPdfNumber>(666));
    Descriptor->AddItem("Descent", std::make_unique<TPdfNumber>(OutlineMetric.otmDescent));
    Descriptor->AddItem("ItalicAngle", std::make_unique<TPdfNumber>(OutlineMetric.otmItalicAngle));
    Descriptor->AddItem("StemV", std::make_unique<TPdfNumber>(87));
    Descriptor->AddItem("Flags", std::make_unique<TPdfNumber>(32));
    const TRect& box = OutlineMetric.otmrcFontBox;
    Descriptor->AddItem("FontBBox", TPdfArray::FromIntegers(&document.Xref(), {box.Left, box.Bottom, box.Right, box.Top}));
    d.AddItem("FontDescriptor", Descriptor);
  } else {
    baseName_ = partner->baseName_;
    Name = partner->Name;
    IsUnicode = true;
    AnsiHalf = partner;
    UnicodeHalf = this;
    partner->UnicodeHalf = this;
    d.AddItem("Type", std::make_unique<TPdfName>("Font"));
    d.AddItem("BaseFont", std::make_unique<TPdfName>(Name));
    d.AddItem("Subtype", std::make_unique<TPdfName>("Type0"));
    d.AddItem("Encoding", std::make_unique<TPdfName>("Identity-H"));
    // The halves share one realised font and its metrics, so they describe one font program.
    FontHandle = partner->FontHandle;
    FixedPitch = partner->FixedPitch;
    DefaultWidth = partner->DefaultWidth;
    TextMetric = partner->TextMetric;
    OutlineMetric = partner->OutlineMetric;
    const TRealizedFont& f = *FontHandle;
    // Reads the whole character map: UsedWide in character order, since UseWideChar
    // binary-searches it, with entries holding the glyph in the high 16 bits and the width in the
    // low 16 bits.
    TPdfTTF map(f.TableData(FontTableTag("cmap")), f.TableData(FontTableTag("head")), f.TableData(FontTableTag("hhea")),
                f.TableData(FontTableTag("hmtx")), FixedPitch);
    UsedWide = std::move(map.Chars);
    UsedWideEntries = std::move(map.Entries);
  }
  Ascent = OutlineMetric.otmAscent;
  Descent = OutlineMetric.otmDescent;
}

TPdfFontTrueType& TPdfFontTrueType::MakeUnicodeFont() {
  TPdfFontTrueType& ansi = *AnsiHalf;
  // The Unicode half's constructor sets ansi.UnicodeHalf; fontIndex is passed back 0-based.
  if (ansi.UnicodeHalf == nullptr) Create(Document, &ansi, ansi.LogicalFont, ansi.Style, ansi.FontIndex - 1);
  return *ansi.UnicodeHalf;
}

int TPdfFontTrueType::UseWideChar(char32_t ch) {
  TPdfFontTrueType& ansi = *AnsiHalf;
  // UsedWide stays sorted and UsedWideEntries parallel to it; an insertion shifts later indices,
  // so a returned index holds only until the next new character.
  auto at = std::lower_bound(ansi.UsedWide.begin(), ansi.UsedWide.end(), ch);
  int index = static_cast<int>(at - ansi.UsedWide.begin());
  if (at != ansi.UsedWide.end() && *at == ch) return index;
  ansi.UsedWide.insert(at, ch);
  TPdfFontTrueType& uni = MakeUnicodeFont();
  auto found = std::lower_bound(uni.UsedWide.begin(), uni.UsedWide.end(), ch);
  // The entry comes from the Unicode half's full map; a character the font cannot map gets entry
  // 0, for which finishing writes no width and no ToUnicode line.
  uint32_t entry = found != uni.UsedWide.end() && *found == ch
                       ? uni.UsedWideEntries[static_cast<size_t>(found - uni.UsedWide.begin())]
                       : 0;
  ansi.UsedWideEntries.insert(ansi.UsedWideEntries.begin() + index, entry);
  return index;
}

uint16_t TPdfFontTrueType::UseGlyph(uint16_t glyph) {
  TPdfFontTrueType& ansi = *AnsiHalf;
  // Glyph 0 is the missing glyph and is never marked.
  if (glyph == 0) return 0;
  for (uint32_t entry : ansi.UsedWideEntries)
    if (entry >> 16 == glyph) return glyph;
  TPdfFontTrueType& uni = MakeUnicodeFont();
  // Looks for a character mapping to the glyph and marks it used: for example, glyph 36 found at
  // 'A' adds 'A' to the used list.
  for (size_t i = 0; i < uni.UsedWideEntries.size(); ++i)
    if (uni.UsedWideEntries[i] >> 16 == glyph) return static_cast<uint16_t>(UsedEntry(UseWideChar(uni.UsedWide[i])) >> 16);
  return 0;
}

int TPdfFontTrueType::WidthOfWideChar(char32_t ch) {
  TPdfFontTrueType& ansi = *AnsiHalf;
  // A character past U+FFFF has no code page 1252 code, and a negative code means none; such a
  // character's width comes from its used entry's low 16 bits.
  int code = ch <= 0xFFFF ? WinAnsiConverter().WideCharToAnsiCode(static_cast<Char>(ch)) : -1;
  if (code >= 0) return ansi.WidthOfCode(static_cast<unsigned char>(code));
  return static_cast<int>(UsedEntry(UseWideChar(ch)) & 0xFFFF);
}

bool TPdfFontTrueType::HasGlyph(char32_t ch) const { return FontHandle->GlyphIndex(ch) != 0; }

int TPdfFontTrueType::MissingGlyphWidth() const { return FontHandle->GlyphAdvance(0); }

TPdfFontTrueType::~TPdfFontTrueType() = default;

uint16_t TPdfFontTrueType::UseShapedGlyph(uint16_t glyph, std::u16string_view clusterText) {
  TPdfFontTrueType& ansi = *AnsiHalf;
  if (glyph == 0) return 0;
  // Made first, so the Unicode half exists to list shaped glyphs in its W array and ToUnicode map
  // at finishing.
  MakeUnicodeFont();
  for (uint32_t entry : ansi.UsedWideEntries)
    if (entry >> 16 == glyph) return glyph;
  // emplace leaves an existing glyph's text unchanged.
  auto [at, added] = ansi.ShapedGlyphs.emplace(glyph, clusterText);
  // A glyph first seen as a further glyph of a cluster takes the text of a later cluster
  // that starts with it.
  if (!added && at->second.empty()) at->second = clusterText;
  return glyph;
}

uint16_t TPdfFontTrueType::UseUndrawableChar(char32_t ch) {
  TPdfFontTrueType& ansi = *AnsiHalf;
  MakeUnicodeFont();
  // Codes start right after the last glyph number: 500 for a 500-glyph font, then 501 for the next
  // new character. The floor of 1 keeps 0 meaning not known.
  if (ansi.FirstUndrawableCode == 0) ansi.FirstUndrawableCode = std::max(1u, GlyphCount(ansi.FontHandle->FileData()));
  auto at = std::find(ansi.UndrawableChars.begin(), ansi.UndrawableChars.end(), ch);
  const size_t index = static_cast<size_t>(at - ansi.UndrawableChars.begin());
  // Checked before the character is added, so a character that gets no code is not recorded.
  if (ansi.FirstUndrawableCode + index > 0xFFFF) return 0;
  if (at == ansi.UndrawableChars.end()) ansi.UndrawableChars.push_back(ch);
  return static_cast<uint16_t>(ansi.FirstUndrawableCode + index);
}

const TFontShaper& TPdfFontTrueType::Shaper() {
  TPdfFontTrueType& ansi = *AnsiHalf;
  // One shaper per pair, kept on the WinAnsi half and borrowing the shared realised font's
  // FileData.
  if (!ansi.shaper_) ansi.shaper_ = std::make_unique<TFontShaper>(ansi.FontHandle->FileData());
  return *ansi.shaper_;
}
