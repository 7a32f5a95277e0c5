// The export path over arbitrary HTML: the document parsed as the viewer loads one, cut into
// page metafiles by the page renderer and drawn into a PDF by the HTML-to-PDF document,
// written into memory. The first byte chooses the paper (bits 0-2), landscape (bit 3),
// scaling to fit (bit 4), page numbers (bit 5) and 0.5 cm or 2 cm margins (bit 6); the
// rest is the document. With bit 7 the rest are instead the choices of the random table
// generator (RandomTables.h), whose document brings its own paper and margins. Besides the
// sanitizers it checks that the page count found beforehand is the count drawn, that every
// page metafile has the printable size, that there are no more pages than the paging's
// items, forced breaks and the document's depth in pages bound them to, and that the file
// is a PDF from its header to its end marker; and the words of the pages: on a generated
// document as PagingFaults checks them (every word once, none at a page's edge, no page
// without words, header and footer words on the pages of their table's rows), on a given
// one whose text is words of letters and digits, each there once, that every such word is
// on the pages once and at no page's edge, but the words of header and footer rows that the
// pages repeat: those are on a page at least once, on no page twice, and only on pages that
// show words of their table's body.
#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "export/Html2Pdf.h"
#include "html/document/paging/PageRenderer.h"
#include "platform/rtl/Streams.h"
#include "platform/rtl/Unicode.h"
#include "tests/export/WordPages.h"
#include "tests/support/html/HtmlTestDocument.h"
#include "tests/support/html/PagedDocument.h"
#include "tests/support/html/RandomTables.h"
#include "tests/support/html/RepeatedRowWords.h"

namespace {

void Check(bool condition) {
  if (!condition) std::abort();
}

// The pages of a loaded document, as the export window's viewer makes them.
class TFuzzPages : public THtmlPages {
 public:
  explicit TFuzzPages(ThtDocument& document) : document_(document) {}
  TSize MeasureDocument(int width, int height) override {
    if (width < 1) return {0, 0};
    return TPageRenderer(document_, width, height).Measure();
  }
  void RenderEachPage(int width, int height, TPageBlockWidth blockWidth, double shownScale,
                      const TTakePage& take) override {
    TPageRenderer renderer(document_, width, height, blockWidth);
    renderer.SetShownScale(shownScale);
    while (std::unique_ptr<TMetafile> page = renderer.NextPage()) {
      Check(page->Width() == width && page->Height() == height);
      ++Rendered;
      take(std::move(page));
    }
    const TPageItems* items = renderer.PageItems();
    if (!items) return;
    // Every page takes an item or starts below the page before: a page that takes none goes
    // a page on, or down to a forced break, its room at least a quarter of a page.
    const int64_t depth = std::max(0, renderer.Measure().cy);
    Check(Rendered <= static_cast<int64_t>(items->Items().size() + items->ForcedBreaks().size()) +
                          4 * depth / std::max(height, 1) + 2);
    Repeating = RepeatedRowWords(*items);
  }
  int CountPages(int width, int height, TPageBlockWidth blockWidth) override {
    TPageRenderer renderer(document_, width, height, blockWidth);
    int count = 0;
    while (renderer.SkipPage()) ++count;
    Counted = count;
    return count;
  }
  int Rendered = 0;
  int Counted = -1;
  // The words of the tables whose header or footer rows the pages repeat.
  std::vector<TRepeatingRows> Repeating;

