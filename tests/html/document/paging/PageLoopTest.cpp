// The page loop on documents built in code: background fills, where pages end, elements
// taller than a page, elements that may move but are taller than a page, failures while a
// page is made, and measuring.
#include <algorithm>
#include <functional>
#include <map>

#include "html/document/model/PageItems.h"
#include "html/document/paging/DocumentMeasure.h"
#include "html/document/paging/Printing.h"
#include "platform/rtl/Clock.h"
#include "platform/rtl/Unicode.h"
#include "platform/ui/app/Application.h"
#include "platform/ui/app/Timer.h"
#include "tests/html/document/paging/PagingFixture.h"
#include "tests/support/CaseNames.h"

namespace {

constexpr TColor PageBackground = 0xCCFFCC;  // light green

// A band of fixed height that fills what it paints in its colour and names each of its
// 20-pixel rows ("row0", "row1", ...), one text record each, on the page that prints it: each
// row is a page item (a leaf), and with Moves the band is a unit that moves to the next page
// whole when a page would cut it and it fits on one.
class TBandSection : public TSectionBase {
 public:
  // The height is set here and not computed from content; Layout below leaves it to the base class
  // and only overrides the width it reports.
  TBandSection(ThtDocument* document, int height, TColor color) : TSectionBase(document), color_(color) {
    SectionHeight = height;
  }
  // Copies the test settings with the base section, so a copy of the document made for paging
  // keeps Moves, ThrowOnPage and Wide and shares the same Layouts counter through the pointer;
  // rows_ is not copied, because CollectPageItems rebuilds it on the copy.
  TBandSection(ThtDocument* document, const TBandSection& source)
      : TSectionBase(document, source),
        Moves(source.Moves),
        ThrowOnPage(source.ThrowOnPage),
        Wide(source.Wide),
        Layouts(source.Layouts),
        color_(source.color_) {}
  std::unique_ptr<TSectionBase> CreateCopy(ThtDocument* document) const override {
    return std::make_unique<TBandSection>(document, *this);
  }

  // Counts each call when a counter is set, then replaces the width with Wide, so a measured copy
  // reports 450 when Wide is 450 and 0 by default.
  int Layout(TCanvas& canvas, int x, int& cursor, int& maxWidth, TIndentManager& indents, int availableHeight,
             int containingHeight, int availableWidth, int originY, int originX, int y) override {
    if (Layouts) ++*Layouts;
    const int height = TSectionBase::Layout(canvas, x, cursor, maxWidth, indents, availableHeight,
                                            containingHeight, availableWidth, originY, originX, y);
    maxWidth = Wide;
    return height;
  }

  // One box covers the whole band and one leaf covers each 20-pixel row, the last one cut at the
  // bottom: a band of 250 gives leaves 0-20 up to 240-260 clipped to 250, 13 in all. With Moves
  // the leaves sit inside a unit, so the page loop may move them together.
  void CollectPageItems(TCanvas&, TPageItems& items) override {
    const int bottom = SectionTop + SectionHeight;
    const int32_t unit = Moves ? items.OpenUnit(SectionTop, bottom) : -1;
    items.AddBox(SectionTop, bottom);
    // Cleared first so that collecting again does not append a second set of leaf ids.
    rows_.clear();
    for (int y = SectionTop; y < bottom; y += 20) rows_.push_back(items.AddLeaf(y, std::min(y + 20, bottom)));
    if (unit >= 0) items.CloseUnit(unit);
  }

  // The fill covers x 0-50 (the tests sample x 10) and the row names go at x 60, moved into page
  // coordinates by YOffset. A row's name is written only when the page prints its leaf, which is
  // how the tests count each row on exactly one page.
  int Draw(TCanvas& canvas, const TRect&, TIndentManager&, int, int, int) override {
    ThtDocument& d = *Document;
    const int bottom = SectionTop + SectionHeight;
    // Throws before the ShowsBox check, so the throw happens on that page number even if the band
    // is not on it.
    if (d.PageNumber == ThrowOnPage) throw EInvalidOperation(u"the device is gone");
    if (!d.Page.ShowsBox(SectionTop, bottom)) return bottom;
    canvas.Brush().SetColor(color_);
    canvas.FillRect(TRect{0, SectionTop - d.YOffset, 50, bottom - d.YOffset});
    for (size_t row = 0; row < rows_.size(); ++row) {
      const int y = SectionTop + static_cast<int>(row) * 20;
      if (d.Page.Prints(rows_[row], y, std::min(y + 20, bottom)))
        canvas.TextOut(60, y - d.YOffset, u"row" + IntToString16(static_cast<int>(row)));
    }
    return bottom;
  }

