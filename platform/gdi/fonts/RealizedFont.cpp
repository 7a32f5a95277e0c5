/*
 * Realises a logical font. It resolves the font to a file and face, opens a FreeType face on the
 * file's shared mapping, and derives GDI-style text and outline metrics from the design units,
 * scaled by ppemX_ and ppemY_. Later calls measure characters into per-code-point caches guarded
 * by mutex_. Characters the face lacks, and that may fall back, are measured with fallback fonts
 * realised for a family FallbackFamilyForChar picks; those fonts are kept alive in fallbackFonts_.
 * Opening and freeing the face run under FreeTypeLibraryMutex, and per-face lookups after
 * construction run under mutex_.
 */
#include "platform/gdi/fonts/RealizedFont.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_TRUETYPE_TABLES_H
#include FT_TRUETYPE_TAGS_H
#include FT_ADVANCES_H

#include <algorithm>
#include <atomic>
#include <cmath>
#include <new>

#include "platform/gdi/fonts/FontCache.h"
#include "platform/gdi/fonts/FreeTypeLibrary.h"
#include "platform/rtl/Unicode.h"

namespace {

// The em height a logical font of height 0 gets: 12 points at 96 pixels per inch.
constexpr double kDefaultEmPixels = 16;

// Rounds halves toward positive infinity, negatives too: -2.5 gives -2 and 2.5 gives 3.
int RoundHalfUp(double v) { return static_cast<int>(std::floor(v + 0.5)); }

// Only byte 0 decides, unless it is 2; then byte 3 and byte 1 do. For example {2, 11, x, 3} gives
// FF_SWISS, and byte 3 equal to 9 gives FF_MODERN first.
uint8_t FamilyFromPanose(const TT_OS2* os2, bool fixedWidth) {
  if (fixedWidth) return FF_MODERN;
  if (!os2) return FF_DONTCARE;
  const FT_Byte* p = os2->panose;
  if (p[0] == 3) return FF_SCRIPT;
  if (p[0] == 4 || p[0] == 5) return FF_DECORATIVE;
  if (p[0] != 2) return FF_DONTCARE;
  if (p[3] == 9) return FF_MODERN;
  if (p[1] >= 11 && p[1] <= 13) return FF_SWISS;
  if (p[1] >= 2 && p[1] <= 10) return FF_ROMAN;
  return FF_DONTCARE;
}

// Characters that may be drawn by a fallback font when a font lacks them: not controls,
// blanks or halves of surrogate pairs.
bool MayFallBack(char32_t c) {
  // 'A' and U+00A0 may fall back; space, U+0085, a lone surrogate half and anything above U+10FFFF
  // may not.
  return c > 32 && !(c >= 0x7F && c <= 0x9F) && !(c >= 0xD800 && c <= 0xDFFF) && c <= 0x10FFFF;
}

// Atomic, so fonts realised on different threads still get distinct serials, starting at 1.
uint64_t NextFontSerial() {
  static std::atomic<uint64_t> serial{0};
  return ++serial;
}

}  // namespace

