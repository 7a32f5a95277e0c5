// Reading the hashtags out of an activity-search answer.
#pragma once

#include <vector>

#include "platform/rtl/Types.h"

// The hashtags of the answer in order, repeats included, each as "#" and the word
// characters after it (letters of any script, combining marks, decimal digits, the
// underscore). The answer's JSON escapes are undone first ("#br\u00f6tchen" is
// "#brötchen"); the "#" of a character reference ("&#39;", "&#x27;") starts none.
std::vector<String> HashtagsOf(const String& answer);
