// The program short of memory: under a limit of its address space (ulimit -v) a conversion
// ends with exit code 1 and the memory message, never with a crash or another message, the
// existing PDF stays as it was and the settings file is not written. The sanitized program
// cannot start under such a limit; these tests run the plain copy the build makes of it, as
// another user where the tests run as root (root's fontconfig, short of memory, would write
// empty caches into the system's font cache).
#include <gtest/gtest.h>

#include <unistd.h>

#include <string>
#include <vector>

#include "tests/export/WendrelProgram.h"
#include "tests/support/Process.h"
#include "tests/support/TempDirectory.h"

namespace {

// The plain program in `home` under a limit of `kilobytes` of address space.
TCommandResult RunLimited(const TTempDirectory& home, long kilobytes, const std::string& args) {
  return RunCommand("cd " + ShellQuote(home.Path()) + " && ulimit -v " + std::to_string(kilobytes) + " && exec " +
                        (::geteuid() == 0 ? kAsNobody : "") + "env -u DISPLAY -u WAYLAND_DISPLAY WENDREL_HOME=" +
                        ShellQuote(home.Path()) + " " + ShellQuote(WENDREL_PLAIN_PROGRAM) + " " + args,
                    {}, TErrorOutput::Separate);
}

// The smallest limit (to `step` KB, a MB unless given) between `low` and `high` under which
// the run is `done`.
template <typename Done>
long SmallestLimit(long low, long high, const Done& done, long step = 1024) {
  while (high - low > step) {
    const long middle = (low + high) / 2;
    (done(middle) ? high : low) = middle;
  }
  return high;
}

// `paragraphs` paragraphs of 80 bytes.
std::string Document(int paragraphs) {
  std::string html = "<html><body>";
  for (int i = 0; i < paragraphs; ++i)
    html += "<p>Paragraph " + std::to_string(i) + " of a long document, with <b>some</b> <i>words</i> in it.</p>\n";
  return html + "</body></html>";
}

class ProgramMemory : public testing::Test {
 protected:
  void SetUp() override {
    if (::geteuid() == 0 && (!ShellSays(kAsNobody + "true") ||
                             (RunTool("chmod 777 " + ShellQuote(home.Path())),
                              !ShellSays(kAsNobody + "test -w " + ShellQuote(home.Path())))))
      GTEST_SKIP() << "runs the program short of memory as another user, who cannot reach " << home.Path();
  }

  // The smallest limit (to a MB) under which the program starts and answers "/silent"
  // without a settings file with its own failure: below it, the libraries it is linked with
  // do not even load. Found once for the tests of the suite.
  long StartingLimit() {
    static const long start = SmallestLimit(0, 4L << 20, [this](long limit) {
      const TCommandResult r = RunLimited(home, limit, "/silent");
      return r.ExitCode == 1 && r.Errors.starts_with("No HTML file to convert");
    });
    return start;
  }

  // Converts `html` under each limit; each run that fails must fail as a shortage of
  // memory does (with `message`, where one is given), and leave everything as it was.
  void ExpectShortagesToFailCleanly(const std::string& html, const std::vector<long>& limits, int runs,
                                    const std::string& message = {}) {
    const std::string pdf = html.substr(0, html.size() - 5) + ".pdf";
    const std::string oldPdf = "%PDF-1.3 the old PDF\n";
    for (const long limit : limits) {
      for (int run = 0; run < runs; ++run) {
        SCOPED_TRACE("ulimit -v " + std::to_string(limit) + ", run " + std::to_string(run));
        home.WriteFile(pdf, oldPdf);
        const TCommandResult r = RunLimited(home, limit, html);
        if (r.ExitCode == 0) {
          // Enough memory this time: the settings file a conversion that works writes goes.
          RunTool("rm " + ShellQuote(home.PathOf("wendrel.ini")));
          continue;
        }
        EXPECT_EQ(r.ExitCode, 1) << r.Errors;
        EXPECT_TRUE(r.Errors.starts_with("Cannot convert \"") || r.Errors.starts_with("wendrel: ")) << r.Errors;
        EXPECT_NE(r.Errors.find("not enough memory"), std::string::npos) << r.Errors;
        if (!message.empty()) {
          EXPECT_EQ(r.Errors, message);
        }
        // One line: nothing else said (no German, no second failure, no class name).
        EXPECT_EQ(r.Errors.find('\n'), r.Errors.size() - 1) << r.Errors;
        EXPECT_EQ(home.ReadFile(pdf), oldPdf);
        EXPECT_FALSE(home.Exists("wendrel.ini"));
        EXPECT_EQ(RunTool("cd " + ShellQuote(home.Path()) + " && find . -name '*.tmp'"), "");
      }
    }
  }

