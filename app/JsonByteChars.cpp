/*
 * Widens each UTF-8 byte of the text into one character, so "ä" becomes two.
 */
#include "app/JsonByteChars.h"

#include <string>

#include "platform/rtl/Unicode.h"

String Utf8ByteChars(const String& text) {
  const std::string utf8 = StringToUtf8(text);
  String bytes;
  bytes.reserve(utf8.size());
  for (unsigned char c : utf8) bytes += static_cast<char16_t>(c);
  return bytes;
}
