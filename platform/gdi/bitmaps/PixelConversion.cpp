/*
 * Converts a TDibImage to another pixel format. The same format returns a copy of the source, and
 * an empty source gives an empty image of the target format. Indexed targets go through ToIndexed,
 * which builds or keeps a palette. A 32-bit source and 32-bit target copy the raw bits, and every
 * other pair copies pixel by pixel through RGB.
 */
#include "platform/gdi/bitmaps/PixelConversion.h"

#include <cstring>
#include <unordered_map>

namespace {

bool Is32BitFormat(TPixelFormat f) { return f == pf32bit || f == pfDevice; }

// Collects the distinct colours of an image in order of first use; false when there are
// more than `limit`.
bool CollectColours(const TDibImage& image, size_t limit, std::vector<TRGBQuad>& colours) {
  std::unordered_map<uint32_t, int> seen;
  for (int y = 0; y < image.Height(); ++y)
    for (int x = 0; x < image.Width(); ++x) {
      uint32_t rgb = image.GetRgb(x, y);
      // emplace succeeds only the first time a colour is seen, so colours keeps the order of first
      // use.
      if (seen.emplace(rgb, 0).second) {
        // The scan stops at the first colour over the limit; the colours gathered so far are then
        // left unused.
        if (seen.size() > limit) return false;
        colours.push_back(QuadOfRgb(rgb));
      }
    }
  return true;
}

TDibImage ToIndexed(const TDibImage& source, TPixelFormat format) {
  TDibImage out(source.Width(), source.Height(), format);
  size_t size = size_t(PaletteSizeOf(format));
  // Widening from an indexed format keeps the palette and copies every index unchanged.
  if (IsIndexedFormat(source.Format()) && source.BitsPerPixel() < out.BitsPerPixel()) {
    out.SetPalette(source.Palette());
    for (int y = 0; y < source.Height(); ++y)
      for (int x = 0; x < source.Width(); ++x) out.SetIndex(x, y, source.GetIndex(x, y));
    return out;
  }
  std::vector<TRGBQuad> colours;
  // The exact palette is set only when every colour fits. Otherwise out keeps the palette it was
  // created with, and NearestIndex maps each colour onto it.
  if (CollectColours(source, size, colours)) out.SetPalette(colours);
  std::unordered_map<uint32_t, int> nearest;
  for (int y = 0; y < source.Height(); ++y)
    for (int x = 0; x < source.Width(); ++x) {
      uint32_t rgb = source.GetRgb(x, y);
      auto it = nearest.find(rgb);
      // The nearest index is looked up once for each distinct colour and reused for every later
      // pixel of that colour.
      if (it == nearest.end()) it = nearest.emplace(rgb, out.NearestIndex(rgb)).first;
      out.SetIndex(x, y, it->second);
    }
  return out;
}

}  // namespace

TDibImage ConvertPixelFormat(const TDibImage& source, TPixelFormat format) {
  if (source.Format() == format) return source;
  if (source.Empty()) return TDibImage(0, 0, format);
  if (IsIndexedFormat(format)) return ToIndexed(source, format);
  TDibImage out(source.Width(), source.Height(), format);
  if (Is32BitFormat(source.Format()) && Is32BitFormat(format)) {
    std::memcpy(out.Bits(), source.Bits(), source.BitsSize());
    return out;
  }
  for (int y = 0; y < source.Height(); ++y)
    for (int x = 0; x < source.Width(); ++x) out.SetRgb(x, y, source.GetRgb(x, y));
  return out;
}
