/*
 * Reads only the header of a PNG or JPEG to decide whether the picture needs decoding row by row,
 * and if so keeps the file's bytes. Decode streams rows through a TPictureReducer down to the size
 * wanted, scaling a JPEG down by eighths first. Shown keeps the last decoded size as a TGpImage
 * and decodes again only when the wanted size changes. A failed decode marks the picture broken
 * for every later call.
 */
#include "html/foundation/images/LargePictures.h"

#include <algorithm>
#include <cmath>

#include "html/foundation/images/PictureLeftOut.h"
#include "html/foundation/images/PictureReduction.h"
#include "platform/gdi/bitmaps/ImageLimits.h"
#include "platform/gdi/codecs/ImageFormat.h"
#include "platform/gdi/codecs/JpegCodec.h"
#include "platform/gdi/codecs/PngCodec.h"
#include "platform/rtl/Unicode.h"

namespace {

// The smallest number of eighths at which the JPEG decodes to at least `size`.
int EighthsFor(const TJpegInfo& info, TSize size) {
  // Tries 1/8 up to 7/8 in order and returns the first that covers the size on both sides; 8 means
  // full size. With sizes of w·n/8, a 4000-wide JPEG wanted at 1200 gets 3/8 (1500), because 2/8
  // (1000) falls short.
  for (int eighths = 1; eighths < 8; ++eighths) {
    const TSize scaled = ScaledJpegSize(info, eighths);
    if (scaled.cx >= size.cx && scaled.cy >= size.cy) return eighths;
  }
  return 8;
}

}  // namespace

std::unique_ptr<TLargePicture> TLargePicture::Read(std::string& file) {
  const TImageFormat format = DetectImageFormat(file);
  if (format != TImageFormat::Png && format != TImageFormat::Jpeg) return nullptr;
  TSize own;
  bool interlaced = false;
  int64_t workBytes = 0;
  try {
    if (format == TImageFormat::Png) {
      const TPngInfo info = ReadPngInfo(file);
      own = {info.width, info.height};
      interlaced = info.interlaced;
    } else {
      const TJpegInfo info = ReadJpegInfo(file);
      own = {info.width, info.height};
      workBytes = info.workBytes;
    }
  } catch (const EInvalidGraphic&) {
    return nullptr;  // decoding it whole says what is wrong with it
  }
  // An invalid size, or one within the budget, is left to the ordinary whole decode.
  if (own.cx <= 0 || own.cy <= 0 || ImageSizeAllowed(own.cx, own.cy)) return nullptr;
  if (own.cx > kMaxImageSide || own.cy > kMaxImageSide)
    throw EPictureLeftOut(SideTooLongReason(own.cx, own.cy, kMaxImageSide));
  if (interlaced) throw EPictureLeftOut(DecodedWholeReason("an interlaced PNG", own.cx, own.cy, ImagePixelBudget()));
  if (workBytes > ImageWorkBudget())
    throw EPictureLeftOut(DecodingMemoryReason(own.cx, own.cy, workBytes, ImageWorkBudget()));
  // The file is moved only here, so every nullptr return leaves the caller's string as it was.
  return std::unique_ptr<TLargePicture>(new TLargePicture(std::move(file), format == TImageFormat::Jpeg, own));
}

TDibImage TLargePicture::Decode(TSize size, bool onWhite) const {
  // broken_ is mutable, so this const method can record a failure.
  if (broken_) throw EInvalidGraphic(S("Bilddaten sind fehlerhaft"));
  TDibImage result;
  try {
    const TReducedAlpha alpha = onWhite ? TReducedAlpha::OnWhite : TReducedAlpha::Kept;
    // into wraps a reducer in a row callback that passes each decoded row to AddRow.
    const auto into = [](TPictureReducer& reducer) { return [&reducer](const uint32_t* row) { reducer.AddRow(row); }; };
    if (jpeg_) {
      // The header is read again from the kept bytes to choose the scale.
      const TJpegInfo info = ReadJpegInfo(file_);
      const int eighths = EighthsFor(info, size);
      TPictureReducer reducer(ScaledJpegSize(info, eighths), size, alpha);
      DecodeJpegRows(file_, eighths, into(reducer));
      result = reducer.TakeResult();
    } else {
      // A PNG decodes at its own size, and the reducer does all the scaling.
      TPictureReducer reducer(own_, size, alpha);
      DecodePngRows(file_, into(reducer));
      result = reducer.TakeResult();
    }
  } catch (const EInvalidGraphic&) {
    // Marked broken before rethrowing, so later calls fail at once without decoding.
    broken_ = true;
    throw;
  }
  return result;
}

const TGpImage& TLargePicture::Shown(int width, int height) {
  // Each side is clamped to 1 up to its own size, and the cache key is this clamped size, not the
  // budget-cut one.
  const TSize wanted{std::clamp(width, 1, own_.cx), std::clamp(height, 1, own_.cy)};
  if (shown_ && shownFor_ == wanted) return *shown_;
  TSize size = wanted;
  const double pixels = static_cast<double>(size.cx) * size.cy;
  if (pixels > static_cast<double>(ImagePixelBudget())) {
    // Both sides are multiplied by sqrt(budget / pixels), which keeps the proportions: a picture 4
    // times over budget has each side halved.
    const double cut = std::sqrt(static_cast<double>(ImagePixelBudget()) / pixels);
    size = {std::max(static_cast<int>(size.cx * cut), 1), std::max(static_cast<int>(size.cy * cut), 1)};
  }
  // The old image is freed before the new decode, so the two are never held at once.
  shown_.reset();
  shown_ = TGpImage::FromPixels(Decode(size, false));
  // If Decode throws, shown_ is already empty, so the next call decodes again.
  shownFor_ = wanted;
  return *shown_;
}
