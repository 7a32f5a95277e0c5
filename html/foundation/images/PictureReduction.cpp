#include "html/foundation/images/PictureReduction.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace {

// A page holds the part of a picture it shows cut on whole steps of the drawing's scale
// (VisibleStretchPart), a step being drawn / gcd(size, drawn) pixels of the page: a reduced
// picture is given a size whose step is at most this many, so that a page's part is about
// the page. The largest such size up to `enough` and not below half of it; none (0) when
// there is none.
constexpr int64_t MaxReducedStep = 64;

int64_t ReducedSideOnShortSteps(int64_t drawn, int64_t enough) {
  int64_t best = 0;
  for (int64_t step = 1; step <= std::min(drawn, MaxReducedStep); ++step) {
    if (drawn % step != 0) continue;
    const int64_t unit = drawn / step;
    best = std::max(best, enough / unit * unit);
  }
  return best * 2 >= enough ? best : 0;
}

}  // namespace

TSize PrintedPictureSize(TSize own, int width, int height, double shownScale) {
  const auto side = [shownScale](int ownSide, int drawnSide) {
    const int64_t drawn = std::max(drawnSide, 1);
    const double enough = std::floor(static_cast<double>(drawn) * shownScale * PrintedSamplesPerPixel);
    if (!(enough < ownSide)) return ownSide;
    const int64_t reduced = ReducedSideOnShortSteps(drawn, std::max(static_cast<int64_t>(enough), int64_t{1}));
    return reduced >= 1 ? static_cast<int>(reduced) : ownSide;
  };
  return {side(own.cx, width), side(own.cy, height)};
}

std::unique_ptr<TBitmap> ReducePicture(const TBitmap& picture, TSize size, bool onWhite) {
  const TDibImage& from = picture.Image();
  const int sourceWidth = from.Width(), sourceHeight = from.Height();
  TDibImage to(size.cx, size.cy, pf24bit);
  const bool direct = from.Format() == pf32bit;
  // The column of the new picture that each source column falls in.
  std::vector<int> column(static_cast<size_t>(sourceWidth));
  for (int x = 0; x < sourceWidth; ++x) column[static_cast<size_t>(x)] = static_cast<int>(int64_t{x} * size.cx / sourceWidth);
  struct TSum {
    uint64_t Red = 0, Green = 0, Blue = 0, Count = 0;
  };
  std::vector<TSum> sums(static_cast<size_t>(size.cx));
  int row = 0;
  for (int y = 0; y < sourceHeight; ++y) {
    const uint32_t* pixels = direct ? reinterpret_cast<const uint32_t*>(from.ScanLine(y)) : nullptr;
    for (int x = 0; x < sourceWidth; ++x) {
      uint32_t argb = direct ? pixels[x] : from.GetRgb(x, y);
      uint32_t red = (argb >> 16) & 0xFF, green = (argb >> 8) & 0xFF, blue = argb & 0xFF;
      if (onWhite) {
        const uint32_t alpha = argb >> 24;
        red = (red * alpha + 255 * (255 - alpha)) / 255;
        green = (green * alpha + 255 * (255 - alpha)) / 255;
        blue = (blue * alpha + 255 * (255 - alpha)) / 255;
      }
      TSum& sum = sums[static_cast<size_t>(column[static_cast<size_t>(x)])];
      sum.Red += red;
      sum.Green += green;
      sum.Blue += blue;
      ++sum.Count;
    }
    const bool rowEnds = y + 1 == sourceHeight || static_cast<int>(int64_t{y + 1} * size.cy / sourceHeight) != row;
    if (!rowEnds) continue;
    for (int x = 0; x < size.cx; ++x) {
      TSum& sum = sums[static_cast<size_t>(x)];
      if (sum.Count > 0)
        to.SetRgb(x, row, static_cast<uint32_t>((sum.Red / sum.Count) << 16 | (sum.Green / sum.Count) << 8 |
                                                sum.Blue / sum.Count));
      sum = TSum{};
    }
    ++row;
  }
  auto reduced = std::make_unique<TBitmap>();
  reduced->SetImage(std::move(to));
  return reduced;
}
