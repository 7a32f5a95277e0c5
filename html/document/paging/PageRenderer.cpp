#include "html/document/paging/PageRenderer.h"

#include <algorithm>

#include "html/document/model/Document.h"
#include "html/document/paging/InkDC.h"
#include "html/document/tables/HtmlTable.h"
#include "html/foundation/globals/EngineGlobals.h"
#include "platform/gdi/dc/MeasureDC.h"
#include "platform/gdi/metafile/MetafileCanvas.h"

TPageRenderer::TPageRenderer(const ThtDocument& document, int width, int height, TPageBlockWidth blockWidth)
    : TPageRenderer(std::make_unique<ThtDocument>(document), width, height, blockWidth) {}

TPageRenderer::TPageRenderer(std::unique_ptr<ThtDocument> copy, int width, int height, TPageBlockWidth blockWidth)
    : copy_(std::move(copy)),
      width_(width),
      height_(height),
      blockWidth_(blockWidth),
      page_{0, 0, width, height} {
  copy_->NoOutput = false;
  copy_->Printing = true;
  copy_->WidenBlocksToContent = blockWidth == TPageBlockWidth::WidenToContent;
  copy_->Page.PrintedTable = nullptr;
  copy_->Page.TablePartRec = nullptr;
  copy_->Page.Breaks = nullptr;
  firstPageNumber_ = copy_->PageNumber;
  done_ = NothingToPage();
}

std::unique_ptr<TPageRenderer> TPageRenderer::Resized(std::unique_ptr<TPageRenderer> used, int width, int height,
                                                     TPageBlockWidth blockWidth) {
  std::unique_ptr<ThtDocument> copy = std::move(used->copy_);
  used.reset();
  // Paging moved the copy's offset; a copy of the source starts at its top.
  copy->YOffset = 0;
  return std::make_unique<TPageRenderer>(ThtDocument::TakeOver(std::move(*copy)), width, height, blockWidth);
}

bool TPageRenderer::NothingToPage() const { return copy_->Count() == 0 || width_ < 1 || height_ < 1; }

void TPageRenderer::Rewind() {
  // Only the record carried to the next page can be in the middle of a table; every other
  // table finished its part on the pages already made.
  if (TTablePartRec* record = PartRecord()) record->PartKind = tpNormal;
  copy_->Page.TablePartRec = nullptr;
  copy_->Page.PrintedTable = nullptr;
  copy_->PageNumber = firstPageNumber_;
  pageTop_ = 0;
  printedThrough_ = std::numeric_limits<int>::min();
  rowsWaiting_.clear();
  nestedHeaders_.clear();
  done_ = NothingToPage();
}

void TPageRenderer::SetShownScale(double scale) { copy_->PrintedPictures.SetShownScale(scale); }

const TLeftOutPictures& TPageRenderer::LeftOutPictures() const { return copy_->LeftOutPictures; }

TPageRenderer::~TPageRenderer() = default;

TTablePartRec* TPageRenderer::PartRecord() const { return copy_->Page.TablePartRec; }

TPageRenderer::TPartState TPageRenderer::SavePartState() const {
  TPartState state;
  state.Record = PartRecord();
  state.Table = copy_->Page.PrintedTable;
  if (state.Record) {
    state.Kind = state.Record->PartKind;
    state.Start = state.Record->PartStart;
    state.Height = state.Record->PartHeight;
  }
  return state;
}

void TPageRenderer::RestorePartState(const TPartState& state) {
  TTablePartRec* now = PartRecord();
  // A table that began to be paged on the page starts again from its first kind.
  if (now && now != state.Record) now->PartKind = tpNormal;
  copy_->Page.PrintedTable = state.Table;
  copy_->Page.TablePartRec = state.Record;
  if (state.Record) {
    state.Record->PartKind = state.Kind;
    state.Record->PartStart = state.Start;
    state.Record->PartHeight = state.Height;
  }
}

std::unique_ptr<TMetafile> TPageRenderer::NextPage() { return done_ ? nullptr : Advance(true); }

bool TPageRenderer::SkipPage() {
  if (done_) return false;
  Advance(false);
  return true;
}

