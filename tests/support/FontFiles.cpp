/*
 * Edits TrueType files held in memory as byte strings. TableOf finds a table through the file's
 * table directory, and each With function overwrites fields of that table in place, high byte
 * first, then returns the edited copy. No length ever changes, so every table offset in the
 * directory stays valid.
 */
#include "tests/support/FontFiles.h"

#include <fstream>
#include <iterator>
#include <stdexcept>

namespace {

// Reads `bytes` bytes at `at` as one big-endian number, so bytes 00 0C at offset 4 give 12. It
// throws before reading past the end.
uint32_t BigEndian(const std::string& d, size_t at, int bytes) {
  if (at + static_cast<size_t>(bytes) > d.size()) throw std::runtime_error("font file too short");
  uint32_t value = 0;
  for (int i = 0; i < bytes; ++i) value = value << 8 | static_cast<unsigned char>(d[at + static_cast<size_t>(i)]);
  return value;
}

// Offset and length of a table of a single font file (not a collection).
std::pair<size_t, size_t> TableOf(const std::string& font, const std::string& tag) {
  const uint32_t tables = BigEndian(font, 4, 2);
  for (uint32_t i = 0; i < tables; ++i) {
    // Table records follow the 12-byte header at 16 bytes each: tag, checksum, offset, length.
    // Record 2 starts at 44, with its offset at 52 and its length at 56.
    const size_t record = 12 + 16 * static_cast<size_t>(i);
    if (font.compare(record, 4, tag) == 0) return {BigEndian(font, record + 8, 4), BigEndian(font, record + 12, 4)};
  }
  throw std::runtime_error("the font file has no " + tag + " table");
}

size_t ReplaceAll(std::string& text, size_t from, size_t end, const std::string& what, const std::string& by) {
  size_t count = 0;
  for (size_t at = text.find(what, from); at != std::string::npos && at + what.size() <= end;
       at = text.find(what, at + by.size())) {
    text.replace(at, what.size(), by);
    ++count;
  }
  return count;
}

std::string Utf16(const std::string& ascii) {
  std::string wide;
  // Big-endian UTF-16 of ASCII: each byte gets a zero high byte, so "Ab" becomes 00 41 00 62.
  for (char c : ascii) wide += std::string(1, '\0') + c;
  return wide;
}

}  // namespace

std::string WithFsType(std::string font, uint16_t fsType) {
  const auto [offset, length] = TableOf(font, "OS/2");
  if (length < 10) throw std::runtime_error("OS/2 table too short");
  font[offset + 8] = static_cast<char>(fsType >> 8);
  font[offset + 9] = static_cast<char>(fsType & 0xFF);
  return font;
}

std::string WithFontRevision(std::string font, uint32_t revision) {
  const auto [offset, length] = TableOf(font, "head");
  if (length < 8) throw std::runtime_error("head table too short");
  // fontRevision fills bytes 4 to 7 of head; 0x00020000 (2.0) is written 00 02 00 00.
  for (int i = 0; i < 4; ++i) font[offset + 4 + static_cast<size_t>(i)] = static_cast<char>(revision >> (24 - 8 * i));
  return font;
}

std::string WithFamilyName(std::string font, const std::string& from, const std::string& to) {
  if (from.size() != to.size()) throw std::runtime_error("the new name must be as long as the old one");
  const auto [offset, length] = TableOf(font, "name");
  const size_t end = offset + length;
  // Both encodings are replaced, and the call throws only when neither was found.
  const size_t count = ReplaceAll(font, offset, end, Utf16(from), Utf16(to)) + ReplaceAll(font, offset, end, from, to);
  if (count == 0) throw std::runtime_error("the name table does not hold " + from);
  return font;
}

std::string ReadFontFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}
