// What a block offers the paging: its forced breaks before and after it, the box it prints,
// and, kept whole, itself as a unit around its content.
#include <algorithm>

#include "html/document/blocks/Block.h"
#include "html/document/model/PageItems.h"

bool TBlock::PrintsBox() const {
  if (Visibility == 1) return false;
  if (static_cast<TColor>(BoxAt(BackgroundColor)) != clNone || BackgroundImage) return true;
  return HasBorderStyle && BoxAt(BorderLeftWidth) + BoxAt(BorderTopWidth) + BoxAt(BorderRightWidth) +
                                   BoxAt(BorderBottomWidth) > 0;
}

int TBlock::BorderBoxTop() const {
  const int y = SectionTop + (Position == PositionRelative ? TopOffset : 0);
  return Floats() ? DrawTop + (y - SectionTop) : y + ClearDrop + BoxAt(MarginTop);
}

int TBlock::BorderBoxBottom() const {
  return SectionBottom - BoxAt(MarginBottom) + (Position == PositionRelative ? TopOffset : 0);
}

void TBlock::CollectPageItems(TCanvas& canvas, TPageItems& items) {
  PageItem = -1;
  if (Display == DisplayNone) return;
  // A box placed by position keeps to no page break of its own.
  const bool breaks = !IsAbsolute();
  if (breaks && PageBreakBefore) items.AddForcedBreak(SectionTop);
  if (PrintsBox()) items.AddBox(BorderBoxTop(), BorderBoxBottom());
  // Kept whole: the block moves to the next page when it would be cut and fits on one.
  if (breaks && PageBreakInside) PageItem = items.OpenUnit(BorderBoxTop(), std::max(BorderBoxBottom(), SectionTop));
  const TPageItems::TMark content = items.Mark();
  CollectContentPageItems(canvas, items);
  // A table's rows keep its edges themselves.
  if (PrintsBox() && !IsTableBlock()) items.KeepEdgesWithContent(content, BorderBoxTop(), BorderBoxBottom());
  if (PageItem >= 0) items.CloseUnit(PageItem);
  if (breaks && PageBreakAfter) items.AddForcedBreak(SectionBottom);
}

void TBlock::CollectContentPageItems(TCanvas& canvas, TPageItems& items) {
  if (ContentCell) ContentCell->CollectPageItems(canvas, items);
}
