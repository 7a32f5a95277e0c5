/*
 * Checks where blocks land after layout, in two ways. In the parametrised suite, each GeometryCase
 * adds blocks to the BlockFixture's document. The test then lays the document out 500 pixels wide
 * and paints it once. It then compares Measure's border box, content box and margin-box top and
 * bottom with the expected values, in the order Build answered the blocks. The single tests after
 * it cover z-index draw order and clamping, display none, overflow, deep nesting, minimum and
 * maximum widths, the draw list after a section is freed, default top margins, and paragraphs that
 * must wrap within a PDF page's width, found from the page metafile's text records.
 */
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/gdi/bitmaps/Bitmap.h"
#include "tests/html/document/blocks/BlockFixture.h"
#include "tests/html/document/paging/PagingFixture.h"
#include "tests/html/document/parser/ParsedDocument.h"

namespace {

// The boxes of a block after layout, in document coordinates: the border box as painting
// finds it, the content box, and the margin box's top and bottom.
struct Boxes {
  // Read from BorderRect after the test has painted, so a relative offset shows here but not in
  // Content.
  TRect Border;
  TRect Content;
  // Filled from the block's SectionTop and SectionBottom.
  int MarginTop, MarginBottom;
};

struct GeometryCase {
  // Used as the test name suffix by NameOf and printed by PrintTo, so each case needs a distinct
  // name that gtest accepts.
  const char* Name;
  // Builds the document; answers the blocks to check, in the order of Expected.
  std::function<std::vector<TBlock*>(struct BlockGeometryTest&)> Build;
  // Holds one Boxes per block that Build answers, in the same order; the test asserts that the two
  // counts match.
  std::vector<Boxes> Expected;
};

// Makes gtest show a failing case by its Name rather than as raw bytes.
void PrintTo(const GeometryCase& c, std::ostream* os) { *os << c.Name; }

struct BlockGeometryTest : BlockFixture, ::testing::WithParamInterface<GeometryCase> {
  // ContentLeft counts from the X at which the owner laid the block out, so XOf is added to it.
  // For example, Nested's inner block has an owner content edge of 17 plus its own 4 + 1, giving
  // 22.
  Boxes Measure(TBlock& block) {
    return {block.BorderRect,
            TRect{block.ContentLeft + XOf(block), block.ContentTop, block.ContentLeft + XOf(block) + block.ContentWidth,
                  block.ContentBottom},
            block.SectionTop, block.SectionBottom};
  }
  // The X at which the block's owner laid it out: the content edge of the containing block.
  int XOf(TBlock& block) {
    // An absolutely placed block's X is its own LeftOffset rather than the sum over its containing
    // blocks.
    if (block.IsAbsolute()) return block.LeftOffset;
    // The loop body returns at once, so the loop acts as an if. X is the containing block's
    // ContentLeft plus that block's own X, summed up the chain. A block without a containing block
    // sits at 0.
    for (TBlock* b = block.ContainingBlock; b;) return b->ContentLeft + XOf(*b);
    return 0;
  }
};

// gtest appends this to the test name, e.g.
// Blocks/BlockGeometryTest.BoxesFollowFromTheBoxProperties/Nested.
std::string NameOf(const ::testing::TestParamInfo<GeometryCase>& info) { return info.param.Name; }

TEST_P(BlockGeometryTest, BoxesFollowFromTheBoxProperties) {
  // Build runs before LayOut, so every block exists when the document is laid out.
  std::vector<TBlock*> blocks = GetParam().Build(*this);
  LayOut(500);
  TBitmap target(500, 400, pf24bit);
  // The paint is needed because Border is read from BorderRect, which is where painting places the
  // box. The relative case's 20, 10 shift appears only there.
  document.Draw(target.Canvas(), TRect{0, 0, 500, 400}, 500, 0, 0, 0, 0);
  // This is an ASSERT rather than an EXPECT, so a count mismatch stops the test before the loop
  // indexes past Expected.
  ASSERT_EQ(blocks.size(), GetParam().Expected.size());
  for (size_t i = 0; i < blocks.size(); ++i) {
    SCOPED_TRACE(i);
    const Boxes got = Measure(*blocks[i]);
    const Boxes& want = GetParam().Expected[i];
    EXPECT_EQ(got.Border, want.Border);
    EXPECT_EQ(got.Content, want.Content);
    EXPECT_EQ(got.MarginTop, want.MarginTop);
    EXPECT_EQ(got.MarginBottom, want.MarginBottom);
  }
}

using F = BlockGeometryTest;
INSTANTIATE_TEST_SUITE_P(
    Blocks, BlockGeometryTest,
    ::testing::Values(
        // margin 10, border 2, padding 5 around a block with margin 4, padding 1 and height 20.
        GeometryCase{"Nested",
                     [](F& f) -> std::vector<TBlock*> {
                       // The outer border box runs from its margin of 10 to 500 − 10 = 490, and
                       // its content starts 10 + 2 + 5 = 17 in. The inner border box starts at 17
                       // + 4 = 21 and its content at 22. The content is 20 high, ending at 42,
                       // then padding to 43 and margin to 47, the outer content bottom. Adding 5 +
                       // 2 gives the outer border bottom, 54, and adding 10 gives its margin
                       // bottom, 64.
                       TBlock& outer = f.AddBlock(f.document, u"div",
                                                  u"margin: 10px; border: 2px solid black; padding: 5px");
                       TBlock& inner = f.AddBlock(*outer.ContentCell, u"div", u"margin: 4px; padding: 1px; height: 20px");
                       return {&outer, &inner};
                     },
                     {{{10, 10, 490, 54}, {17, 17, 483, 47}, 0, 64}, {{21, 21, 479, 43}, {22, 22, 478, 42}, 17, 47}}},
        GeometryCase{"PercentWidth",
                     [](F& f) -> std::vector<TBlock*> {
                       // 50 % of 500 is 250, placed after the 10-pixel margin, so the block runs
                       // from 10 to 260.
                       return {&f.AddBlock(f.document, u"div", u"width: 50%; margin-left: 10px; height: 5px")};
                     },
                     {{{10, 0, 260, 5}, {10, 0, 260, 5}, 0, 5}}},
        GeometryCase{"AutoMarginsCentre",
                     [](F& f) -> std::vector<TBlock*> {
                       // The 200 pixels left over split into 100 on each side, so the block runs
                       // from 100 to 400.
                       return {&f.AddBlock(f.document, u"div", u"width: 300px; margin-left: auto; margin-right: auto; "
                                                              u"height: 5px")};
                     },
                     {{{100, 0, 400, 5}, {100, 0, 400, 5}, 0, 5}}},
        GeometryCase{"AutoWidthFillsTheLine",
                     [](F& f) -> std::vector<TBlock*> {
                       // The auto width fills 500 − 30 = 470. The right padding lies inside the
                       // border box, so only the content ends early, at 480.
                       return {&f.AddBlock(f.document, u"div", u"margin-left: 30px; padding-right: 20px; height: 5px")};
                     },
                     {{{30, 0, 500, 5}, {30, 0, 480, 5}, 0, 5}}},
        GeometryCase{"MaxWidthLimitsAutoWidth",
                     [](F& f) -> std::vector<TBlock*> {
                       // An auto width would be 500; max-width caps it at 200.
                       return {&f.AddBlock(f.document, u"div", u"max-width: 200px; height: 5px")};
                     },
                     {{{0, 0, 200, 5}, {0, 0, 200, 5}, 0, 5}}},
        GeometryCase{"MinWidthRaisesExplicitWidth",
                     [](F& f) -> std::vector<TBlock*> {
                       // min-width wins over the smaller width, giving 150 rather than 100.
                       return {&f.AddBlock(f.document, u"div", u"width: 100px; min-width: 150px; height: 5px")};
                     },
                     {{{0, 0, 150, 5}, {0, 0, 150, 5}, 0, 5}}},
        GeometryCase{"MinHeightRaisesExplicitHeight",
                     [](F& f) -> std::vector<TBlock*> {
                       // min-height wins over the smaller height, giving 30.
                       return {&f.AddBlock(f.document, u"div", u"height: 10px; min-height: 30px")};
                     },
                     {{{0, 0, 500, 30}, {0, 0, 500, 30}, 0, 30}}},
        GeometryCase{"AdjacentMarginsCollapseToTheLarger",
                     [](F& f) -> std::vector<TBlock*> {
                       // The margins 20 and 10 collapse to 20, so b's border starts at 10 + 20 =
                       // 30. b's margin-box top, 10, is a's bottom.
                       TBlock& a = f.AddBlock(f.document, u"div", u"margin-bottom: 20px; height: 10px");
                       TBlock& b = f.AddBlock(f.document, u"div", u"margin-top: 10px; height: 10px");
                       return {&a, &b};
                     },
                     {{{0, 0, 500, 10}, {0, 0, 500, 10}, 0, 10}, {{0, 30, 500, 40}, {0, 30, 500, 40}, 10, 40}}},
        GeometryCase{"NegativeAndPositiveMarginsAdd",
                     [](F& f) -> std::vector<TBlock*> {
                       // A negative and a positive margin add: −5 + 10 = 5, so b starts at 15.
                       TBlock& a = f.AddBlock(f.document, u"div", u"margin-bottom: -5px; height: 10px");
                       TBlock& b = f.AddBlock(f.document, u"div", u"margin-top: 10px; height: 10px");
                       return {&a, &b};
                     },
                     {{{0, 0, 500, 10}, {0, 0, 500, 10}, 0, 10}, {{0, 15, 500, 25}, {0, 15, 500, 25}, 10, 25}}},
        GeometryCase{"TwoNegativeMarginsTakeTheMoreNegative",
                     [](F& f) -> std::vector<TBlock*> {
                       // Of two negative margins the more negative, −10, applies. b therefore
                       // starts at 20 − 10 = 10, overlapping a, and its margin-box top and bottom
                       // are both 20.
                       TBlock& a = f.AddBlock(f.document, u"div", u"margin-bottom: -5px; height: 20px");
                       TBlock& b = f.AddBlock(f.document, u"div", u"margin-top: -10px; height: 10px");
                       return {&a, &b};
                     },
                     {{{0, 0, 500, 20}, {0, 0, 500, 20}, 0, 20}, {{0, 10, 500, 20}, {0, 10, 500, 20}, 20, 20}}},
        GeometryCase{"FloatsLeftAndRightThenClearance",
                     [](F& f) -> std::vector<TBlock*> {
                       // The right float ends at the right edge, so it starts at 500 − 80 = 420.
                       // The cleared block starts below the taller float, at 50.
                       TBlock& left = f.AddBlock(f.document, u"div", u"float: left; width: 100px; height: 50px");
                       TBlock& right = f.AddBlock(f.document, u"div", u"float: right; width: 80px; height: 30px");
                       TBlock& cleared = f.AddBlock(f.document, u"div", u"clear: both; height: 10px");
                       return {&left, &right, &cleared};
                     },
                     {{{0, 0, 100, 50}, {0, 0, 100, 50}, 0, 50},
                      {{420, 0, 500, 30}, {420, 0, 500, 30}, 0, 30},
                      {{0, 50, 500, 60}, {0, 50, 500, 60}, 0, 60}}},
        GeometryCase{"FloatShrinksToItsContent",
                     [](F& f) -> std::vector<TBlock*> {
                       // The float has no width, so it takes its section's larger width, 120, plus
                       // 3 of padding on each side, giving 126. The section's height of 12 plus 6
                       // gives 18.
                       TBlock& left = f.AddBlock(f.document, u"div", u"float: left; padding: 3px");
                       f.AddFixed(*left.ContentCell, 12, 40, 120);
                       return {&left};
                     },
                     {{{0, 0, 126, 18}, {3, 3, 123, 15}, 0, 18}}},
        GeometryCase{"RelativeMovesThePaintNotTheFlow",
                     [](F& f) -> std::vector<TBlock*> {
                       // The offset moves only the painted border box, to 20, 10 through 120, 20.
                       // The content box and the next block keep their flow positions, so next
                       // starts at 10.
                       TBlock& moved = f.AddBlock(f.document, u"div",
                                                  u"position: relative; top: 10px; left: 20px; width: 100px; height: 10px");
                       TBlock& next = f.AddBlock(f.document, u"div", u"height: 10px");
                       return {&moved, &next};
                     },
                     {{{20, 10, 120, 20}, {0, 0, 100, 10}, 0, 10}, {{0, 10, 500, 20}, {0, 10, 500, 20}, 10, 20}}},
        GeometryCase{"AbsoluteAutoWidthFromItsOffset",
                     [](F& f) -> std::vector<TBlock*> {
                       // Left 30 with an auto width reaches the document's right edge, 500. The
                       // placed block takes no room in the flow, so next starts at 0; the placed
                       // block's margin-box top is its own top of 40.
                       TBlock& placed = f.AddBlock(f.document, u"div",
                                                   u"position: absolute; top: 40px; left: 30px; height: 10px");
                       TBlock& next = f.AddBlock(f.document, u"div", u"height: 10px");
                       return {&placed, &next};
                     },
                     {{{30, 40, 500, 50}, {30, 40, 500, 50}, 40, 50}, {{0, 0, 500, 10}, {0, 0, 500, 10}, 0, 10}}},
        GeometryCase{"AbsoluteFromTheRight",
                     [](F& f) -> std::vector<TBlock*> {
                       // Right 50 puts the right edge at 450, and width 100 gives a left edge of
                       // 350.
                       return {&f.AddBlock(f.document, u"div",
                                           u"position: absolute; top: 0px; right: 50px; width: 100px; height: 10px")};
                     },
                     {{{350, 0, 450, 10}, {350, 0, 450, 10}, 0, 10}}},
        // An absolutely placed box is measured against the box it is placed from (the
        // document here), not against the narrower column that holds it: a side box beside
        // a column with a wide right margin lands in that margin, not over the column.
        GeometryCase{"AbsoluteFromTheRightOfANarrowColumn",
                     [](F& f) -> std::vector<TBlock*> {
                       // The column is 500 − 200 = 300 wide. Measured from the document, side's
                       // right edge is 500 − 10 = 490 and its left edge 490 − 150 = 340, inside
                       // the column's right margin.
                       TBlock& column = f.AddBlock(f.document, u"div", u"margin-right: 200px");
                       f.AddFixed(*column.ContentCell, 40);
                       TBlock& side = f.AddBlock(*column.ContentCell, u"div",
                                                 u"position: absolute; top: 10px; right: 10px; width: 150px; height: 20px");
                       return {&column, &side};
                     },
                     {{{0, 0, 300, 40}, {0, 0, 300, 40}, 0, 40}, {{340, 10, 490, 30}, {340, 10, 490, 30}, 10, 30}}},
        GeometryCase{"AbsoluteAutoWidthAndPercentInANarrowColumn",
                     [](F& f) -> std::vector<TBlock*> {
                       // Both blocks are measured against the document. fill runs from 30 to 500.
                       // half is 50 % of 500 = 250 wide and ends at the right edge, so it runs
                       // from 250 to 500.
                       TBlock& column = f.AddBlock(f.document, u"div", u"margin-right: 200px");
                       TBlock& fill = f.AddBlock(*column.ContentCell, u"div",
                                                 u"position: absolute; top: 0px; left: 30px; height: 10px");
                       TBlock& half = f.AddBlock(*column.ContentCell, u"div",
                                                 u"position: absolute; top: 20px; right: 0px; width: 50%; height: 10px");
                       return {&fill, &half};
                     },
                     {{{30, 0, 500, 10}, {30, 0, 500, 10}, 0, 10}, {{250, 20, 500, 30}, {250, 20, 500, 30}, 20, 30}}},
        // The nearest positioned ancestor gives the origin and the width: a relatively placed
        // block its content box (X 50, 300 wide), an absolutely placed one its padding box
        // (X 22, 310 wide).
        GeometryCase{"AbsoluteInARelativeBlock",
                     [](F& f) -> std::vector<TBlock*> {
                       // The origin's content box ends at 50 + 300 = 350. Right 10 and width 50
                       // give the painted border box 290 to 340. Measure's content box, built from
                       // LeftOffset, is expected 50 further left, at 240.
                       TBlock& origin = f.AddBlock(f.document, u"div",
                                                   u"position: relative; margin-left: 50px; width: 300px; height: 60px");
                       TBlock& column = f.AddBlock(*origin.ContentCell, u"div", u"margin-right: 200px");
                       TBlock& side = f.AddBlock(*column.ContentCell, u"div",
                                                 u"position: absolute; top: 0px; right: 10px; width: 50px; height: 10px");
                       return {&side};
                     },
                     {{{290, 0, 340, 10}, {240, 0, 290, 10}, 0, 10}}},
        GeometryCase{"AbsoluteInAnAbsoluteBlock",
                     [](F& f) -> std::vector<TBlock*> {
                       // The origin's border box ends at 20 + 300 + 2 * 5 + 2 * 2 = 334 and at 5 +
                       // 50 + 14 = 69 down. Its padding box starts at 22, 7 and is 310 wide.
                       // side's right 0 therefore puts it at 282 to 332, with top 0 at 7.
                       TBlock& origin = f.AddBlock(f.document, u"div",
                                                   u"position: absolute; left: 20px; top: 5px; width: 300px; "
                                                   u"height: 50px; padding: 5px; border: 2px solid black");
                       TBlock& side = f.AddBlock(*origin.ContentCell, u"div",
                                                 u"position: absolute; top: 0px; right: 0px; width: 50px; height: 10px");
                       return {&origin, &side};
                     },
                     {{{20, 5, 334, 69}, {27, 12, 327, 62}, 5, 69}, {{282, 7, 332, 17}, {260, 7, 310, 17}, 7, 17}}}),
    NameOf);

// Layout is repeated to check that the auto width, 500 − 30 = 470, does not change with a width
// found by an earlier layout.
TEST_F(BlockFixture, AbsoluteAutoWidthIsTheSameOnEveryLayout) {
  TBlock& placed = AddBlock(document, u"div", u"position: absolute; left: 30px; top: 0px; height: 10px");
  LayOut(500);
  const int first = placed.ContentWidth;
  LayOut(500);
  LayOut(500);
  EXPECT_EQ(first, 470);
  EXPECT_EQ(placed.ContentWidth, first);
}

TEST_F(BlockFixture, ZIndexOrdersTheDrawList) {
  TBlock& outer = AddBlock(document, u"div", u"");
  TBlock& a = AddBlock(*outer.ContentCell, u"div", u"position: relative; z-index: -1");
  TBlock& b = AddBlock(*outer.ContentCell, u"div", u"");
  TBlock& c = AddBlock(*outer.ContentCell, u"div", u"");
  TBlock& d = AddBlock(*outer.ContentCell, u"div", u"position: relative; z-index: 2");
  TBlock& e = AddBlock(*outer.ContentCell, u"div", u"position: relative; z-index: 1");
  LayOut();
  // The blocks are ordered by z-index, with equal ones kept in source order: a at −1, then b and c
  // at 0, then e at 1, then d at 2.
  const std::vector<TSectionBase*> expected{&a, &b, &c, &e, &d};
  EXPECT_EQ(outer.DrawList, expected);
  // A z-index of 2 is stored as 20.
  EXPECT_EQ(d.ZIndex, 20);
}

TEST_F(BlockFixture, HugeZIndexIsClamped) {
  TBlock& a = AddBlock(document, u"div", u"position: relative; z-index: 2000000000");
  TBlock& b = AddBlock(document, u"div", u"position: relative; z-index: -2000000000");
  // Both ends are clamped when the block is built, so ZIndex is read without any layout.
  EXPECT_EQ(a.ZIndex, AttributeLimit);
  EXPECT_EQ(b.ZIndex, -AttributeLimit);
}

TEST_F(BlockFixture, DisplayNoneTakesNoRoomAndAnswersNothing) {
  TBlock& hidden = AddBlock(document, u"div", u"display: none; height: 30px");
  AddFixed(*hidden.ContentCell, 10);
  TBlock& next = AddBlock(document, u"div", u"height: 10px");
  // Only next's 10 pixels count; the hidden block's 30 pixels of height and its section add
  // nothing.
  EXPECT_EQ(LayOut(), 10);
  EXPECT_EQ(next.SectionTop, 0);
  // A hidden block answers no search and no source position.
  EXPECT_EQ(hidden.FindString(0, u"x", false), -1);
  EXPECT_EQ(hidden.SourceToCursor(100, false), -1);
}

TEST_F(BlockFixture, OverflowHiddenWithANarrowWidthIsIgnored) {
  TBlock& narrow = AddBlock(document, u"div", u"overflow: hidden; width: 20px");
  TBlock& wide = AddBlock(document, u"div", u"overflow: hidden; width: 40px");
  LayOut();
  // A width of 20 leaves the overflow visible, while 40 hides it.
  EXPECT_FALSE(narrow.HidesOverflow());
  EXPECT_TRUE(wide.HidesOverflow());
}

TEST_F(BlockFixture, DeepNestingIsCutOffInsteadOfOverflowingTheStack) {
  TCellBasic* cell = &document;
  std::vector<TBlock*> chain;
  // The chain has 2000 levels, each with 1 pixel of top padding, far more than MaxBlockDepth.
  for (int i = 0; i < 2000; ++i) {
    TBlock& block = AddBlock(*cell, u"div", u"padding-top: 1px");
    chain.push_back(&block);
    cell = block.ContentCell.get();
  }
  const int height = LayOut();
  EXPECT_EQ(height, MaxBlockDepth + 1);  // the levels laid out and the first one cut off, 1 pixel each
  TBitmap target(50, 50, pf24bit);
  // Painting walks the same chain and must also finish.
  document.Draw(target.Canvas(), TRect{0, 0, 50, 50}, 50, 0, 0, 0, 0);
}

TEST_F(BlockFixture, MinMaxWidthAddsMarginsBordersAndPadding) {
  TBlock& block = AddBlock(document, u"div", u"margin-left: 7px; border-left: 3px solid red; padding-right: 4px");
  AddFixed(*block.ContentCell, 10, 50, 90);
  int minWidth = 0, maxWidth = 0;
  // A margin of 7, border of 3 and padding of 4 add 14, so the section's minimum of 50 becomes 64
  // and its maximum of 90 becomes 104.
  block.MinMaxWidth(canvas, minWidth, maxWidth);
  EXPECT_EQ(minWidth, 64);
  EXPECT_EQ(maxWidth, 104);
  TBlock& fixed = AddBlock(document, u"div", u"width: 200px; padding: 5px");
  // An explicit width fixes both values: 200 plus 5 of padding on each side gives 210.
  fixed.MinMaxWidth(canvas, minWidth, maxWidth);
  EXPECT_EQ(minWidth, 210);
  EXPECT_EQ(maxWidth, 210);
}

TEST_F(BlockFixture, FreeingAContentSectionLeavesNoDanglingDrawEntry) {
  TBlock& outer = AddBlock(document, u"div", u"");
  AddFixed(*outer.ContentCell, 10);
  AddFixed(*outer.ContentCell, 10);
  LayOut();
  ASSERT_EQ(outer.DrawList.size(), 2u);
  // Deleting item 0 frees the first section that the draw list pointed to. After the next Draw,
  // the list holds only the section left in the cell.
  outer.ContentCell->Delete(0);
  TBitmap target(50, 50, pf24bit);
  document.Draw(target.Canvas(), TRect{0, 0, 50, 50}, 50, 0, 0, 0, 0);
  ASSERT_EQ(outer.DrawList.size(), 1u);
  EXPECT_EQ(outer.DrawList[0], outer.ContentCell->Items(0));
}

}  // namespace

