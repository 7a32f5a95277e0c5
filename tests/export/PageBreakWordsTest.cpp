// Page breaks of real conversions, read back with poppler's pdftotext: no line of text is cut
// in two by a page break, in whichever flow it stands (beside a float, in table cells side by
// side, beside a table whose rows move to the next page or a forced break, beside a table whose
// header or footer row repeats), a list item's
// marker goes where its first line goes, and the text layer holds what the pages show: no
// word outside the printable area of its page, no word twice.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/gdi/bitmaps/DibImage.h"
#include "platform/gdi/codecs/JpegCodec.h"
#include "tests/export/ExportTestPages.h"
#include "tests/export/PagedWordsFixture.h"
#include "tests/support/PdfWords.h"
#include "tests/support/html/PagedDocument.h"
#include "tests/support/Pictures.h"

namespace {

// Margins of 1 cm, in points from the page's top.
constexpr double PrintableTop = 28.35;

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
  int mostPages = 0;               // when not 0, at full size
  bool smallPaper = false;         // A5 turned, else A4 upright
};

// A column of one-cell bordered rows of the height, about 12,000 pixels long, in a box that
// floats left of the rest.
std::string FloatedRowTable(const std::string& prefix, int rowHeight, std::vector<std::string>& words) {
  std::string table = "<div style=\"float:left;width:90px\"><table border=1 cellspacing=0 cellpadding=0>";
  for (int i = 1; i * rowHeight <= 12000; ++i) {
    const std::string word = prefix + std::to_string(i);
    table += "<tr><td style=\"height:" + std::to_string(rowHeight - 2) + "px\">" + word + "</td></tr>";
    words.push_back(word);
  }
  return table + "</table></div>";
}

// A data table of one-cell rows, in a layout table's cell.
std::string OneCellRows(const std::string& prefix, int count, const std::string& rowStyle) {
  std::string table = "<table border=1>";
  for (int i = 1; i <= count; ++i)
    table += "<tr><td style=\"" + rowStyle + "\">" + prefix + std::to_string(i) + "</td></tr>";
  return table + "</table>";
}

