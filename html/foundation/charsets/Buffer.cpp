/*
 * Holds a document's bytes, picks their encoding and hands out their characters through a
 * converter from the registry. A buffer is filled from a stream, whose encoding is sniffed from a
 * byte order mark, ISO-2022-JP escapes or valid UTF-8, or from text stored as UTF-16LE. Characters
 * are decoded a block at a time, and byte offsets into Bytes record where each unit ends. Before
 * the converter is moved, copied or replaced, SettleConverter puts its read position back to the
 * first unread unit of the block and drops the block, so no decoded unit is lost or read twice.
 */
#include "html/foundation/charsets/Buffer.h"

#include <algorithm>
#include <cstring>
#include <string_view>

#include "html/foundation/charsets/ConverterRegistry.h"
#include "platform/rtl/Streams.h"
#include "platform/rtl/TextFiles.h"

namespace {

// Position of the first occurrence of a pattern in [start, start + length), or null.
const uint8_t* FindByteSequence(const uint8_t* start, size_t length, const uint8_t* pattern, size_t patternLength) {
  // Narrower than the pattern: nothing can match, and last would point before start.
  if (length < patternLength) return nullptr;
  const uint8_t* last = start + length - patternLength;
  for (const uint8_t* p = start; p <= last; ++p) {
    // memchr jumps to the next possible first byte, searching only up to last so that the memcmp
    // stays inside the range.
    p = static_cast<const uint8_t*>(std::memchr(p, pattern[0], static_cast<size_t>(last - p) + 1));
    if (!p) return nullptr;
    if (std::memcmp(p, pattern, patternLength) == 0) return p;
  }
  return nullptr;
}

}  // namespace

bool HasIso2022JpEscapes(const uint8_t* start, size_t length) {
  static constexpr uint8_t kJis1978[] = {0x1B, 0x24, 0x40}, kJis1983[] = {0x1B, 0x24, 0x42};
  static constexpr uint8_t kRoman[] = {0x1B, 0x28, 0x4A}, kAscii[] = {0x1B, 0x28, 0x42};
  const uint8_t* a = FindByteSequence(start, length, kJis1978, 3);
  const uint8_t* b = FindByteSequence(start, length, kJis1983, 3);
  // Of the two escapes found, the later one is taken, and a switch back to Roman or ASCII must
  // come after it.
  const uint8_t* from = !a ? b : !b ? a : std::max(a, b);
  if (!from) return false;
  size_t rest = length - static_cast<size_t>(from - start);
  return FindByteSequence(from, rest, kRoman, 3) || FindByteSequence(from, rest, kAscii, 3);
}

std::unique_ptr<TBuffer> TBuffer::CreateFromStream(TStream& stream, const String& name) {
  std::unique_ptr<TBuffer> buffer(new TBuffer);
  buffer->LoadBytes(stream);
  buffer->SourceName = name;
  buffer->SniffEncoding();
  return buffer;
}

std::unique_ptr<TBuffer> TBuffer::CreateFromText(const String& text, const String& name, int codePage) {
  std::unique_ptr<TBuffer> buffer(new TBuffer);
  // UTF-16LE, low byte first, with two zero bytes at the end after the text.
  buffer->Bytes.resize(text.size() * 2 + 2);
  for (size_t i = 0; i < text.size(); ++i) {
    buffer->Bytes[2 * i] = static_cast<uint8_t>(text[i] & 0xFF);
    buffer->Bytes[2 * i + 1] = static_cast<uint8_t>(text[i] >> 8);
  }
  buffer->ResetBounds();
  buffer->SourceName = name;
  buffer->ReplaceConverter(codePage, 1200);
  // Set after ReplaceConverter, which does not check the flag; a later META charset can no longer
  // switch the code page.
  buffer->Flags |= CodePageFixed;
  return buffer;
}

