#include <algorithm>

#include "html/document/blocks/Block.h"
#include "html/document/model/Document.h"

bool TBlock::BreaksPageBefore(const TRect& clip) {
  ThtDocument& document = *Document;
  if (document.Page.Plan.CutForced) return false;
  const int pageTop = document.YOffset + clip.Top;
  const int pageHeight = clip.Bottom - clip.Top;
  const int top = SectionTop;  // the top margin edge
  if (PageBreakBefore && !document.NothingPaintedYet) {
    if (top > pageTop) {
      document.Page.EndAt(top);
      return true;
    }
  } else if (PageBreakInside) {
    if (top > pageTop && SectionBottom > document.Page.Bottom() &&
        SectionBottom - (top + BoxAt(MarginTop)) <= pageHeight) {
      document.Page.EndAt(top);
      return true;
    }
  }
  if (PageBreakAfter && SectionBottom > pageTop) document.Page.EndAt(SectionBottom);
  return false;
}
