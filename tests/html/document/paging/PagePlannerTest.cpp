// Choosing pages from a document's page items alone: made by hand here, as the sections of
// a laid-out document would offer them, and planned without drawing anything.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <vector>

#include "html/document/paging/PagePlanner.h"

namespace {

using TPart = TPageItems::TPart;

std::vector<TPageWindow> PlanAll(TPagePlanner& planner) {
  std::vector<TPageWindow> pages;
  while (!planner.Done() && pages.size() < 1000) pages.push_back(planner.Next());
  return pages;
}

// Lines of the height one below the other from top; answers their items.
std::vector<int32_t> Lines(TPageItems& items, int top, int height, int count) {
  std::vector<int32_t> lines;
  for (int i = 0; i < count; ++i) lines.push_back(items.AddLeaf(top + i * height, top + (i + 1) * height));
  return lines;
}

// Every leaf on exactly one page, wholly inside what that page shows and below what the page
// before took.
void ExpectEveryLeafOnceAndWhole(const TPageItems& items, const TPagePlanner& planner,
                                 const std::vector<TPageWindow>& pages) {
  for (size_t i = 0; i < items.Items().size(); ++i) {
    const TPageItems::TItem& item = items.Items()[i];
    if (item.Kind != TPageItems::TKind::Leaf) continue;
    const int32_t page = planner.PageOf(static_cast<int32_t>(i));
    ASSERT_GE(page, 0) << "item " << i << " on no page";
    ASSERT_LT(page, static_cast<int32_t>(pages.size()));
    const TPageWindow& window = pages[static_cast<size_t>(page)];
    EXPECT_GE(item.Top, window.Top) << "item " << i;
    EXPECT_LE(item.Bottom, window.PaintBottom) << "item " << i;
    EXPECT_LE(int64_t{window.BodyY} + (item.Bottom - window.Top), items.PageHeight()) << "item " << i;
  }
}

TEST(PagePlanner, OneFlowEndsEachPageWithItsLastWholeLine) {
  TPageItems items(100);
  const std::vector<int32_t> lines = Lines(items, 0, 17, 20);  // 340 pixels
  items.Finish();
  TPagePlanner planner(items);
  const std::vector<TPageWindow> pages = PlanAll(planner);
  ASSERT_EQ(pages.size(), 4u);
  // Five lines (85 pixels) a page; the sixth, cut by the page's end, starts the next one.
  EXPECT_EQ(pages[0].Top, 0);
  EXPECT_EQ(pages[0].PaintBottom, 85);
  EXPECT_EQ(pages[1].Top, 85);
  EXPECT_EQ(pages[1].PaintBottom, 170);
  EXPECT_EQ(planner.PageOf(lines[5]), 1);
  ExpectEveryLeafOnceAndWhole(items, planner, pages);
}

// Two flows side by side (a float of 23-pixel lines beside text of 17-pixel lines): each
// ends with its last whole line, and the next page goes on with each where it stopped.
TEST(PagePlanner, FlowsSideBySideEachEndWithTheirLastWholeLine) {
  TPageItems items(100);
  const std::vector<int32_t> left = Lines(items, 0, 23, 30);
  const std::vector<int32_t> right = Lines(items, 0, 17, 40);
  items.Finish();
  TPagePlanner planner(items);
  const std::vector<TPageWindow> pages = PlanAll(planner);
  // 92 and 85 pixels of the two flows on the first page; the next starts at the cut 17-pixel
  // line (85), the 23-pixel line cut at 92 is above the first page's end (100), so it waits too.
  EXPECT_EQ(planner.PageOf(left[3]), 0);
  EXPECT_EQ(planner.PageOf(left[4]), 1);
  EXPECT_EQ(planner.PageOf(right[4]), 0);
  EXPECT_EQ(planner.PageOf(right[5]), 1);
  EXPECT_EQ(pages[1].Top, 85);
  ExpectEveryLeafOnceAndWhole(items, planner, pages);
}

TEST(PagePlanner, AUnitThatFitsMovesWholeAndATallerOneGoesLineByLine) {
  TPageItems items(100);
  Lines(items, 0, 20, 4);  // 0 .. 80
  const int32_t row = items.OpenUnit(80, 140);
  const std::vector<int32_t> inRow = Lines(items, 80, 20, 3);
  items.CloseUnit(row);
  const int32_t tall = items.OpenUnit(140, 300);
  const std::vector<int32_t> inTall = Lines(items, 140, 20, 8);
  items.CloseUnit(tall);
  items.Finish();
  TPagePlanner planner(items);
  const std::vector<TPageWindow> pages = PlanAll(planner);
  EXPECT_EQ(pages[0].PaintBottom, 80);
  for (const int32_t line : inRow) EXPECT_EQ(planner.PageOf(line), 1);
  EXPECT_EQ(planner.PageOf(row), 1);
  // The tall unit starts on the second page below the row and goes on on the third.
  EXPECT_EQ(planner.PageOf(tall), TPagePlanner::OneByOne);
  EXPECT_EQ(planner.PageOf(inTall[0]), 1);
  EXPECT_EQ(planner.PageOf(inTall[2]), 2);
  ExpectEveryLeafOnceAndWhole(items, planner, pages);
}

struct TBreakCase {
  const char* Name;
  std::vector<int> Breaks;
  std::vector<int32_t> PageOfLine;  // of lines of 20 pixels from 0
};

void PrintTo(const TBreakCase& c, std::ostream* os) { *os << c.Name; }

struct ForcedBreaks : ::testing::TestWithParam<TBreakCase> {};

TEST_P(ForcedBreaks, EndAPageBelowWhatItPrintsAboveWhatIsLeft) {
  const TBreakCase& c = GetParam();
  TPageItems items(100);
  const std::vector<int32_t> lines = Lines(items, 0, 20, static_cast<int>(c.PageOfLine.size()));
  for (const int y : c.Breaks) items.AddForcedBreak(y);
  items.Finish();
  TPagePlanner planner(items);
  PlanAll(planner);
  std::vector<int32_t> pages;
  for (const int32_t line : lines) pages.push_back(planner.PageOf(line));
  EXPECT_EQ(pages, c.PageOfLine);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ForcedBreaks,
    ::testing::Values(TBreakCase{"BelowPrintedText", {40}, {0, 0, 1, 1, 1, 1}},
                      TBreakCase{"AtThePageTopIsNone", {0}, {0, 0, 0}},
                      TBreakCase{"TwoInARowMakeOnePage", {40, 40, 40}, {0, 0, 1, 1, 1, 1}},
                      TBreakCase{"WithNothingLeftIsNone", {60}, {0, 0, 0}},
                      TBreakCase{"EachOnce", {20, 40, 60}, {0, 1, 2, 3}}),
    [](const auto& info) { return std::string(info.param.Name); });

// A break in one flow beside lines of another: the page ends at the break for both, the line
// beside it that the break cuts starts the next page, and the break is not met again there.
TEST(PagePlanner, ABreakBesideAnotherFlowIsMetOnce) {
  TPageItems items(200);
  const std::vector<int32_t> left = Lines(items, 0, 20, 4);   // a break at 40 in it
  const std::vector<int32_t> right = Lines(items, 0, 30, 5);  // 30 .. 60 crosses it
  items.AddForcedBreak(40);
  items.Finish();
  TPagePlanner planner(items);
  const std::vector<TPageWindow> pages = PlanAll(planner);
  ASSERT_EQ(pages.size(), 2u);
  EXPECT_EQ(pages[1].Top, 30);
  EXPECT_EQ(planner.PageOf(left[1]), 0);
  EXPECT_EQ(planner.PageOf(left[2]), 1);
  EXPECT_EQ(planner.PageOf(right[1]), 1);
  ExpectEveryLeafOnceAndWhole(items, planner, pages);
}

// A table of a header row (0 .. 15) and 30-pixel body rows, each a unit: every page after
// the first repeats the header at its top and starts the body below it; the last page
// repeats it too when a body row is on it.
TEST(PagePlanner, HeaderRowsRepeatAboveTheBodyOfTheTablesNextPages) {
  TPageItems items(100);
  items.OpenTable(nullptr, 0, 15, 0, 0);
  items.SetTablePart(TPart::Header);
  const int32_t header = items.OpenUnit(0, 15);
  items.AddLeaf(2, 13);
  items.CloseUnit(header);
  items.SetTablePart(TPart::Body);
  std::vector<int32_t> rows;
  for (int i = 0; i < 8; ++i) {
    rows.push_back(items.OpenUnit(15 + 30 * i, 45 + 30 * i));
    items.AddLeaf(17 + 30 * i, 43 + 30 * i);
    items.CloseUnit(rows.back());
  }
  items.CloseTable();
  items.Finish();
  TPagePlanner planner(items);
  const std::vector<TPageWindow> pages = PlanAll(planner);
  ASSERT_GE(pages.size(), 3u);
  EXPECT_TRUE(pages[0].Headers.empty());
  for (size_t p = 1; p < pages.size(); ++p) {
    ASSERT_EQ(pages[p].Headers.size(), 1u) << "page " << p + 1;
    EXPECT_EQ(pages[p].Headers[0].PageY, 0);
    EXPECT_EQ(pages[p].BodyY, 15);
  }
  // Two rows below the header on each page (85 pixels of body below the header band).
  EXPECT_EQ(planner.PageOf(rows[1]), 0);
  EXPECT_EQ(planner.PageOf(rows[2]), 1);
  EXPECT_EQ(planner.PageOf(rows[3]), 1);
  EXPECT_EQ(planner.PageOf(rows[4]), 2);
  ExpectEveryLeafOnceAndWhole(items, planner, pages);
}

// A line in a box whose padding it keeps with it (the edges of a box go with its first and
// last line): the line stays shorter than a page, so that a page takes it whole, however
// high the padding around it, in one box or in boxes inside boxes.
TEST(PagePlanner, EdgesKeptWithALineLeaveItShorterThanAPage) {
  struct TCase {
    const char* Name;
    std::vector<int> Paddings;  // of the boxes around the line, outermost first
    int LineHeight;
  };
  for (const TCase& c : {TCase{"a picture almost a page tall", {20}, 90},
                         TCase{"a picture as tall as the room below a padding", {24, 24}, 80},
                         TCase{"one word in three padded boxes", {20, 20, 20}, 12}}) {
    SCOPED_TRACE(c.Name);
    TPageItems items(100);
    const int32_t before = items.AddLeaf(0, 20);
    int top = 20;
    for (const int padding : c.Paddings) top += padding;
    std::vector<TPageItems::TMark> marks;
    for (size_t i = 0; i < c.Paddings.size(); ++i) marks.push_back(items.Mark());
    const int32_t line = items.AddLeaf(top, top + c.LineHeight);
    // The boxes close inside out, each keeping its edges with the line.
    int boxTop = top, boxBottom = top + c.LineHeight;
    for (size_t i = c.Paddings.size(); i-- > 0;) {
      boxTop -= c.Paddings[i];
      boxBottom += c.Paddings[i];
      items.AddBox(boxTop, boxBottom);
      items.KeepEdgesWithContent(marks[i], boxTop, boxBottom);
    }
    const int32_t after = items.AddLeaf(boxBottom, boxBottom + 20);
    items.Finish();
    const TPageItems::TItem& kept = items.Items()[static_cast<size_t>(line)];
    EXPECT_EQ(kept.Kind, TPageItems::TKind::Leaf);
    EXPECT_LT(kept.Bottom - kept.Top, 100);
    TPagePlanner planner(items);
    const std::vector<TPageWindow> pages = PlanAll(planner);
    ASSERT_LT(pages.size(), 10u);
    EXPECT_EQ(planner.PageOf(before), 0);
    EXPECT_EQ(planner.PageOf(line), planner.PageOf(before) + 1);
    EXPECT_GT(planner.PageOf(after), planner.PageOf(line));
    ExpectEveryLeafOnceAndWhole(items, planner, pages);
  }
}

// Room that prints nothing (a margin taller than a page) makes no page of its own: the page
// starts where something prints.
TEST(PagePlanner, APageThatWouldPrintNothingStartsWhereSomethingPrints) {
  TPageItems items(100);
  const int32_t first = items.AddLeaf(150, 170);   // below a margin of 150
  const int32_t second = items.AddLeaf(420, 440);  // below a gap of 250
  items.AddBox(600, 610);                          // an empty box, below another gap
  items.Finish();
  TPagePlanner planner(items);
  const std::vector<TPageWindow> pages = PlanAll(planner);
  ASSERT_EQ(pages.size(), 3u);
  EXPECT_EQ(pages[0].Top, 150);
  EXPECT_EQ(planner.PageOf(first), 0);
  EXPECT_EQ(pages[1].Top, 420);
  EXPECT_EQ(planner.PageOf(second), 1);
  EXPECT_EQ(pages[2].Top, 600);
  ExpectEveryLeafOnceAndWhole(items, planner, pages);
}

// Header and footer rows that would leave a page less than a quarter of it repeat nowhere:
// the table is no table with repeated rows, and its rows print once in the flow.
TEST(PagePlanner, RowsTooTallToRepeatPrintOnceInTheFlow) {
  TPageItems items(100);
  EXPECT_FALSE(items.OpenTable(nullptr, 0, 60, 300, 20));
  EXPECT_FALSE(items.OpenTable(nullptr, 0, 200, 0, 0));
  EXPECT_TRUE(items.OpenTable(nullptr, 0, 50, 300, 25));
  items.CloseTable();
  items.Finish();
  EXPECT_EQ(items.Tables().size(), 1u);
}

// Whether a page shows something: an item it took, or an item shown across pages or a box
// reaching into what it shows.
bool ShowsSomething(const TPageItems& items, const TPagePlanner& planner, const TPageWindow& page,
                    const std::vector<std::pair<int, int>>& boxes) {
  for (size_t i = 0; i < items.Items().size(); ++i) {
    const TPageItems::TItem& item = items.Items()[i];
    if (planner.PageOf(static_cast<int32_t>(i)) == page.Index) return true;
    if (item.Kind == TPageItems::TKind::Across && item.Top < page.PaintBottom && item.Bottom > page.Top) return true;
  }
  for (const auto& [top, bottom] : boxes)
    if (top < page.PaintBottom && bottom > page.Top) return true;
  return false;
}

// Random documents of flows side by side, units, breaks, padded boxes around lines up to a
// page tall and gaps taller than a page: every leaf once and whole, every page shows
// something, and there are at most as many pages as items, forced breaks and page heights of
// the document.
TEST(PagePlanner, EveryLeafOfRandomDocumentsIsOnOnePageWhole) {
  std::mt19937 random(72);
  for (int round = 0; round < 200; ++round) {
    SCOPED_TRACE(round);
    const int pageHeight = 60 + static_cast<int>(random() % 400);
    TPageItems items(pageHeight);
    std::vector<std::pair<int, int>> boxes;
    int depth = 0;
    const int flows = 1 + static_cast<int>(random() % 3);
    for (int f = 0; f < flows; ++f) {
      int y = static_cast<int>(random() % 50);
      const int count = 5 + static_cast<int>(random() % 60);
      for (int i = 0; i < count; ++i) {
        const int height = 5 + static_cast<int>(random() % 40);
        if (random() % 20 == 0) y += static_cast<int>(random() % (3 * pageHeight));
        if (random() % 8 == 0) {
          // A line up to a little more than a page tall in a box, its padding up to a third
          // of a page, kept with it.
          const int padding = static_cast<int>(random() % (pageHeight / 3));
          const int line = 5 + static_cast<int>(random() % (pageHeight + pageHeight / 5));
          const TPageItems::TMark mark = items.Mark();
          items.AddLeaf(y + padding, y + padding + line);
          items.AddBox(y, y + 2 * padding + line);
          items.KeepEdgesWithContent(mark, y, y + 2 * padding + line);
          boxes.emplace_back(y, y + 2 * padding + line);
          y += 2 * padding + line;
        } else if (random() % 5 == 0) {
          const int lines = 1 + static_cast<int>(random() % 4);
          const int32_t unit = items.OpenUnit(y, y + lines * height, random() % 3 == 0);
          for (int l = 0; l < lines; ++l) items.AddLeaf(y + l * height, y + (l + 1) * height);
          if (random() % 4 == 0) items.AddForcedBreak(y + height);
          items.CloseUnit(unit);
          y += lines * height;
        } else {
          items.AddLeaf(y, y + height);
          y += height;
        }
        if (random() % 17 == 0) items.AddForcedBreak(y);
      }
      depth = std::max(depth, y);
    }
    items.Finish();
    TPagePlanner planner(items);
    const std::vector<TPageWindow> pages = PlanAll(planner);
    ASSERT_LE(pages.size(),
              items.Items().size() + items.ForcedBreaks().size() + static_cast<size_t>(depth / pageHeight) + 1);
    ExpectEveryLeafOnceAndWhole(items, planner, pages);
    for (const TPageWindow& page : pages)
      EXPECT_TRUE(ShowsSomething(items, planner, page, boxes)) << "page " << page.Index + 1 << " of " << pages.size();
  }
}

}  // namespace
