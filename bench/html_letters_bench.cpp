// Very large letters on screen: a document is loaded, laid out 560 pixels wide and painted
// onto a window of 560 x 200 pixels at its top and halfway down, as the document fuzz
// target paints it. The documents: one letter "y" at a font size of 4,096, 16,384 and
// 65,535 pixels (`<p style="font-size:Npx">y</p>`), and "y" inside 10, 25 and 50 nested
// BIG elements (each a size larger, up to the largest font). Google Benchmark times the
// whole round; the counter peak_MB is the peak resident memory of a fresh process that does
// it once (the program runs itself with --once CASE ARG).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "bench/PeakMemory.h"
#include "platform/gdi/bitmaps/Bitmap.h"
#include "tests/support/html/HtmlTestDocument.h"

namespace {

constexpr int WindowWidth = 560;
constexpr int WindowHeight = 200;

std::string OneLetter(int pixels) {
  return "<p style=\"font-size:" + std::to_string(pixels) + "px\">y</p>";
}

std::string NestedBig(int depth) {
  std::string text;
  for (int i = 0; i < depth; ++i) text += "<big>";
  text += "y";
  for (int i = 0; i < depth; ++i) text += "</big>";
  return text;
}

std::string Document(const std::string& kind, int arg) { return kind == "letter" ? OneLetter(arg) : NestedBig(arg); }

void LoadAndPaint(const std::string& html) {
  THtmlTestDocument document;
  document.Load(html, "/nonexistent/letters.html");
  const int height = document.LayOut(WindowWidth);
  TBitmap window(WindowWidth, WindowHeight, pf24bit);
  document.PaintOnto(window, 0);
  if (height > WindowHeight) document.PaintOnto(window, height / 2);
}

void Run(benchmark::State& state, const std::string& kind) {
  const int arg = static_cast<int>(state.range(0));
  const std::string html = Document(kind, arg);
  for (auto _ : state) LoadAndPaint(html);
  state.counters["peak_MB"] = std::atof(RunSelf("--once " + kind + " " + std::to_string(arg)).c_str());
}

void OneLetterPainted(benchmark::State& state) { Run(state, "letter"); }
BENCHMARK(OneLetterPainted)->Arg(4096)->Arg(16384)->Arg(65535)->Unit(benchmark::kMillisecond)->Iterations(3);

void NestedBigPainted(benchmark::State& state) { Run(state, "big"); }
BENCHMARK(NestedBigPainted)->Arg(10)->Arg(25)->Arg(50)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
  if (argc == 4 && std::strcmp(argv[1], "--once") == 0) {
    LoadAndPaint(Document(argv[2], std::atoi(argv[3])));
    std::printf("%.1f\n", OwnPeakResidentMegabytes());
    return 0;
  }
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
