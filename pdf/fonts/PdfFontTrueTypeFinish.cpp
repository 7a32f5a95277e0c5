// Completion of a TrueType font pair when the document is saved: widths of the codes used,
// the descendant CID font with its glyph widths, the ToUnicode maps of both halves, and the
// font program.
#include <algorithm>
#include <cstdio>

#include "platform/gdi/fonts/FaceEmbedding.h"
#include "platform/gdi/fonts/RealizedFont.h"
#include "platform/rtl/Unicode.h"
#include "pdf/document/PdfDocument.h"
#include "pdf/fonts/FontSubset.h"
#include "pdf/fonts/PdfFontTrueType.h"
#include "pdf/helpers/AnsiConvert.h"

namespace {

// Four uppercase hex digits of the low 16 bits, the form both CMap codes and UTF-16 units take
// here.
std::string Hex4(unsigned value) {
  char text[8];
  std::snprintf(text, sizeof text, "%04X", value & 0xFFFF);
  return text;
}

}  // namespace

// Each half finishes its own dictionary; the Unicode half reads the WinAnsi half's records.
void TPdfFontTrueType::FinishFontObjects() {
  if (IsUnicode)
    FinishUnicodeFont();
  else
    FinishWinAnsiFont();
}

void TPdfFontTrueType::FinishUnicodeFont() {
  TPdfFontTrueType& ansi = *AnsiHalf;
  TPdfXref& xref = Document.Xref();
  // The descendant and its array are made once; later calls reuse them and add their items again.
  if (cidFont_ == nullptr) {
    cidFont_ = xref.Add<TPdfDictionary>(&xref);
    auto descendants = std::make_unique<TPdfArray>(&xref);
    descendants->AddItem(cidFont_);
    Dictionary->AddItem("DescendantFonts", std::move(descendants));
  }
  TPdfDictionary& cid = *cidFont_;
  cid.AddItem("Type", std::make_unique<TPdfName>("Font"));
  cid.AddItem("Subtype", std::make_unique<TPdfName>("CIDFontType2"));
  // Both the descendant and the Type0 font take the WinAnsi half's name, which carries the subset
  // tag once Embed has run on that half.
  cid.AddItem("BaseFont", std::make_unique<TPdfName>(ansi.Name));
  cid.AddItem("CIDSystemInfo", std::make_unique<TPdfRawText>("<<\n/Ordering(Identity)/Registry(Adobe)/Supplement 0\n>>"));
  Dictionary->AddItem("BaseFont", std::make_unique<TPdfName>(ansi.Name));

  const std::vector<char32_t>& chars = ansi.UsedWide;
  const std::vector<uint32_t>& entries = ansi.UsedWideEntries;
  if (!entries.empty()) {
    FirstChar = static_cast<int32_t>(entries.front() >> 16);
    LastChar = static_cast<int32_t>(entries.back() >> 16);
  }
  cid.AddItem("DW", std::make_unique<TPdfNumber>(ansi.DefaultWidth));
  // For a fixed-pitch font outside PDF/A-1, DW alone gives every glyph the common width and no W
  // array is written.
  if (Document.PdfA1Mode() || !ansi.FixedPitch) {
    std::string w = "[";
    for (uint32_t entry : entries)
      if (entry != 0) w += std::to_string(entry >> 16) + "[" + std::to_string(entry & 0xFFFF) + "]";
    for (const auto& [glyph, text] : ansi.ShapedGlyphs)
      w += std::to_string(glyph) + "[" + std::to_string(FontHandle->GlyphAdvance(glyph)) + "]";
    for (size_t i = 0; i < ansi.UndrawableChars.size(); ++i)
      w += std::to_string(ansi.FirstUndrawableCode + i) + "[" + std::to_string(ansi.MissingGlyphWidth()) + "]";
    cid.AddItem("W", std::make_unique<TPdfRawText>(w + "]"));
  }
  cid.AddItem("FontDescriptor", ansi.Descriptor);
  // Without undrawable codes every code is a glyph number, which is the default identity mapping
  // for a CIDFontType2.
  if (!ansi.UndrawableChars.empty()) WriteCidToGidMap();

  if (toUnicode_ == nullptr) {
    toUnicode_ = Document.CreateStream();
    Dictionary->AddItem("ToUnicode", toUnicode_);
  }
  // The map is rebuilt whole each time from the current records.
  toUnicode_->ClearContent();
  std::string map = "/CIDInit /ProcSet findresource begin\n12 dict begin\nbegincmap\n/CIDSystemInfo\n<<\n/Registry (" +
                    ResourceName + "+0)\n/Ordering (UCS)\n/Supplement 0\n>> def\n/CMapName /" + ResourceName +
                    "+0 def\n/CMapType 2 def\n1 begincodespacerange\n<0000> <FFFF>\nendcodespacerange\n";
  // Glyph and text pairs: the used characters in character order (an entry of 0 has no
  // glyph), then the glyphs of shaped clusters, then the codes of characters no font draws.
  std::vector<std::pair<uint32_t, std::u16string>> pairs;
  for (size_t i = 0; i < entries.size(); ++i) {
    std::u16string text;
    AppendCodePoint(text, chars[i]);
    pairs.emplace_back(entries[i] == 0 ? 0 : entries[i] >> 16, std::move(text));
  }
  // Further glyphs of a cluster have empty text and get code 0, so only a cluster's first glyph
  // carries its text.
  for (const auto& [glyph, text] : ansi.ShapedGlyphs) pairs.emplace_back(text.empty() ? 0u : glyph, text);
  for (size_t i = 0; i < ansi.UndrawableChars.size(); ++i) {
    std::u16string text;
    AppendCodePoint(text, ansi.UndrawableChars[i]);
    pairs.emplace_back(static_cast<uint32_t>(ansi.FirstUndrawableCode + i), std::move(text));
  }
  // Pairs go in blocks of 99; count is the number of lines actually written, because pairs with
  // code 0 are skipped.
  for (size_t block = 0; block < pairs.size(); block += 99) {
    size_t end = std::min(pairs.size(), block + 99);
    std::string lines;
    int count = 0;
    for (size_t i = block; i < end; ++i) {
      if (pairs[i].first == 0) continue;
      ++count;
      lines += "<" + Hex4(pairs[i].first) + "> <";
      // Text is written as UTF-16 units, so a character past U+FFFF becomes two four-digit groups,
      // a surrogate pair.
      for (Char c : pairs[i].second) lines += Hex4(c);
      lines += ">\n";
    }
    map += std::to_string(count) + " beginbfchar\n" + lines + "endbfchar\n";
  }
  map += "endcmap\nCMapName currentdict /CMap defineresource pop\nend\nend";
  toUnicode_->Writer().Add(map);
}

