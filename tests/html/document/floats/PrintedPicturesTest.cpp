// A large picture shown many times at a small size, cut into pages: decoded once for the
// document, and each page holds a reduction of it made once and drawn at every place, not
// all of its pixels for every place; played back, the places show the picture's colour.
// A picture larger than a page at its own size: each page holds the part of it that the
// page shows, and the parts join up where the pages meet.
// A picture with more pixels than the image budget (lowered here, so that pictures of 1200 x
// 1000 stand for large ones) prints decoded at the size the pages show it at; one that
// cannot be decoded so, or whose data turns out broken, is left out and noted with why.
#include <gtest/gtest.h>

#include <string>

#include "html/document/paging/PageRenderer.h"
#include "platform/gdi/codecs/JpegCodec.h"
#include "html/foundation/images/ImageCache.h"
#include "platform/gdi/bitmaps/Bitmap.h"
#include "platform/gdi/codecs/PngCodec.h"
#include "platform/gdi/metafile/Metafile.h"
#include "platform/rtl/Unicode.h"
#include "tests/support/PixelBudget.h"
#include "tests/support/Process.h"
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

constexpr int OverWidth = 1200, OverHeight = 1000;
constexpr int64_t LoweredBudget = 1000000;  // a page of 718 x 1047 pixels fits, the pictures do not

TDibImage TealPicture() {
  TDibImage image(OverWidth, OverHeight, pf24bit);
  for (int y = 0; y < OverHeight; ++y)
    for (int x = 0; x < OverWidth; ++x) image.SetRgb(x, y, Teal);
  return image;
}

// The pages of the document, and what their printing copy left out.
struct TPagedDocument {
  TPageMetafileList Pages;
  std::vector<TLeftOutPictures::TItem> LeftOut;
};

TPagedDocument Paged(const TTempDirectory& dir, const std::string& html) {
  THtmlTestDocument document;
  document.Load("<html><body>" + html + "</body></html>", dir.PathOf("doc.html"));
  TPageRenderer renderer(document.Document(), PartPageWidth, PartPageHeight);
  TPagedDocument paged;
  while (std::unique_ptr<TMetafile> page = renderer.NextPage()) paged.Pages.push_back(std::move(page));
  paged.LeftOut = renderer.LeftOutPictures().Items();
  return paged;
}

// How many points of a rectangle of the picture show teal (within the JPEG's error).
int TealPoints(const TBitmap& picture, const TRect& area) {
  int teal = 0;
  for (int y = area.Top; y < area.Bottom; ++y)
    for (int x = area.Left; x < area.Right; ++x) {
      const uint32_t rgb = picture.Image().GetRgb(x, y);
      teal += std::abs(int(rgb >> 16) - 0x00) <= 6 && std::abs(int(rgb >> 8 & 0xFF) - 0x80) <= 6 &&
              std::abs(int(rgb & 0xFF) - 0x80) <= 6;
    }
  return teal;
}

TBitmap PlayedBack(const TMetafile& page) {
  TBitmap played(1, 1, pf24bit);
  page.AssignTo(played);
  return played;
}

struct TOverBudgetFile {
  const char* Name;
  std::string (*Bytes)();
};

void PrintTo(const TOverBudgetFile& c, std::ostream* os) { *os << c.Name; }

class PicturesOverTheBudget : public testing::TestWithParam<TOverBudgetFile> {};

TEST_P(PicturesOverTheBudget, PrintAtTheSizeTheirPagesShowThem) {
  TTempDirectory dir("wendrel-over-budget");
  dir.WriteFile(GetParam().Name, GetParam().Bytes());
  const TPixelBudget budget(LoweredBudget);
  const std::string source = GetParam().Name;
  // Small: reduced to four pixels for each pixel shown; at its own size: as many as the
  // budget holds, cut at the page's right margin.
  for (const std::string& attributes : {std::string(" width=100 height=80"), std::string()}) {
    SCOPED_TRACE("<img" + attributes + ">");
    const TPagedDocument paged = Paged(dir, "<img src=\"" + source + "\"" + attributes + ">");
    ASSERT_EQ(paged.Pages.size(), 1u);
    EXPECT_TRUE(paged.LeftOut.empty());
    const TRect inside = attributes.empty() ? TRect{300, 300, 400, 400} : TRect{40, 25, 80, 55};
    EXPECT_EQ(TealPoints(PlayedBack(*paged.Pages[0]), inside), inside.Width() * inside.Height());
    if (!attributes.empty()) {
      EXPECT_LT(paged.Pages[0]->Data().size(), size_t{400} * 320 * 4 + 65536);
    }
  }
  // On screen, decoded at the size it is drawn at.
  THtmlTestDocument document;
  document.Load("<html><body><img src=\"" + source + "\" width=100 height=80></body></html>", dir.PathOf("doc.html"));
  document.LayOut(PartPageWidth);
  TBitmap screen(PartPageWidth, 200, pf24bit);
  document.PaintOnto(screen);
  EXPECT_EQ(TealPoints(screen, {40, 25, 80, 55}), 40 * 30);
}

INSTANTIATE_TEST_SUITE_P(Kinds, PicturesOverTheBudget,
                         testing::Values(TOverBudgetFile{"picture.png", [] { return EncodePng(TealPicture(), false); }},
                                         TOverBudgetFile{"picture.jpg",
                                                         [] { return EncodeJpeg(TealPicture(), 90); }}),
                         [](const testing::TestParamInfo<TOverBudgetFile>& info) {
                           return std::string(info.param.Name).substr(8);
                         });

struct TLeftOutFile {
  const char* Name;
  std::string (*Bytes)();
  const char* Reason;
};

void PrintTo(const TLeftOutFile& c, std::ostream* os) { *os << c.Name; }

class PicturesLeftOutOfPages : public testing::TestWithParam<TLeftOutFile> {};

TEST_P(PicturesLeftOutOfPages, AreNotedWithWhy) {
  TTempDirectory dir("wendrel-left-out");
  dir.WriteFile("picture.png", GetParam().Bytes());
  const TPixelBudget budget(LoweredBudget);
  const TPagedDocument paged = Paged(dir, "<p>before</p><img src=\" picture.png \" width=300><p>after</p>");
  ASSERT_EQ(paged.Pages.size(), 1u);
  EXPECT_EQ(TealPoints(PlayedBack(*paged.Pages[0]), {0, 0, PartPageWidth, PartPageHeight}), 0);
  ASSERT_EQ(paged.LeftOut.size(), 1u);
  EXPECT_EQ(StringToUtf8(paged.LeftOut[0].Source), "picture.png");
  EXPECT_EQ(StringToUtf8(paged.LeftOut[0].Reason), GetParam().Reason);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, PicturesLeftOutOfPages,
    testing::Values(TLeftOutFile{"Interlaced",
                                 [] { return RunTool("ppmmake rgb:00/80/80 1200 1000 | pnmtopng -interlace"); },
                                 "it has 1,200 x 1,000 pixels, and an interlaced PNG is decoded only whole, which "
                                 "takes at most 1,000,000 pixels"},
                    TLeftOutFile{"BrokenData",
                                 [] {
                                   std::string png = EncodePng(TealPicture(), false);
                                   png[png.size() / 2] ^= 0x55;  // its checksum no longer holds
                                   return png;
                                 },
                                 "its picture data is broken"}),
    [](const testing::TestParamInfo<TLeftOutFile>& info) { return std::string(info.param.Name); });

}  // namespace
