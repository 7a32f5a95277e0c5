// A paragraph with a left padding whose negative top margin pulls it up into the block
// above, paged into a PDF on A5: its lines keep the width of its content box, so every word
// is on the pages once and none reaches past the right margin.
#include <gtest/gtest.h>

#include "tests/export/PagedWordsFixture.h"
#include "tests/support/html/TablePagingDocuments.h"

namespace {

class PulledUpParagraphWords : public PagedWords {};

TEST_F(PulledUpParagraphWords, EveryWordOnceWithinTheMargins) { ExpectPaged(ParagraphsPulledUp()); }

}  // namespace