std::unique_ptr<TMetafile> TPageRenderer::Advance(bool record) {
  done_ = true;  // stays so when the page raises
  const TPartState before = SavePartState();
  // A page that goes on cutting a table with header or footer rows: the first pass of its
  // body band (DrawBands) chooses where the page ends, before the bands are drawn.
  const bool bandPage = before.Record && before.Kind != tpNormal && before.Kind != tpBodyDraw;
  flowsBreakApart_ = true;
  pageBottomCap_ = std::numeric_limits<int>::max();
  cutForced_ = false;
  LayOut();
  if (!bandPage && breaks_.Reaches(pageTop_, int64_t{pageTop_} + height_)) DecideEnd(before);
  std::unique_ptr<TMetafile> page = MakePage(record);
  if (!bandPage && PrintedBelowEnd()) {
    // The layout showed no place where this page's end moves up beside another flow: decided
    // now, from where it ended, the page is drawn again.
    RestorePartState(before);
    pageBottomCap_ = flowsBottom_;
    DecideEnd(before);
    page = MakePage(record);
  } else if (!cutForced_ && EndsAtTop()) {
    // Nothing ended the page below its top: it is drawn again, cut at its full height.
    RestorePartState(before);
    cutForced_ = true;
    page = MakePage(record);
  }
  int next = flowsNextTop_;
  if (cutForced_) next = copy_->Page.Bottom() > pageTop_ ? copy_->Page.Bottom() : pageTop_ + height_;
  // A table whose body goes on on the next page goes on where the next page starts, when a
  // line beside it was left for that page above the body's stop; the nested tables this page
  // cut go on there too.
  const TTablePartRec* part = PartRecord();
  nestedHeaders_.clear();
  if (copy_->Page.PrintedTable && part && (part->PartKind == tpHeader || part->PartKind == tpBodyNext)) {
    copy_->Page.PrintedTable->ContinueBodyFrom(next);
    nestedHeaders_ = nestedCut_;
  }
  printedThrough_ = std::max(printedThrough_, static_cast<int>(copy_->Page.Bottom()));
  rowsWaiting_ = std::move(flowsRowsLeft_);
  ++copy_->PageNumber;
  pageTop_ = next;
  // The rest of the document makes a page only when something of it prints: what follows a
  // forced break, or the margins below a table that ended the page before its last row's
  // border, may be nothing but empty room.
  done_ = pageTop_ >= documentHeight_ || (pageTop_ + int64_t{height_} >= documentHeight_ && !LastPagePrints());
  return page;
}

void TPageRenderer::DecideEnd(const TPartState& before) {
  // Each walk that printed lines below where the page ended walks it again ending there from
  // the start; the bottom only moves up, so this ends. A few walks are the most that real
  // pages need, and after them the page keeps one bottom for all flows.
  constexpr int kMostWalks = 8;
  auto walk = [&] {
    ++decidingWalks_;
    DrawPageUnrecorded();
    RestorePartState(before);
  };
  for (int walks = 1;; ++walks) {
    walk();
    if (!PrintedBelowEnd()) break;
    if (walks < kMostWalks) {
      pageBottomCap_ = flowsBottom_;
    } else {
      flowsBreakApart_ = false;
      walk();
      break;
    }
  }
  // Nothing could end this page below its top: it is cut at its full height, nothing moving.
  cutForced_ = EndsAtTop();
}

bool TPageRenderer::LastPagePrints() {
  ++decidingWalks_;
  const TPartState before = SavePartState();
  TInkDC ink(TSize{width_, height_});
  TCanvas canvas(&ink);
  copy_->SetYOffset(pageTop_);
  DrawCutAtFullHeight(canvas);
  RestorePartState(before);
  return ink.Inked();
}

bool TPageRenderer::EndsAtTop() const {
  if (flowsNextTop_ != pageTop_) return flowsNextTop_ < pageTop_;
  const int printedBefore = std::max(pageTop_, printedThrough_);
  return !(flowsBottom_ > printedBefore && flowsLowest_ > printedBefore && breaks_.ForcedAt(flowsBottom_));
}

bool TPageRenderer::PrintedBelowEnd() const {
  const int startBottom = std::min(pageTop_ + height_, pageBottomCap_);
  return flowsBreakApart_ && flowsLowest_ > flowsBottom_ && flowsBottom_ < startBottom;
}

std::unique_ptr<TMetafile> TPageRenderer::MakePage(bool record) {
  ++pageDraws_;
  if (!record) {
    DrawPageUnrecorded();
    return nullptr;
  }
  auto metafile = std::make_unique<TMetafile>();
  metafile->SetWidth(width_);
  metafile->SetHeight(height_);
  TMetafileCanvas canvas(*metafile);
  DrawPage(canvas);
  canvas.Close();
  return metafile;
}

