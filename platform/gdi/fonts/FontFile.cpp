#include "platform/gdi/fonts/FontFile.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <new>

#include "platform/gdi/fonts/FontResolver.h"
#include "platform/gdi/fonts/SfntCollection.h"
#include "platform/rtl/Unicode.h"

namespace {

[[noreturn]] void ThrowUnreadableFontFile(const std::string& path) {
  throw EFontError(S("Schriftdatei kann nicht gelesen werden: ") + Utf8ToString(path));
}

// The file's bytes in an anonymous mapping (so that they are given back as a file's
// mapping is); MAP_FAILED, with errno set, when there is no room or the file cannot be read.
void* ReadIntoMemory(int fd, std::size_t size) {
  void* data = ::mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (data == MAP_FAILED) return MAP_FAILED;
  for (std::size_t done = 0; done < size;) {
    const ssize_t got = ::pread(fd, static_cast<char*>(data) + done, size - done, static_cast<off_t>(done));
    if (got <= 0) {
      const int error = got == 0 ? EIO : errno;
      ::munmap(data, size);
      errno = error;
      return MAP_FAILED;
    }
    done += static_cast<std::size_t>(got);
  }
  return data;
}

}  // namespace

TFontFile::TFontFile(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) ThrowUnreadableFontFile(path);
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd);
    ThrowUnreadableFontFile(path);
  }
  size_ = static_cast<std::size_t>(info.st_size);
  // An empty file maps to nothing; FreeType then finds no font in it. A file system that
  // cannot map files gets its bytes read into memory of their own.
  void* data = size_ == 0 ? nullptr : ::mmap(nullptr, size_, PROT_READ, MAP_PRIVATE, fd, 0);
  if (data == MAP_FAILED && errno != ENOMEM) data = ReadIntoMemory(fd, size_);
  const int error = errno;
  ::close(fd);
  if (data == MAP_FAILED) {
    if (error == ENOMEM) throw std::bad_alloc();
    ThrowUnreadableFontFile(path);
  }
  data_ = data;
}

TFontFile::~TFontFile() {
  if (data_) ::munmap(data_, size_);
}

std::string_view TFontFile::Standalone(int faceIndex) const {
  const std::string_view bytes = Bytes();
  if (!IsFontCollection(bytes)) return bytes;
  std::lock_guard<std::mutex> lock(mutex_);
  auto at = members_.find(faceIndex);
  if (at == members_.end()) at = members_.emplace(faceIndex, ExtractCollectionMember(bytes, faceIndex)).first;
  return at->second;
}

TFontFile::TCharRange TFontFile::CharRange(int faceIndex, const std::function<TCharRange()>& find) const {
  std::lock_guard<std::mutex> lock(mutex_);
  auto at = charRanges_.find(faceIndex);
  if (at == charRanges_.end()) at = charRanges_.emplace(faceIndex, find()).first;
  return at->second;
}

std::shared_ptr<const TFontFile> OpenFontFile(const std::string& path) {
  // Only files some realised font still holds are listed: an entry whose file is no longer
  // held is dropped when the next file opens.
  static std::mutex mutex;
  static std::map<std::string, std::weak_ptr<const TFontFile>> open;
  std::lock_guard<std::mutex> lock(mutex);
  if (auto at = open.find(path); at != open.end())
    if (auto file = at->second.lock()) return file;
  std::erase_if(open, [](const auto& entry) { return entry.second.expired(); });
  auto file = std::make_shared<const TFontFile>(path);
  open[path] = file;
  return file;
}
