/*
 * Builds fixed documents on how tables meet page breaks: forced breaks after a headed table,
 * breaks on row groups and first rows, timetables of staggered spanning cells, tables side by
 * side, empty blocks that break, a text area and a list box taller than a page, and a paragraph
 * pulled up by a negative margin. Each helper writes the body HTML and records beside it what a
 * correct paging must show: each word once, the pairs a forced break separates, the tables whose
 * header or footer words repeat and, for some, the page count. AllTablePagingDocuments joins the
 * groups in a fixed order.
 */
#include "tests/support/html/TablePagingDocuments.h"

#include <algorithm>
#include <string>

namespace {

// Body rows of one token per cell: the cell of column c in row i holds columns[c] followed
// by i, rows numbered from `first`. The words go into `words`.
std::string TokenRows(const std::vector<std::string>& columns, int first, int last, std::vector<std::string>& words,
                      const std::string& cellStyle = "") {
  // Rows from first to last inclusive, words in row order: columns {"Ra", "Rb"} from 1 to 2 give
  // Ra1 Rb1, Ra2 Rb2; first greater than last gives no rows.
  std::string html;
  for (int i = first; i <= last; ++i) {
    html += "<tr>";
    for (const std::string& column : columns) {
      const std::string word = column + std::to_string(i);
      html += (cellStyle.empty() ? "<td>" : "<td style=\"" + cellStyle + "\">") + word + "</td>";
      words.push_back(word);
    }
    html += "</tr>";
  }
  return html;
}

// A header row of one cell per word.
std::string HeaderRow(const std::vector<std::string>& words) {
  std::string html = "<thead><tr>";
  for (const std::string& word : words) html += "<th>" + word + "</th>";
  return html + "</tr></thead>";
}

// The other fields keep their defaults: A4, margins of 1 cm, and no breaks, tables or page counts
// to check.
TPagedDocument NamedDocument(std::string name, std::string body) {
  TPagedDocument document;
  document.Name = std::move(name);
  document.Body = std::move(body);
  return document;
}

// A bordered table of `rows` rows of two cells (Ra1 Rb1 ...) with a header row (Hda Hdb),
// its last row's first cell `lastCell` when that is given, the table's style `style`;
// followed by `after`, which holds Heading1 After1 After2.
TPagedDocument HeadedTableThen(std::string name, int rows, const std::string& style, const std::string& lastCell,
                               const std::string& after) {
  TPagedDocument d = NamedDocument(std::move(name), "");
  // The header words go only into Repeated, not into the document's words; the repeating-rows
  // check covers them instead.
  TRepeatingRows table{{}, {"Hda", "Hdb"}};
  d.Body = "<table border=1" + (style.empty() ? std::string() : " style=\"" + style + "\"") + ">" +
           HeaderRow(table.Repeated) + "<tbody>" + TokenRows({"Ra", "Rb"}, 1, rows - 1, table.RowWords);
  const std::string last = std::to_string(rows);
  d.Body += "<tr><td>" + (lastCell.empty() ? "Ra" + last : lastCell) + "</td><td>Rb" + last + "</td></tr>";
  table.RowWords.insert(table.RowWords.end(), {"Ra" + last, "Rb" + last});
  d.Body += "</tbody></table>" + after;
  d.Words = Joined({table.RowWords, {"Heading1", "After1", "After2"}});
  // The same pair serves every variant: whether the break comes from the heading, an empty block
  // before it, the last cell or the table's own style, the last row and the heading must sit on
  // consecutive pages.
  d.Broken = {{"Ra" + last, "Heading1"}};
  d.Tables = {table};
  return d;
}

// Rows of a timetable programme: a time column (T1 ...) and three rooms, each room's events
// spanning one to three rows by a pattern shifted by room and programme, so that the events'
// ends are staggered. An event holds one to three words on lines of their own
// (E<room>n<event>w<word>) or, `wrapped`, two to eight words in a narrow cell that wraps them,
// more lines than its rows hold.
TPagedDocument Timetable(int programme, bool wrapped, bool header) {
  TPagedDocument d = NamedDocument("timetable " + std::to_string(programme) + (wrapped ? " of wrapped events" : "") +
                                       (header ? " with header rows" : ""),
                                   "");
  constexpr int Rows = 120, Rooms = 3;
  TRepeatingRows table;
  d.Body = "<table border=1 cellspacing=0>";
  if (header) {
    table.Repeated = {"HdTime", "HdRoom1", "HdRoom2", "HdRoom3"};
    d.Body += HeaderRow(table.Repeated);
  }
  d.Body += "<tbody>";
  // left counts, per room, the rows its current event still covers; events counts the events each
  // room has started.
  int left[Rooms] = {0, 0, 0}, events[Rooms] = {0, 0, 0};
  for (int row = 1; row <= Rows; ++row) {
    const std::string time = "T" + std::to_string(row);
    d.Body += "<tr><td>" + time + "</td>";
    table.RowWords.push_back(time);
    for (int room = 0; room < Rooms; ++room) {
      if (left[room] == 0) {
        const int event = events[room]++;
        // Spans cycle 1, 2, 3 with the start shifted by room and programme, so rooms end events on
        // different rows; e.g. programme 0, room 1 starts with spans 2, 3, 1. The min cuts a span
        // to the rows left, this one included: at row 119 at most 2.
        const int span = std::min((event + room + programme) % 3 + 1, Rows - row + 1);
        // Wrapped events get more words than their rows hold lines, e.g. span 3, event 0, room 1
        // gives 6 + 1 = 7 words; otherwise one to three words, one per line.
        const int words = wrapped ? 2 * span + (event + room) % 3 : (event + 2 * room + programme) % 3 + 1;
        std::string text;
        for (int word = 1; word <= words; ++word) {
          const std::string token =
              "E" + std::to_string(room + 1) + "n" + std::to_string(event + 1) + "w" + std::to_string(word);
          text += (word == 1 ? "" : wrapped ? " " : "<br>") + token;
          table.RowWords.push_back(token);
        }
        d.Body += "<td rowspan=" + std::to_string(span) + " style=\"vertical-align:top;width:" +
                  (wrapped ? "60" : "140") + "px\">" + text + "</td>";
        // left is set to the span and lowered in this same row, so a span of 3 leaves 2 and the
        // room gets no cell of its own in the next two rows.
        left[room] = span;
      }
      --left[room];
    }
    d.Body += "</tr>";
  }
  d.Body += "</tbody></table>";
  d.Words = table.RowWords;
  // Without header rows nothing repeats, so the table is not listed.
  if (header) d.Tables = {table};
  return d;
}

// A bordered table whose first cell spans two rows every other row (<prefix>s1, beside
// <prefix>a1 and <prefix>b1, ...), its cells of the height.
std::string PairedRows(const std::string& prefix, int pairs, int height, std::vector<std::string>& words) {
  // Only the a and b cells get the height; the s cell spans each pair of them.
  const std::string cell = "<td style=\"height:" + std::to_string(height) + "px\">";
  std::string html = "<table border=1 cellspacing=0 cellpadding=0>";
  for (int k = 1; k <= pairs; ++k) {
    const std::string n = std::to_string(k);
    html += "<tr><td rowspan=2>" + prefix + "s" + n + "</td>" + cell + prefix + "a" + n + "</td></tr><tr>" + cell +
            prefix + "b" + n + "</td></tr>";
    words.insert(words.end(), {prefix + "s" + n, prefix + "a" + n, prefix + "b" + n});
  }
  return html + "</table>";
}

// Cells side by side in one row of a layout table, their content at the top.
std::string LayoutRow(const std::vector<std::string>& cells) {
  std::string html = "<table><tr>";
  for (const std::string& cell : cells) html += "<td style=\"vertical-align:top\">" + cell + "</td>";
  return html + "</tr></table>";
}

// A bordered table with a header row (<prefix>Hd), a footer row (<prefix>Ft) and `rows` rows
// (<prefix>1 ...) of cells of the height.
std::string HeadedAndFooted(const std::string& prefix, int rows, int height, TRepeatingRows& table) {
  // Row words go only into table.RowWords for the caller to add to the document's words; the
  // header and footer words are checked as repeated ones.
  table.Repeated = {prefix + "Hd", prefix + "Ft"};
  return "<table border=1>" + HeaderRow({prefix + "Hd"}) + "<tfoot><tr><td>" + prefix + "Ft</td></tr></tfoot><tbody>" +
         TokenRows({prefix}, 1, rows, table.RowWords, "height:" + std::to_string(height) + "px") + "</tbody></table>";
}

}  // namespace

