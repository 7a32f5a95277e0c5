/*
 * Decides where a block ends a printed page while drawing, and reports its breaks and floats to a
 * breaks collector. BreaksPageBefore checks three cases in turn: a forced break before the block,
 * a kept-whole block that would be cut, and a forced break after it. Each case ends the page
 * through the document's page state. NoteBreaks walks the block and its content cell recursively
 * and passes down whether an ancestor lies beside the flow.
 */
#include <algorithm>

#include "html/document/blocks/Block.h"
#include "html/document/model/BreaksBesideFlows.h"
#include "html/document/model/Document.h"

bool TBlock::BreaksPageBefore(const TRect& clip) {
  ThtDocument& document = *Document;
  // While the page plan's CutForced is set, the block ends no page.
  if (document.Page.Plan.CutForced) return false;
  const int pageTop = document.YOffset + clip.Top;
  const int pageHeight = clip.Bottom - clip.Top;
  const int top = SectionTop;  // the top margin edge
  if (PageBreakBefore && document.Page.PrintedAbove(top)) {
    // The page ends at the block's top only if that top lies below the page top and no break was
    // met before it.
    if (top > pageTop && !document.Page.BreakMetBefore(top)) {
      document.Page.EndAt(top);
      return true;
    }
  } else if (PageBreakInside) {
    // Kept whole: the block starts below the page top, runs past the page bottom, and fits a page
    // from its top margin's inner edge. E.g. page height 1000, block 300 to 1100, top margin 20:
    // 780 fits, so the page ends at 300.
    if (top > pageTop && SectionBottom > document.Page.Bottom() &&
        SectionBottom - (top + BoxAt(MarginTop)) <= pageHeight) {
      document.Page.EndAt(top);
      return true;
    }
  }
  // A break after ends the page at the block's bottom, but the function still returns false.
  if (PageBreakAfter && SectionBottom > pageTop && !document.Page.BreakMetBefore(SectionBottom))
    document.Page.EndAt(SectionBottom);
  return false;
}

void TBlock::NoteBreaks(TBreaksBesideFlows& breaks, bool beside) const {
  if (Display == DisplayNone) return;
  // The span covers both the flow position and the drawn position, so a float placed away from its
  // section is counted.
  const int64_t top = std::min(SectionTop, DrawTop);
  const int64_t bottom = std::max({SectionBottom, DrawBottom, SectionTop + DrawHeight});
  // A float, or a box placed by position, lies beside the flow it stands in.
  const bool besideFlow = Floats() || IsAbsolute();
  if (besideFlow) breaks.Float(top, bottom);
  // A block kept whole moves to the next page when it fits on one.
  const bool keptWhole = PageBreakInside && SectionBottom - (SectionTop + BoxAt(MarginTop)) <= breaks.PageHeight();
  if (PageBreakBefore || PageBreakAfter || keptWhole) breaks.Breaker(top, bottom, beside);
  if (PageBreakBefore) breaks.ForcedBreak(SectionTop);
  if (PageBreakAfter) breaks.ForcedBreak(SectionBottom);
  if (!ContentCell) return;
  // Children are beside a flow when this block or any ancestor floats or is positioned.
  for (int i = 0; i < ContentCell->Count(); ++i) ContentCell->Items(i)->NoteBreaks(breaks, beside || besideFlow);
}
