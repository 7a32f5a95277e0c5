// Pictures drawn at far less than their own size, as they go into printed pages: reduced to
// a few pixels for each pixel they are drawn at, so that a page holds no more of a picture
// than paper can show of it.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/gdi/bitmaps/Bitmap.h"

// Pixels of the reduced picture for each pixel it is drawn at, in each direction: with
// pages of 96 pixels per inch, 384 per inch on paper.
constexpr int PrintedSamplesPerPixel = 4;

// The size a picture of its own size goes into a page at when drawn at width x height on a
// page that is shown at shownScale (a page shrunk to fit the paper: less than 1): its own,
// or about PrintedSamplesPerPixel times the size it is shown at in a direction where that is
// less: the largest size up to that, and at least half of it, whose scale to the drawn size
// cuts a page's part on short whole steps; its own size when there is none. A size of more
// than pixelLimit pixels (a picture too large to be held whole, drawn large) is cut down by
// the same factor in both directions, to the largest size on short steps below that, or to
// that size itself where there is none.
TSize PrintedPictureSize(TSize own, int width, int height, double shownScale, int64_t pixelLimit);

// What becomes of a picture's alpha as it is reduced.
enum class TReducedAlpha {
  Ignored,  // the colours alone are averaged (24-bit)
  OnWhite,  // each pixel is laid on white first (24-bit)
  Kept,     // colours and alpha are averaged by the alpha (32-bit, straight alpha)
};

// A picture reduced as its rows come, top row first (0xAARRGGBB pixels): each new pixel is
// the average of the pixels it covers; only a row of sums is held besides the result.
class TPictureReducer {
 public:
  // From a picture of `source` to one of `size` (no side larger than the source's).
  TPictureReducer(TSize source, TSize size, TReducedAlpha alpha);
  void AddRow(const uint32_t* pixels);
  // The reduced picture, once every row was added.
  TDibImage TakeResult() { return std::move(to_); }

 private:
  struct TSum {
    uint64_t Red = 0, Green = 0, Blue = 0, Alpha = 0, Count = 0;
  };
  void EmitRow();
  TSize source_;
  TReducedAlpha alpha_;
  TDibImage to_;
  std::vector<int> column_;  // the column of the new picture each source column falls in
  std::vector<TSum> sums_;
  int sourceRow_ = 0, row_ = 0;
};

// The picture reduced to the size, each new pixel the average of the pixels it covers; a
// picture with alpha (onWhite) is laid on white first. A 24-bit bitmap.
std::unique_ptr<TBitmap> ReducePicture(const TBitmap& picture, TSize size, bool onWhite);
