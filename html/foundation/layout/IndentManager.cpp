/*
 * Answers, for each Y, the left and right edges that nested blocks and floats leave to text,
 * relative to OriginX. Blocks push entries tagged with CurrentOwner, and those count only for that
 * owner. Floats count for every owner and are kept per edge with a running lowest bottom, so
 * queries skip floats wholly above Y. ReserveLeft and ReserveRight stack a float against the edge
 * at its top, and PlaceLeft and PlaceRight find where a new float first fits. BeginLayout drops
 * all entries and resets the tops.
 */
#include "html/foundation/layout/IndentManager.h"

#include <algorithm>
#include <climits>
#include <optional>

void TIndentManager::TFloats::Add(std::unique_ptr<IndentRec> entry) {
  // LowestBottoms[k] is the highest YBottom among the first k + 1 floats: bottoms 50, 30, 80 give
  // 50, 50, 80.
  LowestBottoms.push_back(LowestBottoms.empty() ? entry->YBottom : std::max(LowestBottoms.back(), entry->YBottom));
  Entries.push_back(std::move(entry));
}

size_t TIndentManager::TFloats::FirstReachingBelow(int y) const {
  // With 50, 50, 80, y = 60 gives index 2, and the first two floats, ending at or above 60, are
  // skipped. The running values never decrease, which the binary search needs.
  return static_cast<size_t>(std::upper_bound(LowestBottoms.begin(), LowestBottoms.end(), y) - LowestBottoms.begin());
}

void TIndentManager::TFloats::Clear() {
  // Swapping with empty vectors releases their storage, which clear() would keep.
  TList().swap(Entries);
  std::vector<int>().swap(LowestBottoms);
}

void TIndentManager::BeginLayout(int originX, int width) {
  OriginX = originX;
  AreaWidth = width;
  LeftList.clear();
  RightList.clear();
  leftFloats_.Clear();
  rightFloats_.Clear();
  LastLeftTop = LastRightTop = 0;
  CurrentOwner = nullptr;
}

void TIndentManager::MoveOrigin(int originX) {
  OriginX = originX;
  CurrentOwner = nullptr;
}

const IndentRec* TIndentManager::LastOwnEntry(const TList& blocks, const TFloats& floats) const {
  if (!CurrentOwner) return floats.Entries.empty() ? nullptr : floats.Entries.back().get();
  for (auto it = blocks.rbegin(); it != blocks.rend(); ++it)
    if ((*it)->Owner == CurrentOwner) return it->get();
  return nullptr;
}

template <class TInner>
std::optional<int> TIndentManager::EdgeAt(const TList& blocks, const TFloats& floats, int y, TInner inner) const {
  std::optional<int> edge;
  auto consider = [&](const IndentRec& r) {
    if (Counts(r, y)) edge = edge ? inner(*edge, r.EdgeX) : r.EdgeX;
  };
  for (const auto& r : blocks) consider(*r);
  for (size_t i = floats.FirstReachingBelow(y); i < floats.Entries.size(); ++i) consider(*floats.Entries[i]);
  return edge;
}

int TIndentManager::LeftAt(int y) const {
  // With no entry covering y, the edge falls back to the last entry of the current owner, or to 0.
  if (const auto edge = EdgeAt(LeftList, leftFloats_, y, [](int a, int b) { return std::max(a, b); })) return *edge;
  const IndentRec* own = LastOwnEntry(LeftList, leftFloats_);
  return own ? own->EdgeX : 0;
}

int TIndentManager::RightAt(int y) const {
  if (const auto edge = EdgeAt(RightList, rightFloats_, y, [](int a, int b) { return std::min(a, b); })) return *edge;
  const IndentRec* own = LastOwnEntry(LeftList, leftFloats_);
  return own ? own->EdgeX + AreaWidth : AreaWidth;
}

IndentRec* TIndentManager::ReserveLeft(int yTop, int yBottom, int width) {
  // Later PlaceLeft calls start no higher than this top, so left floats stay in order.
  LastLeftTop = yTop;
  // The new float lies against the left edge at its top: a float of width 100 reserved beside one
  // whose edge is 100 gets edge 200. The entry stays owned by leftFloats_ until BeginLayout.
  leftFloats_.Add(std::make_unique<IndentRec>(IndentRec{LeftAt(yTop) + width, yTop, yBottom, nullptr}));
  return leftFloats_.Entries.back().get();
}

IndentRec* TIndentManager::ReserveRight(int yTop, int yBottom, int width) {
  LastRightTop = yTop;
  rightFloats_.Add(std::make_unique<IndentRec>(IndentRec{RightAt(yTop) - width, yTop, yBottom, nullptr}));
  return rightFloats_.Entries.back().get();
}

int TIndentManager::PushLeftBlock(int x, int y) {
  const int floats = static_cast<int>(leftFloats_.Entries.size());
  // FloatsBefore lets Place ignore the floats placed before this block began.
  LeftList.push_back(std::make_unique<IndentRec>(IndentRec{x, y, BlockBottom, CurrentOwner, floats}));
  // DropLeft takes this index. Erasing shifts the entries after it down by one, so indices
  // returned later no longer match unless those entries were dropped first.
  return static_cast<int>(LeftList.size()) - 1;
}

int TIndentManager::PushRightBlock(int x, int y) {
  const int floats = static_cast<int>(rightFloats_.Entries.size());
  RightList.push_back(std::make_unique<IndentRec>(IndentRec{x, y, BlockBottom, CurrentOwner, floats}));
  return static_cast<int>(RightList.size()) - 1;
}

