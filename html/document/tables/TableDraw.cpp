// Painting a table: its rows with the page-break rules of printing, and each cell's
// background, content and borders.
#include <algorithm>
#include <limits>
#include <optional>
#include <utility>

#include "html/document/blocks/Block.h"
#include "html/document/blocks/SectionPageIndex.h"
#include "html/document/floats/ImageObj.h"
#include "html/document/model/Document.h"
#include "html/document/tables/HtmlTable.h"
#include "html/foundation/css/DocumentLimits.h"
#include "html/foundation/globals/EngineGlobals.h"
#include "html/foundation/viewer/BoxBorder.h"
#include "platform/gdi/canvas/Canvas.h"
#include "platform/gdi/dc/DeviceContext.h"
#include "platform/rtl/Exceptions.h"

namespace {
// Cells further than this above or below the drawn rectangle are not drawn.
constexpr int DrawBand = 200;

// A row (with the rows its cells span) of at most this many pixels that the page's bottom
// would cut moves to the next page whole; a taller one is cut where the page ends (its lines
// go on the next page), so that a page is not left mostly blank for one tall row.
constexpr int TallestRowMovedWhole = 100;
bool MovesWhole(const TCellList& row) { return row.RowSpanHeight <= TallestRowMovedWhole; }

// Paints one part of a cell (its background, content or borders). A part that fails is left
// out and the rest of the table still paints; an abort still ends the paint. Answers whether
// the part was painted.
template <typename TPart>
bool PaintCellPart(TPart&& paint) {
  try {
    paint();
    return true;
  } catch (const EAbort&) {
    throw;
  } catch (const Exception&) {
    return false;
  }
}

// Counts the tables being drawn, and whether the drawing is inside the table whose header
// or footer band the page loop draws.
class TTableDrawDepth {
 public:
  TTableDrawDepth(ThtDocument* document, const THtmlTable* table)
      : document_(document), band_(document && document->Page.Plan.BandTable == table) {
    if (!document_) return;
    ++document_->TableDepth;
    if (band_) document_->Page.EnterBandTable();
  }
  ~TTableDrawDepth() {
    if (!document_) return;
    --document_->TableDepth;
    if (band_) document_->Page.LeaveBandTable();
  }
  TTableDrawDepth(const TTableDrawDepth&) = delete;
  TTableDrawDepth& operator=(const TTableDrawDepth&) = delete;

 private:
  ThtDocument* document_;
  bool band_;
};

// The table being cut into pages is drawn for the time of a scope.
class TPrintedTableScope {
 public:
  explicit TPrintedTableScope(TPageCut& page) : page_(page) { page_.EnterPrintedTable(); }
  ~TPrintedTableScope() { page_.LeavePrintedTable(); }
  TPrintedTableScope(const TPrintedTableScope&) = delete;
  TPrintedTableScope& operator=(const TPrintedTableScope&) = delete;

 private:
  TPageCut& page_;
};

// Keeps the device context's clip region for the time of a scope.
class TClipScope {
 public:
  explicit TClipScope(TCanvas& canvas) : dc_(canvas.Handle()), level_(dc_.SaveDC()) {}
  ~TClipScope() { dc_.RestoreDC(level_); }
  TClipScope(const TClipScope&) = delete;
  TClipScope& operator=(const TClipScope&) = delete;

 private:
  TDeviceContext& dc_;
  int level_;
};

// Nothing counts as printed on an earlier page for the time of a scope.
class TPrintedThroughScope {
 public:
  explicit TPrintedThroughScope(ThtDocument& document)
      : document_(document), before_(std::exchange(document.Page.Plan.PrintedThrough, std::numeric_limits<int32_t>::min())) {}
  ~TPrintedThroughScope() { document_.Page.Plan.PrintedThrough = before_; }
  TPrintedThroughScope(const TPrintedThroughScope&) = delete;
  TPrintedThroughScope& operator=(const TPrintedThroughScope&) = delete;

 private:
  ThtDocument& document_;
  int32_t before_;
};

// The box limited vertically to the clip rectangle widened by margin: a cell many
// thousands of pixels high is drawn with coordinates near the visible area.
TRect LimitToClip(TRect box, const TRect& clip, int margin) {
  box.Top = std::max(box.Top, clip.Top - margin);
  box.Bottom = std::min(box.Bottom, clip.Bottom + margin);
  return box;
}
}  // namespace