// ResolveFont runs in the initialiser list, so a face with no usable font throws before any
// FreeType work.
TRealizedFont::TRealizedFont(const TLogFont& font)
    : serial_(NextFontSerial()), logFont_(font), location_(ResolveFont(font)) {
  {
    std::lock_guard<std::mutex> lock(FreeTypeLibraryMutex());
    OpenFace();
  }
  // A zero units_per_EM would divide by zero in ScaleX and ScaleY. The destructor does not run
  // when a constructor throws, so the face is freed here.
  if (!FT_IS_SCALABLE(face_) || face_->units_per_EM == 0) {
    std::lock_guard<std::mutex> lock(FreeTypeLibraryMutex());
    FT_Done_Face(face_);
    throw EFontError(S("Schrift ist nicht skalierbar: ") + Utf8ToString(location_.FilePath));
  }
  unitsPerEm_ = face_->units_per_EM;
  const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face_, FT_SFNT_OS2));
  const auto* hhea = static_cast<const TT_HoriHeader*>(FT_Get_Sfnt_Table(face_, FT_SFNT_HHEA));
  const auto* post = static_cast<const TT_Postscript*>(FT_Get_Sfnt_Table(face_, FT_SFNT_POST));
  const auto* head = static_cast<const TT_Header*>(FT_Get_Sfnt_Table(face_, FT_SFNT_HEAD));

  // An OS/2 version of 0xFFFF is treated as no OS/2 table; FreeType's descender is negative, hence
  // the sign flip.
  long winAscent = os2 && os2->version != 0xFFFF ? os2->usWinAscent : face_->ascender;
  long winDescent = os2 && os2->version != 0xFFFF ? os2->usWinDescent : -face_->descender;
  if (winAscent + winDescent <= 0) {
    winAscent = face_->bbox.yMax;
    winDescent = -face_->bbox.yMin;
  }

  // A positive height is the cell height (ascent + descent), a negative one the em height.
  if (font.lfHeight < 0)
    ppemY_ = -static_cast<double>(font.lfHeight);
  else if (font.lfHeight > 0)
    ppemY_ = static_cast<double>(font.lfHeight) * unitsPerEm_ / static_cast<double>(winAscent + winDescent);
  else
    ppemY_ = kDefaultEmPixels;
  // Width scale: lfWidth 8 with 2048 units per em and an average width of 1000 units gives ppemX
  // 16.384; lfWidth 0 keeps the em square.
  long avgWidthUnits = os2 && os2->version != 0xFFFF && os2->xAvgCharWidth > 0 ? os2->xAvgCharWidth : unitsPerEm_ / 2;
  ppemX_ = font.lfWidth > 0 ? static_cast<double>(font.lfWidth) * unitsPerEm_ / avgWidthUnits : ppemY_;

  bool faceBold = (face_->style_flags & FT_STYLE_FLAG_BOLD) != 0 || (os2 && os2->usWeightClass >= 600);
  bool faceItalic = (face_->style_flags & FT_STYLE_FLAG_ITALIC) != 0;
  // Bold is simulated only when the request reaches FW_SEMIBOLD and the face is neither flagged
  // bold nor of weight class 600 or more.
  simulatedBold_ = font.lfWeight >= FW_SEMIBOLD && !faceBold;
  simulatedItalic_ = font.lfItalic && !faceItalic;

  TTextMetric& tm = textMetric_;
  tm.tmAscent = ScaleY(winAscent);
  // With a positive height the descent takes the remainder, so tmHeight equals lfHeight exactly.
  // With lfHeight 20 and an ascent rounding to 16, the descent is 4.
  tm.tmDescent = font.lfHeight > 0 ? font.lfHeight - tm.tmAscent : ScaleY(winDescent);
  tm.tmHeight = tm.tmAscent + tm.tmDescent;
  // With lfHeight 20 and ppemY 17.07, the internal leading is 20 - 17 = 3.
  tm.tmInternalLeading = std::max(0, tm.tmHeight - RoundHalfUp(ppemY_));
  if (hhea) {
    // The hhea line gap is shrunk by how far the Win extents exceed the hhea ones. A gap of 67
    // with extents of 2400 against 2300 gives -33, reported as 0.
    long gap = hhea->Line_Gap - ((winAscent + winDescent) - (hhea->Ascender - hhea->Descender));
    tm.tmExternalLeading = std::max(0, ScaleY(gap));
  }
  tm.tmAveCharWidth = ScaleX(avgWidthUnits);
  tm.tmMaxCharWidth = ScaleX(hhea ? hhea->advance_Width_Max : face_->max_advance_width);
  int faceWeight = faceBold ? FW_BOLD : FW_NORMAL;
  if (os2 && os2->version != 0xFFFF) faceWeight = os2->usWeightClass;
  tm.tmWeight = simulatedBold_ ? static_cast<int>(FW_BOLD) : faceWeight;
  tm.tmItalic = (faceItalic || font.lfItalic) ? 1 : 0;
  tm.tmUnderlined = font.lfUnderline ? 1 : 0;
  tm.tmStruckOut = font.lfStrikeOut ? 1 : 0;
  bool fixedWidth = FT_IS_FIXED_WIDTH(face_) || (post && post->isFixedPitch);
  bool glyf = false;
  {
    FT_ULong length = 0;
    // A null buffer asks only for the length; a zero result means the face has a "glyf" table.
    glyf = FT_Load_Sfnt_Table(face_, TTAG_glyf, 0, nullptr, &length) == 0;
  }
  // TMPF_FIXED_PITCH is set for proportional faces and left clear for fixed-width ones, the
  // reverse of its name.
  tm.tmPitchAndFamily = static_cast<uint8_t>((fixedWidth ? 0 : TMPF_FIXED_PITCH) | TMPF_VECTOR |
                                             (glyf ? TMPF_TRUETYPE : 0) | FamilyFromPanose(os2, fixedWidth));
  bool symbol = face_->charmap && face_->charmap->encoding == FT_ENCODING_MS_SYMBOL;
  uint8_t charset = font.lfCharSet == DEFAULT_CHARSET ? static_cast<uint8_t>(ANSI_CHARSET) : font.lfCharSet;
  tm.tmCharSet = symbol ? static_cast<uint8_t>(SYMBOL_CHARSET) : charset;
  // Computed once per face index of the file, and shared by every size realised from it. The
  // lambda runs under the file's lock, walks the whole character map, and keeps the highest code
  // up to U+FFFF.
  const TFontFile::TCharRange chars = file_->CharRange(location_.FaceIndex, [this] {
    FT_UInt glyph = 0;
    FT_ULong first = FT_Get_First_Char(face_, &glyph);
    FT_ULong last = first;
    for (FT_ULong c = first; glyph != 0; c = FT_Get_Next_Char(face_, c, &glyph))
      if (c <= 0xFFFF) last = c;
    // An empty map gives {0, 0}. A first character above U+FFFF is reported as 0.
    return TFontFile::TCharRange{static_cast<Char>(first <= 0xFFFF ? first : 0), static_cast<Char>(last)};
  });
  tm.tmFirstChar = chars.First;
  tm.tmLastChar = chars.Last;
  tm.tmBreakChar = os2 && os2->version >= 2 && os2->usBreakChar ? static_cast<Char>(os2->usBreakChar) : u' ';
  // Without an OS/2 table of version 2 or later, the default character is the first mapped
  // character.
  tm.tmDefaultChar = os2 && os2->version >= 2 ? static_cast<Char>(os2->usDefaultChar) : tm.tmFirstChar;

  TOutlineTextMetric& otm = outlineMetric_;
  otm.otmTextMetrics = tm;
  otm.otmEMSquare = static_cast<unsigned>(unitsPerEm_);
  if (os2 && os2->version != 0xFFFF) {
    otm.otmAscent = ScaleY(os2->sTypoAscender);
    // sTypoDescender is negative in the font, so otmDescent stays negative.
    otm.otmDescent = ScaleY(os2->sTypoDescender);
    otm.otmLineGap = static_cast<unsigned>(std::max(0, ScaleY(os2->sTypoLineGap)));
    otm.otmsCapEmHeight = static_cast<unsigned>(std::max(0, ScaleY(os2->version >= 2 ? os2->sCapHeight : 0)));
    otm.otmsXHeight = static_cast<unsigned>(std::max(0, ScaleY(os2->version >= 2 ? os2->sxHeight : 0)));
    otm.otmsStrikeoutSize = static_cast<unsigned>(std::max(0, ScaleY(os2->yStrikeoutSize)));
    otm.otmsStrikeoutPosition = ScaleY(os2->yStrikeoutPosition);
    otm.otmfsType = os2->fsType;
  } else {
    otm.otmAscent = ScaleY(face_->ascender);
    otm.otmDescent = ScaleY(face_->descender);
  }
  if (post) {
    // The angle is 16.16 fixed point: -12.5 degrees is stored as -12.5 × 65536 and reported as
    // -12.
    otm.otmItalicAngle = RoundHalfUp(static_cast<double>(post->italicAngle) / 65536.0);
    otm.otmsUnderscoreSize = ScaleY(post->underlineThickness);
    otm.otmsUnderscorePosition = ScaleY(post->underlinePosition);
  }
  // Ordered left, top, right, bottom, with the design y maximum as the top.
  if (head) otm.otmrcFontBox = {ScaleX(head->xMin), ScaleY(head->yMax), ScaleX(head->xMax), ScaleY(head->yMin)};
  if (hhea) {
    otm.otmMacAscent = ScaleY(hhea->Ascender);
    otm.otmMacDescent = ScaleY(hhea->Descender);
  }
  // A font with no strikeout size gets the underline thickness (at least 1), at a third of the
  // typographic ascent.
  if (otm.otmsStrikeoutSize == 0) {
    otm.otmsStrikeoutSize = static_cast<unsigned>(std::max(1, otm.otmsUnderscoreSize));
    otm.otmsStrikeoutPosition = otm.otmAscent / 3;
  }
  // Codes below 0x300 are cached here, with -1 meaning not yet measured; higher codes go to
  // otherAdvances_.
  asciiAdvances_.assign(0x300, -1);
}

