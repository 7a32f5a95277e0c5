// The entries of the URL and keyword lists, as they enter a list.
#pragma once

#include <unordered_set>
#include <vector>

#include "platform/rtl/Types.h"

class TStrings;

// The text a list keeps of an entry: without the white space around it (blanks, tabs,
// no-break spaces, line ends and other control characters); "" when it holds nothing else.
String ListEntryText(const String& entry);

// A list's entries in the order they came: each as ListEntryText gives it; an empty one is
// dropped, and one that the list holds already (the same text, case counts) is not added
// again.
class TListEntries {
 public:
  // Adds the entry; false when it was dropped.
  bool Add(const String& entry);
  const std::vector<String>& Items() const { return items_; }
  int Count() const { return static_cast<int>(items_.size()); }

 private:
  std::vector<String> items_;
  std::unordered_set<String> listed_;
};

// The lines of a list that the user typed (a memo), as a list keeps them.
TListEntries ListEntriesOf(const TStrings& lines);