// Codes below the first of the characters no font draws are the font's glyph numbers;
// those characters' codes show the missing glyph (glyph 0), so that the reader sees that
// something is missing there.
void TPdfFontTrueType::WriteCidToGidMap() {
  const TPdfFontTrueType& ansi = *AnsiHalf;
  if (cidToGidMap_ == nullptr) {
    cidToGidMap_ = Document.CreateStream();
    cidFont_->AddItem("CIDToGIDMap", cidToGidMap_);
  }
  cidToGidMap_->ClearContent();
  // Two bytes per code, high byte first. With 500 glyphs and 2 undrawable characters there are 502
  // codes in 1004 bytes: codes 0 to 499 map to themselves, and bytes 1000 to 1003 stay 0 for glyph
  // 0.
  const size_t codes = ansi.FirstUndrawableCode + ansi.UndrawableChars.size();
  std::string map(2 * codes, '\0');
  for (size_t code = 0; code < ansi.FirstUndrawableCode; ++code) {
    map[2 * code] = static_cast<char>(code >> 8);
    map[2 * code + 1] = static_cast<char>(code & 0xFF);
  }
  cidToGidMap_->Writer().Add(map);
}

void TPdfFontTrueType::FinishWinAnsiFont() {
  // Starts as an empty range, last before first, so the check below sees when no code was used.
  FirstChar = 0;
  LastChar = -1;
  for (int code = 32; code < 256; ++code)
    if (UsedAnsiChars.test(static_cast<size_t>(code))) {
      FirstChar = code;
      break;
    }
  for (int code = 255; code >= 32; --code)
    if (UsedAnsiChars.test(static_cast<size_t>(code))) {
      LastChar = code;
      break;
    }
  // A font that pages refer to needs its widths even when only glyph runs used its pair.
  if (LastChar < FirstChar) FirstChar = LastChar = 32;
  std::string w = "[";
  for (int code = FirstChar; code <= LastChar; ++code)
    w += UsedAnsiChars.test(static_cast<size_t>(code)) || FirstChar == LastChar ? std::to_string(WidthOfCode(static_cast<unsigned char>(code))) + " " : "0 ";
  Dictionary->AddItem("FirstChar", std::make_unique<TPdfNumber>(FirstChar));
  Dictionary->AddItem("LastChar", std::make_unique<TPdfNumber>(LastChar));
  Dictionary->AddItem("Widths", std::make_unique<TPdfRawText>(w + "]"));

  // Reset to the untagged name so a repeated finish does not stack tags; Embed may then prefix a
  // new one.
  Name = baseName_;
  if (WantsEmbedding()) Embed();
  // A ToUnicode map is written only for an embedded program.
  if (FontFile) WriteWinAnsiToUnicode();
  // Set after Embed so both entries carry any tag it added.
  Dictionary->AddItem("BaseFont", std::make_unique<TPdfName>(Name));
  Descriptor->AddItem("FontName", std::make_unique<TPdfName>(Name));
}

