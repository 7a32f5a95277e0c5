// Documents where what a page takes meets how the parts of a document hold together
// (PageTakingDocuments.h), converted to PDF at full size and with "Scale to fit" and read
// back with poppler's pdftotext: every word once, none at a page's edge, no page without
// words, the words around a forced break on consecutive pages, the words that belong
// together on one page, and no more pages than the document needs.
#include <gtest/gtest.h>

#include "tests/export/PagedWordsFixture.h"
#include "tests/support/html/PageTakingDocuments.h"

namespace {

class PageTakingWords : public PagedWords {};

// Pages without end once: a line whose box edges made it taller than a page.
TEST_F(PageTakingWords, PicturesInPaddedBoxesTakeAPageEach) { ExpectPaged(PicturesInPaddedBoxes()); }

TEST_F(PageTakingWords, HeaderRowsTallerThanAPagePrintOnceInTheFlow) { ExpectPaged(HeaderRowsTallerThanAPage()); }

TEST_F(PageTakingWords, ATablesLastRowsStayAboveTheBreakAfterThem) { ExpectPaged(LastRowsBeforeForcedBreaks()); }

TEST_F(PageTakingWords, AListItemKeptWholeTakesItsNumberAlong) { ExpectPaged(ListItemsKeptWhole()); }

TEST_F(PageTakingWords, RowsJoinedByASpanningCellMoveWholeWhenTheyFit) { ExpectPaged(JoinedRowsThatFit()); }

TEST_F(PageTakingWords, MarginsTallerThanAPageMakeNoBlankPage) { ExpectPaged(MarginsTallerThanAPage()); }

}  // namespace
