// The German collation behind AnsiCompareText (case-insensitive, secondary strength) and
// AnsiCompareStr (case-sensitive, tertiary strength), one per thread.
#pragma once

#include <unicode/coll.h>

// Raises std::bad_alloc when there is no room to make it.
icu::Collator& GermanCollator(bool caseSensitive);