// The characters of the codes used: an embedded subset's glyph names are not to be relied
// on, so text extraction reads the characters from this map.
void TPdfFontTrueType::WriteWinAnsiToUnicode() {
  if (toUnicode_ == nullptr) {
    toUnicode_ = Document.CreateStream();
    Dictionary->AddItem("ToUnicode", toUnicode_);
  }
  toUnicode_->ClearContent();
  const auto& table = WinAnsiConverter().AnsiToWideTable();
  std::vector<int> codes;
  for (int code = FirstChar; code <= LastChar; ++code)
    if ((UsedAnsiChars.test(static_cast<size_t>(code)) || FirstChar == LastChar) && table[static_cast<size_t>(code)] != 0)
      codes.push_back(code);
  std::string map = "/CIDInit /ProcSet findresource begin\n12 dict begin\nbegincmap\n/CIDSystemInfo\n<<\n/Registry (" +
                    ResourceName + "+0)\n/Ordering (UCS)\n/Supplement 0\n>> def\n/CMapName /" + ResourceName +
                    "+0 def\n/CMapType 2 def\n1 begincodespacerange\n<00> <FF>\nendcodespacerange\n";
  for (size_t block = 0; block < codes.size(); block += 99) {
    const size_t end = std::min(codes.size(), block + 99);
    map += std::to_string(end - block) + " beginbfchar\n";
    for (size_t i = block; i < end; ++i) {
      char line[32];
      // Maps a one-byte code to one UTF-16 unit, such as <80> <20AC> for the euro sign, which code
      // page 1252 puts at 0x80.
      std::snprintf(line, sizeof line, "<%02X> <%04X>\n", codes[i], static_cast<unsigned>(table[static_cast<size_t>(codes[i])]));
      map += line;
    }
    map += "endbfchar\n";
  }
  map += "endcmap\nCMapName currentdict /CMap defineresource pop\nend\nend";
  toUnicode_->Writer().Add(map);
}

bool TPdfFontTrueType::WantsEmbedding() const {
  // PDF/A-1 requires embedding, so it overrides the document option and the exclusion list.
  if (Document.PdfA1Mode()) return true;
  if (!Document.EmbedTrueTypeFonts) return false;
  // A family is excluded by an exact match on the document's family name at this font's 0-based
  // position.
  const std::string& family = Document.TrueTypeFontNames().at(static_cast<size_t>(FontIndex - 1));
  for (const std::string& excluded : Document.EmbedExcludedFonts)
    if (excluded == family) return false;
  return true;
}

void TPdfFontTrueType::Embed() {
  const std::string_view file = FontHandle->FileData();
  // Only TrueType outlines go into a /FontFile2 stream.
  if (file.empty() || !HasTrueTypeOutlines(file)) return;
  // A font whose licence forbids subsets goes in whole.
  std::string subset;
  if (!Document.EmbedWholeFonts && !FsTypeForbidsSubsetting(OutlineMetric.otmfsType)) {
    const auto& table = WinAnsiConverter().AnsiToWideTable();
    // Keeps the characters of both halves: the wide characters used, plus the Unicode of each used
    // WinAnsi code. Shaped glyphs are kept by number, since they may have no character of their
    // own.
    std::vector<char32_t> keep(UsedWide.begin(), UsedWide.end());
    for (int code = FirstChar; code <= LastChar; ++code)
      if (UsedAnsiChars.test(static_cast<size_t>(code))) keep.push_back(table[static_cast<size_t>(code)]);
    std::sort(keep.begin(), keep.end());
    keep.erase(std::unique(keep.begin(), keep.end()), keep.end());
    std::vector<uint16_t> glyphs;
    for (const auto& shaped : ShapedGlyphs) glyphs.push_back(shaped.first);
    subset = SubsetTrueTypeFont(file, keep, glyphs);
    // If subsetting fails, subset stays empty and the whole file goes in under the untagged name.
    if (!subset.empty()) Name = SubsetTag(subset) + "+" + baseName_;
  }
  const std::string_view embedded = subset.empty() ? file : subset;
  if (FontFile == nullptr) {
    FontFile = Document.CreateStream();
    Descriptor->AddItem("FontFile2", FontFile);
  }
  FontFile->ClearContent();
  FontFile->Writer().Add(embedded);
  // Length1 is the size of the font program before any stream filter.
  FontFile->Attributes().AddItem("Length1", std::make_unique<TPdfNumber>(static_cast<int64_t>(embedded.size())));
}
