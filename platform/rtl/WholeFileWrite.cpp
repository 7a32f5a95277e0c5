#include "platform/rtl/WholeFileWrite.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <optional>
#include <string>
#include <vector>

#include "platform/rtl/DescriptorNames.h"
#include "platform/rtl/FileBeforeWrite.h"
#include "platform/rtl/ForeignLinks.h"
#include "platform/rtl/NativeNames.h"
#include "platform/rtl/Paths.h"
#include "platform/rtl/SysErrors.h"
#include "platform/rtl/TemporaryFiles.h"
#include "platform/rtl/Unicode.h"
#include "platform/rtl/WriteSignals.h"

namespace {

String StepText(TFileWriteStep step) {
  switch (step) {
    case TFileWriteStep::Open: return S("öffnen");
    case TFileWriteStep::Unsupported: return S("beschreiben (keine Datei)");
    case TFileWriteStep::Descriptor: return S("beschreiben (kein offener Ausgabekanal)");
    case TFileWriteStep::CreateTemporary: return S("anlegen");
    case TFileWriteStep::Write: return S("schreiben");
    case TFileWriteStep::Replace: return S("ersetzen");
    case TFileWriteStep::ForeignLink: return S("über die Verknüpfung eines anderen Benutzers erreichen");
    case TFileWriteStep::FolderMoved: return S("speichern (ihr Ordner wurde verschoben oder ersetzt)");
  }
  return {};
}

[[noreturn]] void Fail(TFileWriteStep step, int errorCode, const std::string& path) {
  throw EFileWriteError(step, errorCode, FileNameFromNative(path));
}

std::string NativeFolderOf(const std::string& path) { return NativeFileName(FolderOf(FileNameFromNative(path))); }

// What the symbolic link `path` (of `info`) holds.
std::string LinkText(const std::string& path, const struct stat& info) {
  std::vector<char> buffer(static_cast<size_t>(info.st_size > 0 ? info.st_size : 255) + 1);
  const ssize_t n = ::readlink(path.c_str(), buffer.data(), buffer.size());
  if (n < 0) Fail(TFileWriteStep::Open, errno, path);
  return std::string(buffer.data(), static_cast<size_t>(n));
}

// The name the symbolic link `path` leads to into `next`; false when `path` is no link.
bool NextLink(const std::string& path, std::string& next) {
  struct stat info {};
  if (::lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return false;
  const std::string target = LinkText(path, info);
  next = target.starts_with('/') || path.find('/') == std::string::npos ? target : NativeFolderOf(path) + target;
  return true;
}

// The name a chain of symbolic links leads to (the name itself when it is no link); the
// end of the chain need not exist.
std::string FollowLinks(std::string path) {
  for (int hops = 0;; ++hops) {
    std::string next;
    if (!NextLink(path, next)) return path;
    if (hops == kMaxLinkHops) Fail(TFileWriteStep::Open, ELOOP, path);
    path = next;
  }
}

// The descriptor of the program that the name or a link of its chain stands for, or -1.
int DescriptorBehind(std::string path) {
  for (int hops = 0; hops <= kMaxLinkHops; ++hops) {
    if (const int fd = OwnDescriptorNamed(path); fd >= 0) return fd;
    std::string next;
    if (!NextLink(path, next)) return -1;
    path = next;
  }
  return -1;
}

// A stream on an open descriptor that counts its own position (a pipe or a device has
// none) and raises EFileWriteError when a write fails.
class TDescriptorStream : public TStream {
 public:
  TDescriptorStream(int fd, std::string path) : fd_(fd), path_(std::move(path)) {}

  std::int64_t Read(void*, std::int64_t) override { return 0; }
  std::int64_t Write(const void* buffer, std::int64_t count) override {
    std::int64_t done = 0;
    while (done < count) {
      const ssize_t n = ::write(fd_, static_cast<const char*>(buffer) + done, static_cast<size_t>(count - done));
      if (n < 0 && errno == EINTR) continue;
      if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
        // A descriptor the caller made non-blocking: wait until it takes more.
        pollfd ready{fd_, POLLOUT, 0};
        if (::poll(&ready, 1, -1) >= 0 || errno == EINTR) continue;
      }
      if (n < 0) Fail(TFileWriteStep::Write, errno, path_);
      if (n == 0) Fail(TFileWriteStep::Write, ENOSPC, path_);
      done += n;
      written_ += n;
    }
    position_ += done;
    return done;
  }
  std::int64_t Seek(std::int64_t offset, int origin) override {
    if (offset == 0 && origin == soFromCurrent) return position_;
    const int whence = origin == soFromCurrent ? SEEK_CUR : (origin == soFromEnd ? SEEK_END : SEEK_SET);
    const off_t at = ::lseek(fd_, offset, whence);
    if (at >= 0) position_ = at;
    return at;
  }
  void SetSize(std::int64_t) override { Fail(TFileWriteStep::Write, EINVAL, path_); }
  // The bytes that went into the descriptor.
  std::int64_t Written() const { return written_; }

 private:
  int fd_;
  std::string path_;
  std::int64_t position_ = 0;
  std::int64_t written_ = 0;
};

// Closes the descriptor when it goes; Close reports the error of closing.
class TDescriptor {
 public:
  explicit TDescriptor(int fd) : fd_(fd) {}
  ~TDescriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  TDescriptor(const TDescriptor&) = delete;
  TDescriptor& operator=(const TDescriptor&) = delete;
  int Get() const { return fd_; }
  int Close() {
    const int r = ::close(fd_);
    fd_ = -1;
    return r == 0 ? 0 : errno;
  }

