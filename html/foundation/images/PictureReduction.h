// Pictures drawn at far less than their own size, as they go into printed pages: reduced to
// a few pixels for each pixel they are drawn at, so that a page holds no more of a picture
// than paper can show of it.
#pragma once

#include <memory>

#include "platform/gdi/bitmaps/Bitmap.h"

// Pixels of the reduced picture for each pixel it is drawn at, in each direction: with
// pages of 96 pixels per inch, 384 per inch on paper.
constexpr int PrintedSamplesPerPixel = 4;

// The size a picture of its own size goes into a page at when drawn at width x height on a
// page that is shown at shownScale (a page shrunk to fit the paper: less than 1): its own,
// or about PrintedSamplesPerPixel times the size it is shown at in a direction where that is
// less: the largest size up to that, and at least half of it, whose scale to the drawn size
// cuts a page's part on short whole steps; its own size when there is none.
TSize PrintedPictureSize(TSize own, int width, int height, double shownScale = 1.0);

// The picture reduced to the size, each new pixel the average of the pixels it covers; a
// picture with alpha (onWhite) is laid on white first. A 24-bit bitmap.
std::unique_ptr<TBitmap> ReducePicture(const TBitmap& picture, TSize size, bool onWhite);
