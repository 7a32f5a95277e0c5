// What a laid-out document offers the cutting into pages, found in one walk over its sections
// before any page is drawn (TSectionBase::CollectPageItems):
//   - items that must not be cut by a page's end: lines of text, rules, list markers, pictures
//     (leaves), and groups of them that move to the next page whole when they would be cut and
//     fit on a page (units: table rows, rows joined by cells that span them, blocks kept whole);
//   - items taller than a page, shown on every page they reach and cut at its edges;
//   - forced page breaks, and borders and backgrounds that put ink on a page;
//   - the tables whose header and footer rows repeat on every page their body is printed on,
//     with the bands of those rows.
// The items stand in document order, each before the items inside it, so that an item and
// what it holds are one run [item, End). Where each item goes is chosen from this list alone
// (TPagePlanner); drawing a page only asks it.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <unordered_map>
#include <utility>
#include <vector>

class THtmlTable;

class TPageItems {
 public:
  enum class TKind : uint8_t {
    Leaf,    // printed whole on one page
    Across,  // at least a page tall: shown on every page it reaches
    Unit,    // moves to the next page whole when it would be cut and fits on a page
  };
  // The rows of a table with repeated header or footer rows an item stands in.
  enum class TPart : uint8_t { None, Header, Body, Footer };

  struct TItem {
    int32_t Top = 0, Bottom = 0;  // document Y
    int32_t End = 0;              // one past the last item inside it
    int32_t Table = -1;           // the innermost table with repeated rows it stands in
    TKind Kind = TKind::Leaf;
    TPart Part = TPart::None;
    // A leaf, or a unit holding a leaf or a box with a border or background.
    bool Ink = false;
    // Of a unit: the highest top of a box (border, background) inside it; none: the largest Y.
    int32_t BoxTop = std::numeric_limits<int32_t>::max();
    // A unit that moves whole only when it starts in the lowest third of a page.
    bool WholeOnlyLow = false;
    // A unit with a forced break inside: it never moves whole.
    bool Broken = false;
  };

  struct TTable {
    const THtmlTable* Table = nullptr;
    int32_t Parent = -1;                 // the table with repeated rows around it
    TPart PartInParent = TPart::None;    // where it stands in that table
    int32_t HeaderTop = 0, HeaderHeight = 0;  // the header band; no height: no header rows
    int32_t FooterTop = 0, FooterHeight = 0;  // the footer band; no height: no footer rows
    int32_t BodyBottom = 0;              // the lowest bottom of a leaf of its body
    // The items of its footer rows, [FooterFirst, FooterEnd); none when FooterFirst < 0.
    int32_t FooterFirst = -1, FooterEnd = -1;
  };

  explicit TPageItems(int32_t pageHeight) : pageHeight_(pageHeight) {}
  int32_t PageHeight() const { return pageHeight_; }

