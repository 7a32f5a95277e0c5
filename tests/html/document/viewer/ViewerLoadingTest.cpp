// Loading documents of every kind from files, streams and strings; what a failed load
// leaves (everything as it was); loads refused while one runs; painting what was loaded.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "html/document/model/Document.h"
#include "html/document/viewer/FileTypes.h"
#include "html/document/viewer/MarkupViewer.h"
#include "html/foundation/charsets/Buffer.h"
#include "platform/gdi/canvas/Canvas.h"
#include "platform/gdi/dc/PixelBuffer.h"
#include "platform/gdi/dc/RasterDC.h"
#include "platform/rtl/Streams.h"
#include "platform/rtl/Unicode.h"
#include "tests/support/TempDirectory.h"
#include "tests/support/CaseNames.h"

namespace {

// The heights of 34 in the expectations below come from this image's size.
const std::string GifFixture = std::string(WENDREL_FIXTURES) + "/gif/Libxslt-Logo-90x34.gif";  // 90 x 34

std::string ReadBytes(const std::string& path) {
  // Reads the whole file as binary. If the file cannot be opened, the stream yields no characters
  // and the result is empty.
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string Paragraphs(int count) {
  std::string text;
  // Each paragraph is numbered, so lines stay distinct and many of them give a page taller than
  // the 300-pixel view.
  for (int i = 0; i < count; ++i) text += "<p>Paragraph " + std::to_string(i) + " of the long page.</p>\n";
  return text;
}

// A bare viewer with no owner, no form and no message loop, sized 400 x 300. The loads here run to
// the end inside the call.
struct ViewerLoading : ::testing::Test {
  TTempDirectory folder{"wendrel-viewer"};
  TMarkupViewer viewer{nullptr};

  void SetUp() override { viewer.SetBounds(0, 0, 400, 300); }
  // Converts the temporary folder's path to a String. Write writes the file and returns the same
  // path, ready for comparing with CurrentFile.
  String Path(const std::string& name) const { return Utf8ToString(folder.PathOf(name)); }
  String Write(const std::string& name, const std::string& bytes) const {
    folder.WriteFile(name, bytes);
    return Path(name);
  }
  // The paint panel's pixels as the viewer paints them now.
  TPixelImage Paint() {
    // The image starts filled with a fixed colour, so any pixel the panel leaves unpainted keeps
    // that colour.
    TPixelImage image(viewer.PaintPanel().Width(), viewer.PaintPanel().Height(), 0x123456);
    TRasterDC dc(image.Buffer());
    TCanvas canvas(&dc);
    viewer.PaintPanel().PaintTo(canvas, TRect{0, 0, image.Width(), image.Height()});
    return image;
  }
};

// minHeight is a lower bound for MaxVertical once the file is loaded.
struct FileKindCase {
  const char* file;
  std::string bytes;
  THtmlFileType kind;
  const char16_t* title;
  int minHeight;  // what the document needs at least
};

void PrintTo(const FileKindCase& c, std::ostream* os) { *os << c.file; }

class EachKind : public ViewerLoading, public ::testing::WithParamInterface<FileKindCase> {};

TEST_P(EachKind, LoadsFromItsFile) {
  const FileKindCase& c = GetParam();
  const String name = Write(c.file, c.bytes);
  // The type follows the file name: logo.gif and logo.bin hold the same bytes but are expected as
  // ImgType and OtherType. Asserting this first keeps the case table in line with GetFileType.
  ASSERT_EQ(GetFileType(name), c.kind);
  viewer.LoadDocumentFile(name, GetFileType(name));
  EXPECT_EQ(viewer.CurrentFile, name);
  EXPECT_EQ(viewer.CurrentDocType, c.kind);
  EXPECT_EQ(viewer.DocumentTitle, c.title);
  EXPECT_GT(viewer.Document().Count(), 0);
  EXPECT_GE(viewer.MaxVertical, c.minHeight);
  // After the load the processing flag is cleared and painting is no longer suspended.
  EXPECT_FALSE(viewer.Processing());
  EXPECT_FALSE(viewer.HasState(TMarkupViewer::vsPaintSuspended));
}

// In the text case "<b>" is expected to stay plain text. Its three lines need at least 30 pixels,
// and a text file has no title.
INSTANTIATE_TEST_SUITE_P(
    Files, EachKind,
    ::testing::Values(
        FileKindCase{"page.html", "<html><head><title>Start</title></head><body><h1>Hello</h1>" + Paragraphs(3) + "</body>",
                 HtmlType, u"Start", 60},
        FileKindCase{"page.xhtml",
                 "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<html xmlns=\"http://www.w3.org/1999/xhtml\"><head>"
                 "<title>X \xC3\xA9</title></head><body><p>XHTML</p></body></html>",
                 XhtmlType, u"X \u00e9", 10},
        FileKindCase{"notes.txt", "first line\r\nsecond <b>line</b>\r\nthird line\r\n", TextType, u"", 30},
        FileKindCase{"logo.gif", ReadBytes(GifFixture), ImgType, u"", 34},
        FileKindCase{"logo.bin", ReadBytes(GifFixture), OtherType, u"", 34}), PrintedCaseName());

// Selecting from 0 to 100 reaches past the end of the short text. Only the prefix of the
// 64-character buffer is compared, because SelectionText fills the buffer and the rest is padding.
TEST_F(ViewerLoading, TextIsShownAsItStands) {
  const String shown = u"a < b && c > d";
  viewer.LoadDocumentString(shown, u"", TextType);
  String text(64, u'\0');
  viewer.Document().SelectionStart = 0;
  viewer.Document().SelectionEnd = 100;
  viewer.Document().SelectionText(text.data(), 64);
  EXPECT_EQ(text.substr(0, shown.size()), shown);
}

// The stream supplies the image's bytes, so OnImageRequest is never asked for them. CurrentFile
// takes the given name, although no such file exists.
TEST_F(ViewerLoading, AnImageFileIsReadThroughItsStream) {
  TFileStream stream(Utf8ToString(GifFixture), fmOpenRead);
  int asked = 0;
  viewer.Events.OnImageRequest = [&](TComponent*, const String&, TStream*&) { ++asked; };
  viewer.LoadDocumentStream(u"shown.gif", &stream, ImgType);
  EXPECT_EQ(asked, 0);  // the stream answers while the image file loads
  EXPECT_GE(viewer.MaxVertical, 34);
  EXPECT_EQ(viewer.CurrentFile, u"shown.gif");
}

// Every case must throw EhtLoadError with this exact message and leave the old page, its title,
// its sections and its height untouched. A directory, a FIFO and /dev/null are all refused as
// "Can't locate", just like a missing file.
TEST_F(ViewerLoading, FailuresNameTheFile) {
  const String page = Write("page.html", "<title>Old</title><p>kept</p>");
  viewer.LoadDocumentFile(page);
  const int sections = viewer.Document().Count();
  const int height = viewer.MaxVertical;
  const std::string missing = folder.PathOf("missing.html");
  std::filesystem::create_directory(folder.PathOf("folder.html"));
  ASSERT_EQ(::mkfifo(folder.PathOf("fifo.html").c_str(), 0600), 0);
  {
    std::ofstream huge(folder.PathOf("huge.html"));
  }
  // (256 << 20) + 1 is 268435457 bytes, one byte past the limit named in the message. resize_file
  // makes a sparse file, so the test needs no real disk space for it.
  std::filesystem::resize_file(folder.PathOf("huge.html"), (uint64_t(256) << 20) + 1);  // sparse

  struct Case {
    String name;
    std::string message;
  } cases[] = {
      {Utf8ToString(missing), "Can't locate '" + missing + "'."},
      {Utf8ToString(missing) + u"#part", "Can't locate '" + missing + "'."},
      {u"#fragment-only", "Can't locate ''."},
      {Path("folder.html"), "Can't locate '" + folder.PathOf("folder.html") + "'."},
      {Path("fifo.html"), "Can't locate '" + folder.PathOf("fifo.html") + "'."},
      {u"/dev/null", "Can't locate '/dev/null'."},
      {Path("huge.html"), "'" + folder.PathOf("huge.html") + "' is too large to show (more than 256 MB)."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    try {
      viewer.LoadDocumentFile(c.name);
      ADD_FAILURE() << "no error";
    } catch (const EhtLoadError& e) {
      EXPECT_EQ(StringToUtf8(e.Message()), c.message);
    }
    // The shown document and its name stay as they were.
    EXPECT_EQ(viewer.CurrentFile, page);
    EXPECT_EQ(viewer.DocumentTitle, u"Old");
    EXPECT_EQ(viewer.Document().Count(), sections);
    EXPECT_EQ(viewer.MaxVertical, height);
    EXPECT_FALSE(viewer.Processing());
  }
}

// Both calls throw EhtException before anything changes: one for the image type, one for the null
// buffer. The checks afterwards confirm that the old file name and title are kept.
TEST_F(ViewerLoading, LoadDocumentRefusesImagesAndMissingBuffersBeforeChangingAnything) {
  viewer.LoadDocumentString(u"<title>Old</title>", u"/x/old.html");
  try {
    viewer.LoadDocument(TBuffer::CreateFromText(u"<p>x", u"new.gif"), u"new.gif", ImgType);
    ADD_FAILURE();
  } catch (const EhtException& e) {
    EXPECT_EQ(e.Message(), u"LoadDocument with DocType = 'ImgType' not supported.");
  }
  try {
    viewer.LoadDocument(nullptr, u"new.html", HtmlType);
    ADD_FAILURE();
  } catch (const EhtException& e) {
    EXPECT_EQ(e.Message(), u"LoadDocument requires document to load. Parameter 'Document' must not be nil.");
  }
  EXPECT_EQ(viewer.CurrentFile, u"/x/old.html");
  EXPECT_EQ(viewer.DocumentTitle, u"Old");
}

// Inside OnParseBegin the viewer is already processing. The nested loads and the Reformat return
// without throwing and without effect, since "parse" is still recorded and the title stays
// "First". psRunning reports are filtered out, so the expected list holds only the begin and end
// percentages.
TEST_F(ViewerLoading, ALoadWhileOneRunsIsRefused) {
  const String first = Write("first.html", "<title>First</title><p>one</p>");
  const String second = Write("second.html", "<title>Second</title><p>two</p>");
  std::vector<std::string> events;
  viewer.Events.OnProcessing = [&](TComponent*, bool on) { events.push_back(on ? "busy" : "idle"); };
  viewer.Events.OnProgress = [&](TComponent*, TProgressStage stage, int percent) {
    if (stage != TProgressStage::psRunning) events.push_back("progress " + std::to_string(percent));
  };
  viewer.Events.OnParseBegin = [&](TComponent*, std::unique_ptr<TBuffer>&) {
    EXPECT_TRUE(viewer.Processing());
    viewer.LoadDocumentFile(second);  // refused: the parser is not entered again
    viewer.LoadDocumentString(u"<title>Third</title>");
    viewer.Reformat();
    events.push_back("parse");
  };
  viewer.LoadDocumentFile(first);
  EXPECT_EQ(viewer.CurrentFile, first);
  EXPECT_EQ(viewer.DocumentTitle, u"First");
  EXPECT_EQ(events, (std::vector<std::string>{"busy", "progress 0", "parse", "progress 100", "idle"}));
}

TEST_F(ViewerLoading, TheParseBeginHandlerMayReplaceTheSource) {
  // The handler receives the source buffer by reference, and a buffer put in its place is what
  // gets parsed.
  viewer.Events.OnParseBegin = [](TComponent*, std::unique_ptr<TBuffer>& source) {
    source = TBuffer::CreateFromText(u"<title>Replaced</title>", u"r");
  };
  viewer.LoadDocumentString(u"<title>Original</title>");
  EXPECT_EQ(viewer.DocumentTitle, u"Replaced");
}

TEST_F(ViewerLoading, AMetaRefreshIsReportedAfterTheLoad) {
  int delay = -1;
  String url;
  viewer.Events.OnMetaRefresh = [&](TComponent*, int d, const String& u) {
    // The event comes only after processing has ended. The page asks for a delay of 0, and the
    // test expects 1 to be reported.
    EXPECT_FALSE(viewer.Processing());
    delay = d;
    url = u;
  };
  viewer.LoadDocumentString(u"<head><meta http-equiv=\"Refresh\" content=\"0; URL=next.html\"></head><p>x");
  EXPECT_EQ(delay, 1);
  EXPECT_EQ(url, u"next.html");
}

TEST_F(ViewerLoading, ReloadingTheSameFileKeepsItsPlaceAnotherStartsAtTheTop) {
  const String longPage = Write("long.html", Paragraphs(200));
  const String other = Write("other.html", Paragraphs(200));
  viewer.LoadDocumentFile(longPage);
  // 200 paragraphs make the page tall enough to reach 1500, which the ASSERT confirms before the
  // reloads are compared.
  viewer.ScrollTo(1500);
  ASSERT_EQ(viewer.GetScrollPos(), 1500);
  viewer.LoadDocumentFile(longPage);
  EXPECT_EQ(viewer.GetScrollPos(), 1500);
  viewer.Reload();
  EXPECT_EQ(viewer.GetScrollPos(), 1500);
  viewer.LoadDocumentFile(other);
  EXPECT_EQ(viewer.GetScrollPos(), 0);
}

TEST_F(ViewerLoading, ClearingShowsAnEmptyDocumentAndKeepsTheName) {
  const String page = Write("page.html", "<title>T</title>" + Paragraphs(50));
  viewer.LoadDocumentFile(page);
  // The name is kept while the sections and the title are cleared. With nothing left to scroll,
  // the vertical bar is hidden.
  viewer.ClearDocument();
  EXPECT_EQ(viewer.Document().Count(), 0);
  EXPECT_EQ(viewer.DocumentTitle, u"");
  EXPECT_EQ(viewer.CurrentFile, page);
  EXPECT_FALSE(viewer.VScrollBar().Visible());
}

TEST_F(ViewerLoading, PaintingShowsTheBackgroundAndTheScrolledPart) {
  // Without a border the panel covers the viewer's bounds. Forty paragraphs plus the 50-pixel
  // block make the page taller than the 300-pixel view, which the ASSERT checks.
  viewer.SetBorderStyle(THTMLBorderStyle::htNone);
  viewer.LoadDocumentString(u"<body bgcolor=\"#00ff00\" style=\"margin:0\">" + Utf8ToString(Paragraphs(40)) +
                            u"<div style=\"background-color:#0000ff;height:50px\"></div></body>");
  ASSERT_GT(viewer.MaxVertical, 300);
  TPixelImage top = Paint();
  EXPECT_EQ(top.At(395 - 17, 5), 0x00FF00u);  // the document's background, right of the text
  // Scrolling to MaxVertical brings the end of the page into view. A pixel 10 rows above the
  // panel's bottom then falls inside the 50-pixel blue block.
  viewer.ScrollTo(viewer.MaxVertical);
  TPixelImage bottom = Paint();
  EXPECT_EQ(bottom.At(5, bottom.Height() - 10), 0x0000FFu);  // the last block, now in view
}

TEST_F(ViewerLoading, ABackgroundImageIsTiledUnderTheDocument) {
  const String gif = Write("tile.gif", ReadBytes(GifFixture));
  viewer.SetBorderStyle(THTMLBorderStyle::htNone);
  // The base name puts page.html in the temporary folder, so "tile.gif" resolves to the file
  // written just above.
  viewer.LoadDocumentString(u"<body background=\"tile.gif\"><p>x</p></body>", Path("page.html"));
  ASSERT_NE(viewer.Document().BackgroundImage, nullptr);
  TPixelImage painted = Paint();
  // The tiles repeat every 90 x 34 pixels.
  for (auto [x, y] : {std::pair{200, 100}, std::pair{5, 70}})
    EXPECT_EQ(painted.At(x, y), painted.At(x + 90, y + 34)) << x << "," << y;
  // Once images are switched off, two points that are 50 x 20 pixels apart, not a whole tile
  // apart, are expected to show the same colour.
  viewer.SetViewImages(false);
  EXPECT_FALSE(viewer.Document().ShowImages);
  TPixelImage plain = Paint();
  EXPECT_EQ(plain.At(200, 100), plain.At(250, 120));
}

}  // namespace
