// The main window closed by the window manager on a real X server (Qt's xcb platform on an
// Xvfb of the test's own): every close ends the message loop, also one that arrives while
// other code runs passes of the event loop that hold the user's input back, and so does a
// main window that another program destroys.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <QAbstractEventDispatcher>
#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QEventLoop>
#include <QTest>
#include <QThread>
#include <QWidget>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "platform/ui/app/Application.h"
#include "platform/ui/app/Timer.h"
#include "platform/ui/forms/Form.h"
#include "platform/ui/qt/QtBackend.h"
#include "platform/ui/qt/QtDisplay.h"
#include "platform/ui/qt/QtPeer.h"
#include "tests/support/XClient.h"
#include "tests/support/Xvfb.h"

namespace {

// Ends the test's child process with the reason on standard error (the death test shows it).
[[noreturn]] void Fail(const char* why) {
  std::fprintf(stderr, "%s\n", why);
  std::_Exit(1);
}

// Notes when the window's property changes (the awaited answer arrives).
class TAnswerFilter : public QAbstractNativeEventFilter {
 public:
  explicit TAnswerFilter(xcb_atom_t property) : property_(property) {}
  bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    if (type == "xcb_generic_event_t" && (event->response_type & 0x7F) == XCB_PROPERTY_NOTIFY &&
        reinterpret_cast<const xcb_property_notify_event_t*>(event)->atom == property_)
      answered = true;
    return false;
  }
  bool answered = false;

 private:
  xcb_atom_t property_;
};

// A loop that never ends fails the test instead of hanging it.
void LoopDidNotEnd(int) {
  const char why[] = "the main window's close was left waiting: the message loop did not end\n";
  if (write(STDERR_FILENO, why, sizeof why - 1) < 0) _exit(2);
  _exit(1);
}

// How the main window goes.
enum class TClosing {
  ByTheWindowManager,  // asked to close (WM_DELETE_WINDOW), as the close box asks
  WhileInputIsHeldBack,  // so, while an event loop holds the user's input back
  DestroyedByAnotherProgram,  // destroyed without being asked
};

// The application on an X server of the test's own, started as the program starts it.
struct TAppOnXvfb {
  TXvfb xvfb;
  TApplication app;
  TAppOnXvfb() {
    setenv("DISPLAY", xvfb.Display().c_str(), 1);
    setenv("QT_QPA_PLATFORM", "xcb", 1);
    static int argc = 1;
    static char arg0[] = "uiqt_tests";
    static char* argv[] = {arg0, nullptr};
    app.SetBackend(std::make_unique<TQtBackend>(StartQtApplication(argc, argv, "no display\n", 1)));
  }
};

// Runs in a process of its own (Qt's platform is chosen once per process): starts the
// main window on an Xvfb as the program does, closes it as told and runs the message loop;
// returns when the loop ended because the main window closed.
void CloseTheMainWindow(TClosing how) {
  TAppOnXvfb started;
  TXvfb& xvfb = started.xvfb;
  TApplication& app = started.app;
  TForm* form = nullptr;
  app.CreateForm(form);
  form->SetClientWidth(300);
  form->SetClientHeight(200);
  // The form is told, as when its close box is clicked.
  bool told = false;
  form->OnClose = [&](TComponent*, TCloseAction&) { told = true; };
  form->Show();
  QWidget* window = TQtPeer::Of(form)->Widget();
  if (!QTest::qWaitForWindowExposed(window)) Fail("the main window did not appear");
  const auto id = static_cast<xcb_window_t>(window->winId());

  // The close arrives while a handler of the running loop is busy.
  TXClient other(xvfb.Display());
  const xcb_atom_t answer = other.Atom("WENDREL_TEST_ANSWER");
  auto* busy = new TTimer(form);
  busy->SetInterval(1);
  busy->SetOnTimer([&](TComponent*) {
    busy->SetEnabled(false);
    if (how == TClosing::DestroyedByAnotherProgram) {
      other.Destroy(id);
      other.Sync();
      return;
    }
    other.SendClose(id);
    other.SetProperty(id, answer);
    other.Sync();
    if (how == TClosing::WhileInputIsHeldBack) {
      // Waits for the answer in passes of the event loop that hold the user's input back and
      // keep the windows painted, as code that Qt loads may do (the program itself does not):
      // the close arrives before the answer.
      TAnswerFilter filter(answer);
      QCoreApplication::instance()->installNativeEventFilter(&filter);
      while (!filter.answered)
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents | QEventLoop::WaitForMoreEvents);
      QCoreApplication::instance()->removeNativeEventFilter(&filter);
      if (!form->Visible()) Fail("the close was handled while the user's input was held back");
    }
  });
  signal(SIGALRM, LoopDidNotEnd);
  alarm(10);
  app.Run();
  alarm(0);
  if (!app.Terminated() || form->Visible()) Fail("the message loop ended, but not by the main window's close");
  if (!told) Fail("the main window's form was not told of its close (OnClose)");
}

