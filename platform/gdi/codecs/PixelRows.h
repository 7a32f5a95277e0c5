// Pictures decoded a row at a time, so that a picture too large to be held whole can still
// be read: each row goes to the sink as 32-bit pixels 0xAARRGGBB with straight alpha, from
// the top row down, valid only during the call.
#pragma once

#include <cstdint>
#include <functional>

using TPixelRowSink = std::function<void(const uint32_t* pixels)>;