// Called under FreeTypeLibraryMutex. The face reads file_'s mapping in place, so file_ must
// outlive face_.
void TRealizedFont::OpenFace() {
  // FreeType fails alike for want of memory and for a file that is no font: a shortage
  // raises std::bad_alloc, as any allocation does.
  file_ = OpenFontFile(location_.FilePath);
  const std::string_view bytes = file_->Bytes();
  const FT_Error error = FT_New_Memory_Face(FreeTypeLibrary(), reinterpret_cast<const FT_Byte*>(bytes.data()),
                                            static_cast<FT_Long>(bytes.size()), location_.FaceIndex, &face_);
  if (error == FT_Err_Out_Of_Memory) throw std::bad_alloc();
  if (error != 0) throw EFontError(S("Schriftdatei kann nicht gelesen werden: ") + Utf8ToString(location_.FilePath));
}

// The body frees the face before the members are destroyed, so the mapping held by file_ is still
// there while FreeType lets go of it.
TRealizedFont::~TRealizedFont() {
  std::lock_guard<std::mutex> lock(FreeTypeLibraryMutex());
  FT_Done_Face(face_);
}

// 1229 units at ppem 16 with 2048 units per em gives 9.6, rounded to 10.
int TRealizedFont::ScaleX(long units) const { return RoundHalfUp(static_cast<double>(units) * ppemX_ / unitsPerEm_); }
int TRealizedFont::ScaleY(long units) const { return RoundHalfUp(static_cast<double>(units) * ppemY_ / unitsPerEm_); }

