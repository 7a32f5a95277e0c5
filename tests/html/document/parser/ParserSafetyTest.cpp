// Hostile and broken input through the whole parse: deep nesting, files that are no regular
// files, includes that multiply, and objects freed while parsing.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <string>
#include <vector>

#include "html/document/blocks/Block.h"
#include "html/document/floats/PanelObj.h"
#include "html/document/inline/Section.h"
#include "html/document/parser/LinkedFiles.h"
#include "platform/gdi/bitmaps/Bitmap.h"
#include "platform/gdi/canvas/Canvas.h"
#include "platform/gdi/dc/MeasureDC.h"
#include "platform/rtl/Streams.h"
#include "tests/html/document/parser/ParsedDocument.h"
#include "tests/support/RepeatedText.h"
#include "tests/support/TempDirectory.h"

namespace {

// Counts the nesting levels of TBlock under the cell, where each block adds one to the deepest
// level found below it. Sections that are not blocks add nothing, and an empty cell gives 0. For
// example, a document cell holding a body block that holds a DIV holding only text gives 1 + (1 +
// 0) = 2.
int BlockDepth(const TCellBasic& cell) {
  int deepest = 0;
  for (int i = 0; i < cell.Count(); ++i) {
    const auto* block = dynamic_cast<const TBlock*>(cell.Items(i));
    if (!block) continue;
    int depth = BlockDepth(*block->ContentCell);
    // A fieldset's legend sits in its own cell, not in ContentCell, so blocks nested in a legend
    // are walked as well.
    if (const auto* fieldset = dynamic_cast<const TFieldsetBlock*>(block))
      depth = std::max(depth, BlockDepth(*fieldset->LegendCell));
    deepest = std::max(deepest, 1 + depth);
  }
  return deepest;
}

// Lays the document out and paints it, as the viewer does after a load.
void LayOutAndPaint(ThtDocument& document, int width = 400) {
  TCanvas measure{std::make_unique<TMeasureDC>()};
  int scrollWidth = 0, cursor = 0;
  // The height from DoLogic is clamped to 1..2000, so the bitmap is never empty or huge. A result
  // of 0 becomes 1, and 50000 becomes 2000.
  const int height = std::clamp(document.DoLogic(measure, 0, width, 600, scrollWidth, cursor), 1, 2000);
  TBitmap bitmap(width, height, pf24bit);
  document.Draw(bitmap.Canvas(), TRect{0, 0, width, height}, width, 0, 0, 0, 0);
}

// Everything the document's lists refer to is alive (the sanitizers see a freed one).
void ExpectListsHoldLiveObjects(ThtDocument& document) {
  // AnchorY is called only to touch each object, so an address sanitizer reports any entry that
  // points at freed memory; the result is not used.
  for (int i = 0; i < document.IdList.Count(); ++i) document.IdList.ObjectAt(i)->AnchorY();
  for (int i = 0; i < document.PanelList.Count(); ++i) EXPECT_NE(document.PanelList.Items(i)->Panel, nullptr);
  for (int i = 0; i < document.LinkList.Count(); ++i) document.LinkList.Items(i)->GetUrl();
  for (int i = 0; i < document.TabOrderList.Count(); ++i) EXPECT_NE(document.TabOrderList.GetObject(i), nullptr);
}

TEST(ParserSafety, DeepNestingIsParsedFlatBeyondTheLimit) {
  struct Case {
    const char* Open;
    const char* Close;
  };
  // Cases with an empty Close leave all their elements open to the end of the input.
  const Case cases[] = {
      {"<div>", "</div>"},          {"<ul><li>", "</ul>"},     {"<blockquote>", "</blockquote>"},
      {"<h1><div>", "</div></h1>"}, {"<fieldset><legend>", ""}, {"<dl><dd>", ""},
      {"<center><form>", ""},       {"<b><i><span>", ""},       {"<address>", "</address>"},
  };
  for (const Case& c : cases) {
    // 3000 repetitions go far past the parser's nesting limit. The rest must be flattened, not
    // dropped.
    TParsedDocument parsed(Repeated(c.Open, 3000) + "deep" + Repeated(c.Close, 3000) + "<p>after");
    parsed.Parse();
    // The factor of two leaves room for cases that open two elements per repetition, such as
    // "<ul><li>".
    EXPECT_LE(BlockDepth(parsed.document), 2 * THtmlParser::MaxNestingDepth + 3) << c.Open;
    const std::string tree = parsed.Tree();
    EXPECT_NE(tree.find("deep"), std::string::npos) << c.Open;
    // The quoted "after" inside parentheses shows the paragraph after the deep run came out as an
    // element of its own.
    EXPECT_NE(tree.find("(\"after\")"), std::string::npos) << c.Open;
    // Layout and painting run on the flattened tree too, so the code after the parse also sees the
    // deep input.
    LayOutAndPaint(parsed.document);
  }
}

TEST(ParserSafety, TextOfContainersBeyondTheLimitKeepsLinesOfItsOwn) {
  // 300 containers, each opened right after the text of the one around it: past the limit
  // their text joins the deepest container, each piece still a section (a line) of its own.
  for (const char* open : {"<div>", "<blockquote>", "<ul><li>", "<dl><dd>", "<fieldset>"}) {
    std::string html;
    // For "<div>" this gives "<div>w0<div>w1<div>w2...", with no end tags at all.
    for (int i = 0; i < 300; ++i) html += open + ("w" + std::to_string(i));
    TParsedDocument parsed(html);
    parsed.Parse();
    const std::string tree = parsed.Tree();
    for (int i = 0; i < 300; ++i)
      EXPECT_NE(tree.find("\"w" + std::to_string(i) + "\""), std::string::npos) << open << " w" << i;
  }
}

TEST(ParserSafety, ElementsBeyondTheStackLimitTakeTheirParentsStyle) {
  // The 300 open SPANs leave the stack full; the B inside gets no set of its own, and its end
  // tag closes it without disturbing the spans.
  TParsedDocument parsed(Repeated("<span>", 300) + "<b>x</b>y" + Repeated("</span>", 300) + "<b>z</b>");
  parsed.Parse();
  EXPECT_EQ(parsed.Tree(), R"(body("xyz"))");
  const TSection& text = dynamic_cast<const TSection&>(*dynamic_cast<TBlock&>(*parsed.document.Items(0)).ContentCell->Items(0));
  // Finds the font run that covers a character: the last run whose StartPos is at or before the
  // index. With runs starting at 0 and 2, index 1 falls in the first run.
  auto boldAt = [&](int index) {
    const TFontObj* run = text.Fonts.Items(0);
    for (int i = 0; i < text.Fonts.Count(); ++i)
      if (text.Fonts.Items(i)->StartPos <= index) run = text.Fonts.Items(i);
    return (run->RunFont->Style() & fsBold) != 0;
  };
  // x (0) and y (1) are plain, because the B opened past the limit got no properties. z (2) is
  // bold, because by then the spans had closed and the stack had room.
  EXPECT_FALSE(boldAt(0));
  EXPECT_FALSE(boldAt(1));
  EXPECT_TRUE(boldAt(2));
}

TEST(ParserSafety, LinkedStyleSheetsAreReadOnlyFromSmallRegularFiles) {
  TTempDirectory folder("wendrel-linked");
  folder.WriteFile("sheet.css", ".warn { color: red }");
  const std::string fifo = folder.PathOf("pipe.css");
  // A named pipe opened for reading would wait for a writer, so the pipe case checks that a file
  // which is not a regular file is refused.
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  // The rule count of a document with no link. Each case must add exactly AddedRules to it, and
  // sheet.css holds one rule.
  const int rules = TParsedDocument("x").Parse().document.StyleList->Count();
  struct Case {
    std::string Link;
    int AddedRules;
  };
  const Case cases[] = {
      {"<link rel=stylesheet href='" + folder.PathOf("sheet.css") + "'>", 1},
      {"<link rel=StyleSheet media='screen, print' href='" + folder.PathOf("sheet.css") + "'>", 1},
      // MEDIA before HREF: the scan goes on.
      {"<link media=all href='" + folder.PathOf("sheet.css") + "' rel=stylesheet>", 1},
      {"<link rel=stylesheet media=print href='" + folder.PathOf("sheet.css") + "'>", 0},
      {"<link rel=alternate href='" + folder.PathOf("sheet.css") + "'>", 0},
      {"<link rel=stylesheet href='" + fifo + "'>", 0},
      {"<link rel=stylesheet href=/dev/zero>", 0},
      {"<link rel=stylesheet href='" + folder.PathOf("missing.css") + "'>", 0},
  };
  for (const Case& c : cases) {
    TParsedDocument parsed(c.Link + "<p>text");
    parsed.Parse();
    EXPECT_EQ(parsed.document.StyleList->Count(), rules + c.AddedRules) << c.Link;
    EXPECT_EQ(parsed.Tree(), R"(body(p("text")))") << c.Link;
  }
  // sheet.css is 20 bytes, so a cap of 5 refuses it and a cap of 100 accepts it.
  EXPECT_EQ(OpenRegularFile(Utf8ToString(folder.PathOf("sheet.css")), 5), nullptr);  // larger than the cap
  EXPECT_NE(OpenRegularFile(Utf8ToString(folder.PathOf("sheet.css")), 100), nullptr);
}

TEST(ParserSafety, AStreamHandlerGetsALinkedStyleSheetByTheNameTheHookExpanded) {
  TTempDirectory folder("wendrel-linked");
  folder.WriteFile("sheet.css", ".warn { color: red }");
  const int rules = TParsedDocument("x").Parse().document.StyleList->Count();
  TParsedDocument parsed("<link rel=stylesheet href=sheet.css><p>text");
  std::vector<String> asked;
  std::unique_ptr<TStream> file;
  // The handler below must receive the name after this hook has put the folder path in front of
  // it.
  parsed.document.ExpandName = [&](String& name) { name = Utf8ToString(folder.PathOf("")) + name; };
  parsed.document.OnStreamRequest = [&](TComponent*, const String& url, TStream*& stream) {
    asked.push_back(url);
    // The stream is owned outside the handler, so it stays alive after the handler returns; the
    // handler only lends the pointer.
    file = OpenRegularFile(url, 1000);
    stream = file.get();
  };
  parsed.Parse();
  EXPECT_EQ(asked, (std::vector<String>{Utf8ToString(folder.PathOf("sheet.css"))}));
  EXPECT_EQ(parsed.document.StyleList->Count(), rules + 1);
}

TEST(ParserSafety, IncludedTextIsCapped) {
  // Every included text includes itself twice: without a cap the text doubles at each of the
  // 16 levels.
  const std::string piece = Repeated("word ", 200) + "<!--#again--><!--#again-->";
  int calls = 0;
  TParsedDocument parsed("<p><!--#again-->end");
  // Included text is capped at 20000 characters for this document.
  parsed.parser->IncludedTextLimit = 20000;
  // The fourth argument answers each include directive, and it returns the same piece every time.
  parsed.Parse({}, {}, {}, [&](TComponent*, const String&, TStrings&, std::unique_ptr<TBuffer>& doc) {
    ++calls;
    doc = BufferOf(piece);
  });
  const std::string tree = parsed.Tree();
  EXPECT_NE(tree.find("end"), std::string::npos);
  // The upper bound allows the cap to be overshot by at most one piece. The lower bound shows
  // inclusion was not cut off early. Without a cap, 16 levels of doubling would mean tens of
  // thousands of calls.
  EXPECT_LT(tree.size(), 20000u + piece.size());
  EXPECT_GT(tree.size(), 10000u);
  EXPECT_LT(calls, 40);
}

TEST(ParserSafety, FreedObjectsLeaveNoEntryBehind) {
  const char* cases[] = {
      "<a href tabindex=1></a>",
      "<a href=x tabindex=1></a><p id=p1>text<a href=y tabindex=2>y</a>",
      "<div style='display:none'><p id=x>hidden</p><a href=z tabindex=1>z</a></div>after",
      "<span id=s style='display:none'>gone</span>",
      "<h1 id=h></h1><p id=e></p><li id=l></li>",
      "<a id=a1 name=n1 href=q></a><body>after body",
      "<panel id=p><body>x",
      "<p>a<panel>b</p><body>c",
      "<object data=x><param name=a value=1>fallback</object>",
      "<table><tr style='display:none'><td><a href=z tabindex=1>z</a><panel id=q><input name=i tabindex=2>"
      "</td></tr><tr><td>kept</table>after",
  };
  for (const char* html : cases) {
    TParsedDocument parsed(html);
    // Declines every object, so the OBJECT case takes the path where the object is not kept.
    parsed.document.OnObjectTag = [](TComponent*, ThvPanel*, const TStringList&, const TStringList&, bool& want) {
      want = false;
    };
    parsed.Parse();
    // Checked again after layout and painting, because they read the same lists.
    ExpectListsHoldLiveObjects(parsed.document);
    LayOutAndPaint(parsed.document);
    ExpectListsHoldLiveObjects(parsed.document);
  }
}

TEST(ParserSafety, EmptyAnchorsOfALongDocumentLeaveLaterStylesAlone) {
  // XHTML generators write link targets as empty elements before every heading. A thousand
  // of them must not leave sets behind that fill the property stack and take the styles of
  // the headings and paragraphs that follow.
  std::string html = "<style>p.x { font-weight: bold }</style>";
  // Each "<a .../>" is written as an empty element, so no separate end tag ever closes it.
  for (int i = 0; i < 1000; ++i)
    html += "<div><h3><a id=\"a" + std::to_string(i) + "\"/>Heading " + std::to_string(i) + "</h3><p>Text</p></div>";
  html += "<h1>Last heading</h1><p class=x>Bold text</p><p>Plain text</p>";
  TParsedDocument parsed(html);
  parsed.Parse();
  std::vector<const TSection*> sections;
  CollectSections(parsed.document, sections);
  // Returns the font of the first section with exactly this text. On a miss it records a failure
  // and falls back to the first section, so a reference can still be returned.
  const auto fontOf = [&](const std::string& text) -> const TMyFont& {
    for (const TSection* section : sections)
      if (SectionText(*section) == text) return *section->Fonts.Items(0)->RunFont;
    ADD_FAILURE() << "no section " << text;
    return *sections.front()->Fonts.Items(0)->RunFont;
  };
  // Equal heights for the first and last heading show that nothing built up over the thousand
  // anchors.
  EXPECT_EQ(fontOf("Heading 999").Height(), fontOf("Heading 0").Height());
  // Heights are compared by size, so their sign does not matter.
  EXPECT_GT(std::abs(fontOf("Last heading").Height()), std::abs(fontOf("Heading 0").Height()));
  EXPECT_TRUE(fontOf("Bold text").Style() & fsBold);
  EXPECT_FALSE(fontOf("Plain text").Style() & fsBold);
  EXPECT_NE(parsed.document.IdList.Find(u"a999"), nullptr);  // the targets are still there
}

}  // namespace
