// The figures of a service's JSON answer, each found under its member names.
#pragma once

#include <optional>
#include <vector>

#include "platform/rtl/Types.h"

class TqxJSONbase;

// Where a figure stands in an answer: the member names from the root down; a list met on
// the way stands for its first element ({"data": [{"like_count": 3}]}).
using TAnswerPath = std::vector<const char16_t*>;

// The figure at the path as a cell shows it: a number as its decimal text ("1200", "1,5"),
// a string trimmed. None where the answer holds no value there: the member is missing, or
// its value is null, an empty string, a truth value, an object or a list.
std::optional<String> AnswerFigure(const TqxJSONbase& root, const TAnswerPath& path);

// The path as the caption names it: "Facebook" > "like_count".
String AnswerPathText(const TAnswerPath& path);
