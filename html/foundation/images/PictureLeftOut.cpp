/*
 * Formats the English reasons a picture is left out for, each built as UTF-8 text from sizes with
 * thousands separators and converted to String; the header's EPictureLeftOut carries one as its
 * message.
 */
#include "html/foundation/images/PictureLeftOut.h"

#include <string>

#include "platform/rtl/Unicode.h"

namespace {

// 67108864 as "67,108,864".
std::string Grouped(int64_t value) {
  std::string digits = std::to_string(value);
  // Commas go in every three digits from the right and stop before the first digit, or before the
  // first digit after a minus sign: "-123456" takes one at 4 only, giving "-123,456".
  for (int at = static_cast<int>(digits.size()) - 3; at > (digits[0] == '-' ? 1 : 0); at -= 3)
    digits.insert(static_cast<size_t>(at), ",");
  return digits;
}

std::string PixelsText(int64_t width, int64_t height) { return Grouped(width) + " x " + Grouped(height) + " pixels"; }

// Bytes round up to whole mebibytes: 1 byte gives "1 MB" and 1,048,577 bytes give "2 MB", so a
// size is never shown below its value.
std::string Megabytes(int64_t bytes) { return Grouped((bytes + (1 << 20) - 1) >> 20) + " MB"; }

}  // namespace

String FileTooLargeReason(int64_t maxBytes) {
  return Utf8ToString("its file is larger than " + Megabytes(maxBytes) + ", the most that is read of a picture");
}

String SideTooLongReason(int64_t width, int64_t height, int64_t maxSide) {
  return Utf8ToString("it is " + PixelsText(width, height) + ", and no side of a picture may be longer than " +
                      Grouped(maxSide) + " pixels");
}

String DecodedWholeReason(const char* kind, int64_t width, int64_t height, int64_t budget) {
  return Utf8ToString("it has " + PixelsText(width, height) + ", and " + kind +
                      " is decoded only whole, which takes at most " + Grouped(budget) + " pixels");
}

String DecodingMemoryReason(int64_t width, int64_t height, int64_t workBytes, int64_t budget) {
  return Utf8ToString("it has " + PixelsText(width, height) + ", and decoding it as a JPEG of several scans " +
                      "(progressive) would hold " + Megabytes(workBytes) + ", more than the " + Megabytes(budget) +
                      " a picture may take");
}

String BrokenDataReason() { return u"its picture data is broken"; }
