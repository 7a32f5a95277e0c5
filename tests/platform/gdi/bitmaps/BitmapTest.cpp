/*
 * Tests TDibImage pixel-format conversion and TBitmap: scan lines, pixels, resizing, transparency,
 * drawing through its canvas, and stream, file and packed-DIB round trips. Conversion cases run an
 * image through ConvertPixelFormat and check one pixel's colour or index afterwards. TBitmap cases
 * set pixels directly or through TBitmap::Canvas and read them back with GetPixel or Image.
 * Drawing cases put one bitmap onto another's canvas, so copy modes, stretching, transparent
 * colours and alpha blending are checked on real pixels. Streaming cases save and load through
 * TStringStream and a scratch folder.
 */
#include <gtest/gtest.h>

#include "platform/gdi/bitmaps/Bitmap.h"
#include "platform/gdi/bitmaps/GraphicErrors.h"
#include "platform/gdi/bitmaps/PixelConversion.h"
#include "platform/gdi/canvas/Canvas.h"
#include "platform/gdi/codecs/BmpCodec.h"
#include "platform/gdi/dc/GdiConstants.h"
#include "platform/rtl/Unicode.h"
#include "tests/platform/gdi/codecs/ImageOracle.h"
#include "tests/support/CaseNames.h"
#include "tests/platform/gdi/bitmaps/PixelFormatNames.h"

