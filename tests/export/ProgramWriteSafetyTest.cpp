// What a write leaves behind when it fails in a descriptor the caller opened (the file put
// back as it was) or in a folder moved meanwhile (nothing), and the links it will not
// follow: another user's link in a folder that anyone may write into, such as /tmp.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "tests/export/WendrelProgram.h"
#include "tests/support/Process.h"
#include "tests/support/TempDirectory.h"

namespace {

struct FileCase {
  const char* name;
  std::string script;  // leaves the program's exit code in "code" and its standard error in "err"
  std::string after;   // what "f" holds afterwards
};

void PrintTo(const FileCase& c, std::ostream* os) { *os << c.name; }

// What "seq 1000 1999 | head -c 3000" writes, with the byte at 1000 replaced by "X".
std::string NumbersWithAnX() {
  std::string numbers;
  for (int i = 1000; i < 2000; ++i) numbers += std::to_string(i) + "\n";
  numbers.resize(3000);
  numbers[1000] = 'X';
  return numbers;
}

class ProgramFailedDescriptorWrites : public testing::TestWithParam<FileCase> {};

// The PDF is larger than the limit on file size: the file behind the descriptor gets back
// its length and the bytes the PDF was written over, and the caller's next write lands
// where it would have without the program.
TEST_P(ProgramFailedDescriptorWrites, PutTheFileBackAsItWas) {
  const FileCase& c = GetParam();
  TTempDirectory home;
  WriteLargePdfSource(home, "big.html");
  TCommandResult r = RunScript(home, c.script);
  ASSERT_EQ(r.ExitCode, 0) << r.Errors;
  EXPECT_EQ(home.ReadFile("code"), "1\n");
  EXPECT_TRUE(home.ReadFile("err").ends_with(
      "\": the file would be larger than this program may make files (the limit on file size, ulimit -f).\n"))
      << home.ReadFile("err");
  EXPECT_EQ(home.ReadFile("f"), c.after);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ProgramFailedDescriptorWrites,
    testing::Values(FileCase{"Appending",
                             "printf 'LOG\\n' >f && { (ulimit -f 8; w big.html /dev/stdout 2>err); echo $? >code; } >>f",
                             "LOG\n"},
                    FileCase{"AtItsOffset",
                             "{ printf 'head\\n'; (ulimit -f 8; w big.html /dev/stdout 2>err); echo $? >code; "
                             "printf 'tail\\n'; } >f",
                             "head\ntail\n"},
                    FileCase{"DevFd",
                             "printf 'LOG\\n' >f && { (ulimit -f 8; w big.html /dev/fd/3 2>err); echo $? >code; } 3>>f",
                             "LOG\n"},
                    // Open for reading and writing, read up to byte 1000: the PDF goes over
                    // the 2000 bytes after it (and on).
                    FileCase{"ReadAndWrittenInTheMiddle",
                             "seq 1000 1999 | head -c 3000 >f && exec 3<>f && dd bs=1000 count=1 <&3 >/dev/null 2>&1 && "
                             "{ (ulimit -f 8; w big.html /dev/fd/3 2>err); echo $? >code; } && printf X >&3",
                             NumbersWithAnX()}),
    [](const auto& info) { return std::string(info.param.name); });

// The PDF's folder is renamed and a link to another folder takes its name while the PDF
// is written: the program says so, and removes its temporary file from the folder it made
// it in (now under its new name), writing the PDF into neither folder.
TEST(ProgramWriteSafety, AFolderMovedWhileThePdfIsWrittenIsAFailureThatLeavesNothing) {
  TTempDirectory home;
  WriteLargePdfSource(home, "noise.html");
  for (int attempt = 1;; ++attempt) {
    RunTool("cd " + ShellQuote(home.Path()) + " && rm -rf dir moved other && mkdir dir other");
    const pid_t pid = StartWendrel(home, {"noise.html", "dir/out.pdf"});
    int status = 0;
    bool moved = false;
    while (!moved && ::waitpid(pid, &status, WNOHANG) == 0) {
      if (HasTemporaryFile(home.PathOf("dir")))
        moved = ShellSays("cd " + ShellQuote(home.Path()) + " && mv dir moved && ln -s other dir");
      else ::usleep(500);
    }
    if (moved) ::waitpid(pid, &status, 0);
    if (!moved || (WIFEXITED(status) && WEXITSTATUS(status) == 0)) {
      ASSERT_LT(attempt, 5) << "the conversion ended each time before the folder was moved; " << home.ReadFile("err");
      continue;
    }
    ASSERT_TRUE(WIFEXITED(status)) << status;
    EXPECT_EQ(WEXITSTATUS(status), 1);
    EXPECT_EQ(home.ReadFile("err"), "Cannot save \"" + home.PathOf("dir/out.pdf") + "\": the folder " +
                                        home.PathOf("dir/") +
                                        " was moved or replaced by another while the PDF was written into it, so the "
                                        "PDF was not saved (what had been written was removed).\n");
    EXPECT_EQ(RunTool("cd " + ShellQuote(home.Path()) + " && ls -A moved other"), "moved:\n\nother:\n");
    break;
  }
}

// Root converts through a folder with the sticky bit that anyone may write into, where
// another user has put a link to a file or folder of root's: the kernel's rule for such
// links (fs.protected_symlinks) holds for every link the name leads through, as its last
// part or before it, whether or not the system is set to apply it. A link of root's own
// there is followed.
struct ForeignLinkCase {
  const char* name;
  const char* link;    // nobody's link in the sticky folder "st"
  const char* target;  // what it leads to
  const char* pdf;     // the name converted into
};

void PrintTo(const ForeignLinkCase& c, std::ostream* os) { *os << c.name; }

class ProgramForeignLinks : public testing::TestWithParam<ForeignLinkCase> {};

TEST_P(ProgramForeignLinks, AreNotFollowedWhereverTheyStand) {
  const ForeignLinkCase& c = GetParam();
  if (::geteuid() != 0 || !ShellSays(kAsNobody + "true")) GTEST_SKIP() << "needs root to become another user";
  TTempDirectory home;
  home.WriteFile("page.html", ExportFixture("page.html"));
  home.WriteFile("victim.txt", "root's file\n");
  RunTool("cd " + ShellQuote(home.Path()) + " && chmod 755 . && mkdir rootdir st && chmod 1777 st");
  if (!ShellSays(kAsNobody + "test -w " + ShellQuote(home.PathOf("st"))))
    GTEST_SKIP() << "another user cannot reach " << home.Path() << " (a folder above it is closed to others)";
  RunTool("cd " + ShellQuote(home.Path()) + " && " + kAsNobody + "ln -s \"$PWD/" + c.target + "\" " + c.link);
  const bool kernelRefuses = RunTool("cat /proc/sys/fs/protected_symlinks") != "0\n";

  TCommandResult r = RunWendrel(home, std::string("page.html ") + c.pdf);
  EXPECT_EQ(r.ExitCode, 1);
  EXPECT_EQ(r.Errors, "Cannot save \"" + home.PathOf(c.pdf) + "\": the symbolic link " + home.PathOf(c.link) +
                          " belongs to another user and stands in a folder that anyone may write into (one with the "
                          "sticky bit, as /tmp); such a link is not followed, as anyone could have put it there" +
                          (kernelRefuses ? " (the system itself does not follow it either: fs.protected_symlinks)."
                                         : ".") +
                          "\n");
  EXPECT_EQ(home.ReadFile("victim.txt"), "root's file\n");
  EXPECT_EQ(RunTool("cd " + ShellQuote(home.Path()) + " && ls -A rootdir"), "");
  EXPECT_TRUE(ShellSays("test -L " + ShellQuote(home.PathOf(c.link))));

  RunTool("cd " + ShellQuote(home.Path()) + " && rm " + c.link + " && ln -s \"$PWD/" + c.target + "\" " + c.link);
  r = RunWendrel(home, std::string("page.html ") + c.pdf);
  EXPECT_EQ(r.ExitCode, 0) << r.Errors;
  EXPECT_TRUE(home.ReadFile(c.pdf).starts_with("%PDF-"));
}

INSTANTIATE_TEST_SUITE_P(Cases, ProgramForeignLinks,
                         testing::Values(ForeignLinkCase{"LastPart", "st/out.pdf", "victim.txt", "st/out.pdf"},
                                         ForeignLinkCase{"InTheMiddle", "st/dir", "rootdir", "st/dir/x.pdf"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
