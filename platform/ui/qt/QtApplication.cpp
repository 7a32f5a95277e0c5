#include "platform/ui/qt/QtApplication.h"

#include <QByteArray>

// Qt's xcb platform counts a window manager's close (WM_DELETE_WINDOW) among the user's
// input: a pass of the event loop that holds input back (QEventLoop::ExcludeUserInputEvents,
// as code that waits for an answer and keeps the windows painted runs) sets a close that is
// waiting aside, for a later pass to deliver. With GLib's dispatcher, Qt's default, a pass
// looks at the X events only after a wake-up (a new X event, such as a second close, or an
// event posted to Qt): the message loop may sleep with the close unanswered. Qt's own
// dispatcher for xcb delivers what was set aside at the end of every pass that does not hold
// input back, so the message loop's next pass ends the program (and TQtBackend::WaitForInput
// makes that pass before it sleeps). QT_NO_GLIB chooses it for the main thread, the one that
// handles the X events, as the application object is made.
std::unique_ptr<QApplication> CreateQApplication(int& argc, char** argv) {
  const bool wasSet = qEnvironmentVariableIsSet("QT_NO_GLIB");
  const QByteArray previous = qgetenv("QT_NO_GLIB");
  qputenv("QT_NO_GLIB", "1");
  auto application = std::make_unique<QApplication>(argc, argv);
  if (wasSet)
    qputenv("QT_NO_GLIB", previous);
  else
    qunsetenv("QT_NO_GLIB");
  return application;
}