  // With Moves set, the band's rows form one unit in CollectPageItems.
  bool Moves = false;
  // Draw throws when the document's PageNumber equals this value.
  int ThrowOnPage = -1;
  int Wide = 0;
  // Optional counter of Layout calls; null means no counting.
  int* Layouts = nullptr;

 private:
  static String IntToString16(int n) { return Utf8ToString(std::to_string(n)); }
  TColor color_;
  // Leaf ids from the last collection, one per 20-pixel row, indexed by row.
  std::vector<int32_t> rows_;
};

struct PageLoop : PagingFixture {
  PagingViewer viewer;

  void SetUp() override {
    PagingFixture::SetUp();
    document.BackgroundColor = PageBackground;
  }
  // The section is handed to the document and a reference is returned, so a test can set Moves,
  // ThrowOnPage, Wide or Layouts before paging.
  TBandSection& Band(int height, TColor color = clRed) {
    auto band = std::make_unique<TBandSection>(&document, height, color);
    TBandSection& result = *band;
    document.AddSection(std::move(band), 0);
    return result;
  }
  // How often each text record occurs over all pages.
  static std::map<String, int> RecordCounts(const TPageMetafileList& pages) {
    std::map<String, int> counts;
    for (const auto& page : pages)
      for (const String& text : TextRecords(*page)) ++counts[text];
    return counts;
  }
  // The expected counts when each of rows 0 to count-1 prints once.
  static std::map<String, int> Rows(int count) {
    std::map<String, int> rows;
    for (int i = 0; i < count; ++i) ++rows[u"row" + Utf8ToString(std::to_string(i))];
    return rows;
  }
};

TEST_F(PageLoop, ShortDocumentIsOnePageWithBackgroundBelowTheText) {
  Paragraph(document, u"A short paragraph.");
  const TPageMetafileList pages = RenderPageMetafiles(document, 300, 200);
  ASSERT_EQ(pages.size(), 1u);
  EXPECT_EQ(pages[0]->Width(), 300);
  EXPECT_EQ(pages[0]->Height(), 200);
  EXPECT_EQ(PageText(*pages[0]), u"A short paragraph.");
  auto raster = Raster(*pages[0]);
  EXPECT_TRUE(RowsHaveOtherThan(*raster, 0, 20, PageBackground));
  EXPECT_TRUE(RowsAre(*raster, 20, 200, PageBackground));
}

TEST_F(PageLoop, LineThatWouldBeCutStartsTheNextPage) {
  String text;
  for (int i = 10; i < 70; ++i) text += u"w" + Utf8ToString(std::to_string(i)) + u" ";
  // The block's background reaches down to the page's end unless the loop fills below the
  // page bottom again.
  document.PrintBackground = true;
  TBlock& paragraph = Paragraph(document, text, u"margin: 0px; background-color: yellow");
  // The lines as the page loop lays them out.
  LayOut(200);
  auto& section = static_cast<TSection&>(*paragraph.ContentCell->Items(0));
  ASSERT_GT(section.Lines.size(), 6u);
  const int lineHeight = section.Lines[0]->TotalHeight();
  // For example, with 16-pixel lines the page is 56 high; the fourth line spans 48-64, so it must
  // go to the next page, and rows 48-56 of the first page must show only the page background, with
  // no yellow from the block.
  const int pageHeight = 3 * lineHeight + lineHeight / 2;  // the fourth line would be cut

  const TPageMetafileList pages = RenderPageMetafiles(document, 200, pageHeight);
  ASSERT_GE(pages.size(), 2u);
  auto first = Raster(*pages[0]);
  EXPECT_TRUE(RowsHaveOtherThan(*first, 2 * lineHeight, 3 * lineHeight, PageBackground));
  EXPECT_TRUE(RowsAre(*first, 3 * lineHeight, pageHeight, PageBackground));
  const String fourthLine = WithoutSpaces(section.Text.substr(static_cast<size_t>(section.Lines[3]->Start),
                                                                  static_cast<size_t>(section.Lines[3]->CharCount)));
  // rfind at position 0 returning 0 means the second page's text starts with the fourth line.
  EXPECT_EQ(WithoutSpaces(PageText(*pages[1])).rfind(fourthLine, 0), 0u);
  // Every line is on exactly one page.
  String all;
  for (const auto& page : pages) all += PageText(*page);
  EXPECT_EQ(WithoutSpaces(all), WithoutSpaces(text));
}

struct TallCase {
  const char16_t* style;
};

void PrintTo(const TallCase& c, std::ostream* os) { *os << StringToUtf8(c.style); }
class TallElement : public PageLoop, public ::testing::WithParamInterface<TallCase> {};

// The 250-pixel red block spans pages 0-100, 100-200 and 200-300. The first two pages are red at
// the top and bottom, and the third is red down to 250, which is row 49 of that page.
// page-break-inside: avoid cannot move a block taller than a page, so both cases give the same
// pages.
TEST_P(TallElement, IsDrawnAcrossThePagesAndTheTextAfterItFollows) {
  document.PrintBackground = true;
  AddBlock(document, u"div", GetParam().style);
  Paragraph(document, u"after the tall block");
  const TPageMetafileList pages = RenderPageMetafiles(document, 200, 100);
  ASSERT_EQ(pages.size(), 3u);
  for (int i = 0; i < 2; ++i) {
    auto raster = Raster(*pages[i]);
    EXPECT_EQ(raster->Canvas().Pixel(10, 0), clRed) << i;
    EXPECT_EQ(raster->Canvas().Pixel(10, 99), clRed) << i;
  }
  auto last = Raster(*pages[2]);
  EXPECT_EQ(last->Canvas().Pixel(10, 49), clRed);
  EXPECT_NE(last->Canvas().Pixel(10, 51), clRed);
  EXPECT_EQ(PageText(*pages[2]), u"after the tall block");
}

INSTANTIATE_TEST_SUITE_P(Blocks, TallElement,
                         ::testing::Values(TallCase{u"height: 250px; background-color: red"},
                                           TallCase{u"height: 250px; background-color: red; page-break-inside: avoid"}),
                                           PrintedCaseName());

TEST_F(PageLoop, AnElementThatMayMoveButIsTallerThanAPageGoesOnRowByRow) {
  Band(30, clBlue);
  Band(250).Moves = true;
  Band(30, clBlue);
  const TPageMetafileList pages = RenderPageMetafiles(document, 200, 100);
  // 0..90, 90..190, 190..290 (each ending with the last whole row) and 290..310.
  ASSERT_EQ(pages.size(), 4u);
  auto counts = RecordCounts(pages);
  // The blue bands lie at 0-30 and 280-310, and the moving band at 30-280. 250 pixels make 12 full
  // rows and one of 10, so 13 names. Each blue band adds row0 (0-20) and row1 (20-30).
  auto expected = Rows(13);  // the moving band's rows, each on exactly one page
  expected[u"row0"] += 2;    // and the two rows of each blue band
  expected[u"row1"] += 2;
  EXPECT_EQ(counts, expected);
  // The moving band did not fit on one page, so it was not moved whole: the second page is filled
  // with its red from top to bottom.
  auto second = Raster(*pages[1]);
  EXPECT_EQ(second->Canvas().Pixel(10, 0), clRed);
  EXPECT_EQ(second->Canvas().Pixel(10, 99), clRed);
}

struct FailureCase {
  const char* name;
  int throwOnPage;
};

void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.name; }
class SourceDocumentRecord : public PageLoop, public ::testing::WithParamInterface<FailureCase> {};

