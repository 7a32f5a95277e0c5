// A large picture shown many times at a small size, cut into pages: decoded once for the
// document, and each page holds a reduction of it made once and drawn at every place, not
// all of its pixels for every place; played back, the places show the picture's colour.
// A picture larger than a page at its own size: each page holds the part of it that the
// page shows, and the parts join up where the pages meet.
#include <gtest/gtest.h>

#include <string>

#include "html/document/paging/PageRenderer.h"
#include "html/foundation/images/ImageCache.h"
#include "platform/gdi/bitmaps/Bitmap.h"
#include "platform/gdi/codecs/PngCodec.h"
#include "platform/gdi/metafile/Metafile.h"
#include "platform/rtl/Unicode.h"
#include "tests/support/TempDirectory.h"
#include "tests/support/html/HtmlTestDocument.h"

namespace {

constexpr int Side = 800, Uses = 8;
constexpr uint32_t Teal = 0x008080;  // 0x00RRGGBB

struct TPictureFile {
  const char* Name;
  // Writes a Side x Side picture of the colour into the folder under Name.
  void (*Write)(const TTempDirectory& dir, const std::string& name);
};

void PrintTo(const TPictureFile& c, std::ostream* os) { *os << c.Name; }

void WritePngWithAlpha(const TTempDirectory& dir, const std::string& name) {
  TDibImage image(Side, Side, pf32bit);
  for (int y = 0; y < Side; ++y)
    for (int x = 0; x < Side; ++x) reinterpret_cast<uint32_t*>(image.ScanLine(y))[x] = 0xFF000000u | Teal;
  dir.WriteFile(name, EncodePng(image, true));
}

void WriteBmp(const TTempDirectory& dir, const std::string& name) {
  TBitmap bitmap(Side, Side, pf24bit);
  bitmap.Canvas().Brush().SetColor(static_cast<TColor>(0x808000));  // BGR
  bitmap.Canvas().FillRect(TRect{0, 0, Side, Side});
  bitmap.SaveToFile(Utf8ToString(dir.PathOf(name)));
}

class PrintedPictures : public testing::TestWithParam<TPictureFile> {};

TEST_P(PrintedPictures, ManyPlacesOfOnePictureShareOneDecodingAndOneReduction) {
  TTempDirectory dir("wendrel-printed-pictures");
  GetParam().Write(dir, GetParam().Name);
  std::string html = "<html><body><p>";
  for (int i = 0; i < Uses; ++i) html += "<img src=\"" + std::string(GetParam().Name) + "\" width=10 height=10> ";
  THtmlTestDocument document;
  document.Load(html + "</p></body></html>", dir.PathOf("doc.html"));

  const TPageMetafileList pages = RenderPageMetafiles(document.Document(), 718, 1047);
  ASSERT_EQ(pages.size(), 1u);
  EXPECT_EQ(document.Document().ImageCache->Count(), 1);
  // Each full copy would take Side x Side x 3 bytes at least.
  EXPECT_LT(pages[0]->Data().size(), size_t{Side} * Side * 3);

  TBitmap played(1, 1, pf24bit);
  pages[0]->AssignTo(played);
  int teal = 0;
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 200; ++x) teal += played.Image().GetRgb(x, y) == Teal;
  EXPECT_GE(teal, Uses * 64);  // 8 x 8 of each 10 x 10 place at least
}

INSTANTIATE_TEST_SUITE_P(Kinds, PrintedPictures,
                         testing::Values(TPictureFile{"picture.png", WritePngWithAlpha},
                                         TPictureFile{"picture.bmp", WriteBmp}),
                         [](const testing::TestParamInfo<TPictureFile>& info) {
                           return std::string(info.param.Name).substr(8);
                         });

// A picture whose every pixel tells where it lies: 0x00RRGGBB = row x 1024 + column.
constexpr int LargeWidth = 900, LargeHeight = 2300, PartPageWidth = 718, PartPageHeight = 1047;