void TPageRenderer::LayOut() {
  if (laidOut_) return;
  // On a canvas that records nothing: the fonts every run selects while it is measured
  // would otherwise all go into the first page's metafile.
  TCanvas canvas(std::make_unique<TMeasureDC>());
  int cursor = 0;
  neededWidth_ = 0;
  documentHeight_ = copy_->DoLogic(canvas, 0, width_, height_, neededWidth_, cursor);
  breaks_ = TBreaksBesideFlows(height_);
  for (int i = 0; i < copy_->Count(); ++i) copy_->Items(i)->NoteBreaks(breaks_, false);
  breaks_.Finish();
  copy_->Page.Breaks = &breaks_;
  laidOut_ = true;
}

TSize TPageRenderer::Measure() {
  if (width_ < 1) return {0, 0};
  LayOut();
  return {neededWidth_, documentHeight_};
}

void TPageRenderer::DrawPageUnrecorded() {
  TCanvas canvas(std::make_unique<TMeasureDC>());
  DrawPage(canvas);
}

void TPageRenderer::DrawPage(TCanvas& canvas) {
  LayOut();
  // A page on which no flow is drawn (DrawFlows) ends where nothing moves.
  flowsNextTop_ = std::numeric_limits<int>::min();
  flowsRowsLeft_.clear();
  nestedCut_.clear();
  copy_->SetYOffset(pageTop_);
  FillBackground(canvas, TRect{0, 0, width_ + 1, height_});
  if (cutForced_) {
    DrawCutAtFullHeight(canvas);
    FillBelowPageBottom(canvas);
  } else {
    DrawBands(canvas);
  }
}

void TPageRenderer::DrawCutAtFullHeight(TCanvas& canvas) {
  // The document as it lies between the page's top and its full height.
  copy_->Page.Plan = {};
  copy_->Page.Plan.PrintedThrough = printedThrough_;
  copy_->Page.Plan.CutForced = true;
  DrawInto(canvas, page_, width_);
  copy_->Page.Plan = {};
}

void TPageRenderer::DrawPlainPage(TCanvas& canvas) {
  DrawFlows(canvas, page_, width_, pageBottomCap_);
  FillBelowPageBottom(canvas);
}

void TPageRenderer::DrawFlows(TCanvas& canvas, const TRect& rect, int clipWidth, int cap) {
  copy_->Page.Plan = {flowsBreakApart_, cap, printedThrough_, rowsWaiting_, false, nullptr};
  DrawInto(canvas, rect, clipWidth);
  flowsBottom_ = copy_->Page.Bottom();
  flowsLowest_ = copy_->Page.LowestPrinted();
  flowsNextTop_ = copy_->Page.NextPageTop();
  flowsRowsLeft_ = copy_->Page.RowsLeft();
  nestedCut_.clear();
  for (THtmlTable* table : copy_->Page.NestedTables())
    if (table->BodyGoesOnBelow(flowsBottom_)) nestedCut_.push_back(table);
  copy_->Page.Plan = {};
}

void TPageRenderer::DrawInto(TCanvas& canvas, const TRect& rect, int clipWidth) {
  copy_->Draw(canvas, rect, clipWidth, 0, 0, 0, 0);
}

void TPageRenderer::FillBackground(TCanvas& canvas, const TRect& rect) {
  if (rect.Top >= rect.Bottom) return;
  canvas.Brush().SetColor(static_cast<TColor>(ResolveColor(copy_->BackgroundColor)));
  canvas.Brush().SetStyle(bsSolid);
  canvas.FillRect(rect);
}

void TPageRenderer::FillBelowPageBottom(TCanvas& canvas) {
  FillBackground(canvas, TRect{0, copy_->Page.PrintedPageEnd() - copy_->YOffset, width_ + 1, height_ + 1});
}

TPageMetafileList RenderPageMetafiles(const ThtDocument& document, int width, int height) {
  TPageMetafileList pages;
  TPageRenderer renderer(document, width, height);
  while (std::unique_ptr<TMetafile> page = renderer.NextPage()) pages.push_back(std::move(page));
  return pages;
}

int CountPages(const ThtDocument& document, int width, int height) {
  TPageRenderer renderer(document, width, height);
  int count = 0;
  while (renderer.SkipPage()) ++count;
  return count;
}
