// The part of a stretched drawing that a visible area shows: a picture drawn from a source
// rectangle onto a destination rectangle is drawn from a part of it only, so that a device
// that shows a little of a large picture (a page of a tall one) is handed only that little.
#pragma once

#include <optional>

#include "platform/gdi/geometry/Geometry.h"

struct TStretchPart {
  TRect Source;
  TRect Dest;
};

// Of the drawing of `source` stretched onto `dest` (both normalised), the smallest part
// that covers what `visible` shows of `dest` and whose edges fall on whole pixels both in
// the source and in the destination at the whole drawing's scale: drawn alone, it puts
// every source pixel where the whole drawing puts it. The whole drawing when the scale
// allows no smaller part; nothing when nothing of `dest` is visible or either is empty.
std::optional<TStretchPart> VisibleStretchPart(const TRect& source, const TRect& dest, const TRect& visible);
