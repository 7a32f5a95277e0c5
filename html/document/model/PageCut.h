// What the sections of a printed document ask while one page is drawn: whether an item (a
// line, a rule, a list marker, a picture, a table row that moves whole) is on this page, and
// whether a box reaches into the part of the document the page shows. Where each item goes
// was chosen before the page is drawn, from the items the sections offered
// (TSectionBase::CollectPageItems, TPageItems); drawing moves no page's end.
//
// A page may also show a table's header or footer rows again, as a band: while a band is
// drawn, everything inside its table prints and nothing outside it.
#pragma once

#include <cstdint>
#include <vector>

#include "html/document/model/PageItems.h"

class THtmlTable;

class TPageCut {
 public:
  // The part of the document a page shows (TPageWindow in the page loop's terms).
  struct TShown {
    int32_t Page = 0;          // its index
    int32_t Top = 0;           // document Y
    int32_t PaintBottom = 0;   // below it the page shows only its background
    int32_t ShownBefore = 0;   // a box ending at or above it was shown whole on a page before
    int32_t WindowTop = 0;     // where Top stands in the window drawn into
  };

  // A page is drawn with these items, the pages they are on (TPagePlanner) and what it shows.
  void Begin(const TPageItems& items, const std::vector<int32_t>& pageOf, const TShown& shown);
  // The page is drawn.
  void End();
  // Whether a page is being drawn.
  bool Active() const { return items_ != nullptr; }

  // A leaf (a line, a rule, a marker, a picture) from top to bottom, item in the page's items
  // or negative: whether it prints on this page. An item shown across pages prints where it
  // reaches into what the page shows; one the walk did not collect where it lies whole in it.
  bool Prints(int32_t item, int top, int bottom) const;
  // The first item of a control's rows of text (TPageItems::RowsOf); -1 when it has none.
  int32_t RowsOf(const void* control) const { return Active() ? items_->RowsOf(control) : -1; }
  // How a unit (a row moving whole, a block kept whole) is drawn on this page: not at all,
  // whole, or as its items decide one by one.
  enum class TUnit { Not, Whole, OneByOne };
  TUnit ShowsUnit(int32_t unit) const;
  // Whether a box (border, background) from top to bottom is drawn: it reaches into what the
  // page shows and no page before showed it whole.
  bool ShowsBox(int top, int bottom) const;
  // The drawing enters and leaves a unit drawn whole: what it holds shows whatever pages
  // before showed (a row that waited for this page beside lines a page before printed).
  void EnterWhole() { ++insideWhole_; }
  void LeaveWhole() { --insideWhole_; }
  // The document Y range the page shows, and where it stands in the window drawn into.
  int32_t Top() const { return shown_.Top; }
  int32_t PaintBottom() const { return shown_.PaintBottom; }
  int32_t WindowTop() const { return shown_.WindowTop; }
  int32_t WindowBottom() const { return shown_.WindowTop + (shown_.PaintBottom - shown_.Top); }

  // A band of a table's repeated rows: header (or footer) rows of the table alone.
  void BeginBand(const THtmlTable& table, bool header);
  void EndBand() { bandTable_ = nullptr; }
  const THtmlTable* BandTable() const { return bandTable_; }
  bool BandIsHeader() const { return bandHeader_; }
  // The drawing enters and leaves the band's table.
  void EnterBandTable() { ++insideBand_; }
  void LeaveBandTable() { --insideBand_; }
  // Whether lines, rules, markers and boxes paint at all: always, but in a band outside its
  // table.
  bool PaintsContent() const { return !bandTable_ || insideBand_ > 0; }

 private:
  const TPageItems* items_ = nullptr;
  const std::vector<int32_t>* pageOf_ = nullptr;
  TShown shown_;
  const THtmlTable* bandTable_ = nullptr;
  bool bandHeader_ = true;
  int32_t insideBand_ = 0;
  int32_t insideWhole_ = 0;
};

// A unit drawn whole for the time of a scope (none: nothing).
class TWholeUnitScope {
 public:
  explicit TWholeUnitScope(TPageCut* page) : page_(page) {
    if (page_) page_->EnterWhole();
  }
  ~TWholeUnitScope() {
    if (page_) page_->LeaveWhole();
  }
  TWholeUnitScope(const TWholeUnitScope&) = delete;
  TWholeUnitScope& operator=(const TWholeUnitScope&) = delete;

 private:
  TPageCut* page_;
};
