// The section queries of a table: hit tests, cursor, find and selection go to its cells.
#include "html/document/model/Document.h"
#include "html/document/tables/HtmlTable.h"
#include "html/foundation/css/DocumentLimits.h"

namespace {
// Every real cell of the table in row and column order (backward: from the last).
template <typename TVisit>
bool EachCell(TFreeList<TCellList>& rows, bool backward, TVisit visit) {
  // Rows are walked in order, or from the last row when backward, and within each row the slots
  // are walked from the last when backward. Empty slots and cells that are not real are skipped.
  // The walk stops at the first visit that returns true and reports true; it returns false only
  // after every real cell answered false.
  const int n = rows.Count();
  for (int k = 0; k < n; ++k) {
    TCellList& row = *rows.Items(backward ? n - 1 - k : k);
    const int m = row.Count();
    for (int j = 0; j < m; ++j) {
      TCellObj* cell = row.CellAt(backward ? m - 1 - j : j);
      if (cell && cell->IsReal() && visit(*cell)) return true;
    }
  }
  return false;
}
}  // namespace

// A point outside the table's box, or any point while the table is not displayed, finds nothing.
// Otherwise each row's slots are walked with a running left edge. A real cell is hit when the
// point lies inside its spanned columns and within CellHeight below its own CellTop, so a cell
// spanning rows is found from its first row. Placeholder slots only move the left edge on.
TCellObj* THtmlTable::CellAt(int x, int y) {
  if (Display == DisplayNone || x < DrawX || x >= DrawX + TableWidth || y < ContentTop || y >= SectionBottom)
    return nullptr;
  for (int r = 0; r < Rows.Count(); ++r) {
    TCellList& row = *Rows.Items(r);
    int left = DrawX;
    for (int c = 0; c < row.Count(); ++c) {
      // Slots beyond the Widths array count as zero wide.
      const int width = c < static_cast<int>(Widths.size()) ? Widths[c] : 0;
      TCellObj* cell = row.CellAt(c);
      if (cell && cell->IsReal()) {
        // The right edge is the left edge plus the widths of every spanned column. For example,
        // with left 10, Widths 30 and 40 and ColSpan 2 at column 0, right is 80 and x 79 hits.
        const int right = ClampFlowX(int64_t{left} + SumRange(Widths, c, c + cell->ColSpan - 1));
        const int top = cell->Cell->CellTop;
        if (x >= left && x < right && y >= top && y < top + cell->CellHeight) return cell;
      }
      left = ClampFlowX(int64_t{left} + width);  // as the row places its cells
    }
  }
  return nullptr;
}

int THtmlTable::UrlAt(TCanvas& canvas, int x, int y, String& title, TFormControlObj*& control,
                      std::unique_ptr<TUrlTarget>& target) {
  TCellObj* cell = CellAt(x, y);
  // Where no cell lies, the base section answers.
  if (!cell) return TSectionBase::UrlAt(canvas, x, y, title, control, target);
  int flags = cell->Cell->UrlAt(canvas, x, y, title, control, target);
  // The cell's own HREF and title answer where its content has nothing.
  if (!(flags & UrlAtLink) && !cell->Cell->Url().empty()) {
    target = std::make_unique<TUrlTarget>();
    target->LinkUrl = cell->Cell->Url();
    target->FrameTarget = cell->Cell->Target();
    flags |= UrlAtLink;
  }
  // The cell's title is used only when the content gave none, neither by flag nor by text.
  if (!(flags & UrlAtTitle) && title.empty() && !cell->Cell->Title().empty()) {
    title = cell->Cell->Title();
    flags |= UrlAtTitle;
  }
  return flags;
}

bool THtmlTable::ObjectAt(int x, int y, TIDObject*& object) {
  // Cleared first, so a miss returns false with a null object.
  object = nullptr;
  TCellObj* cell = CellAt(x, y);
  return cell && cell->Cell->ObjectAt(x, y, object);
}

int THtmlTable::FindCursor(TCanvas& canvas, int x, int y, bool& onText, int& lineHeight, int& lineTop,
                           int& cursorX) {
  TCellObj* cell = CellAt(x, y);
  // -1 means there is no cell under the point.
  return cell ? cell->Cell->FindCursor(canvas, x, y, onText, lineHeight, lineTop, cursorX) : -1;
}

bool THtmlTable::CursorToXY(TCanvas& canvas, int cursor, int& x, int& y) {
  // The cursor range is inclusive at both ends. The first cell, in row order, that places the
  // cursor gives x and y.
  if (Display == DisplayNone || cursor < StartCursor || cursor > StartCursor + CursorLength) return false;
  return EachCell(Rows, false, [&](TCellObj& cell) { return cell.Cell->CursorToXY(canvas, cursor, x, y); });
}

bool THtmlTable::CharAt(int cursor, Char& ch, TIDObject*& object) {
  // Reset first, so a false return leaves no stale character or object.
  ch = 0;
  object = nullptr;
  if (Display == DisplayNone || cursor < StartCursor || cursor > StartCursor + CursorLength) return false;
  return EachCell(Rows, false, [&](TCellObj& cell) { return cell.Cell->CharAt(cursor, ch, object); });
}

int THtmlTable::FindString(int fromCursor, const String& text, bool matchCase) {
  int result = -1;
  if (Display == DisplayNone) return result;
  // The walk stops at the first cell reporting a position of 0 or more. When no cell matches,
  // result keeps the last cell's negative answer, or -1 when there are no cells.
  EachCell(Rows, false, [&](TCellObj& cell) { return (result = cell.Cell->FindString(fromCursor, text, matchCase)) >= 0; });
  return result;
}

int THtmlTable::FindStringBack(int fromCursor, const String& text, bool matchCase) {
  int result = -1;
  if (Display == DisplayNone) return result;
  // The backward search starts from the last cell of the last row, so the nearest earlier match is
  // found first.
  EachCell(Rows, true,
           [&](TCellObj& cell) { return (result = cell.Cell->FindStringBack(fromCursor, text, matchCase)) >= 0; });
  return result;
}

int THtmlTable::CursorToSource(int cursor) {
  int result = -1;
  if (Display == DisplayNone) return result;
  EachCell(Rows, false, [&](TCellObj& cell) { return (result = cell.Cell->CursorToSource(cursor)) >= 0; });
  return result;
}

int THtmlTable::SourceToCursor(int sourcePosition, bool backward) {
  int result = -1;
  if (Display == DisplayNone) return result;
  EachCell(Rows, backward,
           [&](TCellObj& cell) { return (result = cell.Cell->SourceToCursor(sourcePosition, backward)) >= 0; });
  return result;
}

void THtmlTable::CopySelection() {
  if (Display == DisplayNone) return;
  // The visitor always returns false, so every real cell copies its selection.
  EachCell(Rows, false, [](TCellObj& cell) {
    cell.Cell->CopySelection();
    return false;
  });
}