 private:
  int fd_;
};

// The whole content of `write` into the open descriptor, made in memory first. When
// writing fails, a regular file is put back as it was (see TFileBeforeWrite); what went
// into anything else is counted in the error, as are the bytes of a file that could not
// be put back.
void WriteWhole(int fd, const std::string& path, const std::function<void(TStream&)>& write) {
  TMemoryStream content;
  write(content);
  TWriteSignalsHeld held;
  struct stat info {};
  std::optional<TFileBeforeWrite> before;
  if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode)) before.emplace(fd, info, content.Size());
  TDescriptorStream stream(fd, path);
  try {
    content.SaveToStream(stream);
  } catch (const EFileWriteError& e) {
    if (!before) throw EFileWriteError(e.Step(), e.ErrorCode(), e.Path(), stream.Written(), TWrittenInto::Stream);
    // A file that took nothing (a descriptor open for reading only, say) has nothing to be
    // put back.
    if (stream.Written() == 0) throw EFileWriteError(e.Step(), e.ErrorCode(), e.Path(), 0, TWrittenInto::UntouchedFile);
    throw EFileWriteError(e.Step(), e.ErrorCode(), e.Path(), before->PutBack(stream.Written()),
                          TWrittenInto::FileBehindDescriptor);
  }
}

void WriteDirectly(const std::string& path, const std::function<void(TStream&)>& write) {
  // Without O_NONBLOCK, opening a pipe that no program reads from would wait for one.
  TDescriptor fd(::open(path.c_str(), O_WRONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC));
  if (fd.Get() < 0) Fail(TFileWriteStep::Open, errno, path);
  const int flags = ::fcntl(fd.Get(), F_GETFL);
  if (flags < 0 || ::fcntl(fd.Get(), F_SETFL, flags & ~O_NONBLOCK) != 0) Fail(TFileWriteStep::Open, errno, path);
  WriteWhole(fd.Get(), path, write);
  if (const int error = fd.Close()) Fail(TFileWriteStep::Write, error, path);
}

// Into a descriptor the program was started with, as it is open; it stays open.
void WriteIntoDescriptor(int fd, const std::string& path, const std::function<void(TStream&)>& write) {
  if (fd == STDIN_FILENO) Fail(TFileWriteStep::Descriptor, 0, path);
  // The descriptors the program opens itself close on exec; those it was given do not.
  const int flags = ::fcntl(fd, F_GETFD);
  if (flags < 0 || (flags & FD_CLOEXEC) != 0) Fail(TFileWriteStep::Descriptor, EBADF, path);
  WriteWhole(fd, path, write);
}

// The folder the file is written into, open while it is written: the temporary file is
// made, renamed and removed through it, so that all three happen in the same folder
// whatever becomes of its name meanwhile.
class TFolder {
 public:
  explicit TFolder(std::string name)
      : name_(std::move(name)), fd_(::open(name_.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC)) {
    if (fd_.Get() < 0) Fail(TFileWriteStep::CreateTemporary, errno, name_);
  }
  int Get() const { return fd_.Get(); }
  // Raises FolderMoved when the name no longer leads to this folder (it was renamed,
  // removed or replaced by another, or by a link to another).
  const std::string& Name() const { return name_; }
  void CheckName() const {
    struct stat open {}, named {};
    if (::fstat(fd_.Get(), &open) != 0 || ::stat(name_.c_str(), &named) != 0 || open.st_dev != named.st_dev ||
        open.st_ino != named.st_ino)
      Fail(TFileWriteStep::FolderMoved, 0, name_);
  }

 private:
  std::string name_;
  TDescriptor fd_;
};

// The temporary file, removed when it goes unless it has become the target.
class TTemporaryFile {
 public:
  // A new file in the folder with a short name, so that it fits wherever the target fits;
  // its name is given to `removed` before the file is made. Files that processes now gone
  // left there go first.
  TTemporaryFile(const TFolder& folder, TRemovedOnSignal& removed) : folder_(folder), file_(Create(removed)) {}
  ~TTemporaryFile() {
    if (!renamed_) ::unlinkat(folder_.Get(), name_.c_str(), 0);
  }
  TTemporaryFile(const TTemporaryFile&) = delete;
  TTemporaryFile& operator=(const TTemporaryFile&) = delete;

