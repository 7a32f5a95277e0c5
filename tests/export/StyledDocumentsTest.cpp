// Documents printed as their authors styled them, read back with poppler: what the style
// hides stays hidden (Doxygen's inherited-member rows, HAProxy's menus inside preformatted
// keywords) and what it shows inside that shows (a visible block inside a hidden one); list
// markers stand beside their items' lines where floats moved them; the boxes of inline
// elements take room in their lines (Doxygen's line numbers apart from the code).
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

bool IsGreenInk(uint32_t rgb) { return (rgb >> 16) < 110 && ((rgb >> 8) & 0xFF) > 150 && (rgb & 0xFF) < 110; }

// The dark bar (#234) under the headings of the background and shadow tests.
bool IsBarInk(uint32_t rgb) {
  const int r = int(rgb >> 16 & 0xFF), g = int(rgb >> 8 & 0xFF), b = int(rgb & 0xFF);
  return r < 60 && g > 30 && g < 80 && b > 50 && b < 100;
}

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

// display:none hides every element with all it holds: a button, a label, an object with its
// fallback content and an image button print nothing, and hidden image buttons 900 pixels tall
// take no room (each took its height: 180 pages in one document).
TEST_F(ViewerToPdf, UndisplayedElementsPrintNothingAndTakeNoRoom) {
  std::string html =
      "<html><body><p>StartWords <button style='display:none'>ButtonWords</button>"
      "<label style='display:none'>LabelWords <b>BoldLabel</b></label>"
      "<object data='x.svg' style='display:none'>FallbackWords</object>";
  for (int i = 0; i < 6; ++i)
    html += "<input type=image src=none.png alt=AltWords width=900 height=900 style='display:none'>";
  html += "<button>ShownButton</button> EndWords</p></body></html>";
  const std::string pdf = Convert(html, 1);
  EXPECT_EQ(PdfInfoField(pdf, "Pages"), "1");
  ExpectWords(PdfPageText(pdf, 1), {"StartWords", "ShownButton", "EndWords"},
              {"ButtonWords", "LabelWords", "BoldLabel", "FallbackWords", "AltWords"});
}

// asciidoc's lists (240 of Debian's documentation packages): "ul > li > *" reaches the item's
// paragraph, which prints black, not in the item's light grey.
TEST_F(ViewerToPdf, UniversalSelectorReachesTheItemsParagraphs) {
  const std::string pdf = Convert(
      "<html><head><style>ul > li { color: #aaa } ul > li > * { color: black }</style></head><body>"
      "<div class=ulist><ul><li><p>ItemWords in the list</p></li></ul></div></body></html>",
      1);
  ExpectWords(PdfPageText(pdf, 1), {"ItemWords"}, {});
  EXPECT_GT(CountPixels(RasterisePdfPage(pdf, 1), IsInk), 100);
}

