// The part of a stretched drawing that a visible area shows: the part maps onto the same
// pixels as the whole drawing does there, and covers all that is visible of it.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>

#include "platform/gdi/geometry/StretchPart.h"

namespace {

struct TPartCase {
  const char* Name;
  TRect Source, Dest, Visible;
  std::optional<TStretchPart> Expected;
};

void PrintTo(const TPartCase& c, std::ostream* os) { *os << c.Name; }

class VisibleStretchPartCases : public testing::TestWithParam<TPartCase> {};

TEST_P(VisibleStretchPartCases, IsTheSmallestPartOnWholePixels) {
  const TPartCase& c = GetParam();
  const std::optional<TStretchPart> part = VisibleStretchPart(c.Source, c.Dest, c.Visible);
  ASSERT_EQ(part.has_value(), c.Expected.has_value());
  if (!part) return;
  EXPECT_EQ(part->Source, c.Expected->Source);
  EXPECT_EQ(part->Dest, c.Expected->Dest);
}

INSTANTIATE_TEST_SUITE_P(
    Drawings, VisibleStretchPartCases,
    testing::Values(
        // A page of a tall picture drawn at its own size: the rows the page shows.
        TPartCase{"OwnSizeRowsOfAPage", {0, 0, 10, 5000}, {20, -1000, 30, 4000}, {0, 0, 700, 1000},
                  TStretchPart{{0, 1000, 10, 2000}, {20, 0, 30, 1000}}},
        // Cut at the right margin too.
        TPartCase{"OwnSizeCutOnTwoSides", {0, 0, 8000, 8000}, {10, 30, 8010, 8030}, {0, 0, 718, 1047},
                  TStretchPart{{0, 0, 708, 1017}, {10, 30, 718, 1047}}},
        // Four source pixels a destination pixel: whole steps of four.
        TPartCase{"ReducedByFour", {0, 0, 400, 400}, {0, 0, 100, 100}, {10, 10, 20, 20},
                  TStretchPart{{40, 40, 80, 80}, {10, 10, 20, 20}}},
        // Three destination pixels a source pixel: the part starts and ends on whole source
        // pixels, so it reaches a little beyond what is visible.
        TPartCase{"EnlargedByThree", {0, 0, 10, 10}, {0, 0, 30, 30}, {4, 4, 8, 8},
                  TStretchPart{{1, 1, 3, 3}, {3, 3, 9, 9}}},
        // 8 source pixels onto 5: steps of 8 onto 5.
        TPartCase{"EightOntoFive", {0, 0, 80, 80}, {0, 0, 50, 50}, {12, 0, 23, 50},
                  TStretchPart{{16, 0, 40, 80}, {10, 0, 25, 50}}},
        // Sizes without a common factor leave only the whole drawing.
        TPartCase{"NoSmallerPartExists", {0, 0, 7, 7}, {0, 0, 5, 5}, {1, 1, 2, 2},
                  TStretchPart{{0, 0, 7, 7}, {0, 0, 5, 5}}},
        // A source that starts inside a larger bitmap keeps its origin.
        TPartCase{"SourceNotAtTheOrigin", {100, 200, 110, 210}, {0, 0, 10, 10}, {5, 5, 50, 50},
                  TStretchPart{{105, 205, 110, 210}, {5, 5, 10, 10}}},
        TPartCase{"NothingVisible", {0, 0, 10, 10}, {0, 0, 10, 10}, {10, 0, 20, 10}, std::nullopt},
        TPartCase{"EmptyDestination", {0, 0, 10, 10}, {0, 0, 0, 10}, {0, 0, 10, 10}, std::nullopt},
        TPartCase{"EmptySource", {0, 0, 10, 0}, {0, 0, 10, 10}, {0, 0, 10, 10}, std::nullopt}),
    [](const testing::TestParamInfo<TPartCase>& info) { return std::string(info.param.Name); });

// Every part of every small drawing: where the whole drawing puts the part's source edges,
// the part's destination edges are, and what is visible of the drawing lies inside the part.
TEST(VisibleStretchPart, MapsAsTheWholeAndCoversWhatIsVisible) {
  for (int sourceLength = 1; sourceLength <= 12; ++sourceLength)
    for (int destLength = 1; destLength <= 12; ++destLength)
      for (int from = -3; from <= destLength + 3; ++from)
        for (int to = from + 1; to <= destLength + 4; ++to) {
          const TRect source{0, 0, sourceLength, 1}, dest{5, 0, 5 + destLength, 1}, visible{5 + from, 0, 5 + to, 1};
          const std::optional<TStretchPart> part = VisibleStretchPart(source, dest, visible);
          const TRect shown = dest.Intersect(visible);
          SCOPED_TRACE(testing::Message() << sourceLength << " onto " << destLength << ", visible " << from << ".." << to);
          ASSERT_EQ(part.has_value(), !shown.IsEmpty());
          if (!part) continue;
          EXPECT_EQ(int64_t{part->Dest.Left - dest.Left} * sourceLength,
                    int64_t{part->Source.Left - source.Left} * destLength);
          EXPECT_EQ(int64_t{part->Dest.Right - dest.Left} * sourceLength,
                    int64_t{part->Source.Right - source.Left} * destLength);
          EXPECT_GE(part->Source.Left, source.Left);
          EXPECT_LE(part->Source.Right, source.Right);
          EXPECT_LE(part->Dest.Left, shown.Left);
          EXPECT_GE(part->Dest.Right, shown.Right);
        }
}

}  // namespace
