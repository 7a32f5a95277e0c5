#include "platform/gdi/geometry/StretchPart.h"

#include <cstdint>
#include <numeric>

namespace {

struct TSpan {
  int64_t SourceFrom, SourceTo, DestFrom, DestTo;
};

// One direction: source [s0, s1) onto destination [d0, d1), the visible [v0, v1). A source
// step of q pixels covers exactly p destination pixels (q / p is the scale in lowest terms),
// so parts that begin and end on whole steps map onto whole pixels.
std::optional<TSpan> VisibleSpan(int64_t s0, int64_t s1, int64_t d0, int64_t d1, int64_t v0, int64_t v1) {
  const int64_t sourceLength = s1 - s0, destLength = d1 - d0;
  const int64_t from = std::max(v0, d0), to = std::min(v1, d1);
  if (sourceLength <= 0 || destLength <= 0 || from >= to) return std::nullopt;
  const int64_t common = std::gcd(sourceLength, destLength);
  const int64_t q = sourceLength / common, p = destLength / common;
  const int64_t firstStep = (from - d0) / p, endStep = (to - d0 + p - 1) / p;
  return TSpan{s0 + firstStep * q, s0 + endStep * q, d0 + firstStep * p, d0 + endStep * p};
}

}  // namespace

std::optional<TStretchPart> VisibleStretchPart(const TRect& source, const TRect& dest, const TRect& visible) {
  const auto across = VisibleSpan(source.Left, source.Right, dest.Left, dest.Right, visible.Left, visible.Right);
  const auto down = VisibleSpan(source.Top, source.Bottom, dest.Top, dest.Bottom, visible.Top, visible.Bottom);
  if (!across || !down) return std::nullopt;
  // Every edge lies between the whole drawing's edges, so each fits in an int.
  return TStretchPart{
      {static_cast<int>(across->SourceFrom), static_cast<int>(down->SourceFrom), static_cast<int>(across->SourceTo),
       static_cast<int>(down->SourceTo)},
      {static_cast<int>(across->DestFrom), static_cast<int>(down->DestFrom), static_cast<int>(across->DestTo),
       static_cast<int>(down->DestTo)}};
}
