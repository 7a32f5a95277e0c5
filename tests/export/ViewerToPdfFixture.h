// Real HTML through the export's own viewer into a PDF file, as the export window saves it:
// the fixture of the tests that read the pages back with poppler.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "export/Html2Pdf.h"
#include "export/HtmlView.h"
#include "platform/rtl/Unicode.h"
#include "platform/ui/app/Application.h"
#include "platform/ui/forms/Form.h"
#include "tests/support/Process.h"
#include "tests/support/TempDirectory.h"

class ViewerToPdf : public testing::Test {
 protected:
  ViewerToPdf() : parent(new TForm(&app)), view(HtmlViewFactory(*parent)) {}

  // Loads the HTML into the export's viewer and writes it through THtml2Pdf with the margins
  // (centimetres, all four alike) on the paper (THtml2Pdf::ApplyPaperSize) turned or not;
  // answers the PDF's path.
  std::string Convert(const std::string& html, double margin, bool pageNumbers = false, bool scaleToFit = false,
                      int paperIndex = 0, bool landscape = false) {
    dir.WriteFile("doc.html", html);
    view->LoadDocumentFile(Utf8ToString(dir.PathOf("doc.html")));
    THtml2Pdf doc;
    doc.Viewer = view.get();
    doc.MarginLeft = doc.MarginTop = doc.MarginRight = doc.MarginBottom = margin;
    doc.PrintPageNumbers = pageNumbers;
    doc.ScaleToFit = scaleToFit;
    doc.ApplyPaperSize(paperIndex);
    doc.SetOrientation(landscape);
    doc.RenderPages();
    const std::string pdf = dir.PathOf("doc.pdf");
    EXPECT_TRUE(doc.WriteToFile(Utf8ToString(pdf)));
    RunTool("qpdf --check " + ShellQuote(pdf));
    return pdf;
  }

  TTempDirectory dir;
  TApplication app;
  TForm* parent;  // owned by app
  std::unique_ptr<THtmlView> view;
};
