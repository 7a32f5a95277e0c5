// Pictures with more pixels than the image budget: a PNG or JPEG becomes a picture that is
// decoded row by row at the size asked for, never whole, and looks as the whole picture
// reduced would; one that cannot be decoded so is left out with the reason. The budget is
// lowered here, so that small files stand for the large ones.
#include "html/foundation/images/LargePictures.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <string_view>

#include "html/foundation/images/ImageCache.h"
#include "html/foundation/images/ImageLoading.h"
#include "html/foundation/images/PictureReduction.h"
#include "platform/gdi/bitmaps/ImageLimits.h"
#include "platform/gdi/codecs/BmpCodec.h"
#include "platform/gdi/codecs/JpegCodec.h"
#include "platform/gdi/codecs/PngCodec.h"
#include "platform/rtl/Streams.h"
#include "platform/rtl/Unicode.h"
#include "tests/support/PixelBudget.h"
#include "tests/support/Process.h"

namespace {

// A smooth picture: red across, green down, blue along the diagonal, and (with alpha) the
// alpha in steps.
TDibImage Smooth(int width, int height, bool alpha) {
  TDibImage image(width, height, alpha ? pf32bit : pf24bit);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      image.SetRgb(x, y, uint32_t(x * 255 / width) << 16 | uint32_t(y * 255 / height) << 8 |
                             uint32_t((x + y) * 255 / (width + height)));
      if (alpha) image.ScanLine(y)[4 * x + 3] = uint8_t(255 - y / 3 % 4 * 60);
    }
  return image;
}

TImageObject Read(const std::string& bytes) {
  TStringStream stream(bytes);
  uint8_t transparency = itrNone;
  std::unique_ptr<TBitmap> mask;
  return ReadImageStream(&stream, transparency, mask);
}

TLargePicture* LargeOf(TImageObject& image) {
  auto* large = std::get_if<std::unique_ptr<TLargePicture>>(&image);
  return large ? large->get() : nullptr;
}

TEST(LargePictures, APngIsReducedFromItsRowsAsTheWholePictureWouldBe) {
  TStringBitmapList cache;  // holds the image layer, so PNG pictures load
  const std::string png = EncodePng(Smooth(120, 90, true), true);
  TImageObject whole = Read(png);
  ASSERT_TRUE(std::holds_alternative<std::unique_ptr<TGpImage>>(whole));
  const TBitmap& wholePixels = std::get<std::unique_ptr<TGpImage>>(whole)->Bitmap();

  const TPixelBudget budget(120 * 90 - 1);
  TImageObject image = Read(png);
  TLargePicture* large = LargeOf(image);
  ASSERT_NE(large, nullptr);
  EXPECT_EQ(ImageSizeOf(image), (TSize{120, 90}));
  for (const TSize size : {TSize{40, 30}, TSize{119, 89}, TSize{7, 89}}) {
    SCOPED_TRACE(testing::Message() << size.cx << " x " << size.cy);
    EXPECT_EQ(large->Decode(size, true), ReducePicture(wholePixels, size, true)->Image());
  }
}

// Kept, the alpha is averaged, and so are the colours, each by its pixel's alpha: a fully
// transparent pixel gives nothing of its colour. Laid on white, each pixel is first.
TEST(LargePictures, AlphaIsAveragedOrLaidOnWhite) {
  TStringBitmapList cache;
  TDibImage redAndClear(2, 1, pf32bit);
  reinterpret_cast<uint32_t*>(redAndClear.ScanLine(0))[0] = 0xFFFF0000u;
  reinterpret_cast<uint32_t*>(redAndClear.ScanLine(0))[1] = 0x000000FFu;
  const std::string png = EncodePng(redAndClear, true);
  const TPixelBudget budget(1);
  TImageObject image = Read(png);
  ASSERT_NE(LargeOf(image), nullptr);
  const TDibImage kept = LargeOf(image)->Decode({1, 1}, false);
  EXPECT_EQ(kept.Format(), pf32bit);
  EXPECT_EQ(*reinterpret_cast<const uint32_t*>(kept.ScanLine(0)), 0x7FFF0000u);
  const TDibImage onWhite = LargeOf(image)->Decode({1, 1}, true);
  EXPECT_EQ(onWhite.Format(), pf24bit);
  EXPECT_EQ(onWhite.GetRgb(0, 0), 0xFF7F7Fu);
}

// A JPEG is decoded at the smallest scale of n / 8 that gives the size, and reduced from
// there: it looks as the whole picture reduced does, within what the scaled transform
// changes; opaque.
TEST(LargePictures, AJpegIsDecodedScaledAndLooksAsTheWholePictureReduced) {
  const std::string jpeg = EncodeJpeg(Smooth(120, 90, false), 95);
  TImageObject whole = Read(jpeg);
  ASSERT_TRUE(std::holds_alternative<std::unique_ptr<TBitmap>>(whole));
  const TBitmap& wholePixels = *std::get<std::unique_ptr<TBitmap>>(whole);

  const TPixelBudget budget(120 * 90 - 1);
  TImageObject image = Read(jpeg);
  TLargePicture* large = LargeOf(image);
  ASSERT_NE(large, nullptr);
  for (const TSize size : {TSize{15, 12}, TSize{40, 30}, TSize{100, 90}}) {
    SCOPED_TRACE(testing::Message() << size.cx << " x " << size.cy);
    const TDibImage decoded = large->Decode(size, false);
    ASSERT_EQ(decoded.Width(), size.cx);
    ASSERT_EQ(decoded.Height(), size.cy);
    const TDibImage reduced = ReducePicture(wholePixels, size, false)->Image();
    int64_t difference = 0;
    for (int y = 0; y < size.cy; ++y)
      for (int x = 0; x < size.cx; ++x) {
        EXPECT_EQ(decoded.GetAlpha(x, y), 255);
        for (int shift : {0, 8, 16})
          difference += std::abs(int(decoded.GetRgb(x, y) >> shift & 0xFF) - int(reduced.GetRgb(x, y) >> shift & 0xFF));
      }
    // On average within a few levels: the scaled transform's blocks of 8 pixels do not fall
    // where the reduction's groups do (at 1 / 8, 12 rows stand for 96 where 90 are).
    EXPECT_LE(difference / (3 * size.cx * size.cy), 5);
  }
}