std::vector<TBreakCase> BreakCases() {
  std::string items, tableRows;
  std::vector<std::string> itemWords;
  for (int i = 1; i <= 20; ++i) {
    items += "<li>" + WordRun("Item" + std::to_string(i) + "w", 40) + "</li>";
    itemWords.push_back(std::to_string(i) + ".");
    for (const std::string& w : Tokens("Item" + std::to_string(i) + "w", 40)) itemWords.push_back(w);
  }
  for (int i = 1; i <= 90; ++i) tableRows += "<tr><td>Row" + std::to_string(i) + "</td><td>cell</td></tr>";
  // A column of short lines beside a table whose header row repeats on every page: the band
  // of the header shows the header alone, and a line that the body's stop would cut starts
  // the next page's body band.
  const std::string lineColumn =
      "<div style=\"float:left;width:150px;line-height:23px\">" + Blocks("Line", 160) + "</div>";
  std::string cellRows;
  for (int i = 1; i <= 120; ++i) cellRows += "<tr><td>Cell" + std::to_string(i) + "</td></tr>";
  const std::string besideHeaded =
      lineColumn + "<table border=1><thead><tr><th>Head</th></tr></thead><tbody>" + cellRows + "</tbody></table>";
  const std::string besideFooted =
      lineColumn + "<table border=1><tfoot><tr><td>Foot</td></tr></tfoot><tbody>" + cellRows + "</tbody></table>";
  // A table whose header row repeats on every page, placed so that on the second page its
  // last row moves to the next page, with text right below it: that text waits too, however
  // close to the page bottom it starts.
  std::string headed = "<div style=\"height:590px\"></div><table border=1><thead><tr><th>Head</th></tr></thead><tbody>";
  for (int i = 1; i <= 60; ++i) headed += "<tr><td>Long" + std::to_string(i) + "</td></tr>";
  headed += "</tbody></table><p style=\"margin:0\">After1 After2</p><p>After3</p>";
  const std::string text = "<div style=\"line-height:17px\">" + WordRun("Text", 2400) + "</div>";
  // Eight columns of table rows of other heights beside the text.
  std::string rowColumns;
  std::vector<std::string> rowColumnWords;
  int column = 0;
  for (const int height : {23, 29, 31, 37, 41, 43, 47, 53})
    rowColumns += FloatedRowTable("C" + std::to_string(++column) + "r", height, rowColumnWords);
  // Paragraphs, each with a picture taller than an A5 page in its text.
  std::string pictures;
  std::vector<std::string> pictureWords;
  const int sizes[4][2] = {{165, 685}, {210, 760}, {250, 880}, {297, 976}};
  for (int p = 0; p < 4; ++p) {
    const std::string before = "P" + std::to_string(p) + "w", after = "Q" + std::to_string(p) + "w";
    pictures += "<p>" + WordRun(before, 60) + "<img src=\"ok.jpg\" width=" + std::to_string(sizes[p][0]) +
                " height=" + std::to_string(sizes[p][1]) + "> " + WordRun(after, 60) + "</p>";
    pictureWords = Joined({pictureWords, Tokens(before, 60), Tokens(after, 60)});
  }
  return {
      {"text beside a float", FloatColumn() + text, Joined({Tokens("Menu", 84), Tokens("Text", 2400)})},
      {"ordered list", "<ol>" + items + "</ol>", itemWords},
      {"table cells side by side",
       "<table><tr><td style=\"line-height:17px;vertical-align:top\">" + WordRun("Left", 1500) +
           "</td><td style=\"line-height:23px;vertical-align:top\">" + WordRun("Right", 1100) + "</td></tr></table>",
       Joined({Tokens("Left", 1500), Tokens("Right", 1100)})},
      {"table rows beside a float",
       FloatColumn() + "<table border=1 cellpadding=6>" + tableRows + "</table>",
       Joined({Tokens("Menu", 84), Tokens("Row", 90)})},
      {"forced break beside a float",
       FloatColumn() + "<div style=\"line-height:17px\">" + WordRun("Text", 300) +
           "</div><p style=\"page-break-before:always\">" + WordRun("After", 600) + "</p>",
       Joined({Tokens("Menu", 84), Tokens("Text", 300), Tokens("After", 600)})},
      {"text after a table whose last row moves", headed, Joined({Tokens("Long", 60), Tokens("After", 3)})},
      {"columns of table rows beside text",
       rowColumns + "<div style=\"line-height:17px\">" + WordRun("Text", 3000) + "</div>",
       Joined({rowColumnWords, Tokens("Text", 3000)}), 30},
      {"data tables in the cells of a layout table",
       "<table><tr><td style=\"vertical-align:top\">" + OneCellRows("L", 300, "") +
           "</td><td style=\"vertical-align:top\">" + OneCellRows("R", 220, "height:20px") + "</td></tr></table>",
       Joined({Tokens("L", 300), Tokens("R", 220)})},
      {"forced break in one cell beside another",
       "<table><tr><td style=\"vertical-align:top;width:300px\"><div>" + WordRun("Before", 300) +
           "</div><div style=\"page-break-before:always\">" + WordRun("After", 100) +
           "</div></td><td style=\"vertical-align:top\"><div>" + WordRun("Right", 400) + "</div></td></tr></table>",
       Joined({Tokens("Before", 300), Tokens("After", 100), Tokens("Right", 400)})},
      {"pictures taller than a small page in the text", pictures, pictureWords, 0, true},
      {"a float beside a table whose header row repeats", besideHeaded,
       Joined({Tokens("Line", 160), Tokens("Cell", 120)})},
      {"a float beside a table whose footer row repeats", besideFooted,
       Joined({Tokens("Line", 160), Tokens("Cell", 120)})},
  };
}

class PageBreaks : public PagedWords {
 protected:
  // The document's body in a page, followed by an empty box wider than the page: "Scale to
  // fit" shrinks the pages by a third. Answers the PDF's path.
  std::string ConvertBody(const std::string& body, bool scaleToFit, bool smallPaper = false) {
    dir.WriteFile("ok.jpg", EncodeJpeg(TDibImage(8, 8, pf24bit), 90));
    return Convert(PagedHtml(body), 1, false, scaleToFit, smallPaper ? 1 : 0, smallPaper);
  }
};

