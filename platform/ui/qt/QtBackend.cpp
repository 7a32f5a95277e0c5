#include "platform/ui/qt/QtBackend.h"

#include <QAbstractEventDispatcher>
#include <QClipboard>
#include <QCursor>
#include <QDir>
#include <QEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QLocale>
#include <QMessageBox>
#include <QSettings>
#include <QTimer>
#include <QUrl>
#include <algorithm>

#include "platform/rtl/Paths.h"
#include "platform/ui/dialogs/FileDialogs.h"
#include "platform/ui/menus/Menus.h"
#include "platform/ui/qt/QtApplication.h"
#include "platform/ui/qt/QtConvert.h"
#include "platform/ui/qt/QtFileIcons.h"
#include "platform/ui/qt/QtMenus.h"
#include "platform/ui/qt/peers/Peers.h"

TQtBackend::TQtBackend(int& argc, char** argv) {
  if (!QApplication::instance()) ownApp_ = CreateQApplication(argc, argv);
  Setup();
}

TQtBackend::TQtBackend(std::unique_ptr<QApplication> application) : ownApp_(std::move(application)) { Setup(); }

void TQtBackend::Setup() {
  // Qt's standard dialogs and message boxes speak German like the rest of the program, and
  // write sizes and dates the German way.
  QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
  if (translator_.load(QLocale(QLocale::German, QLocale::Germany), QStringLiteral("qtbase"), QStringLiteral("_"),
                       QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
    QCoreApplication::installTranslator(&translator_);
  // Qt's own settings (the file dialogs keep their history there) go into the program
  // folder, like every other file the program writes, not into the user's configuration.
  for (QSettings::Format format : {QSettings::NativeFormat, QSettings::IniFormat})
    QSettings::setPath(format, QSettings::UserScope, ToQt(ProgramFolder()));
}

TQtBackend::~TQtBackend() { QCoreApplication::removeTranslator(&translator_); }

std::unique_ptr<TControlPeer> TQtBackend::CreatePeer(TControl& control) {
  using Maker = std::unique_ptr<TQtPeer> (*)(TControl&);
  // The general container peer comes last: it takes any control.
  for (Maker make : {MakeFormPeer, MakeGridPeer, MakePaintPeer, MakeButtonPeer, MakeEditPeer, MakeListPeer, MakeContainerPeer})
    if (auto peer = make(control)) return peer;
  return nullptr;
}

void TQtBackend::ProcessEvents() { QCoreApplication::processEvents(QEventLoop::AllEvents); }

TWaitResult TQtBackend::WaitForInput(int64_t timeoutMs) {
  if (timeoutMs == 0) return TWaitResult::Timeout;
  // Qt's dispatcher for xcb delivers the X events that a pass holding the user's input back
  // set aside (a window manager's close among them, see QtApplication.cpp) at the end of a
  // pass, after the wait of a pass that waits. Such a pass may have run in a handler since the
  // caller's last ProcessEvents: a pass that does not wait comes first, and the wait only
  // when it found nothing to do.
  if (QCoreApplication::eventDispatcher()->processEvents(QEventLoop::AllEvents)) return TWaitResult::Input;
  bool timedOut = false;
  QTimer timer;
  if (timeoutMs > 0) {
    timer.setSingleShot(true);
    QObject::connect(&timer, &QTimer::timeout, [&] { timedOut = true; });
    timer.start(static_cast<int>(std::min<int64_t>(timeoutMs, INT32_MAX)));
  }
  // Handles what arrives (input handlers run here, at once) and returns.
  QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
  return timedOut ? TWaitResult::Timeout : TWaitResult::Input;
}

int TQtBackend::MessageBox(const String& text, const String& caption, int flags) {
  QMessageBox box;
  box.setWindowTitle(ToQt(caption));
  // Shown as it stands: a message that quotes an answer ("<html><h1>...") is no markup.
  box.setTextFormat(Qt::PlainText);
  box.setText(ToQt(text));
  switch (flags & 0xF0) {
    case MB_ICONERROR: box.setIcon(QMessageBox::Critical); break;
    case MB_ICONQUESTION: box.setIcon(QMessageBox::Question); break;
    case MB_ICONWARNING: box.setIcon(QMessageBox::Warning); break;
    case MB_ICONINFORMATION: box.setIcon(QMessageBox::Information); break;
    default: break;
  }
  struct Button {
    QMessageBox::StandardButton qt;
    int id;
  };
  std::vector<Button> buttons;
  switch (flags & 0xF) {
    case MB_OKCANCEL: buttons = {{QMessageBox::Ok, IDOK}, {QMessageBox::Cancel, IDCANCEL}}; break;
    case MB_ABORTRETRYIGNORE:
      buttons = {{QMessageBox::Abort, IDABORT}, {QMessageBox::Retry, IDRETRY}, {QMessageBox::Ignore, IDIGNORE}};
      break;
    case MB_YESNOCANCEL:
      buttons = {{QMessageBox::Yes, IDYES}, {QMessageBox::No, IDNO}, {QMessageBox::Cancel, IDCANCEL}};
      break;
    case MB_YESNO: buttons = {{QMessageBox::Yes, IDYES}, {QMessageBox::No, IDNO}}; break;
    case MB_RETRYCANCEL: buttons = {{QMessageBox::Retry, IDRETRY}, {QMessageBox::Cancel, IDCANCEL}}; break;
    default: buttons = {{QMessageBox::Ok, IDOK}}; break;
  }
  QMessageBox::StandardButtons all;
  for (const Button& b : buttons) all |= b.qt;
  box.setStandardButtons(all);
  int chosen = box.exec();
  for (const Button& b : buttons)
    if (b.qt == chosen) return b.id;
  // Closed without a button: the cancel answer where there is one, else the first.
  for (const Button& b : buttons)
    if (b.id == IDCANCEL) return IDCANCEL;
  return buttons.front().id;
}

bool TQtBackend::ExecuteFileDialog(TOpenDialog& dialog, bool save) {
  const QString start = ToQt(dialog.StartFolder());
  // As it is made, Qt's dialog first goes to the folder the previous one was left in (kept
  // for the process, else in Qt's settings), and when that is gone, to the process's working
  // folder, which may be /proc. Settings that keep such a folder name the start folder
  // instead (where there are none yet, Qt reads none, and the dialog keeps its default
  // look), and each dialog leaves the root folder behind for the process (see below).
  QSettings settings(QSettings::UserScope, QStringLiteral("QtProject"));
  if (settings.childGroups().contains(QStringLiteral("FileDialog")))
    settings.setValue(QStringLiteral("FileDialog/lastVisited"), QUrl::fromLocalFile(start).toString());
  TNameOnlyFileIconProvider icons;
  // Made in its folder: a dialog made without one first lists the working folder.
  QFileDialog box(nullptr, ToQt(dialog.Title), start);
  // Qt's own dialog, translated like the message boxes (a desktop's native one would speak
  // the desktop's language).
  box.setOption(QFileDialog::DontUseNativeDialog);
  box.setIconProvider(&icons);
  box.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  box.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
  QStringList filters = ToQtNameFilters(dialog.Filter);
  if (!filters.isEmpty()) {
    box.setNameFilters(filters);
    if (dialog.FilterIndex >= 1 && dialog.FilterIndex <= filters.size()) box.selectNameFilter(filters[dialog.FilterIndex - 1]);
  }
  QString name = ToQt(dialog.FileName);
  if (!name.isEmpty()) box.selectFile(QFileInfo(name).fileName());
  const bool accepted = box.exec() == QDialog::Accepted && !box.selectedFiles().isEmpty();
  const QStringList selected = box.selectedFiles();
  // The folder the user went to may be gone by the next dialog; the root folder is not.
  box.setDirectory(QDir::rootPath());
  if (!accepted) return false;
  String chosen = FromQt(selected.front());
  dialog.FileName = save ? dialog.WithDefaultExt(chosen) : chosen;
  dialog.FilterIndex = static_cast<int>(filters.indexOf(box.selectedNameFilter())) + 1;
  return true;
}

void TQtBackend::Popup(TPopupMenu& menu, int x, int y) {
  QMenu qmenu;
  FillQtMenu(&qmenu, *menu.Items());
  qmenu.exec(QPoint(x, y));
}

void TQtBackend::SetScreenCursor(TCursor cursor) {
  if (cursor == TCursor::crDefault) {
    if (overrideCursor_) QApplication::restoreOverrideCursor();
    overrideCursor_ = false;
  } else if (overrideCursor_) {
    QApplication::changeOverrideCursor(QCursor(ToQtCursor(cursor)));
  } else {
    QApplication::setOverrideCursor(QCursor(ToQtCursor(cursor)));
    overrideCursor_ = true;
  }
}

namespace {

// Swallows the user's clicks, wheel turns and keys on their way to any object; moves pass.
class TInputSwallower : public QObject {
 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    switch (event->type()) {
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonRelease:
      case QEvent::MouseButtonDblClick:
      case QEvent::NonClientAreaMouseButtonPress:
      case QEvent::NonClientAreaMouseButtonRelease:
      case QEvent::NonClientAreaMouseButtonDblClick:
      case QEvent::Wheel:
      case QEvent::KeyPress:
      case QEvent::KeyRelease:
      case QEvent::ShortcutOverride:
      case QEvent::Shortcut:
      case QEvent::ContextMenu:
      case QEvent::TouchBegin:
      case QEvent::TouchUpdate:
      case QEvent::TouchEnd:
      case QEvent::TabletPress:
      case QEvent::TabletRelease: return true;
      default: return false;
    }
  }
};

}  // namespace

void TQtBackend::DiscardInput() {
  TInputSwallower swallower;
  QCoreApplication::instance()->installEventFilter(&swallower);
  // Until nothing more is waiting (the window system's queue can take more than one turn
  // to empty); the time bound only guards against a stream that never stops.
  QCoreApplication::processEvents(QEventLoop::AllEvents, 100);
  QCoreApplication::instance()->removeEventFilter(&swallower);
}

String TQtBackend::ClipboardText() { return FromQt(QApplication::clipboard()->text()); }

void TQtBackend::SetClipboardText(const String& text) { QApplication::clipboard()->setText(ToQt(text)); }
