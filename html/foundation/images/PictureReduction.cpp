/*
 * Chooses the size a picture is reduced to for printing and reduces it by box averaging.
 * PrintedPictureSize takes about PrintedSamplesPerPixel samples per shown pixel on each side. It
 * snaps that to a size on short steps of the drawn size, then shrinks both sides together when the
 * pixel count is over the limit. TPictureReducer takes source rows top first and sums each pixel
 * into the output column it maps to. It writes an output row each time the next source row maps to
 * a new one, and ReducePicture feeds it a bitmap's rows.
 */
#include "html/foundation/images/PictureReduction.h"

#include <algorithm>
#include <cmath>

namespace {

// A page holds the part of a picture it shows cut on whole steps of the drawing's scale
// (VisibleStretchPart), a step being drawn / gcd(size, drawn) pixels of the page: a reduced
// picture is given a size whose step is at most this many, so that a page's part is about
// the page. The largest such size up to `enough`; 0 when there is none.
constexpr int64_t MaxReducedStep = 64;

// Each step that divides drawn, up to MaxReducedStep, gives a unit of drawn / step, and the
// largest multiple of that unit up to enough is a candidate. For drawn 97, a prime, only step 1
// exists: enough 350 gives 291, and enough 50 gives 0.
int64_t LargestSideOnShortSteps(int64_t drawn, int64_t enough) {
  int64_t best = 0;
  for (int64_t step = 1; step <= std::min(drawn, MaxReducedStep); ++step) {
    if (drawn % step != 0) continue;
    const int64_t unit = drawn / step;
    best = std::max(best, enough / unit * unit);
  }
  return best;
}

// The same, not below half of `enough`; none (0) when there is none.
int64_t ReducedSideOnShortSteps(int64_t drawn, int64_t enough) {
  const int64_t best = LargestSideOnShortSteps(drawn, enough);
  // Continuing the example, 291 is kept for enough 350 since 582 >= 350.
  return best * 2 >= enough ? best : 0;
}

}  // namespace

TSize PrintedPictureSize(TSize own, int width, int height, double shownScale, int64_t pixelLimit) {
  const auto side = [shownScale](int ownSide, int drawnSide) {
    const int64_t drawn = std::max(drawnSide, 1);
    const double enough = std::floor(static_cast<double>(drawn) * shownScale * PrintedSamplesPerPixel);
    // Also keeps the own side when enough is not a number, since NaN compares false.
    if (!(enough < ownSide)) return ownSide;
    const int64_t reduced = ReducedSideOnShortSteps(drawn, std::max(static_cast<int64_t>(enough), int64_t{1}));
    return reduced >= 1 ? static_cast<int>(reduced) : ownSide;
  };
  const TSize size{side(own.cx, width), side(own.cy, height)};
  if (int64_t{size.cx} * size.cy <= pixelLimit) return size;
  // Scaling both sides by the square root of the ratio keeps the aspect: 1000 x 1000 with a limit
  // of 250,000 gives a factor of 0.5, so 500 x 500.
  const double cut = std::sqrt(static_cast<double>(pixelLimit) / (static_cast<double>(size.cx) * size.cy));
  int64_t enoughX = std::max(static_cast<int64_t>(std::floor(size.cx * cut)), int64_t{1});
  int64_t enoughY = std::max(static_cast<int64_t>(std::floor(size.cy * cut)), int64_t{1});
  while (enoughX * enoughY > pixelLimit && std::max(enoughX, enoughY) > 1) --(enoughX >= enoughY ? enoughX : enoughY);
  const auto within = [](int64_t enough, int drawnSide) {
    const int64_t reduced = LargestSideOnShortSteps(std::max(drawnSide, 1), enough);
    return static_cast<int>(reduced >= 1 ? reduced : enough);
  };
  return {within(enoughX, width), within(enoughY, height)};
}

TPictureReducer::TPictureReducer(TSize source, TSize size, TReducedAlpha alpha)
    : source_(source),
      alpha_(alpha),
      to_(size.cx, size.cy, alpha == TReducedAlpha::Kept ? pf32bit : pf24bit),
      column_(static_cast<size_t>(source.cx)),
      sums_(static_cast<size_t>(size.cx)) {
  // Source column x falls in output column x * size.cx / source.cx, computed in 64 bits: 10
  // columns to 4 give 0,0,0,1,1,2,2,2,3,3.
  for (int x = 0; x < source.cx; ++x) column_[static_cast<size_t>(x)] = static_cast<int>(int64_t{x} * size.cx / source.cx);
}