TEST_F(PageBreaks, EveryWordOnceAndInsideThePrintableArea) {
  for (const TBreakCase& c : BreakCases())
    for (const bool scaleToFit : {false, true}) {
      SCOPED_TRACE(std::string(c.name) + (scaleToFit ? ", Scale to fit" : ", full size"));
      const std::string pdf = ConvertBody(c.body, scaleToFit, c.smallPaper);
      if (c.mostPages > 0 && !scaleToFit) {
        EXPECT_LE(std::stoi(PdfInfoField(pdf, "Pages")), c.mostPages);
      }
      const double printableBottom = (c.smallPaper ? 419 : 842) - PrintableTop;
      const std::vector<TPdfWord> words = PdfWords(pdf);
      std::map<std::string, int> counts;
      int outside = 0;
      for (const TPdfWord& w : words) {
        ++counts[w.Text];
        if ((w.YMin < PrintableTop - GlyphOverhang || w.YMax > printableBottom + GlyphOverhang) && ++outside <= 5)
          ADD_FAILURE() << w.Text << " on page " << w.Page << " from " << w.YMin << " to " << w.YMax << " pt";
      }
      EXPECT_EQ(outside, 0) << "words outside the printable area";
      int wrong = 0;
      for (const std::string& word : c.words)
        if (counts[word] != 1 && ++wrong <= 5) ADD_FAILURE() << word << " is on the pages " << counts[word] << " times";
      EXPECT_EQ(wrong, 0) << "words not on the pages once";
    }
}

// A line too wide for the room beside a float goes below it: a line of code that never wraps,
// a word longer than the room. The room it leaves above itself holds nothing, so a float
// that crosses the page's bottom goes on at the top of the next page, and the code or word
// follows it, each once and on the page.
TEST_F(PageBreaks, LinesBelowAFloatCrossingThePageFollowItAtTheNextPageTop) {
  std::string code;
  std::vector<std::string> words = Tokens("Menu", 40);
  for (int i = 1; i <= 30; ++i) {
    const std::string prefix = "Code" + std::to_string(i) + "w";
    code += WordRun(prefix, 8) + "\n";
    words = Joined({words, Tokens(prefix, 8)});
  }
  const std::string above = "<div style=\"height:700px\"></div>";
  const std::string floated = "<div style=\"float:left;width:100%;line-height:23px\">" + Blocks("Menu", 40) + "</div>";
  const struct {
    const char* name;
    std::string body;
    std::vector<std::string> words;
  } cases[] = {
      {"preformatted lines", above + floated + "<pre>" + code + "</pre>", words},
      {"a word longer than the room", above + floated + "<p>Longword" + std::string(30, 'x') + "</p>",
       Joined({Tokens("Menu", 40), {"Longword" + std::string(30, 'x')}})},
  };
  for (const auto& c : cases)
    for (const bool scaleToFit : {false, true}) {
      SCOPED_TRACE(std::string(c.name) + (scaleToFit ? ", Scale to fit" : ", full size"));
      const std::string pdf = ConvertBody(c.body, scaleToFit);
      std::map<std::string, int> counts;
      std::map<int, double> pageTop;
      for (const TPdfWord& w : PdfWords(pdf)) {
        ++counts[w.Text];
        if (!pageTop.count(w.Page) || w.YMin < pageTop[w.Page]) pageTop[w.Page] = w.YMin;
      }
      for (const std::string& word : c.words) EXPECT_EQ(counts[word], 1) << word;
      ASSERT_TRUE(pageTop.count(2));
      // The first line of the next page: the float's next line, a line's leading below the top.
      EXPECT_LT(pageTop[2], PrintableTop + 12) << "the second page starts lower";
    }
}