uint32_t CodeOf(int row, int column) { return static_cast<uint32_t>(row * 1024 + column); }

TDibImage LargePicture(TPixelFormat format) {
  TDibImage image(LargeWidth, LargeHeight, format);
  for (int y = 0; y < LargeHeight; ++y)
    for (int x = 0; x < LargeWidth; ++x) image.SetRgb(x, y, CodeOf(y, x));
  if (format == pf32bit)
    for (int y = 0; y < LargeHeight; ++y)
      for (int x = 0; x < LargeWidth; ++x) reinterpret_cast<uint32_t*>(image.ScanLine(y))[x] |= 0xFF000000u;
  return image;
}

void WriteLargePng(const TTempDirectory& dir, const std::string& name) {
  dir.WriteFile(name, EncodePng(LargePicture(pf32bit), true));
}

void WriteLargeBmp(const TTempDirectory& dir, const std::string& name) {
  TBitmap bitmap;
  bitmap.SetImage(LargePicture(pf24bit));
  bitmap.SaveToFile(Utf8ToString(dir.PathOf(name)));
}

class PartsOfALargePicture : public testing::TestWithParam<TPictureFile> {};

TEST_P(PartsOfALargePicture, EachPageHoldsWhatItShowsAndThePartsJoin) {
  TTempDirectory dir("wendrel-large-picture");
  GetParam().Write(dir, GetParam().Name);
  THtmlTestDocument document;
  document.Load("<html><body><img src=\"" + std::string(GetParam().Name) + "\"></body></html>", dir.PathOf("doc.html"));

  const TPageMetafileList pages = RenderPageMetafiles(document.Document(), PartPageWidth, PartPageHeight);
  ASSERT_GE(pages.size(), 3u);
  // Where the picture lies on each page: its column at page x 0 and its row at page y 0,
  // read back from the page's pixels (the same at every point of the page it covers).
  int columnAtLeft = 0, previousRowAtTop = 0;
  for (size_t page = 0; page < pages.size(); ++page) {
    SCOPED_TRACE(testing::Message() << "page " << page + 1);
    // At most the page's pixels (and an edge of one pixel), not the whole picture's.
    EXPECT_LT(pages[page]->Data().size(), size_t{PartPageWidth + 2} * (PartPageHeight + 2) * 4 + 65536);
    TBitmap played(1, 1, pf24bit);
    pages[page]->AssignTo(played);
    bool first = true;
    int rowAtTop = 0, points = 0;
    for (int y = 0; y < PartPageHeight; y += 31)
      for (int x = 0; x < PartPageWidth; x += 37) {
        const uint32_t code = played.Image().GetRgb(x, y);
        const int row = static_cast<int>(code / 1024), column = static_cast<int>(code % 1024);
        if (code == 0xFFFFFF || row >= LargeHeight || column >= LargeWidth) continue;  // the page, not the picture
        ++points;
        if (first && page == 0) columnAtLeft = column - x;
        if (first) rowAtTop = row - y;
        first = false;
        ASSERT_EQ(column - x, columnAtLeft) << x << ", " << y;
        ASSERT_EQ(row - y, rowAtTop) << x << ", " << y;
      }
    EXPECT_GT(points, 0);
    // The page goes on where the page before ended.
    if (page > 0) {
      EXPECT_EQ(rowAtTop, previousRowAtTop + PartPageHeight);
    }
    previousRowAtTop = rowAtTop;
  }
}

INSTANTIATE_TEST_SUITE_P(Kinds, PartsOfALargePicture,
                         testing::Values(TPictureFile{"picture.png", WriteLargePng},
                                         TPictureFile{"picture.bmp", WriteLargeBmp}),
                         [](const testing::TestParamInfo<TPictureFile>& info) {
                           return std::string(info.param.Name).substr(8);
                         });

}  // namespace
