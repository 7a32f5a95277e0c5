/*
 * Turns each inline box record's source range into a cursor range on the first StartOf or EndOf
 * after NeedsConverting is set. While parsing, it also hands box sides to text sections in source
 * order.
 */
#include "html/document/model/InlineList.h"

#include <algorithm>

#include "html/document/model/Document.h"

void TInlineList::Convert() {
  for (int i = 0; i < Count(); ++i) {
    InlineRec& rec = *Items(i);
    rec.StartCursor = Document->SourceToCursor(rec.StartSource, false);
    rec.EndCursor = rec.EndSource < 0 ? OpenEndCursor : Document->SourceToCursor(rec.EndSource, false);
    // An empty range is widened one cursor back: a start and end both at 40 become 39 to 40.
    if (rec.StartCursor == rec.EndCursor) --rec.StartCursor;
  }
  NeedsConverting = false;
}

int TInlineList::StartOf(int index) {
  if (index < 0 || index >= Count()) return NothingFollows;
  if (NeedsConverting) Convert();
  return Items(index)->StartCursor;
}

int TInlineList::EndOf(int index) {
  if (index < 0 || index >= Count()) return NothingFollows;
  if (NeedsConverting) Convert();
  return Items(index)->EndCursor;
}

void TInlineList::NoteEnded(int index) {
  if (index < 0 || index >= Count()) return;
  // Grows the flags to the list's size, so records added since then start unflagged; a second call
  // for the same record is ignored.
  if (endNoted_.size() < static_cast<size_t>(Count())) endNoted_.resize(static_cast<size_t>(Count()), false);
  if (endNoted_[static_cast<size_t>(index)]) return;
  endNoted_[static_cast<size_t>(index)] = true;
  pendingEnds_.push_back(index);
}

std::vector<TBoxSideClaim> TInlineList::ClaimSides(int lastSource) {
  std::vector<TBoxSideClaim> claims;
  for (; nextStart_ < Count() && Items(nextStart_)->StartSource <= lastSource; ++nextStart_)
    claims.push_back({nextStart_, true, Items(nextStart_)->StartSource});
  // An end is claimed after its start (a record ended before its start was claimed waits).
  std::erase_if(pendingEnds_, [&](int index) {
    const InlineRec& rec = *Items(index);
    // The end waits while its start is unclaimed (index at or past nextStart_) or while it lies
    // beyond this section.
    if (index >= nextStart_ || rec.EndSource > lastSource) return false;
    claims.push_back({index, false, rec.EndSource});
    return true;
  });
  return claims;
}
