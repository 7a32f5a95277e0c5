// Qt's standard dialogs as the program shows them (offscreen): in German, the file dialog in
// the program folder when the program names none or names one that is gone, never looking
// at the working folder nor into the files it lists; message boxes with the caption given.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QListView>
#include <QMessageBox>
#include <QPainter>
#include <QTextDocument>
#include <QTimer>
#include <QTreeView>
#include <sys/inotify.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>

#include "platform/rtl/Paths.h"
#include "platform/rtl/Unicode.h"
#include "platform/ui/app/Application.h"
#include "platform/ui/dialogs/FileDialogs.h"
#include "platform/ui/qt/QtBackend.h"
#include "platform/ui/qt/QtConvert.h"
#include "tests/platform/ui/qt/ReferencePicture.h"
#include "tests/support/Process.h"
#include "tests/support/TempDirectory.h"
#include "tests/support/WorkingFolder.h"

namespace {

int dialogsArgc = 1;
char dialogsArg0[] = "uiqt_tests";
char* dialogsArgv[] = {dialogsArg0, nullptr};

// An environment variable set (or, with nullopt, removed) while the object lives.
class TScopedVariable {
 public:
  TScopedVariable(const char* name, const std::optional<std::string>& value) : name_(name) {
    if (const char* old = std::getenv(name)) previous_ = old;
    if (value)
      setenv(name, value->c_str(), 1);
    else
      unsetenv(name);
  }
  ~TScopedVariable() {
    if (previous_)
      setenv(name_, previous_->c_str(), 1);
    else
      unsetenv(name_);
  }
  TScopedVariable(const TScopedVariable&) = delete;
  TScopedVariable& operator=(const TScopedVariable&) = delete;

 private:
  const char* name_;
  std::optional<std::string> previous_;
};

// A program folder with two files of fixed size and date under a fixed name in the
// temporary folder (the build's own under ctest), so that the dialog looks the same in
// every run. The folder is also the home folder while it lives:
// the dialog's side bar names the user's home, which differs between machines. Each test
// names its own folder, as ctest runs the tests side by side.
class TFixedProgramFolder {
 public:
  explicit TFixedProgramFolder(const char* name) : path_(Prepared(std::filesystem::temp_directory_path() / name)) {}
  ~TFixedProgramFolder() { std::filesystem::remove_all(path_); }
  std::string Path() const { return path_.string(); }

 private:
  static std::filesystem::path Prepared(const std::filesystem::path& path) {
    std::filesystem::remove_all(path);
    std::filesystem::create_directories(path);
    for (const char* file : {"urls.txt", "projekte.csv"}) {
      std::ofstream(path / file) << "http://www.shop.example/\r\n";
      std::filesystem::last_write_time(path / file, std::filesystem::file_time_type(std::chrono::hours(24 * 365 * 50)));
    }
    return path;
  }

  std::filesystem::path path_;
  TScopedVariable programFolder_{"WENDREL_HOME", path_.string()};
  TScopedVariable home_{"HOME", path_.string()};
};

struct QtDialogsFixture : ::testing::Test {
  // Qt's settings go to the program folder the backend starts with: a folder of the test's
  // own, so that no dialog looks as an earlier run or test left it (view mode, history).
  TTempDirectory settingsFolder;
  TScopedVariable useSettingsFolder{"WENDREL_HOME", settingsFolder.Path()};
  TApplication app;
  void SetUp() override { app.SetBackend(std::make_unique<TQtBackend>(dialogsArgc, dialogsArgv)); }

