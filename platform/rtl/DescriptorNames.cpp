#include "platform/rtl/DescriptorNames.h"

#include <unistd.h>

#include <algorithm>
#include <cstdlib>

namespace {

bool AllDigits(const std::string& text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// True when the folder is the process's descriptor folder, or one of its threads'.
bool IsOwnDescriptorFolder(const std::string& folder) {
  char* resolved = ::realpath(folder.c_str(), nullptr);
  if (resolved == nullptr) return false;
  const std::string real = resolved;
  std::free(resolved);
  const std::string own = "/proc/" + std::to_string(::getpid()) + "/";
  if (real == own + "fd") return true;
  const std::string task = own + "task/";
  return real.starts_with(task) && real.ends_with("/fd") &&
         AllDigits(real.substr(task.size(), real.size() - task.size() - 3));
}

}  // namespace

int OwnDescriptorNamed(const std::string& path) {
  const size_t slash = path.rfind('/');
  const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  // The kernel names each descriptor by its number alone: "01" is no entry of the folder.
  if (!AllDigits(name) || name.size() > 9 || (name.size() > 1 && name.front() == '0')) return -1;
  const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
  return IsOwnDescriptorFolder(folder) ? std::atoi(name.c_str()) : -1;
}
