#include "platform/rtl/TextFiles.h"

#include <algorithm>

#include "platform/rtl/CodePages.h"
#include "platform/rtl/Unicode.h"

namespace {

struct TMark {
  std::string_view bytes;
  int codePage;
};

constexpr TMark kMarks[] = {{"\xEF\xBB\xBF", CP_UTF8}, {"\xFF\xFE", CP_UTF16LE}, {"\xFE\xFF", CP_UTF16BE}};
constexpr const TMark& kUtf8Mark = kMarks[0];

// The byte-order mark the bytes begin with, or null.
const TMark* MarkOf(std::string_view bytes) {
  for (const TMark& mark : kMarks)
    if (bytes.starts_with(mark.bytes)) return &mark;
  return nullptr;
}

}  // namespace

bool IsUnmarkedUtf8(std::string_view bytes) {
  const auto beyondAscii = std::find_if(bytes.begin(), bytes.end(), [](char c) { return (c & 0x80) != 0; });
  return beyondAscii != bytes.end() && IsValidUtf8(bytes.substr(static_cast<size_t>(beyondAscii - bytes.begin())));
}

String DecodeTextFileBytes(std::string_view bytes) {
  if (const TMark* mark = MarkOf(bytes)) return BytesToString(bytes.substr(mark->bytes.size()), mark->codePage);
  return BytesToString(bytes, IsUnmarkedUtf8(bytes) ? CP_UTF8 : CP_ANSI);
}

std::string EncodeTextFileBytes(const String& text) {
  bool lossless = true;
  std::string ansi = StringToAnsi(text, &lossless);
  if (lossless && !MarkOf(ansi) && !IsUnmarkedUtf8(ansi)) return ansi;
  return std::string(kUtf8Mark.bytes) + StringToBytes(text, CP_UTF8);
}