// Data that turns out broken only once its rows are decoded raises then, and at once every
// time after.
TEST(LargePictures, BrokenDataRaisesWhenDecoded) {
  TStringBitmapList cache;
  std::string png = EncodePng(Smooth(120, 90, false), false);
  png[png.size() / 2] ^= 0x55;  // the image data's checksum no longer holds
  const TPixelBudget budget(1000);
  TImageObject image = Read(png);
  ASSERT_NE(LargeOf(image), nullptr);
  EXPECT_THROW(LargeOf(image)->Decode({12, 9}, true), EInvalidGraphic);
  EXPECT_THROW(LargeOf(image)->Decode({12, 9}, true), EInvalidGraphic);
}

// The CRC of a PNG chunk (ISO 3309, as zlib's crc32).
uint32_t ChunkCrc(std::string_view bytes) {
  uint32_t crc = 0xFFFFFFFFu;
  for (unsigned char byte : bytes) {
    crc ^= byte;
    for (int bit = 0; bit < 8; ++bit) crc = crc >> 1 ^ (crc & 1 ? 0xEDB88320u : 0);
  }
  return ~crc;
}

// A PNG 2,000,000 pixels wide and one high: the header of one, with a token of image data.
std::string VeryWidePng() {
  std::string png = EncodePng(Smooth(2, 1, false), false);
  png.replace(16, 4, std::string("\x00\x1E\x84\x80", 4));  // the width in IHDR
  const uint32_t crc = ChunkCrc(std::string_view(png).substr(12, 17));
  for (int i = 0; i < 4; ++i) png[29 + i] = static_cast<char>(crc >> (24 - 8 * i));
  return png;
}

struct TLeftOutCase {
  const char* Name;
  std::string (*File)();
  const char* Reason;
};

void PrintTo(const TLeftOutCase& c, std::ostream* os) { *os << c.Name; }

class PicturesLeftOut : public testing::TestWithParam<TLeftOutCase> {};

// Under a budget of 1,000 pixels, pictures of 120 x 90 that cannot be decoded in rows.
TEST_P(PicturesLeftOut, SayWhy) {
  TStringBitmapList cache;
  const std::string file = GetParam().File();
  const TPixelBudget budget(1000);
  try {
    Read(file);
    ADD_FAILURE() << "not left out";
  } catch (const EPictureLeftOut& e) {
    EXPECT_EQ(StringToUtf8(e.Message()), GetParam().Reason);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, PicturesLeftOut,
    testing::Values(
        TLeftOutCase{"InterlacedPng",
                     [] { return RunTool("ppmmake rgb:00/80/80 120 90 | pnmtopng -interlace"); },
                     "it has 120 x 90 pixels, and an interlaced PNG is decoded only whole, which takes at most 1,000 "
                     "pixels"},
        TLeftOutCase{"ProgressiveJpeg",
                     [] { return RunTool("ppmmake rgb:00/80/80 120 90 | cjpeg -progressive"); },
                     "it has 120 x 90 pixels, and decoding it as a JPEG of several scans (progressive) would hold 1 "
                     "MB, more than the 1 MB a picture may take"},
        TLeftOutCase{"Bmp", [] { return EncodeBmp(Smooth(120, 90, false)); },
                     "it has 120 x 90 pixels, and a BMP picture is decoded only whole, which takes at most 1,000 "
                     "pixels"},
        TLeftOutCase{"PngTooWide", [] { return VeryWidePng(); },
                     "it is 2,000,000 x 1 pixels, and no side of a picture may be longer than 1,048,576 pixels"}),
    [](const testing::TestParamInfo<TLeftOutCase>& info) { return std::string(info.param.Name); });

// A size within the limit is the one printed pages take without it; above, both sides are
// cut by the same factor to sizes on short steps of the drawn size (each page's part of the
// picture about the page), or where the drawn size has none, to the size the limit leaves.
TEST(PrintedPictureSizes, StayWithinThePixelLimit) {
  struct TCase {
    TSize Own;
    int Width, Height;
    int64_t Limit;
    TSize Expected;
  };
  const int64_t budget = kDefaultImagePixelBudget;
  const TCase cases[] = {
      {{16000, 16000}, 600, 600, budget, {2400, 2400}},      // four pixels for each pixel shown
      {{16000, 16000}, 16000, 16000, budget, {8000, 8000}},  // at its own size: steps of 2 pixels
      {{10000, 10000}, 10000, 10000, budget, {8125, 8125}},  // steps of 16
      {{10007, 10007}, 10007, 10007, budget, {8192, 8192}},  // a prime: no short steps
      {{800, 600}, 800, 600, budget, {800, 600}},            // held whole: its own
      {{800, 600}, 100, 75, budget, {400, 300}},
      {{800, 600}, 800, 600, 1000, {32, 25}},                // steps of 25 and 24
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.Own.cx << " x " << c.Own.cy << " drawn at " << c.Width << " x " << c.Height);
    const TSize size = PrintedPictureSize(c.Own, c.Width, c.Height, 1.0, c.Limit);
    EXPECT_EQ(size, c.Expected);
    EXPECT_LE(int64_t{size.cx} * size.cy, c.Limit);
  }
}

}  // namespace
