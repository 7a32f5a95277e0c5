// The table's side of cutting a table with header or footer rows into pages: which rows
// each pass of the page loop draws, and the part record that tells the loop what comes
// next (header rows at the top of the next page, footer rows below the body of this one).
#include <algorithm>
#include <cstdint>
#include <limits>

#include "html/document/model/BreaksBesideFlows.h"
#include "html/document/model/Document.h"
#include "html/document/tables/HtmlTable.h"

namespace {
// On the first page of a table cut into pages, the body's last row ends at least this far
// above the room kept for the footer rows, the spacing below them and the table's bottom
// border (the pages after it keep the room alone).
constexpr int FirstPageFooterClearance = 5;
}  // namespace

void THtmlTable::DrawPaged(TCanvas& canvas, const TRect& clip, int x) {
  ThtDocument& document = *Document;
  TTablePartRec& part = *TablePart;
  const int top = SectionTop;
  const int rowCount = Rows.Count();
  const int lastBodyRow = FootStartRow >= 0 ? FootStartRow - 1 : rowCount - 1;
  const int pageTop = document.YOffset + clip.Top;
  // What starts the next page: the header rows when there are any, else the body goes on.
  const auto partOfNextPage = [&] {
    if (HeaderRowCount > 0) {
      part.PartKind = tpHeader;
      part.PartStart = HeaderBandStart();
      part.PartHeight = HeaderBandHeight();
    } else {
      part.PartKind = tpBodyNext;
      part.PartStart = BodyStop - 1;
    }
  };
  // After the body rows of this page: the footer rows come next when there are any, else
  // what starts the next page.
  const auto partAfterBody = [&] {
    BodyStop = document.Page.Bottom();
    if (FootStartRow >= 0) {
      part.PartKind = tpFooter;
      part.PartStart = FooterBandStart();
      part.PartHeight = FooterBandHeight();
    } else {
      partOfNextPage();
    }
    document.Page.TablePartRec = &part;
  };

  // Where the page would end were nothing to move: the body stop below is the same when the
  // page is walked again, to decide its end, with its bottom lowered to that stop.
  const int fullPageBottom = document.YOffset + clip.Bottom;
  switch (part.PartKind) {
    case tpNormal: {
      document.Page.PrintedTable = this;
      if (BorderBoxBottom() <= document.Page.Bottom()) {
        // The table fits, unless a forced break in its body ends the page: then its header
        // and footer rows repeat on the pages it spans as on those of a longer table.
        DrawRows(canvas, clip, x, top, 0, lastBodyRow);
        if (document.Page.Bottom() < top + (FootStartRow >= 0 ? FootOffset : SectionHeight)) {
          partAfterBody();
          return;
        }
        if (FootStartRow >= 0) DrawRows(canvas, clip, x, top + FootOffset, FootStartRow, rowCount - 1);
        document.Page.PrintedTable = nullptr;
        return;
      }
      int firstBody = 0;
      for (int i = 0; i < rowCount; ++i)
        if (Rows.Items(i)->RowKind == 1) {
          firstBody = Rows.Items(i)->RowHeight;
          break;
        }
      const int least = HeaderHeight + firstBody + FooterHeight;
      if (top > pageTop && least > fullPageBottom - top && least <= clip.Bottom - clip.Top) {
        document.Page.EndAt(top + CellSpacing / 2, true);
        return;
      }
      document.Page.RowsEnd = fullPageBottom - (FooterHeight + CellSpacing + BlockBorderBottom + FirstPageFooterClearance);
      document.Page.EndAt(document.Page.RowsEnd, true);
      DrawRows(canvas, clip, x, top, 0, lastBodyRow);
      partAfterBody();
      return;
    }
    case tpFooter:
      if (FootStartRow >= 0) DrawRows(canvas, clip, x, top + FootOffset, FootStartRow, rowCount - 1);
      partOfNextPage();
      return;
    case tpHeader:
      DrawRows(canvas, clip, x, top, 0, HeaderRowCount - 1);
      part.PartKind = tpBody;
      part.PartStart = BodyStop - 1;
      return;
    case tpBody:
    case tpBodyDraw: {
      const bool second = part.PartKind == tpBodyDraw;
      if (BorderBoxBottom() < document.Page.Bottom()) {
        DrawRows(canvas, clip, x, top, 0, rowCount - 1);
        part.PartKind = tpNormal;
        if (second) document.Page.PrintedTable = nullptr;
        return;
      }
      if (!second) {
        document.Page.EndAt(document.Page.Bottom() - (FooterHeight + std::max(CellSpacing, 1) + BlockBorderBottom), true);
        document.Page.RowsEnd = document.Page.Bottom();
      }
      DrawRows(canvas, clip, x, top, 0, lastBodyRow);
      partAfterBody();
      return;
    }
    case tpBodyNext:
    default:
      return;
  }
}

