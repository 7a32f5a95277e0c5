// Cutting a document into page metafiles of Width x Height screen pixels.
//
// The pages are drawn from a printing copy of the document, laid out once on a measuring
// canvas; the document itself keeps its layout, scroll position and selection. Every
// page is filled with the document's background colour, the copy is drawn with the page's
// top at Y 0, and what lies below the page's last line is filled again. The drawing code
// chooses where the page ends: a section that the page bottom would cut and that may move
// moves it up to its own top and waits for the next page (see TPageCut),
// and a table with header or footer rows hands the loop the bands to draw through its part
// record (TablePartRec.h).
//
// No line of text is cut in two, in whichever flow it stands. The flows break apart: a line
// or a short table row that the page bottom would cut only marks where the next page starts,
// the lines and rows beside it that fit stay on this page, and the next page, starting at the
// highest of them left over, leaves out what this page printed (lines, rules, boxes and
// rows). A table cut into bands goes on there too: its header band comes first, and its body
// band starts at that line (THtmlTable::ContinueBodyFrom). The text of a line taller than the
// page is written on the page that shows it whole.
//
// Each page is drawn once, with its end decided. Drawn in document order, a section that
// ends the page where it stands (a forced break, a table that moves whole) ends it before
// anything below it is drawn, except beside another flow: a forced break in a table cell
// comes after the lines of the cell to its left. The places where that can be are known from
// the layout (TBreaksBesideFlows); a page that reaches one is first walked on a canvas that
// records nothing until no line is left printed below where it ends, and then drawn.
//
// A forced break that only empty boxes follow (a trailing empty page-break-before block, the
// body's bottom margin after a page-break-after) makes no page: the page it would start is
// made only when something on it prints.
//
// Paging always ends and drops nothing: a page whose bottom does not get below its top (an
// element that may move but is taller than the page) is drawn with nothing moving, cut at
// the full page height.
#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

#include "html/document/model/BreaksBesideFlows.h"
#include "html/document/paging/PageBlockWidth.h"
#include "html/foundation/shared/TablePartRec.h"
#include "platform/gdi/geometry/Geometry.h"

