/*
 * Checks how the UI controls behave through their public methods: ownership and parents, events
 * that fire for user actions but not for the same change made in code, clamping and errors,
 * alignment and layout arithmetic, focus, menu shortcuts and a top-to-bottom layout helper. Each
 * TEST_F gets a fresh ControlsFixture, whose application creates one form. Controls made with Add
 * are owned by that form, while the parent passed to Add only decides where the control sits.
 */
#include <gtest/gtest.h>

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Unicode.h"
#include "platform/ui/app/Application.h"
#include "platform/ui/controls/Buttons.h"
#include "platform/ui/controls/CategoryPanels.h"
#include "platform/ui/controls/CheckBoxes.h"
#include "platform/ui/controls/Edits.h"
#include "platform/ui/controls/ListControls.h"
#include "platform/ui/controls/PageControl.h"
#include "platform/ui/controls/ScrollBar.h"
#include "platform/ui/forms/Form.h"
#include "platform/ui/menus/Menus.h"
#include "tests/support/CaseNames.h"

namespace {

struct ControlsFixture : ::testing::Test {
  TApplication app;
  TForm* form = nullptr;
  // form starts null and is set by CreateForm, so every test relies on SetUp having run before its
  // body.
  void SetUp() override { app.CreateForm(form); }

  template <class T>
  T* Add(TWinControl* parent) {
    // The owner is always the form, even when the parent is another control. So a TEdit added to a
    // panel is listed among the panel's controls but owned by the form.
    T* c = new T(form);
    c->SetParent(parent);
    return c;
  }
};

TEST_F(ControlsFixture, OwnerFreesWhatItOwnsAndAChildFreedFirstLeavesItsParent) {
  auto* panel = Add<TPanel>(form);
  auto* edit = Add<TEdit>(panel);
  EXPECT_EQ(panel->ControlCount(), 1);
  // Deleting the edit directly must take it off its parent's control list and off the form's
  // component list; the one component left is the panel.
  delete edit;
  EXPECT_EQ(panel->ControlCount(), 0);
  EXPECT_EQ(form->ComponentCount(), 1);
  // The form frees the panel with the application; ASan reports any double free.
}

TEST_F(ControlsFixture, RadioButtonsAreExclusiveAmongSiblingsOnly) {
  auto* groupA = Add<TPanel>(form);
  auto* groupB = Add<TPanel>(form);
  TRadioButton* a[3] = {Add<TRadioButton>(groupA), Add<TRadioButton>(groupA), Add<TRadioButton>(groupA)};
  auto* other = Add<TRadioButton>(groupB);
  for (auto* r : a) EXPECT_FALSE(r->Checked());  // none checked at start

  // Exclusivity holds only among children of the same parent. Checking a[1] and then a[2] clears
  // only a[1], while other, in the second panel, keeps its check.
  other->SetChecked(true);
  a[1]->SetChecked(true);
  a[2]->Click();
  EXPECT_FALSE(a[0]->Checked());
  EXPECT_FALSE(a[1]->Checked());
  EXPECT_TRUE(a[2]->Checked());
  EXPECT_TRUE(other->Checked());

  a[2]->SetChecked(false);  // code may leave a group with none checked
  for (auto* r : a) EXPECT_FALSE(r->Checked());
}

TEST_F(ControlsFixture, CheckBoxTogglesOnClick) {
  auto* box = Add<TCheckBox>(form);
  int clicks = 0;
  box->OnClick = [&](TComponent*) { ++clicks; };
  // Click toggles the state and fires OnClick, but SetChecked changes the state without an event,
  // so the count stays at 1 after unchecking.
  box->Click();
  EXPECT_TRUE(box->Checked());
  box->SetChecked(false);
  EXPECT_EQ(clicks, 1);
}

TEST_F(ControlsFixture, ComboOnChangeOnlyForTheUsersEdits) {
  auto* combo = Add<TComboBox>(form);
  combo->Items().SetText(u"alpha\r\nbeta\r\n");
  std::vector<String> seen;
  combo->OnChange = [&](TComponent* s) { seen.push_back(static_cast<TComboBox*>(s)->Text()); };

  // Setting the text, choosing an index and adding an item from code must not raise OnChange. Only
  // the User* calls below do, once each, and the user picking item 0 reports that item's text
  // "alpha" as the new text.
  combo->SetText(u"projekte");
  combo->SetItemIndex(1);
  combo->Items().Add(u"gamma");
  EXPECT_TRUE(seen.empty());

  combo->UserSetText(u"a");
  combo->UserSetText(u"al");
  combo->UserSelect(0);
  EXPECT_EQ(seen, (std::vector<String>{u"a", u"al", u"alpha"}));
  EXPECT_EQ(combo->ItemIndex(), 0);
}

TEST_F(ControlsFixture, ComboItemIndexAndDropDownList) {
  auto* combo = Add<TComboBox>(form);
  combo->Items().SetText(u"A4\r\nA5\r\n");
  // In the default style SetText picks the item whose text matches, so "A5" gives index 1. A text
  // that matches no item is kept as typed, with index -1.
  combo->SetText(u"A5");
  EXPECT_EQ(combo->ItemIndex(), 1);
  combo->SetText(u"frei");
  EXPECT_EQ(combo->ItemIndex(), -1);
  EXPECT_EQ(combo->Text(), u"frei");

  // In csDropDownList only item texts can be shown. "Letter" leaves the text empty, an index past
  // the two items throws EListError, and clearing the items resets the index to -1.
  combo->SetStyle(TComboBoxStyle::csDropDownList);
  combo->SetText(u"Letter");  // not an item: nothing chosen
  EXPECT_EQ(combo->Text(), u"");
  combo->SetItemIndex(0);
  EXPECT_EQ(combo->Text(), u"A4");
  EXPECT_THROW(combo->SetItemIndex(2), EListError);
  combo->Items().Clear();
  EXPECT_EQ(combo->ItemIndex(), -1);
}

TEST_F(ControlsFixture, EditOnChangeFollowsEveryChange) {
  auto* edit = Add<TEdit>(form);
  int changes = 0;
  edit->OnChange = [&](TComponent*) { ++changes; };
  // Unlike the combo box, OnChange here follows code and user changes alike. Setting the same text
  // again is no change, so three calls give two events.
  edit->SetText(u"Tag");
  edit->UserSetText(u"Tags");
  edit->SetText(u"Tags");  // unchanged: no event
  EXPECT_EQ(changes, 2);
}

TEST_F(ControlsFixture, EditMaxLengthCutsOnlyWhatTheUserTypes) {
  auto* e = Add<TEdit>(form);
  e->SetMaxLength(3);
  e->SetText(u"longer text");  // code is not limited
  EXPECT_EQ(e->Text(), u"longer text");
  e->UserSetText(u"abcdef");
  EXPECT_EQ(e->Text(), u"abc");
  // A maximum length of 0 lifts the limit on what the user types.
  e->SetMaxLength(0);
  e->UserSetText(u"abcdef");
  EXPECT_EQ(e->Text(), u"abcdef");
}

TEST_F(ControlsFixture, ListBoxMultipleSelectionKeepsAFlagPerItem) {
  auto* l = Add<TListBox>(form);
  l->Items().SetText(u"a\r\nb\r\nc\r\n");
  // Without MultiSelect, Selected only reports whether the index equals the item index. An index
  // past the end (7 of 3 items) gives false rather than an error.
  l->SetItemIndex(1);
  EXPECT_TRUE(l->Selected(1));  // single selection: the item index
  EXPECT_FALSE(l->Selected(7));
  // With MultiSelect each item keeps its own flag, and the earlier single selection of item 1 no
  // longer counts. SetSelected rejects index 3, one past the last item, with EListError, and a
  // user deselection raises OnClick.
  l->SetMultiSelect(true);
  l->SetSelected(0, true);
  l->SetSelected(2, true);
  EXPECT_TRUE(l->Selected(0));
  EXPECT_FALSE(l->Selected(1));
  EXPECT_TRUE(l->Selected(2));
  int clicks = 0;
  l->OnClick = [&](TComponent*) { ++clicks; };
  l->UserSelect(0, false);
  EXPECT_FALSE(l->Selected(0));
  EXPECT_EQ(clicks, 1);
  EXPECT_THROW(l->SetSelected(3, true), EListError);
  l->SetTopIndex(2);
  EXPECT_EQ(l->TopIndex(), 2);
  l->Items().Add(u"d");  // new items: nothing selected, from the top
  EXPECT_FALSE(l->Selected(2));
  EXPECT_EQ(l->TopIndex(), 0);
}

TEST_F(ControlsFixture, PageControlHiddenTabsKeepTheirPlace) {
  auto* pages = Add<TPageControl>(form);
  TTabSheet* sheets[3];
  for (auto*& s : sheets) {
    s = new TTabSheet(form);
    s->SetPageControl(pages);
  }
  // The first page to join becomes active. Hiding its tab neither lowers the page count nor shifts
  // the indexes of the pages after it.
  EXPECT_EQ(pages->ActivePage(), sheets[0]);
  sheets[0]->SetTabVisible(false);
  pages->SetActivePage(sheets[2]);
  EXPECT_EQ(pages->PageCount(), 3);
  EXPECT_EQ(sheets[2]->PageIndex(), 2);

  int changes = 0;
  pages->OnChange = [&](TComponent*) { ++changes; };
  // Choosing page 1 from code raises no OnChange; only the user choosing page 2 does, so the count
  // is 1.
  pages->SetActivePageIndex(1);
  pages->UserSelectPage(sheets[2]);
  EXPECT_EQ(changes, 1);

  delete sheets[2];  // the active page goes: the first page takes over
  EXPECT_EQ(pages->PageCount(), 2);
  // The first page takes over even though its tab was hidden above.
  EXPECT_EQ(pages->ActivePage(), sheets[0]);
}

TEST_F(ControlsFixture, PagesTakeTheDisplayAreaAndTheirAlignedChildrenFollowResizes) {
  auto* pages = Add<TPageControl>(form);
  pages->SetBounds(0, 0, 300, 200);
  auto* sheet = new TTabSheet(form);
  sheet->SetPageControl(pages);
  auto* filling = Add<TEdit>(sheet);
  filling->SetAlign(TAlign::alClient);
  // At both sizes tested, the display area is 4 narrower and 28 shorter than the control: 300 x
  // 200 gives 296 x 172, and 500 x 400 gives 496 x 372. The sheet and its alClient edit take that
  // area again after each SetBounds.
  EXPECT_EQ(pages->DisplayRect(), (TRect{0, 0, 296, 172}));
  EXPECT_EQ(sheet->Width(), 296);
  EXPECT_EQ(filling->Height(), 172);

  pages->SetBounds(0, 0, 500, 400);
  EXPECT_EQ(sheet->Width(), 496);
  EXPECT_EQ(filling->Width(), 496);
  EXPECT_EQ(filling->Height(), 372);
}

TEST_F(ControlsFixture, CategoryPanelsCollapseToTheirHeader) {
  auto* group = Add<TCategoryPanelGroup>(form);
  auto* first = Add<TCategoryPanel>(group);
  auto* second = Add<TCategoryPanel>(group);
  second->SetExpandedHeight(150);
  // Collapse shrinks the panel to HeaderHeight, and Expand restores the height given to
  // SetExpandedHeight, 150.
  second->Collapse();
  EXPECT_TRUE(second->Collapsed());
  EXPECT_EQ(second->Height(), TCategoryPanel::HeaderHeight);
  second->Expand();
  EXPECT_EQ(second->Height(), 150);
  EXPECT_EQ(group->PanelCount(), 2);
  EXPECT_EQ(group->Panels(0), first);
}

TEST_F(ControlsFixture, ScrollBarKeepsThePositionInRange) {
  auto* bar = Add<TScrollBar>(form);
  // The expected maximum position is 99 - 10 + 1 = 90, and SetPosition clamps 500 down to it.
  bar->SetParams(0, 0, 99, 10);
  EXPECT_EQ(bar->MaxPosition(), 90);
  bar->SetPosition(500);
  EXPECT_EQ(bar->Position(), 90);
  bar->SetSmallChange(16);
  bar->SetLargeChange(40);
  bar->SetPosition(0);
  std::vector<int> seen;
  bar->OnScroll = [&](TComponent*, TScrollCode, int& pos) {
    seen.push_back(pos);
    if (pos == 56) pos = 50;  // the handler may change the position
  };
  // Trace from 0 with a small change of 16 and a large change of 40. Line down proposes 16. Page
  // down proposes 16 + 40 = 56, which the handler lowers to 50. Bottom proposes 90. The handler
  // sees each proposed position before it is applied.
  bar->UserScroll(TScrollCode::scLineDown);
  bar->UserScroll(TScrollCode::scPageDown);
  bar->UserScroll(TScrollCode::scBottom);
  EXPECT_EQ(seen, (std::vector<int>{16, 56, 90}));
  // Page up from 90 gives 90 - 40 = 50, which the handler leaves as it is.
  bar->UserScroll(TScrollCode::scPageUp);
  EXPECT_EQ(bar->Position(), 50);
}

TEST_F(ControlsFixture, FocusMovesWithEnterAndExit) {
  auto* a = Add<TEdit>(form);
  auto* b = Add<TEdit>(form);
  std::vector<std::string> log;
  a->OnEnter = [&](TComponent*) { log.push_back("enter a"); };
  a->OnExit = [&](TComponent*) { log.push_back("exit a"); };
  b->OnEnter = [&](TComponent*) { log.push_back("enter b"); };
  form->Show();
  // Moving focus from a to b fires a's OnExit before b's OnEnter.
  a->SetFocus();
  b->SetFocus();
  EXPECT_TRUE(b->Focused());
  EXPECT_EQ(log, (std::vector<std::string>{"enter a", "exit a", "enter b"}));
  b->SetEnabled(false);
  // A disabled control refuses focus with EInvalidOperation. Deleting the focused control then
  // clears the form's ActiveControl.
  EXPECT_THROW(b->SetFocus(), EInvalidOperation);
  delete b;  // the focused control goes
  EXPECT_EQ(form->ActiveControl(), nullptr);
}

TEST_F(ControlsFixture, TabOrderIsThePlaceAmongWindowedSiblings) {
  auto* a = Add<TEdit>(form);
  auto* b = Add<TEdit>(form);
  auto* c = Add<TEdit>(form);
  // Moving c to tab order 0 shifts a and b from 0 and 1 to 1 and 2, so the siblings' orders stay
  // 0, 1 and 2 with no gaps.
  c->SetTabOrder(0);
  EXPECT_EQ(c->TabOrder(), 0);
  EXPECT_EQ(a->TabOrder(), 1);
  EXPECT_EQ(b->TabOrder(), 2);
}

TEST_F(ControlsFixture, AHandlerMaySetAnotherHandlerForItsOwnEvent) {
  auto* button = Add<TButton>(form);
  std::vector<std::string> log;
  std::string first = "first, still whole";
  // The first handler replaces OnClick while it is running, and only afterwards reads its own
  // captured copy of first. The running handler must stay alive until it returns, and the second
  // click runs only the new handler.
  button->OnClick = [&log, button, first](TComponent*) {
    button->OnClick = [&log](TComponent*) { log.push_back("second"); };
    log.push_back(first);  // ASan reports the first handler's captures if they were freed
  };
  button->Click();
  button->Click();
  EXPECT_EQ(log, (std::vector<std::string>{"first, still whole", "second"}));
}

TEST_F(ControlsFixture, KeyHandlersMayChangeOrSwallowTheKey) {
  auto* edit = Add<TEdit>(form);
  // The key is passed by reference; setting it to 0 swallows it, and the caller sees 0 afterwards.
  edit->OnKeyPress = [](TComponent*, Char& key) {
    if (key == u'\r') key = 0;
  };
  Char key = u'\r';
  edit->KeyPress(key);
  EXPECT_EQ(key, 0);
}

// One shortcut case: the text to parse, the shortcut it should give, and the text ShortCutToText
// should give back, which may differ in letter case from the input.
struct ShortCutCase {
  const char16_t* text;
  TShortCut shortCut;
  const char16_t* back;
};

// Prints a case as its quoted text, so a failing parameter reads as the shortcut it tests.
void PrintTo(const ShortCutCase& c, std::ostream* os) { *os << "\"" << StringToUtf8(c.text) << "\""; }

class ShortCuts : public ::testing::TestWithParam<ShortCutCase> {};

TEST_P(ShortCuts, TextAndBack) {
  EXPECT_EQ(TextToShortCut(GetParam().text), GetParam().shortCut);
  EXPECT_EQ(ShortCutToText(GetParam().shortCut), GetParam().back);
}

// Parsing ignores letter case ("ctrl+b"), while the text given back uses the capitalised form. A
// modifier with no key, or an unknown key name, gives scNone, which turns back into an empty text.
INSTANTIATE_TEST_SUITE_P(Menus, ShortCuts,
                         ::testing::Values(ShortCutCase{u"Ctrl+A", scCtrl | 'A', u"Ctrl+A"},
                                           ShortCutCase{u"ctrl+b", scCtrl | 'B', u"Ctrl+B"},
                                           ShortCutCase{u"Shift+Ctrl+F5", scShift | scCtrl | 0x74, u"Shift+Ctrl+F5"},
                                           ShortCutCase{u"Alt+F12", scAlt | 0x7B, u"Alt+F12"},
                                           ShortCutCase{u"Del", 0x2E, u"Del"},
                                           ShortCutCase{u"Ctrl+", scNone, u""},
                                           ShortCutCase{u"Ctrl+Foo", scNone, u""}),
                         [](const auto& info) { return CaseName(StringToUtf8(info.param.text), info.index); });

TEST_F(ControlsFixture, MenuItemsFoundByShortCutAndClicked) {
  auto* menu = new TMainMenu(form);
  form->SetMenu(menu);
  auto* view = new TMenuItem(form);
  view->SetCaption(u"Ansicht");
  menu->Items()->Add(view);
  auto* show = new TMenuItem(form);
  show->SetCaption(u"einblenden");
  show->SetShortCut(TextToShortCut(u"Ctrl+A"));
  int clicks = 0;
  show->OnClick = [&](TComponent*) { ++clicks; };
  view->Add(show);
  // FindItemByShortCut searches below the top-level items, since show sits under view. Once show
  // is disabled, its Click fires nothing and the search no longer finds it.
  TMenuItem* found = menu->FindItemByShortCut(scCtrl | 'A');
  ASSERT_EQ(found, show);
  found->Click();
  show->SetEnabled(false);
  show->Click();
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(menu->FindItemByShortCut(scCtrl | 'A'), nullptr);
}

}  // namespace

