// Decoding helpers shared by the converter tests.
#pragma once

#include <string>
#include <string_view>

#include "platform/rtl/Types.h"

class TBuffConverter;

// The UTF-16 units a converter of the registry's class for codePage gives for bytes, read
// until the end of the bytes.
String DecodeBytes(int codePage, std::string_view bytes);
// The same, as code points (surrogate pairs joined).
std::u32string DecodeToCodePoints(int codePage, std::string_view bytes);
// Bytes from a hexadecimal text ("1B 24 42" or "1B2442").
std::string HexBytes(std::string_view hex);
// "U+0041 U+3042" for diagnostics.
std::string DescribeCodePoints(const std::u32string& text);
// What the input buffer hands out for the unit a converter just gave: a zero character
// that does not end the content reads as U+FFFD.
Char BufferUnitOf(Char unit, const TBuffConverter& converter);
