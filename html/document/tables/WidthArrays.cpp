#include "html/document/tables/WidthArrays.h"

#include <algorithm>
#include <cstdint>

#include "html/foundation/css/DocumentLimits.h"

int SumRange(const IntArray& values, int first, int last) {
  int64_t sum = 0;
  for (int i = std::max(first, 0); i <= last && i < static_cast<int>(values.size()); ++i) sum += values[i];
  return ClampFlowX(sum);
}

int SumAll(const IntArray& values) { return SumRange(values, 0, static_cast<int>(values.size()) - 1); }

IntArray SubtractArrays(const IntArray& a, const IntArray& b) {
  IntArray result(std::min(a.size(), b.size()));
  for (size_t i = 0; i < result.size(); ++i) result[i] = a[i] - b[i];
  return result;
}

void FillRange(IntArray& values, int value, int first, int last) {
  for (int i = std::max(first, 0); i <= last && i < static_cast<int>(values.size()); ++i) values[i] = value;
}

void FillAll(IntArray& values, int value) { std::fill(values.begin(), values.end(), value); }

void CountKinds(std::array<int, 4>& counts, const TWidthTypeArray& kinds, int first, int last) {
  counts.fill(0);
  for (int i = std::max(first, 0); i <= last && i < static_cast<int>(kinds.size()); ++i) ++counts[kinds[i]];
}

namespace {
// The sum of the values in first..last whose column kind passes the test, held like SumRange.
template <class Test>
int SumWhere(const TWidthTypeArray& kinds, const IntArray& values, int first, int last, Test test) {
  int64_t sum = 0;
  for (int i = std::max(first, 0); i <= last && i < static_cast<int>(kinds.size()); ++i)
    if (test(kinds[i])) sum += values[i];
  return ClampFlowX(sum);
}
}  // namespace

int SumOfKind(TWidthType kind, const TWidthTypeArray& kinds, const IntArray& values, int first, int last) {
  return SumWhere(kinds, values, first, last, [kind](TWidthType k) { return k == kind; });
}

int SumOfOtherKinds(TWidthType kind, const TWidthTypeArray& kinds, const IntArray& values, int first, int last) {
  return SumWhere(kinds, values, first, last, [kind](TWidthType k) { return k != kind; });
}

namespace {
// a / b rounded to the nearest integer, halves away from zero (b > 0). The product of a
// running weight sum and a total takes more than 64 bits: thousands of columns weighted by
// their widths of up to 2^27 pixels, or by relative weights of up to 2^31.
int64_t RoundedDivide(__int128 a, int64_t b) {
  return static_cast<int64_t>(a >= 0 ? (a + b / 2) / b : -((-a + b / 2) / b));
}
}  // namespace

IntArray ShareByWeights(const std::vector<int>& columns, const IntArray& weights, int total) {
  const size_t n = columns.size();
  IntArray shares(n, 0);
  if (n == 0) return shares;
  int64_t weightSum = 0;
  for (int w : weights) weightSum += w;
  const bool equal = weightSum <= 0;
  if (equal) weightSum = static_cast<int64_t>(n);
  int64_t cumulative = 0, given = 0;
  for (size_t k = n; k-- > 1;) {
    cumulative += equal ? 1 : weights[k];
    const int64_t upTo = RoundedDivide(static_cast<__int128>(cumulative) * total, weightSum);
    shares[k] = static_cast<int>(upTo - given);
    given = upTo;
  }
  shares[0] = static_cast<int>(total - given);
  return shares;
}
