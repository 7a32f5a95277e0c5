/*
 * Tests the application's message loop, run against the headless backend and a manual clock so
 * that every time is exact. The fixture creates the main form and a button; tests then queue
 * posted messages, schedule input at clock times with ScheduleInput and drive it through
 * ProcessMessages, WaitProcessingMessages, Run or ShowModal. They check the order of delivery, how
 * exceptions are shown, where waits end, how timers fire, when the program ends, and that message
 * boxes, file dialogs and popup menus take their answers from the headless script. Shown() records
 * every box and dialog, so tests count and read them afterwards.
 */
#include <gtest/gtest.h>

#include "platform/rtl/Clock.h"
#include "platform/rtl/Exceptions.h"
#include "platform/ui/app/Application.h"
#include "platform/ui/app/Timer.h"
#include "platform/ui/app/Wait.h"
#include "platform/ui/controls/Buttons.h"
#include "platform/ui/dialogs/FileDialogs.h"
#include "platform/ui/forms/Form.h"
#include "platform/ui/headless/HeadlessBackend.h"
#include "platform/ui/menus/Menus.h"

namespace {

// A control that logs the messages posted to it.
class TLogger : public TPanel {
 public:
  using TPanel::TPanel;
  // Stays null until Logger() sets it. HandleMessage dereferences it, so a TLogger needs a log
  // before any message reaches it.
  std::vector<std::string>* log = nullptr;
  // WM_USER is 1024, so WM_USER + 1 logs as "msg 1025".
  void HandleMessage(TMessage& m) override { log->push_back("msg " + std::to_string(m.Msg)); }
};

struct AppFixture : ::testing::Test {
  TManualClock clock;
  // Declared before app, so the manual clock is in use before the application is built and stays
  // in use until after it is destroyed.
  ScopedClock useClock{clock};
  TApplication app;
  // The cast relies on the application using the headless backend here; ScheduleInput, Shown and
  // the Answer calls belong to it.
  THeadlessBackend& headless = static_cast<THeadlessBackend&>(app.Backend());
  TForm* form = nullptr;
  TButton* button = nullptr;
  std::vector<std::string> log;

