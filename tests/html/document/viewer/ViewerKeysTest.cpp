// The viewer's scrolling keys and the wheel: the steps they move by, the modifiers they
// need, the clamping at both ends.
#include <gtest/gtest.h>

#include "platform/ui/app/Clipboard.h"
#include "platform/ui/app/Mouse.h"
#include "tests/html/document/viewer/ViewerInput.h"
#include "tests/support/CaseNames.h"

namespace {

// Expected outcome of a key press, relative to the position the viewer actually reached before the
// key; Top is 0 and Bottom is MaxVertical minus the panel height.
enum Target { Start, StartPlusSmall, StartMinusSmall, StartPlusLarge, StartMinusLarge, Top, Bottom };

// The start is only requested: SetScrollPos may clamp it, so the test measures steps from the
// position read back.
struct KeyCase {
  const char* name;
  uint16_t key;
  TShiftState shift;
  int start;
  Target expected;
};

void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.name; }

class ViewerKey : public ViewerInput, public ::testing::WithParamInterface<KeyCase> {};

// With Down at start 1 << 20, the position clamps to the bottom first, so Start there means Down
// cannot go further.
TEST_P(ViewerKey, ScrollsByItsStep) {
  const KeyCase& c = GetParam();
  Show(LongPage());
  // These assertions fix the steps the cases rely on: 16 pixels per line, a page less 16, and more
  // than 1000 pixels of travel so that starts of 100 and 1000 plus a step stay inside.
  const int small = viewer->VScrollBar().SmallChange(), large = viewer->VScrollBar().LargeChange();
  const int bottom = viewer->MaxVertical - Panel().Height();
  ASSERT_EQ(small, 16);
  ASSERT_EQ(large, Panel().Height() - 16);
  ASSERT_GT(bottom, 1000);
  viewer->SetScrollPos(c.start);
  const int start = viewer->GetScrollPos();
  // KeyDown takes the key by reference, since a handler may clear it, so it needs a variable
  // rather than the constant from the case.
  uint16_t key = c.key;
  viewer->KeyDown(key, c.shift);
  int expected = start;
  switch (c.expected) {
    case Start: break;
    case StartPlusSmall: expected = start + small; break;
    case StartMinusSmall: expected = start - small; break;
    case StartPlusLarge: expected = start + large; break;
    case StartMinusLarge: expected = start - large; break;
    case Top: expected = 0; break;
    case Bottom: expected = bottom; break;
  }
  EXPECT_EQ(viewer->GetScrollPos(), expected);
  // The document's own offset must move with the scroll bar, not just the bar's position.
  EXPECT_EQ(Document().YOffset, expected);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, ViewerKey,
    ::testing::Values(KeyCase{"Down", VK_DOWN, 0, 100, StartPlusSmall}, KeyCase{"Up", VK_UP, 0, 100, StartMinusSmall},
                      KeyCase{"UpAtTop", VK_UP, 0, 0, Start},
                      KeyCase{"ShiftDown", VK_DOWN, ssShift, 100, Start},
                      KeyCase{"PageDown", VK_NEXT, 0, 100, StartPlusLarge},
                      KeyCase{"PageUp", VK_PRIOR, 0, 1000, StartMinusLarge},
                      KeyCase{"PageUpNearTop", VK_PRIOR, 0, 50, Top},
                      KeyCase{"Space", VK_SPACE, 0, 100, StartPlusLarge},
                      KeyCase{"ShiftSpace", VK_SPACE, ssShift, 1000, StartMinusLarge},
                      KeyCase{"CtrlSpace", VK_SPACE, ssCtrl, 1000, Start},
                      KeyCase{"End", VK_END, 0, 100, Start}, KeyCase{"CtrlEnd", VK_END, ssCtrl, 100, Bottom},
                      KeyCase{"Home", VK_HOME, 0, 1000, Start}, KeyCase{"CtrlHome", VK_HOME, ssCtrl, 1000, Top},
                      KeyCase{"DownAtBottom", VK_DOWN, 0, 1 << 20, Start}),
    [](const ::testing::TestParamInfo<KeyCase>& info) { return std::string(info.param.name); });

using ViewerKeys = ViewerInput;

// One Right step moves 15 pixels; two Left steps from 15 stop at 0 instead of going negative. A
// hundred Right steps ask for 1500 pixels, so the bar must stop at its maximum less the panel
// width.
TEST_F(ViewerKeys, LeftAndRightScrollSidewaysWithinTheDocumentWidth) {
  Show("<table width=\"1000\"><tr><td>wide</td></tr></table>");
  ASSERT_TRUE(viewer->HScrollBar().Visible());
  uint16_t key = VK_RIGHT;
  viewer->KeyDown(key, 0);
  EXPECT_EQ(viewer->HScrollBar().Position(), 15);
  key = VK_LEFT;
  viewer->KeyDown(key, 0);
  viewer->KeyDown(key, 0);
  EXPECT_EQ(viewer->HScrollBar().Position(), 0);
  for (int i = 0; i < 100; ++i) {
    key = VK_RIGHT;
    viewer->KeyDown(key, 0);
  }
  EXPECT_EQ(viewer->HScrollBar().Position(), viewer->HScrollBar().Max() - Panel().Width());
}

