// Files as the kernel hands them out: files of /proc and /sys, which report no size (or a
// wrong one) and have content all the same, a read the system refuses, a name that goes on
// after a file as if it were a folder, a program that runs, a file another program holds
// locked. Each gives its content or a reason in the program's own English words.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "tests/export/WendrelProgram.h"
#include "tests/support/Process.h"
#include "tests/support/TempDirectory.h"

namespace {

std::string PdfText(const TTempDirectory& home, const std::string& pdf) {
  return RunTool("pdftotext " + ShellQuote(home.PathOf(pdf)) + " -");
}

int Count(const std::string& text, const std::string& word) {
  int n = 0;
  for (size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1)) ++n;
  return n;
}

// Read to their end, whatever size they report: the whole of /proc/cpuinfo (several reads
// long), a /sys file that says it holds 4096 bytes and holds a few.
TEST(ProgramFileKinds, FilesThatReportNoSizeAreReadToTheirEnd) {
  TTempDirectory home;
  TCommandResult r = RunScript(home,
                               "ln -s /proc/cpuinfo cpu.html && cp /proc/cpuinfo copy.html && "
                               "w cpu.html cpu.pdf && w copy.html copy.pdf");
  ASSERT_EQ(r.ExitCode, 0) << r.Errors;
  EXPECT_EQ(r.Errors, "");
  const int processors = Count(PdfText(home, "copy.pdf"), "processor");
  EXPECT_GT(processors, 0);
  EXPECT_EQ(Count(PdfText(home, "cpu.pdf"), "processor"), processors);

  const std::string online = "/sys/devices/system/cpu/online";
  if (!ShellSays("test -r " + online)) GTEST_SKIP() << online << " cannot be read on this machine";
  r = RunScript(home, "ln -s " + online + " online.html && w online.html online.pdf");
  ASSERT_EQ(r.ExitCode, 0) << r.Errors;
  EXPECT_EQ(r.Errors, "");
  const std::string expected = RunTool("cat " + online);
  EXPECT_NE(PdfText(home, "online.pdf").find(expected.substr(0, expected.find('\n'))), std::string::npos);
}

struct RefusalCase {
  const char* name;
  std::string setup;  // shell commands in the folder with "page.html"
  std::string args;
  std::string reason;  // the end of standard error, after the name; {home} is the test's folder
  std::string unchanged = "true";  // a shell test that holds afterwards
};

void PrintTo(const RefusalCase& c, std::ostream* os) { *os << c.name; }

class ProgramRefusals : public testing::TestWithParam<RefusalCase> {};

TEST_P(ProgramRefusals, EndWithOneAndTheReasonInEnglish) {
  const RefusalCase& c = GetParam();
  TTempDirectory home;
  home.WriteFile("page.html", ExportFixture("page.html"));
  // A program that `setup` starts in the background (its id in "bg") ends with the script.
  TCommandResult r =
      RunScript(home, "bg=; " + c.setup + " && w " + c.args + "; code=$?; [ -z \"$bg\" ] || kill $bg; exit $code");
  EXPECT_EQ(r.ExitCode, 1);
  // One line: why, in English, after the name.
  EXPECT_EQ(std::count(r.Errors.begin(), r.Errors.end(), '\n'), 1) << r.Errors;
  std::string reason = c.reason;
  if (const size_t at = reason.find("{home}"); at != std::string::npos) reason.replace(at, 6, home.Path());
  EXPECT_TRUE(r.Errors.ends_with("\": " + reason + "\n")) << r.Errors;
  EXPECT_TRUE(ShellSays("cd " + ShellQuote(home.Path()) + " && " + c.unchanged)) << c.unchanged;
  EXPECT_FALSE(home.Exists("wendrel.ini"));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ProgramRefusals,
    testing::Values(
        RefusalCase{"ReadTheSystemRefuses", "ln -s /proc/self/mem mem.html", "mem.html mem.pdf",
                    "the system could not read or write it (an input/output error of the device or file system).",
                    "test ! -e mem.pdf"},
        RefusalCase{"FolderThatIsAFile", "touch afile", "page.html afile/out.pdf",
                    "{home}/afile is a file, not a folder.", "test -f afile && test ! -s afile"},
        RefusalCase{"LinkToAFileBeforeDotDot", "touch target && ln -s target flink", "page.html flink/../q.pdf",
                    "{home}/flink is a file, not a folder.", "test ! -e q.pdf"},
        RefusalCase{"HtmlUnderAFile", "touch afile", "afile/page.html out.pdf", "{home}/afile is a file, not a folder.",
                    "test ! -e out.pdf"},
        // A "." after a name asks for it as a folder, as the system takes it ("touch
        // keep.txt/." fails): it is no other name of the file, nor of what a link leads to.
        RefusalCase{"DotAfterAFile", "echo data >keep.txt", "page.html keep.txt/.",
                    "{home}/keep.txt is a file, not a folder.", "test \"$(cat keep.txt)\" = data"},
        RefusalCase{"DotAfterALinkToAFile", "echo data >target && ln -s target tl", "page.html tl/.",
                    "{home}/tl is a file, not a folder.", "test -L tl && test \"$(cat target)\" = data"},
        RefusalCase{"DotsAfterAFileInAFolder", "mkdir zz && echo data >zz/f", "page.html zz/f/.//.",
                    "{home}/zz/f is a file, not a folder.", "test \"$(cat zz/f)\" = data"},
        RefusalCase{"DotAfterANameWhereNothingIs", "true", "page.html x.pdf/.",
                    "the folder {home}/x.pdf/ does not exist.", "test ! -e x.pdf"},
        RefusalCase{"RunningProgram", "cp /bin/sleep sleeper && { ./sleeper 60 & bg=$!; } && sleep 0.2",
                    "page.html sleeper",
                    "it is a program that is running, which may not be changed while it runs.",
                    "cmp -s /bin/sleep sleeper"},
        RefusalCase{"LockedByAnotherProgram", "exec 9<page.html && flock -x 9", "page.html out.pdf",
                    "another program holds it locked; try again when that program is done with it.",
                    "test ! -e out.pdf"},
        // The kernel names descriptor 1 "1": "01" is no entry of /proc/self/fd, and so no
        // standard output.
        RefusalCase{"DescriptorNameWithALeadingZero", "true", "page.html /proc/self/fd/01 >stdout",
                    "the folder /proc/self/fd/ cannot be written to.", "test ! -s stdout"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
