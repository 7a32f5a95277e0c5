// What a table offers the paging (TPageItems): its rows, the units they move by, its forced
// breaks, and the header and footer bands of a table whose rows repeat; and the units that the
// blocks around a table open for its start.
#include <algorithm>

#include "html/document/model/PageItems.h"
#include "html/document/tables/HtmlTable.h"
#include "html/document/tables/TableBlock.h"

namespace {
// A row of at most this many pixels that a page's end would cut moves to the next page whole;
// the lines of a taller one go onto the pages one by one, so that a page is not left mostly
// blank for one tall row. Rows that a cell spanning them joins move whole when they fit on a
// page: the spanning cell's lines belong beside the rows they span.
constexpr int TallestRowMovedWhole = 100;

using TPart = TPageItems::TPart;

TPart PartOfRow(const TCellList& row) {
  return row.RowKind == 0 ? TPart::Header : row.RowKind == 2 ? TPart::Footer : TPart::Body;
}

bool CellPrintsBox(const TCellObj& cell) {
  return cell.Cell && (cell.Cell->HasBackground || cell.BrdLeft + cell.BrdTop + cell.BrdRight + cell.BrdBottom > 0);
}
}  // namespace

std::vector<THtmlTable::TRowGroup> THtmlTable::RowGroups() const {
  std::vector<TRowGroup> groups;
  const int count = Rows.Count();
  for (int r = 0; r < count;) {
    TRowGroup group{r, r};
    // A row belongs to the group while a cell above it spans down to it; rows of another kind
    // (header, body, footer) start a group of their own.
    for (int i = r; i <= group.Last && i < count; ++i) {
      const TCellList& row = *Rows.Items(i);
      for (int c = 0; c < row.Count(); ++c)
        if (const TCellObjBase* cell = row.Items(c); cell->IsReal())
          group.Last = std::max(group.Last, std::min(i + cell->RowSpan - 1, count - 1));
    }
    while (group.Last > group.First && Rows.Items(group.Last)->RowKind != Rows.Items(group.First)->RowKind) --group.Last;
    groups.push_back(group);
    r = group.Last + 1;
  }
  return groups;
}

int64_t THtmlTable::GroupTop(const TRowGroup& group) const {
  return RowBreakAt(int64_t{SectionTop} + rowTops_[static_cast<size_t>(group.First)]);
}

int64_t THtmlTable::GroupBottom(const TRowGroup& group) const {
  return RowBreakAt(int64_t{SectionTop} + rowTops_[static_cast<size_t>(group.Last)] + Rows.Items(group.Last)->RowHeight);
}

void THtmlTable::CollectCells(TCanvas& canvas, TPageItems& items, int rowIndex, bool spanning, bool others) {
  TCellList& row = *Rows.Items(rowIndex);
  const int64_t rowTop = int64_t{SectionTop} + rowTops_[static_cast<size_t>(rowIndex)];
  for (int c = 0; c < row.Count(); ++c) {
    TCellObj* cell = row.CellAt(c);
    if (!cell || !cell->IsReal() || (cell->RowSpan > 1 ? !spanning : !others)) continue;
    if (CellPrintsBox(*cell)) items.AddBox(rowTop + CellSpacing, rowTop + cell->CellHeight);
    if (cell->Cell) cell->Cell->CollectPageItems(canvas, items);
  }
}

