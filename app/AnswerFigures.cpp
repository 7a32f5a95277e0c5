/*
 * Walks a parsed JSON answer down a path of member names and gives the value found there as cell
 * text, if it is a finite number or a non-empty trimmed string; AnswerPathText names the same path
 * for captions.
 */
#include "app/AnswerFigures.h"

#include <cmath>
#include <cstdint>

#include "json/QxJSONValues.h"
#include "platform/rtl/FloatText.h"
#include "platform/rtl/IntConvert.h"
#include "platform/rtl/StrUtils.h"

namespace {

String NumberText(long double number) {
  constexpr long double kExactInteger = 9007199254740992.0L;  // 2^53
  // Whole numbers up to 2^53 in size are exact in a double and fit int64, so 1200.0 prints as
  // "1200"; 1.5 or 1e20 go through FloatToStr.
  if (number == std::trunc(number) && std::fabs(number) <= kExactInteger) return IntToStr(static_cast<int64_t>(number));
  return FloatToStr(static_cast<double>(number));
}

}  // namespace

std::optional<String> AnswerFigure(const TqxJSONbase& root, const TAnswerPath& path) {
  const TqxJSONbase* value = &root;
  for (const char16_t* name : path) {
    // Only one list level is stepped into per name, so a list of lists fails at the object check
    // below.
    if (value->ValueKind() == jsList) value = value->ChildAt(0);
    if (!value || value->ValueKind() != jsObject) return std::nullopt;
    value = static_cast<const TqxJSONobject*>(value)->MemberByName(name);
    if (!value) return std::nullopt;
  }
  switch (value->ValueKind()) {
    case jsNumber: {
      const long double number = static_cast<const TqxJSONnumber*>(value)->NumberValue;
      if (!std::isfinite(number)) return std::nullopt;
      return NumberText(number);
    }
    case jsString: {
      String text = Trim(static_cast<const TqxJSONstring*>(value)->StringValue);
      if (text.empty()) return std::nullopt;
      return text;
    }
    default:
      return std::nullopt;
  }
}

String AnswerPathText(const TAnswerPath& path) {
  String text;
  for (const char16_t* name : path) text += (text.empty() ? u"\"" : u" > \"") + String(name) + u"\"";
  return text;
}
