/*
 * Paints and prints a document's pictures: masked bitmaps on screen, bitmaps sent to a printer as
 * device-independent pixels, masked bitmaps printed one strip of rows at a time, and alpha images
 * drawn through GDI+ graphics. The printing paths first ask VisibleStretchPart for the source and
 * destination rectangles of the visible part only, and draw nothing when there is none. Drawing
 * that can raise runs inside LeaveOutOnFailure, so a broken picture leaves a gap instead of ending
 * the paint. PrintMaskedBitmap builds on PrintBitmapDIB: it cuts the strip, whitens transparent
 * pixels, clips the device context to the mask's region and then hands the strip over.
 */
#include "html/foundation/viewer/ImageDrawing.h"

#include <optional>

#include "html/foundation/gif/HtBitmap.h"
#include "html/foundation/images/GdiPlusImages.h"
#include "html/foundation/viewer/BitmapRegion.h"
#include "platform/gdi/bitmaps/Bitmap.h"
#include "platform/gdi/canvas/Canvas.h"
#include "platform/gdi/dc/DeviceContext.h"
#include "platform/gdi/dc/GdiConstants.h"
#include "platform/gdi/geometry/StretchPart.h"
#include "platform/rtl/Exceptions.h"

void DrawMaskedBitmap(TDeviceContext& dc, TBitmap& bitmap, TBitmap& mask, int x, int y, int w, int h) {
  // Bits per pixel times planes equal to 1 means a monochrome device, where nothing is drawn.
  if (dc.GetDeviceCaps(BITSPIXEL) * dc.GetDeviceCaps(PLANES) == 1) return;
  // HALFTONE applies only to this stretch; the caller's mode is put back afterwards, so the
  // context is left as it was found.
  int oldMode = dc.SetStretchBltMode(HALFTONE);
  StretchThroughMask(dc, TRect{x, y, x + w, y + h}, bitmap, mask, TRect{0, 0, bitmap.Width(), bitmap.Height()});
  dc.SetStretchBltMode(oldMode);
}

namespace {

// Runs one image's drawing; an image that cannot be drawn is left out, so that the rest of
// the page still paints.
template <class Drawing>
void LeaveOutOnFailure(Drawing&& drawing) {
  // Only Exception and its derived types are caught; any other throw still propagates.
  try {
    drawing();
  } catch (const Exception&) {
    // Nothing of this image appears; the caller goes on with the next item of the page.
  }
}

}  // namespace

void PrintBitmapDIB(TCanvas& canvas, int x, int y, int w, int h, const TBitmap* bitmap, const TRect& visible) {
  // A null or empty bitmap draws nothing and is not an error.
  if (!bitmap || bitmap->Empty()) return;
  const std::optional<TStretchPart> part =
      VisibleStretchPart({0, 0, bitmap->Width(), bitmap->Height()}, {x, y, x + w, y + h}, visible);
  if (!part) return;
  LeaveOutOnFailure([&] {
    const TRect& from = part->Source;
    const TRect& to = part->Dest;
    const TPixelFormat format = bitmap->PixelFormat();
    // For these formats the source rectangle indexes straight into the whole bitmap's pixels.
    if (format == pf32bit || format == pfDevice) {
      // Pixels of the drawing device's own kind: the part is read where it lies.
      canvas.Handle().StretchDIBits(to.Left, to.Top, to.Width(), to.Height(), from.Left, from.Top, from.Width(),
                                    from.Height(), bitmap->ReadPixels(), SRCCOPY);
      return;
    }
    // Other formats are converted, the part alone.
    const TDibImage& image = bitmap->Image();
    // Only the visible part is copied. For a part at (10, 20) sized 30 by 5, 150 pixels are set,
    // and pixel (0, 0) holds source pixel (10, 20); that is why the draw below reads from 0, 0.
    TPixelImage pixels(from.Width(), from.Height(), 0, bitmap->Monochrome());
    for (int row = 0; row < from.Height(); ++row)
      for (int col = 0; col < from.Width(); ++col) pixels.Set(col, row, image.GetRgb(from.Left + col, from.Top + row));
    canvas.Handle().StretchDIBits(to.Left, to.Top, to.Width(), to.Height(), 0, 0, from.Width(), from.Height(),
                                  pixels.Buffer(), SRCCOPY);
  });
}