void THtmlTable::CollectGroup(TCanvas& canvas, TPageItems& items, const TRowGroup& group, bool last) {
  const auto rowTop = [&](int r) { return int64_t{SectionTop} + rowTops_[static_cast<size_t>(r)]; };
  const auto rowBottom = [&](int r) { return rowTop(r) + Rows.Items(r)->RowHeight; };
  const int64_t top = GroupTop(group);
  // The last rows end where the table ends, below its bottom border; no further: collapsed
  // borders reach a pixel below the table's end, where what follows the table begins, and a
  // break before that must not cut the rows above it.
  const int64_t bottom = last ? BorderBoxBottom() : GroupBottom(group);
  const TCellList& first = *Rows.Items(group.First);
  bool avoid = false;
  for (int r = group.First; r <= group.Last; ++r) avoid = avoid || Rows.Items(r)->AvoidInside;
  // Header and footer rows move whole; body rows when they are short or kept whole, and rows
  // joined by cells that span them when they fit on a page.
  const int64_t height = GroupBottom(group) - top;
  const bool joined = group.Last > group.First && height < items.PageHeight();
  const bool unit = first.RowKind != 1 || height <= TallestRowMovedWhole || avoid || joined;
  if (first.BreakBefore) items.AddForcedBreak(RowBreakAt(rowTop(group.First)));
  if (unit) {
    const int32_t item = items.OpenUnit(top, bottom);
    for (int r = group.First; r <= group.Last; ++r) {
      TCellList& row = *Rows.Items(r);
      row.PageItem = item;
      row.SpanningApart = false;
      if (r > group.First && row.BreakBefore) items.AddForcedBreak(RowBreakAt(rowTop(r)));
      CollectCells(canvas, items, r, true, true);
      if (r < group.Last && row.BreakAfter) items.AddForcedBreak(RowBreakAt(rowBottom(r)));
    }
    // A break above everything the group prints breaks before the group.
    items.RaiseBreaksAboveLeaves(item);
    items.CloseUnit(item);
  } else {
    // Too tall to move whole: each row of cells that span no other row moves whole when it is
    // short, and the lines of the other cells go onto the pages one by one.
    for (int r = group.First; r <= group.Last; ++r) {
      TCellList& row = *Rows.Items(r);
      if (r > group.First && row.BreakBefore) items.AddForcedBreak(RowBreakAt(rowTop(r)));
      row.SpanningApart = group.Last > group.First;
      row.PageItem = -1;
      const int64_t height = rowBottom(r) - rowTop(r);
      if (height <= TallestRowMovedWhole || row.AvoidInside) {
        row.PageItem = items.OpenUnit(RowBreakAt(rowTop(r)), r == group.Last ? bottom : RowBreakAt(rowBottom(r)));
        CollectCells(canvas, items, r, !row.SpanningApart, true);
        items.RaiseBreaksAboveLeaves(row.PageItem);
        items.CloseUnit(row.PageItem);
        if (row.SpanningApart) CollectCells(canvas, items, r, true, false);
      } else {
        CollectCells(canvas, items, r, true, true);
      }
      if (r < group.Last && row.BreakAfter) items.AddForcedBreak(RowBreakAt(rowBottom(r)));
    }
  }
  // A break after the table's last rows stands below its bottom border, and one after the
  // last body rows below the footer rows, which belong to them.
  if (Rows.Items(group.Last)->BreakAfter)
    items.AddForcedBreak(last || group.Last + 1 == FootStartRow ? BorderBoxBottom() : RowBreakAt(rowBottom(group.Last)));
}

