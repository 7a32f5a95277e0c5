// The colours of printed pages, read back with poppler: colours with an opacity laid over
// what lies beneath them, the backgrounds of boxes printed above the page's background on
// every page, and text that its element hides left off the page and out of the text layer.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "tests/export/ExportTestPages.h"
#include "tests/export/ViewerToPdfFixture.h"
#include "tests/support/PdfWords.h"
#include "tests/support/Pictures.h"

namespace {

bool Near(uint32_t rgb, uint32_t expected, int tolerance) {
  for (int shift : {0, 8, 16})
    if (std::abs(int((rgb >> shift) & 0xFF) - int((expected >> shift) & 0xFF)) > tolerance) return false;
  return true;
}

const TPdfWord* FindWord(const std::vector<TPdfWord>& words, const std::string& text) {
  for (const TPdfWord& w : words)
    if (w.Text == text) return &w;
  return nullptr;
}

// The colour that covers most of the word's box: the background beneath its letters.
uint32_t BackgroundUnder(const TTestPicture& page, const TPdfWord& word) {
  std::map<uint32_t, int> counts;
  for (int y = int(word.YMin) + 1; y < int(word.YMax); ++y)
    for (int x = int(word.XMin) + 1; x < int(word.XMax); ++x) ++counts[page.Rgb(x, y)];
  uint32_t best = 0;
  int most = -1;
  for (auto [rgb, n] : counts)
    if (n > most) best = rgb, most = n;
  return best;
}

int CountPixels(const TTestPicture& page, int x0, int y0, int x1, int y1, bool (*test)(uint32_t)) {
  int n = 0;
  for (int y = std::max(0, y0); y < std::min(page.Height, y1); ++y)
    for (int x = std::max(0, x0); x < std::min(page.Width, x1); ++x) n += test(page.Rgb(x, y));
  return n;
}

bool IsRed(uint32_t rgb) { return (rgb >> 16) > 150 && ((rgb >> 8) & 0xFF) < 110 && (rgb & 0xFF) < 110; }
bool IsInk(uint32_t rgb) { return (rgb >> 16) < 100 && ((rgb >> 8) & 0xFF) < 100 && (rgb & 0xFF) < 100; }

// Backgrounds and text colours with an opacity show the colour laid over the nearest
// background beneath (white where there is none): a 3 % grey tint on inline code, a
// half-red cell, a half-white span on navy, half red over the green that a row's, a
// table's or a cell's BGCOLOR gives; a background of opacity 0 paints nothing, and a
// half-blue text colour is the blue laid over white. The text on them stays readable. A
// translucent text colour that an element with a background of its own inherits is laid
// over that background: half white over black is grey.
TEST_F(ViewerToPdf, TranslucentColoursShowWhatLiesBeneath) {
  const std::string pdf = Convert(
      "<html><head><style>code { background-color: rgba(0,0,0,0.031) } "
      "td.half { background-color: rgba(255,0,0,0.5) } .navy { background: #000080; color: white } "
      ".veil { background: rgba(255,255,255,0.5); color: black } .clear { background: rgba(255,0,0,0) } "
      ".pale { color: rgba(0,0,255,0.5); font: bold 48px sans-serif } "
      ".m { color: rgba(255,255,255,0.5); font: bold 40px sans-serif }</style></head><body>"
      "<p>Type <code>CodeWord</code> here.</p>"
      "<table><tr><td class=half>CellWord</td></tr></table>"
      "<div class=navy><p>On navy <span class=veil>VeilWord</span></p></div>"
      "<p><span class=clear>ClearWord</span> <span class=pale>PaleWord</span></p>"
      "<table><tr bgcolor='#00ff00'><td class=half>RowWord</td></tr></table>"
      "<table bgcolor='#00ff00'><tr><td><div style='background: rgba(255,0,0,0.5)'>TableWord</div></td></tr></table>"
      "<table><tr><td bgcolor='#00ff00'><div style='background: rgba(255,0,0,0.5)'>BoxWord</div></td></tr></table>"
      "<div class=m>Outer <span style='background:#000'>Inner</span></div></body></html>",
      1);
  const TTestPicture page = RasterisePdfPage(pdf, 1);
  const std::vector<TPdfWord> words = PdfWords(pdf);
  struct {
    const char* Word;
    uint32_t Background;
  } cases[] = {
      {"CodeWord", 0xF7F7F7},
      {"CellWord", 0xFF7F7F},
      {"VeilWord", 0x8080C0},
      {"ClearWord", 0xFFFFFF},
      {"RowWord", 0x808000},
      {"TableWord", 0x808000},
      {"BoxWord", 0x808000},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Word);
    const TPdfWord* word = FindWord(words, c.Word);
    ASSERT_NE(word, nullptr);
    EXPECT_TRUE(Near(BackgroundUnder(page, *word), c.Background, 2)) << std::hex << BackgroundUnder(page, *word);
    EXPECT_GT(CountPixels(page, int(word->XMin), int(word->YMin), int(word->XMax) + 1, int(word->YMax) + 1, IsInk), 5);
  }
  const TPdfWord* clear = FindWord(words, "ClearWord");
  ASSERT_NE(clear, nullptr);
  EXPECT_EQ(CountPixels(page, int(clear->XMin) - 2, int(clear->YMin) - 2, int(clear->XMax) + 2, int(clear->YMax) + 2, IsRed), 0);
  const TPdfWord* pale = FindWord(words, "PaleWord");
  ASSERT_NE(pale, nullptr);
  int inked = 0;
  for (int y = int(pale->YMin); y <= int(pale->YMax); ++y)
    for (int x = int(pale->XMin); x <= int(pale->XMax); ++x) inked += Near(page.Rgb(x, y), 0x7F7FFF, 3);
  EXPECT_GT(inked, 100);
  const TPdfWord* inner = FindWord(words, "Inner");
  ASSERT_NE(inner, nullptr);
  int grey = 0, white = 0;
  for (int y = int(inner->YMin) + 1; y < int(inner->YMax); ++y)
    for (int x = int(inner->XMin) + 1; x < int(inner->XMax); ++x) {
      grey += Near(page.Rgb(x, y), 0x808080, 3);
      white += Near(page.Rgb(x, y), 0xFFFFFF, 3);
    }
  EXPECT_GT(grey, 100);
  EXPECT_EQ(white, 0);
}

