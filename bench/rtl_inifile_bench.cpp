// Settings files of many sections and keys.
// Reading: a TMemIniFile is made from a file of n sections of two keys each ("[Page N]",
// "Left=N", "Top=N"), then one value of every section is read. The file is written once per
// size to the temporary folder.
// Writing: n new keys are added to a file of two sections (each new key after the last key
// of the first section), every other one also read back, and the file is written.
// Doubling n should about double the time of either.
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

void BM_AddKeys(benchmark::State& state) {
  const std::string name = "/tmp/wendrel-bench-keys-" + std::to_string(state.range(0)) + ".ini";
  std::vector<String> keys;
  for (int64_t i = 0; i < state.range(0); ++i) keys.push_back(Utf8ToString("Key " + std::to_string(i)));
  int64_t sum = 0;
  for (auto _ : state) {
    std::ofstream(name, std::ios::binary) << "[First]\r\nA=1\r\n\r\n[Second]\r\nB=2\r\n";
    TMemIniFile ini(Utf8ToString(name));
    sum = 0;
    for (size_t i = 0; i < keys.size(); ++i) {
      ini.WriteInteger(u"First", keys[i], static_cast<int>(i));
      if (i % 2 == 0) sum += ini.ReadInteger(u"first", keys[i / 2], 0);
    }
    ini.UpdateFile();
  }
  state.counters["sum"] = static_cast<double>(sum);
  state.SetComplexityN(state.range(0));
}

BENCHMARK(BM_AddKeys)->RangeMultiplier(2)->Range(1000, 16000)->Complexity()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
