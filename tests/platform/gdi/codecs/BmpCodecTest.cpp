// Fixtures are written with designated initializers that leave the other fields at their defaults.
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

#include <gtest/gtest.h>

#include "BmpTestFiles.h"
#include "ImageOracle.h"
#include "platform/gdi/bitmaps/GraphicErrors.h"
#include "platform/gdi/bitmaps/ImageLimits.h"
#include "platform/gdi/codecs/BmpCodec.h"
#include "platform/gdi/codecs/DibDecoder.h"
#include "tests/support/CaseNames.h"
#include "tests/platform/gdi/bitmaps/PixelFormatNames.h"

using namespace std::string_literals;

namespace {

// Every BmpFromTool case converts this PNG to a PPM first, so each depth and header kind encodes
// the same picture.
const char* const kSourcePng = "/usr/share/doc/libpng-dev/examples/pngtest.png";  // 91 x 69: odd row lengths

// Lists palette indexes row by row from y = 0, which the decoder makes the top row whatever the
// file's row order, then left to right; the RLE tests compare against this order.
std::vector<int> Indexes(const TDibImage& image) {
  std::vector<int> out;
  for (int y = 0; y < image.Height(); ++y)
    for (int x = 0; x < image.Width(); ++x) out.push_back(image.GetIndex(x, y));
  return out;
}

// --- Files written by netpbm's ppmtobmp, checked pixel by pixel against bmptopnm ---

struct TToolCase {
  const char* name;
  // Holds one SRC placeholder, which the test swaps for the PPM's path before running the command
  // with its output redirected to the BMP file.
  const char* pipeline;  // turns the source PPM (SRC) into a BMP (stdout)
  TPixelFormat format;
  uint32_t headerSize;
};

void PrintTo(const TToolCase& c, std::ostream* os) { *os << c.name; }

class BmpFromTool : public testing::TestWithParam<TToolCase> {};

TEST_P(BmpFromTool, DecodesLikeBmptopnm) {
  const TToolCase& c = GetParam();
  TScratchFolder dir;
  std::string ppm = dir.PathOf("source.ppm");
  RunTool("pngtopam " + DebianFile(kSourcePng) + " > " + ppm);
  std::string bmpPath = dir.PathOf("test.bmp");
  std::string pipeline = c.pipeline;
  // Only the first SRC is replaced; without one, find returns npos and replace throws
  // std::out_of_range, so each pipeline in the table must carry it.
  pipeline.replace(pipeline.find("SRC"), 3, ppm);
  RunTool(pipeline + " > " + bmpPath);
  std::string bmp = ReadFileBytes(bmpPath);
  // Byte 14 is the first byte of the header size that follows the 14-byte file header; 40 and 12
  // fit in it, so one byte proves the tool wrote the header kind the case names.
  ASSERT_EQ(bmp[14], char(c.headerSize));

  TDibImage image = DecodeBmp(bmp);
  EXPECT_EQ(image.Format(), c.format);
  TTestPicture oracle = ReadPnm(RunTool("bmptopnm " + bmpPath));
  EXPECT_EQ(CountDifferent(oracle, PictureOf(image)), 0);
}

// Each pnmquant count keeps the colours within the palette of the depth asked for: 200 and 256 for
// 8 bits, 16 for 4, 2 for 1. The lambda makes each case's name the test name, so names must stay
// unique.
INSTANTIATE_TEST_SUITE_P(
    Depths, BmpFromTool,
    testing::Values(TToolCase{"info24", "ppmtobmp -windows -bpp=24 SRC", pf24bit, 40},
                    TToolCase{"info8", "pnmquant 200 SRC | ppmtobmp -windows -bpp=8", pf8bit, 40},
                    TToolCase{"info4", "pnmquant 16 SRC | ppmtobmp -windows -bpp=4", pf4bit, 40},
                    TToolCase{"info1", "pnmquant 2 SRC | ppmtobmp -windows -bpp=1", pf1bit, 40},
                    TToolCase{"core24", "ppmtobmp -os2 -bpp=24 SRC", pf24bit, 12},
                    TToolCase{"core8", "pnmquant 256 SRC | ppmtobmp -os2 -bpp=8", pf8bit, 12},
                    TToolCase{"core1", "pnmquant 2 SRC | ppmtobmp -os2 -bpp=1", pf1bit, 12}),
    [](const testing::TestParamInfo<TToolCase>& info) { return std::string(info.param.name); });

// --- Headers, masks and row orders that the tools do not write ---

TEST(BmpDecode, TopDownRowsWithV4Header) {
  // 2 x 2, 24 bits, rows padded to 8 bytes; first row in the file is the top one.
  std::string bits = "\x00\x00\xFF" "\x00\xFF\x00" "\x00\x00"s + "\xFF\x00\x00" "\xFF\xFF\xFF" "\x00\x00"s;
  // Negative height selects top-down order, so the first 8-byte row in bits becomes y = 0; the
  // 108-byte header is a layout no tool case writes.
  TDibImage image = DecodeBmp(BuildBmp({.headerSize = 108, .width = 2, .height = -2, .bits = bits}));
  EXPECT_EQ(image.GetRgb(0, 0), 0xFF0000u);
  EXPECT_EQ(image.GetRgb(1, 0), 0x00FF00u);
  EXPECT_EQ(image.GetRgb(0, 1), 0x0000FFu);
  EXPECT_EQ(image.GetRgb(1, 1), 0xFFFFFFu);
}

TEST(BmpDecode, BottomUpRowsComeOutTopFirst) {
  // Each one-pixel 8-bit row is padded to 4 bytes; index 1 sits in the bottom file row and must
  // surface at y = 1.
  std::string bits = "\x01\x00\x00\x00"s + "\x00\x00\x00\x00"s;  // file row 0 = bottom
  TDibImage image =
      DecodeBmp(BuildBmp({.width = 1, .height = 2, .bitCount = 8, .palette = {0x000000, 0xFF8000}, .bits = bits}));
  EXPECT_EQ(image.GetRgb(0, 0), 0x000000u);
  EXPECT_EQ(image.GetRgb(0, 1), 0xFF8000u);
}

// One 16- or 32-bit layout: masks are given red, green, blue and then alpha, and pixel holds a
// single pixel's bytes.
struct TMaskCase {
  const char* name;
  uint32_t headerSize;
  uint16_t bitCount;
  uint32_t compression;
  std::vector<uint32_t> masks;
  std::string pixel;  // one pixel, padded to 4 bytes
  // The format the decoder must choose, as the cases show: 5-5-5 data stays pf15bit, 5-6-5 stays
  // pf16bit, other 16-bit masks widen to pf24bit, and 32-bit input or any alpha mask gives
  // pf32bit.
  TPixelFormat format;
  uint32_t rgb;
  // 16-bit cases without an alpha mask expect 255, while 32-bit ones without one expect 0.
  uint8_t alpha;
};

void PrintTo(const TMaskCase& c, std::ostream* os) { *os << c.name; }

class BmpMasks : public testing::TestWithParam<TMaskCase> {};

TEST_P(BmpMasks, PixelColourAndAlpha) {
  const TMaskCase& c = GetParam();
  TDibImage image = DecodeBmp(BuildBmp({.headerSize = c.headerSize, .bitCount = c.bitCount,
                                        .compression = c.compression, .masks = c.masks, .bits = c.pixel}));
  EXPECT_EQ(image.Format(), c.format);
  EXPECT_EQ(image.GetRgb(0, 0), c.rgb);
  EXPECT_EQ(image.GetAlpha(0, 0), c.alpha);
}

// v4rgbIgnoresMasks stores masks in a V4 header but with compression 0, so they must not be
// applied and the bytes read as in v5alpha; rgba32reordered shows masks moving channels.
INSTANTIATE_TEST_SUITE_P(
    Cases, BmpMasks,
    testing::Values(
        TMaskCase{"rgb16is555", 40, 16, 0, {}, "\x00\x7C\x00\x00"s, pf15bit, 0xFF0000, 255},
        TMaskCase{"masks565", 40, 16, 3, {0xF800, 0x07E0, 0x001F}, "\xE0\x07\x00\x00"s, pf16bit, 0x00FF00, 255},
        TMaskCase{"masks444", 40, 16, 3, {0x0F00, 0x00F0, 0x000F}, "\x0F\x00\x00\x00"s, pf24bit, 0x0000FF, 255},
        TMaskCase{"v3alpha1555", 56, 16, 3, {0x7C00, 0x03E0, 0x001F, 0x8000}, "\x1F\x80\x00\x00"s, pf32bit,
                  0x0000FF, 255},
        TMaskCase{"rgba32reordered", 40, 32, 3, {0x000000FF, 0x0000FF00, 0x00FF0000}, "\x11\x22\x33\x44"s, pf32bit,
                  0x112233, 0},
        TMaskCase{"v5alpha", 124, 32, 3, {0x00FF0000, 0x0000FF00, 0x000000FF, 0xFF000000}, "\x10\x20\x30\x80"s,
                  pf32bit, 0x302010, 0x80},
        TMaskCase{"alphabitfields", 40, 32, 6, {0x00FF0000, 0x0000FF00, 0x000000FF, 0xFF000000},
                  "\x10\x20\x30\x40"s, pf32bit, 0x302010, 0x40},
        TMaskCase{"v4rgbIgnoresMasks", 108, 32, 0, {0x000000FF, 0x0000FF00, 0x00FF0000}, "\x10\x20\x30\x00"s,
                  pf32bit, 0x302010, 0}),
    [](const testing::TestParamInfo<TMaskCase>& info) { return std::string(info.param.name); });

// The offset to the bits is zeroed, so the decoder has to find them right after the two-entry
// table rather than at a stated offset.
TEST(BmpDecode, ShortColourTableAndMissingBitOffset) {
  // clrUsed 2 for 8 bits: indexes beyond the table are black, not garbage.
  TDibImage image = DecodeBmp(BuildBmp(
      {.width = 3, .bitCount = 8, .clrUsed = 2, .palette = {0x102030, 0xFFFFFF}, .bits = "\x01\x00\x07\x00"s,
       .offBitsOverride = 0}));
  EXPECT_EQ(image.GetRgb(0, 0), 0xFFFFFFu);
  EXPECT_EQ(image.GetRgb(1, 0), 0x102030u);
  EXPECT_EQ(image.GetRgb(2, 0), 0x000000u);
  // The palette comes back with all 256 entries of an 8-bit image even though the file declares
  // only 2.
  EXPECT_EQ(image.Palette().size(), 256u);
}

// --- Run-length data ---

TEST(BmpDecode, Rle8RunsLiteralsDeltaAndEndOfLine) {
  std::string rle = "\x03\x01" "\x01\x02" "\x00\x00"s        // bottom row: 1 1 1 2
                    "\x00\x03\x03\x02\x01\x00" "\x00\x00"s   // middle: literal 3 2 1, padded
                    "\x00\x02\x02\x00" "\x02\x03" "\x00\x01"s;  // top: skip 2, then 3 3, end
  TDibImage image =
      DecodeBmp(BuildBmp({.width = 4, .height = 3, .bitCount = 8, .compression = 1, .palette = {0, 1, 2, 3},
                          .bits = rle}));
  // Indexes lists the top row first, so the vector is top 0 0 3 3, middle 3 2 1 0, bottom 1 1 1 2;
  // pixels skipped by the delta or left after the literal stay 0.
  EXPECT_EQ(Indexes(image), (std::vector<int>{0, 0, 3, 3, 3, 2, 1, 0, 1, 1, 1, 2}));
}

TEST(BmpDecode, Rle4NibblesAlternate) {
  std::string rle = "\x05\x12" "\x00\x00"s      // bottom row: 1 2 1 2 1
                    "\x00\x03\x34\x50" "\x02\x67" "\x00\x01"s;  // top: literal 3 4 5, run 6 7
  TDibImage image = DecodeBmp(BuildBmp({.width = 5, .height = 2, .bitCount = 4, .compression = 2, .bits = rle}));
  EXPECT_EQ(image.Format(), pf4bit);
  // Top row first: literal 3 4 5 then the two-pixel run 6 7, followed by the bottom row's
  // alternating five.
  EXPECT_EQ(Indexes(image), (std::vector<int>{3, 4, 5, 6, 7, 1, 2, 1, 2, 1}));
}

TEST(BmpDecode, RleRunsPastTheEdgeAreClipped) {
  // A run of 200 on a 4-pixel row, a delta far outside, then a literal in the top row.
  std::string rle = "\xC8\x01" "\x00\x02\xFF\x00" "\x00\x00"s "\x00\x03\x02\x02\x02\x00"s;
  TDibImage image =
      DecodeBmp(BuildBmp({.width = 4, .height = 2, .bitCount = 8, .compression = 1, .palette = {0, 1, 2}, .bits = rle}));
  // The 200-pixel run fills only the bottom row's 4 pixels and the delta beyond the image does not
  // raise; the top row still gets the literal of three, its fourth pixel left 0.
  EXPECT_EQ(Indexes(image), (std::vector<int>{2, 2, 2, 0, 1, 1, 1, 1}));
}

// --- Malformed files raise ---

struct TBadCase {
  const char* name;
  std::string file;
};

void PrintTo(const TBadCase& c, std::ostream* os) { *os << c.name; }

class BmpMalformed : public testing::TestWithParam<TBadCase> {};

// EXPECT_THROW also passes when the thrown type derives from EInvalidGraphic.
TEST_P(BmpMalformed, Raises) { EXPECT_THROW(DecodeBmp(GetParam().file), EInvalidGraphic); }

// bitsShort has 2 rows of 3-byte pixels padded from 6 to 8 bytes, so 16 are needed and 15 given;
// overBudget asks 60000 x 60000 = 3.6 billion pixels; sideTooLong's 1 << 21 one-bit pixels fill
// exactly 1 << 18 bytes, so only the side length can be refused.
INSTANTIATE_TEST_SUITE_P(
    Cases, BmpMalformed,
    testing::Values(
        TBadCase{"empty", ""}, TBadCase{"notBM", "XM" + BuildBmp({.bits = "\0\0\0\0"s}).substr(2)},
        TBadCase{"unknownHeaderSize", BuildBmp({.headerSize = 20, .bits = "\0\0\0\0"s})},
        TBadCase{"zeroWidth", BuildBmp({.width = 0, .bits = "\0\0\0\0"s})},
        TBadCase{"zeroHeight", BuildBmp({.height = 0, .bits = "\0\0\0\0"s})},
        TBadCase{"negativeWidth", BuildBmp({.width = -3, .bits = "\0\0\0\0"s})},
        TBadCase{"minimumHeight", BuildBmp({.height = INT32_MIN, .bits = "\0\0\0\0"s})},
        TBadCase{"bitCount7", BuildBmp({.bitCount = 7, .bits = "\0\0\0\0"s})},
        TBadCase{"core16bits", BuildBmp({.headerSize = 12, .bitCount = 16, .bits = "\0\0\0\0"s})},
        TBadCase{"rle8With4Bits", BuildBmp({.bitCount = 4, .compression = 1, .bits = "\0\1"s})},
        TBadCase{"rleTopDown", BuildBmp({.height = -1, .bitCount = 8, .compression = 1, .bits = "\0\1"s})},
        TBadCase{"embeddedJpeg", BuildBmp({.bitCount = 24, .compression = 4, .bits = "\xFF\xD8"s})},
        TBadCase{"bitfieldsOn8Bits", BuildBmp({.bitCount = 8, .compression = 3, .masks = {1, 2, 4}, .bits = "\0"s})},
        TBadCase{"emptyMasks", BuildBmp({.bitCount = 16, .compression = 3, .masks = {0, 0, 0}, .bits = "\0\0\0\0"s})},
        TBadCase{"tableTooLarge", BuildBmp({.bitCount = 8, .clrUsed = 1000, .bits = "\0\0\0\0"s})},
        TBadCase{"bitsShort", BuildBmp({.width = 2, .height = 2, .bits = std::string(15, '\0')})},
        TBadCase{"offsetPastEnd", BuildBmp({.bits = "\0\0\0\0"s, .offBitsOverride = 5000})},
        TBadCase{"rleLiteralPastEnd",
                 BuildBmp({.width = 8, .bitCount = 8, .compression = 1, .bits = "\x00\x08\x01\x02"s})},
        TBadCase{"rleDeltaCut", BuildBmp({.width = 8, .bitCount = 8, .compression = 1, .bits = "\x00\x02\x01"s})},
        TBadCase{"overBudget", BuildBmp({.width = 60000, .height = 60000, .bits = "\0\0\0\0"s})},
        TBadCase{"sideTooLong", BuildBmp({.width = 1 << 21, .bitCount = 1, .bits = std::string(1 << 18, '\0')})}),
    [](const testing::TestParamInfo<TBadCase>& info) { return std::string(info.param.name); });

// Each prefix, the empty one included, must raise, so the decoder needs every byte EncodeBmp
// writes; the full file must then decode equal to the source, whose indexes x + y reach at most 6.
TEST(BmpDecode, EveryTruncationOfAnUncompressedFileRaises) {
  TDibImage source(5, 3, pf4bit);
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 5; ++x) source.SetIndex(x, y, x + y);
  std::string file = EncodeBmp(source);
  for (size_t n = 0; n < file.size(); ++n)
    EXPECT_THROW(DecodeBmp(file.substr(0, n)), EInvalidGraphic) << "length " << n;
  EXPECT_EQ(DecodeBmp(file), source);
}