// A dark page background with a white content box (Sphinx's layout): every page shows the
// dark background around the box and the box white behind its text, the box cut page by
// page, at full size and scaled to fit; a list item's and an inline background print too.
TEST_F(ViewerToPdf, BoxBackgroundsPrintAboveThePageBackgroundOnEveryPage) {
  std::string html =
      "<html><head><style>body { background-color: #1c4e63; margin: 0 } "
      "div.body { background-color: white; margin: 0 40px; padding: 10px 24px; color: black } "
      "li.marked { background-color: #ffffe0 } span.marked { background-color: #e0ffe0 }</style></head>"
      "<body><div class=body><h1>Content</h1>"
      "<ul><li class=marked>ListWord</li></ul><p>An <span class=marked>InlineWord</span> here.</p>";
  for (int i = 0; i < 90; ++i)
    html += "<p>Paragraph of the content box with words enough to fill a line or two of the page.</p>";
  html += "</div></body></html>";
  for (bool scaleToFit : {false, true}) {
    SCOPED_TRACE(scaleToFit ? "scaled to fit" : "full size");
    const std::string pdf = Convert(html, 1, false, scaleToFit);
    const int pages = std::stoi(PdfInfoField(pdf, "Pages"));
    ASSERT_GE(pages, 2);
    const std::vector<TPdfWord> words = PdfWords(pdf);
    int paragraphs = 0;
    for (const TPdfWord& w : words) paragraphs += w.Text == "Paragraph";
    EXPECT_EQ(paragraphs, 90);
    for (int p = 1; p <= pages; ++p) {
      SCOPED_TRACE("page " + std::to_string(p));
      const TTestPicture page = RasterisePdfPage(pdf, p);
      double left = 1e9, top = 1e9, bottom = -1;
      for (const TPdfWord& w : words)
        if (w.Page == p) left = std::min(left, w.XMin), top = std::min(top, w.YMin), bottom = std::max(bottom, w.YMax);
      ASSERT_GE(bottom, top);
      // Left of the box (its padding is 18 points, the body's room beside it 30): the page's
      // background.
      const uint32_t beside = page.Rgb(int(left) - 33, int((top + bottom) / 2));
      EXPECT_TRUE(Near(beside, 0x1C4E63, 2)) << std::hex << beside;
      // A column inside the box's left padding, from the page's first line to its last.
      const int x = int(left) - 6;
      int notWhite = 0;
      for (int y = int(top); y <= int(bottom); ++y) notWhite += page.Rgb(x, y) != 0xFFFFFF;
      EXPECT_EQ(notWhite, 0) << "at x " << x << " from " << top << " to " << bottom;
      for (const TPdfWord& w : words) {
        if (w.Page != p) continue;
        const uint32_t under = BackgroundUnder(page, w);
        if (w.Text == "ListWord") {
          EXPECT_TRUE(Near(under, 0xFFFFE0, 1)) << std::hex << under;
        } else if (w.Text == "InlineWord") {
          EXPECT_TRUE(Near(under, 0xE0FFE0, 1)) << std::hex << under;
        } else if (w.Text == "Paragraph") {
          EXPECT_EQ(under, 0xFFFFFFu);
        }
      }
    }
  }
}

// Text whose element is hidden takes its room but is neither painted nor in the text layer:
// the "¶" links after Sphinx headings, a hidden span with a background and a border; an
// element made visible inside a hidden one shows again.
TEST_F(ViewerToPdf, HiddenInlineTextTakesRoomButIsNotPrinted) {
  const std::string pdf = Convert(
      "<html><head><style>a.headerlink { visibility: hidden; color: red } "
      ".gone { visibility: hidden; background: red; border: 2px solid red; color: red } "
      ".back { visibility: visible; color: black }</style></head><body>"
      "<h1>First heading<a class=headerlink href='#one'>\xC2\xB6</a></h1>"
      "<h2>Second heading<a class=headerlink href='#two'>\xC2\xB6</a></h2>"
      "<p>Before <span class=gone>HiddenWords <b class=back>ShownAgain</b> HiddenTail</span> After</p>"
      "</body></html>",
      1);
  const std::string text = PdfPageText(pdf, 1);
  EXPECT_EQ(text.find("\xC2\xB6"), std::string::npos) << text;
  EXPECT_EQ(text.find("Hidden"), std::string::npos) << text;
  for (const char* shown : {"First", "Second", "Before", "ShownAgain", "After"})
    EXPECT_NE(text.find(shown), std::string::npos) << shown;
  const TTestPicture page = RasterisePdfPage(pdf, 1);
  EXPECT_EQ(CountPixels(page, 0, 0, page.Width, page.Height, IsRed), 0);
  const std::vector<TPdfWord> words = PdfWords(pdf);
  const TPdfWord *before = FindWord(words, "Before"), *again = FindWord(words, "ShownAgain"),
                 *after = FindWord(words, "After");
  ASSERT_TRUE(before && again && after);
  // The hidden words keep their room on the line.
  EXPECT_GT(again->XMin - before->XMax, 40);
  EXPECT_GT(after->XMin - again->XMax, 30);
}

}  // namespace
