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

}  // namespace
