// The windows, which wendrel starts as a program of their own when the command line asks for
// no conversion, on an X server of the test's own: to the user they are the same program, so
// the export window keeps its choices in the settings file the command line reads.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

#include "tests/support/Process.h"
#include "tests/support/TempDirectory.h"
#include "tests/support/XClient.h"
#include "tests/support/Xvfb.h"

extern char** environ;

namespace {

// The id of the main window once it is shown on the display, or 0 after a minute.
xcb_window_t MainWindow(const std::string& display) {
  for (int i = 0; i < 600; ++i) {
    const TCommandResult r = RunCommand("xwininfo -display " + display + " -name 'tarnwick wendrel v.0.8b'", {},
                                        TErrorOutput::Separate);
    const size_t id = r.Output.find("Window id: ");
    if (r.ExitCode == 0 && id != std::string::npos) return std::strtoul(r.Output.c_str() + id + 11, nullptr, 16);
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  return 0;
}

// The program started as a user starts it, closed by the window manager: it writes its
// settings as "wendrel.ini" in the program folder (the one "wendrel /silent" reads), none
// named after the windows program's file.
TEST(ProgramWindows, ClosedTheyKeepTheirSettingsInTheFileTheCommandLineReads) {
  TXvfb server;
  // The test's own client, the window manager, keeps the server up (it ends with its last
  // client) until the program has connected.
  TXClient manager(server.Display());
  TTempDirectory home;
  const std::string command = "cd " + ShellQuote(home.Path()) + " && exec env -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM DISPLAY=" +
                              server.Display() + " WENDREL_HOME=" + ShellQuote(home.Path()) + " " +
                              ShellQuote(WENDREL_BUILD_DIR "/wendrel") + " 2>errors";
  char* argv[] = {const_cast<char*>("sh"), const_cast<char*>("-c"), const_cast<char*>(command.c_str()), nullptr};
  pid_t pid = -1;
  ASSERT_EQ(posix_spawnp(&pid, "sh", nullptr, nullptr, argv, environ), 0);
  const xcb_window_t window = MainWindow(server.Display());
  if (window != 0) {
    manager.SendClose(window);
    manager.Sync();
  }
  int status = 0;
  bool ended = false;
  for (int i = 0; i < 600 && !ended; ++i) {
    ended = waitpid(pid, &status, WNOHANG) == pid;
    if (!ended) std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  if (!ended) {
    kill(pid, SIGKILL);
    waitpid(pid, &status, 0);
  }
  ASSERT_NE(window, 0u) << "the main window was not shown: " << home.ReadFile("errors");
  EXPECT_TRUE(ended) << "the program did not end when its main window was closed";
  EXPECT_TRUE(home.Exists("wendrel.ini")) << home.ReadFile("errors");
  EXPECT_FALSE(home.Exists("wendrel-windows.ini"));
}

}  // namespace
