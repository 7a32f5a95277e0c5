#include "platform/rtl/FileBeforeWrite.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <limits>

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

// The holes of the file that reach into the bytes between `from` and `to`, as [begin, end)
// from `from`, each as far as it goes: the first begins before `from` where the block of
// `block` bytes that `from` lies in holds no data before it, and the last may end after `to`
// (at the next data, or never: a hole up to the end of the file). Moves the descriptor's
// offset.
std::vector<std::pair<off_t, off_t>> HolesBetween(int fd, off_t from, off_t to, off_t block) {
  std::vector<std::pair<off_t, off_t>> holes;
  for (off_t at = from; at < to;) {
    const off_t hole = ::lseek(fd, at, SEEK_HOLE);
    if (hole < 0 || hole >= to) break;
    off_t begin = hole;
    if (hole == from && block > 0) {
      const off_t blockStart = from - from % block;
      const off_t data = ::lseek(fd, blockStart, SEEK_DATA);
      if (data < 0 ? errno == ENXIO : data >= from) begin = blockStart;
    }
    const off_t data = ::lseek(fd, hole, SEEK_DATA);
    if (data < 0) {  // ENXIO: a hole up to the end
      holes.emplace_back(begin - from, std::numeric_limits<off_t>::max());
      break;
    }
    holes.emplace_back(begin - from, data - from);
    at = data;
  }
  return holes;
}

}  // namespace

TFileBeforeWrite::TFileBeforeWrite(int fd, const struct stat& info, std::int64_t count)
    : fd_(fd),
      size_(info.st_size),
      offset_(::lseek(fd, 0, SEEK_CUR)),
      // A descriptor that appends writes after the end, over nothing.
      appends_((::fcntl(fd, F_GETFL) & O_APPEND) != 0),
      block_(info.st_blksize) {
  if (appends_ || offset_ < 0 || offset_ >= size_) return;
  covered_.resize(static_cast<size_t>(std::min<std::int64_t>(count, size_ - offset_)));
  read_ = ReadAt(fd, covered_, offset_);
  holes_ = HolesBetween(fd, offset_, offset_ + static_cast<off_t>(covered_.size()), block_);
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
  // zeros where the file system cannot punch one: its blocks are the content's already),
  // over the whole blocks the content reached in it: from where the hole begins (before the
  // offset, where the content began in it) to the end of the block the content stopped in,
  // as far as the hole goes. Punched only over the content's bytes, a block it began or
  // stopped in would stay taken, zeros written into it.
  const auto blockEnd = [&](off_t at) {
    const off_t end = offset_ + at;
    return block_ > 0 && end % block_ != 0 ? end - end % block_ + block_ - offset_ : at;
  };
  std::int64_t done = 0;
  const auto put = [&](off_t begin, off_t end) {
    if (begin >= end) return true;
    const std::int64_t n = WriteAt(fd_, covered_.data() + begin, end - begin, offset_ + begin);
    done += n;
    return n == end - begin;
  };
  off_t at = 0;
  for (const auto& [holeBegin, holeEnd] : holes_) {
    const off_t begin = std::max<off_t>(holeBegin, 0);
    if (begin >= count) break;
    const off_t stop = std::min<off_t>(holeEnd, count);
    if (!put(at, begin)) return done;
    const off_t punchEnd = std::min(holeEnd, blockEnd(stop));
    if (::fallocate(fd_, FALLOC_FL_PUNCH_HOLE | FALLOC_FL_KEEP_SIZE, offset_ + holeBegin, punchEnd - holeBegin) == 0)
      done += stop - begin;
    else if (!put(begin, stop))
      return done;
    at = stop;
  }
  put(at, count);
  return done;
}