// Whether paging finishes or Draw throws, the source document must come back with no active page
// and with its own YOffset of 40.
TEST_P(SourceDocumentRecord, RefersToNothingOfTheCopyAfterPaging) {
  document.Viewer = &viewer;
  document.YOffset = 40;
  TBandSection& band = Band(250);
  band.ThrowOnPage = GetParam().throwOnPage;
  if (GetParam().throwOnPage < 0) {
    EXPECT_FALSE(RenderPageMetafiles(document, 200, 100).empty());
  } else {
    EXPECT_THROW(RenderPageMetafiles(document, 200, 100), EInvalidOperation);
  }
  EXPECT_FALSE(document.Page.Active());
  EXPECT_EQ(document.YOffset, 40);
}

INSTANTIATE_TEST_SUITE_P(Runs, SourceDocumentRecord,
                         ::testing::Values(FailureCase{"Finished", -1}, FailureCase{"FailedOnTheSecondPage", 1}),
                         [](const auto& info) { return std::string(info.param.name); });

// The copy shares the viewer's image cache and inline list: a handler run between pages
// could load or clear the viewer's document under it.
TEST_F(PageLoop, NoMessageIsHandledWhilePagesAreMade) {
  // The manual clock is moved 10 ms past the 1 ms interval, so the timer is already due. It stays
  // unfired while the pages are made and fires once on the next ProcessMessages.
  TManualClock clock;
  ScopedClock useClock(clock);
  TApplication app;
  int ticks = 0;
  TTimer timer(nullptr);
  timer.SetInterval(1);
  timer.SetOnTimer([&](TComponent*) { ++ticks; });
  clock.Advance(10);
  Band(250);
  EXPECT_EQ(RenderPageMetafiles(document, 200, 100).size(), 3u);
  EXPECT_EQ(ticks, 0);
  app.ProcessMessages();
  EXPECT_EQ(ticks, 1);
}