// A box printed whole at the foot of a page is not drawn again, empty, at the top of the next
// one, which starts higher (at a line of the float beside it that did not fit). Looked at in
// pdftoppm's pictures, in the column of the boxes: a page that shows something below its last
// box's word (that box's bottom border) is followed by a page that shows nothing above its
// first box's word but that box's own border. A box cut by the page break shows its bottom
// border on the next page only.
TEST_F(PageBreaks, NoBoxDrawnAgainAtTheTopOfTheNextPage) {
  std::string boxes, rows;
  for (int i = 1; i <= 60; ++i) {
    boxes += "<div style=\"border:2px solid black;padding:10px;margin-top:30px;height:40px\">Box" +
             std::to_string(i) + "</div>";
    rows += "<tr><td>Box" + std::to_string(i) + "</td></tr>";
  }
  const struct {
    const char* name;
    std::string body;
  } cases[] = {
      {"bordered blocks beside a float", FloatColumn() + "<div style=\"margin-left:160px\">" + boxes + "</div>"},
      {"table rows beside a float",
       FloatColumn() + "<table border=1 cellspacing=30 cellpadding=10>" + rows + "</table>"},
  };
  const auto darkRows = [](const TTestPicture& picture, const TPdfWord& word, double from, double to) {
    int dark = 0;
    for (int y = static_cast<int>(from) + 1; y < static_cast<int>(to); ++y)
      for (int x = static_cast<int>(word.XMin); x <= static_cast<int>(word.XMax); ++x)
        if ((picture.Rgb(x, y) & 0xFF) < 128) {
          ++dark;
          break;
        }
    return dark;
  };
  for (const auto& c : cases)
    for (const bool scaleToFit : {false, true}) {
      SCOPED_TRACE(std::string(c.name) + (scaleToFit ? ", Scale to fit" : ", full size"));
      const std::string pdf = ConvertBody(c.body, scaleToFit);
      // The box's own top border lies less than its padding, border and the line's leading
      // (24 pixels) above its word; the box before it ends its margin (30 pixels) higher.
      const double ownBorder = (scaleToFit ? 0.65 : 1.0) * 0.75 * 24;
      std::map<int, TPdfWord> first, last;
      for (const TPdfWord& w : PdfWords(pdf)) {
        if (w.Text.rfind("Box", 0) != 0) continue;
        if (!first.count(w.Page) || w.YMin < first[w.Page].YMin) first[w.Page] = w;
        if (!last.count(w.Page) || w.YMin > last[w.Page].YMin) last[w.Page] = w;
      }
      ASSERT_GE(first.size(), 3u);
      for (const auto& [page, word] : last) {
        if (!first.count(page + 1)) continue;
        const int belowLast = darkRows(RasterisePdfPage(pdf, page), word, word.YMax, 842 - PrintableTop);
        const TPdfWord& next = first[page + 1];
        const int aboveFirst = darkRows(RasterisePdfPage(pdf, page + 1), next, PrintableTop, next.YMin - ownBorder);
        EXPECT_FALSE(belowLast > 0 && aboveFirst > 0)
            << word.Text << "'s box ends on page " << page << " and again above " << next.Text << " on the next";
      }
    }
}

// Forced breaks (page-break-before) inside table cells, alone, beside another cell or beside
// a float, in tables whose header (and footer) rows repeat, paged as PagingFaults checks.

