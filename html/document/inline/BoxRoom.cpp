/*
 * Keeps a line's box sides sorted by index, then record. Every query finds the first side at an
 * index by binary search, then scans forward. Queries give the room inside a range, before and
 * after one index, where a piece must end, and one record's edge, offset by the boxes of earlier
 * records.
 */
#include "html/document/inline/BoxRoom.h"

#include <algorithm>

namespace {

// Earlier records come first at one index; EdgeOf relies on this to add up outer boxes.
bool SideBefore(const TBoxSide& a, const TBoxSide& b) {
  return a.Index != b.Index ? a.Index < b.Index : a.Record < b.Record;
}

}  // namespace

std::vector<TBoxSide>::const_iterator TBoxRoom::FirstAt(int i) const {
  return std::lower_bound(sides_.begin(), sides_.end(), i, [](const TBoxSide& s, int k) { return s.Index < k; });
}

void TBoxRoom::Assign(std::vector<TBoxSide> sides) {
  std::sort(sides.begin(), sides.end(), SideBefore);
  sides_ = std::move(sides);
}

// The sum is taken in 64 bits and capped at INT32_MAX.
int TBoxRoom::Within(int from, int to) const {
  int64_t room = 0;
  const auto first = FirstAt(from);
  for (auto it = first; it != sides_.end() && it->Index < to; ++it) room += it->Room;
  return static_cast<int>(std::min<int64_t>(room, INT32_MAX));
}

int TBoxRoom::Before(int i) const {
  int room = 0;
  const auto first = FirstAt(i);
  for (auto it = first; it != sides_.end() && it->Index == i; ++it)
    if (it->Start) room += it->Room;
  return room;
}

// All the room at i minus its start sides leaves the room of its end sides.
int TBoxRoom::After(int i) const { return Within(i, i + 1) - Before(i); }

// The first side in order decides. From 2 to 10, an end at 3 gives 4, and a start at 5 (with no
// earlier side) gives 5.
int TBoxRoom::PieceLimit(int from, int end) const {
  const auto first = FirstAt(from);
  for (auto it = first; it != sides_.end() && it->Index < end; ++it) {
    if (it->Start && it->Index > from) return it->Index;
    if (!it->Start && it->Index + 1 < end) return it->Index + 1;
  }
  return end;
}

// The edge counts the room of the same kind of side for earlier records at i; a record with no
// such side gives nullopt.
std::optional<int> TBoxRoom::EdgeOf(int i, int record, bool start) const {
  int outer = 0;
  const auto first = FirstAt(i);
  for (auto it = first; it != sides_.end() && it->Index == i; ++it) {
    if (it->Start != start) continue;
    if (it->Record == record) return outer + it->Edge;
    outer += it->Room;  // an earlier record's box lies outside
  }
  return std::nullopt;
}

std::optional<int> TBoxRoom::StartEdge(int i, int record) const { return EdgeOf(i, record, true); }
std::optional<int> TBoxRoom::EndEdge(int i, int record) const { return EdgeOf(i, record, false); }
