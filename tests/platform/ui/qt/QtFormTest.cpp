// The Qt backend, offscreen: a form with one control of each kind, driven through Qt.
#include <gtest/gtest.h>

#include <QAbstractItemModel>
#include <QHeaderView>
#include <QCheckBox>
#include <QComboBox>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QWheelEvent>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTextBrowser>
#include <fstream>
#include <optional>
#include <QToolButton>

#include "platform/rtl/Unicode.h"
#include "platform/ui/app/Application.h"
#include "platform/ui/app/Screen.h"
#include "platform/ui/app/Timer.h"
#include "platform/ui/controls/CustomControl.h"
#include "platform/ui/controls/Buttons.h"
#include "platform/ui/controls/CategoryPanels.h"
#include "platform/ui/controls/CheckBoxes.h"
#include "platform/ui/controls/Edits.h"
#include "platform/ui/controls/ListControls.h"
#include "platform/ui/controls/Memo.h"
#include "platform/ui/controls/PageControl.h"
#include "platform/ui/controls/ScrollBar.h"
#include "platform/ui/controls/WebBrowser.h"
#include "platform/ui/forms/Form.h"
#include "platform/ui/grid/StringGrid.h"
#include "platform/ui/menus/Menus.h"
#include "platform/ui/qt/QtBackend.h"
#include "platform/ui/qt/QtConvert.h"
#include "platform/ui/qt/QtPeer.h"
#include "tests/support/PictureReference.h"
#include "tests/support/QtPictures.h"

namespace {

// Kept at namespace scope because the Qt application the backend creates holds on to argc and argv
// while it lives; locals in a test would dangle.
int formArgc = 1;
char formArg0[] = "uiqt_tests";
char* formArgv[] = {formArg0, nullptr};

// Gives the Qt widget behind a control, or null when the control has no peer or its widget is not
// a W, as qobject_cast checks the type. Most tests use the result unchecked, so a wrong type
// crashes the test instead of failing it.
template <class W>
W* WidgetOf(const TControl* c) {
  TQtPeer* peer = TQtPeer::Of(c);
  return peer ? qobject_cast<W*>(peer->Widget()) : nullptr;
}

// The form of the test: a side panel group on the left and a page control filling the
// rest, as the main window is laid out.
struct QtFormFixture : ::testing::Test {
  TApplication app;
  // Each control below is created with the form as owner; the fixture keeps raw pointers and
  // deletes none of them.
  TForm* form = nullptr;
  TCategoryPanelGroup* side = nullptr;
  TCategoryPanel* first = nullptr;
  TCategoryPanel* second = nullptr;
  TPageControl* pages = nullptr;
  TTabSheet* hidden = nullptr;
  TTabSheet* sheet = nullptr;
  TButton* button = nullptr;
  TLabel* label = nullptr;
  TEdit* edit = nullptr;
  TMaskEdit* key = nullptr;
  TComboBox* combo = nullptr;
  TCheckBox* check = nullptr;
  TRadioButton* radioA = nullptr;
  TRadioButton* radioB = nullptr;
  TMemo* memo = nullptr;
  TListBox* list = nullptr;
  TScrollBar* bar = nullptr;
  TStringGrid* grid = nullptr;
  TWebBrowser* browser = nullptr;
  TPanel* panel = nullptr;
  TMainMenu* menu = nullptr;
  TMenuItem* showItem = nullptr;

  // Creates a control owned by the form but placed in the given parent, 8 pixels from its left; a
  // height of 0 keeps the control's own default height.
  template <class T>
  T* Add(TWinControl* parent, int top, int height = 0) {
    T* c = new T(form);
    c->SetParent(parent);
    c->SetTop(top);
    c->SetLeft(8);
    if (height) c->SetHeight(height);
    return c;
  }

