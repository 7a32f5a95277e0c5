// Documents whose themes lay them out with floats, printed and read back with poppler as a
// browser shows them: Sphinx's alabaster columns shrunk to fit the page whole, Doxygen's
// prototypes below their floated titles, javadoc's summary bar on one line.
#include <gtest/gtest.h>

#include <cctype>
#include <map>
#include <string>
#include <vector>

#include "tests/export/ViewerToPdfFixture.h"
#include "tests/support/PdfWords.h"

namespace {

constexpr double RightMarginPoints = 595 - 28.35;

// The words of the text by their text; a word the test looks for must be there once.
std::map<std::string, std::vector<TPdfWord>> WordsByText(const std::vector<TPdfWord>& words) {
  std::map<std::string, std::vector<TPdfWord>> byText;
  for (const TPdfWord& w : words) byText[w.Text].push_back(w);
  return byText;
}

TPdfWord SingleWord(const std::map<std::string, std::vector<TPdfWord>>& words, const std::string& text) {
  const auto it = words.find(text);
  EXPECT_TRUE(it != words.end() && it->second.size() == 1) << text;
  return it == words.end() ? TPdfWord{} : it->second.front();
}

// Sphinx's alabaster theme: a column of 940 pixels centred on the page, the text floated in
// it at its whole width behind a margin for the sidebar, and the sidebar floated after it
// and pulled back over that margin. A preformatted line wider than the column makes the
// document wider than the column: shrunk to fit, the column must not move right in the wider
// room and run past the right margin; every word is on the page, the sidebar left of the text.
TEST_F(ViewerToPdf, SidebarColumnsShrunkToFitKeepEveryWordOnThePage) {
  std::string body, side, pre;
  for (int i = 1; i <= 200; ++i) body += "Body" + std::to_string(i) + " ";
  for (int i = 1; i <= 20; ++i) side += "Side" + std::to_string(i) + " ";
  for (int i = 100; i < 240; ++i) pre += "P" + std::to_string(i) + " ";
  const std::string html =
      "<html><head><style>body { margin: 0; padding: 0 }"
      " div.document { width: 940px; margin: 30px auto 0 auto }"
      " div.documentwrapper { float: left; width: 100% } div.bodywrapper { margin: 0 0 0 220px }"
      " div.body { padding: 0 30px 0 30px }"
      " div.sphinxsidebar { float: left; width: 220px; margin-left: -100% }"
      " div.footer { width: 940px; margin: 20px auto 30px auto; text-align: right }</style></head><body>"
      "<div class=document><div class=documentwrapper><div class=bodywrapper><div class=body><h1>Title</h1>"
      "<pre>PreStart " + pre + "PreEnd</pre><p>" + body + "</p></div></div></div>"
      "<div class=sphinxsidebar><p>" + side + "</p></div></div><div class=footer>FooterWords</div></body></html>";
  for (const bool scaleToFit : {true, false}) {
    SCOPED_TRACE(scaleToFit ? "Scale to fit" : "full size");
    const std::vector<TPdfWord> all = PdfWords(Convert(html, 1, false, scaleToFit));
    const auto words = WordsByText(all);
    // Shrunk, every word is on the page; at full size only the preformatted line runs past
    // the right margin.
    for (const TPdfWord& w : all) {
      const bool preformatted = w.Text.size() > 1 && w.Text[0] == 'P' && std::isdigit(static_cast<unsigned char>(w.Text[1]));
      if (scaleToFit || !preformatted) {
        EXPECT_LE(w.XMax, RightMarginPoints + 0.5) << w.Text;
      }
    }
    for (int i = 1; i <= 200; ++i) SingleWord(words, "Body" + std::to_string(i));
    const TPdfWord title = SingleWord(words, "Title");
    for (int i = 1; i <= 20; ++i) EXPECT_LT(SingleWord(words, "Side" + std::to_string(i)).XMax, title.XMin) << i;
    if (scaleToFit) {
      EXPECT_NEAR(SingleWord(words, "Side1").XMin, 28.35, 0.5);
      SingleWord(words, "PreEnd");
    }
  }
}

// A box that may not overlap a float (a table; Doxygen's prototype, a block displayed as a
// table) and needs more room than the float leaves beside it starts below the float, at
// the whole width, instead of beside it, cut at the right margin. One that fits stands beside
// it. At full size and shrunk to fit.
TEST_F(ViewerToPdf, TableLikeBoxesThatDoNotFitBesideAFloatGoBelowIt) {
  // A table whose least width (its unbreakable names) is less than the page's but more than
  // the room beside the title.
  const std::string prototype =
      "<table class=memname><tr><td class=memname>int&nbsp;rte_swx_ctl_pipeline_mirroring_session_set</td>"
      "<td>(</td><td class=paramtype>struct&nbsp;rte_swx_pipeline&nbsp;*</td><td class=paramname>"
      "<em>first</em>,</td></tr><tr><td></td><td></td><td class=paramtype>uint32_t</td><td class=paramname>"
      "<em>second</em></td></tr></table>";
  const std::string head =
      "<html><head><style>h2.memtitle { float: left; padding: 8px; border: 1px solid #A8B8D9;"
      " margin: 0 0 -1px 0; background-color: #E2E8F2 }"
      " .memitem { display: table; width: 100%; margin-bottom: 10px }"
      " .memproto { border: 1px solid #A8B8D9; background-color: #DFE5F1; padding: 6px 0 }</style></head><body>"
      "<h2 class=memtitle>FloatedTitleOfTheFunction()</h2>";
  const struct {
    const char* name;
    std::string html;
    bool below;
  } cases[] = {
      {"a block displayed as a table",
       head + "<div class=memitem><div class=memproto>" + prototype + "</div><div class=memdoc><p>DocWords</p>"
       "</div></div></body></html>", true},
      {"a table of the whole width", head + "<table width=100%><tr><td>TableWords</td></tr></table></body></html>",
       true},
      {"a table whose names do not fit beside the float", head + prototype + "</body></html>", true},
      {"a table that fits beside the float", head + "<table><tr><td>TableWords</td></tr></table></body></html>",
       false},
  };
  for (const auto& c : cases)
    for (const bool scaleToFit : {false, true}) {
      SCOPED_TRACE(std::string(c.name) + (scaleToFit ? ", Scale to fit" : ", full size"));
      const std::vector<TPdfWord> all = PdfWords(Convert(c.html, 1, false, scaleToFit));
      for (const TPdfWord& w : all) EXPECT_LE(w.XMax, RightMarginPoints + 0.5) << w.Text;
      const auto words = WordsByText(all);
      const TPdfWord title = SingleWord(words, "FloatedTitleOfTheFunction()");
      for (const char* text : {"rte_swx_ctl_pipeline_mirroring_session_set", "second", "DocWords", "TableWords"}) {
        if (!words.count(text)) continue;
        const TPdfWord w = SingleWord(words, text);
        if (c.below) {
          EXPECT_GT(w.YMin, title.YMax) << text;
        } else {
          EXPECT_NEAR(w.YMin, title.YMin, 12) << text;
          EXPECT_GT(w.XMin, title.XMax) << text;
        }
      }
    }
}

// javadoc's summary bar: a float whose width is its content's (shrink to fit) holds two
// floated lists of floated items. They stand side by side on one line, as there is room for
// them, not one below the other; an item that clears the floats on its side starts a row
// of its own. At full size and shrunk to fit.
TEST_F(ViewerToPdf, FloatsInsideAShrinkToFitFloatStandSideBySide) {
  const std::string style =
      "<html><head><style>.sub-nav { background-color: #dee3e9; float: left; width: 100%; overflow: hidden }"
      " .sub-nav div { clear: left; float: left; padding: 0 0 5px 6px; text-transform: uppercase }"
      " ul.sub-nav-list { float: left; margin: 0 25px 0 0; padding: 0 }"
      " ul.sub-nav-list li { list-style: none; float: left; padding-top: 10px } li.new-row { clear: left }"
      "</style></head><body><div class=sub-nav><div><ul class=sub-nav-list><li>Summary:&nbsp;</li>"
      "<li>Nested&nbsp;|&nbsp;</li><li><a href='#f'>Field</a>&nbsp;|&nbsp;</li><li><a href='#c'>Constr</a>"
      "&nbsp;|&nbsp;</li><li><a href='#m'>Method</a></li></ul><ul class=sub-nav-list><li>Detail:&nbsp;</li>"
      "<li><a href='#fd'>Fields</a>&nbsp;|&nbsp;</li>";
  const std::string end = "</ul></div></div><p>After the bar.</p></body></html>";
  const std::vector<const char*> row = {"SUMMARY:", "NESTED", "FIELD", "CONSTR", "METHOD", "DETAIL:", "FIELDS"};
  for (const bool scaleToFit : {false, true}) {
    SCOPED_TRACE(scaleToFit ? "Scale to fit" : "full size");
    const auto words = WordsByText(
        PdfWords(Convert(style + "<li><a href='#md'>Methods</a></li>" + end, 1, false, scaleToFit)));
    TPdfWord previous = SingleWord(words, row.front());
    for (const char* text : row) {
      const TPdfWord w = SingleWord(words, text);
      EXPECT_NEAR(w.YMin, previous.YMin, 1) << text;
      if (text != row.front()) {
        EXPECT_GT(w.XMin, previous.XMax) << text;
      }
      previous = w;
    }
    const TPdfWord last = SingleWord(words, "METHODS");
    EXPECT_NEAR(last.YMin, previous.YMin, 1);
    EXPECT_GT(SingleWord(words, "After").YMin, last.YMax);

    // The item that clears goes below the row; the row before it stays whole.
    const auto cleared = WordsByText(PdfWords(
        Convert(style + "<li class=new-row><a href='#md'>Methods</a></li>" + end, 1, false, scaleToFit)));
    EXPECT_NEAR(SingleWord(cleared, "FIELDS").YMin, SingleWord(cleared, "SUMMARY:").YMin, 1);
    EXPECT_GT(SingleWord(cleared, "METHODS").YMin, SingleWord(cleared, "FIELDS").YMax);
  }
}

}  // namespace