void THtmlTable::NoteNestedInPagedTable() {
  TPageCut& page = Document->Page;
  page.NoteNestedTable(this);
  // A table that ends above where the rows may reach shows its own footer rows there.
  if (FootStartRow < 0 || page.RowsEnd == std::numeric_limits<int32_t>::max() || SectionTop >= page.RowsEnd ||
      SectionTop + SectionHeight <= page.RowsEnd)
    return;
  // Its body goes on on the next page: its footer rows go right below the last row this page
  // prints, the footer rows of the tables around it below them.
  page.RowsEnd -= FooterBandHeight();
  page.EndAt(page.RowsEnd, true);
}

bool THtmlTable::BodyGoesOnBelow(int y) const {
  const int bodyEnd = FootStartRow >= 0 ? FootOffset : SectionHeight;
  return SectionTop < y && y < SectionTop + bodyEnd;
}

void THtmlTable::ContinueBodyFrom(int y) {
  if (y >= BodyStop) return;
  BodyStop = y;
  if (TablePart->PartKind == tpBodyNext) TablePart->PartStart = BodyStop - 1;
}

void THtmlTable::NoteBreaks(TBreaksBesideFlows& breaks, bool beside) const {
  // A cell spanning rows is drawn with its first row, before the rows below end a page.
  bool spansRows = false, rowsBreak = HeadOrFoot;
  const bool laidOut = rowTops_.size() == static_cast<size_t>(Rows.Count());
  for (int r = 0; r < Rows.Count(); ++r) {
    const TCellList& row = *Rows.Items(r);
    spansRows = spansRows || row.RowSpanHeight > row.RowHeight;
    rowsBreak = rowsBreak || row.BreakBefore || row.BreakAfter || row.AvoidInside || row.RowSpanHeight != row.RowHeight;
    // A row's own forced break cuts a cell that spans that row from above.
    const int64_t rowTop = int64_t{SectionTop} + (laidOut ? rowTops_[r] : 0);
    if (laidOut && row.BreakBefore) breaks.ForcedBreak(RowBreakAt(rowTop));
    if (laidOut && row.BreakAfter) breaks.ForcedBreak(RowBreakAt(rowTop + row.RowHeight));
  }
  if (spansRows || rowsBreak) breaks.Breaker(SectionTop, int64_t{SectionTop} + SectionHeight, beside || spansRows);
  for (int r = 0; r < Rows.Count(); ++r) {
    const TCellList& row = *Rows.Items(r);
    int cells = 0;
    for (int c = 0; c < row.Count(); ++c) cells += row.CellAt(c) ? 1 : 0;
    for (int c = 0; c < row.Count(); ++c)
      if (const TCellObj* cell = row.CellAt(c); cell && cell->Cell)
        for (int i = 0; i < cell->Cell->Count(); ++i)
          cell->Cell->Items(i)->NoteBreaks(breaks, beside || spansRows || cells > 1);
  }
}