std::vector<TPagedDocument> HeaderRowsBeforeForcedBreaks() {
  const std::string heading = "<h2>Heading1</h2><p>After1 After2</p>";
  const std::string breakingHeading = "<h2 style=\"page-break-before:always\">Heading1</h2><p>After1 After2</p>";
  // Variants of one headed table and heading that differ in row count and in what carries the
  // forced break: the heading, an empty block before it, the last cell's text, or the table's own
  // style.
  std::vector<TPagedDocument> documents = {
      HeadedTableThen("a headed table, then a heading breaking before it", 42, "", "", breakingHeading),
      HeadedTableThen("a headed table over two pages, then a heading breaking before it", 70, "", "",
                      breakingHeading),
      HeadedTableThen("a headed table, then an empty block breaking before it", 42, "", "",
                      "<div style=\"page-break-before:always\"></div>" + heading),
      HeadedTableThen("a headed table over two pages, then an empty block breaking before it", 70, "", "",
                      "<div style=\"page-break-before:always\"></div>" + heading),
      HeadedTableThen("a headed table whose last cell breaks after its text", 42, "",
                      "<div style=\"page-break-after:always\">Ra42</div>", heading),
      HeadedTableThen("a headed table breaking after it", 120, "page-break-after:always", "", heading),
  };
  TPagedDocument footed = NamedDocument("a table with footer rows only, then a heading breaking before it", "");
  // A table with footer rows only: its footer words must show on every page with its rows, as
  // header words would.
  TRepeatingRows table{{}, {"Fta", "Ftb"}};
  footed.Body = "<table border=1><tfoot><tr><td>Fta</td><td>Ftb</td></tr></tfoot><tbody>" +
                TokenRows({"Ra", "Rb"}, 1, 60, table.RowWords) + "</tbody></table>" + breakingHeading;
  footed.Words = Joined({table.RowWords, {"Heading1", "After1", "After2"}});
  footed.Broken = {{"Ra60", "Heading1"}};
  footed.Tables = {table};
  documents.push_back(footed);
  return documents;
}

