// Documents printed as their authors styled them, read back with poppler: what the style
// hides stays hidden (Doxygen's inherited-member rows, HAProxy's menus inside preformatted
// keywords) and what it shows inside that shows (a visible block inside a hidden one); list
// markers stand beside their items' lines where floats moved them.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/export/ExportTestPages.h"
#include "tests/export/ViewerToPdfFixture.h"
#include "tests/support/PdfWords.h"
#include "tests/support/Pictures.h"

namespace {

bool IsRedInk(uint32_t rgb) { return (rgb >> 16) > 150 && ((rgb >> 8) & 0xFF) < 110 && (rgb & 0xFF) < 110; }
bool IsBlueInk(uint32_t rgb) { return (rgb >> 16) < 110 && ((rgb >> 8) & 0xFF) < 110 && (rgb & 0xFF) > 150; }

bool IsInk(uint32_t rgb) { return (rgb >> 16) < 100 && ((rgb >> 8) & 0xFF) < 100 && (rgb & 0xFF) < 100; }

int CountPixels(const TTestPicture& page, bool (*test)(uint32_t), int x0 = 0, int y0 = 0, int x1 = 1 << 20,
                int y1 = 1 << 20) {
  int n = 0;
  for (int y = std::max(0, y0); y < std::min(page.Height, y1); ++y)
    for (int x = std::max(0, x0); x < std::min(page.Width, x1); ++x) n += test(page.Rgb(x, y));
  return n;
}

const TPdfWord* FindWord(const std::vector<TPdfWord>& words, const std::string& text) {
  for (const TPdfWord& w : words)
    if (w.Text == text) return &w;
  return nullptr;
}

void ExpectWords(const std::string& text, std::initializer_list<const char*> shown,
                 std::initializer_list<const char*> hidden) {
  for (const char* word : shown) EXPECT_NE(text.find(word), std::string::npos) << word << " missing in\n" << text;
  for (const char* word : hidden) EXPECT_EQ(text.find(word), std::string::npos) << word << " printed in\n" << text;
}

// Doxygen's rows of inherited members: "memitem:<hash>" is one class name, so the rule for
// .memitem (red here, display:table in Doxygen's sheet) does not reach them and .inherit
// hides them.
TEST_F(ViewerToPdf, ClassNamesWithAColonAreMatchedWhole) {
  const std::string pdf = Convert(
      "<html><head><style>.memitem { display: table; color: red } .inherit { display: none }</style></head><body>"
      "<table><tr class=\"memitem:a1b2c3 inherit pub_methods_classExiv2_1_1Image\"><td>InheritedRow</td></tr>"
      "<tr class=\"memdesc:a1b2c3 inherit pub_methods_classExiv2_1_1Image\"><td>InheritedDesc</td></tr>"
      "<tr class=\"memitem:d4e5f6\"><td>OwnRow</td></tr></table>"
      "<p class=\"memitem:a1 inherit\">HiddenPara</p><p>EndWords</p></body></html>",
      1);
  ExpectWords(PdfPageText(pdf, 1), {"OwnRow", "EndWords"}, {"InheritedRow", "InheritedDesc", "HiddenPara"});
  EXPECT_EQ(CountPixels(RasterisePdfPage(pdf, 1), IsRedInk), 0);
}

// Hidden content inside PRE is neither drawn nor in the text, and takes no room: a block
// element PRE otherwise drops (HAProxy's menu list inside a keyword's span), and a link
// inside a hidden inline element.
TEST_F(ViewerToPdf, HiddenContentInsidePreformattedText) {
  const std::string pdf = Convert(
      "<html><head><style>.menu { display: none } .menu li, .gone { color: red }</style></head><body><pre>"
      "Run the \"<span class=dd><a href='#p'>prompt</a><ul class=menu><li class=head>MenuHeader</li>"
      "<li><a href='#x'>MenuLink</a></li><li><ul><li>NestedItem</li></ul></li></ul></span>\" command\n"
      "Second <b class=gone style='display:none'>GoneBold <a href='#g'>GoneLink</a> <img src=x.png></b>line\n"
      "<span style='display:none'>Unclosed to the end\nof the PRE</pre><p>AfterPre</p></body></html>",
      1);
  const std::string text = PdfPageText(pdf, 1);
  ExpectWords(text, {"prompt", "command", "Second", "line", "AfterPre"},
              {"Menu", "Nested", "Gone", "Unclosed", "PRE"});
  EXPECT_EQ(CountPixels(RasterisePdfPage(pdf, 1), IsRedInk), 0);
  const std::vector<TPdfWord> words = PdfWords(pdf);
  const TPdfWord *prompt = FindWord(words, "\"prompt\""), *command = FindWord(words, "command");
  ASSERT_TRUE(prompt && command) << text;
  EXPECT_NEAR(prompt->YMin, command->YMin, 1);
  EXPECT_LT(command->XMin - prompt->XMax, 12);  // one blank between them
}

// visibility:hidden on a block hides its own text, background and border, and a floated
// picture of its text; a child block made visible again shows.
TEST_F(ViewerToPdf, VisibleBlockInsideAHiddenOne) {
  const std::string pdf = Convert(
      "<html><body><div style='visibility:hidden; background:red; border:3px solid red; color:red'>"
      "HiddenWords<div style='visibility:visible; color:blue'>VisibleChild</div>"
      "<p>HiddenToo</p><div style='visibility:visible; background:blue; height:20px'></div></div>"
      "<p>EndWords</p></body></html>",
      1);
  ExpectWords(PdfPageText(pdf, 1), {"VisibleChild", "EndWords"}, {"HiddenWords", "HiddenToo"});
  const TTestPicture page = RasterisePdfPage(pdf, 1);
  EXPECT_EQ(CountPixels(page, IsRedInk), 0);
  EXPECT_GT(CountPixels(page, IsBlueInk), 20 * 300);  // the visible child's background
}

// Lists beside a float (Sphinx's sidebar; a picture with a background): the lines of the
// items are moved right of the float, and so are their numbers and bullets, just left of
// each line; none is drawn under the float.
TEST_F(ViewerToPdf, ListMarkersStandBesideTheirLinesPastAFloat) {
  const std::string pdf = Convert(
      "<html><body style='margin:0'><div style='float:left; width:200px; height:300px; background:#00f'></div>"
      "<ol style='margin:0'><li>FirstItem</li><li>SecondItem</li></ol>"
      "<ul><li>BulletItem</li></ul></body></html>",
      1);
  // One point a pixel; the float covers 150 points from the left margin (1 cm).
  const double floatRight = 28.35 + 150;
  const std::vector<TPdfWord> words = PdfWords(pdf);
  for (auto [number, item] : {std::pair{"1.", "FirstItem"}, std::pair{"2.", "SecondItem"}}) {
    const TPdfWord *marker = FindWord(words, number), *line = FindWord(words, item);
    ASSERT_TRUE(marker && line) << number;
    EXPECT_GE(marker->XMin, floatRight - 1) << number;
    EXPECT_LE(marker->XMax, line->XMin) << number;
    EXPECT_LT(line->XMin - marker->XMax, 15) << number;
  }
  const TPdfWord* bulleted = FindWord(words, "BulletItem");
  ASSERT_TRUE(bulleted);
  const TTestPicture page = RasterisePdfPage(pdf, 1);
  EXPECT_EQ(CountPixels(page, IsInk, 30, 30, int(floatRight) - 2, 250), 0);  // nothing under the float
  EXPECT_GT(CountPixels(page, IsInk, int(floatRight) + 1, int(bulleted->YMin), int(bulleted->XMin) - 1,
                        int(bulleted->YMax)),
            4);
}

}  // namespace
