// The cache of rendered glyphs: bounded in bytes as well as in glyphs, so that text in huge
// fonts (a metafile may ask for 2,000-pixel letters) cannot make it grow without limit; a
// letter too large to keep is rendered only where the picture shows it, with FreeType's
// own pixels there.
#include <gtest/gtest.h>

#include <ft2build.h>
#include FT_FREETYPE_H

#include <cmath>
#include <mutex>
#include <vector>

#include "platform/gdi/dc/GlyphCache.h"
#include "platform/gdi/dc/RasterDC.h"
#include "platform/rtl/Unicode.h"
#include "tests/platform/gdi/dc/RasterTestSupport.h"

namespace {

TFontHandle ArialFont(int height) {
  TLogFont f;
  f.lfFaceName = S("Arial");
  f.lfHeight = height;
  return TFontHandle::Create(f);
}

TEST(GlyphCache, StaysWithinItsBytesWithHugeLettersAndStillDrawsThem) {
  // The text's baseline at (x, 50) of a small picture.
  auto draw = [](int height, std::u16string_view text, int x = 2) {
    TPixelImage img(120, 60, 0xFFFFFF);
    TRasterDC dc(img.Buffer());
    dc.SelectFont(ArialFont(height));
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextAlign(TA_BASELINE);
    dc.TextOut(x, 50, text);
    return img;
  };
  const std::string small = Picture(draw(-20, u"Wendrel"));
  EXPECT_GT(GlyphCacheBytes(), 0u);  // small glyphs are kept

  // Letters and digits at 1,500 and 2,000 pixels are about a megabyte of coverage each:
  // together twice the budget.
  const std::u16string letters = u"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  for (int height : {-1500, -2000})
    for (char16_t c : letters) {
      draw(height, std::u16string_view(&c, 1));
      EXPECT_LE(GlyphCacheBytes(), kGlyphCacheBytes) << height << " " << static_cast<char>(c);
    }
  // A huge letter is still drawn: the foot of the I's stem (about 140 pixels wide, starting
  // about 140 pixels right of the pen) covers the picture's bottom.
  const TPixelImage stem = draw(-1500, u"I", -150);
  EXPECT_EQ(stem.At(60, 45), 0u);
  EXPECT_EQ(stem.At(60, 55), 0xFFFFFFu);
  EXPECT_EQ(Picture(draw(-20, u"Wendrel")), small);
}

// FreeType's own rendering of the whole glyph, as the cache renders a glyph it keeps.
struct TWholeGlyph {
  int Left = 0, Top = 0, Width = 0, Rows = 0;
  std::vector<uint8_t> Coverage;
  int At(int x, int y) const {
    return x < 0 || y < 0 || x >= Width || y >= Rows ? 0 : Coverage[static_cast<size_t>(y) * Width + x];
  }
};

TWholeGlyph RenderedByFreeType(const TRealizedFont& font, unsigned glyph) {
  std::lock_guard<std::mutex> lock(font.FaceMutex());
  FT_Face face = font.Face();
  const long size = std::lround(font.EmPixels() * 64);
  TWholeGlyph whole;
  if (FT_Set_Char_Size(face, size, size, 72, 72) != 0 ||
      FT_Load_Glyph(face, glyph, FT_LOAD_NO_BITMAP | FT_LOAD_TARGET_LIGHT) != 0 ||
      FT_Render_Glyph(face->glyph, FT_RENDER_MODE_NORMAL) != 0)
    return whole;
  const FT_Bitmap& bm = face->glyph->bitmap;
  whole.Left = face->glyph->bitmap_left;
  whole.Top = face->glyph->bitmap_top;
  whole.Width = static_cast<int>(bm.width);
  whole.Rows = static_cast<int>(bm.rows);
  for (unsigned row = 0; row < bm.rows; ++row)
    whole.Coverage.insert(whole.Coverage.end(), bm.buffer + static_cast<ptrdiff_t>(row) * bm.pitch,
                          bm.buffer + static_cast<ptrdiff_t>(row) * bm.pitch + bm.width);
  return whole;
}

TEST(GlyphCache, AHugeLetterOnASmallPictureIsRenderedThereAloneWithFreeTypesPixels) {
  const TFontHandle font = ArialFont(-2400);
  const TWholeGlyph whole = RenderedByFreeType(font.Realized(), font.Realized().GlyphIndex(U'W'));
  ASSERT_GT(size_t(whole.Width) * size_t(whole.Rows), kWholeGlyphBytes);
  // Pictures of 120 x 60 pixels over the glyph's middle, its left edge, and beside it, each
  // with the pen placed so that the glyph's pixel (gx, gy) lands on (penX + Left + gx,
  // baseline - Top + gy).
  struct TView {
    int GlyphX, GlyphY;  // the glyph pixel at the picture's top left corner
  };
  for (const TView view : {TView{whole.Width / 2, whole.Rows / 2}, TView{-60, 40}, TView{whole.Width + 5, 0}}) {
    const size_t cached = GlyphCacheBytes();
    TPixelImage img(120, 60, 0xFFFFFF);
    TRasterDC dc(img.Buffer());
    dc.SelectFont(font);
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextAlign(TA_BASELINE);
    const int penX = -view.GlyphX - whole.Left, baseline = -view.GlyphY + whole.Top;
    dc.TextOut(penX, baseline, u"W");
    // The letter's coverage (megabytes) is not kept for a picture of 7,200 pixels.
    EXPECT_EQ(GlyphCacheBytes(), cached);
    int differing = 0, inked = 0;
    for (int y = 0; y < img.Height(); ++y)
      for (int x = 0; x < img.Width(); ++x) {
        const uint32_t grey = 255 - static_cast<uint32_t>(whole.At(view.GlyphX + x, view.GlyphY + y));
        differing += img.At(x, y) != (grey << 16 | grey << 8 | grey);
        inked += grey < 255;
      }
    EXPECT_EQ(differing, 0) << view.GlyphX << ", " << view.GlyphY << " (" << inked << " pixels inked)";
  }
}

}  // namespace
