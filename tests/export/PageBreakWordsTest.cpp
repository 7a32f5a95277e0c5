// Page breaks of real conversions, read back with poppler's pdftotext: no line of text is cut
// in two by a page break, in whichever flow it stands (beside a float, in table cells side by
// side, beside a table whose rows move to the next page or a forced break), a list item's
// marker goes where its first line goes, and the text layer holds what the pages show: no
// word outside the printable area of its page, no word twice.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "tests/export/ViewerToPdfFixture.h"
#include "tests/support/PdfWords.h"

namespace {

// A4 with margins of 1 cm, in points from the page's top.
constexpr double PrintableTop = 28.35, PrintableBottom = 842 - 28.35;
// Glyph boxes reach a little above and below the line they stand on.
constexpr double GlyphOverhang = 1.5;

std::string Words(const std::string& prefix, int count, int perLine = 0) {
  std::string text;
  for (int i = 1; i <= count; ++i) {
    text += prefix + std::to_string(i);
    text += perLine > 0 && i % perLine == 0 ? "<br>" : " ";
  }
  return text;
}

std::string Blocks(const std::string& prefix, int count) {
  std::string text;
  for (int i = 1; i <= count; ++i) text += "<div>" + prefix + std::to_string(i) + "</div>";
  return text;
}

// A left-floated column of short lines beside the page's text.
std::string FloatColumn() {
  return "<div style=\"float:left;width:150px;line-height:23px\">" + Blocks("Menu", 84) + "</div>";
}

struct TBreakCase {
  const char* name;
  std::string body;
  std::vector<std::string> words;  // every one of them once on the pages
};

std::vector<std::string> Expected(const std::string& prefix, int count) {
  std::vector<std::string> words;
  for (int i = 1; i <= count; ++i) words.push_back(prefix + std::to_string(i));
  return words;
}

std::vector<std::string> Joined(std::vector<std::vector<std::string>> lists) {
  std::vector<std::string> all;
  for (auto& list : lists) all.insert(all.end(), list.begin(), list.end());
  return all;
}

std::vector<TBreakCase> BreakCases() {
  std::string items, tableRows;
  std::vector<std::string> itemWords;
  for (int i = 1; i <= 20; ++i) {
    items += "<li>" + Words("Item" + std::to_string(i) + "w", 40) + "</li>";
    itemWords.push_back(std::to_string(i) + ".");
    for (const std::string& w : Expected("Item" + std::to_string(i) + "w", 40)) itemWords.push_back(w);
  }
  for (int i = 1; i <= 90; ++i) tableRows += "<tr><td>Row" + std::to_string(i) + "</td><td>cell</td></tr>";
  // A table whose header row repeats on every page, placed so that on the second page its
  // last row moves to the next page, with text right below it: that text waits too, however
  // close to the page bottom it starts.
  std::string headed = "<div style=\"height:590px\"></div><table border=1><thead><tr><th>Head</th></tr></thead><tbody>";
  for (int i = 1; i <= 60; ++i) headed += "<tr><td>Long" + std::to_string(i) + "</td></tr>";
  headed += "</tbody></table><p style=\"margin:0\">After1 After2</p><p>After3</p>";
  const std::string text = "<div style=\"line-height:17px\">" + Words("Text", 2400) + "</div>";
  return {
      {"text beside a float", FloatColumn() + text, Joined({Expected("Menu", 84), Expected("Text", 2400)})},
      {"ordered list", "<ol>" + items + "</ol>", itemWords},
      {"table cells side by side",
       "<table><tr><td style=\"line-height:17px;vertical-align:top\">" + Words("Left", 1500) +
           "</td><td style=\"line-height:23px;vertical-align:top\">" + Words("Right", 1100) + "</td></tr></table>",
       Joined({Expected("Left", 1500), Expected("Right", 1100)})},
      {"table rows beside a float",
       FloatColumn() + "<table border=1 cellpadding=6>" + tableRows + "</table>",
       Joined({Expected("Menu", 84), Expected("Row", 90)})},
      {"forced break beside a float",
       FloatColumn() + "<div style=\"line-height:17px\">" + Words("Text", 300) +
           "</div><p style=\"page-break-before:always\">" + Words("After", 600) + "</p>",
       Joined({Expected("Menu", 84), Expected("Text", 300), Expected("After", 600)})},
      {"text after a table whose last row moves", headed, Joined({Expected("Long", 60), Expected("After", 3)})},
  };
}

class PageBreaks : public ViewerToPdf {};

TEST_F(PageBreaks, EveryWordOnceAndInsideThePrintableArea) {
  for (const TBreakCase& c : BreakCases())
    for (const bool scaleToFit : {false, true}) {
      SCOPED_TRACE(std::string(c.name) + (scaleToFit ? ", Scale to fit" : ", full size"));
      // An empty box wider than the page: "Scale to fit" shrinks the pages by a third.
      const std::string html =
          "<html><body style=\"margin:8px\">" + c.body + "<div style=\"width:1100px;height:1px\"></div></body></html>";
      const std::vector<TPdfWord> words = PdfWords(Convert(html, 1, false, scaleToFit));
      std::map<std::string, int> counts;
      int outside = 0;
      for (const TPdfWord& w : words) {
        ++counts[w.Text];
        if ((w.YMin < PrintableTop - GlyphOverhang || w.YMax > PrintableBottom + GlyphOverhang) && ++outside <= 5)
          ADD_FAILURE() << w.Text << " on page " << w.Page << " from " << w.YMin << " to " << w.YMax << " pt";
      }
      EXPECT_EQ(outside, 0) << "words outside the printable area";
      int wrong = 0;
      for (const std::string& word : c.words)
        if (counts[word] != 1 && ++wrong <= 5) ADD_FAILURE() << word << " is on the pages " << counts[word] << " times";
      EXPECT_EQ(wrong, 0) << "words not on the pages once";
    }
}

}  // namespace
