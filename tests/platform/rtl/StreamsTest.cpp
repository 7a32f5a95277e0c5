/*
 * Tests the stream classes: seeking, growing, shrinking and short reads of memory and string
 * streams, chunked CopyFrom, and file streams with their create/open errors, share locks and UTF-8
 * names. Most tests build a TStringStream or TFileStream, move its position and compare its bytes
 * through the ReadAll helper or through dir.Read on the temporary folder. MessageOf turns an
 * expected exception into its message, so the German texts can be compared in full. TUnsizedStream
 * stands in for a stream whose reported size is wrong, to show that ReadToEnd and LoadFromStream
 * read until Read returns 0.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <functional>

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/StringList.h"
#include "platform/rtl/Streams.h"
#include "platform/rtl/Unicode.h"
#include "tests/platform/rtl/TempFolder.h"

namespace {

// Rewinds first and reads exactly Size() bytes, so the stream is left at its end; a stream shorter
// than it claims would make ReadBuffer throw here.
std::string ReadAll(TStream& s) {
  s.SetPosition(0);
  std::string bytes(static_cast<size_t>(s.Size()), '\0');
  s.ReadBuffer(bytes.data(), static_cast<std::int64_t>(bytes.size()));
  return bytes;
}

// Returns the message of an E thrown by f. An exception of any other type passes through to the
// test, and if nothing is thrown the failure is recorded and an empty String comes back.
template <class E>
String MessageOf(const std::function<void()>& f) {
  try {
    f();
  } catch (const E& e) {
    return e.Message();
  }
  ADD_FAILURE() << "no exception";
  return {};
}

}  // namespace

// On the 10-byte "0123456789" from position 5: -3 from the end gives 7, +4 from the end gives 14
// (past the end is allowed), and -6 from current would give -1, which is refused.
TEST(MemoryStream, SeekFromEachOriginAndRefusesBeforeStart) {
  TStringStream s("0123456789");
  struct Case {
    std::int64_t start, offset;
    int origin;
    std::int64_t expected;
  };
  const Case cases[] = {
      {5, 2, soFromBeginning, 2}, {5, 2, soFromCurrent, 7}, {5, -3, soFromEnd, 7},
      {5, 4, soFromEnd, 14},      {5, -6, soFromCurrent, -1}, {5, -1, soFromBeginning, -1},
  };
  for (const auto& c : cases) {
    s.SetPosition(c.start);
    EXPECT_EQ(s.Seek(c.offset, c.origin), c.expected) << c.offset << " from " << c.origin;
    // A refused seek returns -1 and leaves the position where it was, so the expected position is
    // then the start.
    EXPECT_EQ(s.Position(), c.expected < 0 ? c.start : c.expected);
  }
}

// After "ab" the position is 2. Seeking 2 on gives 4, past the size of 2, so writing "c" there
// fills bytes 2 and 3 with zeros and the size becomes 5.
TEST(MemoryStream, WritePastEndFillsGapWithZeros) {
  TMemoryStream s;
  s.WriteBuffer("ab", 2);
  s.Seek(2, soFromCurrent);
  s.WriteBuffer("c", 1);
  EXPECT_EQ(ReadAll(s), std::string("ab\0\0c", 5));
  s.SetPosition(1);
  s.WriteBuffer("XY", 2);  // overwrites inside
  EXPECT_EQ(ReadAll(s), std::string("aXY\0c", 5));
}

// Shrinking below the position pulls it back to the new end (6 to 3). Growing again pads with
// zeros, and Clear resets both size and position.
TEST(MemoryStream, SetSizeShrinksAndPullsPositionBack) {
  TStringStream s("abcdef");
  s.SetPosition(6);
  s.SetSize(3);
  EXPECT_EQ(s.Position(), 3);
  EXPECT_EQ(s.DataString(), "abc");
  s.SetSize(5);
  EXPECT_EQ(s.DataString(), std::string("abc\0\0", 5));
  s.Clear();
  EXPECT_EQ(s.Size(), 0);
  EXPECT_EQ(s.Position(), 0);
}

// Read returns what it could get (3 of 4, then 0 at the end), but ReadBuffer demands the full
// count: from position 1 only 2 bytes remain, so asking for 3 raises.
TEST(MemoryStream, ShortReadRaisesReadError) {
  TStringStream s("abc");
  char buffer[4];
  EXPECT_EQ(s.Read(buffer, 4), 3);
  EXPECT_EQ(s.Read(buffer, 4), 0);
  s.SetPosition(1);
  EXPECT_EQ(MessageOf<EReadError>([&] { s.ReadBuffer(buffer, 3); }), u"Stream-Lesefehler");
}

// A nonzero count copies from the source's current position (6, giving "world"). A count of 0
// copies the whole source from its start, and a count larger than what remains (5 from 8, where 3
// remain) raises EReadError.
TEST(Stream, CopyFromCopiesRestOrWholeSource) {
  TStringStream source("hello world");
  TStringStream part;
  source.SetPosition(6);
  EXPECT_EQ(part.CopyFrom(source, 5), 5);
  EXPECT_EQ(part.DataString(), "world");

  TStringStream whole;
  EXPECT_EQ(whole.CopyFrom(source, 0), 11);  // from the start, whatever the position was
  EXPECT_EQ(whole.DataString(), "hello world");

  source.SetPosition(8);
  TStringStream tooMuch;
  EXPECT_THROW(tooMuch.CopyFrom(source, 5), EReadError);
}

TEST(Stream, CopyFromLargerThanOneChunk) {
  std::string big(200000, '\0');
  // The pattern i*7 varies from byte to byte, so a dropped, repeated or misplaced chunk would show
  // up in the comparison.
  for (size_t i = 0; i < big.size(); ++i) big[i] = static_cast<char>(i * 7);
  TStringStream source(big);
  TMemoryStream target;
  target.CopyFrom(source, 0);
  EXPECT_EQ(ReadAll(target), big);
}

TEST(FileStream, CreateWriteReopenAndRead) {
  TempFolder dir;
  {
    // Each block ends before the file is read, so the stream is closed and its bytes are on disk.
    TFileStream f(dir.Name("a.bin"), fmCreate);
    f.WriteBuffer("abc\0def", 7);
    EXPECT_EQ(f.Size(), 7);
  }
  EXPECT_EQ(dir.Read("a.bin"), std::string("abc\0def", 7));
  {
    TFileStream f(dir.Name("a.bin"), fmOpenReadWrite);
    // The position is 4 here. "XYZW" overwrites "def" and extends the file to 8 bytes, then
    // SetSize(5) leaves "abc\0X" and pulls the position back from 8 to 5.
    f.Seek(-3, soFromEnd);
    f.WriteBuffer("XYZW", 4);
    f.SetSize(5);
    EXPECT_EQ(f.Position(), 5);
  }
  EXPECT_EQ(dir.Read("a.bin"), std::string("abc\0X", 5));
  {
    TFileStream f(dir.Name("a.bin"), fmCreate);  // truncates
  }
  EXPECT_EQ(dir.Read("a.bin"), "");
}

TEST(FileStream, NonAsciiFileNameIsUtf8OnDisk) {
  TempFolder dir;
  {
    // The name holds non-ASCII letters; dir.Read finds the file under its UTF-8 bytes.
    TFileStream f(dir.Name("Grüße.txt"), fmCreate);
    f.WriteBuffer("x", 1);
  }
  EXPECT_EQ(dir.Read("Grüße.txt"), "x");
}

TEST(FileStream, FailuresRaiseGermanCreateAndOpenErrors) {
  TempFolder dir;
  const String missing = dir.Name("fehlt.txt");
  EXPECT_EQ(MessageOf<EFOpenError>([&] { TFileStream f(missing, fmOpenRead); }),
            u"Datei " + missing +
                S(" kann nicht geöffnet werden. Das System kann die angegebene Datei nicht finden."));
  const String inMissingFolder = dir.Name("nicht/da.txt");
  EXPECT_EQ(MessageOf<EFCreateError>([&] { TFileStream f(inMissingFolder, fmCreate); }),
            u"Datei " + inMissingFolder +
                S(" kann nicht erstellt werden. Das System kann die angegebene Datei nicht finden."));
  // With dir.Name("") both the create and the open report access denied, not "file not found".
  EXPECT_EQ(MessageOf<EFCreateError>([&] { TFileStream f(dir.Name(""), fmCreate); }),
            u"Datei " + dir.Name("") + S(" kann nicht erstellt werden. Zugriff verweigert."));
  EXPECT_EQ(MessageOf<EFOpenError>([&] { TFileStream f(dir.Name(""), fmOpenRead); }),
            u"Datei " + dir.Name("") + S(" kann nicht geöffnet werden. Zugriff verweigert."));
}

TEST(FileStream, WriteOnReadOnlyStreamRaisesWriteError) {
  TempFolder dir;
  dir.Write("r.txt", "abc");
  TFileStream f(dir.Name("r.txt"), fmOpenRead);
  // The refused write leaves the position at 0, so the next read still gets the first byte.
  EXPECT_THROW(f.WriteBuffer("x", 1), EWriteError);
  char c;
  f.ReadBuffer(&c, 1);
  EXPECT_EQ(c, 'a');
}

TEST(FileStream, ShareModes) {
  TempFolder dir;
  dir.Write("s.txt", "keep");
  const String name = dir.Name("s.txt");
  {
    // While this exclusive stream is open, a second open fails and a create fails too, without
    // touching the content; "keep" is checked after the block closes.
    TFileStream exclusive(name, fmOpenReadWrite | fmShareExclusive);
    EXPECT_THROW(TFileStream(name, fmOpenRead | fmShareDenyNone), EFOpenError);
    // A refused create must not truncate the file another stream holds exclusively.
    EXPECT_THROW(TFileStream(name, fmCreate), EFCreateError);
  }
  EXPECT_EQ(dir.Read("s.txt"), "keep");
  {
    // A deny-write reader and a deny-none reader can share the file, but an exclusive writer is
    // refused while either holds it.
    TFileStream reader(name, fmOpenRead | fmShareDenyWrite);
    TFileStream second(name, fmOpenRead | fmShareDenyNone);
    EXPECT_THROW(TFileStream(name, fmOpenWrite | fmShareExclusive), EFOpenError);
  }
  TFileStream afterwards(name, fmOpenWrite | fmShareExclusive);  // all locks are gone
}

TEST(MemoryStream, LoadAndSaveFile) {
  TempFolder dir;
  // The bytes FF, NUL, CR and LF test that saving and loading copy raw bytes with no text
  // conversion.
  TStringStream s(std::string("\xFF\0\r\n", 4));
  s.SaveToFile(dir.Name("m.bin"));
  EXPECT_EQ(dir.Read("m.bin"), std::string("\xFF\0\r\n", 4));
  TMemoryStream loaded;
  loaded.WriteBuffer("old content", 11);
  // Loading replaces the 11 old bytes entirely and rewinds, so only the file's 4 bytes remain.
  loaded.LoadFromFile(dir.Name("m.bin"));
  EXPECT_EQ(loaded.Position(), 0);
  EXPECT_EQ(ReadAll(loaded), std::string("\xFF\0\r\n", 4));
  EXPECT_THROW(loaded.LoadFromFile(dir.Name("none")), EFOpenError);
}

namespace {

// A stream as a file of /proc is: it says it is empty (or as small as it likes) and has its
// content all the same, handed out a little at a time.
class TUnsizedStream : public TStream {
 public:
  TUnsizedStream(std::string content, std::int64_t reported) : content_(std::move(content)), reported_(reported) {}
  // Hands out at most 1000 bytes per call and whatever remains, so callers must loop until Read
  // returns 0.
  std::int64_t Read(void* buffer, std::int64_t count) override {
    const std::int64_t n = std::min<std::int64_t>({count, 1000, static_cast<std::int64_t>(content_.size()) - at_});
    std::memcpy(buffer, content_.data() + at_, static_cast<size_t>(n));
    at_ += n;
    return n;
  }
  std::int64_t Write(const void*, std::int64_t) override { return 0; }
  // Seek(0, current) reports the position and Seek(0, end) reports the claimed size rather than
  // the real one; any other call sets the position to offset, whatever the origin.
  std::int64_t Seek(std::int64_t offset, int origin) override {
    if (offset == 0 && origin == soFromCurrent) return at_;
    if (offset == 0 && origin == soFromEnd) return reported_;
    return at_ = offset;
  }
  void SetSize(std::int64_t) override {}

 private:
  std::string content_;
  std::int64_t reported_;
  std::int64_t at_ = 0;
};

}  // namespace

TEST(Stream, ReadToEndTakesWhatIsThereWhateverSizeIsReported) {
  std::string content;
  for (int i = 0; i < 20000; ++i) content += "line " + std::to_string(i) + "\r\n";
  // The claimed size is 0, 4096 (far below the roughly 250 KB of content) or -1, so a reader that
  // trusts the size would stop early or allocate wrongly.
  for (const std::int64_t reported : {std::int64_t{0}, std::int64_t{4096}, std::int64_t{-1}}) {
    SCOPED_TRACE(reported);
    TUnsizedStream stream(content, reported);
    EXPECT_EQ(ReadToEnd(stream), content);
    TUnsizedStream lines(content, reported);
    TStringList list;
    list.LoadFromStream(lines);
    EXPECT_EQ(list.Count(), 20000);
    // The last line loses its CR LF, and all 20000 lines arrive even though the stream claims a
    // different size.
    EXPECT_EQ(list[19999], u"line 19999");
  }
}

TEST(FileStream, AReadTheSystemRefusesRaisesAFileReadError) {
  // Opening this file succeeds, but the system refuses a read at offset 0 with EIO. The error must
  // come out as EFileReadError carrying that code and a message that names the file.
  TFileStream mem(u"/proc/self/mem", fmOpenRead);
  char byte = 0;
  try {
    mem.Read(&byte, 1);
    ADD_FAILURE() << "no exception";
  } catch (const EFileReadError& e) {
    EXPECT_EQ(e.ErrorCode(), EIO);
    EXPECT_TRUE(e.Message().starts_with(u"Datei /proc/self/mem kann nicht gelesen werden."));
  }
}
