// Pictures larger than a page, through the export into a PDF, read back with pdfimages: each
// page's image holds the part of the picture the page shows, at the picture's own
// resolution, never the whole picture again on every page; shrunk to fit the page, a
// picture goes in with no more pixels than the shrunk page shows of it four times over.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/gdi/bitmaps/DibImage.h"
#include "platform/gdi/codecs/PngCodec.h"
#include "tests/export/ExportTestPages.h"
#include "tests/export/ViewerToPdfFixture.h"

namespace {

// An opaque picture of the size, each row a colour of its own.
std::string RowsPng(int width, int height) {
  TDibImage image(width, height, pf24bit);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) image.SetRgb(x, y, static_cast<uint32_t>(y * 97 % 251) << 8 | (y & 0xFF));
  return EncodePng(image, false);
}

struct TPartPictureCase {
  const char* Name;
  int Width, Height, Uses;
};

void PrintTo(const TPartPictureCase& c, std::ostream* os) { *os << c.Name; }

class PicturePartsOfPages : public ViewerToPdf, public testing::WithParamInterface<TPartPictureCase> {};

TEST_P(PicturePartsOfPages, EachPageHoldsThePartItShowsAtItsOwnResolution) {
  const TPartPictureCase& c = GetParam();
  dir.WriteFile("picture.png", RowsPng(c.Width, c.Height));
  std::string html = "<html><body>";
  for (int i = 0; i < c.Uses; ++i) html += "<img src=\"picture.png\"> ";
  // A4 with margins of 1 cm: pages of 718 x 1047 pixels.
  const std::string pdf = Convert(html + "</body></html>", 1.0);
  const int pages = std::stoi(PdfInfoField(pdf, "Pages"));
  ASSERT_GE(pages, c.Height / 1047);
  const std::vector<TListedImage> images = ListedImages(pdf);
  ASSERT_FALSE(images.empty());
  int rows = 0;
  for (const TListedImage& image : images) {
    SCOPED_TRACE(testing::Message() << "page " << image.Page << ": " << image.Width << " x " << image.Height);
    EXPECT_LE(image.Width, std::min(c.Width, 718 + 2));
    EXPECT_LE(image.Height, 1047 + 2);
    EXPECT_EQ(image.XPpi, 96);  // a picture pixel for each pixel of the page
    rows += image.Height;
  }
  // Together the pages show every row of every place (a row or two where pages meet may
  // show twice).
  EXPECT_GE(rows, c.Height * c.Uses);
}

INSTANTIATE_TEST_SUITE_P(Pictures, PicturePartsOfPages,
                         testing::Values(TPartPictureCase{"TallAndNarrowThreeTimes", 1, 4000, 3},
                                         TPartPictureCase{"WiderAndTallerThanThePage", 1500, 2500, 1}),
                         [](const testing::TestParamInfo<TPartPictureCase>& info) { return std::string(info.param.Name); });

struct TFitPictureCase {
  const char* Name;
  int Width;
  bool Reduced;  // else it goes in with its own pixels
};

void PrintTo(const TFitPictureCase& c, std::ostream* os) { *os << c.Name; }

class PicturesShrunkToFit : public ViewerToPdf, public testing::WithParamInterface<TFitPictureCase> {};

// With "Scale to fit" the page is laid out as wide as the picture and shrunk onto the paper:
// the picture is shown at about 718 pixels of the PDF's 96 per inch, which four pixels for
// each pixel shown (384 per inch) serve.
TEST_P(PicturesShrunkToFit, GoInAtNoMoreThanFourPixelsForEachPixelShown) {
  const TFitPictureCase& c = GetParam();
  dir.WriteFile("picture.png", RowsPng(c.Width, 40));
  const std::string pdf = Convert("<html><body><p>before</p><img src=\"picture.png\"><p>after</p></body></html>", 1.0,
                                  false, true);
  EXPECT_EQ(PdfInfoField(pdf, "Pages"), "1");
  const std::vector<TListedImage> images = ListedImages(pdf);
  ASSERT_EQ(images.size(), 1u);
  const TListedImage& image = images[0];
  SCOPED_TRACE(testing::Message() << image.Width << " x " << image.Height << " at " << image.XPpi << " per inch");
  EXPECT_LE(image.XPpi, 4 * 96);
  if (c.Reduced) {
    EXPECT_GE(image.XPpi, 4 * 96 - 2);
    EXPECT_LT(image.Width, c.Width);
  } else {
    EXPECT_EQ(image.Width, c.Width);
    EXPECT_EQ(image.Height, 40);
  }
}

INSTANTIATE_TEST_SUITE_P(Pictures, PicturesShrunkToFit,
                         testing::Values(TFitPictureCase{"SixTimesThePageWidth", 6000, true},
                                         TFitPictureCase{"TwiceThePageWidth", 1500, false}),
                         [](const testing::TestParamInfo<TFitPictureCase>& info) { return std::string(info.param.Name); });

}  // namespace
