// Signals while the PDF is written: those that end the program leave no temporary file and
// the old PDF as it was (one that cannot be caught leaves it for the next run to remove); a
// file-size limit and a reader that stops early are failed writes with their reason and
// exit code 1, not a silent end by signal; a message that cannot be written ends nothing.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "tests/export/WendrelProgram.h"
#include "tests/support/Process.h"
#include "tests/support/TempDirectory.h"

namespace {

const std::string kOldPdf = "the old PDF";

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
      if (HasTemporaryFile(home.Path())) sent = ::kill(pid, c.signal) == 0;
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
    EXPECT_FALSE(HasTemporaryFile(home.Path()));
    EXPECT_EQ(home.ReadFile("out.pdf"), kOldPdf);
    break;
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, ProgramSignals,
                         testing::Values(SignalCase{"Interrupt", SIGINT}, SignalCase{"Terminate", SIGTERM},
                                         SignalCase{"HangUp", SIGHUP}, SignalCase{"Quit", SIGQUIT},
                                         SignalCase{"User1", SIGUSR1}, SignalCase{"Alarm", SIGALRM}),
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
  EXPECT_FALSE(HasTemporaryFile(home.Path()));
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

// SIGKILL cannot be caught: the temporary file it leaves behind (named after the process)
// is removed by the next run that writes into the folder once that process is gone, and
// only then: the file of a process still running, another user's file and other files of
// a like name stay.
TEST(ProgramSignals, TemporaryFilesOfProcessesGoneAreRemovedByTheNextRun) {
  TTempDirectory home;
  home.WriteFile("page.html", ExportFixture("page.html"));
  WriteLargePdfSource(home, "noise.html");
  pid_t killed = -1;
  for (int attempt = 1; killed < 0; ++attempt) {
    const pid_t pid = StartWendrel(home, {"noise.html", "out.pdf"});
    int status = 0;
    bool sent = false;
    while (!sent && ::waitpid(pid, &status, WNOHANG) == 0) {
      if (HasTemporaryFile(home.Path())) sent = ::kill(pid, SIGKILL) == 0;
      else ::usleep(500);
    }
    if (sent) {
      ::waitpid(pid, &status, 0);
      killed = pid;
    }
    ASSERT_LT(attempt, 5) << "the conversion ended each time before its temporary file was seen";
  }
  ASSERT_TRUE(HasTemporaryFile(home.Path()));
  // A process that runs (this test) and names that are no temporary file of the program.
  const std::string running = ".~wendrel" + std::to_string(::getpid()) + "-0.tmp";
  const std::string others[] = {running, ".~wendrel" + std::to_string(killed) + "-x.tmp",
                                ".~wendrel" + std::to_string(killed) + "-0.tmp.keep"};
  for (const std::string& name : others) home.WriteFile(name, "kept");

  const TCommandResult r = RunWendrel(home, "page.html out.pdf");
  EXPECT_EQ(r.ExitCode, 0) << r.Errors;
  EXPECT_FALSE(home.Exists(".~wendrel" + std::to_string(killed) + "-0.tmp"));
  for (const std::string& name : others) EXPECT_EQ(home.ReadFile(name), "kept") << name;
}

// A message that cannot be written (standard output or error a pipe whose reader has
// gone) ends nothing: the program goes on, writes the PDF and ends with its own exit code,
// not by SIGPIPE.
TEST(ProgramSignals, AMessageThatCannotBeWrittenEndsNothing) {
  TTempDirectory home;
  home.WriteFile("page.html", ExportFixture("page.html"));
  // A margin that is no number: a warning on standard error before the PDF is written.
  home.WriteFile("wendrel.ini", "[Margins]\r\nLeft=abc\r\n");
  struct Case {
    const char* command;
    const char* exitCode;
    bool pdf;
  };
  for (const Case& c : {Case{"w --help", "1", false}, Case{"w missing.html 2>&1", "1", false},
                        Case{"w page.html out.pdf 2>&1", "0", true}}) {
    SCOPED_TRACE(c.command);
    RunTool("cd " + ShellQuote(home.Path()) + " && rm -f out.pdf closed");
    // The reader closes the pipe before the program starts.
    RunScript(home, std::string("( while [ ! -e closed ]; do sleep 0.01; done; ") + c.command +
                        "; echo $? >code ) | { exec 0<&-; : >closed; }");
    EXPECT_EQ(home.ReadFile("code"), std::string(c.exitCode) + "\n");
    EXPECT_EQ(home.Exists("out.pdf"), c.pdf);
  }
}

}  // namespace
