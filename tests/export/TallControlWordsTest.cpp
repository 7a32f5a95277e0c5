// Form controls taller than a page (a text area, a list box) paged into a PDF: each line of
// the control's text once in the file's text, on the page that shows it, none at a page's
// edge.
#include <gtest/gtest.h>

#include "tests/export/PagedWordsFixture.h"
#include "tests/support/html/TablePagingDocuments.h"

namespace {

class TallControlWords : public PagedWords {};

TEST_F(TallControlWords, EveryLineOnceAndNoneAtAPageEdge) { ExpectPaged(ControlsTallerThanAPage()); }

}  // namespace
