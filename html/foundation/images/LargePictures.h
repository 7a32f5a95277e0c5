// Pictures too large to be decoded whole (more pixels than the image budget allows): a PNG
// or JPEG kept as its file and decoded row by row at the sizes it is drawn at, each pixel
// the average of those it covers, so that nothing larger than a size drawn is ever held. A
// JPEG is decoded at the smallest of libjpeg-turbo's scales (n / 8 of its size) that is not
// smaller than the size asked for, and reduced from there.
#pragma once

#include <memory>
#include <string>

#include "html/foundation/images/GdiPlusImages.h"
#include "platform/gdi/bitmaps/DibImage.h"
#include "platform/gdi/geometry/Geometry.h"

class TLargePicture {
 public:
  // The picture of a PNG or JPEG file too large to be held whole, taking the file over;
  // nil, with the file left as it was, for any other file (also one whose header is broken:
  // decoding it whole says so). Raises EPictureLeftOut (why) for a picture that cannot be
  // decoded in rows either: a side longer than kMaxImageSide, an interlaced PNG, a JPEG
  // whose decoding would hold more than ImageWorkBudget.
  static std::unique_ptr<TLargePicture> Read(std::string& file);

  int Width() const { return own_.cx; }
  int Height() const { return own_.cy; }
  TSize Size() const { return own_; }

  // The picture at `size` (no side larger than its own, within the pixel budget): laid on
  // white, 24-bit (onWhite), or 32-bit with straight alpha (a JPEG's opaque). Raises EInvalidGraphic when the
  // data turns out broken, then and at every later call.
  TDibImage Decode(TSize size, bool onWhite) const;
  // The picture to be drawn on screen at width x height: decoded at that size (at most its
  // own, and within the pixel budget at the same proportions), and again only when it is
  // drawn at another size.
  const TGpImage& Shown(int width, int height);

 private:
  TLargePicture(std::string file, bool jpeg, TSize own) : file_(std::move(file)), jpeg_(jpeg), own_(own) {}

  std::string file_;
  bool jpeg_;
  TSize own_;
  mutable bool broken_ = false;
  std::unique_ptr<TGpImage> shown_;
  TSize shownFor_{0, 0};
};
