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

// Opens descriptor 8 on "f" for writing only, not appending, at byte 2000 (the shell opens
// it appending; the flags and the offset are those of the open file, which Python changes).
const std::string kWriteOnlyAt2000 =
    "exec 8>>f && /usr/bin/python3 -c 'import fcntl, os; "
    "fcntl.fcntl(8, fcntl.F_SETFL, fcntl.fcntl(8, fcntl.F_GETFL) & ~os.O_APPEND); os.lseek(8, 2000, 0)'";

class ProgramFailedDescriptorWrites : public testing::TestWithParam<FileCase> {};

const std::string kPutBack =
    " The file it stands for was put back as it was (its length, its offset and the bytes the PDF had been "
    "written over).\n";
const std::string kTooLarge =
    "\": the file would be larger than this program may make files (the limit on file size, ulimit -f).";

// The PDF is larger than the limit on file size: the file behind the descriptor gets back
// its length and the bytes the PDF was written over, and the caller's next write lands
// where it would have without the program. Where the caller wrote "expected", "f" must
// match it.
TEST_P(ProgramFailedDescriptorWrites, PutTheFileBackAsItWas) {
  const FileCase& c = GetParam();
  TTempDirectory home;
  WriteLargePdfSource(home, "big.html");
  TCommandResult r = RunScript(home, c.script);
  ASSERT_EQ(r.ExitCode, 0) << r.Errors;
  EXPECT_EQ(home.ReadFile("code"), "1\n");
  EXPECT_TRUE(home.ReadFile("err").ends_with(kTooLarge + kPutBack)) << home.ReadFile("err");
  EXPECT_EQ(home.ReadFile("f"), c.after.empty() ? home.ReadFile("expected") : c.after);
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
                             NumbersWithAnX()},
                    // A file larger than the limit: only the 2,096 bytes the PDF went over
                    // (up to the limit) are put back, and the offset is set back.
                    FileCase{"LargerThanTheLimit",
                             "head -c 20000 /dev/urandom >f && cp f orig && exec 8<>f && head -c 2000 <&8 >/dev/null && "
                             "{ (ulimit -f 4; w big.html /dev/fd/8 2>err); echo $? >code; } && printf X >&8 && "
                             "{ head -c 2000 orig; printf X; tail -c +2002 orig; } >expected",
                             ""},
                    // Open for writing only, the file is read by its name.
                    FileCase{"WriteOnlyLargerThanTheLimit",
                             "head -c 20000 /dev/urandom >f && cp f orig && " + kWriteOnlyAt2000 +
                                 " && { (ulimit -f 4; w big.html /dev/fd/8 2>err); echo $? >code; } && printf X >&8 && "
                                 "{ head -c 2000 orig; printf X; tail -c +2002 orig; } >expected",
                             ""}),
    [](const auto& info) { return std::string(info.param.name); });

// A sparse file of 1 MB whose first 3,000 bytes are data, open as descriptor 8 at `offset`,
// into which the PDF goes after `limit` (a shell command), and then an "X". Leaves the
// program's exit code in "code", its standard error in "err", the file's blocks before and
// after the program in "blocks", what the file must hold in the end in "expected" and what
// it holds in "f".
std::string SparseFileScript(const std::string& programFolder, const std::string& file, int offset,
                             const std::string& limit) {
  const std::string at = std::to_string(offset);
  return "head -c 3000 /dev/urandom >" + file + " && truncate -s 1M " + file + " && cp " + file +
         " orig\n"
         "stat -c %b " + file + " >blocks\n"
         "exec 8<>" + file + " && head -c " + at + " <&8 >/dev/null\n"
         "(" + limit + "; " + WendrelCommand(programFolder, "big.html /dev/fd/8") + " 2>err); echo $? >code\n"
         "stat -c %b " + file + " >>blocks\n"
         "printf X >&8 && { head -c " + at + " orig; printf X; tail -c +" + std::to_string(offset + 2) +
         " orig; } >expected\n"
         "cp " + file + " f\n";
}

// The program failed with `reason` after the file's name, and put the file back.
void ExpectThePutBackSparseFile(const TTempDirectory& home, const std::string& reason) {
  EXPECT_EQ(home.ReadFile("code"), "1\n");
  EXPECT_TRUE(home.ReadFile("err").ends_with(reason + kPutBack)) << home.ReadFile("err");
  EXPECT_EQ(home.ReadFile("f"), home.ReadFile("expected"));
  const std::string blocks = home.ReadFile("blocks");
  EXPECT_EQ(blocks.substr(0, blocks.find('\n') + 1), blocks.substr(blocks.find('\n') + 1)) << "blocks before and after";
}

