// Tables paged into a PDF where header and footer rows meet forced breaks, where rows span
// rows and where tables stand side by side (TablePagingDocuments.h), read back with poppler's
// pdftotext: every word once, none at a page's edge, no page without words, the words around
// a forced break on consecutive pages, a table's header and footer words on each page that
// shows its rows and on no other.
#include <gtest/gtest.h>

#include "tests/export/PagedWordsFixture.h"
#include "tests/support/html/TablePagingDocuments.h"

namespace {

class TablePagingWords : public PagedWords {};

// The header rows print again only above rows of their table: not alone above a heading that
// breaks the page after the table, nor on the page after a table that breaks after it.
TEST_F(TablePagingWords, HeaderRowsPrintOnlyAboveTheirRowsAroundForcedBreaks) {
  ExpectPaged(HeaderRowsBeforeForcedBreaks());
}

TEST_F(TablePagingWords, ARowGroupBreaksThePageOnce) { ExpectPaged(RowGroupBreaks()); }

TEST_F(TablePagingWords, BreaksAtTheTopOfAHeadedTableOrInItsHeader) { ExpectPaged(BreaksAtTheTopOfHeadedTables()); }

TEST_F(TablePagingWords, TimetablesOfStaggeredSpanningEvents) { ExpectPaged(Timetables()); }

TEST_F(TablePagingWords, TablesSideBySide) { ExpectPaged(TablesSideBySide()); }

TEST_F(TablePagingWords, BreaksBeforeNothingMakeNoPage) { ExpectPaged(BreaksBeforeNothing()); }

}  // namespace