void TPictureReducer::AddRow(const uint32_t* pixels) {
  for (int x = 0; x < source_.cx; ++x) {
    const uint32_t argb = pixels[x];
    uint32_t red = (argb >> 16) & 0xFF, green = (argb >> 8) & 0xFF, blue = argb & 0xFF;
    const uint32_t alpha = argb >> 24;
    TSum& sum = sums_[static_cast<size_t>(column_[static_cast<size_t>(x)])];
    if (alpha_ == TReducedAlpha::OnWhite) {
      // Laying on white: red 0 at alpha 128 becomes (0 + 255 * 127) / 255 = 127.
      red = (red * alpha + 255 * (255 - alpha)) / 255;
      green = (green * alpha + 255 * (255 - alpha)) / 255;
      blue = (blue * alpha + 255 * (255 - alpha)) / 255;
    } else if (alpha_ == TReducedAlpha::Kept) {
      // Colours are summed weighted by their alpha, so EmitRow divides by the alpha sum and fully
      // transparent pixels add no colour.
      red *= alpha;
      green *= alpha;
      blue *= alpha;
      sum.Alpha += alpha;
    }
    sum.Red += red;
    sum.Green += green;
    sum.Blue += blue;
    ++sum.Count;
  }
  const int y = sourceRow_++;
  // A row ends when the next source row maps to another output row, or at the last source row: 10
  // rows reduced to 4 emit after source rows 2, 4, 7 and 9.
  const bool rowEnds = y + 1 == source_.cy || static_cast<int>(int64_t{y + 1} * to_.Height() / source_.cy) != row_;
  if (rowEnds) EmitRow();
}

void TPictureReducer::EmitRow() {
  for (int x = 0; x < to_.Width(); ++x) {
    TSum& sum = sums_[static_cast<size_t>(x)];
    if (sum.Count == 0) continue;
    if (alpha_ != TReducedAlpha::Kept) {
      to_.SetRgb(x, row_, static_cast<uint32_t>((sum.Red / sum.Count) << 16 | (sum.Green / sum.Count) << 8 |
                                                sum.Blue / sum.Count));
    } else if (sum.Alpha > 0) {
      // Two pixels, red 255 at alpha 255 and red 0 at alpha 0, give alpha 255 / 2 = 127 and red
      // 65025 / 255 = 255; a cell whose alpha sum is 0 is not written.
      reinterpret_cast<uint32_t*>(to_.ScanLine(row_))[x] =
          static_cast<uint32_t>((sum.Alpha / sum.Count) << 24 | (sum.Red / sum.Alpha) << 16 |
                                (sum.Green / sum.Alpha) << 8 | sum.Blue / sum.Alpha);
    }
    sum = TSum{};
  }
  ++row_;
}

std::unique_ptr<TBitmap> ReducePicture(const TBitmap& picture, TSize size, bool onWhite) {
  const TDibImage& from = picture.Image();
  const int sourceWidth = from.Width(), sourceHeight = from.Height();
  TPictureReducer reducer({sourceWidth, sourceHeight}, size, onWhite ? TReducedAlpha::OnWhite : TReducedAlpha::Ignored);
  // 32-bit rows are read in place as 0xAARRGGBB; other formats are converted pixel by pixel
  // through GetRgb into one buffer that is reused for every row.
  const bool direct = from.Format() == pf32bit;
  std::vector<uint32_t> converted(direct ? 0 : static_cast<size_t>(sourceWidth));
  for (int y = 0; y < sourceHeight; ++y) {
    if (direct) {
      reducer.AddRow(reinterpret_cast<const uint32_t*>(from.ScanLine(y)));
      continue;
    }
    for (int x = 0; x < sourceWidth; ++x) converted[static_cast<size_t>(x)] = from.GetRgb(x, y);
    reducer.AddRow(converted.data());
  }
  auto reduced = std::make_unique<TBitmap>();
  reduced->SetImage(reducer.TakeResult());
  return reduced;
}
