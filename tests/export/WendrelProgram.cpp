/*
 * Runs the program under test from a test's temporary folder in one of two ways. RunWendrel,
 * RunScript and RunWendrelBetween build a shell command with WendrelCommand and pass it to
 * RunCommand after a cd into the folder. StartWendrel instead calls posix_spawnp directly, for
 * callers that need the process id. Both ways put env and the arguments of kEnvironment in front,
 * with WENDREL_HOME set to the folder. The remaining helpers scan a folder, run a shell check,
 * read a fixture, and write a page holding a large incompressible picture.
 */
#include "tests/export/WendrelProgram.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <random>
#include <stdexcept>

extern char** environ;

namespace {

// The environment of every run: no display (an X or Wayland connection or a Qt platform
// plugin would fail it). The sanitizers' leak check stays on: a program that leaks ends with
// 1 in the sanitized build.
const char* const kEnvironment[] = {"-u", "DISPLAY", "-u", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM=xcb"};

}  // namespace

std::string WendrelCommand(const std::string& programFolder, const std::string& args) {
  std::string command = "env";
  // The parts are appended unquoted, so "-u" and each variable name become separate words for env,
  // giving "env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb WENDREL_HOME=<quoted folder>
  // <quoted program> args".
  for (const char* part : kEnvironment) command += std::string(" ") + part;
  // args goes in unquoted, so a caller can pass several words or shell text such as "$@".
  return command + " WENDREL_HOME=" + ShellQuote(programFolder) + " " + ShellQuote(WENDREL_BUILD_DIR "/wendrel") + " " +
         args;
}

TCommandResult RunWendrel(const TTempDirectory& home, const std::string& args) {
  return RunCommand("cd " + ShellQuote(home.Path()) + " && " + WendrelCommand(home.Path(), args), {},
                    TErrorOutput::Separate);
}

TCommandResult RunScript(const TTempDirectory& home, const std::string& script) {
  // The quoted "$@" in the function body passes each argument of w as one word. The newline ends
  // the definition before the script begins.
  return RunCommand("cd " + ShellQuote(home.Path()) + " && w() { " + WendrelCommand(home.Path(), "\"$@\"") +
                        "; }\n" + script,
                    {}, TErrorOutput::Separate);
}

TCommandResult RunWendrelBetween(const TTempDirectory& home, const std::string& before, const std::string& args,
                                 const std::string& after) {
  // The braces keep the program and `after` in the shell that ran `before`. code=$? saves the
  // program's status before `after` runs, and that status is 124 if timeout stops it after 300
  // seconds. exit $code then answers it. If `before` fails, && skips everything after it.
  return RunCommand("cd " + ShellQuote(home.Path()) + " && " + before + " && { timeout 300 " +
                        WendrelCommand(home.Path(), args) + "; code=$?; " + after + "; exit $code; }",
                    {}, TErrorOutput::Separate);
}

pid_t StartWendrel(const TTempDirectory& home, const std::vector<std::string>& args) {
  std::vector<std::string> argv = {"env"};
  argv.insert(argv.end(), std::begin(kEnvironment), std::end(kEnvironment));
  argv.push_back("WENDREL_HOME=" + home.Path());
  argv.push_back(WENDREL_BUILD_DIR "/wendrel");
  argv.insert(argv.end(), args.begin(), args.end());
  std::vector<char*> pointers;
  // The pointers point into argv's strings, so argv must live until posix_spawnp returns. The null
  // pushed after them ends the list, as exec requires.
  for (std::string& arg : argv) pointers.push_back(arg.data());
  pointers.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // This _np call is a glibc extension. It starts the child in home, as the cd does on the shell
  // paths.
  posix_spawn_file_actions_addchdir_np(&actions, home.Path().c_str());
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, home.PathOf("out").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&actions, 2, home.PathOf("err").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  sigset_t defaults, none;
  sigemptyset(&defaults);
  // A signal that is ignored stays ignored across exec, so each listed signal is reset to its
  // default action in the child.
  for (int signal : {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGUSR1, SIGALRM, SIGPIPE, SIGXFSZ}) sigaddset(&defaults, signal);
  sigemptyset(&none);
  posix_spawnattr_setsigdefault(&attributes, &defaults);
  // The signal mask is inherited across exec as well; an empty mask leaves no signal blocked.
  posix_spawnattr_setsigmask(&attributes, &none);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);
  pid_t pid = -1;
  const int error = posix_spawnp(&pid, "env", &actions, &attributes, pointers.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attributes);
  if (error != 0) throw std::runtime_error(std::string("cannot start the program: ") + std::strerror(error));
  return pid;
}

bool HasTemporaryFile(const std::string& folder) {
  DIR* dir = ::opendir(folder.c_str());
  if (dir == nullptr) return false;
  bool found = false;
  while (const dirent* entry = ::readdir(dir)) found = found || std::string(entry->d_name).starts_with(".~wendrel");
  ::closedir(dir);
  return found;
}

bool ShellSays(const std::string& command) { return RunCommand(command).ExitCode == 0; }

std::string ExportFixture(const std::string& name) {
  std::ifstream in(std::string(WENDREL_FIXTURES "/export/") + name, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteLargePdfSource(const TTempDirectory& home, const std::string& name) {
  constexpr int kSide = 1500;
  // BMP rows are padded to a multiple of 4 bytes. 1500 * 3 = 4500 is already one, so (4500 + 3) &
  // ~3 stays 4500.
  constexpr int kRow = (kSide * 3 + 3) & ~3;
  std::string bmp = "BM";
  auto put = [&bmp](std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) bmp += static_cast<char>((value >> (8 * i)) & 0xFF);
  };
  // The file size is 54 + 4500 * 1500 = 6,750,054 bytes, followed by two reserved zero words. The
  // pixels start at offset 54, after the 14-byte file header and the 40-byte info header.
  put(54 + kRow * kSide, 4), put(0, 4), put(54, 4);                      // file header
  // Header size 40, width and height 1500 (positive, so rows are stored bottom-up), one plane, 24
  // bits per pixel, and compression 0 (none).
  put(40, 4), put(kSide, 4), put(kSide, 4), put(1, 2), put(24, 2), put(0, 4);  // bitmap header
  put(kRow * kSide, 4), put(2835, 4), put(2835, 4), put(0, 4), put(0, 4);
  // The fixed seed gives the same bytes on every run, so the picture and its PDF are the same each
  // time.
  std::mt19937 noise(50);
  for (int i = 0; i < kRow * kSide; ++i) bmp += static_cast<char>(noise() & 0xFF);
  home.WriteFile("noise.bmp", bmp);
  home.WriteFile(name, "<html><body><p>Noise</p><img src=\"noise.bmp\" width=\"600\" height=\"600\"></body></html>");
}
