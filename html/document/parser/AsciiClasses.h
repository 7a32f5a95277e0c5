// The ASCII character classes of HTML's tokenizer: letters, digits and the blanks between
// attributes.
#pragma once

#include "platform/rtl/Types.h"

inline bool IsAsciiLetter(Char c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); }
inline bool IsAsciiDigit(Char c) { return c >= u'0' && c <= u'9'; }
inline bool IsHtmlBlank(Char c) { return c == 9 || c == 10 || c == 12 || c == 13 || c == u' '; }
