// Cutting a large real document into page metafiles of 718 x 1047 pixels (A4 with margins
// of 1 cm at 96 pixels per inch): all pages kept in one list, and the same pages taken one at
// a time and dropped. The document is Git's user manual (package git-doc) with its body
// repeated to about 1,000 pages, parsed and laid out once. The counters peak_MB are the peak
// resident memory of a fresh process that loads the document and pages it once that way;
// load_MB that of one that only loads and lays it out. page_draws counts how often a page was
// drawn: once a page, as each page's end is planned before it is drawn.
// FloatedTablesBesideText pages a generated document of table rows beside text the same way,
// ForcedBreaksBesideFlows one of forced breaks and tables beside other flows.
// TablePagingCases pages the tests' documents of tables with header and footer rows meeting
// forced breaks, rows spanning rows, tables side by side and form controls taller than a
// page (tests/support/html/TablePagingDocuments.h), each on A4 with margins of 1 cm.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "PeakMemory.h"
#include "html/document/model/Document.h"
#include "html/document/paging/PageRenderer.h"
#include "html/document/parser/HtmlParser.h"
#include "html/foundation/charsets/Buffer.h"
#include "html/foundation/images/ImageCache.h"
#include "platform/gdi/metafile/Metafile.h"
#include "platform/rtl/Streams.h"
#include "tests/support/html/PageTakingDocuments.h"
#include "tests/support/html/TablePagingDocuments.h"

namespace {

constexpr int PageWidth = 718, PageHeight = 1047;
constexpr const char* Manual = "/usr/share/doc/git-doc/user-manual.html";
constexpr int Repeats = 16;

// The manual with its body repeated.
std::string RepeatedManual() {
  std::ifstream file(Manual, std::ios::binary);
  if (!file) {
    std::fprintf(stderr, "%s is missing: install git-doc\n", Manual);
    std::exit(1);
  }
  std::stringstream all;
  all << file.rdbuf();
  const std::string html = all.str();
  const size_t open = html.find("<body"), bodyStart = html.find('>', open) + 1, close = html.rfind("</body>");
  std::string out = html.substr(0, bodyStart);
  for (int i = 0; i < Repeats; ++i) out += html.substr(bodyStart, close - bodyStart);
  return out + "</body></html>";
}

// Four times: eight floated columns of bordered one-cell rows (23 to 53 pixels high, about
// 12,000 pixels each) beside 3,000 words of text, flows that end their pages apart.
std::string FloatsAndTables() {
  std::string html = "<html><body>";
  for (int part = 0; part < 4; ++part) {
    for (const int height : {23, 29, 31, 37, 41, 43, 47, 53}) {
      html += "<div style=\"float:left;width:90px\"><table border=1 cellspacing=0 cellpadding=0>";
      for (int i = 1; i * height <= 12000; ++i)
        html += "<tr><td style=\"height:" + std::to_string(height - 2) + "px\">r" + std::to_string(i) + "</td></tr>";
      html += "</table></div>";
    }
    html += "<div style=\"line-height:17px\">";
    for (int i = 1; i <= 3000; ++i) html += "Text" + std::to_string(i) + " ";
    html += "</div><div style=\"clear:both\"></div>";
  }
  return html + "</body></html>";
}

// Words prefix0 to prefix(count - 1), separated by spaces.
std::string Words(const std::string& prefix, int count) {
  std::string text;
  for (int i = 0; i < count; ++i) text += prefix + std::to_string(i) + " ";
  return text;
}

// Forced breaks beside other flows, drawn after lines of that flow below them: in the right
// cell of a layout table and in a float beside text; and a table shorter than a page, which
// may move to the next page whole, in the text beside a float.
std::string BreaksBesideFlows() {
  std::string html = "<html><body>";
  for (int part = 0; part < 30; ++part) {
    html += "<table><tr><td style=\"vertical-align:top;width:300px\">" + Words("a", 400) +
            "</td><td style=\"vertical-align:top\">" + Words("b", 150) +
            "<div style=\"page-break-before:always\">" + Words("c", 150) + "</div></td></tr></table>";
    html += "<div style=\"float:left;width:200px\">" + Words("f", 200) +
            "<div style=\"page-break-before:always\">" + Words("g", 100) + "</div></div><div>" + Words("t", 600) +
            "</div><div style=\"clear:both\"></div>";
    html += "<div style=\"float:right;width:150px\">" + Words("h", 300) + "</div><div>" + Words("u", 250) +
            "</div><table border=1>";
    for (int row = 0; row < 6; ++row) html += "<tr><td>" + Words("r", 8) + "</td><td>" + Words("s", 8) + "</td></tr>";
    html += "</table><div style=\"clear:both\"></div>";
  }
  return html + "</body></html>";
}

struct TManualDocument {
  TStringBitmapList cache;
  ThtDocument document{nullptr, nullptr};