unsigned TRealizedFont::GlyphIndex(char32_t codePoint) const {
  std::lock_guard<std::mutex> lock(mutex_);
  return FT_Get_Char_Index(face_, codePoint);
}

// The caller holds mutex_. Returns the unscaled advance, or 0 when FreeType fails.
int TRealizedFont::DesignAdvance(unsigned glyph) const {
  FT_Fixed advance = 0;
  if (FT_Get_Advance(face_, glyph, FT_LOAD_NO_SCALE, &advance) != 0) return 0;
  return static_cast<int>(advance);
}

int TRealizedFont::GlyphAdvance(unsigned glyph) const {
  std::lock_guard<std::mutex> lock(mutex_);
  return ScaleX(DesignAdvance(glyph));
}

// The caller holds mutex_. Returns -1 and caches nothing for a missing character that may fall
// back, leaving it to FallbackAdvance. Other missing characters get glyph 0's advance, which is
// cached.
int TRealizedFont::CachedAdvance(char32_t codePoint) const {
  if (codePoint < asciiAdvances_.size() && asciiAdvances_[codePoint] >= 0) return asciiAdvances_[codePoint];
  if (codePoint >= asciiAdvances_.size()) {
    auto it = otherAdvances_.find(codePoint);
    if (it != otherAdvances_.end()) return it->second;
  }
  const unsigned glyph = FT_Get_Char_Index(face_, codePoint);
  if (glyph == 0 && MayFallBack(codePoint)) return -1;
  int advance = ScaleX(DesignAdvance(glyph));
  if (codePoint < asciiAdvances_.size())
    asciiAdvances_[codePoint] = advance;
  else
    otherAdvances_[codePoint] = advance;
  return advance;
}

int TRealizedFont::FallbackAdvance(char32_t codePoint) const {
  const bool invisible = IsInvisibleFormatting(codePoint);
  // The fallback font is measured before mutex_ is taken, since its Advance takes its own lock.
  // Without a fallback, glyph 0's advance is used; invisible formatting characters get 0.
  const TRealizedFont* fallback = invisible ? nullptr : FallbackFont(codePoint);
  const int fallbackAdvance = fallback ? fallback->Advance(codePoint) : 0;
  std::lock_guard<std::mutex> lock(mutex_);
  const int advance = fallback ? fallbackAdvance : invisible ? 0 : ScaleX(DesignAdvance(0));
  if (codePoint < asciiAdvances_.size())
    asciiAdvances_[codePoint] = advance;
  else
    otherAdvances_[codePoint] = advance;
  return advance;
}

int TRealizedFont::Advance(char32_t codePoint) const {
  int advance;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    advance = CachedAdvance(codePoint);
  }
  // Measurement happens in two phases so that fallback fonts are never realised while this font's
  // lock is held.
  return advance >= 0 ? advance : FallbackAdvance(codePoint);
}

