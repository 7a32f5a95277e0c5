/*
 * Implements the test viewer TTestPages and the helpers that convert a view through THtml2Pdf and
 * read the resulting PDF back with pdftoppm, pdftotext, pdfinfo and pdfimages. TTestPages logs
 * every size it is asked to measure, render or count, so tests can check what THtml2Pdf requested.
 * ConvertRecorded wraps a view in TRecordedPages to keep each page's metafile data. Each PDF
 * reader runs one tool through RunTool and parses its standard output.
 */
#include "tests/export/ExportTestPages.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "export/Html2Pdf.h"
#include "platform/gdi/fonts/FontHandle.h"
#include "platform/gdi/metafile/MetafileRecorder.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/Unicode.h"
#include "tests/support/Pictures.h"
#include "tests/support/Process.h"
#include "tests/support/TempDirectory.h"

// The sizes are logged before the width check, so a width below 1 is still recorded and then
// measures as an empty size. Otherwise the width is NeededWidthAt(width) when set, else the needed
// width given to the constructor, and the height is always 1000.
TSize TTestPages::MeasureDocument(int width, int height) {
  MeasuredWidths.push_back(width);
  MeasuredHeights.push_back(height);
  if (width < 1) return TSize{};
  return TSize{NeededWidthAt ? NeededWidthAt(width) : neededWidth_, 1000};
}

void TTestPages::RenderEachPage(int width, int height, TPageBlockWidth blockWidth, double, const TTakePage& take) {
  RenderedSizes.push_back({width, height});
  RenderedBlockWidths.push_back(blockWidth);
  for (int i = 0; i < pageCount_; ++i) {
    if (BeforeEachPage) BeforeEachPage();
    TMetafileRecorder recorder;
    // The colours are in 0xBBGGRR order, so 0xFF0000 is blue and 0x0000FF is red.
    TLogBrush blue{BS_SOLID, 0xFF0000, 0};
    TLogBrush red{BS_SOLID, 0x0000FF, 0};
    // The band is as wide as the document needs, laid out at any width: a wide element.
    const int right = std::max(width, neededWidth_);
    recorder.FillRect({0, 0, right, 40}, blue);
    // With right = 718, the red bar spans x 698 to 718.
    recorder.FillRect({right - 20, 0, right, 40}, red);
    TLogFont lf;
    lf.lfHeight = -16;
    lf.lfFaceName = u"Arial";
    recorder.SelectFont(TFontHandle::Create(lf));
    recorder.SetBkMode(TRANSPARENT);
    recorder.TextOut(10, 60, Format(u"Body of page %d", {i + 1}));
    auto page = std::make_unique<TMetafile>();
    // The metafile takes the page size that was asked for, not the band's width, so a wide band
    // runs past the page's right edge.
    page->SetData(recorder.Finish(width, height));
    page->SetWidth(width);
    page->SetHeight(height);
    take(std::move(page));
  }
}

// The count is the constructor's, whatever the size asked for.
int TTestPages::CountPages(int width, int height, TPageBlockWidth) {
  CountedSizes.push_back({width, height});
  return pageCount_;
}

TRecordedPages ConvertRecorded(THtmlPages& view, bool scaleToFit, bool pageNumbers, const std::string& pdfPath,
                               bool landscape) {
  TRecordedPages pages(view);
  THtml2Pdf doc;
  doc.SetOrientation(landscape);
  // Streams are left uncompressed so the tests can search the PDF's drawing operators as text.
  doc.CompressStreams = false;
  doc.Viewer = &pages;
  doc.MarginLeft = doc.MarginTop = doc.MarginRight = doc.MarginBottom = 1;
  doc.ScaleToFit = scaleToFit;
  doc.PrintPageNumbers = pageNumbers;
  doc.RenderPages();
  if (!pdfPath.empty()) {
    // A failed write is a non-fatal failure, so the recorded pages are still returned.
    EXPECT_TRUE(doc.WriteToFile(Utf8ToString(pdfPath)));
  }
  return pages;
}

TTestPicture RasterisePdfPage(const std::string& pdfPath, int page) {
  TTempDirectory dir("wendrel-export-raster");
  std::string n = std::to_string(page);
  // -f and -l with the same number pick that one page, and -singlefile writes page.ppm with no
  // page-number suffix.
  RunTool("pdftoppm -r 72 -f " + n + " -l " + n + " -singlefile " + ShellQuote(pdfPath) + " " +
          ShellQuote(dir.PathOf("page")));
  return ReadPictureFile(dir.PathOf("page.ppm"));
}

std::string PdfPageText(const std::string& pdfPath, int page) {
  std::string n = std::to_string(page);
  return RunTool("pdftotext -layout -f " + n + " -l " + n + " " + ShellQuote(pdfPath) + " -");
}

std::string PdfInfoField(const std::string& pdfPath, const std::string& field) {
  std::istringstream in(RunTool("pdfinfo " + ShellQuote(pdfPath)));
  for (std::string line; std::getline(in, line);) {
    // rfind at 0 is a prefix test, and the colon is part of it, so "Page" does not match a
    // "Pages:" line.
    if (line.rfind(field + ":", 0) != 0) continue;
    size_t from = line.find_first_not_of(' ', field.size() + 1);
    size_t to = line.find_last_not_of(' ');
    return from == std::string::npos ? std::string() : line.substr(from, to - from + 1);
  }
  return {};
}

std::vector<TListedImage> ListedImages(const std::string& pdfPath) {
  std::istringstream lines(RunTool("pdfimages -list " + ShellQuote(pdfPath)));
  std::vector<TListedImage> images;
  std::string line;
  std::getline(lines, line);  // the column titles
  std::getline(lines, line);  // the rule below them
  while (std::getline(lines, line)) {
    std::istringstream fields(line);
    TListedImage image;
    std::string num, type, color, comp, bpc, enc, interp, object, generation;
    fields >> image.Page >> num >> type >> image.Width >> image.Height >> color >> comp >> bpc >> enc >> interp >>
        object >> generation >> image.XPpi;
    // Rows of any other type are skipped.
    if (type == "image") images.push_back(image);
  }
  return images;
}
