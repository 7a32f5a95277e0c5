// Documents converted to PDF as the export window saves them, at full size and with "Scale
// to fit", on their paper with their margins, and checked word by word (PagingFaults) as
// poppler's pdftotext reads the file.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "tests/export/ExportTestPages.h"
#include "tests/export/ViewerToPdfFixture.h"
#include "tests/support/PdfWords.h"
#include "tests/support/html/PagedDocument.h"

class PagedWords : public ViewerToPdf {
 protected:
  // Glyph boxes reach a little beyond the line they stand on, in points.
  static constexpr double GlyphOverhang = 1.5;

  void ExpectPaged(const std::vector<TPagedDocument>& documents) {
    for (const TPagedDocument& document : documents)
      for (const bool scaleToFit : {false, true}) {
        SCOPED_TRACE(document.Name + (scaleToFit ? ", Scale to fit" : ", full size"));
        const std::string pdf =
            Convert(PagedHtml(document.Body), document.Margin, false, scaleToFit, document.Paper, document.Landscape);
        double width = 0, height = 0;
        ASSERT_EQ(std::sscanf(PdfInfoField(pdf, "Page size").c_str(), "%lf x %lf", &width, &height), 2);
        const double margin = document.Margin * 72 / 2.54;
        const TPrintableArea area{margin, margin, width - margin, height - margin, GlyphOverhang};
        const int pages = std::stoi(PdfInfoField(pdf, "Pages"));
        for (const std::string& fault : PagingFaults(document, PdfWords(pdf), pages, area)) ADD_FAILURE() << fault;
      }
  }
};