// Written into a sparse file on a full disk (a tmpfs of 64 KB), the PDF fills the file's
// holes until the disk is full: they become holes again, and the disk has its room back;
// also where the PDF began inside a hole, in the middle of a page of the tmpfs.
TEST(ProgramWriteSafety, AFailedWriteIntoASparseFileLeavesItsHolesAndTheDiskAsTheyWere) {
  for (const int offset : {1000, 5000}) {
    SCOPED_TRACE("written from byte " + std::to_string(offset));
    TTempDirectory home;
    WriteLargePdfSource(home, "big.html");
    RunTool("mkdir " + ShellQuote(home.PathOf("mnt")));
    const std::string inner =
        "mount -t tmpfs -o size=64k tmpfs mnt || exit 3\n" + SparseFileScript(home.Path(), "mnt/f", offset, "true");
    const TCommandResult r = RunCommand("cd " + ShellQuote(home.Path()) + " && unshare -m sh -c " + ShellQuote(inner),
                                        {}, TErrorOutput::Separate);
    if (r.ExitCode == 3 || r.Errors.find("unshare") != std::string::npos)
      GTEST_SKIP() << "a tmpfs cannot be mounted here: " << r.Errors;
    ASSERT_EQ(r.ExitCode, 0) << r.Errors;
    ExpectThePutBackSparseFile(home, "\": the disk is full.");
  }
}

// The limit on file size stops the PDF in the middle of a block of the file system, after
// it began in the middle of a hole: the blocks it began and stopped in are holes again.
TEST(ProgramWriteSafety, AFailedWriteFromInsideAHoleLeavesNoBlockTakenWhereItBeganOrStopped) {
  TTempDirectory home;
  WriteLargePdfSource(home, "big.html");
  // 17 blocks of the shell's ulimit (512 bytes in sh): 8,704 bytes.
  const TCommandResult r = RunCommand(
      "cd " + ShellQuote(home.Path()) + " && " + SparseFileScript(home.Path(), "sparse", 5000, "ulimit -f 17"), {},
      TErrorOutput::Separate);
  ASSERT_EQ(r.ExitCode, 0) << r.Errors;
  ExpectThePutBackSparseFile(home, kTooLarge);
}

// An unprivileged user's descriptor open for writing only, of a file he may not read
// (mode 0200): the bytes the PDF went over cannot be read before, and the message says how
// many of the PDF stay; the file gets back its length and the descriptor its offset.
TEST(ProgramWriteSafety, AFailedWriteSaysHowManyBytesOfThePdfCouldNotBePutBack) {
  if (::geteuid() != 0 || !ShellSays(kAsNobody + "true")) GTEST_SKIP() << "needs root to become another user";
  TTempDirectory home;
  WriteLargePdfSource(home, "big.html");
  RunTool("cd " + ShellQuote(home.Path()) + " && chmod 777 . && chmod 644 big.html noise.bmp && "
          "seq 1000 1999 | head -c 3000 >f && chown nobody f && chmod 200 f");
  if (!ShellSays(kAsNobody + "test -w " + ShellQuote(home.PathOf("f"))))
    GTEST_SKIP() << "another user cannot reach " << home.Path();
  const std::string inner = kWriteOnlyAt2000 + " && { (ulimit -f 8; " +
                            WendrelCommand(home.Path(), "big.html /dev/fd/8") +
                            " 2>err); echo $? >code; } && printf X >&8";
  const TCommandResult r =
      RunCommand("cd " + ShellQuote(home.Path()) + " && " + kAsNobody + "sh -c " + ShellQuote(inner), {},
                 TErrorOutput::Separate);
  ASSERT_EQ(r.ExitCode, 0) << r.Errors;
  EXPECT_EQ(home.ReadFile("code"), "1\n");
  EXPECT_TRUE(home.ReadFile("err").ends_with(
      kTooLarge + " 1000 bytes of the PDF stay in the file it stands for: they could not be put back.\n"))
      << home.ReadFile("err");
  const std::string f = home.ReadFile("f");
  std::string numbers;
  for (int i = 1000; i < 2000; ++i) numbers += std::to_string(i) + "\n";
  ASSERT_EQ(f.size(), 3000u);
  EXPECT_EQ(f.substr(0, 2000), numbers.substr(0, 2000));
  EXPECT_EQ(f.substr(2000, 5), "XPDF-");
}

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
// part or before it (also before a ".." that leaves it again), whether or not the system is
// set to apply it. A link of root's own there is followed. The same holds for an
// unprivileged user (nobody) and another's link (daemon's).
struct ForeignLinkCase {
  const char* name;
  const char* link;    // the other user's link in the sticky folder "st"
  const char* target;  // what it leads to
  const char* pdf;     // the name converted into
  bool asNobody = false;
};

