#include "platform/rtl/FileBeforeWrite.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace {

// Reads `bytes` (its size) at `offset`; false (errno set, 0 at the end of the file) when
// that fails.
bool ReadAllAt(int fd, std::string& bytes, off_t offset) {
  for (size_t done = 0; done < bytes.size();) {
    const ssize_t n = ::pread(fd, bytes.data() + done, bytes.size() - done, offset + static_cast<off_t>(done));
    if (n < 0 && errno == EINTR) continue;
    if (n == 0) errno = 0;
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

// Reads the bytes of the regular file open as `fd` at `offset`; a descriptor open for
// writing only is read through a descriptor of its own.
bool ReadAt(int fd, std::string& bytes, off_t offset) {
  if (ReadAllAt(fd, bytes, offset)) return true;
  if (errno != EBADF) return false;
  const int reader = ::open(("/proc/self/fd/" + std::to_string(fd)).c_str(), O_RDONLY | O_CLOEXEC);
  if (reader < 0) return false;
  const bool read = ReadAllAt(reader, bytes, offset);
  ::close(reader);
  return read;
}

// Writes `count` bytes at `offset`; returns how many went in.
std::int64_t WriteAt(int fd, const char* bytes, std::int64_t count, off_t offset) {
  std::int64_t done = 0;
  while (done < count) {
    const ssize_t n = ::pwrite(fd, bytes + done, static_cast<size_t>(count - done), offset + done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    done += n;
  }
  return done;
}

// The holes of the file between `from` and `to`, as [begin, end) from `from`. Moves the
// descriptor's offset.
std::vector<std::pair<off_t, off_t>> HolesBetween(int fd, off_t from, off_t to) {
  std::vector<std::pair<off_t, off_t>> holes;
  for (off_t at = from; at < to;) {
    const off_t hole = ::lseek(fd, at, SEEK_HOLE);
    if (hole < 0 || hole >= to) break;
    const off_t data = ::lseek(fd, hole, SEEK_DATA);
    const off_t end = data < 0 ? to : std::min(data, to);  // ENXIO: a hole up to the end
    holes.emplace_back(hole - from, end - from);
    at = end;
  }
  return holes;
}

}  // namespace

TFileBeforeWrite::TFileBeforeWrite(int fd, const struct stat& info, std::int64_t count)
    : fd_(fd),
      size_(info.st_size),
      offset_(::lseek(fd, 0, SEEK_CUR)),
      // A descriptor that appends writes after the end, over nothing.
      appends_((::fcntl(fd, F_GETFL) & O_APPEND) != 0) {
  if (appends_ || offset_ < 0 || offset_ >= size_) return;
  covered_.resize(static_cast<size_t>(std::min<std::int64_t>(count, size_ - offset_)));
  read_ = ReadAt(fd, covered_, offset_);
  holes_ = HolesBetween(fd, offset_, offset_ + static_cast<off_t>(covered_.size()));
  ::lseek(fd, offset_, SEEK_SET);
}

std::int64_t TFileBeforeWrite::PutBack(std::int64_t written) const {
  if (offset_ < 0) return written;
  // Appending, the content went after the end; else from the offset, over the bytes there.
  const std::int64_t over = appends_ ? 0 : std::clamp<std::int64_t>(size_ - offset_, 0, written);
  const bool shortened = ::ftruncate(fd_, size_) == 0;
  const std::int64_t putBack = PutBackBytes(over);
  ::lseek(fd_, offset_, SEEK_SET);
  return (over - putBack) + (shortened ? 0 : written - over);
}

std::int64_t TFileBeforeWrite::PutBackBytes(std::int64_t count) const {
  if (!read_) return 0;
  // The bytes between the holes are written back; a hole is punched again (written as
  // zeros where the file system cannot punch one: its blocks are the content's already).
  std::int64_t done = 0;
  const auto put = [&](off_t begin, off_t end) {
    if (begin >= end) return true;
    const std::int64_t n = WriteAt(fd_, covered_.data() + begin, end - begin, offset_ + begin);
    done += n;
    return n == end - begin;
  };
  off_t at = 0;
  for (const auto& [begin, end] : holes_) {
    if (begin >= count) break;
    const off_t stop = std::min<off_t>(end, count);
    if (!put(at, begin)) return done;
    if (::fallocate(fd_, FALLOC_FL_PUNCH_HOLE | FALLOC_FL_KEEP_SIZE, offset_ + begin, stop - begin) == 0)
      done += stop - begin;
    else if (!put(begin, stop))
      return done;
    at = stop;
  }
  put(at, count);
  return done;
}
