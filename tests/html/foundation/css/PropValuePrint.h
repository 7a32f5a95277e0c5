// Readable property values in test messages.
#pragma once

#include <ostream>

#include "html/foundation/css/PropValue.h"
#include "platform/rtl/Unicode.h"

// Called by gtest to show a TPropValue in failure messages; it checks for empty, int, real and
// translucent in that order and quotes any other value as text.
inline void PrintTo(const TPropValue& value, std::ostream* os) {
  if (value.IsEmpty()) *os << "(empty)";
  else if (value.IsInt()) *os << value.AsInt();
  else if (value.IsReal()) *os << value.AsReal();
  else if (value.IsTranslucent()) *os << value.AsTranslucent().Colour << " alpha " << int(value.AsTranslucent().Alpha);
  else *os << '"' << StringToUtf8(value.AsText()) << '"';
}
