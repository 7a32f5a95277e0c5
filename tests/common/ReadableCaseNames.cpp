// Compiled into every test executable: each case of its parameterized tests says which case
// it is, in the test list, in ctest's names and in a failure. A parameter that GoogleTest
// can only print as bytes (no PrintTo beside its type) shows addresses and padding that
// change from run to run, and a case named by its index says nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace {

// One test for each executable, named after the library it tests (WENDREL_TESTS_OF), so
// that the names stay unique in ctest.
#define READABLE_CASE_NAMES_TEST(library) TEST(ReadableCaseNames, library)

READABLE_CASE_NAMES_TEST(WENDREL_TESTS_OF) {
  const testing::UnitTest& unit = *testing::UnitTest::GetInstance();
  std::map<std::string, std::vector<std::string>> casesOfTest;  // "Prefix/Suite.Test" -> case names, in order
  for (int s = 0; s < unit.total_test_suite_count(); ++s) {
    const testing::TestSuite& suite = *unit.GetTestSuite(s);
    for (int t = 0; t < suite.total_test_count(); ++t) {
      const testing::TestInfo& info = *suite.GetTestInfo(t);
      if (!info.value_param()) continue;
      const std::string name = std::string(suite.name()) + "." + info.name();
      const std::string value = info.value_param();
      if (value.find("-byte object") != std::string::npos)
        ADD_FAILURE() << name << " prints its parameter as bytes (no PrintTo beside its type)";
      if (std::any_of(value.begin(), value.end(), [](char c) { return c >= 0 && c < ' '; }))
        ADD_FAILURE() << name << " prints its parameter with control characters";
      const size_t slash = name.rfind('/');
      casesOfTest[name.substr(0, slash)].push_back(name.substr(slash + 1));
    }
  }
  for (const auto& [test, cases] : casesOfTest) {
    bool byIndex = true;
    for (size_t i = 0; i < cases.size(); ++i) byIndex = byIndex && cases[i] == std::to_string(i);
    if (byIndex) ADD_FAILURE() << test << " names its cases by their index (a name generator is missing)";
  }
}

}  // namespace