void TIndentManager::FreeEmptyLists() {
  if (LeftList.empty()) TList().swap(LeftList);
  if (RightList.empty()) TList().swap(RightList);
  if (leftFloats_.Entries.empty()) leftFloats_.Clear();
  if (rightFloats_.Entries.empty()) rightFloats_.Clear();
}

void TIndentManager::DropLeft(int index) { LeftList.erase(LeftList.begin() + index); }
void TIndentManager::DropRight(int index) { RightList.erase(RightList.begin() + index); }

int TIndentManager::LowestFloatBottom() const {
  return std::max(leftFloats_.LowestBottom(), rightFloats_.LowestBottom());
}

void TIndentManager::ClearanceLevels(int& leftY, int& rightY) const {
  auto level = [](const TFloats& floats) {
    // Gives one past the lowest float bottom, at least 0: a left float ending at 120 gives 121,
    // and no floats give 0.
    return floats.Entries.empty() ? 0 : std::max(0, floats.LowestBottoms.back() + 1);
  };
  leftY = level(leftFloats_);
  rightY = level(rightFloats_);
}

int TIndentManager::NextFloatBottom(int y) const {
  int nearest = INT_MAX;
  for (const TFloats* floats : {&leftFloats_, &rightFloats_})
    for (size_t i = floats->FirstReachingBelow(y); i < floats->Entries.size(); ++i) {
      const int bottom = floats->Entries[i]->YBottom;
      if (bottom > y) nearest = std::min(nearest, bottom);
    }
  // The nearest float bottom strictly below y, or y itself when no float ends below it.
  return nearest == INT_MAX ? y : nearest;
}

// The highest place below y where a float of the width fits, found among the bottoms of
// the floats that set an edge.
int TIndentManager::Place(int& y, int width, bool left, int fallbackX) const {
  int lowest = y;
  bool haveLeft = false, haveRight = false;
  int leftB = 0, leftX = 0, rightB = 0, rightX = 0;
  // The floats placed since the current owner's entry, last first.
  auto walk = [&](const TList& blocks, const TFloats& floats, bool leftSide, bool& have, int& candB, int& candX) {
    size_t first = floats.FirstReachingBelow(y);
    if (CurrentOwner)
      for (auto it = blocks.rbegin(); it != blocks.rend(); ++it)
        if ((*it)->Owner == CurrentOwner) {
          // Floats placed before the current owner's last block entry are not considered.
          first = std::max(first, static_cast<size_t>((*it)->FloatsBefore));
          break;
        }
    for (size_t i = floats.Entries.size(); i-- > first;) {
      const IndentRec& r = *floats.Entries[i];
      const int b = r.YBottom;
      // Skips bottoms at or above y and, once a fit is found, any bottom not above it, so the
      // highest fit on this side wins.
      if (b <= y || (have && b >= candB)) continue;
      const int edgeAbove = leftSide ? LeftAt(b - 1) : RightAt(b - 1);
      // A float that does not set the edge just above its bottom, being covered by a wider one,
      // frees no room there.
      if (edgeAbove != r.EdgeX) continue;
      lowest = std::max(lowest, b);
      if (RightAt(b) - width >= LeftAt(b)) {
        have = true;
        candB = b;
        candX = left ? LeftAt(b) : RightAt(b) - width;
      }
    }
  };
  walk(LeftList, leftFloats_, true, haveLeft, leftB, leftX);
  walk(RightList, rightFloats_, false, haveRight, rightB, rightX);
  int x;
  // With fits on both sides the higher bottom is taken; in a tie the right side's is used. With no
  // fit, the float goes to the lowest bottom considered.
  if (haveLeft && (!haveRight || leftB < rightB)) {
    y = leftB;
    x = leftX;
  } else if (haveRight) {
    y = rightB;
    x = rightX;
  } else {
    y = lowest;
    x = fallbackX;
  }
  return x + OriginX;
}

int TIndentManager::PlaceLeft(int& y, int width, int usedWidth, int lineOffset) const {
  y = std::max(y, LastLeftTop);
  const int f = LeftAt(y);
  // Fits beside what the current line already uses: there is room for width + usedWidth between
  // the edges at y.
  if (RightAt(y) >= width + f + usedWidth) return f + OriginX;
  // Otherwise the float may go on the next line, lineOffset down, where none of the line is used
  // yet; the left edge stays the one taken at y.
  if (lineOffset > 0 && RightAt(y + lineOffset) >= width + f) {
    y += lineOffset;
    return f + OriginX;
  }
  const IndentRec* own = nullptr;
  for (auto it = LeftList.rbegin(); it != LeftList.rend() && !own; ++it)
    if ((*it)->Owner && (*it)->Owner == CurrentOwner) own = it->get();
  return Place(y, width, true, own ? own->EdgeX : 0);
}

int TIndentManager::PlaceRight(int& y, int width, int usedWidth, int lineOffset) const {
  y = std::max(y, LastRightTop);
  const int f = RightAt(y) - width;
  if (f >= usedWidth + LeftAt(y)) return f + OriginX;
  if (lineOffset > 0 && f >= LeftAt(y + lineOffset)) {
    y += lineOffset;
    return f + OriginX;
  }
  const IndentRec* own = nullptr;
  for (auto it = RightList.rbegin(); it != RightList.rend() && !own; ++it)
    if ((*it)->Owner && (*it)->Owner == CurrentOwner) own = it->get();
  // The fallback puts the float against the current owner's last right block edge, or against the
  // area's right side.
  return Place(y, width, false, own ? own->EdgeX - width : AreaWidth - width);
}
