// The program short of memory: under a limit of its address space (ulimit -v) a conversion
// ends with exit code 1 and the memory message, never with a crash or another message, the
// existing PDF stays as it was and the settings file is not written. The sanitized program
// cannot start under such a limit; these tests run the plain copy the build makes of it.
#include <gtest/gtest.h>

#include <string>

#include "tests/export/WendrelProgram.h"
#include "tests/support/Process.h"
#include "tests/support/TempDirectory.h"

namespace {

// The plain program in `home` under a limit of `kilobytes` of address space.
TCommandResult RunLimited(const TTempDirectory& home, long kilobytes, const std::string& args) {
  return RunCommand("cd " + ShellQuote(home.Path()) + " && ulimit -v " + std::to_string(kilobytes) +
                        " && exec env -u DISPLAY -u WAYLAND_DISPLAY WENDREL_HOME=" + ShellQuote(home.Path()) + " " +
                        ShellQuote(WENDREL_PLAIN_PROGRAM) + " " + args,
                    {}, TErrorOutput::Separate);
}

// The smallest limit (to a MB) under which the program starts and answers "/silent" without
// a settings file with its own failure: below it, the libraries it is linked with do not
// even load.
long StartingLimit(const TTempDirectory& home) {
  long low = 0, high = 4L << 20;
  while (high - low > 1024) {
    const long middle = (low + high) / 2;
    const TCommandResult r = RunLimited(home, middle, "/silent");
    (r.ExitCode == 1 && r.Errors.starts_with("No HTML file to convert") ? high : low) = middle;
  }
  return high;
}

// 80,000 paragraphs (6 MB): far more than fits into the limits below.
std::string LargeDocument() {
  std::string html = "<html><body>";
  for (int i = 0; i < 80000; ++i)
    html += "<p>Paragraph " + std::to_string(i) + " of a long document, with <b>some</b> <i>words</i> in it.</p>\n";
  return html + "</body></html>";
}

TEST(ProgramMemory, ShortOfMemoryEndsWithTheMemoryMessageAndLeavesEverythingAsItWas) {
  TTempDirectory home;
  home.WriteFile("big.html", LargeDocument());
  const long start = StartingLimit(home);
  ASSERT_FALSE(home.Exists("wendrel.ini")) << "a failed /silent wrote the settings file";
  const std::string oldPdf = "%PDF-1.3 the old PDF\n";
  home.WriteFile("big.pdf", oldPdf);
  // Just above the start (where the libraries start and little room is left), and further
  // up, where the document's layout or the PDF runs out of room.
  for (const long limit : {start + 4 * 1024, start + 16 * 1024, start + 40 * 1024}) {
    for (int run = 0; run < 7; ++run) {
      SCOPED_TRACE("ulimit -v " + std::to_string(limit) + ", run " + std::to_string(run));
      const TCommandResult r = RunLimited(home, limit, "big.html");
      EXPECT_EQ(r.ExitCode, 1) << r.Errors;
      EXPECT_TRUE(r.Errors.starts_with("Cannot convert \"") || r.Errors.starts_with("wendrel: "))
          << r.Errors;
      EXPECT_NE(r.Errors.find("not enough memory"), std::string::npos) << r.Errors;
      // One line: nothing else said (no German, no second failure).
      EXPECT_EQ(r.Errors.find('\n'), r.Errors.size() - 1) << r.Errors;
      EXPECT_EQ(home.ReadFile("big.pdf"), oldPdf);
      EXPECT_FALSE(home.Exists("wendrel.ini"));
      EXPECT_EQ(RunTool("cd " + ShellQuote(home.Path()) + " && find . -name '*.tmp'"), "");
    }
  }
}

}  // namespace