  void SetUp() override {
    // As the first form created, this one becomes the main form.
    app.CreateForm(form);
    button = new TButton(form);
    button->SetParent(form);
  }
  TLogger* Logger() {
    // The form owns the logger, so it is freed with the form.
    auto* l = new TLogger(form);
    l->SetParent(form);
    l->log = &log;
    return l;
  }
};

// A form that, like the program's windows, sets its OnCreate in its constructor.
class TCreatedForm : public TForm {
 public:
  explicit TCreatedForm(TComponent* owner) : TForm(owner) {
    OnCreate = [this](TComponent*) { created = Application->FormCount(); };
  }
  // Stays -1 until OnCreate runs.
  int created = -1;
};

TEST_F(AppFixture, CreateFormKeepsOrderRaisesOnCreateAndTheFirstIsMain) {
  TCreatedForm* second = nullptr;
  TForm* third = nullptr;
  app.CreateForm(second);
  app.CreateForm(third);
  // A value of 2 shows that OnCreate ran after the form was added to the list; had it run before,
  // the count would be 1.
  EXPECT_EQ(second->created, 2);  // after the form was listed
  EXPECT_EQ(app.MainForm(), form);
  EXPECT_EQ(app.FormCount(), 3);
  EXPECT_EQ(app.Forms(2), third);
}

TEST_F(AppFixture, PostedMessagesArriveAfterTheHandlerInOrder) {
  TLogger* target = Logger();
  button->OnClick = [&](TComponent*) {
    app.PostMessage(target, WM_USER + 1, 0, 0);
    app.PostMessage(target, WM_USER + 2, 0, 0);
    log.push_back("handler done");
  };
  headless.ScheduleInput(0, [&] { button->Click(); });
  app.ProcessMessages();
  // Messages posted inside the handler wait until it returns, then arrive in the order they were
  // posted.
  EXPECT_EQ(log, (std::vector<std::string>{"handler done", "msg 1025", "msg 1026"}));
}

TEST_F(AppFixture, MessagesToAFreedControlAreDropped) {
  TLogger* target = Logger();
  app.PostMessage(target, WM_USER, 0, 0);
  delete target;
  app.ProcessMessages();  // ASan would report a use after free
  EXPECT_TRUE(log.empty());
}

TEST_F(AppFixture, NestedProcessMessagesDeliversInsideTheHandler) {
  TLogger* target = Logger();
  button->OnClick = [&](TComponent*) {
    app.PostMessage(target, WM_USER, 0, 0);
    log.push_back("before");
    app.ProcessMessages();
    log.push_back("after");
  };
  // Clicked directly, outside any loop, so the only delivery is the nested ProcessMessages inside
  // the handler.
  button->Click();
  EXPECT_EQ(log, (std::vector<std::string>{"before", "msg 1024", "after"}));
}

TEST_F(AppFixture, AnExceptionInAHandlerIsShownAndTheLoopGoesOn) {
  TLogger* target = Logger();
  button->OnClick = [&](TComponent*) {
    app.PostMessage(target, WM_USER, 0, 0);
    throw EConvertError(u"'abc' ist kein gültiger Integerwert");
  };
  auto* quiet = new TButton(form);
  quiet->OnClick = [](TComponent*) { throw EAbort(u"still"); };
  headless.ScheduleInput(0, [&] { button->Click(); });
  // The second click still runs after the first handler threw, which shows the loop goes on.
  headless.ScheduleInput(0, [&] { quiet->Click(); });
  app.ProcessMessages();

  ASSERT_EQ(headless.Shown().size(), 1u);  // EAbort shows nothing
  // The shown text gets a full stop that the exception's own message lacked.
  EXPECT_EQ(headless.Shown()[0].Text, u"'abc' ist kein gültiger Integerwert.");
  EXPECT_EQ(headless.Shown()[0].Flags & MB_ICONERROR, MB_ICONERROR);
  EXPECT_EQ(log, (std::vector<std::string>{"msg 1024"}));  // what was posted before still goes out
}

TEST_F(AppFixture, ExceptionMessagesEndingInAFullStopKeepIt) {
  app.RunHandler([] { throw Exception(u"Fertig."); });
  app.RunHandler([] { throw std::runtime_error("bad"); });
  ASSERT_EQ(headless.Shown().size(), 2u);
  EXPECT_EQ(headless.Shown()[0].Text, u"Fertig.");
  // The std::runtime_error text is shown as "bad", with no full stop added.
  EXPECT_EQ(headless.Shown()[1].Text, u"bad");
}

TEST_F(AppFixture, WaitReturnsAtTheTimeOutAndHandlesInputAtOnce) {
  uint64_t start = GetTickCount64();
  std::vector<uint64_t> clickedAt;
  button->OnClick = [&](TComponent*) { clickedAt.push_back(GetTickCount64() - start); };
  // The clock jumps straight to each scheduled time, so the clicks see exactly 50 and 120. The
  // input at 400 lies beyond the deadline and is never handled.
  headless.ScheduleInput(start + 50, [&] { button->Click(); });
  headless.ScheduleInput(start + 120, [&] { button->Click(); });
  headless.ScheduleInput(start + 400, [&] { button->Click(); });  // after the wait

  WaitProcessingMessages(200);
  EXPECT_EQ(GetTickCount64() - start, 200u);
  EXPECT_EQ(clickedAt, (std::vector<uint64_t>{50, 120}));
}

// Notes the clock when a message arrives.
class TClockedTarget : public TPanel {
 public:
  using TPanel::TPanel;
  std::vector<uint64_t> at;
  void HandleMessage(TMessage&) override { at.push_back(GetTickCount64()); }
};

TEST_F(AppFixture, WaitDeliversMessagesPostedBeforeItAtOnce) {
  auto* target = new TClockedTarget(form);
  app.PostMessage(target, WM_USER, 0, 0);
  WaitProcessingMessages(100);
  // The message posted before the wait is delivered at time 0, before the clock moves, and the
  // wait still runs its full 100.
  EXPECT_EQ(target->at, (std::vector<uint64_t>{0}));
  EXPECT_EQ(GetTickCount64(), 100u);
}

TEST_F(AppFixture, WaitOfZeroProcessesNothing) {
  TLogger* target = Logger();
  app.PostMessage(target, WM_USER, 0, 0);
  headless.ScheduleInput(0, [&] { log.push_back("input"); });
  // Zero and negative waits return at once: nothing is handled and the clock stays at 0.
  WaitProcessingMessages(0);
  WaitProcessingMessages(-5);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(GetTickCount64(), 0u);
}

TEST_F(AppFixture, WaitEndsLateWhenAHandlerRunsPastTheDeadline) {
  button->OnClick = [&](TComponent*) { clock.Advance(500); };
  headless.ScheduleInput(10, [&] { button->Click(); });
  // The handler starts at 10 and pushes the clock to 510. The wait does not cut it short and
  // returns after it, at 510 rather than 100.
  WaitProcessingMessages(100);
  EXPECT_EQ(GetTickCount64(), 510u);
}

// Work that waits must not outlive the program: once the main form closes (or Terminate
// is called otherwise), the wait and the waiting of a web request end with EAbort.
TEST_F(AppFixture, WaitsEndWithAbortOnceTheProgramIsEnding) {
  button->OnClick = [&](TComponent*) { form->Close(); };
  // Closing the main form at 30 terminates the program, so the wait throws then instead of running
  // on to 200.
  headless.ScheduleInput(30, [&] { button->Click(); });
  EXPECT_THROW(WaitProcessingMessages(200), EAbort);
  EXPECT_EQ(GetTickCount64(), 30u);  // not on to the deadline
  EXPECT_TRUE(app.Terminated());

  // Already ending: nothing more is handled, no time passes.
  headless.ScheduleInput(30, [&] { log.push_back("input"); });
  // Once the program is ending, both calls throw at once; the input scheduled for 30 is never
  // handled and the clock stays at 30.
  EXPECT_THROW(WaitProcessingMessages(100), EAbort);
  EXPECT_THROW(ProcessMessagesWhileWaiting(), EAbort);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(GetTickCount64(), 30u);
}

TEST_F(AppFixture, ProcessingWhileWaitingHandlesInputAndAbortsWhenItEndsTheProgram) {
  headless.ScheduleInput(0, [&] { log.push_back("input"); });
  ProcessMessagesWhileWaiting();
  EXPECT_EQ(log, (std::vector<std::string>{"input"}));

  // The input itself terminates the program, so the same call that handled it throws.
  headless.ScheduleInput(0, [&] { app.Terminate(); });
  EXPECT_THROW(ProcessMessagesWhileWaiting(), EAbort);
}

TEST_F(AppFixture, TimersFireOnTheClockDuringWaits) {
  auto* timer = new TTimer(form);
  timer->SetInterval(40);
  std::vector<uint64_t> ticks;
  timer->SetOnTimer([&](TComponent*) { ticks.push_back(GetTickCount64()); });
  WaitProcessingMessages(130);
  // With an interval of 40 and a wait of 130, the timer fires at 40, 80 and 120; the next tick, at
  // 160, lies past the deadline.
  EXPECT_EQ(ticks, (std::vector<uint64_t>{40, 80, 120}));

  timer->SetEnabled(false);
  WaitProcessingMessages(100);
  EXPECT_EQ(ticks.size(), 3u);
}

TEST_F(AppFixture, ATimerIsNotReenteredWhileItsHandlerWaits) {
  auto* slow = new TTimer(form);
  slow->SetInterval(10);
  auto* fast = new TTimer(form);
  fast->SetInterval(15);
  int depth = 0, maxDepth = 0, slowRuns = 0, fastRuns = 0;
  slow->SetOnTimer([&](TComponent*) {
    maxDepth = std::max(maxDepth, ++depth);
    ++slowRuns;
    if (slowRuns == 1) WaitProcessingMessages(100);  // other timers go on meanwhile
    --depth;
  });
  fast->SetOnTimer([&](TComponent*) { ++fastRuns; });
  // The slow timer fires at 10, and its handler waits until 110. Meanwhile the fast timer fires 7
  // times (15 to 105), but the slow one is not started again, so the depth never exceeds 1. The
  // outer wait's deadline of 11 has passed when the handler returns, so it ends at 110.
  WaitProcessingMessages(11);
  EXPECT_EQ(maxDepth, 1);
  EXPECT_EQ(slowRuns, 1);
  EXPECT_EQ(fastRuns, 7);  // at 15, 30, ..., 105 while the slow handler waited
  EXPECT_EQ(GetTickCount64(), 110u);
}

TEST_F(AppFixture, ATimerMayFreeItselfInItsHandler) {
  auto* timer = new TTimer(form);
  timer->SetInterval(10);
  int fired = 0;
  timer->SetOnTimer([&](TComponent* sender) {
    ++fired;
    delete sender;
  });
  // Without the delete, an interval of 10 would fire 5 times in 50; a single run shows the freed
  // timer is not fired again and not touched afterwards.
  WaitProcessingMessages(50);
  EXPECT_EQ(fired, 1);
}

TEST_F(AppFixture, RunEndsWhenTheMainFormCloses) {
  TForm* other = nullptr;
  app.CreateForm(other);
  headless.ScheduleInput(50, [&] {
    other->Show();
    other->Close();  // another form closing does not end the program
  });
  headless.ScheduleInput(100, [&] { form->Close(); });
  app.Run();
  // The other form's close at 50 does not end the loop; Run returns only at 100, when the main
  // form closes.
  EXPECT_EQ(GetTickCount64(), 100u);
  EXPECT_FALSE(form->Visible());
  EXPECT_TRUE(app.Terminated());
}

TEST_F(AppFixture, RunEndsOnTerminateFromATimer) {
  auto* timer = new TTimer(form);
  timer->SetInterval(30);
  timer->SetOnTimer([&](TComponent*) { app.Terminate(); });
  app.Run();
  EXPECT_EQ(GetTickCount64(), 30u);
  // Run showed the main form, and Terminate ends the loop without hiding it.
  EXPECT_TRUE(form->Visible());
}

TEST_F(AppFixture, OnCloseMayKeepTheFormOpen) {
  int asked = 0;
  form->OnClose = [&](TComponent*, TCloseAction& action) {
    // The first close is refused with caNone; the second leaves the action alone, and the form
    // hides.
    if (++asked == 1) action = TCloseAction::caNone;
  };
  form->Show();
  form->Close();
  EXPECT_TRUE(form->Visible());
  form->Close();
  EXPECT_FALSE(form->Visible());
}

// A window that is gone cannot stay open: OnClose is told, its answer keeps nothing open,
// and the main form's loss ends the program.
TEST_F(AppFixture, AFormWhoseWindowIsGoneClosesWhatOnCloseSays) {
  int asked = 0;
  form->OnClose = [&](TComponent*, TCloseAction& action) {
    ++asked;
    action = TCloseAction::caNone;
  };
  form->Show();
  // OnClose runs once and its caNone is overruled: the form is hidden, and because it is the main
  // form the program terminates.
  form->WindowGone();
  EXPECT_EQ(asked, 1);
  EXPECT_FALSE(form->Visible());
  EXPECT_TRUE(app.Terminated());
}

TEST_F(AppFixture, ShowModalEndsWithTheButtonsResult) {
  TForm* dialog = nullptr;
  app.CreateForm(dialog);
  auto* ok = new TButton(dialog);
  ok->SetParent(dialog);
  ok->SetModalResult(mrOk);
  headless.ScheduleInput(20, [&] { ok->Click(); });
  // ShowModal runs until the button is clicked at 20, returns that button's modal result and hides
  // the dialog.
  EXPECT_EQ(dialog->ShowModal(), mrOk);
  EXPECT_FALSE(dialog->Visible());
  // With no input left to come, a modal form cannot wait for ever.
  EXPECT_EQ(dialog->ShowModal(), mrCancel);
}

TEST_F(AppFixture, MessageBoxesAndDialogsAnswerFromTheScript) {
  headless.AnswerMessageBox(IDNO);
  EXPECT_EQ(app.MessageBox(u"Speichern?", u"Frage", MB_YESNO), IDNO);
  // The scripted IDNO is used once; with the script used up, the next box gets IDYES.
  EXPECT_EQ(app.MessageBox(u"Noch einmal?", u"Frage", MB_YESNO), IDYES);
  ShowMessage(u"Einstellungen gespeichert");

  TOpenDialog open(nullptr);
  open.Filter = u"CSV-Tabellen|*.csv";
  headless.AnswerFileDialog(u"/tmp/x.csv");
  EXPECT_TRUE(open.Execute());
  EXPECT_EQ(open.FileName, u"/tmp/x.csv");
  EXPECT_FALSE(open.Execute());  // no answer scripted: cancelled

  TSaveDialog save(nullptr);
  save.DefaultExt = u".pdf";
  headless.AnswerFileDialog(u"/tmp/report");
  headless.AnswerFileDialog(u"/tmp/report.v2/out.PDF");
  ASSERT_TRUE(save.Execute());
  // The default extension is added to "/tmp/report", which has none. The dot in the folder
  // "report.v2" does not count, and ".PDF" already is an extension, so the second name is kept as
  // it stands.
  EXPECT_EQ(save.FileName, u"/tmp/report.pdf");
  ASSERT_TRUE(save.Execute());
  EXPECT_EQ(save.FileName, u"/tmp/report.v2/out.PDF");

  const auto& shown = headless.Shown();
  // The seven entries are the two message boxes, ShowMessage, both open dialogs and both save
  // dialogs: a dialog is recorded even when no answer was scripted, and an open dialog is recorded
  // with its filter as its text.
  ASSERT_EQ(shown.size(), 7u);
  EXPECT_EQ(shown[2].Text, u"Einstellungen gespeichert");
  EXPECT_EQ(shown[3].Kind, u"open");
  EXPECT_EQ(shown[3].Text, u"CSV-Tabellen|*.csv");
}

TEST(FileDialog, FilterPairs) {
  TOpenDialog d(nullptr);
  // Five parts form two description and pattern pairs; "dangling", which has no pattern, is
  // dropped.
  d.Filter = u"HTML Files|*.htm?|Alle|*.*;*.txt|dangling";
  auto list = d.FilterList();
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0].Description, u"HTML Files");
  EXPECT_EQ(list[1].Patterns, u"*.*;*.txt");
}

TEST_F(AppFixture, PopupMenusChooseFromTheScript) {
  auto* popup = new TPopupMenu(form);
  auto* item = new TMenuItem(form);
  item->SetCaption(u"Liste löschen");
  int clicks = 0;
  item->OnClick = [&](TComponent*) { ++clicks; };
  popup->Items()->Add(item);
  button->SetPopupMenu(popup);
  // Picks item 0 for one popup only; the second Popup has no answer left and chooses nothing, so
  // the click count stays at 1.
  headless.AnswerPopup({0});
  popup->Popup(button, 10, 10);
  popup->Popup(button, 10, 10);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(popup->PopupComponent(), button);
}

}  // namespace
