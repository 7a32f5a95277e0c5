// Pixel formats as the tests print and name them ("pf24bit").
#pragma once

#include <iterator>
#include <ostream>

#include "platform/gdi/bitmaps/PixelFormat.h"

inline void PrintTo(TPixelFormat format, std::ostream* os) {
  static const char* const names[] = {"pfDevice", "pf1bit", "pf4bit", "pf8bit",
                                      "pf15bit", "pf16bit", "pf24bit", "pf32bit"};
  if (format < std::size(names)) *os << names[format];
  else *os << "pixel format " << int{format};
}
