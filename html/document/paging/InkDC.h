// A measuring device context that notes whether a drawing put anything on an area: text
// other than spaces, a picture, a filled, framed or stroked shape that reaches into it. The
// page loop walks what is left of a document on it to tell a page that would print nothing.
#pragma once

#include "platform/gdi/dc/MeasureDC.h"

class TInkDC : public TMeasureDC {
 public:
  // The area in device pixels, from (0, 0).
  explicit TInkDC(TSize area) : area_(area) {}

  // Something was drawn on the area.
  bool Inked() const { return inked_; }

  bool StrokePath() override { return Ink(TMeasureDC::StrokePath()); }
  bool FillPath() override { return Ink(TMeasureDC::FillPath()); }
  bool StrokeAndFillPath() override { return Ink(TMeasureDC::StrokeAndFillPath()); }
  bool TextOut(int x, int y, std::u16string_view text) override;
  bool ExtTextOut(int x, int y, uint32_t options, const TRect* rect, std::u16string_view text, const int* dx) override;
  int DrawText(std::u16string_view text, TRect& rect, uint32_t format) override;
  bool FillRect(const TRect& rect, const TLogBrush&) override { return InkIn(rect); }
  bool FrameRect(const TRect& rect, const TLogBrush&) override { return InkIn(rect); }
  bool FillRgn(const TRegion&, const TLogBrush&) override { return Ink(true); }
  bool Rectangle(int left, int top, int right, int bottom) override { return InkIn({left, top, right, bottom}); }
  bool RoundRect(int left, int top, int right, int bottom, int, int) override { return InkIn({left, top, right, bottom}); }
  bool Ellipse(int left, int top, int right, int bottom) override { return InkIn({left, top, right, bottom}); }
  bool Arc(int left, int top, int right, int bottom, int, int, int, int) override { return InkIn({left, top, right, bottom}); }
  bool Pie(int left, int top, int right, int bottom, int, int, int, int) override { return InkIn({left, top, right, bottom}); }
  bool Polygon(const std::vector<TPoint>& points) override { return Ink(TMeasureDC::Polygon(points)); }
  bool Polyline(const std::vector<TPoint>& points) override { return Ink(TMeasureDC::Polyline(points)); }
  bool PolyBezier(const std::vector<TPoint>& points) override { return Ink(TMeasureDC::PolyBezier(points)); }
  bool LineTo(int x, int y) override { return Ink(TMeasureDC::LineTo(x, y)); }
  bool PatBlt(int x, int y, int width, int height, uint32_t) override { return InkIn({x, y, x + width, y + height}); }
  bool BitBlt(int x, int y, int width, int height, const TDeviceContext*, int, int, uint32_t) override {
    return InkIn({x, y, x + width, y + height});
  }
  bool StretchBlt(int x, int y, int width, int height, const TDeviceContext*, int, int, int, int, uint32_t) override {
    return InkIn({x, y, x + width, y + height});
  }
  bool StretchDIBits(int x, int y, int width, int height, int, int, int, int, const TPixelBuffer&, uint32_t) override {
    return InkIn({x, y, x + width, y + height});
  }
  COLORREF SetPixel(int x, int y, COLORREF color) override {
    InkIn({x, y, x + 1, y + 1});
    return color;
  }

 private:
  bool Ink(bool drawn);
  // A shape within the logical rectangle: ink when the rectangle is not empty and reaches
  // into the area.
  bool InkIn(const TRect& logical);
  bool InkText(std::u16string_view text, bool drawn);

  TSize area_;
  bool inked_ = false;
};
