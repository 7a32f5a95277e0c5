/*
 * Measured fonts for line layout and their cache. Measure realises a font on the screen and reads
 * its metrics into the extra fields. Assign carries those fields along with the TFont properties,
 * so a copy needs no second measurement. The cache keeps a most-recent-first list and a by-name
 * index of that list's iterators. The two must change together.
 */
#include "html/foundation/fonts/MyFont.h"

#include <algorithm>
#include <iterator>

#include "html/foundation/css/Lengths.h"
#include "html/foundation/globals/TextHelpers.h"
#include "platform/gdi/canvas/Canvas.h"
#include "platform/gdi/fonts/FontCache.h"

void TMyFont::Assign(const TMyFont& source) {
  BackColor = source.BackColor;
  TextHeight = source.TextHeight;
  DescentPixels = source.DescentPixels;
  ExternalLeading = source.ExternalLeading;
  AverageWidth = source.AverageWidth;
  MaximumWidth = source.MaximumWidth;
  RealisedCharset = source.RealisedCharset;
  SpacingPixels = source.SpacingPixels;
  EmPixels = source.EmPixels;
  ExPixels = source.ExPixels;
  Shadow = source.Shadow;
  // The measured fields above are copied first, then the TFont properties, then the colour is set
  // from the source.
  TFont::Assign(source);
  SetColor(source.Color());
}

void TMyFont::SelectInto(TCanvas& canvas) const {
  canvas.Font().Assign(*this);
  canvas.Font().SetColor(Color());
  // The font's letter spacing becomes the canvas's extra space between characters.
  canvas.Handle().SetTextCharacterExtra(SpacingPixels);
}

// Realises the font first with charset 1. When the screen gives it charset 2, that charset is
// kept; otherwise the charset asked for is restored.
void TMyFont::Measure() {
  const uint8_t asked = Charset();
  SetCharset(1);
  TTextMetric tm = RealizeFont(LogFont())->TextMetric();
  SetCharset(tm.tmCharSet == 2 ? 2 : asked);
  // The metrics are read again only when the charset now differs from the one first realised.
  if (Charset() != 1) tm = RealizeFont(LogFont())->TextMetric();
  TextHeight = tm.tmHeight;
  DescentPixels = tm.tmDescent;
  ExternalLeading = tm.tmExternalLeading;
  AverageWidth = tm.tmAveCharWidth;
  MaximumWidth = tm.tmMaxCharWidth;
  RealisedCharset = tm.tmCharSet;
  EmPixels = tm.tmHeight - tm.tmInternalLeading;
  // ex is taken as half the em in whole pixels, e.g. EmPixels 13 gives ExPixels 6.
  ExPixels = EmPixels / 2;
}

int FontHeightOfPoints(double points) {
  // Sizes that multiply over deep nesting (nested headings, "2em" in "2em") stay drawable.
  constexpr long double MaxPixels = 100000;
  // At 96 pixels per inch, 12 points gives 16 pixels and a height of -16. The result is clamped to
  // ±100000 pixels before rounding.
  const long double pixels = static_cast<long double>(ScreenPixelsPerInch()) * points / 72;
  return -RoundToInt32(std::clamp(pixels, -MaxPixels, MaxPixels), 0);
}

bool FontMatchesInfo(const TFont& font, const ThtFontInfo& info) {
  return font.Height() == FontHeightOfPoints(info.Size) && font.Style() == info.Style &&
         font.Charset() == info.Charset;
}

void TMyFontCache::AddFont(std::unique_ptr<TMyFont> font) {
  const String name = LowerCaseText(font->Name());
  recent_.push_front(std::move(font));
  byName_[name].push_back(recent_.begin());
  // Past capacity, the last list entry, the least recently used, is dropped. Its iterator must
  // leave byName_ first, since erasing it from the list makes the iterator dangle.
  if (recent_.size() <= kMyFontCacheCapacity) return;
  const auto last = std::prev(recent_.end());
  auto entries = byName_.find(LowerCaseText((*last)->Name()));
  std::erase(entries->second, last);
  if (entries->second.empty()) byName_.erase(entries);
  recent_.erase(last);
}

TMyFont* TMyFontCache::FindFont(const ThtFontInfo& info) {
  auto entries = byName_.find(LowerCaseText(info.Name));
  if (entries == byName_.end()) return nullptr;
  for (const auto& entry : entries->second)
    if (FontMatchesInfo(**entry, info)) {
      // splice moves the node without invalidating any iterator, so the ones filed in byName_ stay
      // valid.
      recent_.splice(recent_.begin(), recent_, entry);
      return entry->get();
    }
  return nullptr;
}

void TMyFontCache::Clear() {
  // Both containers are emptied together, since byName_ holds iterators into recent_.
  byName_.clear();
  recent_.clear();
}