  // Runs check on the modal dialog once it shows, then closes it with Escape.
  void WhenShown(std::function<void(QDialog&)> check) {
    QTimer::singleShot(0, [check] {
      auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
      ASSERT_NE(dialog, nullptr);
      check(*dialog);
      dialog->reject();
    });
  }
};

// Texts of the buttons in a dialog's button box.
QStringList ButtonTexts(QWidget& dialog) {
  QStringList texts;
  for (auto* box : dialog.findChildren<QDialogButtonBox*>())
    for (QAbstractButton* b : box->buttons()) texts << b->text().remove('&');
  return texts;
}

TEST_F(QtDialogsFixture, FileDialogWithoutFolderOpensGermanInTheProgramFolder) {
  TFixedProgramFolder home("wendrel-dialog-folder");
  TOpenDialog dialog(nullptr);
  dialog.Filter = u"Textdateien|*.txt|Alle|*.*";
  dialog.Title = u"Datei laden";
  EXPECT_EQ(dialog.StartFolder(), ProgramFolder());
  bool shown = false;
  WhenShown([&](QDialog& d) {
    shown = true;
    auto& files = static_cast<QFileDialog&>(d);
    EXPECT_EQ(QDir(files.directory()).canonicalPath(), QDir(QString::fromStdString(home.Path())).canonicalPath());
    EXPECT_TRUE(ButtonTexts(d).contains("Abbrechen")) << ButtonTexts(d).join(",").toStdString();
    EXPECT_TRUE(ButtonTexts(d).contains(QString::fromUtf8("Öffnen"))) << ButtonTexts(d).join(",").toStdString();
    QStringList labels;
    for (auto* label : d.findChildren<QLabel*>()) labels << label->text().remove('&');
    EXPECT_TRUE(labels.contains("Suchen in:")) << labels.join(",").toStdString();
    // The folder's files are listed by a background thread: wait for both.
    auto* list = d.findChild<QListView*>("listView");
    for (int i = 0; i < 1000 && (!list || !list->model() || list->model()->rowCount(list->rootIndex()) < 1); ++i)
      QApplication::processEvents(QEventLoop::AllEvents, 10);
    d.resize(640, 420);
    QApplication::processEvents();
    QImage shot = d.grab().toImage();
    // The folder's full path depends on where the build keeps its temporary files: its box
    // is blanked (the folder itself is checked above).
    auto* lookIn = d.findChild<QComboBox*>("lookInCombo");
    ASSERT_NE(lookIn, nullptr);
    QPainter(&shot).fillRect(QRect(lookIn->mapTo(&d, QPoint(0, 0)), lookIn->size()), Qt::white);
    EXPECT_TRUE(MatchesReference(shot, "file_dialog_de", 0.01));
  });
  EXPECT_FALSE(dialog.Execute());
  EXPECT_TRUE(shown);
}

TEST(FileDialogStart, FolderIsTheInitialOneOrTheFilesOrTheProgramFolder) {
  TFixedProgramFolder home("wendrel-dialog-start");
  TTempDirectory stored;
  const String daten = Utf8ToString(stored.PathOf("daten"));
  const String listen = Utf8ToString(stored.PathOf("listen/"));
  std::filesystem::create_directories(stored.PathOf("daten"));
  std::filesystem::create_directories(stored.PathOf("listen"));
  const String gone = Utf8ToString(stored.PathOf("entfernt"));
  struct Case {
    String initialDir;
    String fileName;
    String folder;
  };
  for (const Case& c : {Case{daten, listen + u"liste.txt", daten}, Case{u"", listen + u"liste.txt", listen},
                        Case{u"", u"liste.txt", ProgramFolder()}, Case{u"", u"", ProgramFolder()},
                        // A folder that is gone (the window system would fall back to the
                        // working folder).
                        Case{gone, u"", ProgramFolder()}, Case{u"", gone + u"/seite.html", ProgramFolder()},
                        Case{gone, listen + u"liste.txt", ProgramFolder()},
                        // Pseudo file systems: listing them can hang the dialog.
                        Case{u"/proc", u"", ProgramFolder()}, Case{u"", u"/proc/kmsg", ProgramFolder()},
                        Case{u"/proc/self/", u"", ProgramFolder()}, Case{u"/sys/kernel", u"", ProgramFolder()},
                        Case{u"/dev", u"", ProgramFolder()}, Case{u"", u"/dev/pts/0.pdf", ProgramFolder()}}) {
    TSaveDialog dialog(nullptr);
    dialog.InitialDir = c.initialDir;
    dialog.FileName = c.fileName;
    EXPECT_EQ(dialog.StartFolder(), c.folder) << StringToUtf8(c.initialDir) << " " << StringToUtf8(c.fileName);
  }
}

// What the kernel reports opened in one folder while the object lives: the names of the
// entries, and "" for the folder itself (listing it opens it).
class TOpenedInFolder {
 public:
  explicit TOpenedInFolder(const std::string& folder) : fd_(inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
    if (fd_ < 0 || inotify_add_watch(fd_, folder.c_str(), IN_OPEN) < 0)
      throw std::runtime_error("cannot watch " + folder + ": " + std::strerror(errno));
  }
  ~TOpenedInFolder() { close(fd_); }
  TOpenedInFolder(const TOpenedInFolder&) = delete;
  TOpenedInFolder& operator=(const TOpenedInFolder&) = delete;

  std::set<std::string> Names() const {
    std::set<std::string> names;
    alignas(inotify_event) char buffer[4096];
    for (ssize_t n; (n = read(fd_, buffer, sizeof buffer)) > 0;) {
      for (char* p = buffer; p < buffer + n;) {
        const auto* event = reinterpret_cast<const inotify_event*>(p);
        names.insert(event->len ? std::string(event->name) : std::string());
        p += sizeof(inotify_event) + event->len;
      }
    }
    return names;
  }

