// Where, in a laid-out document, a page's end may move up beside another flow.
//
// Drawn in document order, a section that ends the page where it stands (a forced break, a
// block or table that moves to the next page whole, a table row, a line taller than a page)
// may end it above lines that were drawn before it beside it: in a float, in a table cell to
// its left, in a cell that spans its row, or in the flow beside a float it sits in. Elsewhere
// a page's end only moves up before anything below it is drawn. The page loop collects these
// places once per layout, from every section (TSectionBase::NoteBreaks), and decides the end
// of a page that reaches one before it draws the page.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

class TBreaksBesideFlows {
 public:
  explicit TBreaksBesideFlows(int32_t pageHeight) : pageHeight_(pageHeight) {}

  // The height of the pages: a line at least that tall is drawn across a page's bottom.
  int32_t PageHeight() const { return pageHeight_; }
  // A section from top to bottom may end the page somewhere in it. beside: it lies in a float
  // or a table cell that has other cells beside it.
  void Breaker(int64_t top, int64_t bottom, bool beside);
  // A float from top to bottom: the flow beside it may end the page.
  void Float(int64_t top, int64_t bottom);
  // A forced page break at y (page-break-before or -after), wherever it stands.
  void ForcedBreak(int64_t y) { forced_.push_back(y); }
  // After the walk: the places where the end may move up beside another flow.
  void Finish();
  // Whether the part of the document from top to bottom holds such a place.
  bool Reaches(int64_t top, int64_t bottom) const;
  // Whether a forced break stands at y.
  bool ForcedAt(int64_t y) const;
  // The highest forced break below top and above bottom; bottom when there is none.
  int64_t FirstForcedBreak(int64_t top, int64_t bottom) const;

 private:
  using TSpan = std::pair<int64_t, int64_t>;
  // Sorted by top, overlapping spans joined.
  static std::vector<TSpan> Joined(std::vector<TSpan> spans);
  static bool Meets(const std::vector<TSpan>& joined, int64_t top, int64_t bottom);

  int32_t pageHeight_;
  std::vector<TSpan> inFlow_, floats_, beside_;
  std::vector<int64_t> forced_;  // sorted once the walk is done
};
