// Where a page's end may move up beside another flow, as the layout shows it: the pages the
// page loop decides before it draws them, and the pages it draws at once.
#include <gtest/gtest.h>

#include <string>

#include "html/document/model/BreaksBesideFlows.h"
#include "tests/html/document/paging/PagingFixture.h"
#include "tests/html/document/parser/ParsedDocument.h"
#include "tests/support/CaseNames.h"

namespace {

constexpr int BesidePageWidth = 300, BesidePageHeight = 100;

// Lines of one word each, 20 pixels high.
std::string TwentyPixelLines(const std::string& prefix, int count) {
  std::string text = "<div style=\"line-height:20px\">";
  for (int i = 1; i <= count; ++i) text += prefix + std::to_string(i) + "<br>";
  return text + "</div>";
}

const std::string kForcedBreak = "<div style=\"page-break-before:always;line-height:20px\">b</div>";

std::string CellsSideBySide(const std::string& left, const std::string& right) {
  return "<table cellspacing=0 cellpadding=0><tr><td style=\"vertical-align:top;width:120px\">" + left +
         "</td><td style=\"vertical-align:top;width:120px\">" + right + "</td></tr></table>";
}

struct TBesideCase {
  const char* name;
  std::string body;
  int pageTop;   // of the page looked at, 100 pixels high
  bool reached;  // whether that page is decided before it is drawn
};

void PrintTo(const TBesideCase& c, std::ostream* os) { *os << c.name; }

class BreaksBeside : public ::testing::TestWithParam<TBesideCase> {};

TEST_P(BreaksBeside, ThePagesThatMayEndBesideAnotherFlow) {
  const TBesideCase& c = GetParam();
  TParsedDocument parsed("<html><body style=\"margin:0\">" + c.body + "</body></html>");
  parsed.Parse();
  PagingViewer viewer;
  parsed.document.Viewer = &viewer;
  int scrollWidth = 0, cursor = 0;
  parsed.document.DoLogic(parsed.document.MeasureCanvas(), 0, BesidePageWidth, BesidePageHeight, scrollWidth, cursor);
  TBreaksBesideFlows breaks(BesidePageHeight);
  for (int i = 0; i < parsed.document.Count(); ++i) parsed.document.Items(i)->NoteBreaks(breaks, false);
  breaks.Finish();
  EXPECT_EQ(breaks.Reaches(c.pageTop, c.pageTop + BesidePageHeight), c.reached);
}

INSTANTIATE_TEST_SUITE_P(
    Documents, BreaksBeside,
    ::testing::Values(
        // In a single flow a break ends the page before anything below it is drawn.
        TBesideCase{"a forced break in the only flow", TwentyPixelLines("a", 2) + kForcedBreak, 0, false},
        TBesideCase{"a table of short rows beside another",
                    CellsSideBySide(TwentyPixelLines("a", 6), TwentyPixelLines("r", 6)), 0, false},
        TBesideCase{"a forced break in a cell beside another",
                    CellsSideBySide(TwentyPixelLines("a", 6), TwentyPixelLines("r", 1) + kForcedBreak), 0, true},
        TBesideCase{"a forced break in a float",
                    "<div style=\"float:left;width:100px\">" + TwentyPixelLines("f", 2) + kForcedBreak + "</div>" +
                        TwentyPixelLines("t", 4),
                    0, true},
        TBesideCase{"a table shorter than a page beside a float",
                    "<div style=\"float:left;width:100px\">" + TwentyPixelLines("f", 5) + "</div>" +
                        TwentyPixelLines("t", 2) + "<table><tr><td>r1</td></tr><tr><td>r2</td></tr></table>",
                    0, true},
        TBesideCase{"a cell spanning two rows",
                    "<table cellspacing=0><tr><td rowspan=2>" + TwentyPixelLines("a", 4) +
                        "</td><td>r1</td></tr><tr><td>r2</td></tr></table>",
                    0, true},
        // The float ends at 40, the break is at 1,040: the pages of the float and of the break
        // are drawn at once.
        TBesideCase{"a forced break below a float, on the float's page",
                    "<div style=\"float:left;width:100px\">" + TwentyPixelLines("f", 2) + "</div>" +
                        TwentyPixelLines("t", 52) + kForcedBreak,
                    0, false},
        TBesideCase{"a forced break below a float, on the break's page",
                    "<div style=\"float:left;width:100px\">" + TwentyPixelLines("f", 2) + "</div>" +
                        TwentyPixelLines("t", 52) + kForcedBreak,
                    1000, false},
        TBesideCase{"a forced break in a float far down, on the first page",
                    TwentyPixelLines("t", 50) + "<div style=\"float:left;width:100px\">" + TwentyPixelLines("f", 2) +
                        kForcedBreak + "</div>" + TwentyPixelLines("u", 4),
                    0, false},
        TBesideCase{"a forced break in a float far down, on the break's page",
                    TwentyPixelLines("t", 50) + "<div style=\"float:left;width:100px\">" + TwentyPixelLines("f", 2) +
                        kForcedBreak + "</div>" + TwentyPixelLines("u", 4),
                    1000, true}),
    [](const auto& info) { return CaseLabel(info.param.name); });

}  // namespace
