// Hostile pages through the program as a script runs it: lengths far beyond any page, list
// numbers at the end of the 32-bit range, an image that names a FIFO, style sheets whose
// braces never close, image map areas across the 32-bit range. Each must end in a
// sound PDF of a bounded number of pages (or a clear refusal), without a sanitizer report
// (this build stops at the first one) and within a gigabyte of memory.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <functional>
#include <string>

#include "tests/export/ExportTestPages.h"
#include "tests/support/Process.h"
#include "tests/support/RepeatedText.h"
#include "tests/support/TempDirectory.h"

namespace {

// Appends a closing "<p>end</p>" after the body, which the test's check for "end" in the PDF's
// text relies on; the style sheet cases build their own page and add that paragraph themselves.
std::string Page(const std::string& body) { return "<html><body>" + body + "<p>end</p></body></html>"; }

// One hostile page: how to build its HTML, the most pages its PDF may have, and a text the PDF
// must contain.
struct HostileCase {
  const char* name;
  std::function<std::string()> html;
  int maxPages;  // a length is held to 65,535 pixels: about 66 A4 pages of 1,000 pixels
  // Left at its default, this check only repeats the one for "end".
  const char* text = "end";  // words of the PDF's text
};

// Lets gtest print a case by its name, since the struct holds a std::function that it cannot print
// as bytes.
void PrintTo(const HostileCase& c, std::ostream* os) { *os << c.name; }

class HostileConversion : public testing::TestWithParam<HostileCase> {};

// Runs the real program in a fresh home directory, with no display variables set and the
// sanitizers' options in the environment. It then requires an exit code of 0, nothing at all on
// standard error, and a PDF that qpdf checks. The page count must lie between 1 and maxPages, and
// the text must hold both "end" and the case's text.
TEST_P(HostileConversion, EndsInASoundPdfOfBoundedPages) {
  const HostileCase& c = GetParam();
  TTempDirectory home;
  home.WriteFile("page.html", c.html());
  // Each case gets the FIFO, though only ImageNamingAFifo names it; opening it for reading blocks
  // until a writer opens it, and nothing here ever writes to it.
  ASSERT_EQ(mkfifo(home.PathOf("fifo.gif").c_str(), 0600), 0);
  // hard_rss_limit_mb stops the program when it holds more than a gigabyte (sanitizer
  // bookkeeping included).
  TCommandResult r = RunCommand(
      "cd " + ShellQuote(home.Path()) +
          " && env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb ASAN_OPTIONS=hard_rss_limit_mb=1024 "
          "UBSAN_OPTIONS=print_stacktrace=1 WENDREL_HOME=" +
          ShellQuote(home.Path()) + " " + ShellQuote(WENDREL_BUILD_DIR "/wendrel") + " page.html out.pdf",
      {}, TErrorOutput::Separate);
  // Standard error is kept apart from standard output, so the next check sees only warnings and
  // sanitizer reports.
  ASSERT_EQ(r.ExitCode, 0) << r.Errors;
  EXPECT_EQ(r.Errors, "");
  const std::string pdf = home.PathOf("out.pdf");
  RunTool("qpdf --check " + ShellQuote(pdf));
  // std::stoi throws if poppler's "Pages" field is not a number, and gtest reports that as a
  // failure.
  const int pages = std::stoi(PdfInfoField(pdf, "Pages"));
  EXPECT_GE(pages, 1);
  EXPECT_LE(pages, c.maxPages);
  // The "-" sends pdftotext's output to standard output, where RunTool returns it.
  const std::string text = RunTool("pdftotext " + ShellQuote(pdf) + " -");
  EXPECT_NE(text.find("end"), std::string::npos) << text;
  EXPECT_NE(text.find(c.text), std::string::npos) << text;
}

// One billion fits in a signed 32-bit int, which ends at 2,147,483,647, but it is far past the
// 65,535-pixel limit on a length.
const std::string kHuge = "1000000000";

// The last lambda names each test after its case.
INSTANTIATE_TEST_SUITE_P(
    Cases, HostileConversion,
    testing::Values(
        HostileCase{"ImageOfABillionPixels",
                    [] { return Page("<img width=" + kHuge + " height=" + kHuge + " alt=big>"); }, 80},
        HostileCase{"ImagePercentAndNegativeSizes", [] { return Page("<img width=-" + kHuge + " height=100%>"); }, 3},
        HostileCase{"Margins", [] { return Page("<div style=\"margin:" + kHuge + "px\">x</div>"); }, 150},
        HostileCase{"NegativeMargins",
                    [] { return Page("<div style=\"margin:-" + kHuge + "px\">x</div><p style=\"margin-top:-1e30em\">y"); },
                    3},
        HostileCase{"Paddings", [] { return Page("<div style=\"padding:" + kHuge + "px\">x</div>"); }, 150},
        HostileCase{"BorderOfAMillionPixels",
                    [] { return Page("<div style=\"border:1000000px solid red\">x</div>"); }, 150},
        HostileCase{"BordersOfEveryStyle",
                    [] {
                      std::string all;
                      // Each of the eight styles gets borders 20 pixels high at the top and bottom
                      // and a billion pixels wide at the sides, and shows its style name as text.
                      for (const char* style : {"solid", "double", "groove", "ridge", "inset", "outset", "dashed", "dotted"})
                        all += "<div style=\"border-width:20px " + kHuge + "px;border-style:" + style +
                               ";border-color:blue\">" + style + "</div>";
                      return Page(all);
                    },
                    3},
        HostileCase{"Heights",
                    [] { return Page("<div style=\"height:" + kHuge + "px;min-height:" + kHuge + "px\">x</div>"); }, 80},
        HostileCase{"TableWidthsAndHeights",
                    [] {
                      // The table and both of its cells get kHuge widths and heights, given both
                      // as attributes and as CSS.
                      return Page("<table width=" + kHuge + " height=" + kHuge + " cellpadding=" + kHuge + "><tr><td width=" +
                                  kHuge + " height=" + kHuge + ">a<td style=\"width:" + kHuge + "px\">b</table>");
                    },
                    80},
        HostileCase{"ListNumbersAtTheEndOfTheRange",
                    [] {
                      // Numbering from 2147483646 reaches the int maximum at b; the case's text
                      // expects c to stay at 2147483647. The second list's start of 99999999999
                      // lies beyond 32 bits.
                      return Page("<ol start=2147483646><li>a<li>b<li>c</ol><ol start=99999999999><li>d<li value=2147483647>e"
                                  "<li>f</ol><ol type=a start=2147483647><li>g<li>h</ol>");
                    },
                    3, "2147483646. a\n2147483647. b\n2147483647. c"},
        HostileCase{"TextLengths",
                    [] {
                      // Every text length of a single paragraph is a billion pixels, so its page
                      // limit is the highest of any case.
                      return Page("<p style=\"text-indent:" + kHuge + "px;letter-spacing:" + kHuge + "px;word-spacing:" +
                                  kHuge + "px;line-height:" + kHuge + "px;font-size:" + kHuge + "px\">a</p>");
                    },
                    100},
        HostileCase{"NestedBoxesOfHugeSizes",
                    [] {
                      // A single level already spans 2 × (1e9 margin + 1e9 padding + 1e9 border) +
                      // 1e9 width = 7e9 pixels across, which is past the 32-bit range. Twenty
                      // levels are nested inside one another.
                      return Page(Repeated("<div style=\"margin:0 1e9px;padding:0 1e9px;border:solid;border-width:1px 1e9px;"
                                         "width:1e9px\">",
                                         20) +
                                  "x" + Repeated("</div>", 20));
                    },
                    3},
        HostileCase{"ImageNamingAFifo", [] { return Page("<img src=fifo.gif width=20 height=20 alt=pipe>"); }, 3},
        // A style sheet's open braces end with its STYLE element: the text after it stays.
        HostileCase{"StyleSheetWithOpenBraces",
                    [] { return std::string("<style>{{</style><p>visible after style</p><p>end</p>"); }, 3,
                    "visible after style"},
        HostileCase{"StyleSheetsWithOpenAndStrayBraces",
                    [] { return std::string("<style>{{</style><p>one</p><style>}}</style><p>two</p><p>end</p>"); }, 3,
                    "one"},
        HostileCase{"StyleSheetWithOpenNestedRules",
                    [] {
                      // The rules inside the first style sheet never close; the check asks only
                      // that "one", the paragraph after it, is in the text.
                      return std::string("<style>p { color:red; a { b { </style><p>one</p><style>}}</style><p>two</p>"
                                         "<p>end</p>");
                    },
                    3, "one"},
        HostileCase{"ImageMapPolygonAcrossTheIntRange",
                    [] {
                      // The circle's centre plus its radius, 2147483647 + 2147483647, and the
                      // rectangle's width from -2147483647 to 2147483647 both exceed what an int
                      // holds.
                      return Page("<img width=40 height=40 alt=map usemap=#m><map name=m><area shape=poly "
                                  "coords=\"0,-2128035348,1729960028,2000000000,5,5\" href=a.html><area shape=rect "
                                  "coords=\"-2147483647,0,2147483647,2147483647\" href=b.html><area shape=circle "
                                  "coords=\"2147483647,2147483647,2147483647\" href=c.html></map>");
                    },
                    3}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