// Setting the key to 0 marks it as taken, so the viewer's own scrolling never runs.
TEST_F(ViewerKeys, AKeyHandlerThatTakesTheKeyKeepsItFromScrolling) {
  Show(LongPage());
  viewer->OnKeyDown = [](TComponent*, uint16_t& key, TShiftState) { key = 0; };
  uint16_t key = VK_DOWN;
  viewer->KeyDown(key, 0);
  EXPECT_EQ(viewer->GetScrollPos(), 0);
}

// The middle-button press puts the viewer in vsMiddleScroll; the key only leaves that state and
// restores the I-beam cursor, so the position stays 0.
TEST_F(ViewerKeys, AKeyEndsMiddleButtonScrollingInsteadOfScrolling) {
  Show(LongPage());
  Press(TPoint{100, 100}, TMouseButton::mbMiddle);
  uint16_t key = VK_DOWN;
  viewer->KeyDown(key, 0);
  EXPECT_FALSE(viewer->HasState(TMarkupViewer::vsMiddleScroll));
  EXPECT_EQ(Panel().Cursor(), TCursor::crIBeam);
  EXPECT_EQ(viewer->GetScrollPos(), 0);
}

// Pressing at "beta" and releasing where " gamma" starts selects exactly "beta".
TEST_F(ViewerKeys, CtrlCCopiesTheSelection) {
  Show("<p>Alpha beta gamma</p>");
  Press(PointOf(u"beta"));
  Release(PointOf(u" gamma"));
  uint16_t key = u'C';
  viewer->KeyDown(key, ssCtrl);
  EXPECT_EQ(Clipboard().AsText(), u"beta");
}

// Lines per notch go into the global Mouse.WheelScrollLines; a negative delta scrolls down.
struct WheelCase {
  int lines;
  int delta;
  int start;
  int expected;
};

void PrintTo(const WheelCase& c, std::ostream* os) {
  *os << c.lines << " lines a notch, delta " << c.delta << " from " << c.start;
}

class ViewerWheel : public ViewerInput, public ::testing::WithParamInterface<WheelCase> {
 protected:
  // WheelScrollLines is global, so each case puts back 3 for the tests that follow.
  void TearDown() override { Mouse.WheelScrollLines = 3; }
};

TEST_P(ViewerWheel, ScrollsSixteenPixelsPerLine) {
  const WheelCase& c = GetParam();
  Show(LongPage());
  Mouse.WheelScrollLines = c.lines;
  viewer->SetScrollPos(c.start);
  // The wheel over the paint panel scrolls the viewer.
  EXPECT_TRUE(Panel().MouseWheel(0, c.delta, 10, 10));
  EXPECT_EQ(viewer->GetScrollPos(), c.expected);
}

// With 3 lines and delta -120: 3 × 16 = 48, so 100 becomes 148; upward from 20 it clamps at 0.
// With 0 lines, half the delta is used: 120 / 2 = 60 gives 160, and 240 / 2 = 120 takes 200 to 80.
// Delta -240 is two notches, 96 pixels, giving 196.
INSTANTIATE_TEST_SUITE_P(Notches, ViewerWheel,
                         ::testing::Values(WheelCase{3, -120, 100, 148}, WheelCase{3, 120, 100, 52},
                                           WheelCase{1, -120, 100, 116}, WheelCase{3, 120, 20, 0},
                                           // No lines set: half the wheel's delta in pixels.
                                           WheelCase{0, -120, 100, 160}, WheelCase{0, 240, 200, 80},
                                           // Two notches in one event.
                                           WheelCase{3, -240, 100, 196}), PrintedCaseName());

// Three steps of -40 add up to -120, one notch of 48 pixels. A fourth step leaves only -40
// pending, below a notch, so the position stays at 148.
TEST_F(ViewerKeys, FineWheelStepsAddUpToANotch) {
  Show(LongPage());
  viewer->SetScrollPos(100);
  for (int i = 0; i < 3; ++i) viewer->MouseWheel(0, -40, 10, 10);
  EXPECT_EQ(viewer->GetScrollPos(), 148);
  viewer->MouseWheel(0, -40, 10, 10);
  EXPECT_EQ(viewer->GetScrollPos(), 148);
}

// The panel still reports the wheel as handled, but the viewer does not scroll once the handler
// sets handled.
TEST_F(ViewerKeys, AWheelHandlerThatHandlesItKeepsTheViewerFromScrolling) {
  Show(LongPage());
  viewer->OnMouseWheel = [](TComponent* sender, TShiftState, int, int, int, bool& handled) {
    EXPECT_NE(sender, nullptr);
    handled = true;
  };
  EXPECT_TRUE(Panel().MouseWheel(0, -120, 10, 10));
  EXPECT_EQ(viewer->GetScrollPos(), 0);
}

}  // namespace