// A float of lines at 33 pixels (Fl1 ...), then a table with a header row (Hd1), `before`
// rows (Rb1 ...), a row whose cell breaks the page between Xa0 and Xb0 and `after` rows (Ra1
// ...); with `neighbour`, a second column whose cell beside the break holds three lines at 41
// pixels (Ng1 ...).
TPagedDocument HeadedBreakRow(const char* name, int floatLines, int before, int after, bool neighbour) {
  TPagedDocument c;
  c.Name = name;
  TRepeatingRows table;
  if (floatLines > 0) {
    c.Body = "<div style=\"float:right;line-height:33px\">" + WordRun("Fl", floatLines, 1) + "</div>";
    c.Words = Tokens("Fl", floatLines);
  }
  c.Body += std::string("<table><thead><tr><th>Hd1</th>") + (neighbour ? "<th>Hd2</th>" : "") + "</tr></thead><tbody>";
  const auto rows = [&](const std::string& prefix, int count) {
    for (int i = 1; i <= count; ++i) {
      const std::string word = prefix + std::to_string(i);
      c.Body += "<tr><td>" + word + "</td>" + (neighbour ? "<td>N" + word + "</td>" : "") + "</tr>";
      table.RowWords.push_back(word);
    }
  };
  rows("Rb", before);
  c.Body += "<tr><td><div>Xa0</div><div style=\"page-break-before:always\">Xb0</div></td>";
  if (neighbour) c.Body += "<td style=\"line-height:41px\">Ng1<br>Ng2<br>Ng3</td>";
  c.Body += "</tr>";
  rows("Ra", after);
  c.Body += "</tbody></table>";
  c.Words = Joined({c.Words, table.RowWords, {"Xa0", "Xb0"}, neighbour ? Tokens("Ng", 3) : std::vector<std::string>{}});
  table.RowWords = Joined({table.RowWords, {"Xa0", "Xb0"}});
  c.Broken = {{"Xa0", "Xb0"}};
  table.Repeated = neighbour ? std::vector<std::string>{"Hd1", "Hd2"} : std::vector<std::string>{"Hd1"};
  c.Tables = {table};
  return c;
}

// 29 pairs of rows whose first cell spans both (25 words W<n>x1 ...), the second row's cell
// (Qb<n>) breaking the page before it on every fourth pair; with a float of lines at 33 pixels
// (Fl1 ...) on floatSide ("" for none) beside the table. Where the pages are tall enough, the
// break's words (Qa<n>, Qb<n>) are on consecutive pages; on a page of a few lines a line of
// the spanning cell across the break may take a page of its own between them.
TPagedDocument SpanningBreakRows(const char* name, const std::string& floatSide, double margin, bool smallPaper,
                                 bool landscape, bool consecutive) {
  TPagedDocument c;
  c.Name = name;
  c.Margin = margin;
  c.Paper = smallPaper ? 1 : 0;
  c.Landscape = landscape;
  if (!floatSide.empty()) {
    c.Body = "<div style=\"float:" + floatSide + ";width:150px;line-height:33px\">" + WordRun("Fl", 80, 1) + "</div>";
    c.Words = Tokens("Fl", 80);
  }
  c.Body += "<table border=1>";
  for (int n = 1; n <= 29; ++n) {
    const std::string pair = std::to_string(n), before = "Qa" + pair, after = "Qb" + pair;
    c.Body += "<tr><td rowspan=2>" + WordRun("W" + pair + "x", 25) + "</td><td>" + before + "</td></tr><tr><td" +
              (n % 4 == 0 ? " style=\"page-break-before:always\"" : "") + ">" + after + "</td></tr>";
    c.Words = Joined({c.Words, Tokens("W" + pair + "x", 25), {before, after}});
    if (n % 4 == 0 && consecutive) c.Broken.emplace_back(before, after);
  }
  // A table wider than the page, which "Scale to fit" shrinks to its width.
  c.Body += "</table><table width=1100><tr><td>Wide1</td></tr></table>";
  return c;
}

