// The image budget lowered (or raised) for one test, and set back when it ends, so that
// small pictures can stand for pictures too large to be held whole.
#pragma once

#include <cstdint>

#include "platform/gdi/bitmaps/ImageLimits.h"

class TPixelBudget {
 public:
  explicit TPixelBudget(int64_t pixels) : previous_(SetImagePixelBudget(pixels)) {}
  ~TPixelBudget() { SetImagePixelBudget(previous_); }
  TPixelBudget(const TPixelBudget&) = delete;
  TPixelBudget& operator=(const TPixelBudget&) = delete;

 private:
  int64_t previous_;
};
