// What a write leaves behind when it fails in a descriptor the caller opened (the file put
// back as it was), and the links it will not follow: another user's link in a folder that anyone may write into, such as /tmp.
#include <gtest/gtest.h>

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

class ProgramFailedDescriptorWrites : public testing::TestWithParam<FileCase> {};

// The PDF is larger than the limit on file size: the file behind the descriptor gets back
// its length, and the caller's next write lands where it would have without the program.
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
                             "LOG\n"}),
    [](const auto& info) { return std::string(info.param.name); });

const std::string kRunAsNobody = "setpriv --reuid=65534 --regid=65534 --clear-groups ";

// Root converts into a folder with the sticky bit that anyone may write into, where another
// user has put a link to a file of root's: the kernel would not follow that link for root,
// and neither does the program. A link of root's own there is followed.
TEST(ProgramWriteSafety, AnotherUsersLinkInAStickyFolderIsNotFollowed) {
  if (::geteuid() != 0 || !ShellSays(kRunAsNobody + "true")) GTEST_SKIP() << "needs root to become another user";
  TTempDirectory home;
  home.WriteFile("page.html", ExportFixture("page.html"));
  home.WriteFile("victim.txt", "root's file\n");
  RunTool("cd " + ShellQuote(home.Path()) + " && chmod 755 . && mkdir st && chmod 1777 st");
  if (!ShellSays(kRunAsNobody + "test -w " + ShellQuote(home.PathOf("st"))))
    GTEST_SKIP() << "another user cannot reach " << home.Path() << " (a folder above it is closed to others)";
  RunTool("cd " + ShellQuote(home.Path()) + " && " + kRunAsNobody + "ln -s \"$PWD/victim.txt\" st/out.pdf");

  TCommandResult r = RunWendrel(home, "page.html st/out.pdf");
  EXPECT_EQ(r.ExitCode, 1);
  EXPECT_EQ(r.Errors, "Cannot save \"" + home.PathOf("st/out.pdf") +
                          "\": it is a symbolic link of another user in a folder that anyone may write into (one with "
                          "the sticky bit, as /tmp); such a link is not followed, as the system itself would not "
                          "follow it.\n");
  EXPECT_EQ(home.ReadFile("victim.txt"), "root's file\n");
  EXPECT_TRUE(ShellSays("test -L " + ShellQuote(home.PathOf("st/out.pdf"))));

  RunTool("cd " + ShellQuote(home.Path()) + " && ln -s \"$PWD/victim.txt\" st/own.pdf");
  r = RunWendrel(home, "page.html st/own.pdf");
  EXPECT_EQ(r.ExitCode, 0) << r.Errors;
  EXPECT_TRUE(home.ReadFile("victim.txt").starts_with("%PDF-"));
}

}  // namespace