// SQLite's header: a logo floated left, a tagline floated right below the logo's top, and a
// menu whose ::before rule makes a block that clears both: the menu's dark box starts below
// the tagline, which stands on white. A "clearfix" ::after block holds its float: what follows
// goes below it, not beside it.
TEST_F(ViewerToPdf, GeneratedBlocksClearFloats) {
  const std::string pdf = Convert(
      "<html><head><style>.logo { float: left } .tagline { float: right; width: 300px; margin-top: 58px }"
      " .menu::before { content: \"\"; clear: both; display: block }"
      " .menu ul { background-color: #044a64; color: white; margin: 0; padding: 0; list-style-type: none }"
      " .cf::after { content: \"\"; display: table; clear: both }</style></head><body>"
      "<img class=logo src=none.png width=100 height=60><div class=tagline>TaglineWords</div>"
      "<div class=menu><ul><li>MenuWords</li></ul></div>"
      "<div class=cf><img src=none.png width=50 height=300 style='float: left'>FloatedWords</div>"
      "<p>BelowWords</p></body></html>",
      1);
  const std::vector<TPdfWord> words = PdfWords(pdf);
  const TPdfWord *tagline = FindWord(words, "TaglineWords"), *menu = FindWord(words, "MenuWords"),
                 *floated = FindWord(words, "FloatedWords"), *below = FindWord(words, "BelowWords");
  ASSERT_TRUE(tagline && menu && floated && below) << PdfPageText(pdf, 1);
  EXPECT_GT(menu->YMin, tagline->YMax);
  EXPECT_GT(below->YMin, floated->YMin + 200);  // 300 pixels are 225 points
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

// The margin, border and padding of an inline element's box take room beside its text: after
// its last character where it ends (Doxygen's numbered source lines), before its first where
// it begins, outer boxes outside inner ones. The room parts the words in the PDF's text, and
// the border is drawn in it, not over a letter; a background stops at the border.
TEST_F(ViewerToPdf, InlineBoxesTakeRoomInTheirLines) {
  struct Case {
    const char* Html;
    const char *Before, *After;
    int RoomPixels;
  };
  const Case cases[] = {
      {"<span style='padding-right:4px; margin-right:9px; border-right:2px solid #0f0'>113</span>"
       "<span>typedef</span>",
       "113", "typedef", 15},
      {"<span>x</span><span style='margin-left:9px; border-left:2px solid #0f0; padding-left:4px'>define</span>",
       "x", "define", 15},
      {"a<em style='border:1px solid #0f0; padding:0 3px'><b style='border:2px solid #0f0; margin:0 4px'>mid</b>"
       "</em>z",
       "a", "mid", 10},
      {"a<em style='border:1px solid #0f0; padding:0 3px'><b style='border:2px solid #0f0; margin:0 4px'>mid</b>"
       "</em>z",
       "mid", "z", 10},
  };
  std::string body;
  for (const Case& c : cases) body += "<p>" + std::string(c.Html) + "</p>";
  // A labelled title (Doxygen's "abstract" after a class name).
  body += "<p>Title<span style='background:#00f; color:white; border-right:2px solid #0f0; margin-right:20px;"
          " padding:0 3px'>label</span></p>";
  const std::string pdf = Convert("<html><body>" + body + "</body></html>", 1);
  const std::vector<TPdfWord> words = PdfWords(pdf);
  const TTestPicture page = RasterisePdfPage(pdf, 1);
  constexpr double PointsPerPixel = 0.75;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Html);
    const TPdfWord *before = FindWord(words, c.Before), *after = FindWord(words, c.After);
    ASSERT_TRUE(before && after) << PdfPageText(pdf, 1);
    EXPECT_NEAR(before->YMin, after->YMin, 1);
    EXPECT_NEAR(after->XMin - before->XMax, c.RoomPixels * PointsPerPixel, 0.8);
    // No border over the letters; the border in the room between them.
    for (const TPdfWord* word : {before, after})
      EXPECT_EQ(CountPixels(page, IsGreenInk, int(word->XMin) + 1, int(word->YMin) + 1, int(word->XMax) - 1,
                            int(word->YMax) - 1),
                0)
          << word->Text;
    EXPECT_GT(CountPixels(page, IsGreenInk, int(before->XMax), int(before->YMin), int(after->XMin) + 1,
                          int(after->YMax)),
              0);
  }
  // The label's background stops at its border: the blank that ends the paragraph after the
  // label's margin shows nothing.
  const TPdfWord* label = FindWord(words, "label");
  ASSERT_TRUE(label);
  const int top = int(label->YMin) + 1, bottom = int(label->YMax) - 1;
  EXPECT_GT(CountPixels(page, IsBlueInk, int(label->XMin) - 3, top, int(label->XMax) + 3, bottom), 0);
  EXPECT_EQ(CountPixels(page, IsBlueInk, int(label->XMax) + 5, top, page.Width, bottom), 0);
}