namespace {

TEST_F(BlockFixture, FirstChildOfBodyLosesTheMarginTheBodyAlreadyHas) {
  TBlock& body = AddBlock(document, u"body", u"margin-top: 8px");
  TBlock& first = AddBlock(*body.ContentCell, u"div", u"margin-top: 8px");
  TBlock& deeper = AddBlock(*body.ContentCell, u"div", u"margin-top: 3px");
  // The body already has a top margin of 8, so its first child's 8 becomes 0. The margins are read
  // straight after construction, with no layout.
  EXPECT_EQ(first.BoxAt(MarginTop), 0);
  // Only the first child loses its margin; the second keeps its 3.
  EXPECT_EQ(deeper.BoxAt(MarginTop), 3);
}

TEST_F(BlockFixture, ListAfterTextInAnItemLosesTheDefaultGap) {
  TBlock& item = AddBlock(document, u"li", u"");
  // A text section with content (second argument false) stands in the item before the list.
  item.ContentCell->AddSection(std::make_unique<TTextLikeSection>(&document, false, nullptr), 0);
  TProperties& props = Push(u"ul");
  // ParaGapSentinel marks the default gap; the TBlock constructor resolves it from what precedes
  // the block.
  props.Values[MarginTop] = ParaGapSentinel;
  auto gapped = std::make_unique<TBlock>(&document, nullptr, item.ContentCell.get(), props);
  Pop();
  EXPECT_EQ(gapped->BoxAt(MarginTop), 0);
  AddBlock(document, u"div", u"");
  TProperties& paragraph = Push(u"p");
  paragraph.Values[MarginTop] = ParaGapSentinel;
  auto afterBlock = std::make_unique<TBlock>(&document, nullptr, &document, paragraph);
  Pop();
  // The paragraph follows a block, not text in an item, so it keeps its gap.
  EXPECT_EQ(afterBlock->BoxAt(MarginTop), 14);  // the default paragraph gap
}

// Pages that keep the page width (the PDF without "Scale to fit") wrap every paragraph within
// it, also in blocks whose style makes them wider than the page: documentation sites fix their
// content column at a width meant for a screen, or give a column 100 % of the width plus its
// padding. Every word is on a page and no line of text reaches past the page's right edge.
constexpr int PlainPageWidth = 718, PlainPageHeight = 1047;  // A4 less margins of 1 cm

// The right end of the rightmost text record of the page.
int RightmostText(const TMetafile& page) {
  // Answers the rightmost end among the page's text records, or 0 for a page without text.
  int right = 0;
  TEmfReader reader(page.Data());
  for (const TEmfRecord& record : reader.Records()) {
    if (record.Type() != EMR_EXTTEXTOUTW) continue;
    const TEmfText text = ReadEmfText(record);
    // A text record ends at its reference X plus the sum of the character advances in Dx.
    int end = text.Reference.X;
    for (int32_t dx : text.Dx) end += dx;
    right = std::max(right, end);
  }
  return right;
}

TEST(PlainPageWidth, ParagraphsInBlocksStyledWiderThanThePageWrapOnIt) {
  std::string prose = "<p>";
  // The paragraph has 60 numbered words, so a lost or doubled word shows up by its number.
  for (int i = 1; i <= 60; ++i) prose += "Word" + std::to_string(i) + " ";
  prose += "</p>";
  const struct {
    const char* name;
    std::string head, open, close;
  } cases[] = {
      // cppreference: the content column of the screen style sheet.
      {"fixed width of a screen style", "<style>@media screen { body { min-width: 780px } div#content { margin: 0 auto; "
                                        "width: 780px; box-sizing: border-box; padding: 0.5em } }</style>",
       "<div id=content>", "</div>"},
      // Bootstrap's grid without its box-sizing rule: 100 % plus padding in a row whose
      // negative margins reach into the container's padding.
      {"100 % plus padding", "<style>.container { width: 100%; padding: 0 15px } .row { margin: 0 -15px } "
                             ".col { position: relative; width: 100%; padding: 0 15px }</style>",
       "<div class=container><div class=row><div class=col>", "</div></div></div>"},
      {"minimum width", "", "<div style='min-width: 960px'>", "</div>"},
      {"floated block of fixed width", "", "<div style='float: left; width: 900px'>", "</div>"},
      {"nested in a block of fixed width", "", "<div style='width: 1000px'><blockquote>", "</blockquote></div>"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TParsedDocument parsed("<!DOCTYPE html><html><head>" + c.head + "</head><body>" + c.open + prose + c.close +
                           "</body></html>");
    parsed.Parse();
    PagingViewer viewer;
    parsed.document.Viewer = &viewer;
    // KeepPageWidth lays the document out to the page width instead of scaling it to fit.
    TPageRenderer renderer(parsed.document, PlainPageWidth, PlainPageHeight, TPageBlockWidth::KeepPageWidth);
    std::map<String, int> words;
    int pages = 0;
    // NextPage answers null once every page has been made.
    while (std::unique_ptr<TMetafile> page = renderer.NextPage()) {
      ++pages;
      EXPECT_LE(RightmostText(*page), PlainPageWidth) << "page " << pages;
      for (const String& word : PagingFixture::PageWords(*page)) ++words[word];
    }
    // The whole paragraph is expected on a single page.
    EXPECT_EQ(pages, 1);
    // Each word must appear exactly once: a count of 0 means the word was lost, and 2 means it was
    // painted twice.
    for (int i = 1; i <= 60; ++i) EXPECT_EQ(words[Utf8ToString("Word" + std::to_string(i))], 1) << "Word" << i;
  }
}

}  // namespace