void PrintTo(const ForeignLinkCase& c, std::ostream* os) { *os << c.name; }

class ProgramForeignLinks : public testing::TestWithParam<ForeignLinkCase> {};

const std::string kAsDaemon = "setpriv --reuid=1 --regid=1 --clear-groups ";

TEST_P(ProgramForeignLinks, AreNotFollowedWhereverTheyStand) {
  const ForeignLinkCase& c = GetParam();
  if (::geteuid() != 0 || !ShellSays(kAsNobody + "true") || !ShellSays(kAsDaemon + "true"))
    GTEST_SKIP() << "needs root to become other users";
  TTempDirectory home;
  home.WriteFile("page.html", ExportFixture("page.html"));
  home.WriteFile("victim.txt", "root's file\n");
  RunTool("cd " + ShellQuote(home.Path()) + " && chmod 755 . && mkdir rootdir st && chmod 1777 st");
  if (c.asNobody) RunTool("cd " + ShellQuote(home.Path()) + " && chmod 777 . rootdir && chmod 666 victim.txt page.html");
  const std::string& runner = c.asNobody ? kAsNobody : "";
  const std::string& planter = c.asNobody ? kAsDaemon : kAsNobody;
  if (!ShellSays(planter + "test -w " + ShellQuote(home.PathOf("st"))))
    GTEST_SKIP() << "another user cannot reach " << home.Path() << " (a folder above it is closed to others)";
  const auto plant = [&](const std::string& as) {
    RunTool("cd " + ShellQuote(home.Path()) + " && rm -f " + c.link + " && " + as + "ln -s \"$PWD/" + c.target + "\" " +
            c.link);
  };
  const auto convert = [&] {
    return RunCommand("cd " + ShellQuote(home.Path()) + " && " + runner +
                          WendrelCommand(home.Path(), std::string("page.html ") + c.pdf),
                      {}, TErrorOutput::Separate);
  };
  plant(planter);
  const bool kernelRefuses = RunTool("cat /proc/sys/fs/protected_symlinks") != "0\n";

  TCommandResult r = convert();
  EXPECT_EQ(r.ExitCode, 1);
  EXPECT_EQ(r.Errors, "Cannot save \"" + home.PathOf(c.pdf) + "\": the symbolic link " + home.PathOf(c.link) +
                          " belongs to another user and stands in a folder that anyone may write into (one with the "
                          "sticky bit, as /tmp); such a link is not followed, as anyone could have put it there" +
                          (kernelRefuses ? " (the system itself does not follow it either: fs.protected_symlinks)."
                                         : ".") +
                          "\n");
  EXPECT_EQ(home.ReadFile("victim.txt"), "root's file\n");
  EXPECT_EQ(RunTool("cd " + ShellQuote(home.Path()) + " && find . -name '*.pdf' ! -type l"), "");
  EXPECT_TRUE(ShellSays("test -L " + ShellQuote(home.PathOf(c.link))));

  plant(runner);
  r = convert();
  EXPECT_EQ(r.ExitCode, 0) << r.Errors;
  EXPECT_TRUE(home.ReadFile(c.pdf).starts_with("%PDF-"));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ProgramForeignLinks,
    testing::Values(ForeignLinkCase{"LastPart", "st/out.pdf", "victim.txt", "st/out.pdf"},
                    ForeignLinkCase{"InTheMiddle", "st/dir", "rootdir", "st/dir/x.pdf"},
                    ForeignLinkCase{"BeforeDotDot", "st/evil", "rootdir", "st/evil/../planted.pdf"},
                    ForeignLinkCase{"BeforeDotDotAsAnotherUser", "st/evil", "rootdir", "st/evil/../planted.pdf", true}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
