#include "platform/ui/qt/QtApplication.h"

#include <QtGlobal>

// Qt's xcb platform counts a window manager's close (WM_DELETE_WINDOW) among the user's
// input: a pass of the event loop that holds input back (QEventLoop::ExcludeUserInputEvents,
// as code that waits for an answer and keeps the windows painted runs) sets a close that is
// waiting aside, for a later pass to deliver. With GLib's dispatcher, Qt's default, a pass
// looks at the X events only after a wake-up (a new X event, such as a second close, or an
// event posted to Qt): the message loop may sleep with the close unanswered. Qt's own
// dispatcher for xcb delivers what was set aside at the end of every pass that does not hold
// input back, so the message loop's next pass ends the program (and TQtBackend::WaitForInput
// makes that pass before it sleeps). QT_NO_GLIB chooses it: Qt reads it whenever it makes
// a thread's dispatcher, the main thread's as the application object is made. It is set
// while the program's static objects are made, before main and before any thread exists.
namespace {

[[maybe_unused]] const bool kQtDispatcherChosen = qputenv("QT_NO_GLIB", "1");

}  // namespace

std::unique_ptr<QApplication> CreateQApplication(int& argc, char** argv) {
  return std::make_unique<QApplication>(argc, argv);
}