  // The backend is set before the form is created, and Show followed by ProcessMessages comes
  // last, so each test starts with all widgets built and laid out.
  void SetUp() override {
    app.SetBackend(std::make_unique<TQtBackend>(formArgc, formArgv));
    app.CreateForm(form);
    form->SetCaption(u"Wendrel");
    // Client size 742 by 722; the alignments below split it between the side group and the page
    // control.
    form->SetClientWidth(742);
    form->SetClientHeight(722);

    side = Add<TCategoryPanelGroup>(form, 0);
    side->SetWidth(241);
    side->SetAlign(TAlign::alLeft);
    first = Add<TCategoryPanel>(side, 0);
    first->SetCaption(u"Projektmanagement");
    first->SetExpandedHeight(330);
    second = Add<TCategoryPanel>(side, 0);
    second->SetCaption(u"Auswahl / Analyse(n)");
    second->SetExpandedHeight(200);

    pages = Add<TPageControl>(form, 0);
    pages->SetAlign(TAlign::alClient);
    // The hidden sheet is added first, so tab 0 is the invisible one and the active sheet sits at
    // index 1.
    hidden = new TTabSheet(form);
    hidden->SetCaption(u"Spielwiese");
    hidden->SetPageControl(pages);
    hidden->SetTabVisible(false);
    sheet = new TTabSheet(form);
    sheet->SetCaption(u"Auswertungen");
    sheet->SetPageControl(pages);
    pages->SetActivePage(sheet);

    combo = Add<TComboBox>(first, 8);
    combo->SetText(u"projekte");
    combo->Items().SetText(u"alpha\r\nbeta\r\n");
    button = Add<TButton>(first, 36);
    button->SetCaption(u"Speichern");
    label = Add<TLabel>(first, 68);
    label->SetCaption(u"KELVOAPI");
    // A password character shows in Qt as the Password echo mode.
    key = Add<TMaskEdit>(first, 84);
    key->SetPasswordChar(u'*');
    edit = Add<TEdit>(first, 112);
    edit->SetText(u"Tag");
    // Both scroll bars turn off wrapping, which the Qt widget shows as NoWrap.
    memo = Add<TMemo>(first, 140, 60);
    memo->SetScrollBars(TScrollStyle::ssBoth);
    memo->SetText(u"erste Zeile\r\nzweite Zeile");
    list = Add<TListBox>(first, 206, 50);
    list->Items().SetText(u"eins\r\nzwei\r\n");
    bar = Add<TScrollBar>(first, 262);
    bar->SetParams(0, 0, 100, 10);

    radioA = Add<TRadioButton>(second, 8);
    radioA->SetCaption(u"Facebook");
    radioB = Add<TRadioButton>(second, 28);
    radioB->SetCaption(u"Twitter");
    check = Add<TCheckBox>(second, 52);
    check->SetCaption(u"Echtzeitauswertung");
    panel = Add<TPanel>(second, 76);
    panel->SetCaption(u"Panel");

    grid = Add<TStringGrid>(sheet, 8, 300);
    grid->SetWidth(480);
    // The browser sits on the hidden sheet, yet still gets a peer, as
    // EveryControlHasAWidgetInItsParent asserts.
    browser = Add<TWebBrowser>(hidden, 8);

    menu = new TMainMenu(form);
    auto* view = new TMenuItem(form);
    view->SetCaption(u"&Ansicht");
    menu->Items()->Add(view);
    showItem = new TMenuItem(form);
    showItem->SetCaption(u"einblenden");
    // MenuShortCutsAndTheClosingOfTheMainForm looks for this short cut on the Qt action.
    showItem->SetShortCut(TextToShortCut(u"Ctrl+A"));
    view->Add(showItem);
    form->SetMenu(menu);

    form->Show();
    app.ProcessMessages();
  }
};

// ASSERT stops at the first control without a peer, since the checks below dereference widgets.
TEST_F(QtFormFixture, EveryControlHasAWidgetInItsParent) {
  for (TControl* c : std::initializer_list<TControl*>{button, label, edit, key, combo, check, radioA, memo, list, bar,
                                                      grid, browser, panel, first, pages, sheet})
    ASSERT_NE(TQtPeer::Of(c), nullptr);
  EXPECT_EQ(WidgetOf<QMainWindow>(form)->windowTitle(), "Wendrel");
  // Children sit in their parent's container: below a category panel's caption bar, on
  // their tab page, in the window's client area.
  EXPECT_EQ(WidgetOf<QWidget>(button)->parentWidget(), TQtPeer::Of(first)->Container());
  EXPECT_EQ(WidgetOf<QWidget>(grid)->parentWidget(), WidgetOf<QWidget>(sheet));
  EXPECT_EQ(WidgetOf<QWidget>(side)->parentWidget(), TQtPeer::Of(form)->Container());
  // x 241 is where the left-aligned side group ends, leaving 742 - 241 = 501 pixels of width to
  // the page control.
  EXPECT_EQ(WidgetOf<QWidget>(pages)->geometry(), QRect(241, 0, 742 - 241, 722));
  EXPECT_EQ(TQtPeer::Of(form)->Container()->size(), QSize(742, 722));
  EXPECT_EQ(WidgetOf<QLineEdit>(key)->echoMode(), QLineEdit::Password);
  EXPECT_EQ(WidgetOf<QPlainTextEdit>(memo)->lineWrapMode(), QPlainTextEdit::NoWrap);
}

TEST_F(QtFormFixture, FontAndColourChangesReachTheWidget) {
  TFont bold = radioB->Font();
  bold.SetStyle(fsBold);
  radioB->SetFont(bold);
  EXPECT_TRUE(WidgetOf<QRadioButton>(radioB)->font().bold());
  TFont navy = label->Font();
  navy.SetColor(clNavy);
  label->SetFont(navy);
  // clNavy arrives as the palette's window-text colour 0, 0, 0x80.
  EXPECT_EQ(WidgetOf<QLabel>(label)->palette().color(QPalette::WindowText), QColor(0, 0, 0x80));
  label->SetVisible(false);
  EXPECT_TRUE(WidgetOf<QLabel>(label)->isHidden());
  panel->SetBevelOuter(TPanelBevel::bvNone);
  // A panel is drawn by a QLabel; bvNone removes its frame.
  EXPECT_EQ(WidgetOf<QLabel>(panel)->frameShape(), QFrame::NoFrame);
}

TEST_F(QtFormFixture, ClickingTheButtonRunsTheModelsHandler) {
  int clicks = 0;
  button->OnClick = [&](TComponent*) { ++clicks; };
  // A real Qt click on the push button, not a model call, must reach OnClick exactly once.
  QTest::mouseClick(WidgetOf<QPushButton>(button), Qt::LeftButton);
  EXPECT_EQ(clicks, 1);
}

TEST_F(QtFormFixture, TypingIntoTheEditChangesTheModel) {
  std::vector<String> seen;
  edit->OnChange = [&](TComponent*) { seen.push_back(edit->Text()); };
  QLineEdit* w = WidgetOf<QLineEdit>(edit);
  w->setFocus();
  // Moves the cursor to the end without selecting, so the typed keys append to "Tag".
  w->end(false);
  QTest::keyClicks(w, "s!");
  EXPECT_EQ(edit->Text(), u"Tags!");
  // OnChange runs once per key, each time seeing the text after that key.
  EXPECT_EQ(seen, (std::vector<String>{u"Tags", u"Tags!"}));
  EXPECT_TRUE(edit->Focused());

  edit->SetText(u"vom Programm");  // and the other way
  EXPECT_EQ(w->text(), "vom Programm");
}

TEST_F(QtFormFixture, TypingIntoTheMemoGivesCrLfLines) {
  memo->SetText(u"");
  QPlainTextEdit* w = WidgetOf<QPlainTextEdit>(memo);
  QTest::keyClicks(w, "eins");
  // Return starts a new text block; the model reports the blocks joined by CRLF, with no break
  // after the last.
  QTest::keyClick(w, Qt::Key_Return);
  QTest::keyClicks(w, "zwei");
  EXPECT_EQ(memo->Text(), u"eins\r\nzwei");
  EXPECT_EQ(memo->Lines().Count(), 2);
  memo->Lines().Add(String(300, u'w'));  // with both scroll bars, no wrapping
  // The added line becomes a third block laid out as a single visual line, because both scroll
  // bars keep the widget from wrapping.
  EXPECT_EQ(w->document()->blockCount(), 3);
  EXPECT_EQ(w->document()->lastBlock().layout()->lineCount(), 1);
}

TEST_F(QtFormFixture, KeyPressHandlerCanSwallowAKey) {
  edit->SetText(u"");
  edit->OnKeyPress = [](TComponent*, Char& k) {
    // Setting the character to 0 makes the edit drop the key, so typing "axb" leaves "ab".
    if (k == u'x') k = 0;
  };
  QTest::keyClicks(WidgetOf<QLineEdit>(edit), "axb");
  EXPECT_EQ(edit->Text(), u"ab");
}

TEST_F(QtFormFixture, ComboChangesOnlyOnUserInput) {
  int changes = 0;
  combo->OnChange = [&](TComponent*) { ++changes; };
  // A program-side SetText moves the widget's text but fires no OnChange; the typed x then appends
  // to "beta" and fires it once.
  combo->SetText(u"beta");
  EXPECT_EQ(changes, 0);
  QComboBox* w = WidgetOf<QComboBox>(combo);
  EXPECT_EQ(w->currentText(), "beta");
  QTest::keyClicks(w->lineEdit(), "x");
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(combo->Text(), u"betax");
}

TEST_F(QtFormFixture, RadioButtonsClickedThroughQtStayExclusive) {
  // Qt takes clicks on the indicator and the caption only, not on the rest of the control.
  auto onIndicator = [](QWidget* w) { return QPoint(6, w->height() / 2); };
  QTest::mouseClick(WidgetOf<QRadioButton>(radioA), Qt::LeftButton, {}, onIndicator(WidgetOf<QWidget>(radioA)));
  QTest::mouseClick(WidgetOf<QRadioButton>(radioB), Qt::LeftButton, {}, onIndicator(WidgetOf<QWidget>(radioB)));
  // Checking B unchecks A both in the model and in the Qt widget.
  EXPECT_FALSE(radioA->Checked());
  EXPECT_TRUE(radioB->Checked());
  EXPECT_FALSE(WidgetOf<QRadioButton>(radioA)->isChecked());
  QTest::mouseClick(WidgetOf<QCheckBox>(check), Qt::LeftButton, {}, onIndicator(WidgetOf<QWidget>(check)));
  EXPECT_TRUE(check->Checked());
}

TEST_F(QtFormFixture, GridCellsSetInTheModelShowInTheView) {
  grid->SetColCount(14);
  grid->SetRowCount(100001);
  grid->SetCell(0, 0, u"Nr.");
  grid->SetCell(1, 0, u"URL");
  grid->Rows(1).BeginUpdate();
  for (int r = 1; r <= 100000; ++r) grid->SetCell(1, r, u"http://example.com/" + Utf8ToString(std::to_string(r)));
  grid->Rows(1).EndUpdate();
  app.ProcessMessages();  // the view hears of the changes once, from the loop

  QTableView* view = WidgetOf<QTableView>(grid);
  QAbstractItemModel* model = view->model();
  // The title row and the number column are the headers.
  EXPECT_EQ(model->rowCount(), 100000);
  EXPECT_EQ(model->headerData(0, Qt::Horizontal).toString(), "URL");
  // Grid cell (1, r) shows at model row r - 1, column 0: cell (1, 100000) at (99999, 0), and cell
  // (1, 5) below at (4, 0).
  EXPECT_EQ(model->data(model->index(99999, 0)).toString(), "http://example.com/100000");
  EXPECT_FALSE(view->horizontalHeader()->isHidden());
  // The corner label over the number column shows grid cell (0, 0).
  QLabel* corner = view->findChild<QLabel*>();
  ASSERT_NE(corner, nullptr);
  EXPECT_EQ(corner->text(), "Nr.");

  grid->SetCell(1, 5, u"geändert");
  EXPECT_EQ(model->data(model->index(4, 0)).toString(), QString::fromUtf8("geändert"));

  // Growing one row at a time must reach the view too: 100001 + 1000 = 101001 grid rows, less the
  // title row, give 101000 model rows.
  for (int r = 0; r < 1000; ++r) grid->SetRowCount(grid->RowCount() + 1);  // row by row, as imports do
  app.ProcessMessages();
  EXPECT_EQ(model->rowCount(), 101000);

  grid->SetRowCount(1);  // no fixed row left: row 0 becomes a data row
  app.ProcessMessages();
  EXPECT_EQ(model->rowCount(), 1);
  EXPECT_EQ(model->data(model->index(0, 0)).toString(), "URL");
  EXPECT_TRUE(view->horizontalHeader()->isHidden());
}

TEST_F(QtFormFixture, MouseUpOnTheGridTitleRowGivesGridCoordinates) {
  grid->SetColCount(3);
  grid->SetRowCount(4);
  grid->SetColWidths(0, 40);
  grid->SetCell(1, 0, u"URL");
  app.ProcessMessages();
  int gotX = -1, gotY = -1;
  grid->OnMouseUp = [&](TComponent*, TMouseButton, TShiftState, int x, int y) {
    gotX = x;
    gotY = y;
  };
  QTableView* view = WidgetOf<QTableView>(grid);
  QHeaderView* header = view->horizontalHeader();
  // Header viewport point (10, 5): the grid's x adds the 40-pixel fixed column left of the header,
  // giving 50, and y stays 5 because the title row is the grid's top row.
  QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(10, 5));
  EXPECT_EQ(gotY, 5);
  EXPECT_EQ(gotX, 10 + 40);  // the fixed column comes first
  TRect r = grid->CellRect(1, 0);
  // The reported x falls inside cell (1, 0), so a handler can map the point back to the title
  // cell.
  EXPECT_TRUE(r.Left <= gotX && gotX < r.Right);
}

