/*
 * Builds small documents, lays them out and paints them, then checks single pixels at coordinates
 * worked out from the styles: backgrounds, borders, nested boxes, image tiles, clipping, list
 * markers, a rule and which overlapping box paints on top. BlockPaintTest builds blocks through
 * the fixture and paints them at 300 by 200 with PaintSceneBothWays. The paint-order test instead
 * parses HTML, runs DoLogic and paints both to screen and to a printed page, then counts dark and
 * yellow pixels in the text's rows. Tests that use WriteStripes remove the image file they wrote
 * when they end.
 */
#include <filesystem>
#include <fstream>
#include <functional>
#include <unistd.h>

#include "html/document/blocks/HorzLine.h"
#include "html/document/blocks/ListItem.h"
#include "html/document/inline/Section.h"
#include "html/foundation/shared/TextTokens.h"
#include "html/foundation/images/ImageCache.h"
#include "platform/gdi/bitmaps/Bitmap.h"
#include "platform/rtl/Unicode.h"
#include "tests/html/document/ScenePainting.h"
#include "tests/html/document/blocks/BlockFixture.h"
#include "tests/html/document/paging/PagingFixture.h"
#include "tests/html/document/parser/ParsedDocument.h"

namespace {
namespace fs = std::filesystem;

// Every Paint lays out at SceneWidth, so right-hand positions such as the border at 286 are
// counted from 300.
constexpr int SceneWidth = 300, SceneHeight = 200;

struct BlockPaintTest : BlockFixture {
  std::unique_ptr<TBitmap> Paint(const std::string& name) {
    // Layout must come before painting, since the rects and baselines the tests read and paint
    // from are set by it.
    LayOut(SceneWidth);
    return PaintSceneBothWays(document, SceneWidth, SceneHeight, "block-scenes", name);
  }

