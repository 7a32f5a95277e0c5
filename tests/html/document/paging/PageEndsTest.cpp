// Where pages end, in small documents of fixed line and row heights paged at 100 pixels:
// the words each page prints, in every flow, with no word cut, lost or printed twice.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/html/document/paging/PagingFixture.h"
#include "tests/support/CaseNames.h"
#include "tests/html/document/parser/ParsedDocument.h"

namespace {

constexpr int SmallPageWidth = 300, SmallPageHeight = 100;

// Lines of one word each, `prefix`1 to `prefix`count.
std::string Lines(const std::string& prefix, int count) {
  std::string text;
  for (int i = 1; i <= count; ++i) text += prefix + std::to_string(i) + "<br>";
  return text;
}

// A table of one-cell rows of the height, one word a row, without spacing or padding.
std::string Rows(const std::string& prefix, int count, int height) {
  std::string table = "<table cellspacing=0 cellpadding=0>";
  for (int i = 1; i <= count; ++i)
    table += "<tr><td style=\"height:" + std::to_string(height) + "px;vertical-align:top;line-height:12px\">" +
             prefix + std::to_string(i) + "</td></tr>";
  return table + "</table>";
}

// Two cells side by side, each holding the HTML.
std::string SideBySide(const std::string& left, const std::string& right) {
  return "<table cellspacing=0 cellpadding=0><tr><td style=\"vertical-align:top;width:120px\">" + left +
         "</td><td style=\"vertical-align:top;width:120px\">" + right + "</td></tr></table>";
}

// A table whose header row (of 20 pixels, word H) repeats on every page, with body rows of
// the height, one word a row, and the footer rows given.
std::string HeadedRows(const std::string& prefix, int count, int height, const std::string& footer = "") {
  std::string table = "<table cellspacing=0 cellpadding=0 style=\"line-height:12px\"><thead><tr>"
                      "<th style=\"height:20px;vertical-align:top\">H</th></tr></thead>" + footer + "<tbody>";
  for (int i = 1; i <= count; ++i)
    table += "<tr><td style=\"height:" + std::to_string(height) + "px;vertical-align:top\">" + prefix +
             std::to_string(i) + "</td></tr>";
  return table + "</tbody></table>";
}

// A line (a1, 30 pixels high) and the HTML, with 8 pixels of padding below them.
std::string AfterBreak(const std::string& html) {
  return "<div style=\"padding-bottom:8px;line-height:30px\">a1" + html + "</div>";
}

struct TPageEndCase {
  const char* name;
  std::string body;
  std::vector<std::vector<std::string>> pages;  // the words of each page, in any order
};

void PrintTo(const TPageEndCase& c, std::ostream* os) { *os << c.name; }

std::vector<TPageEndCase> Cases() {
  return {
      // Lines at 0, 30, 60 and 90: the fourth would be cut and starts the next page.
      {"line across the bottom", "<div style=\"line-height:30px\">" + Lines("w", 4) + "</div>",
       {{"w1", "w2", "w3"}, {"w4"}}},
      // The float's lines at 0, 30, 60, 90, the text's at 0, 40, 80: each flow keeps what fits;
      // the next page starts at the higher cut line (80), below what was printed.
      {"float beside text",
       "<div style=\"float:left;width:100px;line-height:30px\">" + Lines("f", 4) +
           "</div><div style=\"line-height:40px\">" + Lines("t", 3) + "</div>",
       {{"f1", "f2", "f3", "t1", "t2"}, {"f4", "t3"}}},
      // Rows at 0, 30, 60, 90 beside rows at 0, 40, 80: as the lines above, row by row.
      {"rows side by side", SideBySide(Rows("L", 4, 30), Rows("R", 3, 40)),
       {{"L1", "L2", "L3", "R1", "R2"}, {"L4", "R3"}}},
      // The break at 40 in the left cell ends the page for both cells; the right cell's lines
      // above it stay on the first page.
      {"forced break in a cell",
       SideBySide("<div style=\"line-height:20px\">" + Lines("a", 2) +
                      "</div><div style=\"page-break-before:always;line-height:20px\">" + Lines("b", 1) + "</div>",
                  "<div style=\"line-height:20px\">" + Lines("r", 6) + "</div>"),
       {{"a1", "a2", "r1", "r2"}, {"b1", "r3", "r4", "r5", "r6"}}},
      // The break at 20 in the right cell comes after the left cell's lines are drawn down to
      // 100: the page ends at 20 for both cells, and the left cell goes on on the next page.
      {"forced break in the cell drawn second",
       SideBySide("<div style=\"line-height:20px\">" + Lines("a", 6) + "</div>",
                  "<div style=\"line-height:20px\">" + Lines("r", 1) +
                      "</div><div style=\"page-break-before:always;line-height:20px\">" + Lines("b", 1) + "</div>"),
       {{"a1", "r1"}, {"a2", "a3", "a4", "a5", "a6", "b1"}}},
      // The float is drawn after the text beside it: the text's lines down to 100 are drawn
      // when the float's break at 60 ends the page. The text's third line (50-75) waits for
      // the next page, which starts at its top, above the break: the break is not met again.
      {"forced break in a float beside text",
       "<div style=\"float:left;width:100px;line-height:30px\">" + Lines("f", 2) +
           "<div style=\"page-break-before:always\">f3</div></div><div style=\"line-height:25px\">" +
           Lines("t", 4) + "</div>",
       {{"f1", "f2", "t1", "t2"}, {"f3", "t3", "t4"}}},
      // The row of 150 pixels is cut: its word on the first page; the rest of it prints nothing,
      // so no page shows it, and the row after it (180-210) starts the next page.
      {"row taller than a page",
       "<table cellspacing=0 cellpadding=0><tr><td style=\"height:30px;line-height:12px\">r1</td></tr>"
       "<tr><td style=\"height:150px;vertical-align:top;line-height:12px\">tall</td></tr>"
       "<tr><td style=\"height:30px;line-height:12px\">r3</td></tr></table>",
       {{"r1", "tall"}, {"r3"}}},
      // Header 0-20, rows of 25 from 20; the float's lines of 30 from 0. The first page ends
      // the body at 95 (b4 would be cut) and leaves f4 (90-120): the second page shows the
      // document from 90, so f4 shows whole below the repeated header, and the header band
      // shows H alone. That page holds 80 pixels of the document (90-170): b6 (145-170) and f5
      // fit, f6 (150-180) waits for a third page, which repeats no header (the table ended).
      {"repeated header beside a float",
       "<div style=\"float:left;width:100px;line-height:30px\">" + Lines("f", 6) + "</div>" +
           HeadedRows("b", 6, 25),
       {{"f1", "f2", "f3", "H", "b1", "b2", "b3"}, {"H", "f4", "f5", "b4", "b5", "b6"}, {"f6"}}},
      // The outer table's header 0-20 (Ho), in its body row a table whose own header (H) is
      // 20-40 and its rows of 25 from 40: each page shows both headers, the outer one above,
      // and the inner table's rows below them.
      {"a headed table in a headed table's cell",
       "<table cellspacing=0 cellpadding=0 style=\"line-height:12px\"><thead><tr><th style=\"height:20px;"
       "vertical-align:top\">Ho</th></tr></thead><tbody><tr><td>" + HeadedRows("b", 6, 25) + "</td></tr></tbody></table>",
       {{"Ho", "H", "b1", "b2"}, {"Ho", "H", "b3", "b4"}, {"Ho", "H", "b5", "b6"}}},
      // The same with a footer row (F, 20 pixels) in the inner table: below each page's last
      // inner row, with the room it needs kept on every page.
      {"a table with header and footer rows in a headed table's cell",
       "<table cellspacing=0 cellpadding=0 style=\"line-height:12px\"><thead><tr><th style=\"height:20px;"
       "vertical-align:top\">Ho</th></tr></thead><tbody><tr><td>" +
           HeadedRows("b", 3, 25, "<tfoot><tr><td style=\"height:20px;vertical-align:top\">F</td></tr></tfoot>") +
           "</td></tr></tbody></table>",
       {{"Ho", "H", "b1", "F"}, {"Ho", "H", "b2", "F"}, {"Ho", "H", "b3", "F"}}},
      // A forced break at 30 with only empty boxes and a padding of 8 below it makes no page;
      // what prints below it (a border, a background of some height, a picture, a form
      // control) makes one, without a word.
      {"an empty block breaking before it at the end", AfterBreak("<div style=\"page-break-before:always\"></div>"),
       {{"a1"}}},
      {"a paragraph breaking after it at the end",
       "<div style=\"padding-bottom:8px;line-height:30px\"><p style=\"margin:0;page-break-after:always\">a1</p></div>",
       {{"a1"}}},
      {"an empty cell breaking before its block at the end",
       AfterBreak("<table cellspacing=0 cellpadding=0><tr><td><div style=\"page-break-before:always\"></div></td></tr>"
                  "</table>"),
       {{"a1"}}},
      {"a background of no height after a break at the end",
       AfterBreak("<div style=\"page-break-before:always;background:#c00\"></div>"), {{"a1"}}},
      {"a bordered empty block after a break",
       AfterBreak("<div style=\"page-break-before:always;border-top:1px solid black\"></div>"), {{"a1"}, {}}},
      {"a background of some height after a break",
       AfterBreak("<div style=\"page-break-before:always;height:4px;background:#c00\"></div>"), {{"a1"}, {}}},
      {"a picture after a break",
       AfterBreak("<div style=\"page-break-before:always\"><img width=4 height=4 src=\"data:image/gif;base64,"
                  "R0lGODlhAQABAIAAAAAAAP///ywAAAAAAQABAAACAUwAOw==\"></div>"),
       {{"a1"}, {}}},
      {"a form control after a break",
       AfterBreak("<div style=\"page-break-before:always\"><input type=checkbox></div>"), {{"a1"}, {}}},
      // Without a break too, the rest of the document makes a page only when something of it
      // prints: lines at 0, 30 and 60 with a bottom margin or an empty block down to 130 fill
      // one page; a border below them makes a second.
      {"a bottom margin past the page's end", "<div style=\"line-height:30px;margin-bottom:40px\">" + Lines("w", 3) + "</div>",
       {{"w1", "w2", "w3"}}},
      {"an empty block past the page's end",
       "<div style=\"line-height:30px\">" + Lines("w", 3) + "</div><div style=\"height:40px\"></div>",
       {{"w1", "w2", "w3"}}},
      // The last row (60-90) goes to the next page with the table's bottom border (90-105),
      // which would otherwise print alone there.
      {"a table's bottom border past the page's end",
       "<table cellspacing=0 cellpadding=0 style=\"border-bottom:15px solid black;line-height:12px\">"
       "<tr><td style=\"height:30px;vertical-align:top\">r1</td></tr><tr><td style=\"height:30px;vertical-align:top\">"
       "r2</td></tr><tr><td style=\"height:30px;vertical-align:top\">r3</td></tr></table>",
       {{"r1", "r2"}, {"r3"}}},
      {"a border past the page's end",
       "<div style=\"line-height:30px\">" + Lines("w", 3) +
           "</div><div style=\"height:20px\"></div><div style=\"border-top:1px solid black\"></div>",
       {{"w1", "w2", "w3"}, {}}},
  };
}

class PageEnds : public ::testing::TestWithParam<TPageEndCase> {};

TEST_P(PageEnds, EachPagePrintsTheWordsThatFitInEveryFlow) {
  const TPageEndCase& c = GetParam();
  TParsedDocument parsed("<html><body style=\"margin:0\">" + c.body + "</body></html>");
  parsed.Parse();
  // No viewer: the paging keeps its state, a table's bands too, in the document it pages.
  int scrollWidth = 0, cursor = 0;
  parsed.document.DoLogic(parsed.document.MeasureCanvas(), 0, SmallPageWidth, SmallPageHeight, scrollWidth, cursor);
  TPageRenderer renderer(parsed.document, SmallPageWidth, SmallPageHeight);
  std::vector<std::vector<std::string>> pages;
  while (std::unique_ptr<TMetafile> page = renderer.NextPage()) {
    std::vector<std::string> words;
    for (const auto& placed : PagingFixture::PlacedTexts(*page)) {
      EXPECT_GT(placed.Y, 0) << StringToUtf8(placed.Text);
      EXPECT_LE(placed.Y, SmallPageHeight) << StringToUtf8(placed.Text);
    }
    for (const String& word : PagingFixture::PageWords(*page)) words.push_back(StringToUtf8(word));
    std::sort(words.begin(), words.end());
    pages.push_back(words);
  }
  std::vector<std::vector<std::string>> expected = c.pages;
  for (auto& words : expected) std::sort(words.begin(), words.end());
  EXPECT_EQ(pages, expected);
  // Every page is drawn once.
  EXPECT_EQ(renderer.PageDraws(), static_cast<int>(pages.size()));
}

INSTANTIATE_TEST_SUITE_P(Documents, PageEnds, ::testing::ValuesIn(Cases()),
                         [](const auto& info) { return CaseLabel(info.param.name); });

// Forced breaks in table cells, beside another cell or a float, at the size of an A4 page:
// each page is drawn once, however many rows follow the break.
TEST(PageDraws, ForcedBreaksInTableCellsDrawEachPageOnce) {
  std::string rows;
  for (int i = 1; i <= 100; ++i) rows += "<tr><td>Ra" + std::to_string(i) + "</td></tr>";
  const std::string breakRow = "<tr><td><div>Xa0</div><div style=\"page-break-before:always\">Xb0</div></td></tr>";
  const std::string floated = "<div style=\"float:right;line-height:33px\">" + Lines("Fl", 5) + "</div>";
  // Pairs of rows whose first cell spans both, the second row breaking the page on every
  // fourth pair.
  std::string spanning = "<table border=1>";
  for (int n = 1; n <= 29; ++n) {
    std::string words;
    for (int k = 1; k <= 25; ++k) words += "W" + std::to_string(n) + "x" + std::to_string(k) + " ";
    spanning += "<tr><td rowspan=2>" + words + "</td><td>Qa</td></tr><tr><td" +
                (n % 4 == 0 ? " style=\"page-break-before:always\"" : "") + ">Qb</td></tr>";
  }
  spanning += "</table>";
  const struct {
    const char* name;
    std::string body;
  } cases[] = {
      {"breaks in two cells side by side",
       "<table><tr><td style=\"line-height:17px;vertical-align:top\"><div>K1</div><div "
       "style=\"page-break-before:always\">K2</div></td><td style=\"line-height:23px;vertical-align:top\"><p "
       "style=\"page-break-before:always\">" + Lines("R", 46) + "</p></td></tr></table>"},
      {"a header row, a float and 100 rows after the break",
       floated + "<table><thead><tr><th>Hd</th></tr></thead><tbody>" + breakRow + rows + "</tbody></table>"},
      {"a header row and a cell beside the break",
       "<table><thead><tr><th>Hd</th><th>Hd</th></tr></thead><tbody><tr><td><div>Xa0</div><div "
       "style=\"page-break-before:always\">Xb0</div></td><td style=\"line-height:41px\">" + Lines("N", 3) +
           "</td></tr></tbody></table>"},
      {"cells spanning rows that break the page", spanning},
      {"cells spanning rows that break the page, beside a float",
       "<div style=\"float:left;width:150px;line-height:33px\">" + Lines("Fl", 80) + "</div>" + spanning},
  };
  constexpr int Width = 718, Height = 1047;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TParsedDocument parsed("<html><body>" + c.body + "</body></html>");
    parsed.Parse();
    int scrollWidth = 0, cursor = 0;
    parsed.document.DoLogic(parsed.document.MeasureCanvas(), 0, Width, Height, scrollWidth, cursor);
    TPageRenderer renderer(parsed.document, Width, Height);
    int pages = 0;
    while (renderer.NextPage()) ++pages;
    EXPECT_GE(pages, 2);
    EXPECT_EQ(renderer.PageDraws(), pages);
  }
}

}  // namespace
