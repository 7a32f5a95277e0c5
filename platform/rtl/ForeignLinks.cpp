#include "platform/rtl/ForeignLinks.h"

#include <sys/stat.h>
#include <unistd.h>

#include <vector>

namespace {

// Puts the parts of a name between its "/" on the stack, the first on top.
void PushNameParts(const std::string& name, std::vector<std::string>& stack) {
  for (size_t end = name.size(); end > 0;) {
    const size_t slash = name.rfind('/', end - 1);
    const size_t begin = slash == std::string::npos ? 0 : slash + 1;
    if (end > begin) stack.push_back(name.substr(begin, end - begin));
    if (slash == std::string::npos) break;
    end = slash;
  }
}

// True when the link (of `info`) in `folder` is one the rule refuses.
bool IsForeignLink(const struct stat& info, const std::string& folder) {
  struct stat dir {};
  return info.st_uid != ::geteuid() && ::stat(folder.empty() ? "/" : folder.c_str(), &dir) == 0 &&
         (dir.st_mode & S_ISVTX) != 0 && (dir.st_mode & S_IWOTH) != 0 && dir.st_uid != info.st_uid;
}

}  // namespace

std::string ForeignLinkOnTheWay(const std::string& name) {
  std::string walked = name.starts_with('/') ? "" : ".";  // the folder reached, without links
  std::vector<std::string> parts;
  PushNameParts(name, parts);
  for (int hops = 0; !parts.empty();) {
    const std::string part = parts.back();
    parts.pop_back();
    if (part == ".") continue;
    const std::string path = walked == "." ? part : walked + "/" + part;
    struct stat info {};
    if (part != ".." && ::lstat(path.c_str(), &info) != 0) return {};
    if (part == ".." || !S_ISLNK(info.st_mode)) {
      walked = path;
      continue;
    }
    if (IsForeignLink(info, walked)) return path;
    if (++hops > kMaxLinkHops) return {};  // the system says ELOOP
    std::vector<char> target(static_cast<size_t>(info.st_size > 0 ? info.st_size : 255) + 1);
    const ssize_t n = ::readlink(path.c_str(), target.data(), target.size());
    if (n < 0) return {};
    if (target[0] == '/') walked = "";
    PushNameParts(std::string(target.data(), static_cast<size_t>(n)), parts);
  }
  return {};
}
