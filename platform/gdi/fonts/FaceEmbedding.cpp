/*
 * Decides whether a face's TrueType outlines may be embedded, reading only the font file's sfnt
 * table directory and the tables it points at. TFaceFile turns file offsets into big-endian
 * numbers through a 1024-byte window, so the run of 16-byte table records is usually served by one
 * read. IsEmbeddableFace finds the directory (at offset 0, or through the collection header for a
 * member), checks its version, then walks the records. It needs a "glyf" table that lies inside
 * the file, and fails when the OS/2 fsType bits forbid embedding as FsTypeForbidsEmbedding reads
 * them.
 */
#include "platform/gdi/fonts/FaceEmbedding.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <optional>

namespace {

// Bits of the OS/2 table's fsType field tested by the two FsType functions below.
constexpr uint16_t kRestrictedLicence = 0x0002;
constexpr uint16_t kPreviewAndPrint = 0x0004;
constexpr uint16_t kEditable = 0x0008;
constexpr uint16_t kNoSubsetting = 0x0100;
constexpr uint16_t kBitmapOnly = 0x0200;

// Packs four characters with the first in the top byte, so a tag compares equal to a 4-byte Read
// of the same tag from the file.
constexpr uint32_t SfntTag(const char (&t)[5]) {
  return static_cast<uint32_t>(static_cast<unsigned char>(t[0])) << 24 |
         static_cast<uint32_t>(static_cast<unsigned char>(t[1])) << 16 |
         static_cast<uint32_t>(static_cast<unsigned char>(t[2])) << 8 | static_cast<unsigned char>(t[3]);
}

// Big-endian numbers read at offsets of an open font file; nothing once a read fails. The
// file is read a window of bytes at a time, so that the table directory comes in one read.
class TFaceFile {
 public:
  // A failed open leaves fd_ negative, and a failed fstat leaves size_ at 0, so every Read then
  // fails its bounds check.
  explicit TFaceFile(const std::string& path) : fd_(::open(path.c_str(), O_RDONLY | O_CLOEXEC)) {
    struct stat info {};
    if (fd_ >= 0 && ::fstat(fd_, &info) == 0) size_ = static_cast<uint64_t>(info.st_size);
  }
  ~TFaceFile() {
    if (fd_ >= 0) ::close(fd_);
  }
  TFaceFile(const TFaceFile&) = delete;
  TFaceFile& operator=(const TFaceFile&) = delete;
  bool IsOpen() const { return fd_ >= 0; }
  uint64_t Size() const { return size_; }
  std::optional<uint32_t> Read(uint64_t at, int bytes) {
    // Anything reaching past the end of the file is refused before a read is tried.
    if (at + static_cast<uint64_t>(bytes) > size_) return std::nullopt;
    // The window is refilled only when the requested bytes are not wholly inside it.
    if (at < windowStart_ || at + static_cast<uint64_t>(bytes) > windowStart_ + windowLength_) {
      const ssize_t got = ::pread(fd_, window_, sizeof window_, static_cast<off_t>(at));
      // Near the end of the file pread returns fewer than 1024 bytes; that is enough as long as it
      // covers the bytes asked for.
      if (got < bytes) return std::nullopt;
      windowStart_ = at;
      windowLength_ = static_cast<uint64_t>(got);
    }
    const unsigned char* b = window_ + (at - windowStart_);
    uint32_t value = 0;
    // Bytes 00 01 00 00 give 0x00010000.
    for (int i = 0; i < bytes; ++i) value = value << 8 | b[i];
    return value;
  }

 private:
  int fd_;
  uint64_t size_ = 0;
  unsigned char window_[1024];
  uint64_t windowStart_ = 0, windowLength_ = 0;
};

}  // namespace

bool FsTypeForbidsEmbedding(uint16_t fsType) {
  // Only the restricted bit counts, among the three: 0x0002 forbids, while 0x0006
  // (preview-and-print beside it) and 0x0000 allow embedding.
  const bool restrictedOnly = (fsType & (kRestrictedLicence | kPreviewAndPrint | kEditable)) == kRestrictedLicence;
  return restrictedOnly || (fsType & kBitmapOnly) != 0;
}

bool FsTypeForbidsSubsetting(uint16_t fsType) { return (fsType & kNoSubsetting) != 0; }

bool IsEmbeddableFace(const std::string& path, int index) {
  TFaceFile file(path);
  if (!file.IsOpen()) return false;
  const auto signature = file.Read(0, 4);
  if (!signature) return false;
  uint64_t directory = 0;
  if (*signature == SfntTag("ttcf")) {
    // Only the low 16 bits pick the collection member.
    const uint32_t member = static_cast<uint32_t>(index) & 0xFFFF;
    // The member count is at offset 8, and the directory offsets follow from 12, four bytes each;
    // member 2's offset is read at 20.
    const auto count = file.Read(8, 4);
    if (!count || member >= *count) return false;
    const auto offset = file.Read(12 + 4 * static_cast<uint64_t>(member), 4);
    if (!offset) return false;
    directory = *offset;
  }
  // TrueType outlines: version 1.0 or "true"; "OTTO" holds CFF outlines, and compressed web
  // fonts (WOFF) are no font file a PDF can hold.
  const auto version = file.Read(directory, 4);
  if (!version || (*version != 0x00010000 && *version != SfntTag("true"))) return false;
  // Each record holds tag, checksum, offset and length in 16 bytes, starting 12 bytes after the
  // directory.
  const auto tables = file.Read(directory + 4, 2);
  if (!tables) return false;
  bool outlines = false;
  for (uint32_t i = 0; i < *tables; ++i) {
    const uint64_t record = directory + 12 + 16 * static_cast<uint64_t>(i);
    const auto tag = file.Read(record, 4), offset = file.Read(record + 8, 4), length = file.Read(record + 12, 4);
    if (!tag || !offset || !length) return false;
    if (*tag == SfntTag("glyf")) {
      if (*length == 0 || static_cast<uint64_t>(*offset) + *length > file.Size()) return false;
      outlines = true;
    } else if (*tag == SfntTag("OS/2") && *length >= 10) {
      const auto fsType = file.Read(static_cast<uint64_t>(*offset) + 8, 2);
      if (!fsType || FsTypeForbidsEmbedding(static_cast<uint16_t>(*fsType))) return false;
    }
  }
  // Any unreadable record has already returned false, so true needs a valid "glyf" and no
  // forbidding OS/2 table in any order.
  return outlines;
}