class TCanvas;
class THtmlTable;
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
  // Goes past the next page as NextPage would, drawing it on a measuring canvas that records
  // nothing; false once the document is done.
  bool SkipPage();
  bool Done() const { return done_; }
  // Lays the copy out for the pages unless that is done, and answers the width of its widest
  // content (not capped to the page width) and its height. The pages are then drawn from
  // this layout: measuring first costs no second layout.
  TSize Measure();
  // Starts again at the first page of the same layout (after counting the pages, say).
  void Rewind();
  // The scale the pages will be shown at (below 1 when they are shrunk to fit the paper):
  // the pictures go into them at the resolution that scale needs (TPrintedPictures).
  void SetShownScale(double scale);
  // The pictures the copy left out for their size so far, with why.
  const TLeftOutPictures& LeftOutPictures() const;
  // How often a page was drawn since the renderer was made: once a page, more where a page
  // had to be drawn again (its end moved up beside another flow where the layout showed no
  // such place).
  int PageDraws() const { return pageDraws_; }
  // How often a page was walked to decide where it ends, before it was drawn, or whether the
  // last one after a forced break prints anything.
  int DecidingWalks() const { return decidingWalks_; }
  int Width() const { return width_; }
  int Height() const { return height_; }
  TPageBlockWidth BlockWidth() const { return blockWidth_; }

 private:
  struct TPartState {
    TTablePartRec* Record = nullptr;
    THtmlTable* Table = nullptr;
    uint8_t Kind = 0;
    int32_t Start = 0, Height = 0;
  };

  // One page: recorded into a metafile, or (record false) drawn on a measuring canvas.
  std::unique_ptr<TMetafile> Advance(bool record);
  // Decides how the page ends (the cap of its bottom, whether its flows break apart, whether
  // it is cut at its full height) by walking it on a canvas that records nothing.
  void DecideEnd(const TPartState& before);
  // Whether the page from pageTop_, which holds the rest of the document, puts anything on
  // paper (text, a picture, a form control, a border or background of some height): walked
  // as it would be cut, on a canvas that notes only that.
  bool LastPagePrints();
  // Of the page as last walked or drawn: lines were printed below where it ended.
  bool PrintedBelowEnd() const;
  // Of the page as last walked or drawn: nothing ended it below its top. A forced break met
  // there for the first time, below something the page printed, ends it, also where a line
  // of another column beside it starts at the page's top and goes on the next page: that
  // page starts at the line again, and the break is behind it.
  bool EndsAtTop() const;
  std::unique_ptr<TMetafile> MakePage(bool record);
  void DrawPage(TCanvas& canvas);
  // The page drawn on a measuring canvas, which records nothing.
  void DrawPageUnrecorded();
  // The page as it lies between its top and its full height, nothing moving.
  void DrawCutAtFullHeight(TCanvas& canvas);
  // The page as a whole, not as bands of a table being cut.
  void DrawPlainPage(TCanvas& canvas);
  // Lays the copy out and finds where a page's end may move up beside another flow.
  void LayOut();
  bool NothingToPage() const;
  // The bands of one page, by the kind of the table part record (TablePartPasses.cpp).
  void DrawBands(TCanvas& canvas);
  // The rows of the table from the document's y start, height high, drawn alone at top on
  // the page; answers the height.
  int DrawTableBand(TCanvas& canvas, const THtmlTable& table, int start, int height, int top);
  // The header bands of the nested tables the page goes on with, one below the other from
  // top; answers where they end.
  int DrawNestedHeaders(TCanvas& canvas, int top);
  // The footer bands of the nested tables whose body the page's end cuts, below its end.
  void DrawNestedFooters(TCanvas& canvas);
  void DrawInto(TCanvas& canvas, const TRect& rect, int clipWidth);
  // Draws the rectangle as the page's flow of lines (the plain page, or the body band of a
  // table cut into pages): flows break apart unless the page keeps one bottom, what pages
  // before printed is left out, and the page bottom starts at most at cap. Notes where the
  // page ended and where the next page starts.
  void DrawFlows(TCanvas& canvas, const TRect& rect, int clipWidth, int cap);
  void FillBackground(TCanvas& canvas, const TRect& rect);
  void FillBelowPageBottom(TCanvas& canvas);
  TTablePartRec* PartRecord() const;
  TPartState SavePartState() const;
  void RestorePartState(const TPartState& state);

  std::unique_ptr<ThtDocument> copy_;
  int width_, height_;
  TPageBlockWidth blockWidth_;
  TRect page_;
  int pageTop_ = 0;
  // Every line that ends at or above it was printed on a page before this one.
  int printedThrough_ = std::numeric_limits<int>::min();
  // The table rows the page before left whole for this one (TPageCut::TPlan::RowsWaiting).
  std::vector<int32_t> rowsWaiting_;
  // How the plain page being made ends (see TPageCut::TPlan).
  bool flowsBreakApart_ = false;
  int pageBottomCap_ = std::numeric_limits<int>::max();
  bool cutForced_ = false;
  // Of the page's flows as DrawFlows drew them last: the page bottom, the lowest line
  // printed, where the next page starts and the rows left whole for it.
  int flowsBottom_ = 0;
  int flowsLowest_ = 0;
  int flowsNextTop_ = 0;
  std::vector<int32_t> flowsRowsLeft_;
  // The tables with header or footer rows nested in the table being cut into pages whose body
  // the page's end cuts: as DrawFlows drew the page last, and as the page before ended (their
  // header rows go on this page), the enclosing tables first. The height of the footer bands
  // of the first below the page's end.
  std::vector<THtmlTable*> nestedCut_, nestedHeaders_;
  int nestedFootersHeight_ = 0;
  int documentHeight_ = 0;
  int neededWidth_ = 0;
  int firstPageNumber_ = 0;
  bool laidOut_ = false;
  bool done_ = false;
  int pageDraws_ = 0;
  int decidingWalks_ = 0;
  TBreaksBesideFlows breaks_{0};
};

using TPageMetafileList = std::vector<std::unique_ptr<TMetafile>>;

// Every page of the document in page order, owned by the caller. An exception while a page
// is made frees the pages made so far and passes on.
TPageMetafileList RenderPageMetafiles(const ThtDocument& document, int width, int height);
// How many pages RenderPageMetafiles makes, found without recording any of them (the
// layout and the drawing calls on a measuring canvas).
int CountPages(const ThtDocument& document, int width, int height);
