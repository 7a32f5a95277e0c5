#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "html/document/floats/ImageSizing.h"
#include "html/document/floats/ImageObj.h"
#include "html/foundation/css/PropertyIndex.h"
#include "platform/gdi/bitmaps/Bitmap.h"
#include "tests/html/document/parser/ParsedDocument.h"
#include "tests/support/TempDirectory.h"

namespace {
TEST(ImageSizing, EveryCombinationOfSpecifiedSizes) {
  struct Case {
    const char* what;
    TImageSizeRequest request;
    int width, height;
    bool fixed;
  } cases[] = {
      // image w, h; given w, h; w%, h%; room w, h
      {"own size", {200, 50, -1, -1, false, false, 400, 300}, 200, 50, true},
      {"both given", {200, 50, 30, 70, false, false, 400, 300}, 30, 70, true},
      {"height only keeps aspect", {200, 50, -1, 100, false, false, 400, 300}, 400, 100, true},
      {"width only keeps aspect", {200, 50, 100, -1, false, false, 400, 300}, 100, 25, true},
      {"aspect rounds halves away", {3, 1, -1, 1, false, false, 0, 0}, 3, 1, true},
      {"aspect rounds to nearest", {200, 3, 100, -1, false, false, 0, 0}, 100, 2, true},
      {"width percent, height in aspect", {200, 50, 50, -1, true, false, 400, 300}, 200, 50, false},
      {"width percent, height percent", {200, 50, 50, 10, true, true, 400, 300}, 200, 30, false},
      {"width percent, height pixels", {200, 50, 25, 80, true, false, 400, 300}, 100, 80, false},
      {"height percent, width in aspect", {200, 50, -1, 50, false, true, 400, 300}, 600, 150, false},
      {"height percent, width pixels", {200, 50, 33, 50, false, true, 400, 300}, 33, 150, false},
      {"percent of odd room rounds", {10, 10, 50, -1, true, false, 401, 0}, 201, 201, false},
      // A room without a height of its own: a percentage height counts as not given.
      {"height percent, room without height", {200, 50, -1, 100, false, true, 400, AutoSentinel}, 200, 50, false},
      {"height percent, room without height, width pixels", {200, 50, 100, 100, false, true, 400, AutoSentinel},
       100, 25, false},
      {"both percent, room without height", {200, 50, 50, 100, true, true, 400, AutoSentinel}, 200, 50, false},
      // Nothing divides by zero.
      {"image of width 0, height given", {0, 50, -1, 100, false, false, 400, 300}, 0, 100, true},
      {"image of height 0, width given", {200, 0, 100, -1, false, false, 400, 300}, 100, 0, true},
      {"empty image, width percent", {0, 0, 50, -1, true, false, 400, 300}, 200, 0, false},
      {"empty image, height percent", {0, 0, -1, 50, false, true, 400, 300}, 0, 150, false},
      {"zero room", {200, 50, 50, -1, true, false, 0, 0}, 0, 0, false},
      {"negative room", {200, 50, 50, 50, true, true, -20, -8}, 0, 0, false},
      // A side worked out beyond the bound of every length is held to it: products beyond 32
      // bits, and a picture one pixel wide and a million high shown 30 wide (its own height
      // would be 30 million pixels, some 28,000 pages).
      {"huge aspect", {1, INT_MAX, 100000, -1, false, false, 0, 0}, 65535, 65535, true},
      {"huge room", {2, 1, 100, -1, true, false, INT_MAX, 0}, 65535, 65535, false},
      {"one pixel wide, a million high, given a width", {1, 1000000, 30, -1, false, false, 400, 300}, 30, 65535, true},
      {"one pixel wide, a million high, own size", {1, 1000000, -1, -1, false, false, 400, 300}, 1, 65535, true},
      {"a million wide, given a height", {1000000, 1, -1, 30, false, false, 400, 300}, 65535, 30, true},
  };
  for (const Case& c : cases) {
    const TImageSize size = ComputeImageSize(c.request);
    EXPECT_EQ(size.Width, c.width) << c.what;
    EXPECT_EQ(size.Height, c.height) << c.what;
    EXPECT_EQ(size.Fixed, c.fixed) << c.what;
  }
}

TEST(ImageSizing, ScaleClamped) {
  EXPECT_EQ(ScaleClamped(5, 3, 0), 0);
  EXPECT_EQ(ScaleClamped(5, 1, 2), 3);   // 2.5 away from zero
  EXPECT_EQ(ScaleClamped(7, 1, 2), 4);   // 3.5
  EXPECT_EQ(ScaleClamped(INT64_MAX, INT64_MAX, 1), INT_MAX);
  EXPECT_EQ(ScaleClamped(-5, 3, 1), 0);
}

// Pictures whose height is a percentage, in documents laid out in a room 600 pixels high: the
// percentage is taken of the height of the block that holds the picture. A block of automatic
// height has none in a standards document, where the picture keeps its own size (a logo of
// height 100 % in a navigation bar stays a logo, as a browser shows it); in quirks mode it is
// taken of the room's height, as old pages expect.
const TImageObj* FirstPicture(const ThtDocument& document) {
  std::vector<const TSection*> sections;
  CollectSections(document, sections);
  for (const TSection* section : sections)
    for (int i = 0; i < section->FloatingObjects().Count(); ++i)
      if (const auto* image = dynamic_cast<const TImageObj*>(section->FloatingObjects().Items(i))) return image;
  return nullptr;
}

// A BMP picture of the size in a folder of the test's own.
std::string PictureFile(const TTempDirectory& folder, int width, int height) {
  const std::string picture = folder.PathOf("picture.bmp");
  TBitmap(width, height, pf24bit).SaveToFile(Utf8ToString(picture));
  return picture;
}

// The document's first picture, laid out at a width of 2000 in a room 600 high (quirks or not),
// with the document's height.
struct TLaidOutPicture {
  TLaidOutPicture(const std::string& body, bool quirks)
      : Parsed(std::string(quirks ? "" : "<!DOCTYPE html>") + "<html><body>" + body + "</body></html>", quirks) {
    Parsed.Parse();
    int scrollWidth = 0, cursor = 0;
    Height = Parsed.document.DoLogic(Parsed.document.MeasureCanvas(), 0, 2000, 600, scrollWidth, cursor);
    Picture = FirstPicture(Parsed.document);
  }
  TParsedDocument Parsed;
  int Height = 0;
  const TImageObj* Picture = nullptr;
};

TEST(PercentHeightPictures, TakenOfTheHoldingBlocksHeightOnly) {
  const TTempDirectory folder("wendrel-percent");
  const std::string picture = PictureFile(folder, 40, 20);
  const std::string img = "<img src='" + picture + "' style='height: 100%'>";
  const struct {
    const char* name;
    std::string body;
    bool quirks;
    int width, height;
  } cases[] = {
      {"in a positioned bar", "<div style='position: absolute; top: 0'><div><a>" + img + "</a></div></div>", false,
       40, 20},
      {"in a plain block", "<div>" + img + "</div>", false, 40, 20},
      {"by attribute", "<p><img src='" + picture + "' height='50%'></p>", false, 40, 20},
      {"in a block of fixed height", "<div style='height: 90px'>" + img + "</div>", false, 180, 90},
      // The room's height less the body's margins.
      {"quirks: in a plain block", "<div>" + img + "</div>", true, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const TLaidOutPicture laidOut(c.body, c.quirks);
    const TImageObj* image = laidOut.Picture;
    ASSERT_NE(image, nullptr);
    EXPECT_FALSE(image->ShowsStockImage());
    if (c.quirks) {
      EXPECT_GT(image->BoxHeight, 550);
      EXPECT_EQ(image->BoxWidth, 2 * image->BoxHeight);
    } else {
      EXPECT_EQ(image->BoxWidth, c.width);
      EXPECT_EQ(image->BoxHeight, c.height);
    }
  }
}

// A picture one pixel wide and a million high: the height its proportions give it at a
// given width, or its own, is held to the bound of every length (28,654 pages otherwise).
TEST(PictureSizes, AHeightFromTheProportionsIsHeldToTheLengthBound) {
  const TTempDirectory folder("wendrel-tall");
  const std::string picture = PictureFile(folder, 1, 1000000);
  const struct {
    const char* name;
    std::string body;
    int width, height;
  } cases[] = {
      {"given a width", "<img src='" + picture + "' width=30>", 30, 65535},
      {"at its own size", "<img src='" + picture + "'>", 1, 65535},
      {"beside a float", "<div style='float:left;width:100px'>f</div><p><img src='" + picture + "' width=30></p>", 30,
       65535},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const TLaidOutPicture laidOut(c.body, false);
    ASSERT_NE(laidOut.Picture, nullptr);
    EXPECT_FALSE(laidOut.Picture->ShowsStockImage());
    EXPECT_EQ(laidOut.Picture->BoxWidth, c.width);
    EXPECT_EQ(laidOut.Picture->BoxHeight, c.height);
    EXPECT_LT(laidOut.Height, 70000);
  }
}

}  // namespace
