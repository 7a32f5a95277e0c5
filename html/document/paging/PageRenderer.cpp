/*
 * Pages a printing copy of a document into metafiles, one page per call. Construction only sets
 * the copy up. The first Measure, NextPage or SkipPage lays the copy out once on a measuring
 * canvas, collects its page items and builds the planner, and every later call reuses that work.
 * For each page the planner chooses the window first; when the page is recorded it is then drawn
 * as background, header bands, the page's part of the body and footer bands, each clipped to its
 * own strip. The copy's page number advances with every page chosen, and Rewind puts it back
 * together with the planner.
 */
#include "html/document/paging/PageRenderer.h"

#include <algorithm>

#include "html/document/model/Document.h"
#include "html/document/tables/HtmlTable.h"
#include "html/foundation/globals/EngineGlobals.h"
#include "platform/gdi/dc/MeasureDC.h"
#include "platform/gdi/metafile/MetafileCanvas.h"
#include "platform/gdi/regions/Region.h"

TPageRenderer::TPageRenderer(const ThtDocument& document, int width, int height, TPageBlockWidth blockWidth)
    : TPageRenderer(std::make_unique<ThtDocument>(document), width, height, blockWidth) {}

TPageRenderer::TPageRenderer(std::unique_ptr<ThtDocument> copy, int width, int height, TPageBlockWidth blockWidth)
    : copy_(std::move(copy)), width_(width), height_(height), blockWidth_(blockWidth) {
  copy_->NoOutput = false;
  copy_->Printing = true;
  copy_->WidenBlocksToContent = blockWidth == TPageBlockWidth::WidenToContent;
  copy_->Page.End();
  // Kept so that Rewind can give the copy back the page number it started with.
  firstPageNumber_ = copy_->PageNumber;
  // An empty copy, or a width or height below 1, makes the renderer done at once, so NextPage
  // answers null without any layout.
  done_ = NothingToPage();
}

std::unique_ptr<TPageRenderer> TPageRenderer::Resized(std::unique_ptr<TPageRenderer> used, int width, int height,
                                                     TPageBlockWidth blockWidth) {
  // The copy is moved out before the used renderer is freed, so its destructor no longer owns it.
  std::unique_ptr<ThtDocument> copy = std::move(used->copy_);
  used.reset();
  // Paging moved the copy's offset; a copy of the source starts at its top.
  copy->YOffset = 0;
  return std::make_unique<TPageRenderer>(ThtDocument::TakeOver(std::move(*copy)), width, height, blockWidth);
}

TPageRenderer::~TPageRenderer() = default;

bool TPageRenderer::NothingToPage() const noexcept { return copy_->Count() == 0 || width_ < 1 || height_ < 1; }

void TPageRenderer::Rewind() noexcept {
  if (planner_) planner_->Rewind();
  copy_->PageNumber = firstPageNumber_;
  done_ = NothingToPage();
}

void TPageRenderer::SetShownScale(double scale) { copy_->PrintedPictures.SetShownScale(scale); }

const TLeftOutPictures& TPageRenderer::LeftOutPictures() const { return copy_->LeftOutPictures; }

std::unique_ptr<TMetafile> TPageRenderer::NextPage() { return done_ ? nullptr : Advance(true); }

bool TPageRenderer::SkipPage() {
  if (done_) return false;
  Advance(false);
  return true;
}

std::unique_ptr<TMetafile> TPageRenderer::Advance(bool record) {
  done_ = true;  // stays so when the page raises
  LayOut();
  const TPageWindow window = planner_->Next();
  std::unique_ptr<TMetafile> page = record ? MakePage(window) : nullptr;
  // The number advances only after the page is drawn, so the drawing sees the page's own number:
  // the first page uses firstPageNumber_.
  ++copy_->PageNumber;
  done_ = planner_->Done();
  return page;
}

void TPageRenderer::LayOut() {
  // A planner means the copy is already laid out, so Measure followed by the pages costs one
  // layout.
  if (planner_) return;
  // On a canvas that records nothing: the fonts every run selects while it is measured
  // would otherwise all go into the first page's metafile.
  TCanvas canvas(std::make_unique<TMeasureDC>());
  int cursor = 0;
  neededWidth_ = 0;
  documentHeight_ = copy_->DoLogic(canvas, 0, width_, height_, neededWidth_, cursor);
  items_ = std::make_unique<TPageItems>(height_);
  copy_->CollectPageItems(canvas, *items_);
  items_->Finish();
  // The planner keeps a reference to items_. Because planner_ is declared after items_, it is
  // destroyed first.
  planner_ = std::make_unique<TPagePlanner>(*items_);
}

TSize TPageRenderer::Measure() {
  if (width_ < 1) return {0, 0};
  LayOut();
  return {neededWidth_, documentHeight_};
}

std::unique_ptr<TMetafile> TPageRenderer::MakePage(const TPageWindow& window) {
  ++pageDraws_;
  auto metafile = std::make_unique<TMetafile>();
  metafile->SetWidth(width_);
  metafile->SetHeight(height_);
  TMetafileCanvas canvas(*metafile);
  DrawPage(canvas, window);
  canvas.Close();
  return metafile;
}

void TPageRenderer::DrawPage(TCanvas& canvas, const TPageWindow& window) {
  FillBackground(canvas, TRect{0, 0, width_ + 1, height_});
  copy_->Page.Begin(*items_, planner_->Pages(),
                    {window.Index, window.Top, window.PaintBottom, window.ShownBefore, window.BodyY});
  for (const TPageBand& band : window.Headers) DrawBand(canvas, band, true);
  // The part of the document the page shows, below the header bands.
  const int bodyBottom = static_cast<int>(std::min<int64_t>(
      int64_t{window.BodyY} + (int64_t{window.PaintBottom} - window.Top), height_));
  // This offset maps document Y Top onto page Y BodyY: Top 1000 with BodyY 40 gives offset 960.
  copy_->SetYOffset(window.Top - window.BodyY);
  DrawInto(canvas, TRect{0, window.BodyY, width_, bodyBottom});
  for (const TPageBand& band : window.Footers) DrawBand(canvas, band, false);
  copy_->Page.End();
}

void TPageRenderer::DrawBand(TCanvas& canvas, const TPageBand& band, bool header) {
  copy_->SetYOffset(band.Top - band.PageY);
  // BeginBand and EndBand bracket the draw so that only that table's rows are drawn into the
  // strip.
  copy_->Page.BeginBand(*items_->Tables()[static_cast<size_t>(band.Table)].Table, header);
  DrawInto(canvas, TRect{0, band.PageY, width_, band.PageY + band.Height});
  copy_->Page.EndBand();
}

void TPageRenderer::DrawInto(TCanvas& canvas, const TRect& rect) {
  // A strip of zero or negative height, such as an empty band, draws nothing.
  if (rect.Top >= rect.Bottom) return;
  // The clip limits only the height; it spans the whole width plus one pixel.
  const TRegion region = TRegion::FromRect(TRect{0, rect.Top, width_ + 1, rect.Bottom});
  canvas.Handle().SelectClipRgn(&region);
  copy_->Draw(canvas, rect, width_, 0, 0, 0, 0);
  // The clip is cleared so that the next strip drawn is not limited by this one.
  canvas.Handle().SelectClipRgn(nullptr);
}

void TPageRenderer::FillBackground(TCanvas& canvas, const TRect& rect) {
  canvas.Brush().SetColor(static_cast<TColor>(ResolveColor(copy_->BackgroundColor)));
  canvas.Brush().SetStyle(bsSolid);
  canvas.FillRect(rect);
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