int THtmlTable::Draw(TCanvas& canvas, const TRect& clip, TIndentManager&, int x, int, int) {
  const int result = SectionTop + SectionHeight;
  if (Display == DisplayNone) return result;
  TTableDrawDepth depth(Document, this);
  DrawX = x;
  const bool printing = Document && Document->Printing;
  const int scroll = Document ? Document->YOffset : 0;
  const int y = SectionTop;
  if (!printing && (y + DrawHeight - scroll < clip.Top || y - scroll >= clip.Bottom)) return result;
  if (printing && HeadOrFoot && y < Document->Page.Bottom() && !Document->Page.Plan.CutForced &&
      (!Document->Page.PrintedTable || Document->Page.PrintedTable == this) &&
      (!Document->Page.Plan.BandTable || Document->Page.Plan.BandTable == this)) {
    TPrintedTableScope printed(Document->Page);
    DrawPaged(canvas, clip, x);
    return result;
  }
  if (printing && HeadOrFoot && Document->Page.InsidePrintedTable() && !Document->Page.Plan.BandTable &&
      !Document->Page.Plan.CutForced)
    NoteNestedInPagedTable();
  DrawRows(canvas, clip, x, y, 0, Rows.Count() - 1);
  return result;
}

int THtmlTable::DrawRows(TCanvas& canvas, const TRect& clip, int x, int y, int first, int last) {
  const int scroll = Document ? Document->YOffset : 0;
  last = std::min(last, Rows.Count() - 1);
  if (first > last) return y;
  // Rows that end above the clip rectangle, with every row above them, are skipped at once;
  // the walk stops at the first row below it.
  if (rowTops_.size() == static_cast<size_t>(Rows.Count())) {
    const int origin = y - rowTops_[first];
    const auto visible = std::lower_bound(reachBelow_.begin() + first, reachBelow_.begin() + last + 1,
                                          clip.Top + scroll - origin);
    const int skipTo = static_cast<int>(visible - reachBelow_.begin());
    if (skipTo > first) {
      if (skipTo > last) return origin + rowTops_[last] + Rows.Items(last)->RowHeight;
      first = skipTo;
      y = origin + rowTops_[first];
    }
  }
  bool leftOver = false;
  for (int i = first; i <= last && !leftOver; ++i) {
    if (y - scroll >= clip.Bottom) return y;
    y = DrawRow(canvas, i, clip, x, y, leftOver);
  }
  return y;
}

