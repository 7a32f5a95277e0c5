// The pictures of a printing copy as they go into its pages. A picture drawn at far less
// than its own size goes in reduced (PictureReduction.h) instead of with all of its pixels:
// made once for each picture and drawn size, and shared by every place that draws it so. A
// picture too large to be held whole goes in decoded at the size its pages show it at.
#pragma once

#include <compare>
#include <map>
#include <memory>

#include "html/foundation/images/ImageLoading.h"

class TPrintedPictures {
 public:
  // The picture of the image (a bitmap, or one with alpha, laid on white) to draw at width x
  // height; nil when it goes in as it is. The image is held while its reductions are kept.
  const TBitmap* Reduced(const std::shared_ptr<TImageObject>& image, const TBitmap& picture, bool onWhite, int width,
                         int height);
  // The picture of a picture too large to be held whole (the image), laid on white, to draw
  // at width x height: decoded at the size the pages show it at, within the pixel budget.
  // Raises EInvalidGraphic when its data is broken.
  const TBitmap& Decoded(const std::shared_ptr<TImageObject>& image, const TLargePicture& picture, int width,
                         int height);
  int Count() const { return static_cast<int>(reduced_.size()); }
  // The scale the pages are shown at (below 1 when they are shrunk to fit the paper), which
  // the pictures are reduced for; 1 until set.
  void SetShownScale(double scale) { shownScale_ = scale; }

 private:
  struct TKey {
    const void* Picture;
    int Width, Height;
    auto operator<=>(const TKey&) const = default;
  };
  struct TEntry {
    std::shared_ptr<TImageObject> Image;  // keeps Picture, and so the key, alive
    std::unique_ptr<TBitmap> Bitmap;
  };
  // The size a picture of its own size goes in at when drawn at width x height.
  TSize PrintedSize(TSize own, int width, int height) const;
  std::map<TKey, TEntry> reduced_;
  double shownScale_ = 1.0;
};