void TBuffer::LoadBytes(TStream& stream) {
  const std::string bytes = ReadToEnd(stream);
  Bytes.assign(bytes.begin(), bytes.end());
  // Two zero bytes follow the content.
  Bytes.resize(bytes.size() + 2, 0);
  ResetBounds();
}

void TBuffer::ResetBounds() {
  ContentStart = Bytes.data();
  ContentEnd = ContentStart + ContentSize();
}

void TBuffer::SniffEncoding() {
  // With no converter left, ReplaceConverter builds a new one whose physical code page is the
  // sniffed one, so UTF-16 is read as 16-bit units.
  converter_.reset();
  DropBlock();
  size_t n = static_cast<size_t>(ContentEnd - ContentStart);
  const uint8_t* p = ContentStart;
  int mark = 0, codePage = 0;
  if (n >= 3 && p[0] == 0xEF && p[1] == 0xBB && p[2] == 0xBF) {
    mark = 3;
    codePage = 65001;
  } else if (n >= 2 && p[0] == 0xFF && p[1] == 0xFE) {
    mark = 2;
    codePage = 1200;
  } else if (n >= 2 && p[0] == 0xFE && p[1] == 0xFF) {
    mark = 2;
    codePage = 1201;
  }
  if (mark) {
    // The byte order mark is skipped, so decoding starts after it.
    ContentStart += mark;
    SwitchCodePage(codePage);
    // Set after SwitchCodePage, which does nothing once the code page is fixed.
    Flags |= CodePageFixed;
  } else if (HasIso2022JpEscapes(ContentStart, n)) {
    SwitchCodePage(50220);
    Flags |= CodePageFixed;
  } else {
    // Text that is UTF-8 beyond ASCII is read as UTF-8, still open to a META charset.
    const std::string_view content(reinterpret_cast<const char*>(ContentStart), n);
    SwitchCodePage(IsUnmarkedUtf8(content) ? 65001 : 0);
  }
}

Char TBuffer::DecodeNextBlock() {
  if (!converter_) return 0;
  blockStart_ = static_cast<int32_t>(converter_->ReadPtr - Bytes.data());
  count_ = converter_->DecodeBlock(block_, ends_, kBlockSize, Bytes.data());
  // A block ends after its first 0 unit. Only the 0 of the content's end ends the text; a
  // zero character inside the content reads as any other character that cannot be shown.
  if (block_[count_ - 1] == 0) block_[count_ - 1] = ZeroOrReplacement(ends_[count_ - 1]);
  // A 0 after the last unit ends the block for the reader, and next_ = 1 because unit 0 is
  // returned here.
  block_[count_] = 0;
  next_ = 1;
  return block_[0];
}

Char TBuffer::ReadZeroOrNextBlock() {
  if (next_ >= count_) return DecodeNextBlock();
  ++next_;
  return 0;
}

void TBuffer::SettleConverter() {
  if (next_ < count_) {
    // Offset after the last unit handed out; when no unit has been handed out yet, it is the
    // block's start.
    int32_t at = next_ > 0 ? ends_[next_ - 1] : blockStart_;
    converter_->ReadPtr = Bytes.data() + at;
    converter_->ClearPending();
    // A unit that consumed no bytes was decoded from bytes already read: it stays pending.
    if (ends_[next_] == at) converter_->SetPending(block_[next_]);
  }
  DropBlock();
}

bool TBuffer::HasPending() const {
  // A unit whose end equals the previous end consumed no bytes, as the low half of a surrogate
  // pair does.
  if (next_ < count_) return block_[next_] != 0 && ends_[next_] == (next_ > 0 ? ends_[next_ - 1] : blockStart_);
  return converter_ && converter_->HasPending();
}

Char TBuffer::LookAhead() const {
  if (next_ < count_) return block_[next_];
  if (!converter_) return 0;
  const uint8_t* after = nullptr;
  const Char ch = converter_->PeekChar(&after);
  // Peeking uses a copy of the converter, so neither the position nor the pending unit changes.
  return ch == 0 ? ZeroOrReplacement(static_cast<int32_t>(after - Bytes.data())) : ch;
}

