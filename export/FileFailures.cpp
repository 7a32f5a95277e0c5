#include "export/FileFailures.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "platform/rtl/NativeNames.h"
#include "platform/rtl/Paths.h"
#include "platform/rtl/Unicode.h"

namespace {

// What a file that is no regular file is, as "a folder".
String KindOf(mode_t mode) {
  if (S_ISREG(mode)) return u"a file";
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
    if (!StatFile(folder, info) || !S_ISDIR(info.st_mode)) return {};
    if (::faccessat(AT_FDCWD, NativeFileName(folder).c_str(), X_OK, AT_EACCESS) != 0) return folder;
  }
  return {};
}

// The first part of the name that is there but is no folder, though the name goes on
// after it as if it were one (ENOTDIR): "it is a file"; empty when there is none.
String NotAFolderOnTheWay(const String& name) {
  for (size_t at = name.find(PathDelim, 1); at != String::npos; at = name.find(PathDelim, at + 1)) {
    const String part = name.substr(0, at);
    struct stat info {};
    if (!StatFile(part, info)) return {};
    if (!S_ISDIR(info.st_mode)) return part + u" is " + KindOf(info.st_mode) + u", not a folder.";
  }
  return {};
}

// Opening a name that is there gives ENXIO for a pipe without a reader, a device that is
// not present (a terminal the program does not have) and a socket.
String NoSuchDeviceReason(const String& name) {
  struct stat info {};
  if (!StatFile(name, info)) return u"no device of that name is present.";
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
    case ENOTDIR:
      return NotAFolderOnTheWay(name);
    case ETXTBSY:
      return u"it is a program that is running, which may not be changed while it runs.";
    case EWOULDBLOCK:
      return u"another program holds it locked; try again when that program is done with it.";
    case EIO:
      return u"the system could not read or write it (an input/output error of the device or file system).";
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
  if (StatFile(folder, dir) && (dir.st_mode & S_ISVTX) != 0 && StatFile(target, file) && file.st_uid != ::geteuid())
    return u"the file belongs to another user, and the folder " + folder +
           u" lets only a file's owner replace it (the file may be written into, but not replaced by the new one).";
  return u"the folder " + folder + u" does not let the file be replaced.";
}

// Whether the system's own setting fs.protected_symlinks has the kernel refuse such links.
bool KernelProtectsSymlinks() {
  const int fd = ::open("/proc/sys/fs/protected_symlinks", O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  char value = '0';
  const bool read = ::read(fd, &value, 1) == 1;
  ::close(fd);
  return read && value != '0';
}

String ForeignLinkReason(const String& link) {
  return u"the symbolic link " + link +
         u" belongs to another user and stands in a folder that anyone may write into (one "
         u"with the sticky bit, as /tmp); such a link is not followed, as anyone could have put it there" +
         (KernelProtectsSymlinks() ? u" (the system itself does not follow it either: fs.protected_symlinks)."
                                   : u".");
}

String DescriptorReason(int errorCode) {
  if (errorCode == 0) return u"it is the standard input, which takes no output; name a file or /dev/stdout.";
  return u"it stands for a descriptor that the program was not given open.";
}

String WriteFailureCause(const EFileWriteError& error) {
  const int code = error.ErrorCode();
  switch (error.Step()) {
    case TFileWriteStep::Unsupported:
      return u"it is neither a file nor a pipe or a character device.";
    case TFileWriteStep::Descriptor:
      return DescriptorReason(code);
    case TFileWriteStep::ForeignLink:
      return ForeignLinkReason(error.Path());
    case TFileWriteStep::FolderMoved:
      return u"the folder " + error.Path() +
             u" was moved or replaced by another while the PDF was written into it, so the PDF was not saved "
             u"(what had been written was removed).";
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

}  // namespace

String WriteFailureReason(const EFileWriteError& error) {
  String reason = WriteFailureCause(error);
  const String written = Utf8ToString(std::to_string(error.Written()));
  if (error.Into() == TWrittenInto::UntouchedFile)
    reason += u" Nothing was written into the file it stands for.";
  else if (error.Into() == TWrittenInto::FileBehindDescriptor)
    reason += error.Written() == 0
                  ? u" The file it stands for was put back as it was (its length, its offset and the bytes the PDF "
                    u"had been written over)."
                  : u" " + written + u" bytes of the PDF stay in the file it stands for: they could not be put back.";
  else if (error.Written() > 0)
    reason += u" The first " + written + u" bytes of the PDF had gone into it; they cannot be taken back.";
  return reason;
}

String ReadFailureReason(const String& fileName, const EStreamError& error) {
  int code = 0;
  if (const auto* refused = dynamic_cast<const EFileReadError*>(&error)) {
    code = refused->ErrorCode();
  } else {
    const int fd = ::open(NativeFileName(fileName).c_str(), O_RDONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
      code = errno;
    } else {
      // It opens now: the lock that reading takes may be what failed.
      code = ::flock(fd, LOCK_SH | LOCK_NB) != 0 ? errno : 0;
      ::close(fd);
      if (code == 0) return u"it could not be opened for reading (it can be now; try again).";
    }
  }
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
  if (StatFile(fileName, info)) return S_ISREG(info.st_mode) ? String() : u"it is " + KindOf(info.st_mode) + u", not a file.";
  const int code = errno;
  if (code == ENOENT) return {};
  if (String reason = CommonReason(code, fileName); !reason.empty()) return reason;
  return Utf8ToString(std::strerror(code)) + u".";
}
