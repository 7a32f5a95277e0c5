/*
 * Wraps a POSIX file descriptor as a stream. The constructor opens the native name with flags
 * taken from the fm mode bits, refuses folders, takes a non-blocking flock for the share mode and
 * only then truncates for fmCreate. Any failure on the way closes the descriptor and raises
 * EFCreateError or EFOpenError. Read and Write loop over partial transfers and EINTR. Read raises
 * on error, while Write returns what went in. SetSize truncates or extends the file and keeps the
 * position within it.
 */
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Streams.h"
#include "platform/rtl/SysErrors.h"
#include "platform/rtl/NativeNames.h"
#include "platform/rtl/Unicode.h"

namespace {

int OpenFlags(unsigned mode) {
  // fmCreate is tested with all its bits and before the access bits, so a create mode always opens
  // read-write.
  if ((mode & fmCreate) == fmCreate) return O_RDWR | O_CREAT | O_TRUNC;
  // Any access value other than fmOpenWrite and fmOpenReadWrite opens read-only.
  switch (mode & 0x3) {
    case fmOpenWrite:
      return O_WRONLY;
    case fmOpenReadWrite:
      return O_RDWR;
    default:
      return O_RDONLY;
  }
}

// The advisory lock that stands for the share mode; false when another stream holds one
// that conflicts (errno is then EWOULDBLOCK).
bool LockForShareMode(int fd, unsigned mode) {
  const unsigned share = mode & 0xF0;
  // Every share value but fmShareExclusive takes a shared lock, so such streams coexist, while an
  // exclusive lock conflicts with any other.
  const int kind = share == fmShareExclusive ? LOCK_EX : LOCK_SH;
  int r;
  do {
    // LOCK_NB makes a conflicting lock fail at once instead of waiting for it.
    r = flock(fd, kind | LOCK_NB);
  } while (r != 0 && errno == EINTR);
  return r == 0;
}

}  // namespace

EFileReadError::EFileReadError(int errorCode, const String& fileName)
    : EReadError(S("Datei ") + fileName + S(" kann nicht gelesen werden. ") + SysErrorMessage(errorCode)),
      errorCode_(errorCode) {}

TFileStream::TFileStream(const String& fileName, unsigned mode) : fileName_(fileName) {
  const bool create = (mode & fmCreate) == fmCreate;
  const std::string path = NativeFileName(fileName);
  // Lock before truncating, so that a refused fmCreate leaves the file as it was.
  int fd;
  do {
    fd = ::open(path.c_str(), OpenFlags(mode) & ~O_TRUNC, 0666);
  } while (fd < 0 && errno == EINTR);
  // errno is saved here, before the close calls below can change it.
  int error = fd < 0 ? errno : 0;
  struct stat info;
  if (fd >= 0 && ::fstat(fd, &info) == 0 && S_ISDIR(info.st_mode)) {
    error = EISDIR;  // a folder opens on Linux, but it is no file to read
    ::close(fd);
    fd = -1;
  }
  if (fd >= 0 && !LockForShareMode(fd, mode)) {
    error = errno;
    ::close(fd);
    fd = -1;
  }
  if (fd >= 0 && create && ::ftruncate(fd, 0) != 0) {
    error = errno;
    ::close(fd);
    fd = -1;
  }
  if (fd < 0) {
    const String reason = SysErrorMessage(error);
    if (create)
      throw EFCreateError(S("Datei ") + fileName + S(" kann nicht erstellt werden. ") + reason);
    throw EFOpenError(S("Datei ") + fileName + S(" kann nicht geöffnet werden. ") + reason);
  }
  fd_ = fd;
}

TFileStream::~TFileStream() {
  if (fd_ >= 0) ::close(fd_);
}

std::int64_t TFileStream::Read(void* buffer, std::int64_t count) {
  std::int64_t done = 0;
  while (done < count) {
    const ssize_t n = ::read(fd_, static_cast<char*>(buffer) + done, static_cast<size_t>(count - done));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) throw EFileReadError(errno, fileName_);
    // Zero means end of file, so fewer bytes than asked come back.
    if (n == 0) break;
    done += n;
  }
  return done;
}

std::int64_t TFileStream::Write(const void* buffer, std::int64_t count) {
  std::int64_t done = 0;
  while (done < count) {
    const ssize_t n =
        ::write(fd_, static_cast<const char*>(buffer) + done, static_cast<size_t>(count - done));
    if (n < 0 && errno == EINTR) continue;
    // On an error or a zero write, the count so far is returned and the caller must compare it
    // with count.
    if (n <= 0) break;
    done += n;
  }
  return done;
}

std::int64_t TFileStream::Seek(std::int64_t offset, int origin) {
  // Any other origin seeks from the beginning; lseek's -1 on failure is passed through.
  const int whence = origin == soFromCurrent ? SEEK_CUR : (origin == soFromEnd ? SEEK_END : SEEK_SET);
  return ::lseek(fd_, offset, whence);
}

void TFileStream::SetSize(std::int64_t size) {
  const std::int64_t position = Position();
  if (::ftruncate(fd_, size) != 0)
    throw EStreamError(S("Größe der Datei ") + fileName_ + S(" kann nicht geändert werden. ") +
                       SysErrorMessage(errno));
  // A position past the new end moves to it: at 100, SetSize(40) leaves the position at 40.
  if (position > size) Seek(size, soFromBeginning);
}
