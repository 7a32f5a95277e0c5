#include "platform/office/CellNumber.h"

#include <cstdlib>
#include <string>

#include "platform/rtl/FormatSettings.h"

namespace {

bool IsDigit(Char c) { return c >= u'0' && c <= u'9'; }

}  // namespace

bool CellTextNumber(const String& text, double& value) {
  constexpr size_t kMaxDigits = 15;
  const Char separator = FormatSettings().DecimalSeparator;
  size_t i = 0;
  std::string number;  // in the C convention, for strtod
  if (i < text.size() && text[i] == u'-') number += text[i++];
  const size_t wholeStart = i;
  while (i < text.size() && IsDigit(text[i])) number += static_cast<char>(text[i++]);
  const size_t wholeDigits = i - wholeStart;
  if (wholeDigits == 0 || (wholeDigits > 1 && text[wholeStart] == u'0')) return false;
  size_t fractionDigits = 0;
  if (i < text.size() && text[i] == separator) {
    number += '.';
    ++i;
    while (i < text.size() && IsDigit(text[i])) {
      number += static_cast<char>(text[i++]);
      ++fractionDigits;
    }
    if (fractionDigits == 0) return false;
  }
  if (i != text.size() || wholeDigits + fractionDigits > kMaxDigits) return false;
  value = std::strtod(number.c_str(), nullptr);
  return true;
}
