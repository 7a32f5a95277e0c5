// Chooses, page by page, what part of a laid-out document each page shows, from the items
// the document offers (TPageItems) and nothing else: it draws nothing.
//
// A page shows the document from its top down to its bottom. Every item that ends above the
// bottom and that no page before printed goes onto the page; an item the bottom would cut
// waits for the next page, which starts at the highest such item. So the flows beside each
// other (a float and the text beside it, table cells side by side) each end with their last
// whole line or row, and the next page goes on with each where it stopped. A unit (a short
// table row, rows joined by a cell spanning them, a block kept whole) that would be cut moves
// whole when it fits on a page; else its items go onto pages one by one. An item at least a
// page tall is shown on every page it reaches. A page that would print nothing (a margin
// taller than a page above the next line) starts where something prints instead.
//
// Every page takes an item or starts below the page before: an item waiting at the top of
// a page fits there (what is collected as a leaf is shorter than a page, a unit that waits
// fits the room), so the pages are bounded by the items and the depth of the document.
//
// A forced break ends the page when something of the page is printed above it and something
// of the document is left for the pages after it; a break a page before ended at is not met
// again. A table whose header rows were printed repeats them at the top of every later page
// that prints a row of its body, and one whose body goes on after a page repeats its footer
// rows right below the last row of its body the page prints; the pages keep room for both.
// Tables nested in such tables stack their bands below (headers) or below and beside (footers)
// those of the tables around them; tables side by side share a band's height.
#pragma once

#include <cstdint>
#include <vector>

#include "html/document/model/PageItems.h"

// The rows of a table repeated on a page.
struct TPageBand {
  int32_t Table = -1;  // in TPageItems::Tables()
  int32_t Top = 0;     // the rows' document Y
  int32_t Height = 0;
  int32_t PageY = 0;   // where they stand on the page
};

// What one page shows of the document.
struct TPageWindow {
  int32_t Index = 0;        // 0 for the first page
  int32_t Top = 0;          // the document Y shown at BodyY
  int32_t Bottom = 0;       // items ending at or above it that no page before took are on this page
  int32_t PaintBottom = 0;  // below it the page shows only its background
  int32_t ShownBefore = 0;  // a box ending at or above it was shown whole on a page before
  int32_t BodyY = 0;        // the page Y of Top: below the repeated header rows
  std::vector<TPageBand> Headers, Footers;
};

class TPagePlanner {
 public:
  static constexpr int32_t Pending = -1;
  // A unit whose items went onto the pages one by one, or an item shown across pages.
  static constexpr int32_t OneByOne = -2;
  // A table's footer rows that a page showed as its band below the table's last body rows:
  // they print nowhere else.
  static constexpr int32_t InBand = -3;

  explicit TPagePlanner(const TPageItems& items);

  // Whether every page is chosen: nothing of the document is left to print.
  bool Done() const { return done_; }
  // Chooses the next page; its items are then on it.
  TPageWindow Next();
  // Back to before the first page. Allocates nothing: a guard may rewind while an exception
  // (a failed allocation) passes.
  void Rewind() noexcept;
  // The page (its index) an item is on, or Pending, OneByOne or InBand.
  int32_t PageOf(int32_t item) const { return pageOf_[static_cast<size_t>(item)]; }
  const std::vector<int32_t>& Pages() const { return pageOf_; }
  const TPageItems& Items() const { return items_; }

 private:
  // What a page with a given bottom would hold.
  struct TOutcome {
    int32_t Bottom = 0;
    std::vector<int32_t> Whole, OneByOne, Waiting;
    bool Stuck = false;         // a leaf at the page's top is taller than the room
    bool PrintsAbove = false;   // something other than repeated rows is printed
    int64_t Ink = 0;            // items with ink it takes
    int32_t Lowest = 0;         // the lowest bottom printed
    std::vector<int32_t> TableLowest;  // per table: its body's lowest bottom on the page
  };
  // What a page takes, and the tables whose header and footer rows it repeats.
  struct TChoice {
    TOutcome Outcome;
    std::vector<int32_t> Headers, Footers;
  };
  struct TStream {
    std::vector<int32_t> Items;  // sorted by top
    size_t Next = 0;
  };

  // The page from top: its bottom (the room, less the repeated rows', or a forced break),
  // what it takes and the bands it repeats.
  TChoice Choose(int32_t top) const;
  TOutcome Assign(int32_t bottom, int32_t top, int32_t room) const;
  // Whether a page's outcome prints an item: one with ink, or one shown across pages.
  bool PrintsItems(const TOutcome& outcome) const;
  // The highest Y from top down where something prints that no page before printed: an
  // item, a box's top, or what a page before showed across pages going on.
  int32_t FirstInkFrom(int32_t top) const;
  void Consider(int32_t item, int32_t top, int32_t room, TOutcome& outcome) const;
  void Took(int32_t item, TOutcome& outcome) const;
  void Commit(const TOutcome& outcome);
  void TakeWhole(int32_t item);
  // Of a page's outcome: the tables with footer rows whose body it prints and leaves some of.
  std::vector<int32_t> CutTables(const TOutcome& outcome) const;
  bool InBodyOf(int32_t item, int32_t table) const;
  // The height of the bands of these tables stacked: a table inside another below it, tables
  // side by side as high as the highest.
  int32_t StackHeight(const std::vector<int32_t>& tables, bool headers) const;
  int32_t DepthAmong(int32_t table, const std::vector<int32_t>& tables) const;
  void PlaceBands(TPageWindow& window, const std::vector<int32_t>& headers, const std::vector<int32_t>& footers,
                  const TOutcome& outcome) const;
  void StreamOf(int32_t parent, int32_t below);
  // A table's header rows wait for the page that prints a row of its body.
  void KeepHeadersWithBody(TOutcome& outcome, int32_t top) const;
  // The footer rows of a table whose body a page ends, shown there as a band, print nowhere
  // else.
  void TakeFootersIntoBand(const std::vector<int32_t>& footers);

  const TPageItems& items_;
  int32_t pageHeight_;
  // Per item: the number of items with ink in it and inside it (itself a leaf, or a unit
  // whose ink is only its boxes).
  std::vector<int32_t> inkInside_;
  std::vector<bool> ownInk_;
  // Per item: the highest top of what prints in it or inside it; the largest Y when nothing does.
  std::vector<int32_t> inkTop_;

  std::vector<int32_t> pageOf_;
  // The first stream holds the items outside any other, for good (Rewind starts it again);
  // the others are those of the units gone one by one, dropped once they are done.
  std::vector<TStream> streams_;
  std::vector<int32_t> waiting_;
  std::vector<int32_t> headerPage_;   // per table: the page that printed its header rows
  std::vector<int32_t> pendingBody_;  // per table: the leaves of its body no page took yet
  int64_t pendingInk_ = 0;
  int32_t page_ = 0;
  int32_t lastBottom_ = 0;
  int32_t shownBefore_ = 0;
  // The lowest bottom of the footer rows that a page showed as a band instead of in place.
  int32_t bandsBottom_ = 0;
  // The lowest bottom of what pages show across pages: items at least a page tall, and units
  // gone one by one whose ink is their own boxes (a row of empty cells taller than a page
  // goes on printing until there).
  int32_t acrossInkBottom_ = 0;
  bool done_ = false;
};
