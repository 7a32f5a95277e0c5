// Which cell texts a worksheet holds as numbers.
#pragma once

#include "platform/rtl/Types.h"

// True, with the value, when the text is a plain decimal number in the format settings'
// convention: an optional "-", whole digits without a leading zero (except "0" itself) and
// optionally the decimal separator with digits after it ("165", "-3", "1,5", "0,25"). Up to
// 15 digits, which a double holds exactly. Anything else stays text: a leading zero
// ("0042"), a thousands separator, blanks, a "+", an exponent, a point where the
// convention has a comma (German "1.5" is no number but a date to a spreadsheet program).
bool CellTextNumber(const String& text, double& value);
