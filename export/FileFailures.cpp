#include "export/FileFailures.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/rtl/NativeNames.h"
#include "platform/rtl/Paths.h"
#include "platform/rtl/Unicode.h"

namespace {

String FolderOf(const String& path) {
  const String folder = ExtractFilePath(path);
  return folder.empty() ? String(u"./") : folder;
}

bool Stat(const String& name, struct stat& info) { return ::stat(NativeFileName(name).c_str(), &info) == 0; }

// What a file that is no regular file is, as "a folder".
String KindOf(mode_t mode) {
  if (S_ISDIR(mode)) return u"a folder";
  if (S_ISFIFO(mode)) return u"a pipe";
  if (S_ISSOCK(mode)) return u"a socket";
  if (S_ISCHR(mode)) return u"a character device";
  if (S_ISBLK(mode)) return u"a block device";
  return u"no regular file";
}

// The first folder on the way to the name that this user may not enter; empty when there
// is none.
String UnenterableFolder(const String& name) {
  for (size_t at = name.find(PathDelim, 1); at != String::npos; at = name.find(PathDelim, at + 1)) {
    const String folder = name.substr(0, at + 1);
    struct stat info {};
    if (!Stat(folder, info) || !S_ISDIR(info.st_mode)) return {};
    if (::faccessat(AT_FDCWD, NativeFileName(folder).c_str(), X_OK, AT_EACCESS) != 0) return folder;
  }
  return {};
}

// Opening a name that is there gives ENXIO for a pipe without a reader, a device that is
// not present (a terminal the program does not have) and a socket.
String NoSuchDeviceReason(const String& name) {
  struct stat info {};
  if (!Stat(name, info)) return u"no device of that name is present.";
  if (S_ISFIFO(info.st_mode)) return u"it is a pipe that no program reads from.";
  if (S_ISSOCK(info.st_mode)) return u"it is a socket, not a file.";
  return u"it is " + KindOf(info.st_mode) + u" that cannot be opened (the device is not present).";
}

// Reasons that do not depend on what was being done with the name.
String CommonReason(int errorCode, const String& name) {
  switch (errorCode) {
    case ENOSPC:
    case EDQUOT:
      return u"the disk is full.";
    case EFBIG:
      return u"the file would be larger than this program may make files (the limit on file size, "
             u"ulimit -f).";
    case EPIPE:
      return u"the program reading from the pipe stopped before the end.";
    case ENAMETOOLONG:
      return u"the name is longer than the file system allows.";
    case EISDIR:
      return u"a folder has that name.";
    case ELOOP:
      return u"its symbolic links lead round in a circle.";
    case EROFS:
      return u"the file system is read-only.";
    case ENXIO:
      return NoSuchDeviceReason(name);
    default:
      break;
  }
  if (errorCode == EACCES || errorCode == EPERM) {
    if (const String folder = UnenterableFolder(name); !folder.empty())
      return u"the folder " + folder + u" may not be entered (no permission).";
  }
  return {};
}

// The rename over a file that the user may write: refused by a folder with the sticky bit
// (as /tmp) for a file of another owner.
String ReplaceRefusedReason(const String& target) {
  const String folder = FolderOf(target);
  struct stat file {}, dir {};
  if (Stat(folder, dir) && (dir.st_mode & S_ISVTX) != 0 && Stat(target, file) && file.st_uid != ::geteuid())
    return u"the file belongs to another user, and the folder " + folder +
           u" lets only a file's owner replace it (the file may be written into, but not replaced by the new one).";
  return u"the folder " + folder + u" does not let the file be replaced.";
}

String DescriptorReason(int errorCode) {
  if (errorCode == 0) return u"it is the standard input, which takes no output; name a file or /dev/stdout.";
  return u"it stands for a descriptor that the program was not given open.";
}

}  // namespace

String WriteFailureReason(const EFileWriteError& error) {
  const int code = error.ErrorCode();
  switch (error.Step()) {
    case TFileWriteStep::Unsupported:
      return u"it is neither a file nor a pipe or a character device.";
    case TFileWriteStep::Descriptor:
      return DescriptorReason(code);
    case TFileWriteStep::Write:
      if (code == EBADF) return u"it stands for a descriptor that is not open for writing.";
      break;
    default:
      break;
  }
  if (String reason = CommonReason(code, error.Path()); !reason.empty()) return reason;
  // Creating the temporary file fails in the folder (Path); the other steps at the file.
  const bool inFolder = error.Step() == TFileWriteStep::CreateTemporary;
  const String folder = inFolder ? error.Path() : FolderOf(error.Path());
  switch (code) {
    case ENOENT:
    case ENOTDIR:
      if (!DirectoryExists(folder)) return u"the folder " + folder + u" does not exist.";
      return u"the folder " + folder + u" cannot be written to.";
    case EACCES:
    case EPERM:
      if (inFolder) return u"the folder " + folder + u" cannot be written to.";
      if (error.Step() == TFileWriteStep::Replace) return ReplaceRefusedReason(error.Path());
      return u"the file is write-protected (it may not be opened for writing).";
    default:
      return Utf8ToString(std::strerror(code)) + u".";
  }
}

String ReadFailureReason(const String& fileName, const String& fallback) {
  const int fd = ::open(NativeFileName(fileName).c_str(), O_RDONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (fd >= 0) {
    ::close(fd);
    return fallback;
  }
  const int code = errno;
  if (String reason = CommonReason(code, fileName); !reason.empty()) return reason;
  switch (code) {
    case EACCES:
    case EPERM:
      return u"it may not be read (no permission).";
    default:
      return Utf8ToString(std::strerror(code)) + u".";
  }
}

String NotReadableAsFile(const String& fileName) {
  struct stat info {};
  if (Stat(fileName, info)) return S_ISREG(info.st_mode) ? String() : u"it is " + KindOf(info.st_mode) + u", not a file.";
  const int code = errno;
  if (code == ENOENT) return {};
  if (String reason = CommonReason(code, fileName); !reason.empty()) return reason;
  return Utf8ToString(std::strerror(code)) + u".";
}
