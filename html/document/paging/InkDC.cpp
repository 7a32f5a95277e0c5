/*
 * Sets the inked flag as drawing passes through the measuring context: text counts when drawn and
 * holding a character other than a space or no-break space, and a rectangle-bound shape counts
 * when it reaches into the device area.
 */
#include "html/document/paging/InkDC.h"

#include <algorithm>

#include "platform/gdi/dc/GdiConstants.h"

bool TInkDC::Ink(bool drawn) {
  inked_ = inked_ || drawn;
  return drawn;
}

bool TInkDC::InkIn(const TRect& logical) {
  const TPoint a = LPtoDP({logical.Left, logical.Top}), b = LPtoDP({logical.Right, logical.Bottom});
  const int left = std::min(a.X, b.X), right = std::max(a.X, b.X);
  const int top = std::min(a.Y, b.Y), bottom = std::max(a.Y, b.Y);
  // Device mapping can flip an axis, hence min and max; a rectangle from (-5,-5) to (3,2) still
  // reaches an area from (0,0).
  if (left < right && top < bottom && right > 0 && bottom > 0 && left < area_.cx && top < area_.cy)
    inked_ = true;
  return true;
}

bool TInkDC::InkText(std::u16string_view text, bool drawn) {
  if (std::any_of(text.begin(), text.end(), [](char16_t c) { return c != u' ' && c != u'\u00a0'; })) Ink(drawn);
  return drawn;
}

bool TInkDC::TextOut(int x, int y, std::u16string_view text) { return InkText(text, TMeasureDC::TextOut(x, y, text)); }

bool TInkDC::ExtTextOut(int x, int y, uint32_t options, const TRect* rect, std::u16string_view text, const int* dx) {
  // An opaque rectangle is filled with the background colour, text or none.
  if ((options & ETO_OPAQUE) && rect) InkIn(*rect);
  return InkText(text, TMeasureDC::ExtTextOut(x, y, options, rect, text, dx));
}

int TInkDC::DrawText(std::u16string_view text, TRect& rect, uint32_t format) {
  // A zero height from the base counts as nothing drawn.
  const int height = TMeasureDC::DrawText(text, rect, format);
  InkText(text, height != 0);
  return height;
}