std::vector<TPagedDocument> CellBreakCases() {
  TPagedDocument sideBySide;
  sideBySide.Name = "breaks in two cells side by side";
  sideBySide.Body =
      "<table><tr><td style=\"line-height:17px;vertical-align:top\"><div>K0x1</div>"
      "<div style=\"page-break-before:always\">K0x2</div></td><td style=\"line-height:23px;vertical-align:top\">"
      "<p style=\"page-break-before:always\">" + WordRun("R", 46, 1) + "</p></td></tr></table>";
  sideBySide.Words = Joined({{"K0x1", "K0x2"}, Tokens("R", 46)});
  sideBySide.Broken = {{"K0x1", "K0x2"}};

  TPagedDocument twoBreaks;
  TRepeatingRows twoBreaksTable{{}, {"Hd1", "Tf1"}};
  twoBreaks.Name = "header and footer rows around two breaking rows";
  twoBreaks.Body = "<table><thead><tr><th>Hd1</th></tr></thead><tfoot><tr><td>Tf1</td></tr></tfoot><tbody>";
  for (int i = 1; i <= 100; ++i) {
    const std::string n = std::to_string(i);
    if (i == 25 || i == 50) {
      twoBreaks.Body += "<tr><td><div>Ya" + n + "</div><div style=\"page-break-before:always\">Yb" + n + "</div></td></tr>";
      twoBreaksTable.RowWords.insert(twoBreaksTable.RowWords.end(), {"Ya" + n, "Yb" + n});
      twoBreaks.Broken.emplace_back("Ya" + n, "Yb" + n);
    } else {
      twoBreaks.Body += "<tr><td>Row" + n + "</td></tr>";
      twoBreaksTable.RowWords.push_back("Row" + n);
    }
  }
  twoBreaks.Body += "</tbody></table>";
  twoBreaks.Words = twoBreaksTable.RowWords;
  twoBreaks.Tables = {twoBreaksTable};

  // An empty block breaking the page before it, last in the flow or in a table cell, makes
  // no page of its own.
  TPagedDocument trailingBreak;
  trailingBreak.Name = "an empty block breaking before it at the end";
  trailingBreak.Body = "<p>Te1</p><div style=\"page-break-before:always\"></div>";
  trailingBreak.Words = {"Te1"};
  TPagedDocument trailingCellBreak;
  trailingCellBreak.Name = "an empty block breaking before it at the end of a cell";
  trailingCellBreak.Body = "<table><tr><td>Tc1<div style=\"page-break-before:always\"></div></td></tr></table>";
  trailingCellBreak.Words = {"Tc1"};

  TPagedDocument besideLongFloat = HeadedBreakRow("a float longer than the table, wide margins", 24, 11, 1, false);
  besideLongFloat.Margin = 5;
  besideLongFloat.Landscape = true;
  return {
      sideBySide,
      HeadedBreakRow("a short table beside a float", 5, 4, 0, false),
      HeadedBreakRow("a short table with a cell beside the break", 0, 4, 0, true),
      HeadedBreakRow("a long table beside a float", 5, 4, 100, false),
      twoBreaks,
      besideLongFloat,
      trailingBreak,
      trailingCellBreak,
  };
}

// Tables nested in other tables' cells (of a table with header rows, or of a layout table
// without), each with its own header (and footer) rows: every table's header and footer words
// show on each page that shows a row of that table (the outer table's rows hold the nested
// tables), every other word once, none at a page edge.
struct TNestedTable {
  std::vector<std::string> rowWords, repeated;
};

// A table of `rows` one-word rows (prefix`1 ...) with a header row word `head` and, when `foot`
// is not empty, a footer row word; `inside` stands in a row of its own in the middle.
std::string RowsWithHeadAndFoot(const std::string& prefix, int rows, const std::string& head, const std::string& foot,
                                const std::string& inside, TNestedTable& table) {
  std::string html = "<table border=1><thead><tr><th>" + head + "</th></tr></thead>";
  if (!foot.empty()) html += "<tfoot><tr><td>" + foot + "</td></tr></tfoot>";
  html += "<tbody>";
  for (int i = 1; i <= rows; ++i) {
    const std::string word = prefix + std::to_string(i);
    html += "<tr><td>" + word + "</td></tr>";
    table.rowWords.push_back(word);
    if (i == rows / 2 && !inside.empty()) html += "<tr><td>" + inside + "</td></tr>";
  }
  table.repeated = foot.empty() ? std::vector<std::string>{head} : std::vector<std::string>{head, foot};
  return html + "</tbody></table>";
}

