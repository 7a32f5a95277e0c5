#include "platform/rtl/Paths.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/ForeignLinks.h"
#include "platform/rtl/NativeNames.h"
#include "platform/rtl/SysErrors.h"
#include "platform/rtl/Unicode.h"

namespace {

std::string Native(const String& name) { return NativeFileName(name); }

std::string CurrentFolder() {
  std::vector<char> buffer(4096);
  while (::getcwd(buffer.data(), buffer.size()) == nullptr) {
    if (errno != ERANGE) throw ENoCurrentFolder(errno);
    buffer.resize(buffer.size() * 2);
  }
  return buffer.data();
}

// The name with the current folder before it unless it is absolute.
String FromCurrentFolder(const String& fileName) {
  return fileName.front() == PathDelim ? fileName : FileNameFromNative(CurrentFolder()) + PathDelim + fileName;
}

// The parts of a path between its separators, without empty ones.
std::vector<String> PathParts(const String& path) {
  std::vector<String> parts;
  size_t pos = 0;
  while (pos <= path.size()) {
    size_t next = path.find(PathDelim, pos);
    if (next == String::npos) next = path.size();
    if (next > pos) parts.push_back(path.substr(pos, next - pos));
    pos = next + 1;
  }
  return parts;
}

// The path of the parts after the root, with a "/" at the end when `full` has one.
String JoinParts(const std::vector<String>& parts, const String& full) {
  String out;
  for (const String& part : parts) out += PathDelim + part;
  if (out.empty() || full.back() == PathDelim) out += PathDelim;
  return out;
}

// Whether the name says that its last part is a folder: it ends in "/", "/." or "/..".
bool NamesAFolder(const String& full) {
  const String last = full.substr(full.rfind(PathDelim) + 1);
  return last.empty() || last == u"." || last == u"..";
}

}  // namespace

String ExecutableFolder() {
  std::vector<char> buffer(4096);
  for (;;) {
    const ssize_t n = ::readlink("/proc/self/exe", buffer.data(), buffer.size());
    if (n < 0) return IncludeTrailingPathDelimiter(FileNameFromNative(CurrentFolder()));
    if (static_cast<size_t>(n) < buffer.size()) return ExtractFilePath(FileNameFromNative({buffer.data(), size_t(n)}));
    buffer.resize(buffer.size() * 2);
  }
}

String ProgramFolder() {
  const char* home = std::getenv("WENDREL_HOME");
  if (home != nullptr && *home != '\0') return IncludeTrailingPathDelimiter(FileNameFromNative(home));
  return ExecutableFolder();
}

String SystemPath(const String& path) {
  String out;
  out.reserve(path.size());
  for (Char c : path) {
    if (c == u'\\') c = PathDelim;
    if (c == PathDelim && !out.empty() && out.back() == PathDelim) continue;
    out += c;
  }
  return out;
}

String ProgramPath(const String& literal) { return SystemPath(ProgramFolder() + literal); }

bool StatFile(const String& fileName, struct stat& info) { return ::stat(Native(fileName).c_str(), &info) == 0; }

bool FileExists(const String& fileName) {
  struct stat info;
  return StatFile(fileName, info) && !S_ISDIR(info.st_mode);
}

bool DirectoryExists(const String& directory) {
  struct stat info;
  return StatFile(directory, info) && S_ISDIR(info.st_mode);
}

bool CreateDir(const String& directory) { return ::mkdir(Native(directory).c_str(), 0777) == 0; }

namespace {

// Creates the folder and its missing parents: 0 when the folder exists afterwards, else
// the errno of the step that failed.
int MakeDirectories(const String& directory) {
  if (directory.empty()) throw EInOutError(S("Verzeichnis kann nicht erstellt werden"));
  String dir = directory;
  while (dir.size() > 1 && dir.back() == PathDelim) dir.pop_back();
  if (DirectoryExists(dir)) return 0;
  const String parent = ExtractFilePath(dir);
  if (!parent.empty() && parent != dir) {
    if (const int error = MakeDirectories(parent)) return error;
  }
  if (CreateDir(dir)) return 0;
  const int error = errno;
  return DirectoryExists(dir) ? 0 : error;
}

}  // namespace

bool ForceDirectories(const String& directory) { return MakeDirectories(directory) == 0; }

