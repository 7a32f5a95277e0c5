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

void ThtDocument::LeaveForNextPage(int top) {
  if (FlowsBreakApart) CutLineTop = std::min(CutLineTop, top);
  else PageBottom = std::min(PageBottom, top);
}

int32_t ThtDocument::PrintedPageEnd() const {
  if (CutLineTop >= PageBottom) return PageBottom;
  return std::min(PageBottom, std::max(CutLineTop, LowestPrinted));
}
