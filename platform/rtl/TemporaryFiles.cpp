/*
 * Names temporary files after the making process and a serial, and clears out of a folder those
 * whose maker no longer exists. TemporaryFileName builds the name. RemoveLeftTemporaryFiles looks
 * into a folder at most once per process, keyed by device and inode in a mutex-guarded set.
 * MakerOf parses each entry's name, and only regular files of this effective user whose maker gets
 * ESRCH from kill are unlinked.
 */
#include "platform/rtl/TemporaryFiles.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <mutex>
#include <set>
#include <string_view>
#include <utility>

namespace {

constexpr std::string_view kPrefix = ".~wendrel";
constexpr std::string_view kSuffix = ".tmp";

// The process that made the temporary file of the name, or 0 when the name is not one of
// a temporary file.
pid_t MakerOf(std::string_view name) {
  if (!name.starts_with(kPrefix) || !name.ends_with(kSuffix)) return 0;
  // Keeps what lies between prefix and suffix, e.g. ".~wendrel123-4.tmp" leaves "123-4".
  name = name.substr(kPrefix.size(), name.size() - kPrefix.size() - kSuffix.size());
  pid_t pid = 0;
  unsigned serial = 0;
  const auto [dash, pidError] = std::from_chars(name.data(), name.data() + name.size(), pid);
  if (pidError != std::errc() || pid <= 0 || dash == name.data() + name.size() || *dash != '-') return 0;
  const auto [end, serialError] = std::from_chars(dash + 1, name.data() + name.size(), serial);
  // The serial must reach the end, so "123-4x" gives 0.
  return serialError == std::errc() && end == name.data() + name.size() ? pid : 0;
}

// True the first time this process asks for the folder (by device and inode), false after.
bool FirstLookInto(int folder) {
  struct stat info {};
  // Without fstat there is no key, so the folder is looked into on every call.
  if (::fstat(folder, &info) != 0) return true;
  static std::mutex guard;
  static std::set<std::pair<dev_t, ino_t>> looked;
  const std::lock_guard lock(guard);
  return looked.emplace(info.st_dev, info.st_ino).second;
}

}  // namespace

std::string TemporaryFileName(unsigned serial) {
  return std::string(kPrefix) + std::to_string(::getpid()) + "-" + std::to_string(serial) + std::string(kSuffix);
}

void RemoveLeftTemporaryFiles(int folder) {
  if (!FirstLookInto(folder)) return;
  const int listed = ::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (listed < 0) return;
  DIR* dir = ::fdopendir(listed);
  if (dir == nullptr) {
    ::close(listed);
    return;
  }
  while (const dirent* entry = ::readdir(dir)) {
    const pid_t maker = MakerOf(entry->d_name);
    // Files of this very process are skipped, since they may still be open.
    if (maker == 0 || maker == ::getpid()) continue;
    struct stat info {};
    if (::fstatat(folder, entry->d_name, &info, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(info.st_mode) ||
        info.st_uid != ::geteuid())
      continue;
    // Signal 0 only tests existence; EPERM means the process lives under another user, so its file
    // stays.
    if (::kill(maker, 0) != 0 && errno == ESRCH) ::unlinkat(folder, entry->d_name, 0);
  }
  ::closedir(dir);
}