TEST_F(QtFormFixture, HiddenTabsAreNotShownAndCollapsingMovesThePanels) {
  QTabWidget* tabs = WidgetOf<QTabWidget>(pages);
  ASSERT_EQ(tabs->count(), 2);
  // Tab 0 is the hidden sheet, present in Qt but not visible, and the current tab is the active
  // sheet at 1.
  EXPECT_FALSE(tabs->isTabVisible(0));
  EXPECT_EQ(tabs->currentIndex(), 1);

  int top = second->Top();
  // Collapsing leaves only the first panel's caption bar, so the second moves up to HeaderHeight
  // in the model and in Qt alike.
  first->Collapse();
  EXPECT_EQ(second->Top(), TCategoryPanel::HeaderHeight);
  EXPECT_EQ(WidgetOf<QWidget>(second)->y(), TCategoryPanel::HeaderHeight);
  // Clicking the caption bar expands it again.
  QToolButton* header = WidgetOf<QWidget>(first)->findChild<QToolButton*>();
  QTest::mouseClick(header, Qt::LeftButton);
  EXPECT_FALSE(first->Collapsed());
  // Expanding again restores the second panel's top from before the collapse.
  EXPECT_EQ(second->Top(), top);
}

TEST_F(QtFormFixture, MenuShortCutsAndTheClosingOfTheMainForm) {
  int shown = 0;
  showItem->OnClick = [&](TComponent*) { ++shown; };
  QMenuBar* bar = WidgetOf<QMainWindow>(form)->menuBar();
  // One top-level item, the Ansicht menu; its first action is showItem.
  ASSERT_EQ(bar->actions().size(), 1);
  QMenu* sub = bar->actions()[0]->menu();
  ASSERT_NE(sub, nullptr);
  QAction* action = sub->actions()[0];
  EXPECT_EQ(action->shortcut(), QKeySequence(QStringLiteral("Ctrl+A")));
  // Triggering the action, as the short cut would, runs the model's OnClick.
  action->trigger();
  EXPECT_EQ(shown, 1);

  // Closing the Qt window hides the model form as well.
  WidgetOf<QMainWindow>(form)->close();
  EXPECT_FALSE(form->Visible());
  EXPECT_FALSE(WidgetOf<QMainWindow>(form)->isVisible());
}

