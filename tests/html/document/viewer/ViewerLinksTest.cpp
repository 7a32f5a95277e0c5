// Following links by clicking them: a fragment of the shown page, other HTML, text and image
// files, web addresses (only the event), a file that cannot be loaded; the history with the
// reading positions and going back in it; the visited links.
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "html/document/model/FontObj.h"
#include "html/document/model/TabControl.h"
#include "platform/ui/app/Timer.h"
#include "platform/ui/headless/HeadlessBackend.h"
#include "tests/html/document/viewer/ViewerInput.h"
#include "tests/support/CaseNames.h"

namespace {

// Each paragraph carries its own number, so Filler(2) gives "<p>Filler paragraph 0.</p><p>Filler
// paragraph 1.</p>". The pages use it to push their anchors far enough down that jumping to them
// changes the scroll position.
std::string Filler(int paragraphs) {
  std::string html;
  for (int i = 0; i < paragraphs; ++i) html += "<p>Filler paragraph " + std::to_string(i) + ".</p>";
  return html;
}

// The fixture writes two HTML pages that link to each other, a text file and a copied GIF into the
// temporary folder. a, b, notes and logo hold the full paths as Strings, which is the form
// CurrentFile and the history entries are compared against.
struct ViewerLinks : ViewerInput {
  String a, b, notes, logo;
  // Counts OnHistoryChange calls, so tests can check that a failed or unfollowed link raises no
  // history event.
  int historyChanges = 0;

  void SetUp() override {
    ViewerInput::SetUp();
    // The heading's id is "FAR" while the link asks for "#far", so the first test checks that
    // fragments match in any letter case. The 60 filler paragraphs keep the heading below the
    // first screen.
    a = Write("a.html",
              "<html><head><title>Page A</title></head><body>"
              "<p><a href=\"#far\">to the far part</a> and <a href=\"b.html\">to page B</a> and "
              "<a href=\"b.html#sec\">to the section of B</a></p>"
              "<p><a href=\"http://example.com/x.html\">a web link</a>, <a href=\"missing.html\">a missing "
              "page</a>, <a href=\"notes.txt\">the notes</a>, <a href=\"logo.gif\">the logo</a>, "
              "<a href=\"data.zip\">an archive</a>.</p>" +
                  Filler(60) + "<h2 id=\"FAR\">The far part</h2>" + Filler(20) + "</body></html>");
    // Page B's target is an old-style <a name="sec"> rather than an id, and it also sits below 60
    // filler paragraphs.
    b = Write("b.html", "<html><head><title>Page B</title></head><body><p><a href=\"a.html\">back to A</a></p>" +
                            Filler(60) + "<h2><a name=\"sec\">Section</a></h2>" + Filler(20) + "</body></html>");
    notes = Write("notes.txt", "Plain notes.\r\n");
    // The image kind needs real GIF bytes, so the file is copied from the fixtures instead of
    // written from a string.
    std::filesystem::copy_file(std::string(WENDREL_FIXTURES) + "/viewer/logo.gif", folder.PathOf("logo.gif"));
    logo = Utf8ToString(folder.PathOf("logo.gif"));
    // The handler is set before any Open, so the first load in a test counts as change 1.
    viewer->LinkEvents.OnHistoryChange = [this](TComponent*) { ++historyChanges; };
    // History is kept only while the maximum is above zero: HistoryMaxCountLimitsTheHistory shows
    // that a maximum of 0 records nothing and raises no event.
    viewer->SetHistoryMaxCount(10);
  }

