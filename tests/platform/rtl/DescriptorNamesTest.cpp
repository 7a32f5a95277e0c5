#include "platform/rtl/DescriptorNames.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <string>

namespace {

// Every spelling of the process's descriptor folder names a descriptor; the links to an
// entry (/dev/stdout) and the folders of other processes do not.
TEST(DescriptorNames, OnlyTheEntriesOfTheOwnDescriptorFolder) {
  const std::string pid = std::to_string(::getpid());
  struct Case {
    std::string name;
    int fd;
  };
  const Case cases[] = {
      {"/proc/self/fd/1", 1},
      {"/dev/fd/2", 2},
      {"/proc/" + pid + "/fd/0", 0},
      {"/proc/thread-self/fd/1", 1},
      {"/proc/self/fd/../fd/1", 1},
      {"/dev/stdout", -1},
      {"/proc/1/fd/1", ::getpid() == 1 ? 1 : -1},
      {"/proc/self/fd/", -1},
      {"/proc/self/fd/x1", -1},
      {"/proc/self/fd/01", -1},  // the kernel names each descriptor by its number alone
      {"/proc/self/fd/00", -1},
      {"/proc/self/fdinfo/1", -1},
      {"/tmp/1", -1},
      {"1", -1},
  };
  for (const Case& c : cases) EXPECT_EQ(OwnDescriptorNamed(c.name), c.fd) << c.name;
}

}  // namespace
