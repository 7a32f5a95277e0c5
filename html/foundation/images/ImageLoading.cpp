/*
 * Turns a picture's bytes into an image object. ReadImageStream checks the stream's size, sniffs
 * its first four bytes and hands it to one loader per format. Each loader sets the transparency
 * kind, and the BMP and GIF loaders may also fill the mask. PNG and JPEG first try TLargePicture,
 * which takes the bytes over when the picture exceeds the pixel budget. Unrecognised data is tried
 * as a metafile. The remaining functions measure image objects, turn them into bitmaps and fit
 * bitmaps to the screen's colour depth.
 */
#include "html/foundation/images/ImageLoading.h"

#include <sys/stat.h>

#include <algorithm>

#include "html/foundation/globals/EngineGlobals.h"
#include "html/foundation/images/ColourReduction.h"
#include "platform/gdi/canvas/Canvas.h"
#include "platform/gdi/codecs/JpegCodec.h"
#include "platform/gdi/metafile/Metafile.h"
#include "platform/gdi/bitmaps/GraphicErrors.h"
#include "platform/gdi/bitmaps/ImageLimits.h"
#include "platform/rtl/Streams.h"
#include "platform/rtl/Unicode.h"

namespace {

std::unique_ptr<TBitmap> MakeScreenBitmap(std::unique_ptr<TBitmap> bitmap) {
  bitmap->SetPixelFormat(pfDevice);
  return bitmap;
}

TImageObject LoadBmpImage(TStream& stream, uint8_t& transparency, std::unique_ptr<TBitmap>& mask) {
  auto bitmap = std::make_unique<TBitmap>();
  try {
    bitmap->LoadFromStream(stream);
  } catch (const EImageTooLarge& e) {
    // An over-long side is reported first; otherwise the BMP exceeded the pixel budget.
    if (e.Width > kMaxImageSide || e.Height > kMaxImageSide)
      throw EPictureLeftOut(SideTooLongReason(e.Width, e.Height, kMaxImageSide));
    throw EPictureLeftOut(DecodedWholeReason("a BMP picture", e.Width, e.Height, ImagePixelBudget()));
  }
  bitmap = AdaptBitmapToScreen(std::move(bitmap));
  // The mask is taken from the adapted bitmap, so it matches the pixels shown, and only when the
  // caller asked for lower-left transparency.
  if (transparency == itrLowerLeft) mask = ExtractImageMask(*bitmap, false, 0);
  return bitmap;
}

TImageObject LoadGifImage(TStream& stream, uint8_t& transparency, std::unique_ptr<TBitmap>& mask) {
  std::unique_ptr<TGIFImage> gif = DecodeGifToImage(stream);
  // An animated GIF is returned whole, with transparency reset to none and no mask.
  if (gif->MultiFrame) {
    transparency = itrNone;
    return gif;
  }
  auto bitmap = std::make_unique<TBitmap>(*gif->BuildStillBitmap());
  // A GIF's own transparency wins over a lower-left request.
  if (gif->HasMask) {
    mask = std::make_unique<TBitmap>(*gif->GetStillMask());
    transparency = itrMask;
  } else if (transparency == itrLowerLeft) {
    mask = ExtractImageMask(*bitmap, false, 0);
  } else {
    transparency = itrNone;
  }
  return bitmap;
}

TImageObject LoadPngImage(TStream& stream, uint8_t& transparency) {
  transparency = itrNone;
  // While no reference to the image layer is held, a PNG gives nothing rather than raising.
  if (!GdiPlusAvailable()) return std::monostate{};
  std::string data = ReadRestOfStream(stream);
  // Read takes the string over only when it returns a picture; otherwise data is left intact for
  // the whole decode.
  if (std::unique_ptr<TLargePicture> large = TLargePicture::Read(data)) return large;
  return TGpImage::CreateFromBytes(data);
}

TImageObject LoadJpegImage(TStream& stream, uint8_t& transparency) {
  transparency = itrNone;
  std::string data = ReadRestOfStream(stream);
  if (std::unique_ptr<TLargePicture> large = TLargePicture::Read(data)) return large;
  // The decoded pixels go into the bitmap as they are, not copied from a picture object.
  auto bitmap = std::make_unique<TBitmap>();
  bitmap->SetImage(DecodeJpeg(data));
  // Deep screens get 24 bits and palette screens 8 bits; then the bitmap is adapted further.
  bitmap->SetPixelFormat(ScreenColorDepth > 8 ? pf24bit : pf8bit);
  return AdaptBitmapToScreen(std::move(bitmap));
}

TImageObject LoadMetafileImage(TStream& stream, uint8_t& transparency) {
  transparency = itrNone;
  auto metafile = std::make_unique<ThtMetaFile>();
  try {
    metafile->LoadFromStream(stream);
  } catch (const EInvalidGraphic&) {
    return std::monostate{};  // no image of a known kind
  }
  return metafile;
}

}  // namespace