  int Fd() const { return file_.Get(); }
  // Closes the file; the error of closing, or 0.
  int Close() { return file_.Close(); }
  // Renames the closed file to `name` in the same folder; false (errno set) when it fails.
  bool RenameTo(const std::string& name) {
    renamed_ = ::renameat(folder_.Get(), name_.c_str(), folder_.Get(), name.c_str()) == 0;
    return renamed_;
  }

 private:
  int Create(TRemovedOnSignal& removed) {
    RemoveLeftTemporaryFiles(folder_.Get());
    static std::atomic<unsigned> serial{0};
    for (;;) {
      name_ = TemporaryFileName(serial++);
      removed.SetName(folder_.Get(), name_);
      const int fd = ::openat(folder_.Get(), name_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOCTTY | O_CLOEXEC, 0666);
      if (fd >= 0) return fd;
      if (errno != EEXIST && errno != EINTR) Fail(TFileWriteStep::CreateTemporary, errno, folder_.Name());
    }
  }

  const TFolder& folder_;
  std::string name_;
  TDescriptor file_;  // after name_, which making it names
  bool renamed_ = false;
};

// Gives the new file the old one's permissions, owner and group. A user who may write a
// file of another owner may replace it, but cannot give the new file away: it is then his
// (in the old group where he belongs to it).
void TakeOver(int fd, const struct stat& old, const std::string& target) {
  struct stat now {};
  if (::fstat(fd, &now) == 0 && (now.st_uid != old.st_uid || now.st_gid != old.st_gid)) {
    const bool given =
        ::fchown(fd, old.st_uid, old.st_gid) == 0 || ::fchown(fd, static_cast<uid_t>(-1), old.st_gid) == 0;
    static_cast<void>(given);
  }
  // A private file must not become readable by others.
  if (::fchmod(fd, old.st_mode & 0777) != 0) Fail(TFileWriteStep::Write, errno, target);
}

void Replace(const std::string& target, const struct stat* old, const std::function<void(TStream&)>& write) {
  const TFolder folder(NativeFolderOf(target));
  TRemovedOnSignal removed;
  TTemporaryFile temp(folder, removed);
  if (old != nullptr) TakeOver(temp.Fd(), *old, target);
  {
    TWriteSignalsHeld held;
    TDescriptorStream stream(temp.Fd(), target);
    write(stream);
    if (::fsync(temp.Fd()) != 0) Fail(TFileWriteStep::Write, errno, target);
    if (const int error = temp.Close()) Fail(TFileWriteStep::Write, error, target);
  }
  folder.CheckName();
  if (!temp.RenameTo(NativeFileName(ExtractFileName(FileNameFromNative(target)))))
    Fail(TFileWriteStep::Replace, errno, target);
}

}  // namespace

EFileWriteError::EFileWriteError(TFileWriteStep step, int errorCode, String path, std::int64_t written,
                                 TWrittenInto into)
    : EInOutError(S("Datei ") + path + S(" lässt sich nicht ") + StepText(step) + u". " +
                  (errorCode != 0 ? SysErrorMessage(errorCode) : String())),
      step_(step),
      errorCode_(errorCode),
      path_(std::move(path)),
      written_(written),
      into_(into) {}

void WriteWholeFile(const String& fileName, const std::function<void(TStream&)>& write) {
  const std::string name = NativeFileName(fileName);
  if (const std::string link = ForeignLinkOnTheWay(name); !link.empty())
    Fail(TFileWriteStep::ForeignLink, EACCES, link);
  if (const int fd = DescriptorBehind(name); fd >= 0) return WriteIntoDescriptor(fd, name, write);
  struct stat info {};
  if (::stat(name.c_str(), &info) == 0) {
    if (S_ISDIR(info.st_mode)) Fail(TFileWriteStep::Open, EISDIR, name);
    if (S_ISCHR(info.st_mode) || S_ISFIFO(info.st_mode)) return WriteDirectly(name, write);
    if (!S_ISREG(info.st_mode)) Fail(TFileWriteStep::Unsupported, 0, name);
    const std::string target = FollowLinks(name);
    // Whether the user may write the file, as the file system decides (permissions, ACLs,
    // a read-only mount); nothing is changed.
    TDescriptor probe(::open(target.c_str(), O_WRONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC));
    if (probe.Get() < 0) Fail(TFileWriteStep::Open, errno, target);
    return Replace(target, &info, write);
  }
  if (errno != ENOENT) Fail(TFileWriteStep::Open, errno, name);
  // Nothing there, or a link that leads nowhere yet: the file is made where it leads.
  Replace(FollowLinks(name), nullptr, write);
}
