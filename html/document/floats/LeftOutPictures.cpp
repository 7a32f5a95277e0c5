/*
 * Records each left-out picture once, by its source; a later reason for the same source is
 * dropped.
 */
#include "html/document/floats/LeftOutPictures.h"

#include <algorithm>

void TLeftOutPictures::Note(const String& source, const String& reason) {
  if (std::none_of(items_.begin(), items_.end(), [&source](const TItem& item) { return item.Source == source; }))
    items_.push_back({source, reason});
}
