// Cutting a document into page metafiles of Width x Height screen pixels.
//
// The pages are drawn from a printing copy of the document, laid out once on a measuring
// canvas; the document itself keeps its layout, scroll position and selection. After the
// layout one walk over the copy collects what it offers the paging (TPageItems: lines, rows
// and blocks that must not be cut, forced breaks, the bands of repeated table rows), and each
// page's part of the document is chosen from that alone (TPagePlanner), before the page is
// drawn: drawing moves no page's end, and each page is drawn once.
//
// A page is filled with the document's background colour; the header bands of the tables
// whose rows repeat come first, then the part of the document the page shows (each line,
// row and picture on the page its planner chose, boxes as far as the page shows them), then
// the footer bands right below the last body row of their table.
#pragma once

#include <memory>
#include <vector>

#include "html/document/paging/PageBlockWidth.h"
#include "html/document/paging/PagePlanner.h"
#include "platform/gdi/geometry/Geometry.h"

class TCanvas;
class TLeftOutPictures;
class TMetafile;
class ThtDocument;

class TPageRenderer {
 public:
  // Makes the printing copy; nothing is laid out or drawn yet.
  TPageRenderer(const ThtDocument& document, int width, int height,
                TPageBlockWidth blockWidth = TPageBlockWidth::WidenToContent);
  // Pages a printing copy that the caller made (ThtDocument::TakeOver).
  TPageRenderer(std::unique_ptr<ThtDocument> copy, int width, int height,
                TPageBlockWidth blockWidth = TPageBlockWidth::WidenToContent);
  // The same document paged at another size or block width, from the used renderer alone
  // (its source may be gone): the renderer is freed and its copy taken over by a new one
  // (ThtDocument::TakeOver). The pages are those of a copy of the source made for these pages.
  static std::unique_ptr<TPageRenderer> Resized(std::unique_ptr<TPageRenderer> used, int width, int height,
                                                TPageBlockWidth blockWidth);
  // Frees the copy.
  ~TPageRenderer();
  TPageRenderer(const TPageRenderer&) = delete;
  TPageRenderer& operator=(const TPageRenderer&) = delete;

  // The next page, owned by the caller; nil once the document is done. An exception passes
  // on with the page under construction freed; the renderer is done after it.
  std::unique_ptr<TMetafile> NextPage();
  // Goes past the next page as NextPage would, without drawing it; false once the document
  // is done.
  bool SkipPage();
  bool Done() const { return done_; }
  // Lays the copy out for the pages unless that is done, and answers the width of its widest
  // content (not capped to the page width) and its height. The pages are then drawn from
  // this layout: measuring first costs no second layout.
  TSize Measure();
  // Starts again at the first page of the same layout (after counting the pages, say).
  // Allocates nothing, so that a guard may rewind while a failed allocation passes.
  void Rewind() noexcept;
  // The scale the pages will be shown at (below 1 when they are shrunk to fit the paper):
  // the pictures go into them at the resolution that scale needs (TPrintedPictures).
  void SetShownScale(double scale);
  // The pictures the copy left out for their size so far, with why.
  const TLeftOutPictures& LeftOutPictures() const;
  // How often a page was drawn since the renderer was made: once for each page made.
  int PageDraws() const { return pageDraws_; }
  // What the pages are planned from, once the copy is laid out (Measure, the first page).
  const TPageItems* PageItems() const { return items_.get(); }
  int Width() const { return width_; }
  int Height() const { return height_; }
  TPageBlockWidth BlockWidth() const { return blockWidth_; }

 private:
  // One page: chosen, and drawn into a metafile when record is set.
  std::unique_ptr<TMetafile> Advance(bool record);
  std::unique_ptr<TMetafile> MakePage(const TPageWindow& window);
  void DrawPage(TCanvas& canvas, const TPageWindow& window);
  // The rows of a table's band, alone, at their place on the page.
  void DrawBand(TCanvas& canvas, const TPageBand& band, bool header);
  // Draws the document's part that lies in the rectangle of the page, clipped to it.
  void DrawInto(TCanvas& canvas, const TRect& rect);
  // Lays the copy out and collects its page items.
  void LayOut();
  bool NothingToPage() const noexcept;
  void FillBackground(TCanvas& canvas, const TRect& rect);

  std::unique_ptr<ThtDocument> copy_;
  int width_, height_;
  TPageBlockWidth blockWidth_;
  std::unique_ptr<TPageItems> items_;
  std::unique_ptr<TPagePlanner> planner_;
  int documentHeight_ = 0;
  int neededWidth_ = 0;
  int firstPageNumber_ = 0;
  bool done_ = false;
  int pageDraws_ = 0;
};

using TPageMetafileList = std::vector<std::unique_ptr<TMetafile>>;

// Every page of the document in page order, owned by the caller. An exception while a page
// is made frees the pages made so far and passes on.
TPageMetafileList RenderPageMetafiles(const ThtDocument& document, int width, int height);
// How many pages RenderPageMetafiles makes, found without drawing any of them.
int CountPages(const ThtDocument& document, int width, int height);
