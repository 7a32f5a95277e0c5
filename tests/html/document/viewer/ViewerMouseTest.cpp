// The mouse on the viewer's paint panel: selection by dragging, by shift-click and by double
// click, the clipboard, the link under the pointer and its hover timer, and auto-scrolling
// at the edges and with the middle button, on the manual clock.
#include <gtest/gtest.h>

#include <vector>

#include "platform/ui/app/Clipboard.h"
#include "platform/ui/app/Timer.h"
#include "tests/html/document/viewer/ViewerInput.h"
#include "tests/support/CaseNames.h"

namespace {

using ViewerSelection = ViewerInput;

TEST_F(ViewerSelection, DragSelectsTheTextBetweenPressAndReleaseAndCopiesIt) {
  // Pressing on "beta" and moving onto "delta" selects up to the start of "delta", space included.
  // Releasing at the end of "gamma" then moves the end back, and the caret follows the selection's
  // end.
  Show("<p>Alpha beta gamma delta</p>");
  Press(PointOf(u"beta"));
  Move(PointOf(u"delta"), ssLeft);
  EXPECT_EQ(viewer->SelText(), u"beta gamma ");
  Release(EndOf(u"gamma"));
  EXPECT_EQ(viewer->SelText(), u"beta gamma");
  EXPECT_EQ(viewer->CaretPos, Document().SelectionEnd);

  viewer->CopyToClipboard();
  EXPECT_EQ(Clipboard().AsText(), u"beta gamma");
  // Dragging backwards selects the same way.
  Press(EndOf(u"delta"));
  // The release comes without a move in between and still selects from the press point back to the
  // release point.
  Release(PointOf(u"gamma"), TMouseButton::mbLeft);
  EXPECT_EQ(viewer->SelText(), u"gamma delta");
}

TEST_F(ViewerSelection, ShiftClickSelectsFromTheCaret) {
  Show("<p>Alpha beta gamma delta</p>");
  // A plain click places the caret and selects nothing. The shift-click then selects from that
  // caret up to the start of "delta".
  Click(PointOf(u"beta"));
  EXPECT_EQ(viewer->SelText(), u"");
  Press(PointOf(u"delta"), TMouseButton::mbLeft, ssShift);
  Release(PointOf(u"delta"), TMouseButton::mbLeft, ssShift);
  EXPECT_EQ(viewer->SelText(), u"beta gamma ");
}

TEST_F(ViewerSelection, NoSelectKeepsTheSelectionEmpty) {
  Show("<p>Alpha beta gamma delta</p>");
  // Neither a drag nor a double click selects anything once NoSelect is on.
  viewer->SetNoSelect(true);
  Press(PointOf(u"beta"));
  Move(PointOf(u"delta"), ssLeft);
  Release(PointOf(u"delta"));
  EXPECT_EQ(viewer->SelText(), u"");
  Panel().DblClickAt(ssLeft, 5, 5);
  EXPECT_EQ(viewer->SelText(), u"");
}

// Describes one double-click case: the paragraph's HTML, where to click, and the word expected to
// be selected.
struct WordCase {
  const char* html;
  const char16_t* clicked;  // the text whose first character is double-clicked
  bool onLastCharacter;     // the right half of the last character of clicked instead
  const char16_t* word;
};

void PrintTo(const WordCase& c, std::ostream* os) {
  *os << "\"" << StringToUtf8(c.clicked) << "\" in \"" << c.html << "\""
      << (c.onLastCharacter ? ", last character" : "");
}

class DoubleClick : public ViewerInput, public ::testing::WithParamInterface<WordCase> {};

TEST_P(DoubleClick, SelectsTheWordUnderThePointer) {
  const WordCase& c = GetParam();
  Show(std::string("<p>") + c.html + "</p>");
  std::vector<String> doubles;
  viewer->LinkEvents.OnMouseDouble = [&](TComponent*, TMouseButton, TShiftState, int, int) { doubles.push_back(u""); };
  const TPoint p = c.onLastCharacter ? EndOf(c.clicked) : PointOf(c.clicked);
  // Click, then DblClickAt, then Release follows the order of events in a real double click.
  // OnMouseDouble must fire exactly once, and the caret goes to the selection's start.
  Click(p);
  Panel().DblClickAt(ssLeft, p.X, p.Y);
  Release(p);
  EXPECT_EQ(viewer->SelText(), c.word);
  EXPECT_EQ(viewer->CaretPos, Document().SelectionStart);
  EXPECT_EQ(doubles.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Words, DoubleClick,
    ::testing::Values(WordCase{"plain words here", u"words", false, u"words"},
                      WordCase{"plain words here", u"words", true, u"words"},
                      // The hyphen is no word character: only the half clicked.
                      WordCase{"a well-known fact", u"known", false, u"known"},
                      WordCase{"a well-known fact", u"well", false, u"well"},
                      // Letters above U+00BF belong to the word.
                      WordCase{"Herr M&uuml;ller kommt", u"ller", false, u"M\u00FCller"},
                      WordCase{"order 4711, please", u"4711", false, u"4711"}), PrintedCaseName());

TEST_F(ViewerSelection, DoubleClickOnSpaceSelectsNothing) {
  Show("<p>two  words</p>");
  // The end of "two " lands in the double space. A double click there is expected to select
  // nothing.
  const TPoint p = EndOf(u"two ");
  Click(p);
  Panel().DblClickAt(ssLeft, p.X, p.Y);
  EXPECT_EQ(viewer->SelText(), u"");
}

using ViewerHover = ViewerInput;

TEST_F(ViewerHover, LinkUnderThePointerGivesHandCursorEventAndHint) {
  Show("<p>Some text and <a href=\"other.html\" title=\"Go on\">a link</a> here.</p>");
  std::vector<String> covered;
  viewer->LinkEvents.OnHotSpotCovered = [&](TComponent*, const String& src) { covered.push_back(src); };

  // Over plain text the cursor is an I-beam, no covered event fires, and the hover timer stays
  // off.
  Move(PointOf(u"text"));
  EXPECT_EQ(Panel().Cursor(), TCursor::crIBeam);
  EXPECT_FALSE(viewer->HoverTimer->Enabled());
  EXPECT_TRUE(covered.empty());

  Move(PointOf(u"a link", 2));
  EXPECT_EQ(Panel().Cursor(), TCursor::crHandPoint);
  EXPECT_EQ(viewer->LinkUrl, u"other.html");
  EXPECT_EQ(viewer->LinkText, u"a link");
  // The hint comes from the link's title attribute.
  EXPECT_EQ(viewer->HoverTitle, u"Go on");
  EXPECT_EQ(Panel().Hint(), u"Go on");
  EXPECT_TRUE(viewer->HoverTimer->Enabled());
  EXPECT_NE(Document().HoverLink, nullptr);
  Move(PointOf(u"a link", 3));  // the same link: no new event
  EXPECT_EQ(covered, (std::vector<String>{u"other.html"}));

  // Leaving the link raises the covered event once more with an empty address, stops the timer and
  // clears the hint.
  Move(PointOf(u"here"));
  EXPECT_EQ(Panel().Cursor(), TCursor::crIBeam);
  EXPECT_EQ(covered, (std::vector<String>{u"other.html", u""}));
  EXPECT_FALSE(viewer->HoverTimer->Enabled());
  EXPECT_EQ(Panel().Hint(), u"");
}

TEST_F(ViewerHover, TimerDropsTheHoverStateOnlyOnceThePointerLeftThePanel) {
  Show("<p>Some text and <a href=\"other.html\">a link</a> here.</p>");
  viewer->SetHtOptions(viewer->HtOptions() | htOverLinksActive);
  // The page is shown again after setting htOverLinksActive, so the option takes effect on the
  // loaded document.
  Show("<p>Some text and <a href=\"other.html\">a link</a> here.</p>");
  std::vector<String> covered;
  viewer->LinkEvents.OnHotSpotCovered = [&](TComponent*, const String& src) { covered.push_back(src); };
  Move(PointOf(u"a link", 2));
  ASSERT_NE(Document().HoverLink, nullptr);
  EXPECT_TRUE(Document().HoverLink->IsHovered);

  // Still on the panel: the timer ticks and keeps everything.
  Pass(200);
  // The expectations fit a tick every 200 ms: the pointer leaves at 400 ms, nothing changes by
  // 550, and the hover state is dropped by 600.
  Pass(200);
  EXPECT_NE(Document().HoverLink, nullptr);
  EXPECT_TRUE(viewer->HoverTimer->Enabled());

  // Off the panel: the next tick, and not before, drops the hover state.
  Panel().MouseLeave();
  Pass(150);
  EXPECT_NE(Document().HoverLink, nullptr);
  Pass(50);
  EXPECT_EQ(Document().HoverLink, nullptr);
  EXPECT_FALSE(viewer->HoverTimer->Enabled());
  EXPECT_EQ(viewer->LinkUrl, u"");
  // Dropping the hover state also raises the covered event with an empty address, and clears
  // LinkUrl.
  EXPECT_EQ(covered, (std::vector<String>{u"other.html", u""}));
}

TEST_F(ViewerHover, ImageEventsGiveThePointInTheImage) {
  const std::string gif = std::string(WENDREL_FIXTURES) + "/viewer/logo.gif";
  Show("<p><img src=\"" + gif + "\" width=\"90\" height=\"34\"> after</p>");
  std::vector<TPoint> over, clicked;
  viewer->LinkEvents.OnImageOver = [&](TComponent*, TIDObject* obj, TShiftState, int x, int y) {
    EXPECT_NE(obj, nullptr);
    over.push_back({x, y});
  };
  viewer->LinkEvents.OnImageClick = [&](TComponent*, TIDObject*, TMouseButton, TShiftState, int x, int y) {
    clicked.push_back({x, y});
  };
  TRightClickParameters right;
  viewer->LinkEvents.OnRightClick = [&](TComponent*, TRightClickParameters& p) { right = p; };
  const TPoint after = PointOf(u"after");
  // The image stands left of "after" on its line, 90 pixels wide.
  const TPoint inImage{after.X - 60, after.Y};
  // 60 pixels left of the start of "after" falls inside the 90-pixel-wide image. The image is no
  // link, so the cursor is an arrow.
  Move(inImage);
  ASSERT_EQ(over.size(), 1u);
  EXPECT_EQ(Panel().Cursor(), TCursor::crArrow);
  Press(inImage, TMouseButton::mbRight);
  Release(inImage, TMouseButton::mbRight);
  ASSERT_EQ(clicked.size(), 1u);
  // The image click and the right-click parameters report the same point inside the image as the
  // move did, and that point lies between 0 and 89.
  EXPECT_EQ(clicked[0], over[0]);
  EXPECT_NE(right.ClickedImage, nullptr);
  EXPECT_EQ(TPoint(right.ClickImageX, right.ClickImageY), over[0]);
  EXPECT_GE(over[0].X, 0);
  EXPECT_LT(over[0].X, 90);
  EXPECT_TRUE(viewer->HoverTimer->Enabled());  // started again after the event

  // A right click on text reports no image but the word under the pointer.
  Press(after, TMouseButton::mbRight);
  Release(after, TMouseButton::mbRight);
  EXPECT_EQ(right.ClickedImage, nullptr);
  EXPECT_EQ(right.ClickedWord, u"after");
}

using ViewerAutoScroll = ViewerInput;

TEST_F(ViewerAutoScroll, DraggingBelowThePanelScrollsEveryHundredMillisecondsUntilRelease) {
  Show(LongPage());
  const int height = Panel().Height();
  Press(PointOf(u"Paragraph 1 "));
  // Five pixels below the panel scrolls 16 pixels per step. The start is posted, so the first step
  // happens only in ProcessMessages. After that, steps come every 100 ms: 25 + 25 ms add nothing,
  // and 50 ms more gives 32.
  Move(TPoint{50, height + 5}, ssLeft);
  EXPECT_TRUE(viewer->HasState(TMarkupViewer::vsAutoScroll));
  app.ProcessMessages();  // the posted start: the first step at once
  EXPECT_EQ(viewer->GetScrollPos(), 16);
  Pass(25);
  Pass(25);
  EXPECT_EQ(viewer->GetScrollPos(), 16);
  Pass(50);
  EXPECT_EQ(viewer->GetScrollPos(), 32);
  EXPECT_GT(Document().SelectionEnd, Document().SelectionStart);  // the selection follows

  // More than 15 pixels below: eight steps at a time.
  Move(TPoint{50, height + 16}, ssLeft);
  // 16 pixels below is more than 15, so each tick makes 8 steps of 16, which is 128.
  Pass(100);
  EXPECT_EQ(viewer->GetScrollPos(), 32 + 128);

  // After the release the timer is off, and 500 ms more leave the position at 32 + 128 = 160.
  Release(TPoint{50, height + 16});
  EXPECT_FALSE(viewer->HasState(TMarkupViewer::vsAutoScroll));
  EXPECT_FALSE(viewer->AutoScrollTimer->Enabled());
  Pass(500);
  EXPECT_EQ(viewer->GetScrollPos(), 160);
}

TEST_F(ViewerAutoScroll, DraggingAboveThePanelScrollsUpAndStopsWhenThePointerComesBack) {
  Show(LongPage());
  viewer->SetScrollPos(1000);
  Press(TPoint{50, 40});
  // Above the panel the steps run upward with the same sizes: 16 for the posted first step, then
  // 128 per tick once the pointer is 20 pixels out.
  Move(TPoint{50, -5}, ssLeft);
  app.ProcessMessages();
  EXPECT_EQ(viewer->GetScrollPos(), 1000 - 16);
  Move(TPoint{50, -20}, ssLeft);
  Pass(100);
  EXPECT_EQ(viewer->GetScrollPos(), 1000 - 16 - 128);
  // Back inside: the next tick ends the scrolling.
  Move(TPoint{50, 40}, ssLeft);
  // Once the scrolling stops, 300 ms more leave the position where the last tick put it.
  Pass(25);
  EXPECT_FALSE(viewer->HasState(TMarkupViewer::vsAutoScroll));
  EXPECT_FALSE(viewer->AutoScrollTimer->Enabled());
  Pass(300);
  EXPECT_EQ(viewer->GetScrollPos(), 1000 - 16 - 128);
}

TEST_F(ViewerAutoScroll, StopsWhenTheWindowCloses) {
  Show(LongPage());
  Press(TPoint{50, 40});
  Move(TPoint{50, Panel().Height() + 30}, ssLeft);
  app.ProcessMessages();
  const int position = viewer->GetScrollPos();
  // Hiding the form stops the timer at the next pass, and the view does not scroll any further.
  form->Hide();
  Pass(100);
  EXPECT_FALSE(viewer->AutoScrollTimer->Enabled());
  EXPECT_EQ(viewer->GetScrollPos(), position);
}

TEST_F(ViewerAutoScroll, MiddleButtonScrollsByAQuarterOfTheDistanceBeyondSixteen) {
  Show(LongPage());
  viewer->SetScrollPos(1000);
  Press(TPoint{100, 100}, TMouseButton::mbMiddle);
  // A middle click without moving enters the scroll mode and keeps it after the release, with the
  // up-down cursor.
  EXPECT_EQ(Panel().Cursor(), TCursor::crScrollUpDown);
  Release(TPoint{100, 100}, TMouseButton::mbMiddle);  // a click without moving keeps the mode
  EXPECT_TRUE(viewer->HasState(TMarkupViewer::vsMiddleScroll));

  Move(TPoint{100, 115});  // within 20 pixels: nothing
  app.ProcessMessages();
  EXPECT_FALSE(viewer->HasState(TMarkupViewer::vsAutoScroll));
  EXPECT_EQ(viewer->GetScrollPos(), 1000);

  Move(TPoint{100, 150});  // 50 below: (50 - 16) / 4 = 8 per step
  app.ProcessMessages();
  EXPECT_EQ(viewer->GetScrollPos(), 1008);
  EXPECT_EQ(Panel().Cursor(), TCursor::crScrollDownOnly);
  Pass(100);
  EXPECT_EQ(viewer->GetScrollPos(), 1016);

  // The division truncates toward zero, so -25 / 4 gives -6, not -7. The position goes from 1016
  // to 1010 and the cursor points up.
  Move(TPoint{100, 59});  // 41 above: (-41 + 16) / 4 = -6
  Pass(100);
  EXPECT_EQ(viewer->GetScrollPos(), 1010);
  EXPECT_EQ(Panel().Cursor(), TCursor::crScrollUpOnly);

  Move(TPoint{100, 95});  // back near the start: the scrolling pauses, the mode stays
  // 95 is only 5 above the start, inside the dead zone. The timer stops but the mode stays.
  Pass(100);
  EXPECT_FALSE(viewer->AutoScrollTimer->Enabled());
  EXPECT_EQ(Panel().Cursor(), TCursor::crScrollUpDown);
  EXPECT_TRUE(viewer->HasState(TMarkupViewer::vsMiddleScroll));

  // The next press ends the mode.
  Press(TPoint{100, 95});
  // The press ends the mode and restores the I-beam. Later moves and time no longer scroll.
  EXPECT_FALSE(viewer->HasState(TMarkupViewer::vsMiddleScroll));
  EXPECT_EQ(Panel().Cursor(), TCursor::crIBeam);
  Release(TPoint{100, 95});
  Move(TPoint{100, 200});
  Pass(200);
  EXPECT_EQ(viewer->GetScrollPos(), 1010);
}

TEST_F(ViewerAutoScroll, NoWheelMouseOptionKeepsTheMiddleButtonFromScrolling) {
  Show(LongPage());
  // With htNoWheelMouse the middle press enters no scroll mode, and MouseWheel returns false,
  // leaving the wheel unhandled.
  viewer->SetHtOptions(viewer->HtOptions() | htNoWheelMouse);
  Press(TPoint{100, 100}, TMouseButton::mbMiddle);
  EXPECT_FALSE(viewer->HasState(TMarkupViewer::vsMiddleScroll));
  EXPECT_FALSE(viewer->MouseWheel(0, -120, 10, 10));
}

}  // namespace
