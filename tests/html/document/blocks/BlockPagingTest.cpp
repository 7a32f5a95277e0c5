// Where the pages of a printed document end at its blocks: forced breaks before and after a
// block and at a page-break marker, and blocks kept whole, chosen from the page items alone.
#include "html/document/blocks/PageMarker.h"
#include "tests/html/document/blocks/BlockFixture.h"
#include "tests/html/document/paging/PlannedPages.h"

namespace {

// Pages of 100 pixels; fixed sections print as lines of their height.
struct BlockPagingTest : BlockFixture {
  static constexpr int PageHeight = 100;
  // A block holding one line of the height.
  TBlock& BlockWithLine(const String& style, int height) {
    TBlock& block = AddBlock(document, u"div", style);
    AddFixed(*block.ContentCell, height);
    return block;
  }
};

TEST_F(BlockPagingTest, BreakBeforeEndsThePageAboveTheBlockOnceSomethingIsPrinted) {
  BlockWithLine(u"height: 40px", 10);
  BlockWithLine(u"page-break-before: always", 20);
  BlockWithLine(u"", 20);
  LayOut(300);
  const TPlannedPages planned(document, PageHeight);
  ASSERT_EQ(planned.Pages.size(), 2u);
  EXPECT_EQ(planned.Pages[0].PaintBottom, 40);
  EXPECT_EQ(planned.Pages[1].Top, 40);
}

TEST_F(BlockPagingTest, BreakBeforeOnAnEmptyPageIsNoBreak) {
  BlockWithLine(u"page-break-before: always", 20);
  BlockWithLine(u"", 20);
  LayOut(300);
  EXPECT_EQ(TPlannedPages(document, PageHeight).Pages.size(), 1u);
}

TEST_F(BlockPagingTest, AvoidInsideMovesAWholeBlockThatWouldBeCut) {
  AddFixed(document, 80);
  TBlock& kept = AddBlock(document, u"div", u"page-break-inside: avoid");
  for (int i = 0; i < 5; ++i) AddFixed(*kept.ContentCell, 10);
  LayOut(300);
  const TPlannedPages planned(document, PageHeight);
  EXPECT_EQ(planned.PaintBottoms(), (std::vector<int>{80, 180}));
}

TEST_F(BlockPagingTest, AvoidInsideCannotHelpABlockHigherThanAPage) {
  AddFixed(document, 80);
  TBlock& kept = AddBlock(document, u"div", u"page-break-inside: avoid");
  for (int i = 0; i < 15; ++i) AddFixed(*kept.ContentCell, 10);
  LayOut(300);
  // Cut where the page ends, as if it were not kept whole.
  EXPECT_EQ(TPlannedPages(document, PageHeight).PaintBottoms(), (std::vector<int>{100, 200, 300}));
}

TEST_F(BlockPagingTest, BreakAfterEndsThePageBelowTheBlock) {
  BlockWithLine(u"page-break-after: always", 30);
  AddFixed(document, 30);
  LayOut(300);
  const TPlannedPages planned(document, PageHeight);
  ASSERT_EQ(planned.Pages.size(), 2u);
  EXPECT_EQ(planned.Pages[1].Top, 30);
}

TEST_F(BlockPagingTest, PageMarkerEndsThePageUnlessItIsAtTheTop) {
  document.AddSection(std::make_unique<TPage>(&document), 0);
  AddFixed(document, 30);
  document.AddSection(std::make_unique<TPage>(&document), 0);
  AddFixed(document, 30);
  LayOut(300);
  const TPlannedPages planned(document, PageHeight);
  ASSERT_EQ(planned.Pages.size(), 2u);
  EXPECT_EQ(planned.Pages[1].Top, 30);
}

// A forced break that only empty boxes follow makes no page of its own.
TEST_F(BlockPagingTest, BreakBeforeAnEmptyBlockAtTheEndIsNone) {
  AddFixed(document, 30);
  AddBlock(document, u"div", u"page-break-before: always; height: 300px");
  LayOut(300);
  EXPECT_EQ(TPlannedPages(document, PageHeight).Pages.size(), 1u);
}

}  // namespace