namespace {

// Rows top .. top + height of a bitmap.
TBitmap StripOf(const TBitmap& source, int top, int height) {
  // Starting from a copy carries the source's other settings into the strip, and a request for all
  // rows returns that copy unchanged.
  TBitmap strip(source);
  if (top == 0 && height == source.Height()) return strip;
  // The strip has the source's width and pixel format, and each row is copied as rows.Stride()
  // bytes. Rows outside the source are skipped and keep their initial contents.
  TDibImage rows(source.Width(), height, source.PixelFormat());
  rows.SetPalette(source.Image().Palette());
  for (int y = 0; y < height; ++y) {
    int from = top + y;
    if (from < 0 || from >= source.Height()) continue;
    std::copy_n(source.Image().ScanLine(from), rows.Stride(), rows.ScanLine(y));
  }
  strip.SetImage(std::move(rows));
  return strip;
}

void PrintMaskedStrip(TCanvas& canvas, int x, int y, int w, int h, const TBitmap& image, const TBitmap& mask,
                      int stripTop, int stripHeight) {
  TBitmap picture = StripOf(image, stripTop, stripHeight);
  // Converted to 32-bit so the printed path is PrintBitmapDIB's direct one, and so white can be
  // set per pixel.
  picture.SetPixelFormat(pf32bit);
  TBitmap holes = StripOf(mask, stripTop, stripHeight);
  // Transparent pixels white, so that nothing of them shows should the clipping be coarse.
  for (int row = 0; row < stripHeight; ++row)
    for (int col = 0; col < picture.Width(); ++col)
      if (holes.GetPixel(col, row) == clWhite) picture.SetPixel(col, row, clWhite);

  TDeviceContext& dc = canvas.Handle();
  const TSize window = dc.GetWindowExtEx(), viewport = dc.GetViewportExtEx();
  const TPoint origin = dc.GetWindowOrgEx();
  // Maps mask pixels to device units. With w = 200, an image width of 100, a window extent of 1000
  // and a viewport extent of 500, the x scale is 2 × 0.5 = 1.0. A zero window extent falls back to
  // a ratio of 1.
  const double ratioX = window.cx ? static_cast<double>(viewport.cx) / window.cx : 1.0;
  const double ratioY = window.cy ? static_cast<double>(viewport.cy) / window.cy : 1.0;
  TXForm transform{static_cast<double>(w) / image.Width() * ratioX, 0, 0,
                   static_cast<double>(h) / stripHeight * ratioY, (x - origin.X) * ratioX, y * ratioY};
  // The region is built from the mask strip with white passed as the colour; when no region
  // results, nothing is printed.
  std::optional<TRegion> opaque = RegionFromBitmap(holes, &transform, clWhite);
  if (!opaque) return;
  TRegion saved;
  // The new clip is intersected with any existing clip, so the picture stays inside both.
  // Afterwards the old clip is restored, or clipping is removed (null) when there was none.
  const bool hadClip = dc.GetClipRgn(saved);
  TRegion clip = hadClip ? TRegion::Combine(*opaque, saved, RGN_AND) : *opaque;
  dc.SelectClipRgn(&clip);
  // The visible area is the whole destination, so the entire strip is drawn and only the clip
  // limits it.
  PrintBitmapDIB(canvas, x, y, w, h, &picture, {x, y, x + w, y + h});
  dc.SelectClipRgn(hadClip ? &saved : nullptr);
}

}  // namespace

void PrintMaskedBitmap(TCanvas& canvas, int x, int y, int w, int h, const TBitmap& image, const TBitmap& mask,
                       int stripTop, int stripHeight) {
  // The transform divides by the image width and by stripHeight, so zero values stop here.
  if (image.Empty() || stripHeight <= 0 || image.Width() <= 0) return;
  LeaveOutOnFailure([&] { PrintMaskedStrip(canvas, x, y, w, h, image, mask, stripTop, stripHeight); });
}

void PaintGpImageAt(TDeviceContext& dc, const TGpImage& image, int x, int y) {
  // Each of these builds a temporary graphics object on dc for one draw; a failure leaves the
  // picture out.
  LeaveOutOnFailure([&] { TGpGraphics(dc).DrawImageRect(image, x, y, image.GetWidth(), image.GetHeight()); });
}

void PaintGpImagePart(TDeviceContext& dc, const TGpImage& image, int x, int y, int srcX, int srcY, int srcW,
                      int srcH) {
  LeaveOutOnFailure([&] { TGpGraphics(dc).DrawImagePart(image, x, y, srcX, srcY, srcW, srcH); });
}

void PaintGpImageStretched(TDeviceContext& dc, const TGpImage& image, int x, int y, int w, int h) {
  LeaveOutOnFailure([&] { TGpGraphics(dc).DrawImageRect(image, x, y, w, h); });
}

void PaintGpImageStretchedScaled(TDeviceContext& dc, const TGpImage& image, int x, int y, int w, int h,
                                 double scaleX, double scaleY) {
  LeaveOutOnFailure([&] {
    TGpGraphics graphics(dc);
    // The scale is set before the draw so that it applies to that draw.
    graphics.ScaleBy(scaleX, scaleY);
    graphics.DrawImageRect(image, x, y, w, h);
  });
}

void PaintGpImageScaled(TDeviceContext& dc, const TGpImage& image, int x, int y, double scaleX, double scaleY) {
  LeaveOutOnFailure([&] {
    TGpGraphics graphics(dc);
    graphics.ScaleBy(scaleX, scaleY);
    graphics.DrawImageRect(image, x, y, image.GetWidth(), image.GetHeight());
  });
}

void PrintGpImageOnColor(TCanvas& canvas, const TGpImage& image, int x, int y, int w, int h, TColor backColor,
                         const TRect& visible) {
  const std::optional<TStretchPart> part =
      VisibleStretchPart({0, 0, image.GetWidth(), image.GetHeight()}, {x, y, x + w, y + h}, visible);
  if (!part) return;
  LeaveOutOnFailure([&] {
    const TRect& from = part->Source;
    // Alpha pixels blend with backColor on this bitmap, not with what lies under the destination;
    // the filled bitmap of the part's size is then stretched into the destination.
    TBitmap bitmap(from.Width(), from.Height(), pfDevice);
    // A zero-sized part or a bitmap that could not be created is skipped.
    if (bitmap.Empty()) return;
    TDeviceContext& dc = bitmap.Canvas().Handle();
    dc.FillRect(TRect{0, 0, from.Width(), from.Height()}, CreateSolidBrush(ColorToRGB(backColor)));
    TGpGraphics(dc).DrawImagePart(image, 0, 0, from.Left, from.Top, from.Width(), from.Height());
    bitmap.Canvas();
    canvas.StretchDraw(part->Dest, bitmap);
  });
}
