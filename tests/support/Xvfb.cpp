#include "tests/support/Xvfb.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <string>

extern char** environ;

namespace {

// Starts a server on display `number`; answers its process and the display it reports once it
// takes connections (-displayfd), or an empty display when it ended without (the number is
// taken). -terminate: it ends when its last client goes, so that a test process that dies
// without stopping it leaves no server behind.
std::string StartOn(int number, pid_t& pid) {
  int fds[2];
  if (pipe2(fds, O_CLOEXEC) != 0) throw std::runtime_error(std::string("pipe: ") + std::strerror(errno));
  const std::string display = ":" + std::to_string(number);
  char* argv[] = {const_cast<char*>("Xvfb"), const_cast<char*>(display.c_str()), const_cast<char*>("-displayfd"),
                  const_cast<char*>("3"), const_cast<char*>("-nolisten"), const_cast<char*>("tcp"),
                  const_cast<char*>("-terminate"), const_cast<char*>("-screen"), const_cast<char*>("0"),
                  const_cast<char*>("1024x768x24"), nullptr};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, fds[1], 3);
  // Its warnings (the keyboard map compiler's) are no concern of the tests.
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  const int spawned = posix_spawnp(&pid, "Xvfb", &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  close(fds[1]);
  if (spawned != 0) {
    close(fds[0]);
    throw std::runtime_error(std::string("cannot start Xvfb: ") + std::strerror(spawned));
  }
  std::string reported;
  char c;
  while (read(fds[0], &c, 1) == 1 && c != '\n') reported += c;
  close(fds[0]);
  if (reported.empty()) {
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
    return {};
  }
  return ":" + reported;
}

}  // namespace

TXvfb::TXvfb() {
  // A display number of its own, not the lowest free one: servers that pick that themselves,
  // started at once by tests that run side by side, can take each other's socket.
  for (int attempt = 1; attempt <= 8 && display_.empty(); ++attempt)
    display_ = StartOn(200 + (static_cast<int>(getpid()) * 31 + attempt * 7919) % 30000, pid_);
  if (display_.empty()) throw std::runtime_error("Xvfb ended without taking connections");
}

TXvfb::~TXvfb() {
  kill(pid_, SIGTERM);
  waitpid(pid_, nullptr, 0);
}
