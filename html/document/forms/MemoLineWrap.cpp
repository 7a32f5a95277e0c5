#include "html/document/forms/MemoLineWrap.h"

#include <algorithm>

#include "platform/gdi/canvas/Canvas.h"

void AppendWrappedLine(TCanvas& canvas, const String& line, int room, std::vector<String>& pieces) {
  // A text is as wide as the sum of its characters' advances, so the running extents of the
  // line give the width of any part of it.
  const std::vector<int> extents = canvas.TextFit(line, -1).PartialExtents;
  const size_t n = line.size();
  auto width = [&extents](size_t from, size_t to) {
    return (to > 0 ? extents[to - 1] : 0) - (from > 0 ? extents[from - 1] : 0);
  };
  size_t start = 0;
  while (width(start, n) > room) {
    size_t fit = 1;
    while (start + fit < n && width(start, start + fit + 1) <= room) ++fit;
    size_t cut = fit;
    for (size_t i = std::min(start + fit, n - 1); i > start; --i)
      if (line[i] == u' ') {
        cut = i + 1 - start;
        break;
      }
    pieces.push_back(line.substr(start, cut));
    start += cut;
  }
  pieces.push_back(line.substr(start));
}