  // Building, in document order.
  // A leaf from top to bottom; an item shown across pages when it is at least a page tall.
  int32_t AddLeaf(int64_t top, int64_t bottom);
  // A leaf as AddLeaf, or an item shown across pages whose text, from textTop to textBottom,
  // is a leaf of its own (a line holding a picture taller than a page): answers the leaf of
  // the whole item, and the text's in text.
  int32_t AddLine(int64_t top, int64_t bottom, int64_t textTop, int64_t textBottom, int32_t& text);
  // A unit from top to bottom; the items added until it is closed stand inside it.
  int32_t OpenUnit(int64_t top, int64_t bottom, bool wholeOnlyLow = false);
  void CloseUnit(int32_t unit);
  // Closes a unit whose bottom is known only now.
  void CloseUnitAt(int32_t unit, int64_t bottom);
  // A table is about to be collected: its caption above it (when it has one) and its rows
  // down to its first body rows form a unit, which the table closes (TakeTableStart).
  void OpenTableStart(int64_t top);
  // The unit opened for the table collected now (nil: -1); it is the table's to close.
  int32_t TakeTableStart() { return std::exchange(tableStart_, -1); }
  // A forced break at y. Inside the header or footer rows of a table whose rows repeat it is
  // no break: those rows are printed whole on every page.
  void AddForcedBreak(int64_t y);
  // The forced breaks added inside a unit still open that stand above every leaf of it but
  // repeated rows go up to its top: a break at the top of a row's cells breaks before the row,
  // one below a table's header rows before the table.
  void RaiseBreaksAboveLeaves(int32_t unit);
  // A border or background from top to bottom: inside a unit it makes the unit print.
  void AddBox(int64_t top, int64_t bottom);
  // How far the walk has come: the items and the forced breaks added so far.
  struct TMark {
    size_t Items = 0, Breaks = 0;
  };
  TMark Mark() const { return {items_.size(), breaks_.size()}; }
  // The box from top to bottom holds the items added since the mark: its edges above the
  // first of them and below the last go with them (a page that would end right below the
  // box's top, or right above its bottom, ends outside the box instead), when those edges
  // are small beside a page and no forced break added since stands between.
  void KeepEdgesWithContent(TMark from, int64_t top, int64_t bottom);
  // The least room a page keeps for the document beside the repeated rows of tables: a page
  // of less repeats none.
  int32_t LeastRoom() const { return std::max(pageHeight_ / 4, 1); }
  // A table whose header or footer rows repeat (bands of no height: none of that kind). Rows
  // whose bands would leave a page less than the least room cannot repeat: then nothing is
  // opened (false), and the table's rows print once, in the flow, like body rows.
  bool OpenTable(const THtmlTable* table, int64_t headerTop, int32_t headerHeight, int64_t footerTop,
                 int32_t footerHeight);
  // The rows added from now on belong to this part of the table opened last.
  void SetTablePart(TPart part);
  void CloseTable();
  // The first of the consecutive leaves that are the rows of a control's text (a text area
  // or list at least a page tall), by the control; -1 when it has none.
  void SetRowsOf(const void* control, int32_t first) { rowsOf_[control] = first; }
  int32_t RowsOf(const void* control) const {
    const auto found = rowsOf_.find(control);
    return found == rowsOf_.end() ? -1 : found->second;
  }
  // After the walk: sorts the forced breaks.
  void Finish();

  const std::vector<TItem>& Items() const { return items_; }
  const std::vector<TTable>& Tables() const { return tables_; }
  // Sorted, each once.
  const std::vector<int32_t>& ForcedBreaks() const { return breaks_; }
  // The lowest bottom of an item shown across pages.
  int32_t AcrossBottom() const { return acrossBottom_; }
  // Whether a box lies whole from top down to y, or one starts at or below y.
  bool BoxBetween(int32_t top, int32_t y) const { return WholeBoxFrom(top, y) != std::numeric_limits<int32_t>::max(); }
  bool BoxFrom(int32_t y) const { return !boxes_.empty() && boxesTop_ >= y; }
  // The highest top of a box that lies whole from top down to y; the largest Y when none does.
  int32_t WholeBoxFrom(int32_t top, int32_t y) const;
  // Whether a box that begins above top ends below it, at or above y.
  bool BoxEndsBetween(int32_t top, int32_t y) const;
  // The lowest bottom of a box outside units.
  int32_t BoxesBottom() const { return boxesBottom_; }

 private:
  struct TOpenTable {
    int32_t Index;
    TPart Part;
  };
  int32_t Add(int64_t top, int64_t bottom, TKind kind);
  // Inside header or footer rows, at any depth of tables.
  bool InRepeatedRows() const;

  int32_t pageHeight_;
  std::vector<TItem> items_;
  std::vector<TTable> tables_;
  std::vector<int32_t> breaks_;
  std::vector<int32_t> openUnits_;
  std::vector<size_t> openBreaks_;  // per open unit: the breaks there were when it opened
  std::vector<TOpenTable> openTables_;
  int32_t acrossBottom_ = 0;
  // The boxes, sorted by top once the walk is done, and the lowest top among them.
  std::vector<std::pair<int32_t, int32_t>> boxes_;
  // Once the walk is done: the boxes as bottom and top, sorted by bottom.
  std::vector<std::pair<int32_t, int32_t>> boxEnds_;
  int32_t boxesTop_ = 0;
  int32_t boxesBottom_ = 0;
  int32_t tableStart_ = -1;
  std::unordered_map<const void*, int32_t> rowsOf_;
};
