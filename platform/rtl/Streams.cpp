/*
 * Builds the TStream helpers on the three virtual calls Read, Write and Seek, and keeps
 * TMemoryStream's bytes in a std::string with a separate position. Position and Size are found by
 * seeking, and Size seeks back afterwards. ReadToEnd reads until Read gives nothing, whatever size
 * the stream reports; TMemoryStream::LoadFromStream uses it, so a file of /proc still loads.
 * CopyFrom goes through ReadBuffer and WriteBuffer, so a short transfer raises instead of copying
 * less.
 */
#include "platform/rtl/Streams.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Unicode.h"

void TStream::ReadBuffer(void* buffer, std::int64_t count) {
  if (count > 0 && Read(buffer, count) != count) throw EReadError(S("Stream-Lesefehler"));
}

void TStream::WriteBuffer(const void* buffer, std::int64_t count) {
  if (count > 0 && Write(buffer, count) != count) throw EWriteError(S("Stream-Schreibfehler"));
}

std::string ReadToEnd(TStream& stream) {
  constexpr std::int64_t kChunk = 64 * 1024;
  const std::int64_t reported = stream.Size() - stream.Position();
  std::string bytes;
  std::int64_t have = 0;
  // The size the stream reports, and one byte more to see its end at once; then, for a file
  // that goes on past what it reports (the files of /proc report none), a chunk at a time.
  for (std::int64_t want = std::max(reported, std::int64_t{0}) + 1;; want = kChunk) {
    bytes.resize(static_cast<size_t>(have + want));
    const std::int64_t n = stream.Read(bytes.data() + have, want);
    if (n <= 0) break;
    have += n;
  }
  bytes.resize(static_cast<size_t>(have));
  return bytes;
}

std::int64_t TStream::Position() { return Seek(0, soFromCurrent); }

void TStream::SetPosition(std::int64_t position) { Seek(position, soFromBeginning); }

std::int64_t TStream::Size() {
  // Three seeks: the position, then the end (the result), then back to the position, so Size
  // leaves the position as it found it.
  const std::int64_t here = Seek(0, soFromCurrent);
  const std::int64_t end = Seek(0, soFromEnd);
  Seek(here, soFromBeginning);
  return end;
}

std::int64_t TStream::CopyFrom(TStream& source, std::int64_t count) {
  // The whole source is copied from offset 0 whatever its position was, so its position ends at
  // its end.
  if (count <= 0) {
    source.SetPosition(0);
    count = source.Size();
  }
  constexpr std::int64_t kChunk = 64 * 1024;
  // The buffer is no larger than the copy needs: a 100-byte copy allocates 100 bytes, not 64 KiB.
  std::vector<char> buffer(static_cast<size_t>(std::min(count, kChunk)));
  for (std::int64_t left = count; left > 0;) {
    const std::int64_t n = std::min(left, kChunk);
    source.ReadBuffer(buffer.data(), n);
    WriteBuffer(buffer.data(), n);
    left -= n;
  }
  // Only reached when every chunk moved in full, because ReadBuffer and WriteBuffer raise on a
  // short transfer.
  return count;
}

std::int64_t TMemoryStream::Read(void* buffer, std::int64_t count) {
  const std::int64_t size = Size();
  // A position past the end, left by a Seek, reads 0 bytes instead of failing.
  if (count <= 0 || position_ >= size) return 0;
  const std::int64_t n = std::min(count, size - position_);
  std::memcpy(buffer, data_.data() + position_, static_cast<size_t>(n));
  position_ += n;
  return n;
}

std::int64_t TMemoryStream::Write(const void* buffer, std::int64_t count) {
  if (count <= 0) return 0;
  const std::int64_t end = position_ + count;
  // Growing the string fills any gap between the old end and position_ with zero bytes.
  if (end > Size()) data_.resize(static_cast<size_t>(end), '\0');
  std::memcpy(data_.data() + position_, buffer, static_cast<size_t>(count));
  position_ = end;
  return count;
}

std::int64_t TMemoryStream::Seek(std::int64_t offset, int origin) {
  // Any origin other than soFromCurrent or soFromEnd counts from the beginning. Only targets below
  // 0 are refused; there is no upper bound.
  std::int64_t base = 0;
  if (origin == soFromCurrent) base = position_;
  if (origin == soFromEnd) base = Size();
  const std::int64_t target = base + offset;
  if (target < 0) return -1;
  position_ = target;
  return position_;
}

void TMemoryStream::SetSize(std::int64_t size) {
  // A negative size empties the stream; the position is then clamped so it is not left past the
  // new end.
  data_.resize(static_cast<size_t>(std::max<std::int64_t>(size, 0)), '\0');
  position_ = std::min(position_, Size());
}

void TMemoryStream::Clear() {
  data_.clear();
  data_.shrink_to_fit();
  position_ = 0;
}

// Always loads from offset 0 of the source; the source's position ends where ReadToEnd stopped.
void TMemoryStream::LoadFromStream(TStream& source) {
  source.SetPosition(0);
  data_ = ReadToEnd(source);
  position_ = 0;
}

void TMemoryStream::LoadFromFile(const String& fileName) {
  TFileStream file(fileName, fmOpenRead | fmShareDenyWrite);
  LoadFromStream(file);
}

void TMemoryStream::SaveToStream(TStream& target) const {
  target.WriteBuffer(data_.data(), static_cast<std::int64_t>(data_.size()));
}

void TMemoryStream::SaveToFile(const String& fileName) const {
  TFileStream file(fileName, fmCreate);
  SaveToStream(file);
}
