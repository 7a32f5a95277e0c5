// Drawing an image in its line: the picture, or the placeholder with the alternative
// text, the border of linked images, focus rectangles and links of printed pages.
#include <algorithm>

#include "html/document/floats/Frames.h"
#include "html/document/floats/ImageObj.h"
#include "html/document/model/Document.h"
#include "html/foundation/globals/TextHelpers.h"
#include "html/foundation/viewer/ImageDrawing.h"
#include "html/foundation/viewer/ViewerBase.h"
#include "html/foundation/viewer/ViewerDrawing.h"
#include "platform/gdi/bitmaps/GraphicErrors.h"
#include "platform/gdi/canvas/Canvas.h"
#include "platform/gdi/dc/DeviceContext.h"
#include "platform/gdi/dc/GdiConstants.h"
#include "platform/gdi/regions/Region.h"

void TImageObj::Draw(TCanvas& canvas, int x, TFontObj* fontRun, int baselineY, int lineTopY) {
  if (!Document) return;
  // The Y arguments come in document coordinates and are moved to canvas coordinates by
  // subtracting YOffset. DrawTop is stored back in document coordinates, so HitsPicture and
  // AnchorY compare against document positions.
  const int yOffset = Document->YOffset;
  baselineY -= yOffset;
  lineTopY -= yOffset;
  // The placeholder is shown when images are turned off or when the picture is a stock image.
  const bool placeholder = !Document->ShowImages || stock_;
  canvas.Brush().SetStyle(bsClear);
  SelectAltFont(canvas);

  int y;
  // A float starts at the line top. Middle alignment centres the box on the middle of the font's
  // cell. For example, with baseline 100, descent 4, cell 16, box 20 and no spacing: y =
  // 100+4-8-10 = 86. The box spans 86 to 106 around the cell's middle at 96.
  if (Floats()) y = lineTopY;
  else if (VertAlignKind == 2) {
    const int descent = fontRun ? fontRun->BelowBaseline : 0;
    const int cellHeight = fontRun ? fontRun->CellHeight : 0;
    y = baselineY + descent - cellHeight / 2 - (BoxHeight + SpaceBottom - SpaceTop) / 2;
  } else if (VertAlignKind == 3 || VertAlignKind == 4) y = baselineY - BoxHeight - SpaceBottom;
  else y = lineTopY + SpaceTop;
  const int boxLeft = x, boxTop = y;
  int pictureX = x, pictureY = y;
  // An inline image's picture is inset by the border width. A floating image's picture starts at
  // the box corner.
  if (!Floats() && BorderSize > 0) {
    pictureX += BorderSize;
    pictureY += BorderSize;
  }
  DrawLeft = pictureX;
  DrawTop = pictureY + yOffset;

  const TColor runColor = fontRun ? fontRun->RunFont->Color() : clBlack;
  if (placeholder) {
    // The stock icon is drawn only in a placeholder of at least 24 by 24, inset 4 pixels. The text
    // starts 24 pixels in, past the icon.
    if (PlaceholderWidth >= 24 && PlaceholderHeight >= 24) DrawPicture(canvas, pictureX + 4, pictureY + 4);
    // Without a border, the alternative text and a 3D frame are drawn here. With a border, the
    // text is drawn after the pen is set, and the border rectangle takes the frame's place.
    if (BorderSize == 0) {
      canvas.Font().SetColor(runColor);
      canvas.TextExtent(String());  // selects the font
      DrawWrappedText(canvas, pictureX + 24, pictureY, pictureX + PlaceholderWidth, pictureY + PlaceholderHeight,
                      AltText);
      Draw3DFrame(*Document, canvas, pictureX, 1, false, pictureY + PlaceholderHeight, pictureX + PlaceholderWidth,
                  pictureY);
    }
  } else {
    DrawPicture(canvas, pictureX, pictureY);
  }

  if (BorderSize > 0) {
    // The pen is saved and restored so that the border's colour, width and style do not carry over
    // into later drawing on this canvas.
    TPen saved;
    saved.Assign(canvas.Pen());
    canvas.Pen().SetColor(runColor);
    canvas.Pen().SetWidth(BorderSize);
    // psInsideFrame keeps the pen's width inside the rectangle, so the border stays within
    // BoxWidth by BoxHeight.
    canvas.Pen().SetStyle(psInsideFrame);
    if (placeholder) {
      canvas.Font().SetColor(runColor);
      canvas.TextExtent(String());
      DrawWrappedText(canvas, pictureX + 24, pictureY, pictureX + PlaceholderWidth, pictureY + PlaceholderHeight,
                      AltText);
    }
    canvas.Brush().SetStyle(bsClear);
    canvas.Rectangle(boxLeft, boxTop, boxLeft + BoxWidth, boxTop + BoxHeight);
    canvas.Pen().Assign(saved);
  }

  const TRect box{boxLeft, boxTop, boxLeft + BoxWidth, boxTop + BoxHeight};
  const bool hasUrl = fontRun && !fontRun->GetUrl().empty();
  // On a printing copy, a linked image's box is reported through LinkDrawn together with the page
  // number. On screen, a focused link gets a focus rectangle only when the viewer draws them.
  if (Document->IsCopy) {
    if (Document->LinkDrawn && hasUrl)
      Document->LinkDrawn(Document->PageNumber, box, fontRun->LinkTarget->FrameTarget, fontRun->GetUrl());
  } else if (fontRun && fontRun->HasFocus && Document->Viewer && Document->Viewer->DrawsFocusRect()) {
    canvas.DrawFocusRect(box);
  }
}