  // A list item with one line of text; its marker sits on that line's baseline.
  TBlockLI& AddItem(TCellBasic& cell, const String& listTag, int level, int number, Char type, const String& style = u"") {
    // The properties pushed here are shared by the item and its section; the Pop at the end of the
    // method must match this Push.
    TProperties& props = Push(u"li", style);
    auto item = std::make_unique<TBlockLI>(&document, nullptr, level, number, type, false, listTag, &cell, props);
    auto section = std::make_unique<TSection>(&document, true, nullptr, props, nullptr);
    TokenObj token;
    // Each of the four characters of "Item" goes into one token, which is why FinishText and
    // AddSection are given 4.
    for (Char c : String(u"Item")) token.AppendChar(c, 0);
    section->AddTokenObj(token);
    section->FinishText(4);
    item->ContentCell->AddSection(std::move(section), 4);
    // The reference is taken before the unique_ptr is moved into the cell, which then owns the
    // item; the reference stays usable for as long as the cell keeps it.
    TBlockLI& result = *item;
    cell.AddSection(std::move(item), 0);
    Pop();
    return result;
  }
};

// Traced on the left and top: margin 10, border 4 and padding 6 put the content at 20, so the
// inner block's 20px margin puts it at x 40 to 90 and y 20 to 30.
TEST_F(BlockPaintTest, BackgroundBorderAndNestedBox) {
  TBlock& outer = AddBlock(document, u"div",
                           u"margin: 10px; padding: 6px; border: 4px solid blue; background-color: red; height: 40px");
  TBlock& inner = AddBlock(*outer.ContentCell, u"div", u"margin-left: 20px; width: 50px; height: 10px; "
                                                       u"background-color: lime");
  AddBlock(document, u"div", u"margin-left: 10px; width: 30px; height: 8px; border-top: 3px dashed black; "
                             u"visibility: hidden; background-color: blue");
  auto picture = Paint("background-border");
  TCanvas& c = picture->Canvas();
  EXPECT_EQ(c.Pixel(5, 5), clWhite);      // margin
  EXPECT_EQ(c.Pixel(11, 30), clBlue);     // left border band
  EXPECT_EQ(c.Pixel(100, 11), clBlue);    // top border band
  EXPECT_EQ(c.Pixel(100, 69), clBlue);    // bottom border band: 10 + 4 + 6 + 40 + 6 = 66 .. 70
  EXPECT_EQ(c.Pixel(100, 70), clWhite);
  EXPECT_EQ(c.Pixel(15, 30), clRed);      // padding
  EXPECT_EQ(c.Pixel(285, 30), clRed);
  EXPECT_EQ(c.Pixel(286, 30), clBlue);    // right border: 300 - 10 - 4 = 286
  EXPECT_EQ(inner.BorderRect, (TRect{40, 20, 90, 30}));
  EXPECT_EQ(c.Pixel(40, 20), clLime);
  EXPECT_EQ(c.Pixel(89, 29), clLime);
  EXPECT_EQ(c.Pixel(90, 29), clRed);
  EXPECT_EQ(c.Pixel(20, 85), clWhite);    // the hidden block paints nothing
}

// A 10 x 10 picture: five rows red over five rows blue.
String WriteStripes(const std::string& name) {
  // Rows 0 to 4 are red and rows 5 to 9 blue; the tests below rely on this 10-row period.
  TBitmap bitmap(10, 10, pf24bit);
  bitmap.Canvas().Brush().SetColor(clRed);
  bitmap.Canvas().FillRect(TRect{0, 0, 10, 5});
  bitmap.Canvas().Brush().SetColor(clBlue);
  bitmap.Canvas().FillRect(TRect{0, 5, 10, 10});
  // Adding the process id keeps test processes that run at the same time from writing to the same
  // file.
  const fs::path path = fs::temp_directory_path() / (name + std::to_string(getpid()) + ".bmp");
  bitmap.SaveToFile(Utf8ToString(path.string()));
  return Utf8ToString(path.string());
}

TEST_F(BlockPaintTest, BackgroundTilesOfATallBlockFollowTheScrollPosition) {
  const String path = WriteStripes("stripes");
  AddBlock(document, u"div", u"height: 50000px; background-image: url(" + path + u")");
  // A window row y shows tile row (40003 + y) mod 10: rows 0 and 1 are tile rows 3 and 4 (red),
  // rows 2 to 6 are blue, and row 7 wraps to tile row 0 (red), as does row 197.
  document.YOffset = 40003;  // window row 0 is row 3 of a tile
  auto picture = Paint("background-tiles-scrolled");
  TCanvas& c = picture->Canvas();
  for (int x : {0, 7, 155, 299}) {
    EXPECT_EQ(c.Pixel(x, 0), clRed);
    EXPECT_EQ(c.Pixel(x, 1), clRed);
    EXPECT_EQ(c.Pixel(x, 2), clBlue);
    EXPECT_EQ(c.Pixel(x, 6), clBlue);
    EXPECT_EQ(c.Pixel(x, 7), clRed);
    EXPECT_EQ(c.Pixel(x, 197), clRed);
  }
  // The offset is reset before the fixture tears the document down.
  document.YOffset = 0;
  fs::remove(StringToUtf8(path));
}

TEST_F(BlockPaintTest, UnrepeatedBackgroundSitsAtItsPosition) {
  const String path = WriteStripes("single");
  AddBlock(document, u"div", u"height: 100px; padding: 5px; background-color: lime; background-image: url(" + path +
                                 u"); background-repeat: no-repeat; background-position: 20px 30px");
  auto picture = Paint("background-single");
  TCanvas& c = picture->Canvas();
  // The position counts from the padding box's corner (0, 0).
  EXPECT_EQ(c.Pixel(25, 32), clRed);
  EXPECT_EQ(c.Pixel(29, 39), clBlue);
  EXPECT_EQ(c.Pixel(30, 39), clLime);
  EXPECT_EQ(c.Pixel(25, 40), clLime);
  EXPECT_EQ(c.Pixel(19, 32), clLime);
  fs::remove(StringToUtf8(path));
}

TEST_F(BlockPaintTest, OverflowHiddenClipsTheContent) {
  TBlock& box = AddBlock(document, u"div", u"overflow: hidden; width: 100px; height: 20px; background-color: yellow");
  AddBlock(*box.ContentCell, u"div", u"width: 200px; height: 50px; background-color: green");
  auto picture = Paint("overflow-hidden");
  TCanvas& c = picture->Canvas();
  // The 200 by 50 child shows only inside its 100 by 20 parent.
  EXPECT_EQ(c.Pixel(50, 10), clGreen);
  EXPECT_EQ(c.Pixel(150, 10), clWhite);
  EXPECT_EQ(c.Pixel(50, 30), clWhite);
}

TEST_F(BlockPaintTest, ListMarkersSitLeftOfTheContentOnTheBaseline) {
  TBlock& list = AddBlock(document, u"ul", u"margin: 0px");
  // The tests name the markers by level 1, 2 and 3; the fourth item, numbered 4 in the 'I' style,
  // prints "IV.".
  TBlockLI& disc = AddItem(*list.ContentCell, u"ul", 1, 1, 0);
  TBlockLI& circle = AddItem(*list.ContentCell, u"ul", 2, 1, 0);
  TBlockLI& square = AddItem(*list.ContentCell, u"ul", 3, 1, 0);
  TBlockLI& roman = AddItem(*list.ContentCell, u"ol", 1, 4, u'I');
  auto picture = Paint("list-markers");
  TCanvas& c = picture->Canvas();
  for (TBlockLI* item : {&disc, &circle, &square, &roman}) ASSERT_GT(item->FirstLine.Baseline, 0);
  // Items' ContentLeft counts from the list's content, so the two are added to get a window x.
  const int x = list.ContentLeft + disc.ContentLeft;  // every item's content edge
  EXPECT_EQ(c.Pixel(x - 13, disc.FirstLine.Baseline - 3), clBlack);
  EXPECT_EQ(c.Pixel(x - 17, disc.FirstLine.Baseline - 3), clWhite);
  EXPECT_EQ(c.Pixel(x - 16, circle.FirstLine.Baseline - 5), clBlack);  // the ring
  EXPECT_EQ(c.Pixel(x - 13, circle.FirstLine.Baseline - 5), clWhite);  // its open middle
  EXPECT_EQ(c.Pixel(x - 15, square.FirstLine.Baseline - 6), clBlack);
  EXPECT_EQ(c.Pixel(x - 11, square.FirstLine.Baseline - 2), clBlack);
  EXPECT_EQ(c.Pixel(x - 10, square.FirstLine.Baseline - 2), clWhite);
  // "IV." ends 10 pixels left of the content edge.
  int inkLeft = SceneWidth, inkRight = -1;
  // Ink is bounded over the 13 rows ending at the baseline and left of the content edge, giving
  // the marker's leftmost and rightmost dark columns.
  for (int y = roman.FirstLine.Baseline - 12; y <= roman.FirstLine.Baseline; ++y)
    for (int px = 0; px < x; ++px)
      if (c.Pixel(px, y) != clWhite) inkLeft = std::min(inkLeft, px), inkRight = std::max(inkRight, px);
  EXPECT_LT(inkRight, x - 10);
  EXPECT_GT(inkRight, x - 14);
  // The left bound being past 5 checks that the whole numeral is drawn inside the window, not cut
  // at its left edge.
  EXPECT_GT(inkLeft, 5);
}

TEST_F(BlockPaintTest, MarkerImageStandsOnTheBaseline) {
  const String path = WriteStripes("marker");
  TBlock& list = AddBlock(document, u"ul", u"margin: 0px");
  TBlockLI& item = AddItem(*list.ContentCell, u"ul", 1, 1, 0, u"list-style-image: url(" + path + u")");
  auto picture = Paint("list-marker-image");
  TCanvas& c = picture->Canvas();
  const int x = list.ContentLeft + item.ContentLeft;
  ASSERT_GT(item.FirstLine.Baseline, 10);
  // The 10 by 10 image stands with its last row just above the baseline: columns x - 16 to x - 7,
  // so it ends 6 pixels left of the content edge.
  EXPECT_EQ(c.Pixel(x - 16, item.FirstLine.Baseline - 10), clRed);
  EXPECT_EQ(c.Pixel(x - 7, item.FirstLine.Baseline - 1), clBlue);
  EXPECT_EQ(c.Pixel(x - 6, item.FirstLine.Baseline - 1), clWhite);
  EXPECT_EQ(c.Pixel(x - 16, item.FirstLine.Baseline), clWhite);
  fs::remove(StringToUtf8(path));
}

TEST_F(BlockPaintTest, RuleIsShadedOrFilled) {
  TProperties& props = Push(u"hr", u"margin: 0px");
  TAttributeList attributes;
  attributes.Add(new TAttribute(49, 0, u"NOSHADE", u"", 1252));
  attributes.Add(new TAttribute(68, 6, u"SIZE", u"6", 1252));
  attributes.Add(new TAttribute(WidthAttrSy, 100, u"WIDTH", u"100", 1252));
  // The rule object is reached through hr after ownership moves into the document.
  auto rule = std::make_unique<THRBlock>(&document, &attributes, &document, props);
  THRBlock& hr = *rule;
  document.AddSection(std::move(rule), 0);
  Pop();
  auto picture = Paint("rule");
  TCanvas& c = picture->Canvas();
  EXPECT_EQ(hr.Rule->RuleWidth, 100);
  // A width of 100 in a 300-wide scene leaves 100 on each side; with SIZE 6 the checked black
  // corners span x 100 to 199 and rows 0 to 5.
  EXPECT_EQ(hr.BoxAt(MarginLeft), 100);  // centred in 300
  EXPECT_EQ(c.Pixel(100, 0), clBlack);
  EXPECT_EQ(c.Pixel(199, 5), clBlack);
  EXPECT_EQ(c.Pixel(150, 3), clWhite);
  EXPECT_EQ(c.Pixel(200, 3), clWhite);
}

// Which of two overlapping blocks paints on top: a later block pulled up by a negative margin
// over a line of text, on screen (straight and through a metafile) and on a printed page.
// A positioned box (relative or sticky) with z-index 0 or auto paints above the in-flow blocks
// and floats beside it; boxes of one layer paint in document order, and a negative z-index
// stays below the flow.
constexpr int OrderWidth = 300, OrderHeight = 120;

// The first block's text lies in rows 0 to about 23; the yellow block is pulled up over it.
const char* const OrderSheet =
    "<style>body { margin: 0; font-size: 20px } p { margin: 0 } "
    ".cover { margin-top: -30px; height: 60px; background-color: #ffff00 }</style>";

// textOnTop tells whether the text's ink must still show where the yellow block covers it.
struct OrderCase {
  const char* name;
  const char* body;
  bool textOnTop;
};

// All three colour bytes under 100 counts greyish anti-aliased text edges as ink, not only pure
// black.
bool IsDarkInk(TColor c) { return (c & 0xFF) < 100 && ((c >> 8) & 0xFF) < 100 && ((c >> 16) & 0xFF) < 100; }

// Dark pixels of the text's rows, and yellow ones, in the bitmap.
struct TInkCount {
  int dark = 0, yellow = 0;
};
// Rows 0 to 23 hold the first block's text (see the sheet's comment); 200 columns reach past the
// short words used.
TInkCount CountTextRows(TBitmap& bitmap) {
  TInkCount count;
  for (int y = 0; y < 24; ++y)
    for (int x = 0; x < 200; ++x) {
      const TColor c = bitmap.Canvas().Pixel(x, y);
      if (IsDarkInk(c)) ++count.dark;
      if (c == 0x00FFFF) ++count.yellow;  // TColor is 0x00BBGGRR
    }
  return count;
}

TEST(PositionedPaintOrder, PositionedTextPaintsAboveTheLaterBlockOverIt) {
  const OrderCase cases[] = {
      {"relative", "<p style='position: relative'>Positioned words</p><div class=cover></div>", true},
      // Its offset does not move a sticky box: the text stays in the rows the flow gives it.
      {"sticky", "<p style='position: sticky; top: 60px; left: 50px'>Positioned words</p><div class=cover></div>",
       true},
      {"relative with z-index 0", "<p style='position: relative; z-index: 0'>Positioned words</p><div class=cover></div>",
       true},
      // A short word beside the float, moved left onto it.
      {"above a float", "<div style='float: left; width: 250px; height: 60px; background-color: #ffff00'></div>"
                        "<p style='position: relative; left: -200px'>Up</p>",
       true},
      {"in-flow text", "<p>Plain words</p><div class=cover></div>", false},
      {"negative z-index", "<p style='position: relative; z-index: -1'>Positioned words</p><div class=cover></div>",
       false},
      {"later box positioned too",
       "<p style='position: relative'>Positioned words</p><div class=cover style='position: relative'></div>", false},
  };
  // Each case parses and lays out its own document, so no state passes from one case to the next.
  for (const OrderCase& c : cases) {
    SCOPED_TRACE(c.name);
    TParsedDocument parsed(std::string("<!DOCTYPE html><html><head>") + OrderSheet + "</head><body>" + c.body +
                           "</body></html>");
    parsed.Parse();
    ThtDocument& document = parsed.document;
    PagingViewer viewer;
    document.Viewer = &viewer;
    int scrollWidth = 0, cursor = 0;
    // Only the layout matters here; the width and cursor it writes back are not read.
    document.DoLogic(document.MeasureCanvas(), 0, OrderWidth, OrderHeight, scrollWidth, cursor);

    std::string file = c.name;
    // Spaces in the case name become hyphens, so the name can also serve as the name the scene is
    // painted under.
    for (char& ch : file)
      if (ch == ' ') ch = '-';
    const std::unique_ptr<TBitmap> screen =
        PaintSceneBothWays(document, OrderWidth, OrderHeight, "paint-order", file);
    const TInkCount shown = CountTextRows(*screen);
    // Without enough yellow in those rows the block would not be over the text, and a dark count
    // of zero would prove nothing.
    EXPECT_GT(shown.yellow, 1000) << "the yellow block lies over the text's rows";
    if (c.textOnTop) EXPECT_GT(shown.dark, 40) << "on screen";
    else EXPECT_EQ(shown.dark, 0) << "on screen";

    // At 120 pixels high, one page holds the whole document, so the printed order is checked on
    // the same rows as the screen.
    const TPageMetafileList pages = RenderPageMetafiles(document, OrderWidth, OrderHeight);
    ASSERT_EQ(pages.size(), 1u);
    const std::unique_ptr<TBitmap> page = PagingFixture::Raster(*pages[0]);
    const TInkCount printed = CountTextRows(*page);
    EXPECT_GT(printed.yellow, 1000) << "the yellow block lies over the text's rows on the page";
    if (c.textOnTop) EXPECT_GT(printed.dark, 40) << "on the page";
    else EXPECT_EQ(printed.dark, 0) << "on the page";
  }
}

}  // namespace