void RequireDirectories(const String& directory) {
  if (const int error = MakeDirectories(directory))
    throw EInOutError(S("Verzeichnis ") + directory + S(" kann nicht erstellt werden. ") + SysErrorMessage(error));
}

bool DeleteFile(const String& fileName) { return ::unlink(Native(fileName).c_str()) == 0; }

bool RenameFile(const String& oldName, const String& newName) {
  return std::rename(Native(oldName).c_str(), Native(newName).c_str()) == 0;
}

String ExtractFilePath(const String& fileName) {
  const size_t at = fileName.rfind(PathDelim);
  return at == String::npos ? String() : fileName.substr(0, at + 1);
}

String FolderOf(const String& fileName) {
  const String folder = ExtractFilePath(fileName);
  return folder.empty() ? String(u"./") : folder;
}

String ExtractFileName(const String& fileName) {
  const size_t at = fileName.rfind(PathDelim);
  return at == String::npos ? fileName : fileName.substr(at + 1);
}

String ExtractFileExt(const String& fileName) {
  const size_t at = fileName.find_last_of(u"./");
  if (at == String::npos || fileName[at] != u'.') return {};
  return fileName.substr(at);
}

String ChangeFileExt(const String& fileName, const String& extension) {
  const size_t at = fileName.find_last_of(u"./");
  if (at == String::npos || fileName[at] != u'.') return fileName + extension;
  return fileName.substr(0, at) + extension;
}

ENoCurrentFolder::ENoCurrentFolder(int errorCode)
    : EInOutError(S("Der aktuelle Ordner ist nicht verfügbar. ") + SysErrorMessage(errorCode)),
      errorCode_(errorCode) {}

String ExpandFileName(const String& fileName) {
  if (fileName.empty()) return {};
  const String full = FromCurrentFolder(fileName);
  std::vector<String> parts;
  for (const String& part : PathParts(full)) {
    if (part == u"..") {
      if (!parts.empty()) parts.pop_back();
    } else if (part != u".") {
      parts.push_back(part);
    }
  }
  return JoinParts(parts, full);
}

namespace {

// The absolute name from the current folder's name; ".." resolved by the system, but
// after a link that the rule for links in sticky folders refuses.
String AbsoluteFromCurrentFolder(const String& fileName) {
  if (fileName.empty()) return {};
  const String full = FromCurrentFolder(fileName);
  std::vector<String> parts;
  for (const String& part : PathParts(full)) {
    if (part == u".") continue;
    if (part != u"..") {
      parts.push_back(part);
      continue;
    }
    // The folder the system reaches from the parts so far, links and all; a refused link
    // stays in the name, for a write to meet it.
    const std::string parent = NativeFileName(JoinParts(parts, u"/") + u"..");
    if (!ForeignLinkOnTheWay(parent).empty()) {
      parts.push_back(part);
      continue;
    }
    char* real = ::realpath(parent.c_str(), nullptr);
    if (real == nullptr) {
      parts.push_back(part);
      continue;
    }
    parts = PathParts(FileNameFromNative(real));
    std::free(real);
  }
  // "keep.txt/." is no other name of keep.txt: the system takes it only as a folder, and
  // so does the absolute name, which keeps its "/" at the end.
  return JoinParts(parts, NamesAFolder(full) ? String(1, PathDelim) : full);
}

bool SameEntry(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

}  // namespace

String AbsoluteFileName(const String& fileName) {
  if (fileName.empty() || fileName.front() == PathDelim) return AbsoluteFromCurrentFolder(fileName);
  String absolute;
  try {
    absolute = AbsoluteFromCurrentFolder(fileName);
  } catch (const ENoCurrentFolder& e) {
    if (e.ErrorCode() == ENOENT) throw;
    return fileName;  // the current folder has no name this program can have
  }
  // The relative name reaches its folder from the current one; the absolute name must go
  // through every folder above it, which may be closed to this user or make the name
  // longer than the system takes.
  struct stat given {}, full {};
  if (StatFile(FolderOf(fileName), given) && !(StatFile(FolderOf(absolute), full) && SameEntry(given, full)))
    return fileName;
  return absolute;
}

String IncludeTrailingPathDelimiter(const String& path) {
  if (!path.empty() && path.back() == PathDelim) return path;
  return path + PathDelim;
}
