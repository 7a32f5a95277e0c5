// A regular file open as a descriptor, as it was before content is written into it at its
// offset, so that a write that fails can be taken back.
#pragma once

#include <sys/stat.h>
#include <sys/types.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

class TFileBeforeWrite {
 public:
  // Notes the file's length and offset, and what the `count` bytes to be written at the
  // offset would go over (nothing where the descriptor appends): its bytes, read through
  // the descriptor or, where it is open for writing only, through the file's name, and
  // which of them are holes. The offset is as before when it returns.
  TFileBeforeWrite(int fd, const struct stat& info, std::int64_t count);

  // Puts the file back after `written` bytes of the content went in: its length first (so
  // that what follows needs no room the disk may not have), then the bytes the content
  // went over (holes become holes again), then its offset. Each is done whatever becomes of
  // the others. Returns how many bytes of the content stay in the file: those written over
  // bytes that could not be read before or not be put back, and those after its old end
  // where it could not be shortened.
  std::int64_t PutBack(std::int64_t written) const;

 private:
  // Puts back the first `count` bytes that were read; returns how many it put back.
  std::int64_t PutBackBytes(std::int64_t count) const;

  int fd_;
  off_t size_;
  off_t offset_;
  bool appends_;
  off_t block_;          // the file system's block: holes begin and end at its edges
  std::string covered_;  // the bytes from the offset that the content would go over
  bool read_ = true;     // covered_ holds them
  // The holes among them: [begin, end) from the offset, each as far as it goes (the first
  // may begin before the offset, the last end after the bytes).
  std::vector<std::pair<off_t, off_t>> holes_;
};