 private:
  int fd_;
};

// Waits until the dialog's list shows that many entries of its folder (a background thread
// reads them).
void WaitForTheListing(QDialog& d, int entries) {
  auto* list = d.findChild<QListView*>("listView");
  for (int i = 0; i < 1000 && (!list || !list->model() || list->model()->rowCount(list->rootIndex()) < entries); ++i)
    QApplication::processEvents(QEventLoop::AllEvents, 10);
  ASSERT_GE(list->model()->rowCount(list->rootIndex()), entries);
}

// A dialog whose stored folder is gone opens in the program folder; the working folder
// (started from /proc it would be /proc) is not even looked at on the way.
TEST_F(QtDialogsFixture, FileDialogNeverListsTheWorkingFolder) {
  TFixedProgramFolder home("wendrel-dialog-working-folder");
  TTempDirectory working;
  TScopedWorkingFolder inWorking(working.Path());
  TOpenedInFolder opened(working.Path());
  TOpenDialog dialog(nullptr);
  dialog.InitialDir = Utf8ToString(working.PathOf("entfernt"));
  dialog.FileName = u"seite.html";
  bool shown = false;
  WhenShown([&](QDialog& d) {
    shown = true;
    WaitForTheListing(d, 2);
    EXPECT_EQ(QDir(static_cast<QFileDialog&>(d).directory()).canonicalPath().toStdString(),
              std::filesystem::canonical(home.Path()).string());
  });
  EXPECT_FALSE(dialog.Execute());
  EXPECT_TRUE(shown);
  EXPECT_EQ(opened.Names(), std::set<std::string>());
}

// Listing a folder tells the type of each file by its name: reading files to tell their type
// (Qt's own way for a name without extension) blocks forever on a file such as /proc/kmsg.
TEST_F(QtDialogsFixture, FileDialogListingReadsNoFile) {
  TFixedProgramFolder home("wendrel-dialog-reads-nothing");
  for (const char* name : {"notizen", "kmsg", "seite.html", "README"})
    std::ofstream(home.Path() + "/" + name) << "<html><body>Text</body></html>\n";
  TOpenedInFolder opened(home.Path());
  TOpenDialog dialog(nullptr);
  bool shown = false;
  WhenShown([&](QDialog& d) {
    shown = true;
    WaitForTheListing(d, 6);  // with the program folder's two files
  });
  EXPECT_FALSE(dialog.Execute());
  EXPECT_TRUE(shown);
  std::set<std::string> files = opened.Names();
  files.erase("");  // the folder itself, listed
  EXPECT_EQ(files, std::set<std::string>());
}

// Qt's file dialog keeps its history in Qt's own settings file: that belongs in the program
// folder like everything else the program writes, and nothing goes into the user's home.
TEST(FileDialogHistory, IsKeptInTheProgramFolderNotInTheHome) {
  TTempDirectory programFolder;
  TTempDirectory home;
  TScopedVariable useProgramFolder("WENDREL_HOME", programFolder.Path());
  TScopedVariable useHome("HOME", home.Path());
  TScopedVariable noConfigHome("XDG_CONFIG_HOME", std::nullopt);
  TApplication app;
  app.SetBackend(std::make_unique<TQtBackend>(dialogsArgc, dialogsArgv));
  TSaveDialog dialog(nullptr);
  bool shown = false;
  QTimer::singleShot(0, [&] {
    auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(d, nullptr);
    shown = true;
    d->reject();
  });
  EXPECT_FALSE(dialog.Execute());
  EXPECT_TRUE(shown);
  EXPECT_TRUE(programFolder.Exists("QtProject.conf"));
  EXPECT_EQ(RunTool("find " + ShellQuote(home.Path()) + " -mindepth 1"), "");
}

TEST_F(QtDialogsFixture, MessageBoxesAreGermanWithTheGivenCaption) {
  bool shown = false;
  WhenShown([&](QDialog& d) {
    shown = true;
    EXPECT_EQ(d.windowTitle(), "Wendrel");
    QStringList texts = ButtonTexts(d);
    EXPECT_TRUE(texts.contains("Ja") && texts.contains("Nein") && texts.contains("Abbrechen")) << texts.join(",").toStdString();
  });
  EXPECT_EQ(app.MessageBox(u"Liste speichern?", u"Wendrel", MB_YESNOCANCEL | MB_ICONQUESTION), IDCANCEL);
  EXPECT_TRUE(shown);
}

// A message that quotes a web answer shows its tags as the characters they are: Qt would
// take a text whose first line holds a tag it knows as HTML (a heading, the title gone).
TEST_F(QtDialogsFixture, MessageBoxesShowTheirTextAsPlainText) {
  const String text = u"Keine Trends bei GET http://127.0.0.1/x: (die Antwort lautet \u201E<html><head><title>Wartung"
                      u"</title></head><body><h1>Bitte warten</h1></body></html>\u201C).";
  ASSERT_TRUE(Qt::mightBeRichText(ToQt(text)));
  bool shown = false;
  WhenShown([&](QDialog& d) {
    for (auto* label : d.findChildren<QLabel*>()) {
      if (label->text() != ToQt(text)) continue;
      shown = true;
      EXPECT_EQ(label->textFormat(), Qt::PlainText);
    }
  });
  app.MessageBox(text, u"Wendrel", MB_OK | MB_ICONERROR);
  EXPECT_TRUE(shown);
}

}  // namespace
