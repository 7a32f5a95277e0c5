/*
 * Decodes images with the graphics layer's own codecs and draws them. Decode picks a codec by the
 * data's signature and returns 32-bit straight-alpha pixels, which TGpImage holds in a TBitmap.
 * TGpGraphics copies the requested source part and draws it onto the device context, scaled by the
 * factors ScaleBy has gathered. The layer's availability is only a reference count moved by
 * AcquireGdiPlus and ReleaseGdiPlus, and decoding does not consult it. Failures surface as
 * EGDIPlus carrying a GDI-style status number.
 */
#include "html/foundation/images/GdiPlusImages.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "platform/gdi/bitmaps/GraphicErrors.h"
#include "platform/gdi/bitmaps/ImageLimits.h"
#include "platform/gdi/bitmaps/PixelConversion.h"
#include "platform/gdi/canvas/Canvas.h"
#include "platform/gdi/codecs/BmpCodec.h"
#include "platform/gdi/codecs/GifCodec.h"
#include "platform/gdi/codecs/ImageFormat.h"
#include "platform/gdi/codecs/JpegCodec.h"
#include "platform/gdi/codecs/PngCodec.h"
#include "platform/gdi/codecs/TiffCodec.h"
#include "platform/gdi/dc/DeviceContext.h"
#include "platform/gdi/dc/GdiConstants.h"
#include "platform/rtl/Streams.h"
#include "platform/rtl/Unicode.h"

namespace {

// The number of holders of the image layer; it never goes below 0.
int references = 0;

constexpr int kInvalidParameter = 2;  // the status of data that is no image
constexpr int kOutOfMemory = 3;

// Formats up to three ints into a 128-byte buffer, and snprintf cuts longer text; it always
// throws.
[[noreturn]] void Raise(const char* format, int a, int b = 0, int c = 0) {
  char text[128];
  std::snprintf(text, sizeof text, format, a, b, c);
  throw EGDIPlus(Utf8ToString(text));
}

// All pixels opaque.
TDibImage Opaque(TDibImage image) {
  for (int y = 0; y < image.Height(); ++y) {
    // Pixels are 4 bytes each, so OR-ing 0xFF000000 sets the top (alpha) byte to full.
    auto* row = reinterpret_cast<uint32_t*>(image.ScanLine(y));
    for (int x = 0; x < image.Width(); ++x) row[x] |= 0xFF000000u;
  }
  return image;
}

TDibImage WithAlpha(TDibImage image, bool hasAlpha) {
  // Converts only when the image is not already 32-bit; a 32-bit image is moved through without a
  // copy.
  TDibImage out = image.Format() == pf32bit ? std::move(image) : ConvertPixelFormat(image, pf32bit);
  return hasAlpha ? out : Opaque(std::move(out));
}

// 32-bit pixels with straight alpha: GIF transparency becomes alpha 0.
TDibImage Decode(std::string_view data) {
  switch (DetectImageFormat(data)) {
    // Decoded to 32 bits at once (opaque where the file has no alpha): a large picture is
    // held once, not in two formats side by side.
    case TImageFormat::Png: return DecodePng(data, true).image;
    case TImageFormat::Tiff: {
      TDecodedTiff tiff = DecodeTiff(data);
      return WithAlpha(std::move(tiff.image), tiff.hasAlpha);
    }
    case TImageFormat::Jpeg: return WithAlpha(DecodeJpeg(data), false);
    case TImageFormat::Bmp: return WithAlpha(DecodeBmp(data), false);
    case TImageFormat::Gif: {
      TDecodedGif gif = DecodeGif(data);
      // Transparency is tested on the original palette index, not on the converted colour, so an
      // opaque pixel whose colour equals the transparent entry's stays opaque.
      TDibImage out = ConvertPixelFormat(gif.image, pf32bit);
      for (int y = 0; y < out.Height(); ++y) {
        auto* row = reinterpret_cast<uint32_t*>(out.ScanLine(y));
        for (int x = 0; x < out.Width(); ++x)
          row[x] = gif.image.GetIndex(x, y) == gif.transparentIndex ? 0 : (row[x] | 0xFF000000u);
      }
      return out;
    }
    // Raise never returns, so no return is needed after the switch.
    default: Raise("Can't load image stream. GDI error %d", kInvalidParameter);
  }
}

}  // namespace

void AcquireGdiPlus() { ++references; }
void ReleaseGdiPlus() {
  // Extra releases are ignored rather than driving the count negative.
  if (references > 0) --references;
}
bool GdiPlusAvailable() { return references > 0; }

// Reads the bytes from the stream's current position to its end.
std::unique_ptr<TGpImage> TGpImage::CreateFromStream(TStream& stream) { return CreateFromBytes(ReadRestOfStream(stream)); }

