/*
 * Checks TStringGrid. Cell text is stored apart from the row and column counts, so it can be
 * written, read and kept outside them. The counts keep at least one row and one column and push
 * the fixed rows and columns below themselves. Rows and Cols give a line-list view of one row or
 * column, and CellRect follows widths, heights, grid lines and scrolling. Each TEST_F uses the
 * owner-less grid in its own GridFixture, while the row-count cases build a grid locally.
 */
#include <gtest/gtest.h>

#include "platform/rtl/Exceptions.h"
#include "platform/ui/grid/StringGrid.h"
#include "tests/support/CaseNames.h"

namespace {

struct GridFixture : ::testing::Test {
  // Created with no owner, and freed when the fixture is destroyed, since it is a member.
  TStringGrid grid{nullptr};
};

TEST_F(GridFixture, CellsOutsideTheCountsKeepTheirTextThroughShrinkAndGrow) {
  grid.SetRowCount(3);
  grid.SetColCount(2);
  grid.SetCell(1, 2, u"last row");
  // Column 5, row 40 lies beyond both counts yet keeps its text.
  grid.SetCell(5, 40, u"far away");
  EXPECT_EQ(grid.Cells(5, 40), u"far away");  // written and read outside the counts

  grid.SetRowCount(2);  // hides row 2, as the header sort does
  EXPECT_EQ(grid.Cells(1, 2), u"last row");
  grid.SetRowCount(3);
  EXPECT_EQ(grid.Cells(1, 2), u"last row");
  // Row 3 was never written, so it reads as empty even after the count grew back.
  EXPECT_EQ(grid.Cells(3, 3), u"");
}

struct CountCase {
  int fixedRows;
  int setRowCount;
  int expectRowCount;
  int expectFixedRows;
};

void PrintTo(const CountCase& c, std::ostream* os) {
  *os << c.fixedRows << " fixed rows, row count set to " << c.setRowCount;
}

class RowCountRules : public ::testing::TestWithParam<CountCase> {};

TEST_P(RowCountRules, CountAndFixedRows) {
  const CountCase& c = GetParam();
  TStringGrid grid(nullptr);
  grid.SetRowCount(10);
  grid.SetFixedRows(c.fixedRows);
  // The grid starts at 10 rows so that c.fixedRows is accepted before the count is lowered to the
  // case's value.
  grid.SetRowCount(c.setRowCount);
  EXPECT_EQ(grid.RowCount(), c.expectRowCount);
  EXPECT_EQ(grid.FixedRows(), c.expectFixedRows);
}

// The cases trace two rules. A count below 1 becomes 1, and fixed rows that reach the count are
// lowered to count - 1: for example, 3 fixed rows with the count set to 3 leave 2. With no fixed
// rows, a count of 1 stays as it is.
INSTANTIATE_TEST_SUITE_P(Grid, RowCountRules,
                         ::testing::Values(CountCase{1, 0, 1, 0},    // 0 becomes 1, no title row left
                                           CountCase{1, -5, 1, 0},   // negative too
                                           CountCase{1, 1, 1, 0},    // equal to fixed rows: lowered
                                           CountCase{1, 2, 2, 1},    // above: kept
                                           CountCase{3, 3, 3, 2},    // lowered to count - 1
                                           CountCase{3, 2, 2, 1},
                                           CountCase{0, 1, 1, 0}),
                         [](const auto& info) {
                           return CaseName("fixed" + std::to_string(info.param.fixedRows) + "_set" +
                                               std::to_string(info.param.setRowCount),
                                           info.index);
                         });

TEST_F(GridFixture, FixedRowsStayLoweredWhenTheCountGrowsAgain) {
  grid.SetRowCount(2);
  // Dropping to one row lowers the fixed rows to 0, and growing back to 2 does not raise them
  // again. Asking for 2 fixed rows with a count of 2 is then refused.
  grid.SetRowCount(1);
  grid.SetRowCount(2);
  EXPECT_EQ(grid.FixedRows(), 0);
  EXPECT_THROW(grid.SetFixedRows(2), EInvalidOperation);
}

TEST_F(GridFixture, ColCountFollowsTheSameRules) {
  grid.SetColCount(0);
  EXPECT_EQ(grid.ColCount(), 1);
  EXPECT_EQ(grid.FixedCols(), 0);
}

TEST_F(GridFixture, RowAsLineList) {
  grid.SetColCount(3);
  grid.SetCell(0, 1, u"a");
  grid.SetCell(2, 1, u"c");
  grid.SetCell(3, 1, u"beyond");  // not part of the row's lines
  // Rows(1) has exactly ColCount lines, with empty cells as empty lines. The cell at column 3
  // stays out of the text, yet Clear empties it too.
  EXPECT_EQ(grid.Rows(1).Count(), 3);
  EXPECT_EQ(grid.Rows(1).Text(), u"a\r\n\r\nc\r\n");

  grid.Rows(2).SetText(u"x\r\n\r\nz\r\n");
  EXPECT_EQ(grid.Cells(0, 2), u"x");
  EXPECT_EQ(grid.Cells(1, 2), u"");  // an empty line leaves its cell empty
  EXPECT_EQ(grid.Cells(2, 2), u"z");

  grid.Rows(1).Clear();
  EXPECT_EQ(grid.Cells(0, 1), u"");
  EXPECT_EQ(grid.Cells(3, 1), u"");  // beyond the count too
}

TEST_F(GridFixture, SettingRowTextReplacesTheWholeRow) {
  grid.SetColCount(3);
  grid.Rows(1).SetText(u"1\r\n2\r\n3\r\n");
  grid.Rows(1).SetText(u"only\r\n");
  // SetText writes every column of the row, so the two columns missing from the new text are
  // emptied rather than kept.
  EXPECT_EQ(grid.Rows(1).Text(), u"only\r\n\r\n\r\n");
}

TEST_F(GridFixture, RowTextLongerThanTheCountKeepsTheRestBeyondIt) {
  grid.SetColCount(2);
  // Lines past ColCount are stored beyond the count. Text shows only two of them, and growing to
  // three columns reveals "c".
  grid.Rows(0).SetText(u"a\r\nb\r\nc\r\n");
  EXPECT_EQ(grid.Rows(0).Text(), u"a\r\nb\r\n");
  grid.SetColCount(3);
  EXPECT_EQ(grid.Cells(2, 0), u"c");
}

TEST_F(GridFixture, ColumnAsLineListAndAssign) {
  grid.SetRowCount(3);
  grid.Cols(1).SetText(u"t\r\nu\r\nv\r\n");
  EXPECT_EQ(grid.Cells(1, 0), u"t");
  EXPECT_EQ(grid.Cells(1, 2), u"v");

  grid.Rows(0).SetText(u"p\r\nq\r\n");
  // Assign copies one row's lines into another. Insert and Delete, which would change the number
  // of lines, throw.
  grid.Rows(2).Assign(grid.Rows(0));
  EXPECT_EQ(grid.Rows(2).Text(), grid.Rows(0).Text());
  EXPECT_THROW(grid.Rows(0).Insert(0, u"x"), EInvalidOperation);
  EXPECT_THROW(grid.Rows(0).Delete(0), EInvalidOperation);
}

TEST_F(GridFixture, CommaTextOfARowQuotesAsTheCsvWriterNeeds) {
  grid.SetColCount(3);
  grid.SetCell(0, 1, u"1");
  grid.SetCell(1, 1, u"http://a.example/x,y");
  grid.SetCell(2, 1, u"two words");
  // Only the fields holding a comma or a space are quoted; "1" stays bare.
  EXPECT_EQ(grid.Rows(1).CommaText(), u"1,\"http://a.example/x,y\",\"two words\"");
}

TEST_F(GridFixture, CellRectFollowsWidthsHeightsAndGridLines) {
  grid.SetColCount(4);
  grid.SetRowCount(4);
  grid.SetColWidths(0, 30);
  grid.SetColWidths(1, 100);
  grid.SetGridLineWidth(2);
  grid.SetRowHeights(0, 18);
  // Column 2 starts after column 0 (30) and column 1 (100), each followed by a grid line of 2, so
  // 30 + 2 + 100 + 2 = 134. Row 1 starts below row 0's 18 plus a line of 2.
  TRect r = grid.CellRect(2, 0);
  EXPECT_EQ(r.Left, 30 + 2 + 100 + 2);
  EXPECT_EQ(r.Right, r.Left + 64);
  EXPECT_EQ(r.Top, 0);
  EXPECT_EQ(r.Bottom, 18);
  EXPECT_EQ(grid.CellRect(1, 1).Top, 18 + 2);

  // With column 2 as the left column, column 1 is hidden and column 2 follows column 0 directly at
  // 30 + 2 = 32. A column index equal to the count gives an empty rectangle.
  grid.SetLeftCol(2);  // column 1 scrolled out of view
  EXPECT_TRUE(grid.CellRect(1, 0).IsEmpty());
  EXPECT_EQ(grid.CellRect(2, 0).Left, 32);
  EXPECT_TRUE(grid.CellRect(4, 0).IsEmpty());  // outside the count
}

TEST_F(GridFixture, ColumnWidthsOfNewColumnsStartAtTheDefault) {
  grid.SetColCount(3);
  grid.SetColWidths(2, 200);
  // Shrinking drops the stored width of column 2, so growing back starts it at DefaultColWidth
  // instead of 200.
  grid.SetColCount(2);
  grid.SetColCount(3);
  EXPECT_EQ(grid.ColWidths(2), grid.DefaultColWidth());
}

TEST_F(GridFixture, CurrentCellStaysInsideTheCounts) {
  grid.SetRowCount(10);
  grid.SetRow(9);
  // Lowering the count pulls the current row from 9 to the last remaining row, 3. Row 0 is refused
  // because it is a fixed row, and column 5 lies outside the count.
  grid.SetRowCount(4);
  EXPECT_EQ(grid.Row(), 3);
  EXPECT_THROW(grid.SetRow(0), EInvalidOperation);  // a fixed row
  EXPECT_THROW(grid.SetCol(5), EInvalidOperation);
}

TEST_F(GridFixture, HoldsAHundredThousandRowsOfFourteenColumns) {
  grid.SetColCount(14);
  // One fixed row plus 100000 data rows of 14 columns. Shrinking to one row and growing back
  // leaves the far cell's text in place, as with the small grid above.
  grid.SetRowCount(100001);
  for (int r = 1; r <= 100000; ++r)
    for (int c = 0; c < 14; ++c) grid.SetCell(c, r, u"cell");
  EXPECT_EQ(grid.Cells(13, 100000), u"cell");
  grid.SetRowCount(1);
  grid.SetRowCount(100001);
  EXPECT_EQ(grid.Cells(13, 100000), u"cell");
}

TEST_F(GridFixture, TextWidthMeasuresInTheCanvasFont) {
  // An empty text measures 0, and both wider glyphs and a larger font size must give larger
  // widths.
  EXPECT_EQ(grid.Canvas().TextWidth(u""), 0);
  int narrow = grid.Canvas().TextWidth(u"iiii");
  EXPECT_LT(narrow, grid.Canvas().TextWidth(u"WWWW"));  // real glyph advances, not a fixed measure
  grid.Canvas().Font().SetSize(20);
  EXPECT_GT(grid.Canvas().TextWidth(u"iiii"), narrow);
}

}  // namespace
