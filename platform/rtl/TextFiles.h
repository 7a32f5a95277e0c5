// The rule by which every text file of the program is read and written.
//
// Reading: a byte-order mark selects UTF-8 (EF BB BF), UTF-16 little endian (FF FE) or
// UTF-16 big endian (FE FF); the mark is not part of the text. Without a mark the bytes are
// UTF-8 when they are well-formed UTF-8 and not plain ASCII (the machine's own code page on
// Linux, what its editors write); any other bytes are code page 1252.
// Writing: code page 1252 without a mark when 1252 holds every character of the text and
// those bytes read back as the same text (they neither begin like a mark nor form UTF-8
// beyond ASCII); otherwise UTF-8 with its mark, so that nothing is lost.
#pragma once

#include <string>
#include <string_view>

#include "platform/rtl/Types.h"

String DecodeTextFileBytes(std::string_view bytes);
std::string EncodeTextFileBytes(const String& text);

// True when bytes that carry no byte-order mark and declare no encoding are read as UTF-8:
// they are well-formed UTF-8 and hold at least one character beyond ASCII. The one test of
// that rule for text files, HTML documents, style sheets, sitemaps and web answers.
bool IsUnmarkedUtf8(std::string_view bytes);