namespace {

// --- Pixel formats ---

struct TConversionCase {
  // Printed for a failing case and used as the test-name suffix, so each name must be unique and
  // made only of letters and digits.
  const char* name;
  TPixelFormat from, to;
  uint32_t in, out;  // one pixel's colour before and after
};

// GoogleTest prints a parameter through this overload, so a failure shows the case's name instead
// of the struct's raw bytes.
void PrintTo(const TConversionCase& c, std::ostream* os) { *os << c.name; }

class PixelFormatChange : public testing::TestWithParam<TConversionCase> {};

TEST_P(PixelFormatChange, ColourOfAPixel) {
  const TConversionCase& c = GetParam();
  TDibImage image(3, 2, c.from);
  image.SetRgb(2, 1, c.in);
  // In 24- and 32-bit sources this adds a distinct second colour; in 5-6-5 every channel of
  // 0x010203 loses all its bits and it becomes 0x000000, which keeps the to1Exact case to two
  // colours.
  if (!IsIndexedFormat(c.from)) image.SetRgb(0, 0, 0x010203);  // more colours than one bit holds
  TDibImage converted = ConvertPixelFormat(image, c.to);
  EXPECT_EQ(converted.Format(), c.to);
  EXPECT_EQ(converted.GetRgb(2, 1), c.out);
}

// The 15- and 16-bit expectations follow from keeping each channel's top bits and repeating them
// into the dropped low bits: for to15, green 0x34 = 00110100 keeps 00110 and widens to 00110001 =
// 0x31, and blue 0x56 keeps 01010 and widens to 0x52; in to16, green keeps six bits, 001101, and
// widens back to 0x34.
INSTANTIATE_TEST_SUITE_P(
    Cases, PixelFormatChange,
    testing::Values(
        // Few colours: an exact table is made, nothing changes.
        TConversionCase{"to8Exact", pf24bit, pf8bit, 0x123456, 0x123456},
        TConversionCase{"to4Exact", pf32bit, pf4bit, 0x123456, 0x123456},
        TConversionCase{"to1Exact", pf16bit, pf1bit, 0x21C710, 0x21C710},  // a colour 5-6-5 holds exactly
        // 15/16 bits drop the low bits and widen again.
        TConversionCase{"to15", pf24bit, pf15bit, 0x123456, 0x103152},
        TConversionCase{"to16", pf24bit, pf16bit, 0x123456, 0x103452},
        TConversionCase{"to24FromIndexed", pf4bit, pf24bit, 0xFF0000, 0xFF0000},
        TConversionCase{"to32FromIndexed", pf1bit, pf32bit, 0xFFFFFF, 0xFFFFFF}),
    [](const testing::TestParamInfo<TConversionCase>& info) { return std::string(info.param.name); });

TEST(PixelFormatChange, ManyColoursTakeTheNearestDefaultEntry) {
  TDibImage image(300, 1, pf24bit);
  // x * 0x010203 over 300 columns gives far more than 256 distinct colours, so no exact table can
  // be made and each pixel takes the nearest default entry.
  for (int x = 0; x < 300; ++x) image.SetRgb(x, 0, uint32_t(x) * 0x010203);
  image.SetRgb(0, 0, 0xF01010);
  image.SetRgb(299, 0, 0xF0E0F0);
  TDibImage eight = ConvertPixelFormat(image, pf8bit);
  EXPECT_EQ(eight.Palette(), DefaultPalette(pf8bit));
  EXPECT_EQ(eight.GetRgb(0, 0), 0xFF0000u);  // cube entry 5 x 36
  EXPECT_EQ(eight.GetIndex(0, 0), 180);
  TDibImage one = ConvertPixelFormat(image, pf1bit);
  // Squared distances for 0xF01010: to black 240² + 16² + 16² = 58112; to white 15² + 239² + 239²
  // = 114467.
  EXPECT_EQ(one.GetRgb(0, 0), 0x000000u);  // nearer to black than to white
  EXPECT_EQ(one.GetRgb(299, 0), 0xFFFFFFu);
}

TEST(PixelFormatChange, DeeperIndexedFormatsKeepTableAndIndexes) {
  TDibImage one(10, 1, pf1bit);
  one.SetPalette({QuadOfRgb(0x0000FF), QuadOfRgb(0x00FF00)});
  one.SetIndex(3, 0, 1);
  // Widening an indexed image keeps its entries at the same indexes and pads the table to 256; the
  // unset pixel at x = 4 keeps index 0.
  TDibImage eight = ConvertPixelFormat(one, pf8bit);
  EXPECT_EQ(eight.Palette().size(), 256u);
  EXPECT_EQ(eight.GetIndex(3, 0), 1);
  EXPECT_EQ(eight.GetIndex(4, 0), 0);
  EXPECT_EQ(eight.GetRgb(3, 0), 0x00FF00u);
}

TEST(PixelFormatChange, AlphaSurvivesOnlyBetween32BitFormats) {
  TDibImage image(1, 1, pf32bit);
  // Byte 3 of a 32-bit pixel is its alpha; the test expects pfDevice to carry it, while a trip
  // through 24 bits drops it and it comes back as 0.
  image.ScanLine(0)[3] = 0x7F;
  EXPECT_EQ(ConvertPixelFormat(image, pfDevice).GetAlpha(0, 0), 0x7F);
  EXPECT_EQ(ConvertPixelFormat(ConvertPixelFormat(image, pf24bit), pf32bit).GetAlpha(0, 0), 0);
}

// --- TBitmap ---

TEST(Bitmap, ScanLinesRunFromTheTopInTheFormatsLayout) {
  // In pf24bit each pixel is three bytes in blue, green, red order, so pixel 1 of the top row
  // spans bytes 3 to 5.
  TBitmap bitmap(3, 2, pf24bit);
  bitmap.SetPixel(1, 0, clRed);
  const uint8_t* top = bitmap.ScanLine(0);
  EXPECT_EQ(top[3], 0x00);  // blue
  EXPECT_EQ(top[5], 0xFF);  // red
  // Byte 0 of row 1 is the blue byte of pixel (0, 1).
  bitmap.ScanLine(1)[0] = 0xFF;
  EXPECT_EQ(bitmap.GetPixel(0, 1), clBlue);
  // ScanLine raises for rows outside 0 to Height - 1, while GetPixel answers an out-of-range pixel
  // with -1.
  EXPECT_THROW(bitmap.ScanLine(2), EInvalidGraphicOperation);
  EXPECT_THROW(bitmap.ScanLine(-1), EInvalidGraphicOperation);
  EXPECT_EQ(bitmap.GetPixel(3, 0), -1);
  // A bitmap made with an explicit pixel format reports a DIB; one made with only its size reports
  // a DDB.
  EXPECT_EQ(bitmap.HandleType(), bmDIB);
  EXPECT_EQ(TBitmap(1, 1).HandleType(), bmDDB);
}

TEST(Bitmap, SetPixelResolvesSystemColoursAndPalettes) {
  TBitmap bitmap(2, 1, pf4bit);
  bitmap.SetPixel(0, 0, clWindowText);
  EXPECT_EQ(bitmap.GetPixel(0, 0), TColor(ColorToRGB(clWindowText)));
  // A pf4bit pixel stores an index into the 16-colour table, so reading it back returns that
  // entry's exact red rather than the 0xF0 that was asked for.
  bitmap.SetPixel(1, 0, 0x0000F0);  // nearly red: the 16-colour table's red
  EXPECT_EQ(bitmap.GetPixel(1, 0), clRed);
}

TEST(Bitmap, ResizingKeepsTheTopLeftAndShowsNoPaddingBits) {
  // A 3-pixel 1-bit BMP whose rows are padded with set bits.
  TDibImage source(3, 2, pf1bit);
  source.SetIndex(0, 0, 1);
  // BMP rows run bottom-up and are padded to four bytes, so the last four bytes of the file hold
  // the top row: one byte with the 3 pixel bits, then padding.
  std::string file = EncodeBmp(source);
  // 0x9F is 10011111: pixel bits 1 0 0 followed by five set padding bits.
  file[file.size() - 4] = char(0x9F);  // top row (written last): pixels 1 0 0, padding all ones
  TBitmap bitmap;
  TStringStream in(file);
  bitmap.LoadFromStream(in);
  // Widening to 12 exposes x = 3 to 11; the padding ones must not show up there as index 1, which
  // reads as white in this file (see pixel (0, 0)).
  bitmap.SetWidth(12);
  bitmap.SetHeight(3);
  EXPECT_EQ(bitmap.GetPixel(0, 0), clWhite);
  for (int x = 1; x < 12; ++x) EXPECT_EQ(bitmap.GetPixel(x, 0), clBlack) << x;
  EXPECT_EQ(bitmap.GetPixel(0, 2), clBlack);
  // A zero width makes the bitmap empty even though a height of 5 is asked for.
  bitmap.SetSize(0, 5);
  EXPECT_TRUE(bitmap.Empty());
}

TEST(Bitmap, TransparentColourAndMask) {
  TBitmap bitmap(4, 3, pf24bit);
  bitmap.Canvas().Brush().SetColor(clLime);
  bitmap.Canvas().FillRect(Rect(0, 0, 4, 3));
  bitmap.SetPixel(0, 2, clFuchsia);
  bitmap.SetPixel(3, 0, clFuchsia);
  EXPECT_EQ(bitmap.TransparentMode(), tmAuto);
  EXPECT_EQ(bitmap.TransparentColor(), clFuchsia);  // the lower-left pixel
  // The mask is monochrome, white where the pixel matches the transparent colour and black
  // elsewhere.
  std::unique_ptr<TBitmap> mask = bitmap.TransparentMask();
  EXPECT_TRUE(mask->Monochrome());
  EXPECT_EQ(mask->GetPixel(0, 2), clWhite);
  EXPECT_EQ(mask->GetPixel(3, 0), clWhite);
  EXPECT_EQ(mask->GetPixel(1, 1), clBlack);

  // Setting a colour explicitly switches to tmFixed, so the lime fill becomes the transparent part
  // and (1, 1) turns white in the mask.
  bitmap.SetTransparentColor(clLime);
  EXPECT_EQ(bitmap.TransparentMode(), tmFixed);
  EXPECT_EQ(bitmap.TransparentMask()->GetPixel(1, 1), clWhite);
  // An empty bitmap has no lower-left pixel to take a colour from, so it reports clDefault and an
  // empty mask.
  EXPECT_EQ(TBitmap().TransparentColor(), clDefault);
  EXPECT_TRUE(TBitmap().TransparentMask()->Empty());
}

// --- Drawing on bitmaps of every format ---

class BitmapCanvas : public testing::TestWithParam<TPixelFormat> {};

TEST_P(BitmapCanvas, DrawingReachesThePixelsAndBack) {
  TBitmap bitmap(10, 6, GetParam());
  TCanvas& canvas = bitmap.Canvas();
  canvas.Brush().SetColor(clWhite);
  // Rect(2, 1, 5, 4) covers x = 2 to 4 and y = 1 to 3, so (4, 3) is its last pixel, and (5, 1)
  // keeps the new bitmap's black.
  canvas.FillRect(Rect(2, 1, 5, 4));
  EXPECT_EQ(bitmap.GetPixel(2, 1), clWhite);
  EXPECT_EQ(bitmap.GetPixel(5, 1), clBlack);  // right edge excluded
  // The drawing is in the bitmap's own pixels (the table's white for indexed formats).
  TDibImage image = bitmap.Image();
  EXPECT_EQ(image.GetRgb(4, 3), 0xFFFFFFu);
  if (IsIndexedFormat(GetParam())) {
    EXPECT_EQ(image.Palette()[size_t(image.GetIndex(4, 3))], QuadOfRgb(0xFFFFFF));
  }

  // Pixels changed behind the canvas' back are what it sees next.
  bitmap.SetPixel(0, 0, clWhite);
  // The canvas reads the bitmap's current pixels rather than a copy kept from before.
  EXPECT_EQ(canvas.Pixel(0, 0), clWhite);
  // After a size change the canvas draws on the new pixels.
  bitmap.SetSize(20, 20);
  canvas.FillRect(Rect(15, 15, 20, 20));
  EXPECT_EQ(bitmap.GetPixel(19, 19), clWhite);
  // The format always changes: to pf8bit from pf24bit, and to pf24bit from every other format.
  bitmap.SetPixelFormat(GetParam() == pf24bit ? pf8bit : pf24bit);
  canvas.Brush().SetColor(clBlack);
  canvas.FillRect(Rect(15, 15, 20, 20));
  EXPECT_EQ(bitmap.GetPixel(19, 19), clBlack);
}

INSTANTIATE_TEST_SUITE_P(Formats, BitmapCanvas,
                         testing::Values(pf1bit, pf4bit, pf8bit, pf15bit, pf16bit, pf24bit, pf32bit, pfDevice),
                         PrintedCaseName());

TEST(BitmapCanvas, OneBitBitmapsDrawInBlackAndWhite) {
  TBitmap bitmap(8, 8, pf1bit);
  TCanvas& canvas = bitmap.Canvas();
  EXPECT_TRUE(canvas.Handle().Pixels()->Monochrome);
  canvas.Brush().SetColor(clRed);
  canvas.FillRect(Rect(0, 0, 8, 8));
  TColor c = bitmap.GetPixel(3, 3);
  // Red has no exact match in a two-colour table, so the test accepts either of the two entries.
  EXPECT_TRUE(c == clBlack || c == clWhite);
}

TEST(BitmapCanvas, TransparentBitmapKeepsTheDestinationUnderItsTransparentColour) {
  TBitmap sprite(4, 4, pf8bit);
  sprite.Canvas().Brush().SetColor(clFuchsia);
  sprite.Canvas().FillRect(Rect(0, 0, 4, 4));
  sprite.SetPixel(1, 1, clBlue);
  // No colour is set, so the automatic mode takes the lower-left pixel, fuchsia, as transparent.
  sprite.SetTransparent(true);

  TBitmap target(6, 6, pf24bit);
  target.Canvas().Brush().SetColor(clYellow);
  target.Canvas().FillRect(Rect(0, 0, 6, 6));
  // With the offset (1, 1) the sprite's blue pixel (1, 1) lands on (2, 2); the fuchsia pixels
  // around it leave the yellow alone.
  target.Canvas().Draw(1, 1, sprite);
  EXPECT_EQ(target.GetPixel(2, 2), clBlue);
  EXPECT_EQ(target.GetPixel(1, 1), clYellow);
  EXPECT_EQ(target.GetPixel(4, 4), clYellow);
}

TEST(BitmapCanvas, DrawUsesTheCanvasCopyModeAndStretches) {
  TBitmap source(2, 1, pf4bit);
  source.SetPixel(0, 0, clWhite);  // (1, 0) stays black
  TBitmap target(4, 2, pf24bit);
  TCanvas& canvas = target.Canvas();
  canvas.SetCopyMode(NOTSRCCOPY);
  // The 2 x 1 source is stretched to 4 x 2, so source pixel 0 covers x = 0 to 1 and pixel 1 covers
  // x = 2 to 3; NOTSRCCOPY inverts them, white to black and black to white.
  source.Draw(canvas, Rect(0, 0, 4, 2));
  EXPECT_EQ(target.GetPixel(1, 1), clBlack);
  EXPECT_EQ(target.GetPixel(2, 0), clWhite);
  canvas.SetCopyMode(SRCCOPY);
  source.Draw(canvas, Rect(0, 0, 4, 2));
  EXPECT_EQ(target.GetPixel(1, 1), clWhite);
  EXPECT_EQ(target.GetPixel(3, 0), clBlack);
}

TEST(BitmapCanvas, DrawingABitmapSomewhereElseLeavesItsIndexesAlone) {
  // Entries 0 and 5 are both black: only reading the pixels keeps index 5 as it is.
  TBitmap sprite(2, 1, pf8bit);
  // In pf8bit each byte is one pixel's index, so byte 1 is pixel (1, 0).
  sprite.ScanLine(0)[1] = 5;
  std::vector<TRGBQuad> palette = DefaultPalette(pf8bit);
  palette[5] = QuadOfRgb(0x000000);
  sprite.SetPalette(palette);
  TBitmap target(2, 1, pf24bit);
  // Both TBitmap::Draw and TCanvas::Draw are called, and neither may rewrite the sprite's indexes.
  sprite.Draw(target.Canvas(), Rect(0, 0, 2, 1));
  target.Canvas().Draw(0, 0, sprite);
  EXPECT_EQ(sprite.ScanLine(0)[1], 5);
  EXPECT_EQ(target.GetPixel(1, 0), clBlack);
}

TEST(BitmapCanvas, AlphaBitmapsBlendOverTheDestination) {
  // A PNG-like picture: left pixel red at half alpha, right pixel green, fully transparent.
  TDibImage pixels(2, 1, pf32bit);
  pixels.SetRgb(0, 0, 0xFF0000);
  pixels.ScanLine(0)[3] = 128;
  pixels.SetRgb(1, 0, 0x00FF00);
  TBitmap picture;
  // afDefined makes the alpha byte count when drawing.
  picture.SetImage(pixels, afDefined);

  TBitmap target(4, 2, pf24bit);
  target.Canvas().Brush().SetColor(clBlue);
  target.Canvas().FillRect(Rect(0, 0, 4, 2));
  picture.Draw(target.Canvas(), Rect(0, 0, 4, 2));
  // Half alpha over blue: red 255 * 128 / 255 = 128, blue 255 * 127 / 255 = 127.
  EXPECT_EQ(target.GetPixel(1, 1), TColor(RGB(128, 0, 127)));
  EXPECT_EQ(target.GetPixel(2, 0), clBlue);
  // Without a defined alpha the pixels are copied.
  picture.SetAlphaFormat(afIgnored);
  picture.Draw(target.Canvas(), Rect(0, 0, 4, 2));
  // With the alpha ignored, the transparent green pixel is copied as it is, and 0x00FF00 is
  // clLime.
  EXPECT_EQ(target.GetPixel(2, 0), clLime);
}

// --- Streams, files and DIBs ---

TEST(Bitmap, StreamsFilesAndPackedDibsRoundTrip) {
  TBitmap bitmap(5, 3, pf4bit);
  bitmap.SetPixel(4, 2, clRed);
  TStringStream out;
  bitmap.SaveToStream(out);
  // A saved bitmap starts with the two-byte BMP signature.
  EXPECT_EQ(out.DataString().substr(0, 2), "BM");

  TBitmap loaded;
  out.SetPosition(0);
  loaded.LoadFromStream(out);
  EXPECT_EQ(loaded.Image(), bitmap.Image());

  TScratchFolder dir;
  String path = Utf8ToString(dir.PathOf("bitmap.bmp"));
  bitmap.SaveToFile(path);
  TBitmap fromFile;
  fromFile.LoadFromFile(path);
  EXPECT_EQ(fromFile.GetPixel(4, 2), clRed);

  TBitmap fromDib;
  fromDib.LoadFromPackedDib(bitmap.SaveToPackedDib());
  EXPECT_EQ(fromDib.Image(), bitmap.Image());

  // A broken stream raises and leaves the bitmap as it was.
  TStringStream broken("BM not a bitmap");
  // The failed load must leave the bitmap's earlier image untouched, as the next check shows.
  EXPECT_THROW(fromDib.LoadFromStream(broken), EInvalidGraphic);
  EXPECT_EQ(fromDib.Image(), bitmap.Image());
  TStringStream sink;
  // An empty bitmap has no image to write, so saving it raises.
  EXPECT_THROW(TBitmap().SaveToStream(sink), EInvalidGraphicOperation);
}

TEST(Bitmap, LoadingReadsFromTheStreamPositionToTheEndOfTheFile) {
  TBitmap first(2, 2, pf24bit), second(3, 1, pf1bit);
  first.SetPixel(1, 1, clAqua);
  second.SetPixel(2, 0, clWhite);
  // "prefix" is 6 bytes and seeking to the end appends both bitmaps after it, so position 6 is
  // where the first one begins.
  TStringStream stream("prefix");
  stream.Seek(0, soFromEnd);
  first.SaveToStream(stream);
  second.SaveToStream(stream);
  stream.SetPosition(6);
  TBitmap a, b;
  // Each load must stop at the end of its own bitmap; otherwise b would not find the second one,
  // and the stream's position would not end exactly at its size.
  a.LoadFromStream(stream);
  b.LoadFromStream(stream);
  EXPECT_EQ(a.GetPixel(1, 1), clAqua);
  EXPECT_EQ(b.Image(), second.Image());
  EXPECT_EQ(stream.Position(), stream.Size());
}

}  // namespace