std::unique_ptr<TGpImage> TGpImage::CreateFromBytes(std::string_view data) {
  TDibImage pixels;
  try {
    pixels = Decode(data);
  } catch (const EInvalidGraphic&) {
    Raise("Can't load image stream. GDI error %d", kInvalidParameter);
  }
  return FromPixels(std::move(pixels));
}

std::unique_ptr<TGpImage> TGpImage::FromPixels(TDibImage pixels) {
  std::unique_ptr<TGpImage> image(new TGpImage());
  image->Pixels.SetImage(std::move(pixels), afDefined);
  return image;
}

std::unique_ptr<TBitmap> TGpImage::ToBitmap() const {
  auto bitmap = std::make_unique<TBitmap>(GetWidth(), GetHeight(), pfDevice);
  TDeviceContext& dc = bitmap->Canvas().Handle();
  // The bitmap is filled white first, so transparent pixels of the image end up white.
  dc.PatBlt(0, 0, GetWidth(), GetHeight(), WHITENESS);
  TGpGraphics(dc).DrawImageRect(*this, 0, 0, GetWidth(), GetHeight());
  bitmap->Canvas();  // the drawn pixels back into the bitmap
  return bitmap;
}

TGpBitmap::TGpBitmap(int width, int height) {
  try {
    Pixels.SetImage(TDibImage(width, height, pf32bit), afDefined);
  } catch (const EInvalidGraphic&) {
    // The size check's EInvalidGraphic becomes EGDIPlus naming the size and status 3.
    Raise("Can't create bitmap of size %d x %d. GDI error %d", width, height, kOutOfMemory);
  }
}

void TGpGraphics::DrawImageRect(const TGpImage& image, int x, int y, int width, int height) {
  DrawImageRectRect(image, x, y, width, height, 0, 0, image.GetWidth(), image.GetHeight());
}

void TGpGraphics::DrawImageAt(const TGpImage& image, int x, int y) {
  DrawImageRect(image, x, y, image.GetWidth(), image.GetHeight());
}

void TGpGraphics::DrawImagePart(const TGpImage& image, int x, int y, int srcX, int srcY, int srcWidth,
                                int srcHeight) {
  // Destination size equals source size, so the part is drawn unscaled.
  DrawImageRectRect(image, x, y, srcWidth, srcHeight, srcX, srcY, srcWidth, srcHeight);
}

void TGpGraphics::DrawImageRectRect(const TGpImage& image, int x, int y, int width, int height, int srcX, int srcY,
                                    int srcWidth, int srcHeight) {
  // The source rectangle cut to the image; nothing to draw from an empty part.
  int left = std::max(srcX, 0), top = std::max(srcY, 0);
  // Because right > left implies srcWidth > 0 (and likewise srcHeight), the divisions below never
  // divide by zero.
  int right = std::min(srcX + srcWidth, image.GetWidth()), bottom = std::min(srcY + srcHeight, image.GetHeight());
  if (right <= left || bottom <= top || width <= 0 || height <= 0) return;
  const TDibImage& from = image.Bitmap().Image();
  TDibImage part(right - left, bottom - top, pf32bit);
  for (int row = top; row < bottom; ++row)
    std::memcpy(part.ScanLine(row - top), from.ScanLine(row) + left * 4, static_cast<size_t>(right - left) * 4);
  TBitmap piece;
  piece.SetImage(std::move(part), afDefined);
  // Destination of the part that lies inside the image, in the scaled world.
  double fx = static_cast<double>(width) / srcWidth, fy = static_cast<double>(height) / srcHeight;
  auto sx = [&](double v) { return static_cast<int>(std::lround(v * scaleX_)); };
  auto sy = [&](double v) { return static_cast<int>(std::lround(v * scaleY_)); };
  // The accumulated scale is applied after the offset, and each edge is rounded to the nearest
  // pixel.
  TRect dest{sx(x + (left - srcX) * fx), sy(y + (top - srcY) * fy), sx(x + (right - srcX) * fx),
             sy(y + (bottom - srcY) * fy)};
  TCanvas canvas(&dc_);
  piece.Draw(canvas, dest);
}

void TGpGraphics::Clear(TColor color) {
  TRect box;
  // Only the device context's clip box is filled.
  dc_.GetClipBox(box);
  dc_.FillRect(box, CreateSolidBrush(ColorToRGB(color)));
}

void TGpGraphics::ScaleBy(double scaleX, double scaleY) {
  // The factors multiply, so two calls with 2 give 4; only later draws are affected.
  scaleX_ *= scaleX;
  scaleY_ *= scaleY;
}