std::vector<TPagedDocument> RowGroupBreaks() {
  // Groups of rows Ga1 ..., Gb1 ..., the group at `breaking` with the style; with a header
  // row (Hda) when `header`.
  const auto groups = [](std::string name, const std::vector<int>& sizes, size_t breaking, const std::string& style,
                         bool header, int pages) {
    TPagedDocument d = NamedDocument(std::move(name), "<table border=1>");
    TRepeatingRows table{{}, {"Hda"}};
    if (header) d.Body += HeaderRow(table.Repeated);
    std::string lastWord;
    for (size_t g = 0; g < sizes.size(); ++g) {
      const std::string prefix = std::string("G") + static_cast<char>('a' + g);
      d.Body += g == breaking ? "<tbody style=\"" + style + "\">" : "<tbody>";
      d.Body += TokenRows({prefix}, 1, sizes[g], table.RowWords) + "</tbody>";
      // The style text decides the side: one containing "before" breaks before group `breaking`,
      // any other after it.
      const bool breakBefore = style.find("before") != std::string::npos;
      // The broken pair is the last word of the group before and the first word of this one: a
      // break before group 1 with sizes {3, 4} gives (Ga3, Gb1), a break after group 0 with sizes
      // {4, 3} gives (Ga4, Gb1). g > 0 skips the first group, which has none before it.
      if (g > 0 && (g == breaking ? breakBefore : g == breaking + 1 && !breakBefore))
        d.Broken.emplace_back(lastWord, prefix + "1");
      lastWord = prefix + std::to_string(sizes[g]);
    }
    d.Body += "</table>";
    d.Words = table.RowWords;
    if (header) d.Tables = {table};
    // For {30, 20, 10} breaking before Gb, two pages means Ga alone on page 1 and Gb with Gc on
    // page 2.
    d.Pages = pages;
    return d;
  };
  return {
      groups("a row group breaking before it", {3, 4}, 1, "page-break-before:always", false, 2),
      groups("a row group breaking after it", {4, 3}, 0, "page-break-after:always", false, 2),
      groups("a row group breaking before it in a headed table", {3, 4}, 1, "page-break-before:always", true, 2),
      groups("a long row group breaking before it, then another", {30, 20, 10}, 1, "page-break-before:always", false,
             2),
  };
}