TEST_F(QtFormFixture, ShowModalBlocksOtherWindowsUntilAButtonEndsIt) {
  TForm* dialog = nullptr;
  app.CreateForm(dialog);
  dialog->SetCaption(u"Einstellungen");
  dialog->SetClientWidth(200);
  dialog->SetClientHeight(100);
  auto* ok = new TButton(dialog);
  ok->SetParent(dialog);
  ok->SetCaption(u"Speichern");
  ok->SetModalResult(mrOk);
  bool wasModal = false;
  // The timer fires inside the nested loop that ShowModal runs. It disables itself first so it
  // acts once, records whether the dialog window is modal, and clicks OK, whose ModalResult mrOk
  // ends ShowModal with that value.
  auto* timer = new TTimer(form);
  timer->SetInterval(10);
  timer->SetOnTimer([&](TComponent*) {
    timer->SetEnabled(false);
    wasModal = WidgetOf<QMainWindow>(dialog)->isModal();
    QTest::mouseClick(WidgetOf<QPushButton>(ok), Qt::LeftButton);
  });
  EXPECT_EQ(dialog->ShowModal(), mrOk);
  EXPECT_TRUE(wasModal);
  // Ending the modal loop hides the dialog window.
  EXPECT_FALSE(WidgetOf<QMainWindow>(dialog)->isVisible());
}

