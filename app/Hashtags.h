// Reading the hashtags out of an activity-search answer.
#pragma once

#include <vector>

#include "platform/rtl/Types.h"

// The hashtags of the posts' texts in the answer, in order, repeats included. The texts are
// the string values of the members "title", "content", "originalContent" and "annotation",
// at any depth of the JSON answer; the answer's other values ("kind": "plus#activityFeed",
// identifiers, addresses) hold none, and an answer that is no JSON holds none. A text is read
// as a reader sees it: its HTML tags (and so a link's target) are no text, and its character
// references ("&#39;", "&quot;", "&nbsp;", "&auml;") stand for their characters. A hashtag is
// "#" and the word characters after it (letters of any script, combining marks, decimal
// digits, the underscore; the first of them no mark, so the keycap "#️⃣" is none), where the
// "#" starts a word: at the start, after white space or after an opening bracket or a quote;
// a "#" inside an address (a link's visible text "r.html#brot") or a word starts none.
std::vector<String> HashtagsOf(const String& answer);