std::vector<TPagedDocument> BreaksAtTheTopOfHeadedTables() {
  // The forced break opens the first row's first cell, the first content of the table.
  const auto breakingFirstRow = [](std::string name, const std::string& before) {
    TPagedDocument d = NamedDocument(std::move(name), before + "<table border=1>");
    TRepeatingRows table{{"Ra1", "Rb1"}, {"Hda", "Hdb"}};
    d.Body += HeaderRow(table.Repeated) + "<tbody><tr><td><div style=\"page-break-before:always\">Ra1</div></td>"
              "<td>Rb1</td></tr>" + TokenRows({"Ra", "Rb"}, 2, 30, table.RowWords) + "</tbody></table>";
    d.Words = table.RowWords;
    d.Tables = {table};
    return d;
  };
  TPagedDocument alone = breakingFirstRow("a headed table whose first row breaks at the top of a cell", "");
  // With nothing before the table, the break at its top makes no extra page: one page in all.
  alone.Pages = 1;
  TPagedDocument belowText = breakingFirstRow("the same below text", "<p>Intro1</p>");
  belowText.Words.push_back("Intro1");
  belowText.Broken = {{"Intro1", "Ra1"}};
  // Intro1 stays on page 1; the break takes the header and all rows to page 2, since header words
  // may show only on pages with rows.
  belowText.Pages = 2;
  // A break inside a header cell is not met: the header rows print whole above the rows of
  // every page.
  TPagedDocument inHeader = NamedDocument("a header cell breaking inside it",
                                     "<table border=1><thead><tr><th>Hda<div style=\"page-break-before:always\">Hdc"
                                     "</div></th><th>Hdb</th></tr></thead><tbody>");
  // Hdc belongs to the header like Hda and Hdb, so it must show on every page with rows and on no
  // other.
  TRepeatingRows table{{}, {"Hda", "Hdb", "Hdc"}};
  inHeader.Body += TokenRows({"Ra", "Rb"}, 1, 80, table.RowWords) + "</tbody></table>";
  inHeader.Words = table.RowWords;
  inHeader.Tables = {table};
  return {alone, belowText, inHeader};
}

std::vector<TPagedDocument> Timetables() {
  // Twelve timetables: with and without header rows, of lined and of wrapped events, for
  // programmes 0 to 2.
  std::vector<TPagedDocument> documents;
  for (const bool header : {true, false})
    for (const bool wrapped : {false, true})
      for (int programme = 0; programme < 3; ++programme) documents.push_back(Timetable(programme, wrapped, header));
  return documents;
}

std::vector<TPagedDocument> TablesSideBySide() {
  std::vector<TPagedDocument> documents;
  {
    TPagedDocument d = NamedDocument("three tables side by side with cells spanning two rows", "");
    d.Body = LayoutRow({PairedRows("La", 40, 23, d.Words), PairedRows("Lb", 40, 29, d.Words),
                        PairedRows("Lc", 40, 31, d.Words)});
    // About 2,700 pixels of rows: three pages of A4.
    d.MostPages = 3;
    documents.push_back(d);
  }
  {
    TPagedDocument d = NamedDocument("ten layout tables of three tables side by side", "");
    for (int t = 1; t <= 10; ++t) {
      const std::string n = std::to_string(t);
      d.Body += LayoutRow({PairedRows("La" + n + "x", 8, 23, d.Words), PairedRows("Lb" + n + "x", 8, 29, d.Words),
                           PairedRows("Lc" + n + "x", 8, 31, d.Words)});
    }
    // Ten times about 540 pixels: six pages of A4.
    d.MostPages = 6;
    documents.push_back(d);
  }
  // Paper 0 is A4 and 1 is A5 in the export's paper table; the header and footer words of both
  // tables are checked as repeating, their rows as plain words.
  const auto twoHeaded = [](std::string name, int paper) {
    TPagedDocument d = NamedDocument(std::move(name), "");
    TRepeatingRows left, right;
    d.Body = LayoutRow({HeadedAndFooted("Lt", 70, 23, left), HeadedAndFooted("Rt", 60, 29, right)});
    d.Words = Joined({left.RowWords, right.RowWords});
    d.Tables = {left, right};
    d.Paper = paper;
    return d;
  };
  documents.push_back(twoHeaded("two headed tables side by side", 0));
  documents.push_back(twoHeaded("two headed tables side by side on A5", 1));
  {
    TPagedDocument d = NamedDocument("two headed tables side by side in an outer headed table's cell", "");
    TRepeatingRows outer{{}, {"OutHd"}}, left, right;
    const std::string tables = "<td style=\"vertical-align:top\">" + HeadedAndFooted("Lt", 70, 23, left) +
                               "</td><td style=\"vertical-align:top\">" + HeadedAndFooted("Rt", 60, 29, right) + "</td>";
    d.Body = "<table border=1><thead><tr><th colspan=2>OutHd</th></tr></thead><tbody><tr>" + tables +
             "</tr></tbody></table>";
    d.Words = Joined({left.RowWords, right.RowWords});
    // Both inner tables sit in the outer table's body row, so all their words, header and footer
    // words included, count as that row's: OutHd must show on every page that shows any of them.
    outer.RowWords = Joined({left.RowWords, left.Repeated, right.RowWords, right.Repeated});
    d.Tables = {outer, left, right};
    documents.push_back(d);
  }
  return documents;
}