TEST_F(QtFormFixture, TimersAndRunWorkOnTheQtLoop) {
  auto* timer = new TTimer(form);
  timer->SetInterval(20);
  int ticks = 0;
  timer->SetOnTimer([&](TComponent*) {
    // Run returns once the main form closes, here on the third tick of the 20 ms timer, so ticks
    // must then be exactly 3.
    if (++ticks == 3) form->Close();
  });
  app.Run();
  EXPECT_EQ(ticks, 3);
}

// Paints a blue square on its background and counts its paintings.
class TPainted : public TCustomControl {
 public:
  using TCustomControl::TCustomControl;
  // Counts calls to Paint, so a test can tell that a repaint happened.
  int paints = 0;

 protected:
  void Paint() override {
    ++paints;
    // The base class paints first, filling with the control's colour, and the blue square from 10
    // to 30 goes over it, so pixel (5, 5) stays red and (20, 20) turns blue.
    TCustomControl::Paint();
    Canvas().Brush().SetColor(clBlue);
    Canvas().FillRect(TRect{10, 10, 30, 30});
  }
};

TEST_F(QtFormFixture, SelfDrawnControlsPaintThroughTheRasterCanvas) {
  auto* painted = new TPainted(form);
  painted->SetParent(sheet);
  painted->SetBounds(300, 320, 60, 40);
  painted->SetColor(clRed);
  app.ProcessMessages();
  QImage shot = WidgetOf<QWidget>(painted)->grab().toImage();
  EXPECT_EQ(QColor(shot.pixel(5, 5)), QColor(Qt::red));
  EXPECT_EQ(QColor(shot.pixel(20, 20)), QColor(Qt::blue));

  int before = painted->paints;
  // Invalidate followed by a direct repaint makes Paint run again before the check.
  painted->Invalidate();
  WidgetOf<QWidget>(painted)->repaint();
  EXPECT_GT(painted->paints, before);

  int delta = 0;
  painted->OnMouseWheel = [&](TComponent*, TShiftState, int d, int, int, bool& handled) {
    delta = d;
    handled = true;
  };
  // An angle delta of (0, -120), one wheel notch towards the user, reaches OnMouseWheel as -120;
  // setting handled marks it as taken.
  QWheelEvent wheel(QPointF(5, 5), QPointF(5, 5), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                    Qt::NoScrollPhase, false);
  QCoreApplication::sendEvent(WidgetOf<QWidget>(painted), &wheel);
  EXPECT_EQ(delta, -120);
}

