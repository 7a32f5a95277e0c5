// Where the lines of a printed page go: on this page, on an earlier one, or on the next.
#include "html/document/model/Document.h"

ThtDocument::TLineFate ThtDocument::FateOfPrintedLine(int top, int height, const TRect& clip) const {
  const int64_t bottom = int64_t{top} + height;
  // Printed whole on an earlier page, whatever this page's bottom is.
  if (bottom <= PrintedThrough) return TLineFate::EarlierPage;
  // Below the page bottom: on a later page.
  if (top >= PageBottom) return TLineFate::NextPage;
  if (bottom > PageBottom) {
    // Drawn across the page bottom: a line taller than the page, a page that nothing could
    // end below its top, and (where a moved table row holds the page bottom for every flow)
    // lines after a table break.
    const bool across = height >= clip.Bottom - clip.Top || PageCutForced || (TableBreak && !FlowsBreakApart);
    if (!across) return TLineFate::NextPage;
  }
  // Above the page: everything the line draws, its floating images too, ends there. (A line
  // of no height holding only a float would otherwise count as above a page that starts at
  // its top, and the image would be on no page.)
  if (bottom - 1 <= int64_t{YOffset} + clip.Top) return TLineFate::EarlierPage;
  return TLineFate::ThisPage;
}

void ThtDocument::EndPageAt(int y, bool byTableRow) {
  if (y >= PageBottom) return;
  PageBottom = y;
  if (byTableRow) TableBreak = true;
}

void ThtDocument::LeaveForNextPage(int top) {
  if (FlowsBreakApart) CutLineTop = std::min(CutLineTop, top);
  else EndPageAt(top);
}

bool ThtDocument::WritesTextOnPage(int top, int bottom, const TRect& clip) {
  const int pageTop = YOffset + clip.Top;
  if (bottom <= std::max(int{PrintedThrough}, pageTop)) return false;
  if (top >= PageBottom) return false;
  if (bottom <= PageBottom) return true;
  const bool mayEnd = !PageCutForced && !PrintedTable && top > pageTop && bottom - top < clip.Bottom - clip.Top;
  if (!mayEnd) return true;
  EndPageAt(top);
  return false;
}

int32_t ThtDocument::PrintedPageEnd() const {
  if (CutLineTop >= PageBottom) return PageBottom;
  return std::min(PageBottom, std::max(CutLineTop, LowestPrinted));
}