int THtmlTable::DrawRow(TCanvas& canvas, int rowIndex, const TRect& clip, int x, int y, bool& leftOver) {
  TCellList& row = *Rows.Items(rowIndex);
  const int next = y + row.RowHeight;
  ThtDocument* document = Document;
  const bool printing = document && document->Printing;
  const int scroll = document ? document->YOffset : 0;
  const int top = y - scroll;
  if (printing) {
    if (document->PrintedBefore(y + row.RowSpanHeight)) return next;
    const int half = CellSpacing / 2;
    const int pageHeight = clip.Bottom - clip.Top;
    const bool belowPageTop = top > clip.Top;
    if (row.BreakBefore) {
      // A page may start above the break, at a line of a cell spanning this row (or of a flow
      // beside the table) that the page before left over: the break was met there, or, with
      // nothing printed above it on this page, ends no page.
      const int at = static_cast<int>(RowBreakAt(y));
      if (belowPageTop && !document->Page.BreakMetBefore(at) && document->Page.PrintedAbove(at)) {
        document->Page.EndAt(at, true);
        return next;
      }
    } else if (row.AvoidInside) {
      if (belowPageTop && y + row.RowSpanHeight > document->Page.Bottom() && row.RowSpanHeight < pageHeight) {
        document->Page.EndAt(y, true);
        return next;
      }
      if (belowPageTop && next > document->Page.Bottom() && row.RowHeight < pageHeight) {
        document->Page.EndAt(y + half, true);
        return next;
      }
    } else if (row.BreakAfter) {
      const int at = static_cast<int>(RowBreakAt(next));
      if (clip.Top + scroll < next && at < document->Page.Bottom() && !document->Page.BreakMetBefore(at))
        document->Page.EndAt(at, true);
    }
    // A short row that would be cut waits for the next page, unless it already starts the
    // page: then it is drawn across the cut, so that paging always moves on.
    // On a page whose flows break apart, the row (and the rows after it, all lower) only
    // marks where the next page starts, and what stands beside the table stays on this page;
    // a row whose cells reach into the rows below it still ends the page for every flow, as
    // the rows it covers could otherwise end above this page's bottom unprinted. The rows of
    // the table cut into pages, and of a table with header or footer rows inside it, end the
    // page for every flow too: the footer rows go right below them.
    // The row's part above its first forced break must fit: the break cuts the row anyway.
    // The last row takes the spacing and the table's bottom border below it along: a page that
    // printed the row without them would go on with a page showing the border line alone. As
    // the row itself would fit, it ends the page for every flow (a row ending above the page's
    // bottom counts as printed on the pages after it).
    const int64_t rowEnd = int64_t{y} + row.RowSpanHeight;
    const int64_t tableEnd = BorderBoxBottom();
    const bool lastRow = rowIndex == Rows.Count() - 1;
    const int64_t mustFit = document->Page.FirstForcedBreak(y, lastRow ? std::max(rowEnd, tableEnd) : rowEnd);
    if (belowPageTop && MovesWhole(row) && mustFit > document->Page.Bottom()) {
      const bool rowsEndPage = document->Page.PrintedTable == this || (HeadOrFoot && document->Page.InsidePrintedTable()) ||
                               (lastRow && rowEnd <= document->Page.Bottom());
      if (document->Page.Plan.FlowsBreakApart && !rowsEndPage && row.RowSpanHeight == row.RowHeight) {
        document->Page.LeaveRowForNextPage(y);
        leftOver = true;
      } else {
        document->Page.EndAt(y, true);
      }
      return next;
    }
  }
  if (top + row.RowSpanHeight < clip.Top || top >= clip.Bottom || (printing && y >= document->Page.Bottom()))
    return next;
  // A short row that starts on this page, above the bottom of the page before, and ends below
  // it waited for this page whole: none of its lines was printed before, though they end
  // above that bottom.
  std::optional<TPrintedThroughScope> unprinted;
  if (printing && y < document->Page.Plan.PrintedThrough && document->Page.RowWaited(y)) unprinted.emplace(*document);
  const bool border = BorderWidth > 0;
  const TColor light = ResolveColor(BorderColorLight) | PaletteRGBFlag;
  const TColor dark = ResolveColor(BorderColorDark) | PaletteRGBFlag;
  int cellX = x;
  for (int c = 0; c < row.Count(); ++c) {
    TCellObj* cell = row.CellAt(c);
    if (cell && cell->IsReal()) cell->Draw(canvas, clip, cellX, y, CellSpacing, border, light, dark);
    if (c < static_cast<int>(Widths.size())) cellX = ClampFlowX(int64_t{cellX} + Widths[c]);
  }
  // Kept from the fill below the page's last line, as far as the page goes once its cells
  // are drawn (a forced break inside may have ended it higher).
  if (printing) document->Page.NotePrinted(std::min(y + row.RowSpanHeight, static_cast<int>(document->Page.Bottom())));
  return next;
}

