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

std::string_view MarkBytes(int codePage) {
  for (const TMark& mark : kMarks)
    if (mark.codePage == codePage) return mark.bytes;
  return {};
}

// Calls line(begin, end, next) for each line of `count` units (unitAt(i) the i-th): the
// line's text is [begin, end), its line end [end, next).
template <typename UnitAt, typename OnLine>
void ForEachTextLine(size_t count, const UnitAt& unitAt, const OnLine& line) {
  for (size_t at = 0; at < count;) {
    size_t end = at;
    while (end < count && unitAt(end) != u'\r' && unitAt(end) != u'\n') ++end;
    size_t next = end;
    if (next < count) next += unitAt(next) == u'\r' && next + 1 < count && unitAt(next + 1) == u'\n' ? 2 : 1;
    line(at, end, next);
    at = next;
  }
}

}  // namespace

bool IsUnmarkedUtf8(std::string_view bytes) {
  const auto beyondAscii = std::find_if(bytes.begin(), bytes.end(), [](char c) { return (c & 0x80) != 0; });
  return beyondAscii != bytes.end() && IsValidUtf8(bytes.substr(static_cast<size_t>(beyondAscii - bytes.begin())));
}

TTextFileEncoding TextFileEncodingOf(std::string_view bytes) {
  if (const TMark* mark = MarkOf(bytes)) return {mark->codePage, true};
  return {IsUnmarkedUtf8(bytes) ? CP_UTF8 : CP_ANSI, false};
}

String DecodeTextFileBytes(std::string_view bytes) {
  const TTextFileEncoding encoding = TextFileEncodingOf(bytes);
  return BytesToString(bytes.substr(encoding.marked ? MarkBytes(encoding.codePage).size() : 0), encoding.codePage);
}

std::string EncodeTextFileBytes(const String& text) {
  bool lossless = true;
  std::string ansi = StringToAnsi(text, &lossless);
  if (lossless && !MarkOf(ansi) && !IsUnmarkedUtf8(ansi)) return ansi;
  return std::string(kUtf8Mark.bytes) + StringToBytes(text, CP_UTF8);
}

TTextFileLines::TTextFileLines(std::string_view bytes) : Encoding(TextFileEncodingOf(bytes)) {
  if (Encoding->marked) bytes.remove_prefix(MarkBytes(Encoding->codePage).size());
  // Line ends are the units CR and LF: bytes of 1252 and UTF-8 (never part of a longer
  // UTF-8 sequence), pairs of bytes of UTF-16.
  const bool utf16 = Encoding->codePage == CP_UTF16LE || Encoding->codePage == CP_UTF16BE;
  const size_t width = utf16 ? 2 : 1;
  const auto unitAt = [&](size_t i) -> char16_t {
    const auto byte = [&](size_t b) { return static_cast<unsigned char>(bytes[b]); };
    if (!utf16) return byte(i);
    return Encoding->codePage == CP_UTF16LE ? byte(2 * i) | byte(2 * i + 1) << 8 : byte(2 * i) << 8 | byte(2 * i + 1);
  };
  const size_t units = bytes.size() / width;
  ForEachTextLine(units, unitAt, [&](size_t begin, size_t end, size_t next) {
    // A last byte that makes no whole unit belongs to the last line.
    const size_t stop = next == units ? bytes.size() : next * width;
    const std::string_view line = bytes.substr(begin * width, stop - begin * width);
    Lines.push_back({BytesToString(line.substr(0, (end - begin) * width), Encoding->codePage),
                     BytesToString(line.substr((end - begin) * width), Encoding->codePage), std::string(line)});
  });
  if (units == 0 && !bytes.empty()) Lines.push_back({BytesToString(bytes, Encoding->codePage), {}, std::string(bytes)});
}

void TTextFileLines::SetText(const String& text) {
  Lines.clear();
  ForEachTextLine(text.size(), [&](size_t i) { return text[i]; }, [&](size_t begin, size_t end, size_t next) {
    Lines.push_back({text.substr(begin, end - begin), text.substr(end, next - end), std::nullopt});
  });
}

String TTextFileLines::Text() const {
  String text;
  for (const TTextFileLine& line : Lines) text += line.text + line.end;
  return text;
}

std::string TTextFileLines::Bytes() const {
  if (!Encoding) return EncodeTextFileBytes(Text());
  std::string bytes(Encoding->marked ? MarkBytes(Encoding->codePage) : std::string_view());
  bool lossless = true;
  for (const TTextFileLine& line : Lines) {
    if (line.bytes) {
      bytes += *line.bytes;
      continue;
    }
    bool fits = true;
    bytes += StringToBytes(line.text + line.end, Encoding->codePage, &fits);
    lossless = lossless && fits;
  }
  // The bytes must read back in the same encoding (plain ASCII reads the same in either
  // encoding without a mark): 1252 bytes of a changed line may form UTF-8 with the others,
  // or begin like a mark.
  const bool ascii = std::none_of(bytes.begin(), bytes.end(), [](char c) { return (c & 0x80) != 0; });
  if (lossless && (TextFileEncodingOf(bytes) == *Encoding || (ascii && !Encoding->marked))) return bytes;
  return EncodeTextFileBytes(Text());
}