namespace {

TEST_F(ControlsFixture, AlignedChildrenShareTheClientArea) {
  // Trace for a 742 x 722 client area. status (alBottom, 30 high) starts at 722 - 30 = 692. side
  // (alLeft, 241 wide) gets the remaining height, 692. pages (alClient) fills the rest: left 241,
  // width 742 - 241 = 501.
  form->SetClientWidth(742);
  form->SetClientHeight(722);
  auto* side = Add<TCategoryPanelGroup>(form);
  side->SetWidth(241);
  side->SetAlign(TAlign::alLeft);
  auto* pages = Add<TPageControl>(form);
  pages->SetAlign(TAlign::alClient);
  auto* status = Add<TPanel>(form);
  status->SetHeight(30);
  status->SetAlign(TAlign::alBottom);

  EXPECT_EQ((std::vector<int>{side->Left(), side->Top(), side->Width(), side->Height()}),
            (std::vector<int>{0, 0, 241, 692}));
  EXPECT_EQ((std::vector<int>{pages->Left(), pages->Top(), pages->Width(), pages->Height()}),
            (std::vector<int>{241, 0, 501, 692}));
  EXPECT_EQ(status->Top(), 692);

  side->SetVisible(false);  // the page control takes the freed width
  EXPECT_EQ(pages->Left(), 0);
  form->SetClientWidth(800);
  // With side hidden, the page control spans the whole client width, and later changes to the
  // form's width carry through to it.
  EXPECT_EQ(pages->Width(), 800);
}

TEST_F(ControlsFixture, CategoryPanelsStackAndMoveUpWhenOneCollapses) {
  auto* group = Add<TCategoryPanelGroup>(form);
  group->SetWidth(241);
  TCategoryPanel* panels[3];
  for (auto*& p : panels) {
    p = Add<TCategoryPanel>(group);
    p->SetExpandedHeight(100);
  }
  // Panels in a group stack in the order they were added, so three of height 100 put the third at
  // top 200, and each takes the group's width of 241. Collapsing the first moves the others up to
  // start right after its header.
  EXPECT_EQ(panels[2]->Top(), 200);
  EXPECT_EQ(panels[2]->Width(), 241);
  panels[0]->Collapse();
  EXPECT_EQ(panels[1]->Top(), TCategoryPanel::HeaderHeight);
  EXPECT_EQ(panels[2]->Top(), TCategoryPanel::HeaderHeight + 100);
}

// Panels taller than the group scroll: the scroll bar takes its width from the panels, the
// position stays within the range as panels collapse, and the wheel scrolls unless a
// handler takes it.
TEST_F(ControlsFixture, CategoryPanelsTallerThanTheGroupScroll) {
  auto* group = Add<TCategoryPanelGroup>(form);
  group->SetBounds(0, 0, 241, 250);
  TCategoryPanel* panels[3];
  for (auto*& p : panels) {
    p = Add<TCategoryPanel>(group);
    p->SetExpandedHeight(100);
  }
  // Three panels of 100 in a group 250 high overhang by 300 - 250 = 50, which is the scroll range.
  // While the bar shows, the panels lose ScrollBarWidth from their width.
  EXPECT_EQ(group->VertScrollRange(), 50);
  EXPECT_TRUE(group->ScrollBarVisible());
  EXPECT_EQ(panels[0]->Width(), 241 - TCategoryPanelGroup::ScrollBarWidth);

  EXPECT_TRUE(group->MouseWheel(0, -120, 10, 10));
  // One wheel step down moves the position by 48, and the panels move up by the same amount.
  EXPECT_EQ(group->VertScrollPos(), 48);
  EXPECT_EQ(panels[0]->Top(), -48);
  // The position is clamped to 0..50. At 50 the last panel's bottom meets the group's bottom at
  // 250.
  group->SetVertScrollPos(500);
  EXPECT_EQ(group->VertScrollPos(), 50);
  EXPECT_EQ(panels[2]->Top() + panels[2]->Height(), 250);
  group->SetVertScrollPos(-5);
  EXPECT_EQ(group->VertScrollPos(), 0);

  group->SetVertScrollPos(50);
  panels[1]->Collapse();  // 224 high now: everything fits
  EXPECT_EQ(group->VertScrollPos(), 0);
  EXPECT_FALSE(group->ScrollBarVisible());
  EXPECT_EQ(panels[0]->Top(), 0);
  EXPECT_EQ(panels[0]->Width(), 241);
  // With nothing overhanging, the wheel is not taken and MouseWheel returns false.
  EXPECT_FALSE(group->MouseWheel(0, -120, 10, 10));

  panels[1]->Expand();
  bool taken = false;
  // A handler that sets handled takes the wheel. MouseWheel then reports true, but the position
  // stays at 0.
  group->OnMouseWheel = [&](TComponent*, TShiftState, int, int, int, bool& handled) { handled = taken = true; };
  EXPECT_TRUE(group->MouseWheel(0, -120, 10, 10));
  EXPECT_TRUE(taken);
  EXPECT_EQ(group->VertScrollPos(), 0);
}

}  // namespace

#include "platform/ui/Layout.h"

namespace {

TEST_F(ControlsFixture, ControlsWithoutGeometryGoTopToBottomSkippingHiddenOnes) {
  auto* panel = Add<TCategoryPanel>(form);
  auto* label = new TLabel(form);
  label->SetParent(panel);
  auto* hidden = Add<TButton>(panel);
  hidden->SetVisible(false);
  auto* edit = Add<TEdit>(panel);
  // Going by the checks, 8 acts as the margin and 6 as the gap between controls. The label lands
  // at 8,8, the hidden button is skipped without taking space, and the edit lands at 8 + label
  // height + 6. The returned height is the edit's bottom plus the margin of 8.
  int needed = LayOutTopToBottom(*panel, 8, 6);
  EXPECT_EQ(label->Top(), 8);
  EXPECT_EQ(label->Left(), 8);
  EXPECT_EQ(edit->Top(), 8 + label->Height() + 6);
  EXPECT_EQ(needed, edit->Top() + edit->Height() + 8);
}

}  // namespace
