/*
 * Collects, in the order the sections walk the layout, what a page planner places: leaves, lines,
 * units spanning the items added while they are open, boxes, forced breaks, and tables with
 * header, body and footer parts. An item's index is its place in the list, and a unit covers the
 * indices from itself up to its End. Open units and open tables are stacks, so opens and closes
 * must nest. Finish closes what is left and sorts boxes and breaks, which WholeBoxFrom and
 * BoxEndsBetween rely on.
 */
#include "html/document/model/PageItems.h"

#include <algorithm>
#include <limits>

namespace {
// Document Y values arrive as 64-bit numbers; those outside the 32-bit range are pinned to the
// nearest limit.
int32_t ClampToY(int64_t y) {
  return static_cast<int32_t>(
      std::clamp<int64_t>(y, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}
}  // namespace

int32_t TPageItems::Add(int64_t top, int64_t bottom, TKind kind) {
  TItem item;
  item.Top = ClampToY(top);
  // A bottom above the top is raised to it, so no item has a negative height.
  item.Bottom = std::max(item.Top, ClampToY(bottom));
  item.Kind = kind;
  // A unit starts without ink and gets it only from a printing item or box inside it.
  item.Ink = kind != TKind::Unit;
  if (!openTables_.empty()) {
    item.Table = openTables_.back().Index;
    item.Part = openTables_.back().Part;
  }
  const auto index = static_cast<int32_t>(items_.size());
  item.End = index + 1;
  items_.push_back(item);
  if (kind == TKind::Across) acrossBottom_ = std::max(acrossBottom_, item.Bottom);
  // Whatever prints inside a unit makes the unit print.
  if (item.Ink)
    for (const int32_t unit : openUnits_) items_[static_cast<size_t>(unit)].Ink = true;
  if (item.Part == TPart::Body && kind != TKind::Unit) {
    TTable& table = tables_[static_cast<size_t>(item.Table)];
    table.BodyBottom = std::max(table.BodyBottom, item.Bottom);
  }
  return index;
}

int32_t TPageItems::AddLeaf(int64_t top, int64_t bottom) {
  // Example: with a 1000 pixel page, a leaf from 0 to 1000 is Across and one from 0 to 999 is a
  // Leaf.
  return Add(top, bottom, bottom - top >= pageHeight_ ? TKind::Across : TKind::Leaf);
}

int32_t TPageItems::AddLine(int64_t top, int64_t bottom, int64_t textTop, int64_t textBottom, int32_t& text) {
  text = -1;
  const int32_t line = AddLeaf(top, bottom);
  if (items_[static_cast<size_t>(line)].Kind != TKind::Across) return line;
  text = Add(std::max(top, textTop), std::min(bottom, std::max(textTop, textBottom)), TKind::Leaf);
  // A text taller than a page is shown across pages too.
  if (textBottom - textTop >= pageHeight_) items_[static_cast<size_t>(text)].Kind = TKind::Across;
  items_[static_cast<size_t>(line)].End = static_cast<int32_t>(items_.size());
  return line;
}

int32_t TPageItems::OpenUnit(int64_t top, int64_t bottom, bool wholeOnlyLow) {
  const int32_t unit = Add(top, bottom, TKind::Unit);
  items_[static_cast<size_t>(unit)].WholeOnlyLow = wholeOnlyLow;
  openUnits_.push_back(unit);
  // The break count taken at opening lets CloseUnit test only the breaks added inside the unit.
  openBreaks_.push_back(breaks_.size());
  return unit;
}

void TPageItems::CloseUnit(int32_t unit) {
  // An unknown or already closed unit is ignored; otherwise inner units that are still open are
  // closed on the way.
  if (std::find(openUnits_.begin(), openUnits_.end(), unit) == openUnits_.end()) return;
  // Units close in the order they were opened, inner first.
  while (!openUnits_.empty()) {
    const int32_t open = openUnits_.back();
    const size_t breaksFrom = openBreaks_.back();
    openUnits_.pop_back();
    openBreaks_.pop_back();
    TItem& item = items_[static_cast<size_t>(open)];
    item.End = static_cast<int32_t>(items_.size());
    // A unit holds what stands inside it: a page that takes it whole takes all of that.
    for (int32_t i = open + 1; i < item.End; ++i) {
      item.Top = std::min(item.Top, items_[static_cast<size_t>(i)].Top);
      item.Bottom = std::max(item.Bottom, items_[static_cast<size_t>(i)].Bottom);
    }
    for (size_t b = breaksFrom; b < breaks_.size(); ++b)
      if (item.Top < breaks_[b] && breaks_[b] < item.Bottom) item.Broken = true;
    if (open == unit) break;
  }
}

void TPageItems::CloseUnitAt(int32_t unit, int64_t bottom) {
  TItem& item = items_[static_cast<size_t>(unit)];
  // The bottom is set before closing, so the items inside may still push it lower.
  item.Bottom = std::max(item.Top, ClampToY(bottom));
  CloseUnit(unit);
}

void TPageItems::OpenTableStart(int64_t top) { tableStart_ = OpenUnit(top, top); }

bool TPageItems::InRepeatedRows() const {
  return std::any_of(openTables_.begin(), openTables_.end(),
                     [](const TOpenTable& table) { return table.Part == TPart::Header || table.Part == TPart::Footer; });
}

void TPageItems::AddForcedBreak(int64_t y) {
  // Header and footer rows repeat on pages, so a break inside them is dropped.
  if (InRepeatedRows()) return;
  breaks_.push_back(ClampToY(y));
}

void TPageItems::RaiseBreaksAboveLeaves(int32_t unit) {
  const auto open = std::find(openUnits_.begin(), openUnits_.end(), unit);
  if (open == openUnits_.end()) return;
  const TItem& group = items_[static_cast<size_t>(unit)];
  int32_t highestLeafBottom = std::numeric_limits<int32_t>::max();
  // Takes the smallest bottom among the non-unit items added inside the unit, leaving out header
  // and footer rows.
  for (auto i = static_cast<size_t>(unit) + 1; i < items_.size(); ++i)
    if (items_[i].Kind != TKind::Unit && items_[i].Part != TPart::Header && items_[i].Part != TPart::Footer)
      highestLeafBottom = std::min(highestLeafBottom, items_[i].Bottom);
  for (size_t b = openBreaks_[static_cast<size_t>(open - openUnits_.begin())]; b < breaks_.size(); ++b)
    if (group.Top < breaks_[b] && breaks_[b] < highestLeafBottom) breaks_[b] = group.Top;
}

void TPageItems::AddBox(int64_t top, int64_t bottom) {
  if (bottom <= top) return;
  // Inside a unit the box prints with it; elsewhere it prints where it lies.
  if (!openUnits_.empty()) {
    for (const int32_t unit : openUnits_) {
      TItem& item = items_[static_cast<size_t>(unit)];
      item.Ink = true;
      // Every open unit, not just the innermost, takes the box's ink and its top.
      item.BoxTop = std::min(item.BoxTop, ClampToY(top));
    }
    return;
  }
  // Keeps the largest top and the largest bottom among boxes outside units.
  boxesTop_ = boxes_.empty() ? ClampToY(top) : std::max(boxesTop_, ClampToY(top));
  boxesBottom_ = std::max(boxesBottom_, ClampToY(bottom));
  boxes_.emplace_back(ClampToY(top), ClampToY(bottom));
}

void TPageItems::KeepEdgesWithContent(TMark from, int64_t top, int64_t bottom) {
  // Edges of up to a quarter of a page go with the content, as far as the leaf they go with
  // stays a leaf: shorter than a page, so that a page can take it whole. A picture as tall as
  // a page in a padded box keeps what of its edges the page has room for; the rest is the
  // box's own, and a page may end in it.
  const int64_t most = pageHeight_ / 4;
  const int64_t tallestLeaf = int64_t{pageHeight_} - 1;
  TItem* first = nullptr;
  TItem* last = nullptr;
  for (size_t i = from.Items; i < items_.size(); ++i) {
    TItem& item = items_[i];
    if (item.Kind != TKind::Leaf) continue;
    if (!first || item.Top < first->Top) first = &item;
    if (!last || item.Bottom > last->Bottom) last = &item;
  }
  if (!first) return;
  const auto breakBetween = [&](int64_t upper, int64_t lower) {
    for (size_t b = from.Breaks; b < breaks_.size(); ++b)
      if (breaks_[b] >= upper && breaks_[b] <= lower) return true;
    return false;
  };
  // Example: a 1000 pixel page allows edges up to 250 and leaves up to 999 tall; a leaf from 100
  // to 1050 with an edge from 0 gets a top of 51, not 0.
  if (top < first->Top && first->Top - top <= most && !breakBetween(top, first->Top))
    first->Top = ClampToY(std::max(top, first->Bottom - tallestLeaf));
  if (bottom > last->Bottom && bottom - last->Bottom <= most && !breakBetween(last->Bottom, bottom))
    last->Bottom = ClampToY(std::min(bottom, last->Top + tallestLeaf));
}

bool TPageItems::OpenTable(const THtmlTable* table, int64_t headerTop, int32_t headerHeight, int64_t footerTop,
                           int32_t footerHeight) {
  // Returns false when the header and footer would leave less than LeastRoom() of a page; negative
  // heights count as 0.
  if (int64_t{pageHeight_} - std::max(headerHeight, 0) - std::max(footerHeight, 0) < LeastRoom()) return false;
  TTable entry;
  entry.Table = table;
  if (!openTables_.empty()) {
    entry.Parent = openTables_.back().Index;
    entry.PartInParent = openTables_.back().Part;
  }
  entry.HeaderTop = ClampToY(headerTop);
  entry.HeaderHeight = std::max(headerHeight, 0);
  entry.FooterTop = ClampToY(footerTop);
  entry.FooterHeight = std::max(footerHeight, 0);
  entry.BodyBottom = std::numeric_limits<int32_t>::min();
  openTables_.push_back({static_cast<int32_t>(tables_.size()), TPart::None});
  tables_.push_back(entry);
  return true;
}

void TPageItems::SetTablePart(TPart part) {
  if (openTables_.empty()) return;
  openTables_.back().Part = part;
  TTable& table = tables_[static_cast<size_t>(openTables_.back().Index)];
  // Only the first switch to the footer records where its items start.
  if (part == TPart::Footer && table.FooterFirst < 0) table.FooterFirst = static_cast<int32_t>(items_.size());
}

void TPageItems::CloseTable() {
  if (openTables_.empty()) return;
  TTable& closed = tables_[static_cast<size_t>(openTables_.back().Index)];
  if (closed.FooterFirst >= 0) closed.FooterEnd = static_cast<int32_t>(items_.size());
  openTables_.pop_back();
  // A nested table's body is its parent's too.
  if (!openTables_.empty() && closed.PartInParent == TPart::Body) {
    TTable& parent = tables_[static_cast<size_t>(openTables_.back().Index)];
    parent.BodyBottom = std::max(parent.BodyBottom, closed.BodyBottom);
  }
}

int32_t TPageItems::WholeBoxFrom(int32_t top, int32_t y) const {
  // Boxes are sorted by top, then bottom. The scan covers boxes starting at or below top and above
  // y, and returns the top of the first one that ends at or above y, or the int maximum when none
  // does.
  for (auto box = std::lower_bound(boxes_.begin(), boxes_.end(), std::make_pair(top, std::numeric_limits<int32_t>::min()));
       box != boxes_.end() && box->first < y; ++box)
    if (box->second <= y) return box->first;
  return std::numeric_limits<int32_t>::max();
}

bool TPageItems::BoxEndsBetween(int32_t top, int32_t y) const {
  if (top >= y) return false;
  // boxEnds_ holds sorted (bottom, top) pairs; the result is true when a box starting above top
  // ends after top and at or before y.
  for (auto box = std::upper_bound(boxEnds_.begin(), boxEnds_.end(), std::make_pair(top, std::numeric_limits<int32_t>::max()));
       box != boxEnds_.end() && box->first <= y; ++box)
    if (box->second < top) return true;
  return false;
}

void TPageItems::Finish() {
  while (!openUnits_.empty()) CloseUnit(openUnits_.back());
  openTables_.clear();
  std::sort(boxes_.begin(), boxes_.end());
  boxEnds_.clear();
  for (const auto& [top, bottom] : boxes_) boxEnds_.emplace_back(bottom, top);
  std::sort(boxEnds_.begin(), boxEnds_.end());
  std::sort(breaks_.begin(), breaks_.end());
  breaks_.erase(std::unique(breaks_.begin(), breaks_.end()), breaks_.end());
}
