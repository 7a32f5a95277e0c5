// The bands of a page while a table with header or footer rows is cut into pages. The
// table's drawing sets its part record's kind; the loop below draws the band that kind asks
// for, and draws again while the table asks for more on the same page:
//   header rows at the top of the page, then the body below them (a first pass that lets the
//   table choose where the body stops, then the pass that draws it), then the footer rows
//   right below the last body row of the page.
// A table with header or footer rows nested in that table's cells, whose body the page's end
// cuts, repeats its rows too: its footer rows right below the last body row, above the footer
// rows of the tables around it, and its header rows on the next page below theirs.
#include <bitset>
#include <limits>

#include "html/document/model/Document.h"
#include "html/document/paging/PageRenderer.h"
#include "html/document/tables/HtmlTable.h"
#include "platform/gdi/canvas/Canvas.h"
#include "platform/gdi/dc/MeasureDC.h"
#include "platform/gdi/regions/Region.h"

namespace {
void SelectClip(TCanvas& canvas, const TRect& rect) {
  const TRegion region = TRegion::FromRect(rect);
  canvas.Handle().SelectClipRgn(&region);
}

// A header or footer band shows the table's rows alone (TPageCut::TPlan::BandTable).
class TTableBandScope {
 public:
  TTableBandScope(ThtDocument& document, const THtmlTable& table) : document_(document) {
    document_.Page.Plan.BandTable = &table;
  }
  ~TTableBandScope() { document_.Page.Plan.BandTable = nullptr; }
  TTableBandScope(const TTableBandScope&) = delete;
  TTableBandScope& operator=(const TTableBandScope&) = delete;

 private:
  ThtDocument& document_;
};
}  // namespace

int TPageRenderer::DrawTableBand(TCanvas& canvas, const THtmlTable& table, int start, int height, int top) {
  const TRect band{page_.Left, top, page_.Right, top + height};
  SelectClip(canvas, TRect{0, band.Top, width_ + 1, band.Bottom});
  copy_->SetYOffset(start - top);
  TTableBandScope bandOnly(*copy_, table);
  DrawInto(canvas, band, width_);
  return height;
}

int TPageRenderer::DrawNestedHeaders(TCanvas& canvas, int top) {
  for (const THtmlTable* table : nestedHeaders_)
    top += DrawTableBand(canvas, *table, table->HeaderBandStart(), table->HeaderBandHeight(), top);
  return top;
}

void TPageRenderer::DrawNestedFooters(TCanvas& canvas) {
  nestedFootersHeight_ = 0;
  if (nestedCut_.empty()) return;
  const int pageBottom = copy_->Page.Bottom();
  const int yOffset = copy_->YOffset;
  // The innermost table's footer rows first, right below its last row.
  for (auto table = nestedCut_.rbegin(); table != nestedCut_.rend(); ++table)
    if ((*table)->FootStartRow >= 0)
      nestedFootersHeight_ += DrawTableBand(canvas, **table, (*table)->FooterBandStart(), (*table)->FooterBandHeight(),
                                            pageBottom - yOffset + nestedFootersHeight_);
  copy_->SetYOffset(yOffset);
  copy_->Page.KeepBottom(pageBottom);
}

void TPageRenderer::DrawBands(TCanvas& canvas) {
  TTablePartRec* record = PartRecord();
  nestedFootersHeight_ = 0;
  uint8_t kind = record ? record->PartKind : uint8_t{tpNormal};
  if (kind == tpBodyDraw) record->PartKind = kind = tpNormal;
  // Every kind is drawn at most once on a page: a table that leaves its record unchanged
  // (for example not drawn by a pass at all) cannot keep the page from ending.
  std::bitset<8> drawn;
  for (;;) {
    drawn.set(kind & 7);
    switch (kind) {
      case tpHeader:
        // The page begins with the header band, then those of the nested tables it goes on with.
        DrawNestedHeaders(canvas, page_.Top + DrawTableBand(canvas, *copy_->Page.PrintedTable, record->PartStart,
                                                            record->PartHeight, page_.Top));
        break;
      case tpBody:
      case tpBodyNext: {
        if (kind == tpBodyNext && !nestedHeaders_.empty()) DrawNestedHeaders(canvas, page_.Top);
        TRect band = page_;
        band.Top = copy_->Page.Bottom() - 1 - copy_->YOffset;
        copy_->SetYOffset(record->PartStart - band.Top);
        // The first pass only decides where the body stops on this page: it draws on a
        // canvas that keeps nothing, so the page holds each row once.
        TCanvas firstPass(std::make_unique<TMeasureDC>());
        // A body continued without header rows is a body below a header of no height: the
        // first pass makes room for the footer rows below it as well.
        record->PartKind = tpBody;
        DrawFlows(firstPass, band, 3 * width_, std::numeric_limits<int>::max());
        record->PartKind = tpBodyDraw;
        drawn.set(tpBodyDraw);
        const int bodyBottom = copy_->Page.Bottom();
        band.Bottom = bodyBottom - copy_->YOffset + 1;
        SelectClip(canvas, TRect{0, band.Top, width_ + 1, band.Bottom});
        DrawFlows(canvas, band, width_, bodyBottom);
        FillBelowPageBottom(canvas);
        DrawNestedFooters(canvas);
        break;
      }
      case tpFooter: {
        // The footer rows right below the last body row of the page (and the footer rows of
        // the nested tables there).
        const int pageBottom = copy_->Page.Bottom();
        DrawTableBand(canvas, *copy_->Page.PrintedTable, record->PartStart, record->PartHeight,
                      pageBottom - copy_->YOffset + nestedFootersHeight_);
        copy_->Page.KeepBottom(pageBottom);
        break;
      }
      default:
        DrawPlainPage(canvas);
        DrawNestedFooters(canvas);
        break;
    }
    record = PartRecord();
    if (!record) return;
    kind = record->PartKind;
    if (kind == tpBodyDraw) {
      // The second pass did not reach the table: the next page continues it as usual.
      record->PartKind = tpNormal;
      return;
    }
    if ((kind != tpBody && kind != tpFooter) || drawn.test(kind & 7)) return;
  }
}
