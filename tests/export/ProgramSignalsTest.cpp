// Signals while the PDF is written: those that end the program leave no temporary file and
// the old PDF as it was; a file-size limit and a reader that stops early are failed writes
// with their reason and exit code 1, not a silent end by signal.
#include <gtest/gtest.h>

#include <dirent.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "tests/export/WendrelProgram.h"
#include "tests/support/Process.h"
#include "tests/support/TempDirectory.h"

namespace {

const std::string kOldPdf = "the old PDF";

// True when the program's temporary file is in the folder.
bool HasTemporaryFile(const TTempDirectory& home) {
  DIR* dir = ::opendir(home.Path().c_str());
  if (dir == nullptr) return false;
  bool found = false;
  while (const dirent* entry = ::readdir(dir)) found = found || std::string(entry->d_name).starts_with(".~wendrel");
  ::closedir(dir);
  return found;
}

struct SignalCase {
  const char* name;
  int signal;
};

void PrintTo(const SignalCase& c, std::ostream* os) { *os << c.name; }

class ProgramSignals : public testing::TestWithParam<SignalCase> {};

// The signal is sent once the temporary file is there. A conversion that ends before it is
// seen (or before the signal arrives) is tried again: a loaded machine only makes the
// writing slower.
TEST_P(ProgramSignals, EndTheProgramWithoutLeavingTheTemporaryFile) {
  const SignalCase& c = GetParam();
  TTempDirectory home;
  WriteLargePdfSource(home, "noise.html");
  for (int attempt = 1;; ++attempt) {
    home.WriteFile("out.pdf", kOldPdf);
    const pid_t pid = StartWendrel(home, {"noise.html", "out.pdf"});
    int status = 0;
    bool sent = false;
    while (!sent && ::waitpid(pid, &status, WNOHANG) == 0) {
      if (HasTemporaryFile(home)) sent = ::kill(pid, c.signal) == 0;
      else ::usleep(500);
    }
    if (sent) ::waitpid(pid, &status, 0);
    if (!sent || WIFEXITED(status)) {
      ASSERT_LT(attempt, 5) << "the conversion ended each time before its temporary file was seen; "
                            << home.ReadFile("err");
      continue;
    }
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == c.signal) << "status " << status << ": "
                                                                      << home.ReadFile("err");
    EXPECT_FALSE(HasTemporaryFile(home));
    EXPECT_EQ(home.ReadFile("out.pdf"), kOldPdf);
    break;
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, ProgramSignals,
                         testing::Values(SignalCase{"Interrupt", SIGINT}, SignalCase{"Terminate", SIGTERM},
                                         SignalCase{"HangUp", SIGHUP}),
                         [](const auto& info) { return std::string(info.param.name); });

// A file larger than "ulimit -f" allows fails to be written like one on a full disk.
TEST(ProgramSignals, AFileSizeLimitIsAWriteError) {
  TTempDirectory home;
  WriteLargePdfSource(home, "noise.html");
  home.WriteFile("out.pdf", kOldPdf);
  TCommandResult r = RunScript(home, "ulimit -f 100 && w noise.html out.pdf");
  EXPECT_EQ(r.ExitCode, 1);
  EXPECT_EQ(r.Errors, "Cannot save \"" + home.PathOf("out.pdf") +
                          "\": the file would be larger than this program may make files (the limit on file size, "
                          "ulimit -f).\n");
  EXPECT_EQ(home.ReadFile("out.pdf"), kOldPdf);
  EXPECT_FALSE(HasTemporaryFile(home));
}

// The reader of standard output stops after 100 bytes: the rest of the PDF cannot be
// written, and the program says so.
TEST(ProgramSignals, AReaderThatStopsEarlyIsAWriteError) {
  TTempDirectory home;
  WriteLargePdfSource(home, "noise.html");
  TCommandResult r = RunScript(home, "{ w noise.html /dev/stdout 2>err; echo $? >code; } | head -c 100 >/dev/null");
  EXPECT_EQ(home.ReadFile("code"), "1\n");
  // What went into the pipe cannot be taken back: the message says how much it was.
  const std::string err = home.ReadFile("err");
  const std::string before =
      "Cannot save \"/dev/stdout\": the program reading from the pipe stopped before the end. The first ";
  const std::string after = " bytes of the PDF had gone into it; they cannot be taken back.\n";
  ASSERT_TRUE(err.starts_with(before) && err.ends_with(after)) << err;
  const std::string count = err.substr(before.size(), err.size() - before.size() - after.size());
  EXPECT_TRUE(!count.empty() && count.front() != '0' && count.find_first_not_of("0123456789") == std::string::npos)
      << err;
}

}  // namespace
