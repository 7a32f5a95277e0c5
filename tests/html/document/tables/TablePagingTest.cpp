// Where the pages of a printed document end at a table, chosen from the page items alone:
// rows that would be cut wait for the next page, tall rows go line by line, forced breaks,
// tables that move whole, and header rows repeated on the pages after the first.
#include "tests/html/document/paging/PlannedPages.h"
#include "tests/html/document/tables/TableFixture.h"

namespace {

struct TablePagingTest : TableFixture {
  // Rows of one cell of a fixed section each, of these heights, without spacing or padding;
  // the first row of the kind (0 header, 1 body).
  THtmlTable& TableOfRows(std::initializer_list<int> heights, uint8_t firstKind = 1) {
    THtmlTable& table = *AddTable(document, {{"CELLSPACING", u"0"}, {"CELLPADDING", u"0"}}).Table;
    uint8_t kind = firstKind;
    for (int h : heights) {
      AddCell(AddRow(table, {}, kind), {10, 10, h});
      kind = 1;
    }
    return table;
  }
};

struct TRowBreakCase {
  const char* Name;
  std::vector<int> Rows;
  int PageHeight;
  std::vector<int> PaintBottoms;
};

void PrintTo(const TRowBreakCase& c, std::ostream* os) { *os << c.Name; }

struct RowBreakTest : TablePagingTest, ::testing::WithParamInterface<TRowBreakCase> {};

TEST_P(RowBreakTest, PagesEndWhereTheRowsSay) {
  const TRowBreakCase& c = GetParam();
  THtmlTable& table = *AddTable(document, {{"CELLSPACING", u"0"}, {"CELLPADDING", u"0"}}).Table;
  for (int h : c.Rows) AddCell(AddRow(table), {10, 10, h});
  LayOut(200);
  EXPECT_EQ(TPlannedPages(document, c.PageHeight).PaintBottoms(), c.PaintBottoms);
}

INSTANTIATE_TEST_SUITE_P(
    Tables, RowBreakTest,
    ::testing::Values(
        // A 60-pixel row that would be cut moves to the next page.
        TRowBreakCase{"ShortRowWaits", {60, 60, 60}, 100, {60, 120, 220}},
        // A row taller than a page is shown across the pages.
        TRowBreakCase{"TallRowIsCut", {20, 300}, 100, {100, 200, 300, 400}},
        // A row that fits on no page is shown across pages too.
        TRowBreakCase{"RowTallerThanThePageIsCut", {60, 60}, 50, {50, 100, 150}}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(TablePagingTest, ForcedBreakBeforeARowStartsANewPageUnlessAtTheTop) {
  THtmlTable& table = TableOfRows({20, 20, 20});
  table.Row(1).BreakBefore = true;
  table.Row(0).BreakBefore = true;
  LayOut(200);
  EXPECT_EQ(TPlannedPages(document, 100).PaintBottoms(), (std::vector<int>{20, 120}));
}

TEST_F(TablePagingTest, AvoidInsideKeepsARowSpanTogether) {
  THtmlTable& table = *AddTable(document, {{"CELLSPACING", u"0"}, {"CELLPADDING", u"0"}}).Table;
  TCellList& first = AddRow(table);
  AddCell(first, {10, 10, 40});
  TCellList& second = AddRow(table);
  AddCell(second, {10, 10, 150}, {{"ROWSPAN", u"2"}});
  AddCell(second, {10, 10, 20});
  AddCell(AddRow(table), {10, 10, 20});
  second.AvoidInside = true;
  LayOut(200);
  // The spanning cell needs 150 over rows of 20 and 20: they become 75 and 75; together
  // they would reach 190, beyond the page, and fit on one: the page ends at their top.
  EXPECT_EQ(second.RowSpanHeight, 150);
  EXPECT_EQ(TPlannedPages(document, 160).Pages.at(1).Top, 40);
}

TEST_F(TablePagingTest, SmallTableLowOnThePageMovesWhole) {
  AddFixed(document, 80);
  TableOfRows({20, 20, 20});
  LayOut(200);
  EXPECT_EQ(TPlannedPages(document, 100).Pages.at(0).PaintBottom, 80);
}

TEST_F(TablePagingTest, SmallTableHighOnThePageIsCutBetweenRows) {
  AddFixed(document, 50);
  TableOfRows({20, 20, 20});
  LayOut(200);
  EXPECT_EQ(TPlannedPages(document, 100).Pages.at(0).PaintBottom, 90);
}

TEST_F(TablePagingTest, TableWithHeaderRowsNeedingMoreThanTheRestOfThePageMovesWhole) {
  // Header 15 + first body row 30 need 45; only 30 are left below the table's top at 70.
  AddFixed(document, 70);
  TableOfRows({15, 30, 30, 30}, 0);
  LayOut(200);
  EXPECT_EQ(TPlannedPages(document, 100).Pages.at(0).PaintBottom, 70);
}

TEST_F(TablePagingTest, HeaderRowsAreRepeatedOnTheNextPages) {
  TableOfRows({15, 30, 30, 30, 30, 30}, 0);
  LayOut(200);
  const TPlannedPages planned(document, 100);
  // First page: the header and two rows (the third, 75 .. 105, waits); the next pages begin
  // with the header band (15 pixels) and go on with the body where the page before stopped.
  ASSERT_EQ(planned.Pages.size(), 3u);
  EXPECT_EQ(planned.Pages[0].PaintBottom, 75);
  EXPECT_TRUE(planned.Pages[0].Headers.empty());
  for (size_t p = 1; p < planned.Pages.size(); ++p) {
    ASSERT_EQ(planned.Pages[p].Headers.size(), 1u);
    EXPECT_EQ(planned.Pages[p].Headers[0].Top, 0);
    EXPECT_EQ(planned.Pages[p].Headers[0].Height, 15);
    EXPECT_EQ(planned.Pages[p].BodyY, 15);
  }
  EXPECT_EQ(planned.Pages[1].Top, 75);
  EXPECT_EQ(planned.Pages[1].PaintBottom, 135);
  EXPECT_EQ(planned.Pages[2].Top, 135);
}

}  // namespace
