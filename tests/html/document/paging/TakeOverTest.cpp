// A document taken over by its printing copy (ThtDocument::TakeOver) may go at once, and so
// may a printing copy taken over by a copy made for pages of another size: the copy owns
// what it draws through, the source's form controls and the windows of its panels. The
// callers here keep no record of what was taken over; the sanitized build stops at any
// use of what went with the source.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "html/document/floats/PanelObj.h"
#include "html/document/forms/HtmlForm.h"
#include "html/document/model/Document.h"
#include "html/document/paging/PageRenderer.h"
#include "html/foundation/images/ImageCache.h"
#include "platform/gdi/bitmaps/Bitmap.h"
#include "platform/gdi/metafile/Metafile.h"
#include "tests/html/document/parser/ParsedDocument.h"

namespace {

constexpr int TakenPageWidth = 500, TakenPageHeight = 300, OtherWidth = 400, OtherHeight = 260;

// Form controls of every kind, and panels, on more than one page.
const std::string Html =
    "<body><form><p>Name <input type=text value=\"first value\" size=20> "
    "<input type=checkbox checked> <input type=radio name=r checked> <input type=submit value=Send></p>"
    "<p><select><option>one<option selected>two</select> <textarea rows=2 cols=10>area text</textarea></p>"
    "</form><p>A panel <panel name=first width=80 height=40 alt=\"first panel\"> in the text.</p>"
    "<div style=\"height:400px\">tall</div><form><p><input type=text value=\"second form\"></p></form>"
    "<table border=1><tr><td><panel name=second width=60 height=30 alt=\"second panel\"> in a cell"
    "<td><input type=text value=\"in a cell\"></table></body>";

// The host's side of the panels: what it printed and which windows it was told went.
struct THost {
  std::vector<String> Printed;
  std::map<String, int> Destroyed;
};

// A screen document parsed from Html, its form controls sized as a load sizes them, with a
// host that prints its panels (filling the box) and hears when their windows go. The image
// cache is the viewer's, which outlives the document and its copies.
struct TScreenDocument {
  TScreenDocument(THost& host, TStringBitmapList& cache) : parsed(Html) {
    parsed.document.ImageCache = &cache;
    parsed.document.PanelPrint = [&host](ThvPanel& panel, TBitmap& bitmap) {
      host.Printed.push_back(panel.Name());
      bitmap.Canvas().Brush().SetColor(clRed);
      bitmap.Canvas().FillRect(TRect{0, 0, panel.Width(), panel.Height()});
    };
    parsed.document.PanelDestroy = [&host](ThvPanel& panel) { ++host.Destroyed[panel.Name()]; };
    parsed.Parse();
    parsed.document.SizeFormControls(parsed.document.MeasureCanvas());
  }
  ThtDocument& Document() { return parsed.document; }

  TParsedDocument parsed;
};

std::vector<std::string> Pages(TPageRenderer& renderer) {
  std::vector<std::string> pages;
  while (std::unique_ptr<TMetafile> page = renderer.NextPage()) pages.push_back(page->Data());
  return pages;
}

// The pages of a plain printing copy of a document that stays whole: what every way below
// must give.
std::vector<std::string> ExpectedPages(int width, int height) {
  THost host;
  TStringBitmapList cache;
  TScreenDocument screen(host, cache);
  TPageRenderer renderer(screen.Document(), width, height);
  return Pages(renderer);
}

TEST(TakeOver, TheSourceMayGoAtOnce) {
  const std::vector<std::string> expected = ExpectedPages(TakenPageWidth, TakenPageHeight);
  ASSERT_GT(expected.size(), 1u);
  THost host;
  TStringBitmapList cache;
  std::optional<TScreenDocument> screen(std::in_place, host, cache);
  ASSERT_EQ(screen->Document().AllFormControls.Count(), 8);
  ASSERT_EQ(screen->Document().PanelList.Count(), 2);
  auto renderer = std::make_unique<TPageRenderer>(ThtDocument::TakeOver(std::move(screen->Document())), TakenPageWidth,
                                                 TakenPageHeight);
  // The source is empty; nothing the copy draws goes with it.
  EXPECT_EQ(screen->Document().Count(), 0);
  EXPECT_EQ(screen->Document().FormList.Count(), 0);
  EXPECT_EQ(screen->Document().AllFormControls.Count(), 0);
  EXPECT_EQ(screen->Document().PanelList.Count(), 0);
  screen.reset();
  EXPECT_TRUE(host.Destroyed.empty());

  EXPECT_EQ(Pages(*renderer), expected);
  EXPECT_EQ(host.Printed, (std::vector<String>{u"first", u"second"}));
  // The host hears of each window once, when the copy that took it over goes.
  renderer.reset();
  EXPECT_EQ(host.Destroyed, (std::map<String, int>{{u"first", 1}, {u"second", 1}}));
}

TEST(TakeOver, ACopyIsTakenOverForPagesOfAnotherSize) {
  const std::vector<std::string> expected = ExpectedPages(OtherWidth, OtherHeight);
  ASSERT_GT(expected.size(), 1u);
  // The copy of a document that stays (the window's way) and the copy of a document that
  // went (the command line's way), each paged, then taken over at another size.
  for (const bool sourceGoes : {false, true}) {
    SCOPED_TRACE(sourceGoes ? "the source went" : "the source stays");
    THost host;
    TStringBitmapList cache;
    std::optional<TScreenDocument> screen(std::in_place, host, cache);
    std::unique_ptr<TPageRenderer> first =
        sourceGoes ? std::make_unique<TPageRenderer>(ThtDocument::TakeOver(std::move(screen->Document())),
                                                     TakenPageWidth, TakenPageHeight)
                   : std::make_unique<TPageRenderer>(screen->Document(), TakenPageWidth, TakenPageHeight);
    if (sourceGoes) screen.reset();
    EXPECT_FALSE(Pages(*first).empty());
    host.Printed.clear();
    std::unique_ptr<TPageRenderer> second =
        TPageRenderer::Resized(std::move(first), OtherWidth, OtherHeight, TPageBlockWidth::WidenToContent);
    EXPECT_EQ(Pages(*second), expected);
    EXPECT_EQ(host.Printed, (std::vector<String>{u"first", u"second"}));
    second.reset();
    screen.reset();
    EXPECT_EQ(host.Destroyed, (std::map<String, int>{{u"first", 1}, {u"second", 1}}));
  }
}

}  // namespace
