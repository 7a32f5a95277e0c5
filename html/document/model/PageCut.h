// The paging state of a printed document: where the page being drawn ends, as its sections
// find it, and the table being cut across pages. The page loop (html/document/paging) says
// before each draw how the page may end (the plan); the sections ask what becomes of each
// line, box and row, and only EndAt moves the page's bottom up.
//
// On a page whose flows break apart, a line of text or a short table row that the bottom
// would cut leaves the bottom where it is and only marks where the next page must start.
// Beside it (in a float, another table cell) the lines that fit stay on this page, and the
// next page leaves out every line that ends at or above the plan's PrintedThrough, the
// lowest bottom of the pages before. Without it a cut line moves the bottom up to its top,
// as do the other sections that move.
#pragma once

#include <cstdint>
#include <limits>
#include <vector>

class TBreaksBesideFlows;
class THtmlTable;
struct TTablePartRec;

class TPageCut {
 public:
  enum class TLineFate { EarlierPage, ThisPage, NextPage };

  // How the page being drawn may end, set by the page loop before it draws the page.
  struct TPlan {
    bool FlowsBreakApart = false;
    // Where the bottom starts when that lies above the lower edge of what is drawn.
    int32_t BottomCap = std::numeric_limits<int32_t>::max();
    // Every line that ends at or above it was printed on a page before this one.
    int32_t PrintedThrough = std::numeric_limits<int32_t>::min();
    // The tops of the table rows that the page before left whole for this one: none of
    // their lines was printed, though some end above PrintedThrough. (A row that a forced
    // break inside it cut printed its lines above the break.)
    std::vector<int32_t> RowsWaiting;
    // A page that could not end below its top, drawn again: nothing moves to the next page,
    // every section is drawn across the bottom.
    bool CutForced = false;
    // A header or footer band of this table (the table being cut into pages, or a table
    // nested in it): the band shows that table's rows alone, not the lines, rules and list
    // markers beside them.
    const THtmlTable* BandTable = nullptr;
  };
  TPlan Plan;

  // Carried from page to page: the table being continued across pages (nil when none), and
  // the part record (the table's own) of a table cut into pages with its header and footer
  // rows, which tells the page loop which band comes next (nil when no table asked for bands).
  THtmlTable* PrintedTable = nullptr;
  TTablePartRec* TablePartRec = nullptr;
  // Where the layout being paged holds forced breaks (set by the page loop; nil elsewhere).
  const TBreaksBesideFlows* Breaks = nullptr;

  // The drawing enters and leaves the table whose band is drawn.
  void EnterBandTable() { ++insideBandTable_; }
  void LeaveBandTable() { --insideBandTable_; }
  // Whether lines, rules and list markers paint: always, but in a band outside its table.
  bool PaintsContent() const { return !Plan.BandTable || insideBandTable_ > 0; }
  // The drawing enters and leaves the table being cut into pages (PrintedTable), and whether
  // it is inside it: a table with header or footer rows there is nested in it.
  void EnterPrintedTable() { ++insidePrintedTable_; }
  void LeavePrintedTable() { --insidePrintedTable_; }
  bool InsidePrintedTable() const { return insidePrintedTable_ > 0; }

  // The lowest the rows of the table being cut into pages, and of the tables with header or
  // footer rows nested in it, reach on the page whose end this draw decides: below it the
  // page keeps room for their footer rows. The largest int when the draw does not decide the
  // page's end (the end was decided by a pass before, or no table is cut).
  int32_t RowsEnd = std::numeric_limits<int32_t>::max();
  // A table with header or footer rows nested in the table being cut into pages was drawn:
  // where the page's end cuts its body, the page loop repeats its header and footer rows.
  void NoteNestedTable(THtmlTable* table);
  // Those drawn since the draw started, the enclosing tables before the tables inside them.
  const std::vector<THtmlTable*>& NestedTables() const { return nestedTables_; }

  // A draw of the page starts: the bottom at the lower edge of what is drawn, or at the cap.
  void Start(int32_t lowerEdge);
  // A band drawn elsewhere on the page (a table's footer rows) leaves the page's bottom
  // where the body above it ended.
  void KeepBottom(int32_t bottom) { bottom_ = bottom; }

  int32_t Bottom() const { return bottom_; }
  // A table row (or a table) moved the bottom.
  bool TableBreak() const { return tableBreak_; }
  // The bottom of the lowest line drawn.
  int32_t LowestPrinted() const { return lowestPrinted_; }

  // The page ends at y, when that is above where it ends now: what starts at y goes to the
  // next page. byTableRow: a table row (or a table) moved.
  void EndAt(int y, bool byTableRow = false);
  // What becomes of a line (or anything printed as a line: a list marker, a rule) from top,
  // height high, on the page from pageTop, pageHeight high: drawn on an earlier page, drawn
  // on this one, or left for the next one, which then starts no lower than the line's top.
  TLineFate FateOfLine(int top, int height, int pageTop, int pageHeight);
  // A table row that the bottom would cut, on a page whose flows break apart, waits whole
  // for the next page, which starts no lower than its top.
  void LeaveRowForNextPage(int top);
  // The first forced break between top and bottom, or bottom: a table row from top to
  // bottom is cut there whatever the page.
  int64_t FirstForcedBreak(int64_t top, int64_t bottom) const;
  // Whether the row from top waited whole for this page (TPlan::RowsWaiting).
  bool RowWaited(int top) const;
  // The tops of the rows this draw left whole for the next page.
  const std::vector<int32_t>& RowsLeft() const { return rowsLeft_; }
  // Of the text from top to bottom, in a line drawn across an edge of the page: whether it
  // is written on this page (not when it was written on a page before or lies below the
  // bottom). Text that the bottom would cut ends the page at the text's top when the page may
  // end there (not while a table is cut into bands): the line is then drawn again on the
  // next page.
  bool FitTextOrEndAbove(int top, int bottom, int pageTop, int pageHeight);
  // Whether a box (a bordered block, a table row) ending at bottom was printed whole on a
  // page before this one.
  bool PrintedBefore(int bottom) const { return bottom <= Plan.PrintedThrough; }
  // Whether a forced break at y was met on a page before this one, which went down to y: this
  // page may start above it, at a line of another flow that page left over.
  bool BreakMetBefore(int y) const { return y <= Plan.PrintedThrough; }
  // A line, box or row ending at bottom was drawn on the page.
  void NotePrinted(int bottom);
  // Whether something drawn so far on the page ends at or above y: a forced break above
  // everything the page printed ends no page (in whichever flow it stands).
  bool PrintedAbove(int y) const { return highestPrinted_ <= y; }
  // Where the next page starts: the bottom, or the top of a line cut above it.
  int32_t NextPageTop() const { return cutLineTop_ < bottom_ ? cutLineTop_ : bottom_; }
  // Below this Y the page shows only its background: the lowest line drawn, at most the
  // bottom, at least where the next page starts.
  int32_t PrintedPageEnd() const;

 private:
  int32_t bottom_ = 0;
  bool tableBreak_ = false;
  int32_t cutLineTop_ = std::numeric_limits<int32_t>::max();
  int32_t lowestPrinted_ = std::numeric_limits<int32_t>::min();
  int32_t highestPrinted_ = std::numeric_limits<int32_t>::max();
  int32_t insideBandTable_ = 0;
  int32_t insidePrintedTable_ = 0;
  std::vector<int32_t> rowsLeft_;
  std::vector<THtmlTable*> nestedTables_;

  void LeaveForNextPage(int top);
};