int SniffImageFormat(TStream& stream) {
  // Reads from offset 0 whatever the current position, then restores it; bytes a short stream does
  // not supply stay 0 and match nothing.
  int64_t position = stream.Position();
  unsigned char head[4] = {0, 0, 0, 0};
  stream.SetPosition(0);
  stream.Read(head, 4);
  stream.SetPosition(position);
  if (head[0] == 'G' && head[1] == 'I' && head[2] == 'F' && head[3] == '8') return 2;
  if (head[0] == 0x89 && head[1] == 'P' && head[2] == 'N' && head[3] == 'G') return 3;
  // The two-byte BMP and JPEG signatures are tested after the four-byte ones.
  if (head[0] == 'B' && head[1] == 'M') return 1;
  if (head[0] == 0xFF && head[1] == 0xD8) return 4;
  return 0;
}

TImageObject ReadImageStream(TStream* stream, uint8_t& transparency, std::unique_ptr<TBitmap>& mask) {
  // The mask is cleared first, so no earlier mask survives an empty or failed read.
  mask.reset();
  if (!stream || stream->Size() <= 3) return std::monostate{};
  // The limit is checked before anything is read.
  if (stream->Size() > MaxImageBytes) throw EPictureLeftOut(FileTooLargeReason(MaxImageBytes));
  // Rewound so that every loader reads from the first byte.
  stream->SetPosition(0);
  switch (SniffImageFormat(*stream)) {
    case 1: return LoadBmpImage(*stream, transparency, mask);
    case 2: return LoadGifImage(*stream, transparency, mask);
    case 3: return LoadPngImage(*stream, transparency);
    case 4: return LoadJpegImage(*stream, transparency);
    // Format 0 goes to the metafile loader, which gives nothing for data it cannot read.
    default: return LoadMetafileImage(*stream, transparency);
  }
}

TImageObject ReadImageFile(const String& fileName, uint8_t& transparency, std::unique_ptr<TBitmap>& mask) {
  struct stat info;
  // Only a regular file is read: a FIFO or a device would block the open or never end.
  if (stat(StringToUtf8(fileName).c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return std::monostate{};
  // A file that exists but cannot be opened raises from the stream's constructor.
  TFileStream stream(fileName, fmOpenRead | fmShareDenyWrite);
  return ReadImageStream(&stream, transparency, mask);
}

TSize ImageSizeOf(const TImageObject& image) {
  // For the bitmap, metafile and large picture kinds, the last branch uses their Width and Height.
  return std::visit(
      [](const auto& object) -> TSize {
        using T = std::decay_t<decltype(object)>;
        if constexpr (std::is_same_v<T, std::monostate>) {
          throw EGDIPlus(S("Not a TBitmap, TGifImage, TMetafile, or TGpImage"));
        } else if constexpr (std::is_same_v<T, std::unique_ptr<TGIFImage>>) {
          return {object->FrameWidth, object->FrameHeight};
        } else if constexpr (std::is_same_v<T, std::unique_ptr<TGpImage>>) {
          return {object->GetWidth(), object->GetHeight()};
        } else {
          return {object->Width(), object->Height()};
        }
      },
      image);
}

std::unique_ptr<TBitmap> ImageToBitmap(const TImageObject& image, int width, int height) {
  std::unique_ptr<TBitmap> source;
  // An alpha image is first laid on white by ToBitmap; a bitmap is copied, so the original is
  // untouched.
  if (const auto* gp = std::get_if<std::unique_ptr<TGpImage>>(&image))
    source = (*gp)->ToBitmap();
  else if (const auto* bitmap = std::get_if<std::unique_ptr<TBitmap>>(&image))
    source = std::make_unique<TBitmap>(**bitmap);
  else
    throw EInvalidCast(S("Ungültige Typumwandlung"));
  int w = source->Width(), h = source->Height();
  // A 1-pixel side is stretched to the requested side, capped at 100: a requested width of 250
  // gives 100, and 40 gives 40.
  if (w == 1) w = std::min(width, 100);
  if (h == 1) h = std::min(height, 100);
  // A negative requested side clamps to 0, and an empty result skips the drawing.
  auto result = std::make_unique<TBitmap>(std::max(w, 0), std::max(h, 0), pfDevice);
  if (!result->Empty()) result->Canvas().StretchDraw(TRect{0, 0, w, h}, *source);
  result->Canvas();
  return result;
}

std::unique_ptr<TBitmap> ExtractImageMask(const TBitmap& bitmap, bool useColor, TColor color) {
  if (bitmap.Empty()) return nullptr;
  // Without useColor, the bitmap's own transparent colour decides the mask.
  return bitmap.CreateMask(useColor ? color : bitmap.TransparentColor());
}

std::unique_ptr<TBitmap> AdaptBitmapToScreen(std::unique_ptr<TBitmap> bitmap) {
  // On palette screens a DIB is reduced to the screen's palette, and any other handle kind is only
  // switched to device format.
  if (ScreenColorDepth <= 8) {
    if (bitmap->HandleType() == bmDIB) return ReduceBitmapForScreen(bitmap.get());
    return MakeScreenBitmap(std::move(bitmap));
  }
  switch (bitmap->PixelFormat()) {
    case pfDevice:
    case pf1bit:
    case pf4bit:
    case pf8bit: return MakeScreenBitmap(std::move(bitmap));
    // Every other format on a deeper screen is returned unchanged.
    default: return bitmap;
  }
}
