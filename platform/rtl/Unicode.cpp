/*
 * Converts between UTF-8 bytes and UTF-16 String, and classifies code points with ICU's character
 * properties. TUtf8Decoder checks one sequence byte by byte, narrowing the allowed range of the
 * first continuation byte after certain leads. DecodeOne drives it, and Utf8ToString turns its
 * failure into U+FFFD while IsValidUtf8 turns it into false. CodePointAt joins surrogate pairs for
 * StringToUtf8, and AppendCodePoint splits code points above U+FFFF for Utf8ToString.
 */
#include "platform/rtl/Unicode.h"

#include <unicode/uchar.h>

namespace {

// Decodes one UTF-8 sequence at bytes[i]; returns the code point and advances i,
// or returns -1 and advances i by one byte for a malformed sequence.
long DecodeOne(std::string_view bytes, size_t& i) {
  TUtf8Decoder decoder;
  size_t end = i;
  // A refused lead leaves ok false so the loop never runs; input that ends early, e.g. a trailing
  // "E2 82", also fails.
  bool ok = decoder.Start(static_cast<unsigned char>(bytes[end++]));
  while (ok && decoder.NeedsMore()) ok = end < bytes.size() && decoder.Add(static_cast<unsigned char>(bytes[end++]));
  if (!ok) {
    // Only the lead is skipped, so the following bytes are tried again as new starts: "E2 41"
    // gives U+FFFD then 'A'.
    ++i;
    return -1;
  }
  i = end;
  return static_cast<long>(decoder.CodePoint());
}

}  // namespace

bool TUtf8Decoder::Start(uint32_t lead) {
  // Reset on each Start, because a previous sequence may have narrowed the range.
  low_ = 0x80;
  high_ = 0xBF;
  if (lead < 0x80) {
    need_ = 0;
    value_ = lead;
  } else if (lead >= 0xC2 && lead <= 0xDF) {
    need_ = 1;
    value_ = lead & 0x1F;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    need_ = 2;
    value_ = lead & 0x0F;
    // E0 followed by 80..9F would encode a code point below U+0800, which two bytes already hold.
    if (lead == 0xE0) low_ = 0xA0;   // no over-long forms
    if (lead == 0xED) high_ = 0x9F;  // no surrogates
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    need_ = 3;
    value_ = lead & 0x07;
    // F0 followed by 80..8F would encode a code point below U+10000.
    if (lead == 0xF0) low_ = 0x90;
    if (lead == 0xF4) high_ = 0x8F;  // nothing above U+10FFFF
  } else {
    need_ = 0;
    return false;
  }
  return true;
}

bool TUtf8Decoder::Add(uint32_t byte) {
  if (need_ == 0 || byte < low_ || byte > high_) return false;
  // For C3 A9, value starts at 0x03 and becomes 0x03 << 6 | 0x29 = 0xE9.
  value_ = value_ << 6 | (byte & 0x3F);
  --need_;
  // Only the first continuation byte has a narrowed range.
  low_ = 0x80;
  high_ = 0xBF;
  return true;
}

String Utf8ToString(std::string_view utf8) {
  String out;
  out.reserve(utf8.size());
  size_t i = 0;
  while (i < utf8.size()) {
    long cp = DecodeOne(utf8, i);
    AppendCodePoint(out, cp < 0 ? U'\uFFFD' : static_cast<char32_t>(cp));
  }
  return out;
}

char32_t CodePointAt(std::u16string_view text, size_t index, size_t& units) {
  char32_t c = text[index];
  units = 1;
  if (c >= 0xD800 && c <= 0xDBFF && index + 1 < text.size() && text[index + 1] >= 0xDC00 && text[index + 1] <= 0xDFFF) {
    units = 2;
    // For D83D DE00, the result is 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
    return 0x10000 + ((c - 0xD800) << 10) + (text[index + 1] - 0xDC00);
  }
  return c;
}

void AppendCodePoint(String& s, char32_t c) {
  if (c < 0x10000) {
    s.push_back(static_cast<Char>(c));
    return;
  }
  c -= 0x10000;
  // For 0x1F600, c is 0xF600: the high unit is 0xD800 + 0x3D = 0xD83D, and the low unit is 0xDC00
  // + 0x200 = 0xDE00.
  s.push_back(static_cast<Char>(0xD800 + (c >> 10)));
  s.push_back(static_cast<Char>(0xDC00 + (c & 0x3FF)));
}

std::string StringToUtf8(const String& s) {
  std::string out;
  out.reserve(s.size());
  for (size_t i = 0, units = 1; i < s.size(); i += units) {
    unsigned long cp = CodePointAt(s, i, units);
    // A lone surrogate comes back from CodePointAt as itself and has no UTF-8 form.
    if (cp >= 0xD800 && cp <= 0xDFFF) cp = 0xFFFD;
    if (cp < 0x80) {
      out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
      out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
      out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
      out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
      out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
      out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
      out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
  }
  return out;
}

bool IsValidUtf8(std::string_view bytes) {
  size_t i = 0;
  while (i < bytes.size()) {
    // ASCII bytes skip the decoder.
    if ((bytes[i] & 0x80) == 0) {
      ++i;
    } else if (DecodeOne(bytes, i) < 0) {
      return false;
    }
  }
  return true;
}

bool IsInvisibleFormatting(char32_t codePoint) {
  return u_hasBinaryProperty(static_cast<UChar32>(codePoint), UCHAR_DEFAULT_IGNORABLE_CODE_POINT);
}

bool IsWordCharacter(char32_t codePoint) {
  if (codePoint == U'_') return true;
  return (U_GET_GC_MASK(static_cast<UChar32>(codePoint)) & (U_GC_L_MASK | U_GC_M_MASK | U_GC_ND_MASK)) != 0;
}

bool IsLetter(char32_t codePoint) { return u_isalpha(static_cast<UChar32>(codePoint)); }

bool IsDecimalDigit(char32_t codePoint) { return u_isdigit(static_cast<UChar32>(codePoint)); }

bool IsUpperCase(char32_t codePoint) { return u_isUUppercase(static_cast<UChar32>(codePoint)); }

bool IsWhiteSpace(char32_t codePoint) { return u_isUWhiteSpace(static_cast<UChar32>(codePoint)); }

bool IsOpeningBracketOrQuote(char32_t codePoint) {
  if (codePoint == U'"' || codePoint == U'\'') return true;
  // Both initial and final quote categories count, so a closing "”" is accepted as well.
  return (U_GET_GC_MASK(static_cast<UChar32>(codePoint)) & (U_GC_PS_MASK | U_GC_PI_MASK | U_GC_PF_MASK)) != 0;
}
