// Reading the hashtags out of an activity-search answer.
#pragma once

#include <vector>

#include "platform/rtl/Types.h"

// The hashtags of the posts' texts in the answer, in order, repeats included. The texts are
// the string values of the members "title", "content", "originalContent" and "annotation",
// at any depth of the JSON answer; the answer's other values ("kind": "plus#activityFeed",
// identifiers, addresses) hold none, and an answer that is no JSON holds none. A hashtag is
// "#" and the word characters after it (letters of any script, combining marks, decimal
// digits, the underscore); the "#" of a character reference ("&#39;", "&#x27;") starts none.
std::vector<String> HashtagsOf(const String& answer);