 private:
  ThtDocument& document_;
};

// A given document's words to check: every word of its text, when each is made of ASCII
// letters and digits (both) and is there once; none otherwise.
TPagedDocument GivenWords(THtmlTestDocument& document) {
  document.LayOut(600);  // the text's positions, which the copy of all text reads
  TPagedDocument given;
  std::set<std::string> seen;
  std::string word;
  bool letter = false, digit = false, other = false;
  for (const Char c : document.VisibleText() + u" ") {
    if (c == u' ' || c == u'\t' || c == u'\r' || c == u'\n' || c == 0xA0) {
      if (!word.empty()) {
        if (other || !letter || !digit || !seen.insert(word).second) return {};
        given.Words.push_back(word);
      }
      word.clear();
      letter = digit = other = false;
    } else if (c < 0x80 && std::isalnum(static_cast<int>(c))) {
      word += static_cast<char>(c);
      (std::isdigit(static_cast<int>(c)) ? digit : letter) = true;
    } else {
      word += '?';
      other = true;
    }
  }
  return given;
}

void CheckWords(const TPagedDocument& expected, const TWordPages& pages) {
  const std::vector<std::string> faults =
      PagingFaults(expected, pages.Words, pages.Count,
                   {0, 0, static_cast<double>(pages.Width), static_cast<double>(pages.Height), 1});
  for (const std::string& fault : faults) std::fprintf(stderr, "%s\n", fault.c_str());
  Check(faults.empty());
}

// Of a given document: the words of the header and footer rows the pages repeat leave the
// words that are there once; each is on a page, on none twice, and only on pages that show a
// word of its table's body (when the pages show any).
void CheckRepeatedWords(TPagedDocument& given, const std::vector<TRepeatingRows>& tables, const TWordPages& pages) {
  std::map<std::string, std::vector<int>> onPages;
  for (const TPdfWord& word : pages.Words) onPages[word.Text].push_back(word.Page);
  const std::set<std::string> words(given.Words.begin(), given.Words.end());
  std::set<std::string> repeated;
  for (const TRepeatingRows& table : tables) {
    std::set<int> bodyPages;
    for (const std::string& word : table.RowWords)
      if (words.count(word)) bodyPages.insert(onPages[word].begin(), onPages[word].end());
    for (const std::string& word : table.Repeated) {
      if (!words.count(word)) continue;
      repeated.insert(word);
      const std::vector<int>& found = onPages[word];
      const std::set<int> distinct(found.begin(), found.end());
      const bool onlyWithBody = bodyPages.empty() || std::all_of(distinct.begin(), distinct.end(),
                                                                 [&](int page) { return bodyPages.count(page) > 0; });
      if (found.empty() || distinct.size() != found.size() || !onlyWithBody)
        std::fprintf(stderr, "%s of repeated rows is on %zu pages (%zu distinct)%s\n", word.c_str(), found.size(),
                     distinct.size(), onlyWithBody ? "" : ", some without its table's body");
      Check(!found.empty() && distinct.size() == found.size() && onlyWithBody);
    }
  }
  std::erase_if(given.Words, [&](const std::string& word) { return repeated.count(word) > 0; });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  const uint8_t flags = data[0];
  const bool generated = (flags & 0x80) != 0;
  TPagedDocument expected;
  if (generated) {
    TByteChoices choices(data + 1, size - 1);
    expected = RandomTableDocument(choices);
  }
  const std::string bytes =
      generated ? PagedHtml(expected.Body) : std::string(reinterpret_cast<const char*>(data) + 1, size - 1);

  THtmlTestDocument document;
  document.Load(bytes, "/nonexistent/fuzz.html");
  if (!generated) expected = GivenWords(document);
  TFuzzPages pages(document.Document());
  TWordPages words(pages);

  THtml2Pdf pdf;
  pdf.Viewer = &words;
  const double margin = generated ? expected.Margin : flags & 0x40 ? 2 : 0.5;
  pdf.MarginLeft = pdf.MarginTop = pdf.MarginRight = pdf.MarginBottom = margin;
  pdf.ApplyPaperSize(generated ? expected.Paper : flags & 0x07);
  pdf.SetOrientation(generated ? expected.Landscape : (flags & 0x08) != 0);
  pdf.ScaleToFit = (flags & 0x10) != 0;
  pdf.PrintPageNumbers = (flags & 0x20) != 0;
  pdf.FooterFormat = FooterFormatFor(u"/nonexistent/fuzz.html");
  pdf.RenderPages();
  Check(static_cast<int>(pdf.Pages().size()) == pages.Rendered);
  if (pdf.PrintPageNumbers) Check(pages.Counted == pages.Rendered);
  if (!generated && !expected.Words.empty()) CheckRepeatedWords(expected, pages.Repeating, words);
  if (!expected.Words.empty()) CheckWords(expected, words);
  if (pdf.Pages().empty()) return 0;

  TStringStream out("");
  pdf.WriteToStream(out);
  const std::string& file = out.DataString();
  Check(file.rfind("%PDF-", 0) == 0);
  Check(file.size() > 6 && file.find("%%EOF", file.size() - 7) != std::string::npos);
  return 0;
}
