// The text layer of a page drawn from a metafile on this machine's fonts, read back with
// poppler's tools: invisible formatting characters leave no gap, characters no font has stay
// in the text and show the missing glyph, and every embedded subset has a tag of its own.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "pdf/document/PdfDocument.h"
#include "pdf/emf/PdfEnum.h"
#include "platform/gdi/fonts/FontHandle.h"
#include "platform/gdi/metafile/EmfComments.h"
#include "platform/gdi/metafile/Metafile.h"
#include "platform/gdi/metafile/MetafileRecorder.h"
#include "platform/rtl/Unicode.h"
#include "tests/pdf/PdfTestTools.h"
#include "tests/support/PdfWords.h"
#include "tests/support/Pictures.h"
#include "tests/support/TempDirectory.h"

namespace {

struct TLine {
  const char16_t* Face;
  std::u16string Text;
};

void SelectTestFont(TMetafileRecorder& recorder, const char16_t* face) {
  TLogFont lf;
  lf.lfHeight = -16;
  lf.lfFaceName = face;
  recorder.SelectFont(TFontHandle::Create(lf));
}

// What the recorder drew, height pixels high, rendered into a file.
std::string RenderRecording(TMetafileRecorder& recorder, int height, const TTempDirectory& dir,
                            const std::string& name) {
  TMetafile metafile;
  metafile.SetData(recorder.Finish(600, height));
  TPdfDocument doc(false, 0, false, DefaultPdfEnvironment());
  doc.EmbedTrueTypeFonts = true;
  doc.AddPage();
  RenderEmfToCanvas(doc.Canvas(), metafile, 1, 0, 0);
  const std::string path = dir.PathOf(name);
  EXPECT_TRUE(doc.WriteToFile(Utf8ToString(path)));
  ExpectQpdfCheckPasses(path);
  return path;
}

// The lines drawn one below the other at 16 pixels, rendered into a file on this machine's
// fonts (with its fallback families).
std::string RenderLines(const std::vector<TLine>& lines, const TTempDirectory& dir, const std::string& name) {
  TMetafileRecorder recorder;
  int y = 10;
  for (const TLine& line : lines) {
    SelectTestFont(recorder, line.Face);
    recorder.TextOut(10, y, line.Text);
    y += 24;
  }
  return RenderRecording(recorder, y, dir, name);
}

// pdffonts' font names, each with its object number.
std::vector<std::string> FontNames(const std::string& pdf) {
  TCommandResult fonts = RunCommand("pdffonts " + ShellQuote(pdf));
  EXPECT_EQ(fonts.ExitCode, 0) << fonts.Output;
  std::vector<std::string> names;
  std::istringstream in(fonts.Output);
  std::string line;
  std::getline(in, line);
  std::getline(in, line);
  while (std::getline(in, line)) {
    std::istringstream fields(line);
    std::string name;
    if (fields >> name) names.push_back(name);
  }
  return names;
}

TEST(TextLayer, ZeroWidthSpacesTheFontLacksLeaveNoGap) {
  TTempDirectory dir;
  TMetafileRecorder measure;
  SelectTestFont(measure, u"Courier New");
  const int pitch = measure.GetTextExtentPoint32(u"M").cx;
  EXPECT_EQ(measure.GetTextExtentPoint32(u"A\u200BB\u2060C").cx, 3 * pitch) << "the screen gives them no room";

  std::string pdf = RenderLines({{u"Courier New", u"ARRAY_\u200BMAX_\u200BCARDINALITY"}, {u"Courier New", u"x\u2060y\u2060z"}}, dir, "zwsp.pdf");
  for (const std::string& name : FontNames(pdf)) EXPECT_NE(name.find("+LiberationMono"), std::string::npos) << name;
  std::vector<TPdfWord> words = PdfWords(pdf);
  ASSERT_EQ(words.size(), 2u);
  EXPECT_EQ(words[0].Text, "ARRAY_MAX_CARDINALITY");
  EXPECT_NEAR(words[0].XMax - words[0].XMin, 21 * pitch * 0.75, 0.2);
  EXPECT_EQ(words[1].Text, "xyz");
  EXPECT_NEAR(words[1].XMax - words[1].XMin, 3 * pitch * 0.75, 0.2);
}

// A rune, a private-use character and an X-ray emoji, which no font of the test machines
// has: in the text, and drawn as the font's missing glyph, so that poppler's raster of the
// page has ink inside each one's word box (Liberation Serif's missing glyph is empty: no
// ink there).
TEST(TextLayer, CharactersNoFontHasStayInTheTextAndShowTheMissingGlyph) {
  TTempDirectory dir;
  const std::vector<TLine> lines = {{u"Arial", u"Rune \u16A0 ray \U0001FA7B end"},
                                    {u"Times New Roman", u"serif \u16A0"},
                                    {u"Courier New", u"mono \uE000 x"}};
  std::string pdf = RenderLines(lines, dir, "missing.pdf");
  TCommandResult text = RunCommand("pdftotext " + ShellQuote(pdf) + " -");
  ASSERT_EQ(text.ExitCode, 0) << text.Output;
  for (const TLine& line : lines) EXPECT_NE(text.Output.find(StringToUtf8(line.Text)), std::string::npos) << text.Output;

  // At 144 dots per inch a point of pdftotext's boxes is two pixels; the box's thin lines
  // come out grey.
  const std::string page = dir.PathOf("page");
  TCommandResult raster = RunCommand("pdftoppm -r 144 -singlefile " + ShellQuote(pdf) + " " + ShellQuote(page));
  ASSERT_EQ(raster.ExitCode, 0) << raster.Output;
  const TTestPicture picture = ReadPictureFile(page + ".ppm");
  int missing = 0;
  for (const TPdfWord& word : PdfWords(pdf)) {
    const bool noFontHasIt = word.Text == StringToUtf8(u"\u16A0") || word.Text == StringToUtf8(u"\U0001FA7B") ||
                             word.Text == StringToUtf8(u"\uE000");
    if (!noFontHasIt) continue;
    ++missing;
    const size_t line = static_cast<size_t>(std::lround((word.YMin / 0.75 - 10) / 24));  // lines 24 pixels apart
    ASSERT_LT(line, lines.size());
    const bool emptyMissingGlyph = lines[line].Face == std::u16string(u"Times New Roman");
    int ink = 0;
    for (int y = static_cast<int>(2 * word.YMin); y <= static_cast<int>(2 * word.YMax) && y < picture.Height; ++y)
      for (int x = static_cast<int>(2 * word.XMin); x <= static_cast<int>(2 * word.XMax) && x < picture.Width; ++x) {
        const uint32_t c = picture.Rgb(x, y);
        ink += ((c >> 16 & 0xFF) + (c >> 8 & 0xFF) + (c & 0xFF)) < 3 * 200;
      }
    if (emptyMissingGlyph)
      EXPECT_EQ(ink, 0) << word.Text << " at " << word.XMin << "," << word.YMin;
    else
      EXPECT_GE(ink, 16) << word.Text << " at " << word.XMin << "," << word.YMin;
  }
  EXPECT_EQ(missing, 4);
}

// Two families with the same characters, the same family with other characters in another
// file: every subset its own tag (both halves of one font share its subset and tag). The same
// subset in another file has the same tag.
TEST(TextLayer, SubsetsThatDifferHaveDifferentTags) {
  TTempDirectory dir;
  auto tags = [](const std::string& pdf) {
    std::map<std::string, std::set<std::string>> byFont;  // base name: tags
    for (const std::string& name : FontNames(pdf)) {
      size_t plus = name.find('+');
      EXPECT_EQ(plus, 6u) << name;
      if (plus == 6) byFont[name.substr(7)].insert(name.substr(0, 6));
    }
    return byFont;
  };
  auto first = tags(RenderLines({{u"Arial", u"abc \u2192"}, {u"Times New Roman", u"abc \u2192"}}, dir, "a.pdf"));
  auto again = tags(RenderLines({{u"Arial", u"abc \u2192"}, {u"Times New Roman", u"abc \u2192"}}, dir, "b.pdf"));
  auto other = tags(RenderLines({{u"Arial", u"abd \u2192"}, {u"Times New Roman", u"abc \u2192"}}, dir, "c.pdf"));
  ASSERT_EQ(first.size(), 2u);
  ASSERT_EQ(first["LiberationSans"].size(), 1u);
  ASSERT_EQ(first["LiberationSerif"].size(), 1u);
  EXPECT_NE(*first["LiberationSans"].begin(), *first["LiberationSerif"].begin());
  EXPECT_EQ(first, again);
  EXPECT_NE(other["LiberationSans"], first["LiberationSans"]);
  EXPECT_EQ(other["LiberationSerif"], first["LiberationSerif"]);
}

// Text drawn inside a decoration span (a shadow) shows on the page but is no text of it: the
// words the page holds are those of the text itself, once; a span the metafile leaves open
// ends with it.
TEST(TextLayer, DecorationsShowButHoldNoText) {
  TTempDirectory dir;
  TMetafileRecorder recorder;
  SelectTestFont(recorder, u"Arial");
  const std::string begin(1, char(EmfCommentDecorationBegin)), end(1, char(EmfCommentDecorationEnd));
  recorder.GdiComment(begin);
  recorder.TextOut(12, 12, u"Shadowed");
  recorder.GdiComment(end);
  recorder.TextOut(10, 10, u"Shadowed");
  recorder.TextOut(10, 40, u"Plain");
  recorder.GdiComment(begin);
  recorder.TextOut(10, 70, u"Unclosed");
  const std::string pdf = RenderRecording(recorder, 100, dir, "decorated.pdf");
  std::multiset<std::string> words;
  for (const TPdfWord& word : PdfWords(pdf)) words.insert(word.Text);
  EXPECT_EQ(words, (std::multiset<std::string>{"Shadowed", "Plain"}));
  // The open span's text is drawn: its line, 70 to 86 pixels down, is 105 to 129 pixels at 144
  // dots per inch.
  const std::string page = dir.PathOf("page");
  TCommandResult raster = RunCommand("pdftoppm -r 144 -singlefile " + ShellQuote(pdf) + " " + ShellQuote(page));
  ASSERT_EQ(raster.ExitCode, 0) << raster.Output;
  const TTestPicture picture = ReadPictureFile(page + ".ppm");
  int ink = 0;
  for (int y = 105; y < 129; ++y)
    for (int x = 15; x < 160; ++x) ink += (picture.Rgb(x, y) & 0xFF) < 100;
  EXPECT_GT(ink, 20);
}

}  // namespace