// One entry per UTF-16 unit. A surrogate pair is measured once, at its high unit, and the low unit
// keeps 0. D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600.
std::vector<int> TRealizedFont::Advances(std::u16string_view text) const {
  std::vector<int> advances(text.size(), 0);
  std::vector<std::pair<size_t, char32_t>> lacking;  // measured with the fallback fonts, without the lock
  {
    std::lock_guard<std::mutex> lock(mutex_);
    for (size_t i = 0; i < text.size(); ++i) {
      char32_t c = text[i];
      const size_t at = i;
      if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
        c = 0x10000 + ((c - 0xD800) << 10) + (text[i + 1] - 0xDC00);
        ++i;
      }
      advances[at] = CachedAdvance(c);
      if (advances[at] < 0) lacking.emplace_back(at, c);
    }
  }
  // The lacking characters are measured after the lock is released, for the same reason as in
  // Advance.
  for (const auto& [at, c] : lacking) advances[at] = FallbackAdvance(c);
  return advances;
}

// The result for a code point, nullptr included, is cached in fallbackFor_ so the family search
// runs once.
const TRealizedFont* TRealizedFont::FallbackFont(char32_t codePoint) const {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (!MayFallBack(codePoint) || FT_Get_Char_Index(face_, codePoint) != 0) return nullptr;
    auto it = fallbackFor_.find(codePoint);
    if (it != fallbackFor_.end()) return it->second;
  }
  // Resolving and realising take other locks: not under this font's own.
  std::shared_ptr<const TRealizedFont> font;
  const String family = FallbackFamilyForChar(logFont_, codePoint);
  if (!family.empty()) {
    TLogFont fallback = logFont_;
    fallback.lfFaceName = family;
    // The fallback takes the same em size rounded to whole pixels: ppemY 17.07 gives -17. lfWidth
    // 0 lets it keep its own proportions.
    fallback.lfHeight = -std::max(1, RoundHalfUp(ppemY_));  // the same em size
    fallback.lfWidth = 0;
    font = RealizeFont(fallback);
  }
  std::lock_guard<std::mutex> lock(mutex_);
  // fallbackFor_ holds raw pointers; fallbackFonts_ keeps each font alive, once per object. When
  // two threads race, emplace keeps the first entry.
  if (font && std::find(fallbackFonts_.begin(), fallbackFonts_.end(), font) == fallbackFonts_.end())
    fallbackFonts_.push_back(font);
  return fallbackFor_.emplace(codePoint, font.get()).first->second;
}

TABC TRealizedFont::AbcWidths(char32_t codePoint) const {
  // Measured before locking: Advance takes mutex_ itself, and the lock is not recursive.
  int advance = Advance(codePoint);
  std::lock_guard<std::mutex> lock(mutex_);
  TABC abc;
  if (FT_Load_Glyph(face_, FT_Get_Char_Index(face_, codePoint), FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING) != 0) {
    abc.abcB = static_cast<unsigned>(advance);
    return abc;
  }
  const FT_Glyph_Metrics& m = face_->glyph->metrics;
  abc.abcA = ScaleX(m.horiBearingX);
  int b = ScaleX(m.horiBearingX + m.width) - abc.abcA;
  abc.abcB = static_cast<unsigned>(std::max(0, b));
  // C takes the rest of the advance: an advance of 10 with A 1 and B 7 gives C 2. A glyph that
  // does not load reports the whole advance as B.
  abc.abcC = advance - abc.abcA - static_cast<int>(abc.abcB);
  return abc;
}

std::string TRealizedFont::TableData(uint32_t tag) const {
  // GetFontData tags hold the first character in the low byte; FreeType's the other way round.
  FT_ULong ftTag = (tag & 0xFF) << 24 | (tag >> 8 & 0xFF) << 16 | (tag >> 16 & 0xFF) << 8 | (tag >> 24 & 0xFF);
  std::lock_guard<std::mutex> lock(mutex_);
  FT_ULong length = 0;
  if (FT_Load_Sfnt_Table(face_, ftTag, 0, nullptr, &length) != 0) return {};
  std::string data(length, '\0');
  // A missing table and a zero-length table both give an empty string.
  if (length > 0 && FT_Load_Sfnt_Table(face_, ftTag, 0, reinterpret_cast<FT_Byte*>(data.data()), &length) != 0) return {};
  return data;
}

// The view points into file_, so it stays valid as long as this font does.
std::string_view TRealizedFont::FileData() const { return file_->Standalone(location_.FaceIndex); }