  TTempDirectory home;
};

TEST_F(ProgramMemory, ShortOfMemoryEndsWithTheMemoryMessageAndLeavesEverythingAsItWas) {
  // 80,000 paragraphs (6 MB): far more than fits into the limits below.
  home.WriteFile("big.html", Document(80000));
  const long start = StartingLimit();
  ASSERT_FALSE(home.Exists("wendrel.ini")) << "a failed /silent wrote the settings file";
  // Just above the start (where the libraries start and little room is left), and further
  // up, where the document's layout runs out of room; each three times, as where memory
  // runs out can differ from run to run.
  ExpectShortagesToFailCleanly("big.html", {start + 4 * 1024, start + 16 * 1024, start + 40 * 1024}, 3);
}

// Between the start and the limit under which a document converts, memory runs out in
// every phase in turn: loading, the document's making, layout, the PDF's fonts, the pages'
// metafiles, the PDF's streams and its file. The document is large enough to run short
// while it loads (the room the libraries keep free for their start serves the conversion
// afterwards: 16,000 such paragraphs load within it), and its band (some 20 MB) holds each
// phase over a MB or more, so steps of a MB meet each of them.
TEST_F(ProgramMemory, EveryPhaseOfAConversionFailsCleanlyShortOfMemory) {
  home.WriteFile("doc.html", Document(20000));
  const long start = StartingLimit();
  const long enough = SmallestLimit(start, start + (64L << 10), [this](long limit) {
    const bool converted = RunLimited(home, limit, "doc.html").ExitCode == 0;
    RunTool("rm -f " + ShellQuote(home.PathOf("wendrel.ini")));
    return converted;
  });
  ASSERT_GT(enough - start, 4 * 1024) << "the document converts with little more room than the start needs: it no "
                                         "longer runs short in every phase";
  std::vector<long> limits;
  for (long limit = start; limit < enough; limit += 1024) limits.push_back(limit);
  ExpectShortagesToFailCleanly("doc.html", limits, 1);
}

// Short of memory while the pages are written, the conversion ends with the memory message
// like any other failure: nothing that the pages' writing leaves on its way out (the page
// planner rewound for the pages of another size, the drawing's saved states restored, the
// replay of a page onto the PDF ended) takes memory of its own. A preformatted text of
// 100,000 lines makes 1,450 pages, and its page planner knows 100,000 lines: writing the
// pages takes the last 5 MB or so of address space below the limit under which all pages
// are made (the layout and the planning need less). That limit is where a conversion into
// a folder's name gets as far as the folder, which refuses the PDF only once every page is
// made; below it, each MB is met four times.
TEST_F(ProgramMemory, ShortOfMemoryWhileThePagesAreWrittenEndsWithTheMemoryMessage) {
  std::string html = "<html><body><pre>";
  for (int i = 0; i < 100000; ++i) html += "line " + std::to_string(i) + "\n";
  home.WriteFile("lines.html", html + "</pre></body></html>");
  RunTool("mkdir " + ShellQuote(home.PathOf("folder.pdf")));
  const long start = StartingLimit();
  const long paged = SmallestLimit(start, start + (64L << 10), [this](long limit) {
    return RunLimited(home, limit, "lines.html folder.pdf").Errors.ends_with("\": a folder has that name.\n");
  }, 256);
  ASSERT_FALSE(home.Exists("wendrel.ini"));
  std::vector<long> limits;
  for (long limit = paged - 3 * 1024; limit < paged; limit += 256) limits.push_back(limit);
  ExpectShortagesToFailCleanly(
      "lines.html", limits, 1,
      "Cannot convert \"" + home.PathOf("lines.html") + "\": there is not enough memory to convert it.\n");
}

}  // namespace
