// Names for the cases of parameterized tests, so that a test list and a failure say which
// case it was instead of showing the bytes of the parameter. GoogleTest accepts only
// letters, digits and '_' in a name, and every name of a suite must be unique.
#pragma once

#include <cctype>
#include <cstddef>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

// label with CR and LF spelled out and every other character that is not a letter or digit
// turned into '_'.
inline std::string CaseLabel(std::string_view label) {
  std::string name;
  for (char c : label) {
    if (c == '\r') name += "CR";
    else if (c == '\n') name += "LF";
    else name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
  }
  return name;
}

// CaseLabel followed by '_' and the case's index (which keeps the names unique).
inline std::string CaseName(std::string_view label, size_t index) {
  return CaseLabel(label) + "_" + std::to_string(index);
}

// text with CR, LF and tab written as \r, \n and \t and every other byte outside printable
// ASCII as \xHH: a parameter's text as a test list prints it, on one line.
inline std::string EscapedText(std::string_view text) {
  static const char digits[] = "0123456789ABCDEF";
  std::string out;
  for (char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '\r') out += "\\r";
    else if (c == '\n') out += "\\n";
    else if (c == '\t') out += "\\t";
    else if (byte < 0x20 || byte >= 0x7F) out += std::string("\\x") + digits[byte >> 4] + digits[byte & 15];
    else out += c;
  }
  return out;
}

// The name generator for a suite whose parameter prints readably (a PrintTo beside its
// type): the printed parameter made a case name.
struct PrintedCaseName {
  template <class T>
  std::string operator()(const testing::TestParamInfo<T>& info) const {
    return CaseName(testing::PrintToString(info.param), info.index);
  }
};
