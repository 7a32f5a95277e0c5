/*
 * Checks how the indent manager works out the free span of a line at a given y, and how it picks a
 * y and an x for a new float. The span comes from left and right floats, each reserved over a band
 * of rows, and from block indents pushed for an owner. LeftAt and RightAt are relative to the
 * layout origin, and the Edge forms add the origin of 10. PlaceLeft and PlaceRight return an
 * absolute x and move the y they are given down in place.
 */
#include "html/foundation/layout/IndentManager.h"

#include <gtest/gtest.h>

namespace {
// A manager laid out at origin 10 in an area 500 wide, with a block as the current owner.
struct IndentFixture : ::testing::Test {
  TIndentManager m;
  int block = 0;
  void SetUp() override {
    m.BeginLayout(10, 500);
    m.CurrentOwner = &block;
  }
};

TEST_F(IndentFixture, EmptyManager) {
  for (int y : {0, 100, 100000}) {
    EXPECT_EQ(m.LeftAt(y), 0);
    EXPECT_EQ(m.RightAt(y), 500);
    EXPECT_EQ(m.LeftEdgeAt(y), 10);
    EXPECT_EQ(m.RightEdgeAt(y), 510);
  }
  EXPECT_EQ(m.LowestFloatBottom(), 0);
  EXPECT_EQ(m.NextFloatBottom(7), 7);
}

TEST_F(IndentFixture, FloatsNarrowTheirBand) {
  m.ReserveLeft(0, 100, 120);
  m.ReserveRight(50, 80, 100);
  struct {
    int Y, Left, Right;
  } cases[] = {{0, 120, 500}, {50, 120, 400}, {79, 120, 400}, {80, 120, 500}, {100, 0, 500}};
  for (const auto& c : cases) {
    EXPECT_EQ(m.LeftAt(c.Y), c.Left) << c.Y;
    EXPECT_EQ(m.RightAt(c.Y), c.Right) << c.Y;
  }
  m.CurrentOwner = nullptr;  // then the last float stands for the edge
  EXPECT_EQ(m.LeftAt(100), 120);
  EXPECT_EQ(m.RightAt(100), 620);
}

TEST_F(IndentFixture, FloatStacksOnTheEdgeAtItsTop) {
  m.ReserveLeft(0, 100, 120);
  // The second float starts at 20, inside the first one, so it is put against the first one's
  // edge: 120 + 30 = 150.
  EXPECT_EQ(m.ReserveLeft(20, 60, 30)->EdgeX, 150);
  EXPECT_EQ(m.LeftAt(30), 150);
  EXPECT_EQ(m.LeftAt(70), 120);
}

TEST_F(IndentFixture, BlocksCountOnlyForTheirOwner) {
  const int index = m.PushLeftBlock(40, 0);
  EXPECT_EQ(m.LeftAt(500), 40);
  int other = 0;
  m.CurrentOwner = &other;
  EXPECT_EQ(m.LeftAt(500), 0);
  m.CurrentOwner = &block;
  m.DropLeft(index);
  EXPECT_EQ(m.LeftAt(500), 0);
  // The first right block gets index 0, and from y 20 the right limit is its 450.
  EXPECT_EQ(m.PushRightBlock(450, 10), 0);
  EXPECT_EQ(m.RightAt(20), 450);
  EXPECT_EQ(m.LowestFloatBottom(), 0);  // blocks are no floats
}

TEST_F(IndentFixture, FloatLevels) {
  m.ReserveLeft(0, 100, 50);
  m.ReserveLeft(0, 200, 50);
  int left = -1, right = -1;
  // Each level is one past the lowest float bottom on that side, 200 + 1; a side without floats
  // gives 0.
  m.ClearanceLevels(left, right);
  EXPECT_EQ(left, 201);
  EXPECT_EQ(right, 0);
  // NextFloatBottom gives the nearest float bottom below y, or y itself when no float ends below
  // it.
  EXPECT_EQ(m.NextFloatBottom(150), 200);
  EXPECT_EQ(m.NextFloatBottom(50), 100);
  EXPECT_EQ(m.NextFloatBottom(250), 250);
  EXPECT_EQ(m.LowestFloatBottom(), 200);
}

TEST_F(IndentFixture, PlaceLeft) {
  m.ReserveLeft(0, 100, 300);
  struct {
    int Y, Width, Used, LineOffset;
    int ExpectedY, ExpectedX;
  } cases[] = {
      {0, 150, 0, 0, 0, 310},    // fits beside the float
      {0, 250, 0, 0, 100, 10},   // goes below it
      {0, 250, 0, 20, 100, 10},  // one line lower does not help
      {0, 150, 100, 20, 20, 310},  // fits once the line with 100 used is passed
  };
  // Beside the float, 500 - 300 = 200 is free. With 100 used on the current line only 100 is left,
  // so a float of 150 moves one LineOffset down to 20, where 200 fits it at 300 + 10. A float of
  // 250 never fits beside the float and waits for its bottom at 100.
  for (const auto& c : cases) {
    int y = c.Y;
    EXPECT_EQ(m.PlaceLeft(y, c.Width, c.Used, c.LineOffset), c.ExpectedX) << c.Width << "/" << c.LineOffset;
    EXPECT_EQ(y, c.ExpectedY) << c.Width << "/" << c.LineOffset;
  }
}

TEST_F(IndentFixture, PlaceRight) {
  m.ReserveRight(0, 100, 300);
  m.ReserveLeft(0, 50, 100);
  struct {
    int Width;
    int ExpectedY, ExpectedX;
  } cases[] = {{100, 0, 110}, {150, 50, 60}, {250, 100, 260}};
  // The right float leaves 200 free and the left one takes 100 more until 50. Width 150 waits for
  // y 50, where x is 200 - 150 + 10 = 60; width 250 waits for 100 and lands at 500 - 250 + 10.
  for (const auto& c : cases) {
    int y = 0;
    EXPECT_EQ(m.PlaceRight(y, c.Width, 0, 0), c.ExpectedX) << c.Width;
    EXPECT_EQ(y, c.ExpectedY) << c.Width;
  }
}

TEST_F(IndentFixture, FloatsAboveTheLineAreLeftBehindButNotAnEarlierOneReachingBelow) {
  m.ReserveLeft(0, 500, 50);  // placed first, reaches lowest
  // The four short floats stack on the long one's edge, 50 + 20 = 70, until 400; after that only
  // the long float holds the left limit at 50.
  for (int top = 0; top < 400; top += 100) m.ReserveLeft(top, top + 100, 20);
  struct {
    int Y, Left, NextBottom;
  } cases[] = {{50, 70, 100}, {350, 70, 400}, {450, 50, 500}, {600, 0, 600}};
  for (const auto& c : cases) {
    EXPECT_EQ(m.LeftAt(c.Y), c.Left) << c.Y;
    EXPECT_EQ(m.NextFloatBottom(c.Y), c.NextBottom) << c.Y;
  }
  int left = 0, right = 0;
  m.ClearanceLevels(left, right);
  EXPECT_EQ(left, 501);
  EXPECT_EQ(m.LowestFloatBottom(), 500);
}

TEST_F(IndentFixture, PlacementLooksOnlyAtTheFloatsOfTheCurrentBlock) {
  m.ReserveLeft(0, 100, 300);  // before the block: its bottom is no place for the float
  m.PushLeftBlock(0, 0);
  m.ReserveLeft(0, 50, 100);
  int y = 0;
  // Counting the earlier float would leave only 200 at y 50 and push the new float down to 100.
  EXPECT_EQ(m.PlaceLeft(y, 250, 0, 0), 10);
  EXPECT_EQ(y, 50);
}

TEST_F(IndentFixture, PlacementStartsBelowTheLastFloatTop) {
  m.ReserveLeft(40, 60, 10);
  int y = 0;
  m.PlaceLeft(y, 10, 0, 0);
  // The float is placed at 40 even though a width of 10 would fit at 0.
  EXPECT_EQ(y, 40);
}
}  // namespace
