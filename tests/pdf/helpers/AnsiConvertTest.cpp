/*
 * Checks the single-byte code-page converters against iconv and against fixed expectations. For
 * each Windows code page from 1250 to 1257, every byte from 0x20 to 0xFF that iconv defines must
 * decode to the same UTF-8, encode back to the same byte, and map to that byte as a character
 * code. The other tests pin down four things: the euro and unmappable cases of code page 1252, the
 * WinAnsi UTF-8 predicate, the sharing and type of the converters that ConverterForCodePage
 * returns, and the charset number each code page maps to.
 */
#include "pdf/helpers/AnsiConvert.h"

#include <gtest/gtest.h>

#include "platform/rtl/Unicode.h"
#include "pdf/helpers/VevException.h"
#include "tests/pdf/PdfTestTools.h"

namespace {

// iconv decodes bytes 0x20..0xFF of the code page, one per line; an undefined byte
// gives an empty line (-c drops it).
std::vector<std::string> IconvDecodedBytes(int codePage) {
  std::string input;
  // Starting at 0x20 keeps byte 0x0A, the newline, out of the input, so every byte yields exactly
  // one line and the count is 0xFF - 0x20 + 1 = 224.
  for (int b = 0x20; b <= 0xFF; ++b) input += {static_cast<char>(b), '\n'};
  TCommandResult r = RunCommand("iconv -c -f CP" + std::to_string(codePage) + " -t UTF-8", input);
  std::vector<std::string> lines;
  size_t start = 0;
  // Only text ending in '\n' becomes a line; every input byte has one, so an undefined byte shows
  // up as an empty entry rather than shifting the rest.
  for (size_t i = 0; i < r.Output.size(); ++i)
    if (r.Output[i] == '\n') {
      lines.push_back(r.Output.substr(start, i - start));
      start = i + 1;
    }
  return lines;
}

class FixedWidthCodePage : public testing::TestWithParam<int> {};

TEST_P(FixedWidthCodePage, AgreesWithIconvInBothDirections) {
  const int cp = GetParam();
  std::vector<std::string> expected = IconvDecodedBytes(cp);
  // 0xE0 is 224; a shorter list means iconv failed or rejected the code page, and stopping here
  // avoids indexing past the end.
  ASSERT_EQ(expected.size(), 0xE0u) << "iconv output for CP" << cp;
  // The static_cast requires ConverterForCodePage to return a TVevAnsiFixedWidth for each code
  // page in the range.
  auto& conv = static_cast<TVevAnsiFixedWidth&>(ConverterForCodePage(cp));
  for (int b = 0x20; b <= 0xFF; ++b) {
    const std::string& utf8 = expected[static_cast<size_t>(b - 0x20)];
    if (utf8.empty()) continue;  // undefined in this code page
    std::string byte(1, static_cast<char>(b));
    EXPECT_EQ(conv.AnsiToUtf8Text(byte), utf8) << "CP" << cp << " byte " << b;
    EXPECT_EQ(conv.Utf8ToAnsiText(utf8), byte) << "CP" << cp << " byte " << b;
    // Index 0 takes the first UTF-16 unit of the decoded character; the expected code is the byte
    // as an int.
    EXPECT_EQ(conv.WideCharToAnsiCode(Utf8ToString(utf8)[0]), b) << "CP" << cp << " byte " << b;
  }
}

// testing::Range is half-open, so this runs code pages 1250 to 1257; 1258 is refused by the
// constructor below.
INSTANTIATE_TEST_SUITE_P(WindowsSingleByte, FixedWidthCodePage, testing::Range(1250, 1258),
                         [](const testing::TestParamInfo<int>& info) { return "cp" + std::to_string(info.param); });

TEST(AnsiConvert, EuroAndGreekInCodePage1252) {
  TVevAnsiFixedWidth& conv = WinAnsiConverter();
  EXPECT_EQ(conv.WideToAnsiText(u"\u20AC"), "\x80");
  EXPECT_EQ(conv.AnsiToWideString("\x80"), u"\u20AC");
  EXPECT_EQ(conv.WideToAnsiText(u"\u03B1"), "?");
  // A character beyond the basic plane is one character and one '?'.
  EXPECT_EQ(conv.WideToAnsiText(u"a\U0001F600b"), "a?b");
  EXPECT_EQ(conv.WideCharToAnsiCode(u'\u20AC'), 0x80);
  // An unmappable character gives -1 here, while WideToAnsiText gives '?'; the last check shows
  // that '?' itself maps to 63, so the two outcomes stay distinct.
  EXPECT_EQ(conv.WideCharToAnsiCode(u'\u03B1'), -1);
  EXPECT_EQ(conv.WideCharToAnsiCode(u'\u00E4'), 0xE4);
  EXPECT_EQ(conv.WideCharToAnsiCode(u'?'), '?');
}

TEST(AnsiConvert, IsWinAnsiUtf8) {
  TVevAnsiFixedWidth& conv = WinAnsiConverter();
  // The empty string counts as WinAnsi.
  EXPECT_TRUE(conv.IsWinAnsiUtf8(""));
  EXPECT_TRUE(conv.IsWinAnsiUtf8("J\xC3\xBCrgen M\xC3\xBCller"));  // Jürgen Müller
  EXPECT_FALSE(conv.IsWinAnsiUtf8("5 \xE2\x82\xAC"));             // the euro sign lies above 255
  EXPECT_FALSE(conv.IsWinAnsiUtf8("\xC2\x80"));                   // U+0080: byte 0x80 is the euro
}

TEST(AnsiConvert, ConvertersAreSharedAndCheckTheirCodePage) {
  // The same address on both calls shows that converters are cached, and that 1252 is the WinAnsi
  // instance.
  EXPECT_EQ(&ConverterForCodePage(1252), &ConverterForCodePage(1252));
  EXPECT_EQ(&ConverterForCodePage(1252), &WinAnsiConverter());
  EXPECT_NE(dynamic_cast<TVevAnsiFixedWidth*>(&ConverterForCodePage(1250)), nullptr);
  // 65001 is not fixed-width, yet it still decodes the two-byte sequence to one character.
  EXPECT_EQ(dynamic_cast<TVevAnsiFixedWidth*>(&ConverterForCodePage(65001)), nullptr);
  EXPECT_EQ(ConverterForCodePage(65001).AnsiToWideString("\xC3\xA4"), u"\u00E4");
  try {
    TVevAnsiFixedWidth bad(1258);
    FAIL() << "1258 accepted";
  } catch (const EVevException& e) {
    EXPECT_EQ(e.Message(), u"TVevAnsiFixedWidth.Create - Invalid code page 1258");
  }
}

TEST(AnsiConvert, CharSetOfCodePage) {
  // Code page to charset pairs; both 1252 and 65001 give charset 0.
  const std::pair<int, int> cases[] = {{874, 222}, {932, 128}, {936, 134}, {949, 129}, {1250, 238},
                                       {1251, 204}, {1252, 0},  {1253, 161}, {1254, 162}, {1255, 177},
                                       {1256, 178}, {1257, 186}, {1258, 163}, {65001, 0}};
  for (auto [cp, cs] : cases) EXPECT_EQ(CharSetOfCodePage(cp), cs) << cp;
}

}  // namespace
