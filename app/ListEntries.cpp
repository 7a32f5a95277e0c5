/*
 * Trims entries and collects them in arrival order; a set of the kept texts lets Add refuse empty
 * entries and repeats.
 */
#include "app/ListEntries.h"

#include "platform/rtl/Strings.h"
#include "platform/rtl/Unicode.h"

namespace {

// Every character up to the blank counts as blank, so tabs, line ends and other control characters
// are trimmed too.
bool IsBlankAroundEntry(Char c) { return c <= u' ' || IsWhiteSpace(c); }

}  // namespace

String ListEntryText(const String& entry) {
  size_t begin = 0;
  size_t end = entry.size();
  while (begin < end && IsBlankAroundEntry(entry[begin])) ++begin;
  while (end > begin && IsBlankAroundEntry(entry[end - 1])) --end;
  return entry.substr(begin, end - begin);
}

bool TListEntries::Add(const String& entry) {
  String text = ListEntryText(entry);
  if (text.empty() || !listed_.insert(text).second) return false;
  items_.push_back(std::move(text));
  return true;
}

TListEntries ListEntriesOf(const TStrings& lines) {
  TListEntries entries;
  for (int i = 0; i < lines.Count(); ++i) entries.Add(lines.Get(i));
  return entries;
}