TEST_F(QtFormFixture, TheWebBrowserShowsTheReportFile) {
  // The inner block closes the stream, so the file is complete before Navigate reads it.
  std::string path = std::string(WENDREL_BUILD_DIR) + "/uiqt_report.html";
  {
    std::ofstream out(path, std::ios::binary);
    out << "<html><body><h1>Summe: 42</h1></body></html>";
  }
  browser->Navigate(Utf8ToString(path));
  // LocationURL gives back the path as passed, not turned into a URL.
  EXPECT_EQ(browser->LocationURL(), Utf8ToString(path));
  QTextBrowser* w = WidgetOf<QTextBrowser>(browser);
  EXPECT_TRUE(w->toPlainText().contains("Summe: 42"));
}

TEST_F(QtFormFixture, ScreenCursorOverridesAllWindowsUntilReset) {
  // crHourGlass becomes an application-wide override cursor of shape WaitCursor; crDefault removes
  // the override rather than setting another.
  Screen.SetCursor(TCursor::crHourGlass);
  ASSERT_NE(QApplication::overrideCursor(), nullptr);
  EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
  Screen.SetCursor(TCursor::crDefault);
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(QtFormFixture, ScreenshotMatchesTheReviewedPicture) {
  grid->SetColCount(3);
  grid->SetRowCount(4);
  // Each SetText fills one grid row, one line per column; row 0 holds the titles.
  grid->Rows(0).SetText(u"Nr.\r\nURL\r\nLikes\r\n");
  grid->Rows(1).SetText(u"1\r\nhttp://example.com/\r\n12\r\n");
  app.ProcessMessages();
  // The whole main window is grabbed; its width must equal the client width of 742.
  QPixmap shot = WidgetOf<QMainWindow>(form)->grab();
  EXPECT_EQ(shot.width(), 742);
  // Qt anti-aliases its text: its grey edges may shift a little with another FreeType.
  EXPECT_TRUE(MatchesReference(PictureOf(shot.toImage()), "uiqt/form", {.Channel = 48, .Pixels = 300}));
}

// Where windows appear when first shown: the main form in the middle of the screen, the
// others over the middle of the main form, none beyond the screen's edges; a form placed
// by its Left and Top stays there.
TEST(QtFormPlacement, FormsAppearWhereTheirPositionAsks) {
  TApplication app;
  app.SetBackend(std::make_unique<TQtBackend>(formArgc, formArgv));
  // availableGeometry leaves out areas the desktop reserves, so placements are checked against the
  // usable screen.
  const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
  TForm* main = nullptr;
  app.CreateForm(main);
  main->SetBounds(0, 0, 300, 200);
  main->SetPosition(TPosition::poScreenCenter);
  main->Show();
  app.ProcessMessages();
  const QRect mainShown = WidgetOf<QMainWindow>(main)->geometry();
  // Within a few pixels: halves round, and a platform may keep a window's frame on the screen.
  constexpr int kNear = 4;
  EXPECT_LE((mainShown.center() - screen.center()).manhattanLength(), kNear);
  // After showing, the model's Left and Top report where Qt put the window.
  EXPECT_EQ(main->Left(), mainShown.left());
  EXPECT_EQ(main->Top(), mainShown.top());

  struct Case {
    const char* name;
    TPosition position;
    QRect asked;  // Left, Top and client size
    std::optional<QPoint> centre;  // where the window's middle is to be
    QPoint topLeft;  // else where its corner is
  };
  // The too-big case asks for twice the screen's size; it cannot be centred and lands at the
  // screen's top-left corner instead.
  const Case cases[] = {
      {"over the main form", TPosition::poMainFormCenter, {0, 0, 120, 80}, mainShown.center(), {}},
      {"too big to be centred", TPosition::poMainFormCenter, {0, 0, 2 * screen.width(), 2 * screen.height()},
       std::nullopt, screen.topLeft()},
      {"screen centre", TPosition::poScreenCenter, {0, 0, 100, 60}, screen.center(), {}},
      {"designed", TPosition::poDesigned, {15, 25, 100, 60}, std::nullopt, {15, 25}},
  };
  // Each case shows a fresh form and deletes it at the end of the iteration.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TForm* form = nullptr;
    app.CreateForm(form);
    form->SetBounds(c.asked.x(), c.asked.y(), c.asked.width(), c.asked.height());
    form->SetPosition(c.position);
    form->Show();
    app.ProcessMessages();
    const QRect shown = WidgetOf<QMainWindow>(form)->geometry();
    if (c.centre)
      EXPECT_LE((shown.center() - *c.centre).manhattanLength(), kNear) << shown.x() << "," << shown.y();
    else
      EXPECT_LE((shown.topLeft() - c.topLeft).manhattanLength(), kNear) << shown.x() << "," << shown.y();
    EXPECT_GE(shown.left(), screen.left());
    EXPECT_GE(shown.top(), screen.top());
    // Hidden and shown again, it stays where it is.
    form->Hide();
    // The height grows by 10 while hidden; on showing again the corner must stay where it was
    // instead of being placed anew.
    form->SetBounds(form->Left(), form->Top(), form->Width(), form->Height() + 10);
    form->Show();
    app.ProcessMessages();
    EXPECT_EQ(WidgetOf<QMainWindow>(form)->geometry().topLeft(), shown.topLeft());
    delete form;
  }
}