std::vector<TPagedDocument> BreaksBeforeNothing() {
  const std::string breaking = "<div style=\"page-break-before:always\"></div>";
  // Two breaks in a row with nothing between them must give one page break, not an empty page: two
  // pages.
  TPagedDocument twoBreaks = NamedDocument("two empty blocks breaking before them", "<p>Bp1</p>" + breaking + breaking +
                                                                                   "<p>Bp2</p>");
  twoBreaks.Words = {"Bp1", "Bp2"};
  twoBreaks.Broken = {{"Bp1", "Bp2"}};
  twoBreaks.Pages = 2;
  // A break followed only by an empty box, however tall its margins, must not make a second page.
  TPagedDocument tallMargin =
      NamedDocument("a break followed by an empty box with a margin taller than a page",
               "<p>Bp1</p>" + breaking + "<div style=\"margin:1500px 0\"></div>");
  tallMargin.Words = {"Bp1"};
  tallMargin.Pages = 1;
  // WordRun with one word per line puts Bc1 to Bc5 on lines of their own, then Bc6 breaks after
  // itself inside the cell.
  const std::string cell =
      "<table border=1><tr><td>" + WordRun("Bc", 5, 1) + "<div style=\"page-break-after:always\">Bc6</div></td></tr></table>";
  TPagedDocument lastInCell = NamedDocument("a bordered cell breaking after its last line", cell);
  lastInCell.Words = Tokens("Bc", 6);
  lastInCell.Pages = 1;
  TPagedDocument textAfter = NamedDocument("the same with text after the table", cell + "<p>Bc7</p>");
  textAfter.Words = Tokens("Bc", 7);
  // With Bc7 after the table the break takes effect and Bc7 opens page 2.
  textAfter.Broken = {{"Bc6", "Bc7"}};
  textAfter.Pages = 2;
  return {twoBreaks, tallMargin, lastInCell, textAfter};
}

std::vector<TPagedDocument> ControlsTallerThanAPage() {
  std::string lines, options;
  // One token per line of the text area, 150 lines as its rows attribute asks.
  for (int i = 1; i <= 150; ++i) lines += "Ta" + std::to_string(i) + "\n";
  for (int i = 1; i <= 120; ++i) options += "<option>Op" + std::to_string(i) + "</option>";
  TPagedDocument textArea =
      NamedDocument("a text area taller than a page", "<p>Before1</p><textarea rows=150 cols=20>" + lines +
                                                     "</textarea><p>After1</p>");
  // No page count is set: each line and each option only has to show once and within the page's
  // edges.
  textArea.Words = Joined({{"Before1"}, Tokens("Ta", 150), {"After1"}});
  TPagedDocument listBox = NamedDocument("a list box taller than a page",
                                    "<p>Before1</p><select multiple size=120>" + options + "</select><p>After1</p>");
  listBox.Words = Joined({{"Before1"}, Tokens("Op", 120), {"After1"}});
  return {textArea, listBox};
}

std::vector<TPagedDocument> ParagraphsPulledUp() {
  // A negative top margin lifts the padded paragraph 20 pixels toward the heading, on A5 (Paper
  // 1).
  TPagedDocument d = NamedDocument("a padded paragraph pulled up by its top margin, A5",
                              "<h1>Title1</h1><p style=\"padding-left:50px;margin-top:-20px\">" + WordRun("Wd", 150) +
                                  "</p>");
  d.Words = Joined({{"Title1"}, Tokens("Wd", 150)});
  d.Paper = 1;
  return {d};
}

std::vector<TPagedDocument> AllTablePagingDocuments() {
  std::vector<TPagedDocument> all;
  // Each group is copied out of the initializer list and appended whole, so the documents keep the
  // groups' order.
  for (std::vector<TPagedDocument> group :
       {HeaderRowsBeforeForcedBreaks(), RowGroupBreaks(), BreaksAtTheTopOfHeadedTables(), Timetables(),
        TablesSideBySide(), BreaksBeforeNothing(), ControlsTallerThanAPage(), ParagraphsPulledUp()})
    all.insert(all.end(), group.begin(), group.end());
  return all;
}