// --- Writing ---

TDibImage Pattern(TPixelFormat format) {
  // Indexes use (x * 3 + y) modulo the palette size to stay in range. Colours are masked to
  // 0xF8F8F8 so each channel's low 3 bits are zero and survive 5- and 6-bit channels; x = 1, y = 0
  // gives 0x231F47, masked to 0x201840. Sums past 24 bits lose their top byte to the same mask.
  TDibImage image(7, 3, format);  // 7 pixels: rows end inside a byte and need padding
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 7; ++x) {
      if (IsIndexedFormat(format))
        image.SetIndex(x, y, (x * 3 + y) % PaletteSizeOf(format));
      else
        image.SetRgb(x, y, uint32_t(x * 0x231F47 + y * 0x5A0000) & 0xF8F8F8);
    }
  return image;
}

class BmpRoundTrip : public testing::TestWithParam<TPixelFormat> {};

TEST_P(BmpRoundTrip, OwnDecoderGetsTheImageBackAndBmptopnmAgrees) {
  TDibImage image = Pattern(GetParam());
  std::string file = EncodeBmp(image);
  // EncodeBmp followed by DecodeBmp must give back an equal image for every format, palette
  // included.
  EXPECT_EQ(DecodeBmp(file), image);

  // bmptopnm reads colour masks only inside V4/V5 headers; 5-6-5 files carry them behind
  // a 40-byte header, as the platform writes them.
  if (GetParam() == pf16bit) return;
  TScratchFolder dir;
  TTestPicture oracle = ReadPnm(RunTool("bmptopnm " + dir.Write("out.bmp", file)));
  // bmptopnm scales 5- and 6-bit channels by truncating, we round: one step apart at most.
  int tolerance = GetParam() == pf15bit || GetParam() == pf16bit ? 1 : 0;
  EXPECT_EQ(CountDifferent(oracle, PictureOf(image), tolerance), 0);
}