// After a page throws, the renderer counts as done and returns no further pages instead of trying
// the failed page again.
TEST_F(PageLoop, RendererIsDoneAfterAPageFailed) {
  Band(250).ThrowOnPage = 1;
  TPageRenderer renderer(document, 200, 100);
  EXPECT_NE(renderer.NextPage(), nullptr);
  EXPECT_THROW(renderer.NextPage(), EInvalidOperation);
  EXPECT_TRUE(renderer.Done());
  EXPECT_EQ(renderer.NextPage(), nullptr);
}

// The pages are 120 wide, against a layout width of 500, so a copy laid out at that width must not
// change the paragraph's height, the scroll offset or the selection.
TEST_F(PageLoop, PagesLeaveTheDocumentsOwnLayoutAlone) {
  String text;
  for (int i = 0; i < 40; ++i) text += u"word ";
  TBlock& paragraph = Paragraph(document, text);
  LayOut(500);
  const int height = paragraph.SectionHeight;
  document.YOffset = 12;
  document.SelectionStart = 3;
  document.SelectionEnd = 9;
  EXPECT_GT(RenderPageMetafiles(document, 120, 60).size(), 1u);
  EXPECT_EQ(paragraph.SectionHeight, height);
  EXPECT_EQ(document.YOffset, 12);
  EXPECT_EQ(document.SelectionStart, 3);
  EXPECT_EQ(document.SelectionEnd, 9);
}

struct NoPagesCase {
  const char* name;
  bool content;
  int width, height;
};

void PrintTo(const NoPagesCase& c, std::ostream* os) { *os << c.name; }
class NoPages : public PageLoop, public ::testing::WithParamInterface<NoPagesCase> {};

// No pages come from a document without content, or from a page with a zero width or height, even
// when there is content.
TEST_P(NoPages, ForAnEmptyDocumentOrAnEmptyPage) {
  if (GetParam().content) Band(50);
  EXPECT_TRUE(RenderPageMetafiles(document, GetParam().width, GetParam().height).empty());
}

INSTANTIATE_TEST_SUITE_P(Cases, NoPages,
                         ::testing::Values(NoPagesCase{"EmptyDocument", false, 200, 100},
                                           NoPagesCase{"NoWidth", true, 0, 100},
                                           NoPagesCase{"NoHeight", true, 200, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PageLoop, MeasuringBelowOnePixelLaysNothingOut) {
  int layouts = 0;
  Band(50).Layouts = &layouts;
  // A width of zero or less returns (0, 0) before any layout; the counter proves that no layout
  // ran.
  for (int width : {0, -5}) EXPECT_EQ(MeasureDocumentCopy(document, width), std::make_pair(0, 0)) << width;
  EXPECT_EQ(layouts, 0);
}

TEST_F(PageLoop, MeasuringAnswersTheWidestContentAndTheHeightOfACopy) {
  int layouts = 0;
  TBandSection& band = Band(50);
  band.Wide = 450;
  band.Layouts = &layouts;
  Band(70);
  // The width is the widest content, 450 from Wide, and the height is the sum of the bands, 50 +
  // 70. Only the first band has the counter, so one layout of the copy counts once.
  EXPECT_EQ(MeasureDocumentCopy(document, 300), std::make_pair(450, 120));
  EXPECT_EQ(layouts, 1);
  EXPECT_EQ(band.ContentTop, NotLaidOutTop);  // the document itself was not laid out
}

// A printer that names a class other than one based on TMetaFilePrinter; that name appears in the
// refusal messages.
struct Printer : TPrinter {
  String ClassName() const override { return u"TPlainPrinter"; }
};

TEST(Printing, EveryRequestIsRefusedWithItsMessage) {
  Printer printer;
  const struct {
    const TPrinter* printer;
    TPrintMode mode;
    const char16_t* message;
  } cases[] = {
      {nullptr, pmCountPages, u"No printer to print or preview to."},
      {nullptr, pmPreview, u"No printer to print or preview to."},
      {&printer, pmCountPages,
       u"Getting the total number of pages to print requires a printer based on TMetaFilePrinter but not a "
       u"TPlainPrinter"},
      {&printer, pmPreview,
       u"Previewing a print requires a printer based on TMetaFilePrinter but not a TPlainPrinter"},
  };
  // Each request must throw EIllegalArgument. ADD_FAILURE records a call that returns, and the
  // message is compared exactly.
  for (const auto& c : cases) {
    try {
      RefusePrinter(c.printer, c.mode);
      ADD_FAILURE() << "no exception";
    } catch (const EIllegalArgument& e) {
      EXPECT_EQ(e.Message(), c.message);
    }
  }
}

}  // namespace