void TCellObj::Draw(TCanvas& canvas, const TRect& clip, int x, int y, int cellSpacing, bool border, TColor light,
                    TColor dark) {
  const int scroll = Document ? Document->YOffset : 0;
  const bool printing = Document && Document->Printing;
  const int top = y - scroll;
  const TRect box{x + cellSpacing, top + cellSpacing, x + CellWidth, top + CellHeight};
  Cell->HotRect = box;
  Cell->CellTop = y;
  if (box.Top >= clip.Bottom) return;
  TRect padding{box.Left + BrdLeft, box.Top + BrdTop, box.Right - BrdRight, box.Bottom - BrdBottom};
  padding = LimitToClip(padding, clip, 2);
  const bool inBand = box.Top < clip.Bottom + DrawBand && box.Bottom > clip.Top - DrawBand;
  const bool noOutput = Document && Document->NoOutput;

  if (!noOutput && Cell->HasBackground && (!printing || (Document && Document->PrintTableBackground))) {
    TRect fill = padding;
    if (!HasBorderStyle) {
      if (BrdLeft > 0) --fill.Left;
      if (BrdTop > 0) --fill.Top;
      if (BrdRight > 0) ++fill.Right;
      if (BrdBottom > 0) ++fill.Bottom;
    } else if (border) {
      fill = TRect{fill.Left - 1, fill.Top - 1, fill.Right + 1, fill.Bottom + 1};
    }
    fill = fill.Intersect(LimitToClip(box, clip, 2));
    if (!fill.IsEmpty())
      PaintCellPart([&] {
        canvas.Brush().SetStyle(bsSolid);
        canvas.Brush().SetColor(ResolveColor(Cell->CellBackground) | PaletteRGBFlag);
        canvas.FillRect(fill);
      });
  }
  // A background image that cannot be drawn is dropped with its tiles.
  if (!noOutput && Background && Background->Image &&
      (!printing || (Document && Document->PrintTableBackground)) &&
      !PaintCellPart([&] { DrawBackgroundImage(canvas, padding, clip); }))
    Background->Image.reset();

  if (!inBand) return;
  if (!noOutput && Cell->Count() > 0)
    PaintCellPart([&] {
      TClipScope scope(canvas);
      canvas.Handle().IntersectClipRect(LimitToClip(box, clip, 2));
      const int contentX = x + cellSpacing + BrdLeft + PadLeft;
      const int contentY = y + cellSpacing + BrdTop + PadTop + VOffset;
      if (printing && static_cast<size_t>(Cell->Count()) >= TSectionPageIndex::IndexedLength)
        DrawContentPagePart(canvas, clip, ContentWidth(cellSpacing), contentX, contentY);
      else
        Cell->Draw(canvas, clip, ContentWidth(cellSpacing), contentX, contentY, 0, 0);
    });
  Cell->CellTop = y;
  if (!noOutput && (Cell->Count() > 0 || ShowEmpty))
    PaintCellPart([&] { DrawBorders(canvas, box, clip, border, light, dark); });
}

void TCellObj::DrawContentPagePart(TCanvas& canvas, const TRect& clip, int width, int x, int y) {
  Cell->BeginDraw(width, x, y);
  const size_t count = static_cast<size_t>(Cell->Count());
  if (!pageIndex_) pageIndex_ = std::make_unique<TSectionPageIndex>();
  if (!pageIndex_->IsFor(Document->LayoutPass, count)) {
    std::vector<TSectionBase*> sections;
    sections.reserve(count);
    for (size_t i = 0; i < count; ++i) sections.push_back(Cell->Items(static_cast<int>(i)));
    pageIndex_->Build(std::move(sections), Document->LayoutPass);
  }
  pageIndex_->DrawPage(*Document, canvas, clip, *Cell->IndentManager, x, 0, 0);
}

void TCellObj::DrawBorders(TCanvas& canvas, const TRect& box, const TRect& clip, bool border, TColor light,
                           TColor dark) {
  if (BrdLeft + BrdTop + BrdRight + BrdBottom == 0) return;
  std::array<TColor, 4> colors{};
  std::array<uint8_t, 4> styles{};
  if (HasBorderStyle) {
    colors = {BorderColors[3], BorderColors[0], BorderColors[1], BorderColors[2]};
    styles = {BorderStyles[3], BorderStyles[0], BorderStyles[1], BorderStyles[2]};
  } else if (border) {
    // A plain BORDER: the cell looks sunk into the table.
    colors = {dark, dark, light, light};
    styles = {bssSolid, bssSolid, bssSolid, bssSolid};
  } else {
    return;
  }
  // A cell cut by the clip rectangle is drawn as a box that ends just outside it, its top
  // and bottom sides out of sight: the coordinates stay near the visible area however tall
  // the cell or the page is.
  TRect outer = box;
  TRect inner{box.Left + BrdLeft, box.Top + BrdTop, box.Right - BrdRight, box.Bottom - BrdBottom};
  const int reach = std::max(BrdTop, BrdBottom) + 4;
  if (outer.Top < clip.Top - reach) {
    outer.Top = clip.Top - reach;
    inner.Top = outer.Top + BrdTop;
  }
  if (outer.Bottom > clip.Bottom + reach) {
    outer.Bottom = clip.Bottom + reach;
    inner.Bottom = outer.Bottom - BrdBottom;
  }
  PaintBoxBorder(canvas, outer, inner, colors, styles, clNone, Document && Document->Printing);
}

void TCellObj::DrawBackgroundImage(TCanvas& canvas, const TRect& paddingBox, const TRect& clip) {
  if (!Document || !Document->ShowImages || !Background || !Background->Image) return;
  TileBackgroundImage(canvas, *Background->Image, Background->Pos, paddingBox, clip);
}