  // The paint after loading puts the page on screen before a test looks up points in it.
  void Open(const String& file) {
    viewer->LoadDocumentFile(file);
    PaintNow();
  }
  // Clicks the link whose text starts with text, scrolled to the top first.
  void ClickLink(const std::u16string& text, int scrollTo = 0) {
    // The default of 0 brings the links in the first paragraph into view. A test can pass another
    // value to leave the page slightly scrolled, and that position is checked again later when
    // going back.
    viewer->SetScrollPos(scrollTo);
    PaintNow();
    Click(PointOf(text, 2));
    PaintNow();
  }
  // The history is listed newest first: index 0 is the current entry, as the expected lists such
  // as {b, a, a} show.
  std::vector<String> Files() const {
    std::vector<String> files;
    for (int i = 0; i < viewer->History.Count(); ++i) files.push_back(viewer->History.Get(i));
    return files;
  }
  // The id must exist in the shown document, because Find's result is used without a check. Tests
  // pass "far" for the element whose id is "FAR".
  int AnchorY(const String& id) const { return Document().IdList.Find(id)->AnchorY(); }
  // Returns the first link run whose URL equals url exactly, or nullptr. Tests use it to reach a
  // link's tab-stop control and its visited flag without clicking.
  TFontObj* LinkRun(const String& url) const {
    for (int i = 0; i < Document().LinkList.Count(); ++i)
      if (Document().LinkList.Items(i)->GetUrl() == url) return Document().LinkList.Items(i);
    return nullptr;
  }
};

// The history grows like this: opening A gives [a]; the fragment gives [a, a]; following the link
// to B gives [b, a, a]. Each of these steps raises one history-change event.
TEST_F(ViewerLinks, FragmentThenOtherFileThenBackThroughTheHistoryWithPositions) {
  Open(a);
  EXPECT_EQ(Files(), (std::vector<String>{a}));
  EXPECT_EQ(historyChanges, 1);
  const int64_t top = viewer->GetPosition();

  // A fragment in any letter case scrolls the page and records the old position.
  ClickLink(u"to the far part");
  EXPECT_EQ(viewer->CurrentFile, a);
  EXPECT_EQ(viewer->GetScrollPos(), AnchorY(u"far"));
  EXPECT_EQ(Files(), (std::vector<String>{a, a}));
  // Entry 1 is the older one and keeps the position from before the jump; entry 0 holds where the
  // fragment jump landed.
  EXPECT_EQ(viewer->PositionHistory.Items(1)->ScrollPosition, top);
  EXPECT_EQ(viewer->PositionHistory.Items(0)->ScrollPosition, viewer->GetPosition());
  EXPECT_EQ(historyChanges, 2);

  // Another file, left a little below the top.
  ClickLink(u"to page B", 5);
  // This is read right after B is loaded, so it is B's own entry, at B's top.
  const int64_t leftAt = viewer->PositionHistory.Items(0)->ScrollPosition;
  EXPECT_EQ(viewer->CurrentFile, b);
  EXPECT_EQ(viewer->DocumentTitle, u"Page B");
  EXPECT_EQ(viewer->GetScrollPos(), 0);
  EXPECT_EQ(Files(), (std::vector<String>{b, a, a}));
  EXPECT_EQ(viewer->TitleHistory.Get(0), u"Page B");
  EXPECT_EQ(viewer->TitleHistory.Get(1), u"Page A");
  EXPECT_EQ(viewer->PositionHistory.Items(0)->DocumentKind, HtmlType);
  EXPECT_EQ(historyChanges, 3);

  // Back: page A at the position it was left at.
  viewer->SetHistoryIndex(1);
  // Index 1 is the entry for A as it was left, scrolled to 5 by ClickLink before the click, so
  // going back restores 5 rather than the top.
  EXPECT_EQ(viewer->CurrentFile, a);
  EXPECT_EQ(viewer->HistoryIndex(), 1);
  EXPECT_EQ(viewer->GetScrollPos(), 5);
  EXPECT_NE(viewer->PositionHistory.Items(1)->ScrollPosition, leftAt);  // the entry of A itself
  // Further back: the far part of the same page, without loading it again.
  viewer->SetHistoryIndex(2);
  // Index 2 is the oldest entry, A at its top. It is the same file as index 1, and the position
  // returns to 0.
  EXPECT_EQ(viewer->GetScrollPos(), 0);
  viewer->SetHistoryIndex(0);
  EXPECT_EQ(viewer->CurrentFile, b);

  // Following a link from an older entry drops the newer ones.
  viewer->SetHistoryIndex(1);
  // From index 1, following a link drops the newer entry for B and puts the new B#sec entry in
  // front. The list therefore reads {b, a, a} again, with index 0 current.
  PaintNow();
  ClickLink(u"to the section of B");
  EXPECT_EQ(viewer->CurrentFile, b);
  EXPECT_EQ(viewer->GetScrollPos(), AnchorY(u"sec"));
  EXPECT_EQ(Files(), (std::vector<String>{b, a, a}));
  EXPECT_EQ(viewer->HistoryIndex(), 0);
}

// A mouse click on a link to a missing file lets EhtLoadError escape from Click itself. The
// message carries the link resolved against the page's folder. The history-change count stays at
// 2: the open plus the fragment jump.
TEST_F(ViewerLinks, ALinkToAFileThatCannotBeLoadedKeepsDocumentAndHistory) {
  Open(a);
  ClickLink(u"to the far part");
  const std::vector<String> files = Files();
  const int sections = Document().Count();
  // The position is saved before scrolling back to the top. The final check that it is not 0
  // proves that the fragment jump really moved the view, so the comparisons made afterwards are
  // meaningful.
  const int position = viewer->GetScrollPos();
  viewer->SetScrollPos(0);
  PaintNow();
  try {
    Click(PointOf(u"a missing page", 2));
    ADD_FAILURE() << "no load error";
  } catch (const EhtLoadError& e) {
    EXPECT_EQ(e.Message(), u"Can't locate '" + Utf8ToString(folder.PathOf("missing.html")) + u"'.");
  }
  EXPECT_EQ(viewer->CurrentFile, a);
  EXPECT_EQ(viewer->DocumentTitle, u"Page A");
  EXPECT_EQ(Document().Count(), sections);
  EXPECT_EQ(Files(), files);
  EXPECT_EQ(historyChanges, 2);
  EXPECT_NE(position, 0);

  // Through the message loop (Enter on the link's tab stop) the error is shown.
  auto& backend = static_cast<THeadlessBackend&>(app.Backend());
  // By the keyboard route nothing is thrown out of KeyDown. The failure surfaces while the message
  // loop runs, and the headless backend records exactly one shown message naming the problem.
  TFontObj* run = LinkRun(u"missing.html");
  ASSERT_NE(run, nullptr);
  ASSERT_NE(run->FocusControl, nullptr);
  uint16_t key = VK_RETURN;
  run->FocusControl->KeyDown(key, 0);
  app.ProcessMessages();
  ASSERT_EQ(backend.Shown().size(), 1u);
  EXPECT_NE(backend.Shown()[0].Text.find(u"Can't locate"), String::npos);
  EXPECT_EQ(viewer->CurrentFile, a);
  EXPECT_EQ(Files(), files);
}

// Enter on a tab stop records LinkUrl and LinkText at once but still leaves A shown. The file
// changes only once ProcessMessages runs, so the follow is posted to the message loop.
TEST_F(ViewerLinks, EnterOnALinksTabStopFollowsItFromTheMessageLoop) {
  Open(a);
  TFontObj* run = LinkRun(u"b.html");
  ASSERT_NE(run, nullptr);
  ASSERT_NE(run->FocusControl, nullptr);
  uint16_t key = VK_RETURN;
  run->FocusControl->KeyDown(key, 0);
  EXPECT_EQ(viewer->CurrentFile, a);
  EXPECT_EQ(viewer->LinkUrl, u"b.html");
  EXPECT_EQ(viewer->LinkText, u"to page B");
  app.ProcessMessages();
  EXPECT_EQ(viewer->CurrentFile, b);
  // Other keys on a tab stop are the viewer's.
  run = LinkRun(u"a.html");
  // Page B is now shown, so "a.html" finds B's "back to A" link. Page Down from position 0 lands
  // exactly on the scroll bar's LargeChange.
  ASSERT_NE(run, nullptr);
  key = VK_NEXT;
  run->FocusControl->KeyDown(key, 0);
  EXPECT_EQ(viewer->GetScrollPos(), viewer->VScrollBar().LargeChange());
}

// The handler gets the href as written. For the http address the viewer stays on A, and the
// history-change count stays at the 1 from the open.
TEST_F(ViewerLinks, WebAddressesOnlyReachTheHotSpotEvent) {
  Open(a);
  std::vector<String> clicked;
  viewer->LinkEvents.OnHotSpotClick = [&](TComponent*, const String& src, bool&) { clicked.push_back(src); };
  ClickLink(u"a web link");
  EXPECT_EQ(clicked, (std::vector<String>{u"http://example.com/x.html"}));
  EXPECT_EQ(viewer->CurrentFile, a);
  EXPECT_EQ(historyChanges, 1);

  // A handler that takes the click keeps the viewer from following any link.
  viewer->LinkEvents.OnHotSpotClick = [&](TComponent*, const String& src, bool& handled) {
    // Setting handled also stops local links such as b.html, which the viewer would otherwise
    // load.
    clicked.push_back(src);
    handled = true;
  };
  ClickLink(u"to page B");
  EXPECT_EQ(clicked.back(), u"b.html");
  EXPECT_EQ(viewer->CurrentFile, a);
}

// Holds the link text to click, the expected file name inside the temporary folder, and the
// expected document kind.
struct KindCase {
  const char16_t* link;
  const char* file;  // empty: not followed
  THtmlFileType kind;
};

// Prints the link text, so each parameter shows up readably in gtest's output.
void PrintTo(const KindCase& c, std::ostream* os) { *os << StringToUtf8(c.link); }

class LinkKinds : public ViewerLinks, public ::testing::WithParamInterface<KindCase> {};

TEST_P(LinkKinds, TextAndImageFilesAreShownOtherKindsNot) {
  const KindCase& c = GetParam();
  Open(a);
  ClickLink(c.link);
  // A non-empty file name means the link is expected to be followed.
  if (*c.file) {
    EXPECT_EQ(viewer->CurrentFile, Utf8ToString(folder.PathOf(c.file)));
    EXPECT_EQ(viewer->CurrentDocType, c.kind);
    // Two entries: page A plus the newly shown file.
    EXPECT_EQ(viewer->History.Count(), 2);
    EXPECT_EQ(viewer->PositionHistory.Items(0)->DocumentKind, c.kind);
  } else {
    EXPECT_EQ(viewer->CurrentFile, a);
    EXPECT_EQ(viewer->History.Count(), 1);
  }
}

// data.zip is never written. The archive case still expects no load error, no new history entry
// and A still shown.
INSTANTIATE_TEST_SUITE_P(Files, LinkKinds,
                         ::testing::Values(KindCase{u"the notes", "notes.txt", TextType},
                                           KindCase{u"the logo", "logo.gif", ImgType},
                                           KindCase{u"an archive", "", OtherType}), PrintedCaseName());

// Pressing on a link and dragging selects text instead of following the link, giving "page B and
// ". With htNoLinkHilite a press on a link does not enter the selecting state, so the same drag
// selects nothing.
TEST_F(ViewerLinks, DraggingFromALinkSelectsUnlessLinksAreNotForSelecting) {
  Open(a);
  Press(PointOf(u"page B"));
  Move(PointOf(u"to the section"), ssLeft);
  Release(PointOf(u"to the section"));
  EXPECT_EQ(viewer->SelText(), u"page B and ");
  EXPECT_EQ(viewer->CurrentFile, a);

  viewer->SetHtOptions(viewer->HtOptions() | htNoLinkHilite);
  // The web link only raises the hot-spot event, so this click clears the selection while A stays
  // shown.
  Click(PointOf(u"a web link"));  // empties the selection
  Press(PointOf(u"page B"));
  EXPECT_FALSE(viewer->HasState(TMarkupViewer::vsSelecting));
  Move(PointOf(u"to the section"), ssLeft);
  Release(PointOf(u"to the section"));
  EXPECT_EQ(viewer->SelText(), u"");
}

// The double click lands on the heading that the fragment jump just brought into view. It is
// expected to select nothing.
TEST_F(ViewerLinks, ADoubleClickRightAfterFollowingALinkIsIgnored) {
  Open(a);
  ClickLink(u"to the far part");
  const TPoint p = PointOf(u"The far part");
  Panel().DblClickAt(ssLeft, p.X, p.Y);
  EXPECT_EQ(viewer->SelText(), u"");
}

// Visited entries are kept newest first. A fragment link counts as a different address, so
// "b.html#sec" stays unmarked while "b.html" is marked.
TEST_F(ViewerLinks, VisitedLinksAreRememberedNewestFirstAndMarked) {
  Open(a);
  ClickLink(u"to page B");
  EXPECT_EQ(viewer->Visited.Count(), 1);
  EXPECT_EQ(viewer->Visited.Get(0), b);
  ClickLink(u"back to A");
  // The link to B on page A is shown as visited; the one to B's section is not.
  ASSERT_NE(LinkRun(u"b.html"), nullptr);
  EXPECT_TRUE(LinkRun(u"b.html")->IsVisited);
  EXPECT_FALSE(LinkRun(u"b.html#sec")->IsVisited);
  ClickLink(u"to page B");  // the same link again: the list stays
  // Before this click the list was {a, b}. Following B again moves b to the front rather than
  // adding a duplicate, so the list becomes {b, a}.
  EXPECT_EQ(viewer->Visited.Count(), 2);
  EXPECT_EQ(viewer->Visited.Get(0), b);
  EXPECT_EQ(viewer->Visited.Get(1), a);

  // With a maximum of 2: "back to A" gives {a, b}, then the fragment jump adds a + "#far" in front
  // and drops b.
  viewer->SetVisitedMaxCount(2);
  ClickLink(u"back to A");
  viewer->SetScrollPos(0);
  ClickLink(u"to the far part");
  EXPECT_EQ(viewer->Visited.Count(), 2);
  EXPECT_EQ(viewer->Visited.Get(0), a + u"#far");
  EXPECT_EQ(viewer->Visited.Get(1), a);

  // A maximum of 0 empties the list, and the visited marks on the shown page are cleared with it.
  viewer->SetVisitedMaxCount(0);
  EXPECT_EQ(viewer->Visited.Count(), 0);
  EXPECT_FALSE(LinkRun(u"b.html")->IsVisited);
}

TEST_F(ViewerLinks, HistoryMaxCountLimitsTheHistory) {
  // With a maximum of 0, neither the open nor the followed link leaves an entry or raises a
  // history event.
  viewer->SetHistoryMaxCount(0);
  Open(a);
  ClickLink(u"to page B");
  EXPECT_EQ(viewer->History.Count(), 0);
  EXPECT_EQ(historyChanges, 0);

  viewer->SetHistoryMaxCount(2);
  // Three follows with a maximum of 2 keep only the two newest entries, {a, b}.
  ClickLink(u"back to A");
  ClickLink(u"to page B");
  ClickLink(u"back to A");
  EXPECT_EQ(Files(), (std::vector<String>{a, b}));
  // A smaller maximum starts over.
  viewer->SetHistoryMaxCount(1);
  // Lowering the maximum clears the history and also the shown file's name.
  EXPECT_EQ(viewer->History.Count(), 0);
  EXPECT_EQ(viewer->CurrentFile, u"");
}

TEST_F(ViewerLinks, LoadingANameWithAFragmentShowsItsElement) {
  // CurrentFile drops the fragment. The view jumps to the anchor, and the visited list records the
  // full name including the fragment.
  Open(b + u"#sec");
  EXPECT_EQ(viewer->CurrentFile, b);
  EXPECT_EQ(viewer->GetScrollPos(), AnchorY(u"sec"));
  EXPECT_EQ(viewer->Visited.Get(0), b + u"#sec");
}

}  // namespace
