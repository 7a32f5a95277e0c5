// TCanvas: the objects it selects before drawing, text with the brush as background, pictures.
#include <gtest/gtest.h>

#include "platform/gdi/bitmaps/Bitmap.h"
#include "platform/gdi/canvas/Canvas.h"
#include "platform/gdi/dc/RasterDC.h"
#include "platform/rtl/Exceptions.h"
#include "tests/platform/gdi/bitmaps/PixelFormatNames.h"
#include "tests/platform/gdi/dc/RasterTestSupport.h"

namespace {

class CanvasTest : public ::testing::Test {
 protected:
  // Members are initialised in the order they are declared: the image first, then a DC over its
  // buffer, then a canvas over that DC, so each exists before the next one uses it.
  CanvasTest() : img(10, 8), dc(img.Buffer()), canvas(&dc) {}
  TPixelImage img;
  TRasterDC dc;
  TCanvas canvas;
};

TEST_F(CanvasTest, PenBrushAndModes) {
  canvas.Pen().SetColor(clRed);
  canvas.Brush().SetColor(clBlue);
  canvas.Rectangle(0, 0, 4, 3);
  canvas.Brush().SetStyle(bsClear);
  canvas.Pen().SetStyle(psClear);
  canvas.Rectangle(5, 0, 9, 3);  // neither pen nor brush: nothing
  canvas.Pen().SetStyle(psSolid);
  // pmNot inverts what is already there instead of using the pen colour, so the blank background
  // turns into the # cells.
  canvas.Pen().SetMode(pmNot);
  canvas.MoveTo(0, 5);
  // LineTo leaves out its end point: the first line covers x = 0 to 2, the second fills (3, 5) and
  // (3, 6), and (3, 7) stays blank while PenPos still moves there.
  canvas.LineTo(3, 5);
  canvas.LineTo(3, 7);
  EXPECT_EQ(Picture(img),
            "rrrr......\n"
            "rbbr......\n"
            "rrrr......\n"
            "..........\n"
            "..........\n"
            "####......\n"
            "...#......\n"
            "..........\n");
  EXPECT_EQ(canvas.PenPos(), (TPoint{3, 7}));
}

TEST_F(CanvasTest, SystemColoursResolveWhenDrawing) {
  canvas.Brush().SetColor(clBtnFace);
  canvas.FillRect({0, 0, 2, 2});
  EXPECT_EQ(PixelToColorRef(img.At(1, 1)), GetSysColor(COLOR_BTNFACE));
  // The system colour is looked up at each fill, so the same brush draws the new value without
  // being set again.
  SetSysColor(COLOR_BTNFACE, 0x123456);
  canvas.FillRect({0, 0, 2, 2});
  EXPECT_EQ(PixelToColorRef(img.At(1, 1)), 0x123456u);
  // System colours are shared state; resetting them keeps later tests from seeing 0x123456.
  ResetSysColors();
  // ColorToRGB drops the top byte, and a TColor keeps red in its lowest byte.
  EXPECT_EQ(ColorToRGB(0x12345678), 0x345678u);
  EXPECT_EQ(ColorToRGB(clRed), 0x0000FFu);
}

TEST_F(CanvasTest, FontSizeAndTextMeasure) {
  canvas.Font().SetName(u"Arial");
  canvas.Font().SetSize(12);
  // A size in points turns into a negative height, which measures the characters without their
  // leading.
  EXPECT_EQ(canvas.Font().Height(), -16);
  TLogFont f;
  f.lfFaceName = u"Arial";
  f.lfHeight = -16;
  TRasterDC plain;
  plain.SelectFont(TFontHandle::Create(f));
  // The canvas measures through its selected font, so it must give the same results as a plain DC
  // with the same logical font.
  EXPECT_EQ(canvas.TextExtent(u"Maß"), plain.GetTextExtentPoint32(u"Maß"));
  EXPECT_EQ(canvas.TextHeight(u"x"), plain.GetTextMetrics().tmHeight);
  canvas.Font().SetStyle(fsBold);
  EXPECT_GT(canvas.TextWidth(u"Wendrel"), plain.GetTextExtentPoint32(u"Wendrel").cx);
}

// An assigned font describes the same logical font: it takes its source's handle, so that
// the font is realised once for both, and a change of its own gives it a handle of its own.
TEST(CanvasText, AnAssignedFontSharesItsSourcesHandle) {
  TFont source;
  source.SetName(u"Arial");
  source.SetHeight(-20);
  TFont copy;
  copy.Assign(source);
  EXPECT_EQ(copy.Handle(), source.Handle());
  // The change gives the copy a bold handle of its own and leaves the source's font at normal
  // weight.
  copy.SetStyle(fsBold);
  EXPECT_FALSE(copy.Handle() == source.Handle());
  EXPECT_EQ(copy.Handle().LogFont().lfWeight, FW_BOLD);
  EXPECT_EQ(source.Handle().LogFont().lfWeight, FW_NORMAL);
}

TEST(CanvasText, TextRectClipsAndFillsWithTheBrush) {
  TPixelImage img(80, 30);
  TRasterDC dc(img.Buffer());
  TCanvas canvas(&dc);
  canvas.Font().SetName(u"Arial");
  canvas.Font().SetHeight(-14);
  canvas.Brush().SetColor(clYellow);
  // Ten W's are wider than the 30-pixel box, so the text is clipped to it, and the brush fills the
  // whole box; that is why the ink box equals the rectangle exactly.
  canvas.TextRect({10, 5, 40, 25}, 12, 8, u"WWWWWWWWWW");
  EXPECT_EQ(InkBox(img), (TRect{10, 5, 40, 25}));
  EXPECT_EQ(img.At(10, 5), 0xFFFF00u);
  // A clear brush leaves the background.
  img.Fill(0xFFFFFF);
  canvas.Brush().SetStyle(bsClear);
  // Only the glyphs are drawn, so (2, 2) stays white while some ink still appears.
  canvas.TextOut(2, 2, u"ab");
  EXPECT_EQ(img.At(2, 2), 0xFFFFFFu);
  EXPECT_FALSE(InkBox(img).IsEmpty());
}

TEST(CanvasText, CanvasWithoutDeviceContextRaises) {
  TCanvas canvas;
  // With no device context to draw on, drawing raises.
  EXPECT_THROW(canvas.FillRect({0, 0, 1, 1}), EInvalidOperation);
}

TEST(CanvasPictures, TransparentBitmapKeepsTheDestination) {
  TBitmap bitmap(4, 2, pf24bit);
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 4; ++x) bitmap.SetPixel(x, y, x == 0 || x == 3 ? clFuchsia : clRed);
  bitmap.SetTransparentColor(clFuchsia);
  bitmap.SetTransparent(true);
  TPixelImage img(6, 2, 0x00FF00);
  TRasterDC dc(img.Buffer());
  TCanvas canvas(&dc);
  // Drawn at x = 1, bitmap columns 0 to 3 land on x = 1 to 4, and the fuchsia columns leave x = 1
  // and x = 4 green.
  canvas.Draw(1, 0, bitmap);
  EXPECT_EQ(Picture(img), "ggrrgg\nggrrgg\n");
  // Opaque, stretched to twice the width.
  bitmap.SetTransparent(false);
  img.Fill(0x00FF00);
  // 4 x 2 into 8 x 1 makes each column two pixels wide: x = 0 comes from the now opaque fuchsia
  // column, x = 2 from red, and row 1 lies outside the target.
  canvas.StretchDraw({0, 0, 8, 1}, bitmap);
  EXPECT_EQ(img.At(0, 0), 0xFF00FFu);
  EXPECT_EQ(img.At(2, 0), 0xFF0000u);
  EXPECT_EQ(img.At(0, 1), 0x00FF00u);
}

TEST(CanvasPictures, CopyRectBetweenCanvases) {
  TPixelImage a(4, 4, 0x0000FF), b(4, 4);
  TRasterDC da(a.Buffer()), db(b.Buffer());
  TCanvas ca(&da), cb(&db);
  // This copies a's 2 x 2 corner at (0, 0) into b's square at (1, 1).
  cb.CopyRect({1, 1, 3, 3}, ca, {0, 0, 2, 2});
  EXPECT_EQ(Picture(b), "....\n.bb.\n.bb.\n....\n");
  // SRCINVERT XORs the source into the destination; the second copy meets the blue from the first.
  cb.SetCopyMode(SRCINVERT);
  cb.CopyRect({1, 1, 3, 3}, ca, {0, 0, 2, 2});
  EXPECT_EQ(b.At(1, 1), 0x000000u);  // blue XOR blue
  EXPECT_EQ(cb.Pixel(0, 0), clWhite);
  cb.SetPixel(0, 0, clRed);
  EXPECT_EQ(cb.Pixel(0, 0), clRed);
  // A point outside the image reads as -1.
  EXPECT_EQ(cb.Pixel(9, 9), -1);
}

}  // namespace
