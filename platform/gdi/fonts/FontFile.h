// The bytes of font files: each file mapped read-only once and shared by every realised font
// of it (its sizes and styles), for as long as one of them lives. FreeType reads the faces
// from the mapping, and the PDF side embeds and shapes from it, so no font is read or copied
// anew for each of them.
#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

class TFontFile {
 public:
  // Maps the file. Raises EFontError when it cannot be opened or read, and std::bad_alloc
  // when there is no room for it.
  explicit TFontFile(const std::string& path);
  ~TFontFile();
  TFontFile(const TFontFile&) = delete;
  TFontFile& operator=(const TFontFile&) = delete;

  // The whole file as it is on disk.
  std::string_view Bytes() const { return {static_cast<const char*>(data_), size_}; }
  // A face of the file as a standalone font file: the file itself, or the member of a
  // collection written out (once per member, then kept with the file). Raises EFontError
  // for a malformed collection or index.
  std::string_view Standalone(int faceIndex) const;

  // The first and the last character of a face's character map up to U+FFFF, which do not
  // change with its size: found by the given function once per face, then kept with the
  // file.
  struct TCharRange {
    char16_t First = 0, Last = 0;
  };
  TCharRange CharRange(int faceIndex, const std::function<TCharRange()>& find) const;

 private:
  void* data_ = nullptr;
  std::size_t size_ = 0;
  mutable std::mutex mutex_;
  mutable std::map<int, std::string> members_;
  mutable std::map<int, TCharRange> charRanges_;
};

// The file's shared bytes: every caller gets the same object while any holds it.
std::shared_ptr<const TFontFile> OpenFontFile(const std::string& path);
