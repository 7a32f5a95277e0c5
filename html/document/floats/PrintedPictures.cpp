/*
 * Caches the pictures a printing copy draws, keyed by the picture's address and the size it goes
 * in at, so each picture and size is made only once. Each entry also holds the image, which keeps
 * the picture, and so the address in the key, alive for as long as the entry exists.
 */
#include "html/document/floats/PrintedPictures.h"

#include "html/foundation/images/PictureReduction.h"
#include "platform/gdi/bitmaps/ImageLimits.h"

TSize TPrintedPictures::PrintedSize(TSize own, int width, int height) const {
  return PrintedPictureSize(own, width, height, shownScale_, ImagePixelBudget());
}

const TBitmap* TPrintedPictures::Reduced(const std::shared_ptr<TImageObject>& image, const TBitmap& picture,
                                         bool onWhite, int width, int height) {
  const TSize own{picture.Width(), picture.Height()};
  const TSize size = PrintedSize(own, width, height);
  // No entry is made when the size is unchanged or there is no image to keep the picture alive;
  // nil tells the caller to draw the picture as it is.
  if (!image || (size.cx == own.cx && size.cy == own.cy)) return nullptr;
  const TKey key{&picture, size.cx, size.cy};
  auto found = reduced_.find(key);
  if (found == reduced_.end()) found = reduced_.emplace(key, TEntry{image, ReducePicture(picture, size, onWhite)}).first;
  return found->second.Bitmap.get();
}

const TBitmap& TPrintedPictures::Decoded(const std::shared_ptr<TImageObject>& image, const TLargePicture& picture,
                                         int width, int height) {
  const TSize size = PrintedSize(picture.Size(), width, height);
  const TKey key{&picture, size.cx, size.cy};
  auto found = reduced_.find(key);
  if (found == reduced_.end()) {
    auto bitmap = std::make_unique<TBitmap>();
    bitmap->SetImage(picture.Decode(size, true));
    found = reduced_.emplace(key, TEntry{image, std::move(bitmap)}).first;
  }
  return *found->second.Bitmap;
}
