/*
 * Answers, for one page at a time, whether items, units and boxes are drawn, from the page
 * assignment given to Begin until End. Outside Begin and End every question answers yes. The band
 * and whole-unit counters nest, so each Enter needs its Leave.
 */
#include "html/document/model/PageCut.h"

namespace {
// PagePlanner's mark of a unit whose items went onto the pages one by one.
constexpr int32_t kOneByOne = -2;
}  // namespace

void TPageCut::Begin(const TPageItems& items, const std::vector<int32_t>& pageOf, const TShown& shown) {
  // Only pointers are kept, so the items and the page list must live until End.
  items_ = &items;
  pageOf_ = &pageOf;
  shown_ = shown;
  bandTable_ = nullptr;
  insideBand_ = 0;
  insideWhole_ = 0;
}

void TPageCut::End() {
  items_ = nullptr;
  pageOf_ = nullptr;
  bandTable_ = nullptr;
  insideBand_ = 0;
}

bool TPageCut::Prints(int32_t item, int top, int bottom) const {
  if (!Active()) return true;
  if (bandTable_) return insideBand_ > 0;
  if (item < 0 || static_cast<size_t>(item) >= pageOf_->size())
    return top >= shown_.Top && bottom <= shown_.PaintBottom && (insideWhole_ > 0 || bottom > shown_.ShownBefore);
  if (items_->Items()[static_cast<size_t>(item)].Kind == TPageItems::TKind::Across)
    return top < shown_.PaintBottom && bottom > shown_.Top;
  return (*pageOf_)[static_cast<size_t>(item)] == shown_.Page;
}

TPageCut::TUnit TPageCut::ShowsUnit(int32_t unit) const {
  if (!Active() || unit < 0 || static_cast<size_t>(unit) >= pageOf_->size()) return TUnit::OneByOne;
  if (bandTable_) return insideBand_ > 0 ? TUnit::Whole : TUnit::OneByOne;
  const int32_t page = (*pageOf_)[static_cast<size_t>(unit)];
  if (page == shown_.Page) return TUnit::Whole;
  // A unit planned for another page is not drawn, unless the planner marked it to go one by one.
  return page == kOneByOne ? TUnit::OneByOne : TUnit::Not;
}

bool TPageCut::ShowsBox(int top, int bottom) const {
  if (!Active()) return true;
  if (bandTable_) return insideBand_ > 0;
  if (insideWhole_ > 0) return true;
  return top < shown_.PaintBottom && bottom > shown_.Top && bottom > shown_.ShownBefore;
}

void TPageCut::BeginBand(const THtmlTable& table, bool header) {
  bandTable_ = &table;
  bandHeader_ = header;
  insideBand_ = 0;
}
