// The rule by which every text file of the program is read and written.
//
// Reading: a byte-order mark selects UTF-8 (EF BB BF), UTF-16 little endian (FF FE) or
// UTF-16 big endian (FE FF); the mark is not part of the text. Without a mark the bytes are
// UTF-8 when they are well-formed UTF-8 and not plain ASCII (the machine's own code page on
// Linux, what its editors write); any other bytes are code page 1252.
// Writing a new file: code page 1252 without a mark when 1252 holds every character of the
// text and those bytes read back as the same text (they neither begin like a mark nor form
// UTF-8 beyond ASCII); otherwise UTF-8 with its mark, so that nothing is lost.
// Writing back a file that was read: in the encoding it was read in (see TTextFileLines).
#pragma once

#include <list>
#include <optional>
#include <string>
#include <string_view>

#include "platform/rtl/Types.h"

String DecodeTextFileBytes(std::string_view bytes);
std::string EncodeTextFileBytes(const String& text);

// True when bytes that carry no byte-order mark and declare no encoding are read as UTF-8:
// they are well-formed UTF-8 and hold at least one character beyond ASCII. The one test of
// that rule for text files, HTML documents, style sheets, sitemaps and web answers.
bool IsUnmarkedUtf8(std::string_view bytes);

// How a text file's bytes are read: the code page (CP_ANSI, CP_UTF8, CP_UTF16LE or
// CP_UTF16BE) and whether a byte-order mark stands first.
struct TTextFileEncoding {
  int codePage;
  bool marked;
  bool operator==(const TTextFileEncoding&) const = default;
};
TTextFileEncoding TextFileEncodingOf(std::string_view bytes);

// One line of a text file: its text, its line end ("\r\n", "\n", "\r", or empty for a last
// line without one) and, for a line as it was read, the bytes both were read from. A line
// whose text or end changes must drop its bytes (Changed).
struct TTextFileLine {
  String text;
  String end;
  std::optional<std::string> bytes;
  void Changed() { bytes.reset(); }
};

// The lines of a text file, kept so that writing the file back changes the bytes of the
// lines that changed only: the file keeps the encoding it was read in (its mark too), each
// line that kept its bytes is written as them, and a changed or new line is written in the
// file's encoding. Where that cannot be (a file of code page 1252 given a character that
// 1252 does not hold, or lines whose bytes would read back as another text), the whole text
// is written as a new file is (EncodeTextFileBytes), so that nothing is lost.
class TTextFileLines {
 public:
  // No lines; written as a new file.
  TTextFileLines() = default;
  // The lines of the file's bytes, each read from its own bytes in the file's encoding.
  explicit TTextFileLines(std::string_view bytes);

  // Replaces the lines with those of the text; they have no bytes (the encoding stays).
  void SetText(const String& text);
  String Text() const;
  std::string Bytes() const;

  std::list<TTextFileLine> Lines;
  // How the file was read; none for a new file.
  std::optional<TTextFileEncoding> Encoding;
};
