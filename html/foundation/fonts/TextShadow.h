// The shadow that text is drawn with: text-shadow's first shadow, as the glyphs offset in the
// shadow's colour (its blur is not drawn).
#pragma once

#include <cstdint>

#include "platform/gdi/Colors.h"
#include "platform/rtl/Types.h"

struct TTextShadow {
  TColor Colour = clNone;  // none: no shadow
  int32_t X = 0, Y = 0;    // the offset in pixels, right and down
  friend bool operator==(const TTextShadow&, const TTextShadow&) = default;
};

// text-shadow's value: "none", or shadows separated by commas, each two or three lengths (the
// offset across, down and the blur) with a colour before or after them, the text's colour
// when none is given; a colour of an opacity below full lies over the backdrop. The first
// shadow counts; none for a value that is no shadow, or one not offset (a glow round the
// glyphs, which drawn without its blur would lie under them unseen).
TTextShadow ReadTextShadow(const String& text, TColor textColour, TColor backdrop, int32_t em, int32_t ex);
