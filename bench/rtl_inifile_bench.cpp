// Reading a settings file of many sections: a TMemIniFile is made from a file of n sections
// of two keys each ("[Page N]", "Left=N", "Top=N"), then one value of every section is read.
// The file is written once per size to the temporary folder. Doubling the sections should
// about double the time.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "platform/rtl/IniFiles.h"
#include "platform/rtl/Unicode.h"

namespace {

std::string SettingsFile(int64_t sections) {
  const std::string name = "/tmp/wendrel-bench-sections-" + std::to_string(sections) + ".ini";
  std::ofstream file(name, std::ios::binary);
  for (int64_t i = 0; i < sections; ++i)
    file << "[Page " << i << "]\r\nLeft=" << i << "\r\nTop=" << i << "\r\n\r\n";
  return name;
}

void BM_ReadSections(benchmark::State& state) {
  const String name = Utf8ToString(SettingsFile(state.range(0)));
  std::vector<String> sections;
  for (int64_t i = 0; i < state.range(0); ++i) sections.push_back(Utf8ToString("page " + std::to_string(i)));
  int64_t sum = 0;
  for (auto _ : state) {
    TMemIniFile ini(name);
    sum = 0;
    for (const String& section : sections) sum += ini.ReadInteger(section, u"top", 0);
  }
  state.counters["sum"] = static_cast<double>(sum);
  state.SetComplexityN(state.range(0));
}

BENCHMARK(BM_ReadSections)->RangeMultiplier(2)->Range(2500, 20000)->Complexity()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