Char TBuffer::ZeroOrReplacement(int32_t endOffset) const {
  // Only a 0 that ends at the content's end ends the text. For example, a zero byte at offset 10
  // of 20 content bytes ends at offset 11 and reads as U+FFFD.
  return endOffset < ContentEnd - Bytes.data() ? kReplacementChar : Char(0);
}

int TBuffer::ReadOffset() const {
  if (next_ > 0) return ends_[next_ - 1];
  return converter_ ? static_cast<int>(converter_->ReadPtr - Bytes.data()) : 0;
}

void TBuffer::SeekOffset(int offset) {
  if (!converter_) return;
  DropBlock();
  // Offsets count from Bytes.data(), not ContentStart, so a byte order mark can still be reached.
  offset = std::clamp(offset, 0, static_cast<int>(ContentEnd - Bytes.data()));
  converter_->ReadPtr = Bytes.data() + offset;
  converter_->ClearPending();
}

String TBuffer::TextBetween(int fromOffset, int toOffset) {
  String text;
  if (toOffset - fromOffset <= 0 || !converter_) return text;
  SettleConverter();
  text.reserve(static_cast<size_t>(toOffset - fromOffset));
  // The position, with the low half of a surrogate pair still to be handed out.
  struct Restore {
    TBuffer* self;
    int offset;
    Char pending;
    ~Restore() {
      self->SeekOffset(offset);
      self->converter_->SetPending(pending);
    }
  } restore{this, ReadOffset(), converter_->PendingUnit()};
  SeekOffset(fromOffset);
  // Goes on past toOffset while a low surrogate is pending, so a pair is not cut in half.
  while (ReadOffset() < toOffset || HasPending()) {
    Char ch = ReadChar();
    if (ch == 0) break;
    text += ch;
  }
  return text;
}

void TBuffer::SwitchCodePage(int codePage) {
  if (IsCodePageFixed()) return;
  // The physical code page stays that of the current converter, so 16-bit input is still read in
  // units.
  ReplaceConverter(codePage, converter_ ? converter_->PhysicalCodePage : codePage);
}

void TBuffer::ReplaceConverter(int codePage, int physicalCodePage) {
  TBuffConvInfoList* infos = ConverterInfos();
  if (!infos) return;
  int row = infos->IndexOfCodePage(codePage);
  // An unknown code page uses the registry row for -1.
  if (row < 0) row = infos->IndexOfCodePage(-1);
  TBuffConverterClass cls = (*infos)[row].ConverterClass;
  if (converter_) {
    // Checked after the lookup: the same code page keeps the converter and its block.
    if (converter_->CodePage == codePage) return;
    SettleConverter();  // the new code page decodes from the read position on
    converter_->CodePage = codePage;
    converter_->PhysicalCodePage = physicalCodePage;
    converter_ = TBuffConverter::CreateCopy(cls, *converter_);
  } else {
    converter_ = cls(ContentStart, ContentEnd, codePage, physicalCodePage);
  }
}

void TBuffer::CopyFrom(const TBuffer& source) {
  Bytes = source.Bytes;
  ResetBounds();
  // Keeps the source's skipped byte order mark; the new converter starts at the content's start,
  // not at the source's read position.
  ContentStart += source.ContentStart - source.Bytes.data();
  SourceName = source.SourceName;
  converter_.reset();
  DropBlock();
  if (source.converter_)
    converter_ = source.converter_->ClassType()(ContentStart, ContentEnd, source.converter_->CodePage,
                                                source.converter_->PhysicalCodePage);
  Flags = source.Flags;
}

void TBuffer::CopyToMemoryStream(TMemoryStream* stream) const {
  if (!stream) return;
  stream->SetSize(ContentSize());
  // Copied from the start of Bytes, byte order mark included.
  if (ContentSize() > 0) std::memcpy(stream->Memory(), Bytes.data(), static_cast<size_t>(ContentSize()));
}