void THtmlTable::CollectPageItems(TCanvas& canvas, TPageItems& items) {
  int32_t start = items.TakeTableStart();
  const int count = Rows.Count();
  for (int r = 0; r < count; ++r) Rows.Items(r)->PageItem = -1;
  if (Display == DisplayNone || count == 0 || rowTops_.size() != static_cast<size_t>(count)) {
    if (start >= 0) items.CloseUnit(start);
    return;
  }
  const bool repeats = HeadOrFoot && items.OpenTable(this, HeaderBandStart(), HeaderRowCount > 0 ? HeaderBandHeight() : 0,
                                                      FooterBandStart(), FootStartRow >= 0 ? FooterBandHeight() : 0);
  const std::vector<TRowGroup> groups = RowGroups();
  int firstBody = -1, lastBody = -1;
  for (int g = 0; g < static_cast<int>(groups.size()); ++g)
    if (Rows.Items(groups[static_cast<size_t>(g)].First)->RowKind == 1) {
      if (firstBody < 0) firstBody = g;
      lastBody = g;
    }
  // With footer rows, the last body rows take them along, with the spacing and the bottom
  // border, when they move whole; the start of a table of one body group is the whole table.
  const bool startIsWhole = start >= 0 && firstBody == lastBody;
  int32_t end = -1;
  for (int g = 0; g < static_cast<int>(groups.size()); ++g) {
    const TRowGroup& group = groups[static_cast<size_t>(g)];
    if (repeats) items.SetTablePart(PartOfRow(*Rows.Items(group.First)));
    if (g == lastBody && FootStartRow >= 0 && !startIsWhole && GroupBottom(group) - GroupTop(group) <= TallestRowMovedWhole)
      end = items.OpenUnit(GroupTop(group), BorderBoxBottom());
    CollectGroup(canvas, items, group, g + 1 == static_cast<int>(groups.size()));
    if (g == firstBody && start >= 0 && !startIsWhole) {
      items.RaiseBreaksAboveLeaves(start);
      items.CloseUnitAt(start, GroupBottom(group));
      start = -1;
    }
  }
  if (end >= 0) items.CloseUnit(end);
  if (start >= 0) {
    items.RaiseBreaksAboveLeaves(start);
    items.CloseUnitAt(start, BorderBoxBottom());
  }
  if (repeats) items.CloseTable();
}

namespace {
// A table shorter than a page without header or footer rows moves whole only when it starts
// in the lowest third of a page: moving one that starts higher would leave more than a third
// of the page blank, and it is cut instead. The unit around it, of the block from top to
// bottom; -1 where there is none.
int32_t OpenWholeTableUnit(TPageItems& items, const TBlock& block, const THtmlTable& table) {
  if (block.IsAbsolute() || block.Floats() || table.HeadOrFoot ||
      block.SectionBottom - block.SectionTop >= items.PageHeight())
    return -1;
  return items.OpenUnit(block.SectionTop, block.SectionBottom, true);
}
}  // namespace

void TTableBlock::CollectPageItems(TCanvas& canvas, TPageItems& items) {
  // Inside a block with its caption, that block opens the units.
  const int32_t whole = Display != DisplayNone && Table && !InCaptionBlock ? OpenWholeTableUnit(items, *this, *Table) : -1;
  TBlock::CollectPageItems(canvas, items);
  if (whole >= 0) items.CloseUnit(whole);
}

void TTableBlock::CollectContentPageItems(TCanvas& canvas, TPageItems& items) {
  // A table with header rows starts with them and its first body rows together.
  if (Table && !InCaptionBlock && !IsAbsolute() && !Floats() && !PageBreakInside && Table->HeaderRowCount > 0)
    items.OpenTableStart(BorderBoxTop());
  TBlock::CollectContentPageItems(canvas, items);
  // Where no table took it (a table not displayed), the unit holds what stood before.
  if (const int32_t left = items.TakeTableStart(); left >= 0) items.CloseUnit(left);
}

void TTableAndCaptionBlock::CollectPageItems(TCanvas& canvas, TPageItems& items) {
  const THtmlTable* table = TableBlock ? TableBlock->Table : nullptr;
  const int32_t whole = Display != DisplayNone && table ? OpenWholeTableUnit(items, *this, *table) : -1;
  TBlock::CollectPageItems(canvas, items);
  if (whole >= 0) items.CloseUnit(whole);
}

void TTableAndCaptionBlock::CollectContentPageItems(TCanvas& canvas, TPageItems& items) {
  const THtmlTable* table = TableBlock ? TableBlock->Table : nullptr;
  // A caption above the table goes to the next page with the table's first rows.
  const bool captionAbove = TableIndex == 1 && CaptionBlock;
  if (table && !IsAbsolute() && !Floats() && !PageBreakInside && !TableBlock->PageBreakInside &&
      (captionAbove || table->HeaderRowCount > 0))
    items.OpenTableStart(BorderBoxTop());
  TBlock::CollectContentPageItems(canvas, items);
  if (const int32_t left = items.TakeTableStart(); left >= 0) items.CloseUnit(left);
}
