// Random documents of tables of the kinds that page with trouble (RandomTables.h), from fixed
// seeds, paged as the export pages them at full size and with "Scale to fit", their words
// read from the page metafiles: every word once, none at a page's edge, no page without
// words, a table's header and footer words on each page that shows its rows and on no other.
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "export/Html2Pdf.h"
#include "platform/rtl/Unicode.h"
#include "tests/export/ViewerToPdfFixture.h"
#include "tests/export/WordPages.h"
#include "tests/support/html/RandomTables.h"

namespace {

class RandomTablePages : public ViewerToPdf {
 protected:
  // The faults of the document's pages (PagingFaults), in metafile pixels: a glyph's box
  // stays within the page.
  std::vector<std::string> PageFaults(const TPagedDocument& document, bool scaleToFit) {
    dir.WriteFile("doc.html", PagedHtml(document.Body));
    view->LoadDocumentFile(Utf8ToString(dir.PathOf("doc.html")));
    TWordPages pages(*view);
    THtml2Pdf pdf;
    pdf.Viewer = &pages;
    pdf.MarginLeft = pdf.MarginTop = pdf.MarginRight = pdf.MarginBottom = document.Margin;
    pdf.ScaleToFit = scaleToFit;
    pdf.ApplyPaperSize(document.Paper);
    pdf.SetOrientation(document.Landscape);
    pdf.RenderPages();
    // At full size a table wider than the page is cut at the right margin; shrunk to fit,
    // nothing is.
    const double unbounded = std::numeric_limits<double>::infinity();
    return PagingFaults(document, pages.Words, pages.Count,
                        {scaleToFit ? 0 : -unbounded, 0, scaleToFit ? static_cast<double>(pages.Width) : unbounded,
                         static_cast<double>(pages.Height), 1});
  }
};

TEST_F(RandomTablePages, EveryWordOnceAndHeaderRowsAboveTheirRows) {
  constexpr int Documents = 100;
  for (int seed = 1; seed <= Documents; ++seed) {
    TSeededChoices choices(static_cast<uint64_t>(seed));
    const TPagedDocument document = RandomTableDocument(choices);
    for (const bool scaleToFit : {false, true}) {
      const std::vector<std::string> faults = PageFaults(document, scaleToFit);
      if (faults.empty()) continue;
      std::string list;
      for (const std::string& fault : faults) list += "\n  " + fault;
      ADD_FAILURE() << "seed " << seed << (scaleToFit ? ", Scale to fit" : ", full size") << ": "
                    << document.Body.size() << " bytes of HTML" << list;
    }
  }
}

}  // namespace