// A form with a minimum client size takes no smaller size, asked for by the program or
// dragged by the user.
TEST(QtFormPlacement, AFormKeepsItsMinimumSize) {
  TApplication app;
  app.SetBackend(std::make_unique<TQtBackend>(formArgc, formArgv));
  TForm* form = nullptr;
  app.CreateForm(form);
  form->SetBounds(0, 0, 200, 100);
  // Setting a minimum of 300 by 150 enlarges the 200 by 100 form at once.
  form->SetConstraints({300, 150});
  EXPECT_EQ(form->Width(), 300);
  EXPECT_EQ(form->Height(), 150);
  form->Show();
  app.ProcessMessages();
  // A smaller client width asked for by the program is refused: Width stays 300.
  form->SetClientWidth(250);
  EXPECT_EQ(form->Width(), 300);
  auto* window = WidgetOf<QMainWindow>(form);
  window->resize(120, 80);  // as the user drags the window's corner
  app.ProcessMessages();
  // Qt keeps the central widget at the minimum, and the model reads the same 300 by 150 back.
  EXPECT_EQ(window->centralWidget()->size(), QSize(300, 150));
  EXPECT_EQ(form->Width(), 300);
  EXPECT_EQ(form->Height(), 150);
  // Sizes above the minimum are taken as they come: 420 by 260.
  window->resize(420, 260);
  app.ProcessMessages();
  EXPECT_EQ(form->Width(), 420);
  EXPECT_EQ(form->Height(), 260);
}

}  // namespace
