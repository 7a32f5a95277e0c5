// A settings file that cannot be read: not a file at all (a pipe, a socket, a folder, a
// device), or one the user may not read. A named conversion goes on with the defaults and a
// warning, "/silent" (whose files the settings name) ends with the reason; the file is
// neither waited for nor overwritten.
#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <string>

#include "tests/export/ExportTestPages.h"
#include "tests/export/WendrelProgram.h"
#include "tests/support/Process.h"
#include "tests/support/TempDirectory.h"

namespace {


void Shell(const TTempDirectory& home, const std::string& commands) {
  RunTool("cd " + ShellQuote(home.Path()) + " && " + commands);
}

// A socket file stays when its socket is closed.
void MakeSocket(const TTempDirectory& home) {
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  const std::string path = home.PathOf("wendrel.ini");
  if (path.size() >= sizeof address.sun_path) throw std::runtime_error("socket path too long: " + path);
  std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
  const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
  const bool bound = fd >= 0 && ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
  if (fd >= 0) ::close(fd);
  if (!bound) throw std::runtime_error("cannot make the socket " + path + ": " + std::strerror(errno));
}

struct SettingsCase {
  const char* name;
  void (*make)(const TTempDirectory& home);  // makes "wendrel.ini"
  std::string reason;
  std::string unchanged;  // a shell test that holds afterwards
  bool asNobody = false;
};

void PrintTo(const SettingsCase& c, std::ostream* os) { *os << c.name; }

class ProgramUnreadableSettings : public testing::TestWithParam<SettingsCase> {};

TEST_P(ProgramUnreadableSettings, WarnANamedConversionAndStopSilent) {
  const SettingsCase& c = GetParam();
  if (c.asNobody && (::geteuid() != 0 || !ShellSays(kAsNobody + "true")))
    GTEST_SKIP() << "needs root to become another user";
  TTempDirectory home;
  home.WriteFile("page.html", ExportFixture("page.html"));
  Shell(home, "chmod 777 . && chmod 644 page.html");
  c.make(home);
  const std::string settings = home.PathOf("wendrel.ini");
  auto run = [&](const std::string& args) {
    return RunCommand("cd " + ShellQuote(home.Path()) + " && timeout 300 " + (c.asNobody ? kAsNobody : "") +
                          WendrelCommand(home.Path(), args),
                      {}, TErrorOutput::Separate);
  };

  TCommandResult r = run("page.html");
  EXPECT_EQ(r.ExitCode, 0) << r.Errors;
  EXPECT_EQ(r.Errors, "Warning: The settings file \"" + settings + "\" is not read: " + c.reason +
                          " The default settings are used, and the file is left as it is.\n");
  EXPECT_EQ(PdfInfoField(home.PathOf("page.pdf"), "Page size"), "595 x 842 pts (A4)");

  r = run("/silent");
  EXPECT_EQ(r.ExitCode, 1);
  EXPECT_EQ(r.Errors, "Cannot convert: the settings file \"" + settings +
                          "\", which names the files to convert, cannot be read: " + c.reason + "\n");
  EXPECT_TRUE(ShellSays("cd " + ShellQuote(home.Path()) + " && " + c.unchanged)) << c.unchanged;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ProgramUnreadableSettings,
    testing::Values(
        SettingsCase{"Pipe", [](const TTempDirectory& home) { Shell(home, "mkfifo wendrel.ini"); },
                     "it is a pipe, not a file.", "test -p wendrel.ini"},
        SettingsCase{"Socket", MakeSocket, "it is a socket, not a file.", "test -S wendrel.ini"},
        SettingsCase{"Folder", [](const TTempDirectory& home) { Shell(home, "mkdir wendrel.ini"); },
                     "it is a folder, not a file.", "test -d wendrel.ini && test -z \"$(ls wendrel.ini)\""},
        SettingsCase{"LinkToADevice", [](const TTempDirectory& home) { Shell(home, "ln -s /dev/zero wendrel.ini"); },
                     "it is a character device, not a file.", "test \"$(readlink wendrel.ini)\" = /dev/zero"},
        SettingsCase{"MayNotBeRead",
                     [](const TTempDirectory& home) {
                       home.WriteFile("wendrel.ini", "[Margins]\r\nLeft=2\r\n");
                       Shell(home, "chmod 600 wendrel.ini");
                     },
                     "it may not be read (no permission).", "printf '[Margins]\\r\\nLeft=2\\r\\n' | cmp -s - wendrel.ini",
                     true}),
    [](const auto& info) { return std::string(info.param.name); });

// A run that ends with 1 or 2 leaves the settings file as it found it (here with a comment
// and a layout of its own that a rewrite would lose), and so does one that changes nothing.
TEST(ProgramSettingsFile, OnlyARunThatWorkedAndChangedSomethingWritesIt) {
  TTempDirectory home;
  home.WriteFile("page.html", ExportFixture("page.html"));
  const std::string settings = "; mine\n[Settings]\nHTML = " + home.PathOf("page.html") + "\nPDF=" +
                               home.PathOf("page.pdf") +
                               "\nOpenAfterSave=0\nScaleToFit=0\nOrientation=0\nPaperSize=0\n\n[Margins]\nLeft=2\nTop=1\n"
                               "Right=1\nBottom=1\nPrintPage=0\n";
  home.WriteFile("wendrel.ini", settings);
  struct Case {
    const char* args;
    int exitCode;
  };
  for (const Case& c : {Case{"missing.html", 1}, Case{"page.html wendrel.ini", 1}, Case{"page.html ./", 1},
                        Case{"page.html out.pdf extra", 2}, Case{"/silent", 0}}) {
    SCOPED_TRACE(c.args);
    const TCommandResult r = RunWendrel(home, c.args);
    EXPECT_EQ(r.ExitCode, c.exitCode) << r.Errors;
    EXPECT_EQ(home.ReadFile("wendrel.ini"), settings);
  }
  ASSERT_TRUE(home.Exists("page.pdf"));
  const TCommandResult r = RunWendrel(home, "page.html other.pdf");
  EXPECT_EQ(r.ExitCode, 0) << r.Errors;
  EXPECT_NE(home.ReadFile("wendrel.ini").find("PDF=" + home.PathOf("other.pdf") + "\n"), std::string::npos);
}

// A hand-written settings file keeps what it is: a run that changes no value (a margin
// written with a decimal comma is the same number, a setting the file lacks holds its
// default) leaves it byte for byte, and one that changes a value changes that line only.
TEST(ProgramSettingsFile, ARunChangesOnlyTheLinesOfTheValuesItChanges) {
  TTempDirectory home;
  home.WriteFile("page.html", ExportFixture("page.html"));
  // A margin with more digits than a double's 15 that the box shows is the same number too.
  const auto settings = [&home](const std::string& pdf) {
    return "; my settings\n[Settings]\n\tHTML = " + home.PathOf("page.html") + "\n; the PDF\nPDF=" +
           home.PathOf(pdf) + "\n[Margins]\nLeft=1,5\nTop=0.12345678901234567\nRight=2.0000000000000001\n\n"
           "[settings]\nScaleToFit=0\n";
  };
  home.WriteFile("wendrel.ini", settings("page.pdf"));
  for (const char* args : {"/silent", "page.html page.pdf", "page.html"}) {
    SCOPED_TRACE(args);
    const TCommandResult r = RunWendrel(home, args);
    EXPECT_EQ(r.ExitCode, 0) << r.Errors;
    EXPECT_EQ(home.ReadFile("wendrel.ini"), settings("page.pdf"));
  }
  const TCommandResult r = RunWendrel(home, "page.html other.pdf");
  EXPECT_EQ(r.ExitCode, 0) << r.Errors;
  EXPECT_EQ(home.ReadFile("wendrel.ini"), settings("other.pdf"));
}

// A settings file keeps the encoding it was read in: a run that changes a value writes
// that line in the file's encoding and leaves every other line byte for byte (iconv makes
// the files in each encoding from the same UTF-8 text). A new file is code page 1252.
TEST(ProgramSettingsFile, KeepsTheEncodingItWasWrittenIn) {
  struct Case {
    const char* name;
    const char* encoding;  // as iconv names it
    std::string mark;
  };
  const Case cases[] = {{"Utf8", "UTF-8", ""},
                        {"Utf8WithMark", "UTF-8", "\xEF\xBB\xBF"},
                        {"Utf16LittleEndian", "UTF-16LE", "\xFF\xFE"},
                        {"Utf16BigEndian", "UTF-16BE", "\xFE\xFF"},
                        {"CodePage1252", "CP1252", ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TTempDirectory home;
    home.WriteFile("page.html", ExportFixture("page.html"));
    const auto settings = [&](const std::string& pdf) {
      return "; Gr\xC3\xBC\xC3\x9F" "e aus M\xC3\xBCnchen\r\n[Settings]\r\nHTML=" + home.PathOf("page.html") +
             "\r\nPDF=" + home.PathOf(pdf) + "\r\n; \xE2\x82\xAC f\xC3\xBCr alles\r\n[Margins]\r\nLeft=1,5\r\n";
    };
    const auto encoded = [&](const std::string& utf8) {
      return c.mark + RunTool(std::string("iconv -f UTF-8 -t ") + c.encoding, utf8);
    };
    home.WriteFile("wendrel.ini", encoded(settings("page.pdf")));
    TCommandResult r = RunWendrel(home, "/silent");
    EXPECT_EQ(r.ExitCode, 0) << r.Errors;
    EXPECT_EQ(home.ReadFile("wendrel.ini"), encoded(settings("page.pdf")));
    // A new name, with a character beyond ASCII, changes the PDF line only.
    r = RunWendrel(home, "page.html M\xC3\xBCnchen.pdf");
    EXPECT_EQ(r.ExitCode, 0) << r.Errors;
    EXPECT_EQ(home.ReadFile("wendrel.ini"), encoded(settings("M\xC3\xBCnchen.pdf")));
  }
  TTempDirectory home;
  home.WriteFile("page.html", ExportFixture("page.html"));
  EXPECT_EQ(RunWendrel(home, "page.html M\xC3\xBCnchen.pdf").ExitCode, 0);
  EXPECT_NE(home.ReadFile("wendrel.ini").find("PDF=" + home.PathOf("M\xFCnchen.pdf") + "\r\n"), std::string::npos);
}

// A margin the file holds but that is no number of centimetres is a warning; the default
// is used, and the value stays in the file as it was.
TEST(ProgramSettingsFile, MarginsThatAreNoNumbersAreAWarningAndStay) {
  for (const char* margin : {"abc", "inf", "nan", "1e309"}) {
    SCOPED_TRACE(margin);
    TTempDirectory home;
    home.WriteFile("page.html", ExportFixture("page.html"));
    home.WriteFile("wendrel.ini", std::string("[Margins]\r\nLeft=") + margin + "\r\nTop=2\r\n");
    const TCommandResult r = RunWendrel(home, "page.html");
    EXPECT_EQ(r.ExitCode, 0) << r.Errors;
    EXPECT_EQ(r.Errors, "Warning: The Left margin \"" + std::string(margin) + "\" in [Margins] of \"" +
                            home.PathOf("wendrel.ini") +
                            "\" is not a number of centimetres: 1 cm is used, and the value stays as it is in the "
                            "file.\n");
    const std::string written = home.ReadFile("wendrel.ini");
    EXPECT_NE(written.find(std::string("Left=") + margin + "\r\n"), std::string::npos) << written;
    EXPECT_NE(written.find("PDF=" + home.PathOf("page.pdf")), std::string::npos) << written;
  }
}

}  // namespace
