// Breaking a text area's line to its width (AppendWrappedLine, what DisplayedLines does for
// every line of a TEXTAREA): one line of English sentences of 232 characters, 2^10 to
// 2^17 characters long, in 10-point Arial on the measuring device context, for a narrow
// field (30 columns of "s", about 210 pixels) and a wide one (10,000 columns, the most a
// COLS attribute gives). Google Benchmark fits the growth of the time with the length (BigO,
// RMS): linear growth is "N" with a small RMS.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "html/document/forms/MemoLineWrap.h"
#include "platform/gdi/canvas/Canvas.h"
#include "platform/gdi/dc/MeasureDC.h"

namespace {

const char16_t Sentence[] =
    u"The quick brown fox jumps over the lazy dog while five boxing wizards jump quickly, a wizard's job is "
    u"to vex chumps quickly in fog, and we pack my box with five dozen liquor jugs before the night ends and "
    u"the old clock strikes ten. ";  // 232 characters

String Text(size_t length) {
  String text;
  while (text.size() < length) text += Sentence;
  text.resize(length);
  return text;
}

void Wrap(benchmark::State& state, int columns) {
  TCanvas canvas{std::make_unique<TMeasureDC>()};
  canvas.Font().SetName(u"Arial");
  canvas.Font().SetSize(10);
  const int room = canvas.TextWidth(u"s") * columns + 5;
  const String text = Text(static_cast<size_t>(state.range(0)));
  size_t pieces = 0;
  for (auto _ : state) {
    std::vector<String> lines;
    AppendWrappedLine(canvas, text, room, lines);
    pieces = lines.size();
    benchmark::DoNotOptimize(lines.data());
  }
  state.SetComplexityN(state.range(0));
  state.counters["lines"] = static_cast<double>(pieces);
}

void BM_WrapNarrow(benchmark::State& state) { Wrap(state, 30); }
void BM_WrapWide(benchmark::State& state) { Wrap(state, 10000); }

BENCHMARK(BM_WrapNarrow)->RangeMultiplier(2)->Range(1 << 10, 1 << 17)->Complexity()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WrapWide)->RangeMultiplier(2)->Range(1 << 10, 1 << 17)->Complexity()->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
