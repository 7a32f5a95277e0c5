/*
 * Draws through TCanvas's device context. Each drawing operation first calls BeginDrawing, so a
 * subclass can prepare the context. It then selects only the objects the call uses: the pen and
 * brush for shapes and lines, the brush for fills, and the font and brush for text. Handle raises
 * EInvalidOperation when no device context is set, so every call made without one fails there.
 */
#include "platform/gdi/canvas/Canvas.h"

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Unicode.h"

TDeviceContext& TCanvas::Handle() {
  if (!dc_) throw EInvalidOperation(S("Zeichenfläche gestattet kein Zeichnen"));
  return *dc_;
}

void TCanvas::SelectFont() {
  TDeviceContext& dc = Handle();
  dc.SelectFont(font_.Handle());
  // Text takes its colour from the font, not from the pen or the brush.
  dc.SetTextColor(ColorToRGB(font_.Color()));
}

void TCanvas::SelectPen() {
  TDeviceContext& dc = Handle();
  dc.SelectPen(pen_.LogPen());
  dc.SetROP2(pen_.Rop2());
}

void TCanvas::SelectBrush() {
  TDeviceContext& dc = Handle();
  dc.SelectBrush(brush_.LogBrush());
  if (brush_.Style() == bsSolid) {
    dc.SetBkColor(ColorToRGB(brush_.Color()));
    dc.SetBkMode(OPAQUE);
  } else {
    // A non-solid brush sets the background to the complement of its colour within 24 bits, for
    // example 0x00FF00 becomes 0xFF00FF, and makes the background transparent.
    dc.SetBkColor(~ColorToRGB(brush_.Color()) & 0xFFFFFF);
    dc.SetBkMode(TRANSPARENT);
  }
}

// PenPos and MoveTo only read or move the current position; they call neither BeginDrawing nor any
// Select method.
TPoint TCanvas::PenPos() { return Handle().GetCurrentPositionEx(); }

void TCanvas::MoveTo(int x, int y) { Handle().MoveToEx(x, y); }

void TCanvas::LineTo(int x, int y) {
  BeginDrawing();
  // Lines and curves select the brush as well as the pen, so the background colour and mode are
  // set for them too.
  SelectPen();
  SelectBrush();
  Handle().LineTo(x, y);
}

void TCanvas::Rectangle(int x1, int y1, int x2, int y2) {
  BeginDrawing();
  SelectPen();
  SelectBrush();
  Handle().Rectangle(x1, y1, x2, y2);
}

void TCanvas::RoundRect(int x1, int y1, int x2, int y2, int x3, int y3) {
  BeginDrawing();
  SelectPen();
  SelectBrush();
  Handle().RoundRect(x1, y1, x2, y2, x3, y3);
}

void TCanvas::Ellipse(int x1, int y1, int x2, int y2) {
  BeginDrawing();
  SelectPen();
  SelectBrush();
  Handle().Ellipse(x1, y1, x2, y2);
}

void TCanvas::Arc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) {
  BeginDrawing();
  SelectPen();
  SelectBrush();
  Handle().Arc(x1, y1, x2, y2, x3, y3, x4, y4);
}

void TCanvas::Pie(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) {
  BeginDrawing();
  SelectPen();
  SelectBrush();
  Handle().Pie(x1, y1, x2, y2, x3, y3, x4, y4);
}

void TCanvas::Polygon(const std::vector<TPoint>& points) {
  BeginDrawing();
  SelectPen();
  SelectBrush();
  Handle().Polygon(points);
}

void TCanvas::Polyline(const std::vector<TPoint>& points) {
  BeginDrawing();
  SelectPen();
  SelectBrush();
  Handle().Polyline(points);
}

void TCanvas::PolyBezier(const std::vector<TPoint>& points) {
  BeginDrawing();
  SelectPen();
  SelectBrush();
  Handle().PolyBezier(points);
}

void TCanvas::FillRect(const TRect& r) {
  BeginDrawing();
  SelectBrush();
  // The fill uses the brush's logical brush directly; the pen is not selected.
  Handle().FillRect(r, brush_.LogBrush());
}

void TCanvas::FrameRect(const TRect& r) {
  BeginDrawing();
  SelectBrush();
  Handle().FrameRect(r, brush_.LogBrush());
}

void TCanvas::DrawFocusRect(const TRect& r) {
  BeginDrawing();
  SelectBrush();
  Handle().DrawFocusRect(r);
}

void TCanvas::TextOut(int x, int y, const String& text) {
  BeginDrawing();
  SelectFont();
  SelectBrush();
  TDeviceContext& dc = Handle();
  dc.ExtTextOut(x, y, textFlags_, nullptr, text, nullptr);
  // The current position moves to the end of the text on the same line: with x = 10 and a text 42
  // units wide it becomes (52, y).
  dc.MoveToEx(x + dc.GetTextExtentPoint32(text).cx, y);
}

void TCanvas::TextRect(const TRect& r, int x, int y, const String& text) {
  BeginDrawing();
  SelectFont();
  SelectBrush();
  uint32_t options = textFlags_ | ETO_CLIPPED;
  // The text is always clipped to r and is opaque unless the brush style is bsClear.
  if (brush_.Style() != bsClear) options |= ETO_OPAQUE;
  Handle().ExtTextOut(x, y, options, &r, text, nullptr);
}

TSize TCanvas::TextExtent(const String& text) {
  // Measuring selects the font but does not call BeginDrawing.
  SelectFont();
  return Handle().GetTextExtentPoint32(text);
}

TTextFit TCanvas::TextFit(std::u16string_view text, int maxExtent) {
  SelectFont();
  return Handle().GetTextExtentExPoint(text, maxExtent);
}

void TCanvas::CopyRect(const TRect& dest, TCanvas& source, const TRect& sourceRect) {
  BeginDrawing();
  // Both canvases call BeginDrawing before the copy. StretchBlt scales when the two rectangles
  // differ in size and applies copyMode_ as the raster operation.
  source.BeginDrawing();
  SelectBrush();
  Handle().StretchBlt(dest.Left, dest.Top, dest.Width(), dest.Height(), &source.Handle(), sourceRect.Left,
                      sourceRect.Top, sourceRect.Width(), sourceRect.Height(), copyMode_);
}

TColor TCanvas::Pixel(int x, int y) {
  BeginDrawing();
  COLORREF c = Handle().GetPixel(x, y);
  // CLR_INVALID is returned as -1.
  return c == CLR_INVALID ? -1 : static_cast<TColor>(c);
}

void TCanvas::SetPixel(int x, int y, TColor color) {
  BeginDrawing();
  Handle().SetPixel(x, y, ColorToRGB(color));
}

TRect TCanvas::ClipRect() {
  TRect r;
  // ClipRect reads the clip box without calling BeginDrawing.
  Handle().GetClipBox(r);
  return r;
}
