// The first line of a list item's content, which its marker stands beside: the baseline the
// marker is written on, and the line's top and bottom, by which a printed page takes the
// marker where it takes the line, and where the line's box begins (where floats moved it,
// with room for the marker). Document Y and layout X; the baseline is 0 when the item has no
// line.
#pragma once

#include <cstdint>

struct TFirstLine {
  int32_t Baseline = 0;
  int32_t Top = 0;
  int32_t Bottom = 0;
  int32_t Left = 0;
  // Asked by the item before its layout: the room its marker needs left of the line.
  int32_t MarkerRoom = 0;
};
