// A document whose pages are checked word by word. Every word of it is a token of its own,
// and the pages must show each word once, none of them at a page's edge, no page without a
// word, the words on either side of a forced break on consecutive pages, the words that
// belong together (a list item's number and its first word, rows a cell spans) on one page,
// and the words of a
// table's header and footer rows once on every page that shows a row of that table and on
// no other page. The same check reads the words of a PDF (pdftotext) or of page metafiles.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "tests/support/PdfWords.h"

// A table whose header or footer rows repeat: the words of its rows (those of tables nested
// in them included) and the words of the rows that repeat.
struct TRepeatingRows {
  std::vector<std::string> RowWords, Repeated;
};

struct TPagedDocument {
  std::string Name;
  std::string Body;                                        // the HTML inside <body>
  std::vector<std::string> Words;                          // once on the pages
  std::vector<std::pair<std::string, std::string>> Broken; // a forced break stands between them
  std::vector<std::pair<std::string, std::string>> Together;  // on one page
  std::vector<TRepeatingRows> Tables;
  int Pages = 0;      // when not 0, the page count in either mode
  int MostPages = 0;  // when not 0, at most so many pages in either mode
  double Margin = 1;  // centimetres, all four alike
  int Paper = 0;      // the export's paper table: 0 A4, 1 A5, 2 A3, 3 Letter, 4 Legal
  bool Landscape = false;
};

// The HTML of the document: its body with a margin of 8 pixels, followed by an empty box
// 1100 pixels wide, which "Scale to fit" shrinks the pages to (by about a third on A4).
std::string PagedHtml(const std::string& body);

// "prefix1 prefix2 ... prefixN", a line break after every perLine words when perLine > 0.
std::string WordRun(const std::string& prefix, int count, int perLine = 0);
// prefix1 ... prefixN.
std::vector<std::string> Tokens(const std::string& prefix, int count);
std::vector<std::string> Joined(std::vector<std::vector<std::string>> lists);

// Where words may stand on a page, in the unit of the words' boxes; a glyph's box may reach
// Overhang beyond it.
struct TPrintableArea {
  double Left = 0, Top = 0, Right = 0, Bottom = 0;
  double Overhang = 0;
};

// What the pages do wrong, one sentence each (a few of each kind, then how many more);
// empty when they show the document as they should. `pages` is the number of pages made,
// `words` their words with page numbers from 1.
std::vector<std::string> PagingFaults(const TPagedDocument& document, const std::vector<TPdfWord>& words, int pages,
                                      const TPrintableArea& area);
