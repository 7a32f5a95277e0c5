// The program run as a script runs it, for the tests of whole conversions: no display, the
// test's folder as its program folder (WENDREL_HOME) and working folder.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

#include "tests/support/Process.h"
#include "tests/support/TempDirectory.h"

// The program's command line, without a display, with `programFolder` as its program folder;
// `args` as the shell reads them.
std::string WendrelCommand(const std::string& programFolder, const std::string& args);

// Runs the program in `home` with `args`; standard error kept apart.
TCommandResult RunWendrel(const TTempDirectory& home, const std::string& args);

// Runs the shell script in `home`; in it, the function `w` runs the program as RunWendrel
// does (w page.html out.pdf). Standard error kept apart.
TCommandResult RunScript(const TTempDirectory& home, const std::string& script);

// The program run in `home` in one shell with `before` and `after` (so that a descriptor
// `before` opens is still open for `after`); the exit code is the program's.
TCommandResult RunWendrelBetween(const TTempDirectory& home, const std::string& before, const std::string& args,
                                 const std::string& after);

// Starts the program in `home` with `args`, without a shell and with SIGINT, SIGTERM,
// SIGHUP, SIGQUIT, SIGUSR1 and SIGALRM at their default actions; its standard output and
// error go to the files "out" and "err" of `home`. Raises std::runtime_error when it cannot be started.
pid_t StartWendrel(const TTempDirectory& home, const std::vector<std::string>& args);

// True when a temporary file of the program (".~wendrel...") is in the folder.
bool HasTemporaryFile(const std::string& folder);

// Put before a command, runs it as the user "nobody" (for root only).
inline const std::string kAsNobody = "setpriv --reuid=65534 --regid=65534 --clear-groups ";

// True when the shell command exits with 0.
bool ShellSays(const std::string& command);

// A file of tests/fixtures/export.
std::string ExportFixture(const std::string& name);

// Writes the page `name` into `home` with a picture of noise beside it ("noise.bmp", 1500 by
// 1500 pixels), which does not compress: its PDF is several MB, larger than a pipe holds,
// and takes a while to write, while the page is made quickly.
void WriteLargePdfSource(const TTempDirectory& home, const std::string& name);