TEST(QtMainWindowCloseDeathTest, EveryCloseOfTheMainWindowEndsTheMessageLoop) {
  // A fresh process for each case, not a copy of this one, which has run Qt already.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  struct Case {
    const char* name;
    TClosing how;
  };
  const Case cases[] = {
      {"a close that arrives while a handler runs", TClosing::ByTheWindowManager},
      // Qt's xcb platform counts the close as user input: the passes that hold input back set
      // it aside for a later pass to deliver.
      {"a close that arrives while an event loop holds the user's input back", TClosing::WhileInputIsHeldBack},
      // Qt itself only sees the window unmapped: nothing would end the loop.
      {"a main window destroyed by another program", TClosing::DestroyedByAnotherProgram},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EXIT(
        {
          CloseTheMainWindow(c.how);
          std::exit(0);
        },
        testing::ExitedWithCode(0), "");
  }
}

// Runs in a process of its own: shows a second window beside the main window, has another
// program destroy it, and shows it again.
void DestroyASecondWindowAndShowItAgain() {
  TAppOnXvfb started;
  TXvfb& xvfb = started.xvfb;
  TApplication& app = started.app;
  TForm* main = nullptr;
  TForm* second = nullptr;
  app.CreateForm(main);
  app.CreateForm(second);
  for (TForm* form : {main, second}) {
    form->SetClientWidth(300);
    form->SetClientHeight(200);
    form->Show();
  }
  QWidget* window = TQtPeer::Of(second)->Widget();
  if (!QTest::qWaitForWindowExposed(window)) Fail("the second window did not appear");
  const WId destroyed = window->winId();

  TXClient other(xvfb.Display());
  other.Destroy(static_cast<xcb_window_t>(destroyed));
  other.Sync();
  if (!QTest::qWaitFor([&] { return !second->Visible(); }, 5000)) Fail("the destroyed window's form stayed open");
  if (app.Terminated() || !main->Visible()) Fail("a second window's loss ended the program");

  second->Show();
  if (!QTest::qWaitForWindowExposed(window)) Fail("the form shown again got no window");
  if (window->winId() == destroyed) Fail("the form shown again kept the destroyed window");
  std::exit(0);
}

// A form whose window another program destroyed closes (the program goes on without it) and
// gets a new window when it is shown again.
TEST(QtMainWindowCloseDeathTest, AFormWhoseWindowWasDestroyedClosesAndShowsAgain) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(DestroyASecondWindowAndShowItAgain(), testing::ExitedWithCode(0), "");
}

// Runs in a process of its own: makes the application object as the program does and
// ends with 0 when a thread started after it runs the same kind of dispatcher, not GLib's.
void StartAThreadAfterTheApplication() {
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  int argc = 1;
  char arg0[] = "uiqt_tests";
  char* argv[] = {arg0, nullptr};
  const std::unique_ptr<QApplication> application = StartQtApplication(argc, argv, "no display\n", 1);
  const std::string mainDispatcher = QAbstractEventDispatcher::instance()->metaObject()->className();
  std::string laterDispatcher;
  const std::unique_ptr<QThread> later(
      QThread::create([&] { laterDispatcher = QAbstractEventDispatcher::instance()->metaObject()->className(); }));
  later->start();
  later->wait();
  for (const std::string& name : {mainDispatcher, laterDispatcher})
    if (name.empty() || name.find("Glib") != std::string::npos) {
      std::fprintf(stderr, "dispatchers: %s, then %s\n", mainDispatcher.c_str(), laterDispatcher.c_str());
      std::_Exit(1);
    }
  std::exit(0);
}

// The dispatcher is chosen once for the whole process: a thread started after the
// application object runs Qt's own dispatcher too, not GLib's.
TEST(QtEventDispatcherDeathTest, ThreadsStartedLaterRunTheSameDispatcher) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(StartAThreadAfterTheApplication(), testing::ExitedWithCode(0), "");
}

}  // namespace
