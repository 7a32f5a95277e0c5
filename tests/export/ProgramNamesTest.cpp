// What the names given on the command line stand for: descriptors the caller opened
// (/dev/stdout and its kind), ".." after a linked folder, names relative to a current folder
// that has been removed, a device that is not present.
#include <gtest/gtest.h>

#include <unistd.h>

#include <string>

#include "tests/export/WendrelProgram.h"
#include "tests/support/Process.h"
#include "tests/support/TempDirectory.h"

namespace {

struct DescriptorCase {
  const char* name;
  // Run in the folder with "page.html"; leaves the program's exit code in "code" and its
  // standard error in "err" unless the PDF goes there.
  std::string script;
  std::string before;  // what "f" holds before the PDF
  std::string after;   // and after it
};

void PrintTo(const DescriptorCase& c, std::ostream* os) { *os << c.name; }

class ProgramDescriptorOutputs : public testing::TestWithParam<DescriptorCase> {};

// The PDF goes into the descriptor as the caller opened it, at its offset (appending where
// it appends), once and whole; what the caller wrote before and after it stays.
TEST_P(ProgramDescriptorOutputs, TakeThePdfWhereTheCallerOpenedThem) {
  const DescriptorCase& c = GetParam();
  TTempDirectory home;
  home.WriteFile("page.html", ExportFixture("page.html"));
  home.WriteFile("err", "");
  TCommandResult r = RunScript(home, c.script);
  ASSERT_EQ(r.ExitCode, 0) << r.Errors;
  EXPECT_EQ(home.ReadFile("code"), "0\n") << home.ReadFile("err");
  const std::string written = home.ReadFile("f");
  ASSERT_GT(written.size(), c.before.size() + c.after.size());
  EXPECT_EQ(written.substr(0, c.before.size()), c.before);
  EXPECT_EQ(written.substr(written.size() - c.after.size()), c.after);
  home.WriteFile("got.pdf", written.substr(c.before.size(), written.size() - c.before.size() - c.after.size()));
  RunTool("qpdf --check " + ShellQuote(home.PathOf("got.pdf")));
  EXPECT_EQ(RunTool("cd " + ShellQuote(home.Path()) + " && find . -name '*.tmp'"), "");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ProgramDescriptorOutputs,
    testing::Values(
        DescriptorCase{"AppendingStandardOutput",
                       "printf 'old\\n' >f && { printf 'header\\n'; w page.html /dev/stdout 2>err; echo $? >code; "
                       "printf 'footer\\n'; } >>f",
                       "old\nheader\n", "footer\n"},
        DescriptorCase{"StandardOutputAtItsOffset",
                       "{ printf 'header\\n'; w page.html /dev/stdout 2>err; echo $? >code; printf 'footer\\n'; } >f",
                       "header\n", "footer\n"},
        DescriptorCase{"StandardError", "printf 'old\\n' >f && { w page.html /dev/stderr; echo $? >code; } 2>>f", "old\n",
                       ""},
        DescriptorCase{"DevFd", "printf 'old\\n' >f && { w page.html /dev/fd/3 2>err; echo $? >code; } 3>>f", "old\n", ""},
        DescriptorCase{"ProcSelfFd",
                       "printf 'old\\n' >f && { w page.html /proc/self/fd/4 2>err; echo $? >code; printf 'end\\n' >&4; } 4>>f",
                       "old\n", "end\n"},
        DescriptorCase{"LinkToStandardOutput",
                       "ln -s /dev/stdout out.pdf && printf 'old\\n' >f && { w page.html out.pdf 2>err; echo $? >code; } "
                       ">>f && test -L out.pdf",
                       "old\n", ""}),
    [](const auto& info) { return std::string(info.param.name); });

// Standard input takes no output, a descriptor the caller did not open is none to write
// into, and one open for reading only takes nothing: the file behind them stays as it was,
// and the message says that nothing was written into it.
TEST(ProgramNames, StandardInputAndDescriptorsNotOpenForWritingAreRefused) {
  struct Case {
    const char* pdf;
    const char* redirection;  // of "f"
    const char* message;
  };
  for (const Case& c : {Case{"/dev/stdin", "<f",
                             "\": it is the standard input, which takes no output; name a file or /dev/stdout.\n"},
                        Case{"/dev/fd/7", "<f", "\": it stands for a descriptor that the program was not given open.\n"},
                        Case{"/dev/fd/7", "7<f",
                             "\": it stands for a descriptor that is not open for writing. Nothing was written into "
                             "the file it stands for.\n"}}) {
    SCOPED_TRACE(std::string(c.pdf) + " " + c.redirection);
    TTempDirectory home;
    home.WriteFile("page.html", ExportFixture("page.html"));
    home.WriteFile("f", "old\n");
    TCommandResult r = RunScript(home, "w page.html " + std::string(c.pdf) + " " + c.redirection);
    EXPECT_EQ(r.ExitCode, 1);
    EXPECT_EQ(r.Errors, "Cannot save \"" + std::string(c.pdf) + c.message);
    EXPECT_EQ(home.ReadFile("f"), "old\n");
  }
}

// With dirlink -> real/sub, "dirlink/.." is "real", for the page read and the PDF written.
TEST(ProgramNames, DotDotIsTheFolderAboveWhereALinkLeads) {
  TTempDirectory home;
  home.WriteFile("real/in.html", ExportFixture("page.html"));
  home.WriteFile("in.html", "<p>not this one</p>");
  RunTool("cd " + ShellQuote(home.Path()) + " && mkdir real/sub && ln -s real/sub dirlink");
  TCommandResult r = RunWendrel(home, "dirlink/../in.html dirlink/../out.pdf");
  ASSERT_EQ(r.ExitCode, 0) << r.Errors;
  EXPECT_FALSE(home.Exists("out.pdf"));
  EXPECT_NE(RunTool("pdftotext " + ShellQuote(home.PathOf("real/out.pdf")) + " -").find("Quarterly report"),
            std::string::npos);
}

// Relative names have no place once the current folder is gone; made absolute from "/",
// they would name other files.
TEST(ProgramNames, RelativeNamesInARemovedCurrentFolderAreRefused) {
  TTempDirectory home;
  home.WriteFile("page.html", ExportFixture("page.html"));
  const std::string relative = home.Path().substr(1);
  TCommandResult r = RunScript(home, "mkdir d && cd d && rmdir ../d && w " + ShellQuote(relative + "/page.html") + " " +
                                         ShellQuote(relative + "/wrong.pdf"));
  EXPECT_EQ(r.ExitCode, 1);
  EXPECT_EQ(r.Errors, "Cannot convert: the current folder has been removed, so the relative name \"" + relative +
                          "/page.html\" leads nowhere; give the full path.\n");
  EXPECT_FALSE(home.Exists("wrong.pdf"));
  EXPECT_FALSE(home.Exists("wendrel.ini"));
}

// The same for "/silent" with relative names in the settings: the reason is the removed
// folder (in English), whichever of the two names is relative.
TEST(ProgramNames, RelativeSettingsNamesInARemovedCurrentFolderAreRefused) {
  TTempDirectory home;
  home.WriteFile("page.html", ExportFixture("page.html"));
  struct Case {
    std::string html, pdf, relative;
  };
  for (const Case& c : {Case{"page.html", home.PathOf("out.pdf"), "page.html"},
                        Case{home.PathOf("page.html"), "out.pdf", "out.pdf"}}) {
    SCOPED_TRACE(c.relative);
    const std::string settings = "[Settings]\r\nHTML=" + c.html + "\r\nPDF=" + c.pdf + "\r\n";
    home.WriteFile("wendrel.ini", settings);
    TCommandResult r = RunScript(home, "mkdir d && cd d && rmdir ../d && w /silent");
    EXPECT_EQ(r.ExitCode, 1);
    EXPECT_EQ(r.Errors, "Cannot convert: the current folder has been removed, so the relative name \"" + c.relative +
                            "\" leads nowhere; give the full path.\n");
    EXPECT_FALSE(home.Exists("out.pdf"));
    EXPECT_EQ(home.ReadFile("wendrel.ini"), settings);
  }
}

// The terminal of a program that has none (it runs in a session of its own) is a device
// that is not there, not a pipe.
TEST(ProgramNames, ADeviceThatIsNotPresentIsNamedAsSuch) {
  TTempDirectory home;
  home.WriteFile("page.html", ExportFixture("page.html"));
  TCommandResult r = RunCommand(
      "cd " + ShellQuote(home.Path()) + " && setsid -w " + WendrelCommand(home.Path(), "page.html /dev/tty"), {},
      TErrorOutput::Separate);
  EXPECT_EQ(r.ExitCode, 1);
  EXPECT_EQ(r.Errors,
            "Cannot save \"/dev/tty\": it is a character device that cannot be opened (the device is not present).\n");
}

// Relative names reach their files from the current folder, as they do for cp: also where
// the current folder's full name is longer than the system takes...
TEST(ProgramNames, RelativeNamesWorkInAFolderDeeperThanTheLongestName) {
  TTempDirectory home;
  // 25 folders of 200 letters: 5,000 bytes, more than PATH_MAX. rm -rf takes the tree down
  // again (it does not need the full names either).
  TCommandResult r = RunScript(
      home, "n=$(printf '%0200d' 0); top=$PWD; i=0; while [ $i -lt 25 ]; do mkdir $n && cd -P $n || exit 9; "
            "i=$((i+1)); done; printf '<p>Quarterly report</p>' >page.html; w page.html out.pdf; code=$?; "
            "pdftotext out.pdf - | grep -q 'Quarterly report' || code=8; cd \"$top\" && rm -rf $n; exit $code");
  EXPECT_EQ(r.ExitCode, 0) << r.Errors;
}

// ...or where a folder above it may not be entered by this user.
TEST(ProgramNames, RelativeNamesWorkBelowAFolderThatMayNotBeEntered) {
  if (::geteuid() != 0 || !ShellSays(kAsNobody + "true")) GTEST_SKIP() << "needs root to become another user";
  TTempDirectory home;
  home.WriteFile("closed/open/page.html", "<p>Quarterly report</p>");
  RunTool("cd " + ShellQuote(home.Path()) + " && chmod 755 . && chmod -R a+rwX closed && chown -R 65534 closed");
  if (!ShellSays(kAsNobody + "test -x " + ShellQuote(home.PathOf("closed/open"))))
    GTEST_SKIP() << "another user cannot reach " << home.Path() << " (a folder above it is closed to others)";
  // The other user stands in closed/open and closes closed/ behind him.
  TCommandResult r = RunCommand("cd " + ShellQuote(home.PathOf("closed/open")) + " && " + kAsNobody + "sh -c " +
                                    ShellQuote("chmod 0 .. && " + WendrelCommand(home.Path(), "page.html out.pdf") +
                                               "; code=$?; chmod 755 ..; exit $code"),
                                {}, TErrorOutput::Separate);
  EXPECT_EQ(r.ExitCode, 0) << r.Errors;
  EXPECT_NE(RunTool("pdftotext " + ShellQuote(home.PathOf("closed/open/out.pdf")) + " -").find("Quarterly report"),
            std::string::npos);
}

}  // namespace