// A box that goes on over several lines takes room only where it begins and where it ends:
// the lines it goes on at start at the margin, as a line outside it does.
TEST_F(ViewerToPdf, InlineBoxOverLinesTakesNoRoomAtItsOpenSides) {
  const std::string pdf = Convert(
      "<html><body><p style='width:160px'><span style='border:2px solid #0f0; padding:0 10px; margin:0 5px'>"
      "aaaa bbbb cccc dddd eeee ffff gggg hhhh</span> last</p><p>plain</p></body></html>",
      1);
  const std::vector<TPdfWord> words = PdfWords(pdf);
  const TPdfWord *first = FindWord(words, "aaaa"), *plain = FindWord(words, "plain");
  ASSERT_TRUE(first && plain) << PdfPageText(pdf, 1);
  EXPECT_NEAR(first->XMin - plain->XMin, 17 * 0.75, 0.8);
  // Every other line of the box starts at the margin.
  int lines = 0;
  for (const TPdfWord& word : words) {
    if (word.YMin <= first->YMin + 1 || word.YMin >= plain->YMin - 1) continue;
    const bool startsLine = std::none_of(words.begin(), words.end(), [&](const TPdfWord& other) {
      return std::abs(other.YMin - word.YMin) < 1 && other.XMin < word.XMin;
    });
    if (!startsLine) continue;
    ++lines;
    EXPECT_NEAR(word.XMin, plain->XMin, 0.5) << word.Text;
  }
  EXPECT_GE(lines, 2);
}

// What one element paints stays within it: a form control whose border is declared none and
// whose background is white (Scaladoc's search box), or a SPAN with a border that a table cell
// leaves open, painted that background behind every later line, so that white headings on a
// dark bar printed as white boxes. The heading's text shadow draws no box either.
TEST_F(ViewerToPdf, AnElementsBackgroundEndsWithIt) {
  const char* const before[] = {
      "<input type=text style='border:0; background:#fff'>",
      "<span><input type=text style='border-style:none; background:#fff url(none.png)'></span>",
      "<select style='border:none; background:#fff'><option>one</option></select>",
      "<textarea style='border:none; background:#fff'>area</textarea>",
      "<table><tr><td><span style='border:1px solid #0f0; background:#fff'>open</td></tr></table>",
  };
  for (const char* html : before) {
    SCOPED_TRACE(html);
    const std::string pdf = Convert(
        std::string("<html><body><div>") + html +
            "</div><p>between</p><h3 style='background:#234; color:#fff; text-shadow: black 1px 1px 0px; "
            "padding:5px'>TypeMembers</h3></body></html>",
        1);
    const std::vector<TPdfWord> words = PdfWords(pdf);
    const TPdfWord* word = FindWord(words, "TypeMembers");
    ASSERT_TRUE(word) << PdfPageText(pdf, 1);
    const int x0 = int(word->XMin) + 1, y0 = int(word->YMin) + 1, x1 = int(word->XMax) - 1, y1 = int(word->YMax) - 1;
    const TTestPicture page = RasterisePdfPage(pdf, 1);
    // The bar shows between the letters; white letters stand on it.
    EXPECT_GT(CountPixels(page, IsBarInk, x0, y0, x1, y1), (x1 - x0) * (y1 - y0) / 3);
    EXPECT_GT(CountPixels(page, [](uint32_t rgb) { return (rgb & 0xFFFFFF) == 0xFFFFFF; }, x0, y0, x1, y1), 10);
  }
}

