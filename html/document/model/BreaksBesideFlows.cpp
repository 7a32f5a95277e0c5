/*
 * Collects vertical spans and forced break positions during one walk over the laid-out sections,
 * then Finish turns them into one sorted, merged list. Breaker and Float only append, raising
 * bottom to at least top. Finish must run once, after the walk and before Reaches,
 * FirstForcedBreak or ForcedAt, because those binary-search vectors that Finish sorts and merges.
 * An in-flow breaker counts only where it overlaps a float.
 */
#include "html/document/model/BreaksBesideFlows.h"

#include <algorithm>

void TBreaksBesideFlows::Breaker(int64_t top, int64_t bottom, bool beside) {
  (beside ? beside_ : inFlow_).emplace_back(top, std::max(top, bottom));
}

void TBreaksBesideFlows::Float(int64_t top, int64_t bottom) { floats_.emplace_back(top, std::max(top, bottom)); }

// Sorts by top, then folds each span into the previous one when it starts at or before that one's
// end, so touching spans merge too: (0,5),(5,8),(10,12) become (0,8),(10,12).
std::vector<TBreaksBesideFlows::TSpan> TBreaksBesideFlows::Joined(std::vector<TSpan> spans) {
  std::sort(spans.begin(), spans.end());
  std::vector<TSpan> joined;
  for (const TSpan& span : spans) {
    if (!joined.empty() && span.first <= joined.back().second)
      joined.back().second = std::max(joined.back().second, span.second);
    else
      joined.push_back(span);
  }
  return joined;
}

bool TBreaksBesideFlows::Meets(const std::vector<TSpan>& joined, int64_t top, int64_t bottom) {
  // The first span that ends at or below top; it meets the part when it starts above bottom.
  const auto it = std::lower_bound(joined.begin(), joined.end(), top,
                                   [](const TSpan& span, int64_t y) { return span.second < y; });
  return it != joined.end() && it->first <= bottom;
}

void TBreaksBesideFlows::Finish() {
  floats_ = Joined(std::move(floats_));
  // A section in the flow ends a page beside a float when the two share some height.
  for (const TSpan& span : inFlow_)
    if (Meets(floats_, span.first, span.second)) beside_.push_back(span);
  inFlow_.clear();
  floats_.clear();
  beside_ = Joined(std::move(beside_));
  std::sort(forced_.begin(), forced_.end());
}

bool TBreaksBesideFlows::Reaches(int64_t top, int64_t bottom) const { return Meets(beside_, top, bottom); }

int64_t TBreaksBesideFlows::FirstForcedBreak(int64_t top, int64_t bottom) const {
  // upper_bound skips a break exactly at top, and a break exactly at bottom is not taken: with
  // breaks at 100 and 200, (100, 300) gives 200 and (100, 150) gives 150.
  const auto it = std::upper_bound(forced_.begin(), forced_.end(), top);
  return it != forced_.end() && *it < bottom ? *it : bottom;
}

bool TBreaksBesideFlows::ForcedAt(int64_t y) const { return std::binary_search(forced_.begin(), forced_.end(), y); }