namespace {

// What the canvas shows of the document being drawn: the rectangle its Draw was given, and
// within that the clip region, widened by a pixel for the rounding of the page's edges to
// whole pixels.
TRect ShownOfDrawing(TCanvas& canvas, const TRect& drawn) {
  TDeviceContext& dc = canvas.Handle();
  TRect shown = drawn;
  TRegion clip;
  TRect clipBox;
  // The clip box narrows the rectangle only when the device context has a clip region and that
  // region is not empty.
  if (dc.GetClipRgn(clip) && dc.GetClipBox(clipBox) != NULLREGION) shown = shown.Intersect(clipBox);
  return shown.Inflate(1, 1);
}

}  // namespace

void TImageObj::DrawPicture(TCanvas& canvas, int x, int y) {
  // Pictures are drawn at their scaled size. Stock bitmaps are the exception and use their own
  // size.
  const int w = ScaledWidth, h = ScaledHeight;
  const TRect rect{x, y, x + w, y + h};
  try {
    // A picture drawn outside a Draw of its document is drawn whole.
    const TRect shown =
        Document->IsCopy && !Document->DrawnArea.IsEmpty() ? ShownOfDrawing(canvas, Document->DrawnArea) : rect;
    // A GDI+ image is stretched on screen. When printing with backgrounds, or inside a positioned
    // container, it is scaled by the print scale. Otherwise the reduced bitmap from
    // PrintedPictures is printed when there is one, and failing that the image is painted onto
    // white.
    if (auto* gp = std::get_if<TGpImage*>(&Picture)) {
      if (!Document->Printing) PaintGpImageStretched(canvas.Handle(), **gp, x, y, w, h);
      else if (Document->PrintBackground || ContainerPositioned)
        PaintGpImageStretchedScaled(canvas.Handle(), **gp, x, y, w, h, Document->PrintScaleX, Document->PrintScaleY);
      else if (const TBitmap* reduced = Document->PrintedPictures.Reduced(LoadedImage, (*gp)->Bitmap(), true, w, h))
        PrintBitmapDIB(canvas, x, y, w, h, reduced, shown);
      else PrintGpImageOnColor(canvas, **gp, x, y, w, h, clWhite, shown);
    } else if (auto* gif = std::get_if<TGIFImage*>(&Picture)) {
      // A printing copy prints the GIF's still frame, masked when a mask exists, and never
      // advances the animation. On screen, the current frame is drawn and marked as shown.
      if (Document->IsCopy) {
        TBitmap* still = (*gif)->GetStillBitmap();
        TBitmap* stillMask = (*gif)->GetStillMask();
        if (still && stillMask) PrintMaskedBitmap(canvas, x, y, w, h, *still, *stillMask, 0, still->Height());
        else if (still) PrintBitmapDIB(canvas, x, y, w, h, still, shown);
      } else {
        (*gif)->Showing = true;
        (*gif)->Drawn = true;  // the document's timer advances only what was painted
        (*gif)->DrawFrame(canvas, x, y, w, h);
      }
    } else if (auto* bitmap = std::get_if<TBitmap*>(&Picture)) {
      TBitmap& b = **bitmap;
      if (Document->IsCopy) {
        // Stock bitmaps, the placeholder and error images, are drawn at their own size, not at the
        // scaled size.
        if (Mask) PrintMaskedBitmap(canvas, x, y, stock_ ? b.Width() : w, stock_ ? b.Height() : h, b, *Mask, 0, b.Height());
        else if (stock_) PrintBitmapDIB(canvas, x, y, b.Width(), b.Height(), &b, shown);
        else if (const TBitmap* reduced = Document->PrintedPictures.Reduced(LoadedImage, b, false, w, h))
          PrintBitmapDIB(canvas, x, y, w, h, reduced, shown);
        else PrintBitmapDIB(canvas, x, y, w, h, &b, shown);
      } else if (Mask) {
        DrawMaskedBitmap(canvas.Handle(), b, *Mask, x, y, stock_ ? b.Width() : w, stock_ ? b.Height() : h);
      } else if (stock_) {
        canvas.Draw(x, y, b);
      } else {
        canvas.StretchDraw(rect, b);
      }
    } else if (auto* meta = std::get_if<ThtMetaFile*>(&Picture)) {
      canvas.StretchDraw(rect, **meta);
    } else if (auto* large = std::get_if<TLargePicture*>(&Picture)) {
      DrawLargePicture(canvas, **large, x, y, shown);
    }
  } catch (const Exception&) {
    // One picture that cannot be drawn does not stop the page from painting.
  }
}

void TImageObj::DrawLargePicture(TCanvas& canvas, TLargePicture& picture, int x, int y, const TRect& shown) {
  const int w = ScaledWidth, h = ScaledHeight;
  // A zero or negative scaled size draws nothing, so no decode is asked for at an empty size.
  if (w <= 0 || h <= 0) return;
  try {
    // picture.Shown gives the image at the drawn size. The printing path instead prints the
    // decoded bitmap that PrintedPictures keeps for this loaded image.
    if (!Document->Printing) PaintGpImageStretched(canvas.Handle(), picture.Shown(w, h), x, y, w, h);
    else if (Document->PrintBackground || ContainerPositioned)
      PaintGpImageStretchedScaled(canvas.Handle(), picture.Shown(w, h), x, y, w, h, Document->PrintScaleX,
                                  Document->PrintScaleY);
    else PrintBitmapDIB(canvas, x, y, w, h, &Document->PrintedPictures.Decoded(LoadedImage, picture, w, h), shown);
  } catch (const EInvalidGraphic&) {
    // Only EInvalidGraphic is noted here, with the trimmed source. Any other exception reaches
    // DrawPicture's catch, which ignores it.
    Document->LeftOutPictures.Note(TrimText(Source), BrokenDataReason());
  }
}
