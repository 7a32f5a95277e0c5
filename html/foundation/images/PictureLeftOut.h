// A picture that cannot be shown for its size: why, in words for the user (English, like the
// export's messages), carried by the exception that the loading raises in its place.
#pragma once

#include <cstdint>

#include "platform/rtl/Exceptions.h"

// The message is the reason, to follow "the picture ... is left out: ".
WENDREL_DECLARE_EXCEPTION(EPictureLeftOut, Exception);

// Its file holds more than maxBytes, which are not read.
String FileTooLargeReason(int64_t maxBytes);
// A side longer than maxSide pixels.
String SideTooLongReason(int64_t width, int64_t height, int64_t maxSide);
// A picture of a kind that is decoded whole only ("a BMP picture"), over the pixel budget.
String DecodedWholeReason(const char* kind, int64_t width, int64_t height, int64_t budget);
// A progressive JPEG whose decoding would hold workBytes, over the work budget.
String DecodingMemoryReason(int64_t width, int64_t height, int64_t workBytes, int64_t budget);
// Data that turned out broken when the picture was decoded at the size drawn.
String BrokenDataReason();