TEST_F(PageBreaks, NestedTablesRepeatTheirOwnHeaderAndFooterRows) {
  struct TCase {
    const char* name;
    std::string body;
    std::vector<TNestedTable> tables;  // the outermost first
  };
  std::vector<TCase> cases;
  {
    TCase c{"a table with header and footer rows in a headed table's cell", "", std::vector<TNestedTable>(2)};
    const std::string inner = RowsWithHeadAndFoot("In", 130, "Hd2", "Tf2", "", c.tables[1]);
    c.body = RowsWithHeadAndFoot("Ob", 4, "Hd1", "Tf1", inner, c.tables[0]);
    cases.push_back(c);
  }
  {
    TCase c{"three tables deep", "", std::vector<TNestedTable>(3)};
    const std::string inner = RowsWithHeadAndFoot("Deep", 110, "Hd3", "Tf3", "", c.tables[2]);
    const std::string middle = RowsWithHeadAndFoot("Mid", 6, "Hd2", "", inner, c.tables[1]);
    c.body = RowsWithHeadAndFoot("Ob", 2, "Hd1", "", middle, c.tables[0]);
    cases.push_back(c);
  }
  {
    TCase c{"a table with header and footer rows in a layout table's cell", "", std::vector<TNestedTable>(2)};
    const std::string inner = RowsWithHeadAndFoot("In", 130, "Hd2", "Tf2", "", c.tables[1]);
    c.body = "<table><tr><td>Lay1</td></tr><tr><td>" + inner + "</td></tr><tr><td>Lay2</td></tr></table>";
    c.tables[0].rowWords = {"Lay1", "Lay2"};
    cases.push_back(c);
  }
  for (TCase& c : cases) {
    // A nested table's words are words of the rows of the tables around it.
    for (size_t t = c.tables.size() - 1; t > 0; --t)
      c.tables[t - 1].rowWords = Joined({c.tables[t - 1].rowWords, c.tables[t].rowWords, c.tables[t].repeated});
    for (const bool scaleToFit : {false, true}) {
      SCOPED_TRACE(std::string(c.name) + (scaleToFit ? ", Scale to fit" : ", full size"));
      const std::string pdf = ConvertBody(c.body, scaleToFit);
      std::map<std::string, std::vector<int>> onPages;
      for (const TPdfWord& w : PdfWords(pdf)) {
        onPages[w.Text].push_back(w.Page);
        EXPECT_FALSE(w.YMin < PrintableTop - GlyphOverhang || w.YMax > 842 - PrintableTop + GlyphOverhang)
            << w.Text << " at a page edge on page " << w.Page;
      }
      std::set<std::string> repeated;
      for (const TNestedTable& table : c.tables) repeated.insert(table.repeated.begin(), table.repeated.end());
      for (const std::string& word : c.tables[0].rowWords)
        if (!repeated.count(word)) {
          EXPECT_EQ(onPages[word].size(), 1u) << word;
        }
      for (size_t t = 0; t < c.tables.size(); ++t) {
        const TNestedTable& table = c.tables[t];
        std::vector<int> showingRows;
        for (const std::string& word : table.rowWords)
          showingRows.insert(showingRows.end(), onPages[word].begin(), onPages[word].end());
        std::sort(showingRows.begin(), showingRows.end());
        showingRows.erase(std::unique(showingRows.begin(), showingRows.end()), showingRows.end());
        ASSERT_GE(showingRows.size(), t + 1 == c.tables.size() ? 2u : 1u);
        for (const std::string& word : table.repeated) {
          std::vector<int> found = onPages[word];
          std::sort(found.begin(), found.end());
          EXPECT_EQ(found, showingRows) << word << " is not once on each page showing the table's rows";
        }
      }
    }
  }
}

TEST_F(PageBreaks, ForcedBreaksInTableCells) {
  ExpectPaged(CellBreakCases());
}

// A cell spanning two rows whose second row breaks the page: the cell's lines above the break
// end the page, those below it start the next one, beside a float too, whose lines go on
// where they stopped.
TEST_F(PageBreaks, CellsSpanningRowsThatBreakThePage) {
  ExpectPaged({
      SpanningBreakRows("alone", "", 1, false, false, true),
      SpanningBreakRows("alone, small paper turned", "", 2.5, true, true, true),
      SpanningBreakRows("beside a left float", "left", 1, false, false, true),
      SpanningBreakRows("beside a right float, turned, wide margins", "right", 2.5, false, true, true),
      SpanningBreakRows("beside a left float, small paper", "left", 1, true, false, true),
      // Pages of five lines: a line of the spanning cell across a break takes a page alone.
      SpanningBreakRows("beside a right float, small paper turned, widest margins", "right", 5, true, true, false),
  });
}

}  // namespace
