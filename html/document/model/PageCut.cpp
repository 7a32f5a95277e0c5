#include "html/document/model/PageCut.h"

#include <algorithm>

#include "html/document/model/BreaksBesideFlows.h"

void TPageCut::Start(int32_t lowerEdge) {
  bottom_ = std::min(lowerEdge, Plan.BottomCap);
  tableBreak_ = false;
  cutLineTop_ = std::numeric_limits<int32_t>::max();
  lowestPrinted_ = std::numeric_limits<int32_t>::min();
  highestPrinted_ = std::numeric_limits<int32_t>::max();
  rowsLeft_.clear();
  RowsEnd = std::numeric_limits<int32_t>::max();
  nestedTables_.clear();
}

void TPageCut::NoteNestedTable(THtmlTable* table) {
  if (std::find(nestedTables_.begin(), nestedTables_.end(), table) == nestedTables_.end())
    nestedTables_.push_back(table);
}

void TPageCut::EndAt(int y, bool byTableRow) {
  if (y >= bottom_) return;
  bottom_ = y;
  if (byTableRow) tableBreak_ = true;
}

TPageCut::TLineFate TPageCut::FateOfLine(int top, int height, int pageTop, int pageHeight) {
  const int64_t bottom = int64_t{top} + height;
  // Printed whole on an earlier page, whatever this page's bottom is.
  if (bottom <= Plan.PrintedThrough) return TLineFate::EarlierPage;
  // Below the page bottom: on a later page.
  if (top >= bottom_) {
    LeaveForNextPage(top);
    return TLineFate::NextPage;
  }
  if (bottom > bottom_) {
    // Drawn across the page bottom: a line taller than the page, a page that nothing could
    // end below its top, and (where a moved table row holds the page bottom for every flow)
    // lines after a table break.
    const bool across = height >= pageHeight || Plan.CutForced || (tableBreak_ && !Plan.FlowsBreakApart);
    if (!across) {
      LeaveForNextPage(top);
      return TLineFate::NextPage;
    }
  }
  // Above the page: everything the line draws, its floating images too, ends there. (A line
  // of no height holding only a float would otherwise count as above a page that starts at
  // its top, and the image would be on no page.)
  if (bottom - 1 <= pageTop) return TLineFate::EarlierPage;
  return TLineFate::ThisPage;
}

void TPageCut::LeaveForNextPage(int top) {
  if (Plan.FlowsBreakApart) cutLineTop_ = std::min(cutLineTop_, top);
  else EndAt(top);
}

void TPageCut::LeaveRowForNextPage(int top) {
  rowsLeft_.push_back(top);
  LeaveForNextPage(top);
}

void TPageCut::NotePrinted(int bottom) {
  lowestPrinted_ = std::max(lowestPrinted_, int32_t{bottom});
  highestPrinted_ = std::min(highestPrinted_, int32_t{bottom});
}

int64_t TPageCut::FirstForcedBreak(int64_t top, int64_t bottom) const {
  return Breaks ? Breaks->FirstForcedBreak(top, bottom) : bottom;
}

bool TPageCut::RowWaited(int top) const {
  return std::find(Plan.RowsWaiting.begin(), Plan.RowsWaiting.end(), top) != Plan.RowsWaiting.end();
}

bool TPageCut::FitTextOrEndAbove(int top, int bottom, int pageTop, int pageHeight) {
  if (bottom <= std::max(int{Plan.PrintedThrough}, pageTop)) return false;
  if (top >= bottom_) return false;
  if (bottom <= bottom_) return true;
  const bool mayEnd = !Plan.CutForced && !PrintedTable && top > pageTop && bottom - top < pageHeight;
  if (!mayEnd) return true;
  EndAt(top);
  return false;
}

int32_t TPageCut::PrintedPageEnd() const {
  if (cutLineTop_ >= bottom_) return bottom_;
  return std::min(bottom_, std::max(cutLineTop_, lowestPrinted_));
}
