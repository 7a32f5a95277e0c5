/*
 * Decodes test byte strings through the converter registry and turns the results into forms the
 * tests compare and print. DecodeBytes is the core: it picks the registry row for the code page,
 * builds that row's converter over the bytes and pulls characters until the input is used up.
 * DecodeToCodePoints joins surrogate pairs on top of it, HexBytes makes the input bytes from
 * readable hex, and DescribeCodePoints formats code points for messages.
 */
#include "tests/html/foundation/charsets/ConverterTestTools.h"

#include <cstdio>

#include "html/foundation/charsets/ConverterRegistry.h"

String DecodeBytes(int codePage, std::string_view bytes) {
  TBuffConvInfoList* infos = ConverterInfos();
  int row = infos->IndexOfCodePage(codePage);
  // A code page with no row of its own falls back to the row registered under -1.
  if (row < 0) row = infos->IndexOfCodePage(-1);
  auto data = reinterpret_cast<const uint8_t*>(bytes.data());
  auto converter = (*infos)[row].ConverterClass(data, data + bytes.size(), codePage, codePage);
  String out;
  while (converter->ReadPtr < converter->EndPtr || converter->HasPending()) {
    Char ch = converter->NextChar();
    // A zero stops the loop only once every byte is read and nothing is pending, so a real 00 byte
    // inside the text is kept: cp1252 "80 00 41" gives three units.
    if (ch == 0 && converter->ReadPtr >= converter->EndPtr && !converter->HasPending()) break;
    out += ch;
  }
  return out;
}

std::u32string DecodeToCodePoints(int codePage, std::string_view bytes) {
  String units = DecodeBytes(codePage, bytes);
  std::u32string out;
  for (size_t i = 0; i < units.size(); ++i) {
    char32_t c = units[i];
    // D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600; an unpaired surrogate passes
    // through as its own code point.
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < units.size() && units[i + 1] >= 0xDC00 && units[i + 1] <= 0xDFFF) {
      c = 0x10000 + ((c - 0xD800) << 10) + (units[i + 1] - 0xDC00);
      ++i;
    }
    out += c;
  }
  return out;
}

std::string HexBytes(std::string_view hex) {
  std::string out;
  int high = -1;
  for (char c : hex) {
    int v = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
    // Any non-hex character is skipped, so "1B 24" and "1B24" give the same bytes; a lone last
    // digit is dropped.
    if (v < 0) continue;
    if (high < 0) {
      high = v;
    } else {
      out += static_cast<char>(high * 16 + v);
      high = -1;
    }
  }
  return out;
}

std::string DescribeCodePoints(const std::u32string& text) {
  std::string out;
  char buf[16];
  for (char32_t c : text) {
    // Entries after the first are prefixed with a comma, and %04X pads to at least four digits, so
    // U+1F600 keeps all five.
    std::snprintf(buf, sizeof buf, "%sU+%04X", out.empty() ? "" : ",", static_cast<unsigned>(c));
    out += buf;
  }
  return out.empty() ? "(none)" : out;
}

Char BufferUnitOf(Char unit, const TBuffConverter& converter) {
  // A zero that comes while bytes remain becomes U+FFFD; a zero at the end passes through.
  return unit == 0 && converter.ReadPtr < converter.EndPtr ? Char(0xFFFD) : unit;
}