// Only an item displayed as a list item has a marker: an item made an inline block, inline or
// a block prints no number (Scaladoc's filter buttons, whose numbers overprinted their words),
// with a float or without; a floated list item keeps its number, as does a plain one.
TEST_F(ViewerToPdf, OnlyListItemsHaveMarkers) {
  struct Case {
    const char* Style;
    bool Numbered;
  };
  const Case cases[] = {
      {"display:inline-block", false}, {"display:inline", false},   {"display:block", false},
      {"float:left; display:inline-block", false}, {"display:table-cell", false}, {"float:left", false},
      {"", true}, {"display:list-item", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Style);
    const std::string pdf = Convert(std::string("<html><head><style>li { ") + c.Style +
                                        " }</style></head><body><ol><li>Alphabetic</li><li>Inheritance</li></ol>"
                                        "<ul><li>Bulleted</li></ul><p style='clear:both'>End</p></body></html>",
                                    1);
    const std::string text = PdfPageText(pdf, 1);
    ExpectWords(text, {"Alphabetic", "Inheritance", "Bulleted", "End"}, {});
    EXPECT_EQ(text.find("1.") != std::string::npos, c.Numbered) << text;
    EXPECT_EQ(text.find("2.") != std::string::npos, c.Numbered) << text;
    const std::vector<TPdfWord> words = PdfWords(pdf);
    const TPdfWord* bulleted = FindWord(words, "Bulleted");
    ASSERT_TRUE(bulleted);
    // The bullet: ink left of the item's word on its line.
    EXPECT_EQ(CountPixels(RasterisePdfPage(pdf, 1), IsInk, 0, int(bulleted->YMin), int(bulleted->XMin) - 1,
                          int(bulleted->YMax)) > 4,
              c.Numbered);
  }
}

// "font-family: inherit" (Scaladoc's and Exim's reset sheets) prints in the parent's font,
// not in the default serif.
TEST_F(ViewerToPdf, InheritedFontFamilyPrintsInTheParentsFont) {
  const std::string pdf = Convert(
      "<html><head><style>p, span { font-family: inherit } body { font-family: Arial }</style></head>"
      "<body><p>Paragraph <span style='font: inherit'>inside</span></p></body></html>",
      1);
  const std::string fonts = RunTool("pdffonts " + ShellQuote(pdf));
  EXPECT_NE(fonts.find("LiberationSans"), std::string::npos) << fonts;
  EXPECT_EQ(fonts.find("Serif"), std::string::npos) << fonts;
}

// A text shadow is the text's glyphs offset in the shadow's colour, beneath the text, never a
// box; the PDF's text holds each word once.
TEST_F(ViewerToPdf, TextShadowsAreTheGlyphsOffset) {
  const std::string pdf = Convert(
      "<html><body><h3 style='color:#fff; background:#234; text-shadow: black 2px 2px 0px; padding:5px'>"
      "ShadowWord</h3><p style='font-size:24px; text-shadow: 3px 3px 1px #f00'>RedShadow</p></body></html>",
      1);
  const std::vector<TPdfWord> words = PdfWords(pdf);
  for (const char* text : {"ShadowWord", "RedShadow"})
    EXPECT_EQ(std::count_if(words.begin(), words.end(), [&](const TPdfWord& w) { return w.Text == text; }), 1)
        << text << " in\n" << PdfPageText(pdf, 1);
  const TTestPicture page = RasterisePdfPage(pdf, 1);
  const TPdfWord *white = FindWord(words, "ShadowWord"), *red = FindWord(words, "RedShadow");
  ASSERT_TRUE(white && red);
  const auto area = [](const TPdfWord& w) { return int(w.XMax - w.XMin) * int(w.YMax - w.YMin); };
  // Black shadow glyphs on the bar, which still shows round them.
  const auto isShadow = [](uint32_t rgb) { return (rgb >> 16 & 0xFF) < 25 && (rgb >> 8 & 0xFF) < 25 && (rgb & 0xFF) < 25; };
  const int x0 = int(white->XMin), y0 = int(white->YMin), x1 = int(white->XMax) + 2, y1 = int(white->YMax) + 2;
  EXPECT_GT(CountPixels(page, isShadow, x0, y0, x1, y1), 20);
  EXPECT_GT(CountPixels(page, IsBarInk, x0, y0, x1, y1), area(*white) / 3);
  // Red glyphs right of and below the black ones, over a share of the word's box only.
  const int redInk = CountPixels(page, IsRedInk, int(red->XMin), int(red->YMin), int(red->XMax) + 3,
                                 int(red->YMax) + 3);
  EXPECT_GT(redInk, 20);
  EXPECT_LT(redInk, area(*red) / 2);
}

}  // namespace
