/*
 * Keeps the trimmed blacklist entries in a hash set, and Contains trims each word the same way.
 */
#include "app/WordFilters.h"

#include "app/ListEntries.h"

TBlacklist::TBlacklist(const TStrings& lines) {
  const TListEntries words = ListEntriesOf(lines);
  words_.insert(words.Items().begin(), words.Items().end());
}

bool TBlacklist::Contains(const String& word) const { return words_.count(ListEntryText(word)) != 0; }
