// The documents of TablePagingDocuments.h and PageTakingDocuments.h paged as the export
// pages them, at full size (blocks keeping the page's width) and as "Scale to fit" lays them
// out (widened to their content, the page as much taller as the content is wider than the
// page): every page is drawn once.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "html/document/paging/PageRenderer.h"
#include "tests/html/document/parser/ParsedDocument.h"
#include "tests/support/html/PageTakingDocuments.h"
#include "tests/support/html/TablePagingDocuments.h"

namespace {

// The printable area of the document's paper in pixels at 96 per inch.
TSize PrintablePixels(const TPagedDocument& document) {
  // A4 and A5, upright, in points.
  const double papers[2][2] = {{595.28, 841.89}, {419.53, 595.28}};
  const double* paper = papers[document.Paper == 1 ? 1 : 0];
  const double width = document.Landscape ? paper[1] : paper[0], height = document.Landscape ? paper[0] : paper[1];
  const double margins = 2 * document.Margin * 72 / 2.54;
  return {static_cast<int>(std::lround((width - margins) * 96 / 72)),
          static_cast<int>(std::lround((height - margins) * 96 / 72))};
}

TEST(TablePagingDraws, EachPageIsDrawnOnce) {
  std::vector<TPagedDocument> documents = AllTablePagingDocuments();
  for (TPagedDocument& document : AllPageTakingDocuments()) documents.push_back(std::move(document));
  for (const TPagedDocument& document : documents)
    for (const bool scaleToFit : {false, true}) {
      SCOPED_TRACE(document.Name + (scaleToFit ? ", Scale to fit" : ", full size"));
      ASSERT_LE(document.Paper, 1) << "a paper of its own";
      TParsedDocument parsed(PagedHtml(document.Body));
      parsed.Parse();
      const TSize printable = PrintablePixels(document);
      int width = printable.cx, height = printable.cy, scrollWidth = 0, cursor = 0;
      parsed.document.DoLogic(parsed.document.MeasureCanvas(), 0, width, height, scrollWidth, cursor);
      if (scaleToFit) {
        const int needed = TPageRenderer(parsed.document, width, height).Measure().cx;
        if (needed > width) {
          height = static_cast<int>(std::lround(static_cast<double>(height) * needed / width));
          width = needed;
        }
      }
      TPageRenderer renderer(parsed.document, width, height,
                             scaleToFit ? TPageBlockWidth::WidenToContent : TPageBlockWidth::KeepPageWidth);
      int pages = 0;
      while (renderer.NextPage()) ++pages;
      EXPECT_GE(pages, 1);
      EXPECT_EQ(renderer.PageDraws(), pages);
    }
}

}  // namespace