INSTANTIATE_TEST_SUITE_P(Formats, BmpRoundTrip,
                         testing::Values(pf1bit, pf4bit, pf8bit, pf15bit, pf16bit, pf24bit, pf32bit),
                         PrintedCaseName());

TEST(BmpEncode, DeviceFormatIsWrittenAs24Bits) {
  TDibImage image = Pattern(pfDevice);
  TDibImage back = DecodeBmp(EncodeBmp(image));
  EXPECT_EQ(back.Format(), pf24bit);
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 7; ++x) EXPECT_EQ(back.GetRgb(x, y), image.GetRgb(x, y));
}

TEST(BmpEncode, PackedDibHasTheBitsRightAfterTheTable) {
  TPackedDib dib = EncodeDib(Pattern(pf8bit));
  // A 40-byte header plus 256 four-byte entries is 1064 bytes; the bits are 7 one-byte pixels
  // padded to 8 per row, times 3 rows = 24.
  EXPECT_EQ(dib.info.size(), 40u + 256 * 4);
  EXPECT_EQ(dib.bits.size(), 8u * 3);
  EXPECT_EQ(DecodeDib(dib.info, dib.bits), Pattern(pf8bit));
  // Joining info and bits must decode as a packed DIB, which finds the bits straight after the
  // colour table; an empty image cannot be encoded at all.
  EXPECT_EQ(DecodePackedDib(dib.info + dib.bits), Pattern(pf8bit));
  EXPECT_THROW(EncodeDib(TDibImage()), EInvalidGraphicOperation);
}

}  // namespace