  explicit TManualDocument(const std::string& html = RepeatedManual()) {
    document.ImageCache = &cache;
    document.SetDefaults(u"Times New Roman", u"Courier New", 10, 8, 1, 1252, true, false, clWhite, clBlue, clPurple,
                         clBlue, clBlack, 12);
    TStringStream stream(html);
    std::unique_ptr<TBuffer> buffer = TBuffer::CreateFromStream(stream, u"user-manual.html");
    THtmlParser parser(buffer.get());
    parser.ParseHtml(&document);
    int scrollWidth = 0, cursor = 0;
    document.DoLogic(document.MeasureCanvas(), 0, PageWidth, PageHeight, scrollWidth, cursor);
  }
};

size_t Bytes(const TPageMetafileList& pages) {
  size_t bytes = 0;
  for (const auto& page : pages) bytes += page->Data().size();
  return bytes;
}

void AllPagesInOneList(benchmark::State& state) {
  TManualDocument doc;
  size_t pages = 0, bytes = 0;
  for (auto _ : state) {
    TPageMetafileList list = RenderPageMetafiles(doc.document, PageWidth, PageHeight);
    pages = list.size();
    bytes = Bytes(list);
  }
  state.counters["pages"] = static_cast<double>(pages);
  state.counters["metafile_MB"] = static_cast<double>(bytes) / (1 << 20);
  const std::string peak = RunSelf("--all"), load = RunSelf("--load");
  state.counters["peak_MB"] = std::atof(peak.c_str());
  state.counters["load_MB"] = std::atof(load.c_str());
}
BENCHMARK(AllPagesInOneList)->Unit(benchmark::kMillisecond)->Iterations(1);

// Renders the document's pages one at a time, as the export does, and gives the counts of
// pages and of page draws.
void RenderPagesOneAtATime(benchmark::State& state, TManualDocument& doc) {
  size_t pages = 0;
  int draws = 0;
  for (auto _ : state) {
    pages = 0;
    TPageRenderer renderer(doc.document, PageWidth, PageHeight);
    while (std::unique_ptr<TMetafile> page = renderer.NextPage()) ++pages;
    draws = renderer.PageDraws();
  }
  state.counters["pages"] = static_cast<double>(pages);
  state.counters["page_draws"] = static_cast<double>(draws);
}

void PagesOneAtATime(benchmark::State& state) {
  TManualDocument doc;
  RenderPagesOneAtATime(state, doc);
  const std::string peak = RunSelf("--one");
  state.counters["peak_MB"] = std::atof(peak.c_str());
}
BENCHMARK(PagesOneAtATime)->Unit(benchmark::kMillisecond)->Iterations(1);

void FloatedTablesBesideText(benchmark::State& state) {
  TManualDocument doc(FloatsAndTables());
  RenderPagesOneAtATime(state, doc);
}
BENCHMARK(FloatedTablesBesideText)->Unit(benchmark::kMillisecond)->Iterations(1);

void ForcedBreaksBesideFlows(benchmark::State& state) {
  TManualDocument doc(BreaksBesideFlows());
  RenderPagesOneAtATime(state, doc);
}
BENCHMARK(ForcedBreaksBesideFlows)->Unit(benchmark::kMillisecond)->Iterations(1);

// Pages the documents, each on A4 with margins of 1 cm: pages and page draws.
void PageDocuments(benchmark::State& state, const std::vector<TPagedDocument>& cases) {
  size_t pages = 0;
  int draws = 0;
  for (auto _ : state) {
    pages = 0;
    draws = 0;
    for (const TPagedDocument& c : cases) {
      TManualDocument doc(PagedHtml(c.Body));
      TPageRenderer renderer(doc.document, PageWidth, PageHeight);
      while (std::unique_ptr<TMetafile> page = renderer.NextPage()) ++pages;
      draws += renderer.PageDraws();
    }
  }
  state.counters["documents"] = static_cast<double>(cases.size());
  state.counters["pages"] = static_cast<double>(pages);
  state.counters["page_draws"] = static_cast<double>(draws);
}

void TablePagingCases(benchmark::State& state) { PageDocuments(state, AllTablePagingDocuments()); }
BENCHMARK(TablePagingCases)->Unit(benchmark::kMillisecond)->Iterations(1);

void PageTakingCases(benchmark::State& state) { PageDocuments(state, AllPageTakingDocuments()); }
BENCHMARK(PageTakingCases)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && std::strcmp(argv[1], "--load") == 0) {
    TManualDocument doc;
    std::printf("%.1f\n", OwnPeakResidentMegabytes());
    return 0;
  }
  if (argc == 2 && std::strcmp(argv[1], "--all") == 0) {
    TManualDocument doc;
    TPageMetafileList list = RenderPageMetafiles(doc.document, PageWidth, PageHeight);
    std::printf("%.1f\n", OwnPeakResidentMegabytes());
    return 0;
  }
  if (argc == 2 && std::strcmp(argv[1], "--one") == 0) {
    TManualDocument doc;
    TPageRenderer renderer(doc.document, PageWidth, PageHeight);
    while (renderer.NextPage()) {
    }
    std::printf("%.1f\n", OwnPeakResidentMegabytes());
    return 0;
  }
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
