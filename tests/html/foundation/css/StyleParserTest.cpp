/*
 * Tests the style-sheet parser. Linked sheets and STYLE element text go through ParseStyleSheet
 * into a TestStyleList, and each rule is then looked up by the key its selector was turned into;
 * the STYLE attribute tests parse straight into a TProperties. The fixture keeps one TestStyleList
 * for a whole test, so a test that parses several sheets calls Clear between them unless the later
 * rules are meant to land on the earlier ones. Most cases put "q { color: blue }" after the text
 * under test to show that a dropped or broken part does not swallow the rule that follows.
 */
#include "html/foundation/css/StyleParser.h"

#include <gtest/gtest.h>

#include "html/foundation/charsets/Buffer.h"
#include "html/foundation/css/Colours.h"
#include "platform/rtl/Streams.h"
#include "platform/rtl/Unicode.h"
#include "tests/html/foundation/css/TestStyleList.h"

namespace {
// Colours are stored with red in the low byte: 0xff is red 255, 0xff0000 is blue 255, and 0x8000
// is green 128, the value the keyword green gives.
constexpr int32_t kParsedRed = 0xff, kParsedBlue = 0xff0000, kParsedGreen = 0x8000;

struct SheetFixture : ::testing::Test {
  TestStyleList styles;
  // Parses a linked sheet (or a STYLE element's text) and answers the current character.
  Char Parse(const char* css, bool linked = true, const String& base = String()) {
    auto buffer = TBuffer::CreateFromText(S(css), u"test.css", 1200);
    Char ch = 0;
    // The false is quirks mode. The linked flag says whether the parser reads a whole sheet or a
    // STYLE element's text, which stops at its end tag, and base is the path that relative url()
    // values are resolved against.
    ParseStyleSheet(styles, ch, *buffer, false, linked, base);
    // This is the character the parser stopped on: '<' when STYLE text ends at an end tag, and 0
    // when a linked sheet runs out of text.
    return ch;
  }
  TPropValue Value(const String& key, TStylePropIndex index) {
    // Find answers null for a key that holds no rule, so a missing rule compares as an empty value
    // instead of being dereferenced.
    TProperties* p = styles.Find(key);
    return p ? p->Values[index] : TPropValue();
  }
  std::vector<String> Keys() {
    // SelectorsToKeys uses the number of keys to tell a kept rule (two keys, with q) from a
    // dropped one (q alone).
    std::vector<String> keys;
    for (const auto& [key, body] : styles.Rules()) keys.push_back(key);
    return keys;
  }
};

TEST_F(SheetFixture, SelectorsToKeys) {
  // Keys are lower-cased and their classes sorted (".b.a" gives ".a.b"). A "*" stands on its own
  // but is left off before a class or pseudo-class. A selector with several steps is keyed by its
  // last step, then its outer steps from the innermost out, with ">" after a step that must be the
  // direct parent. Sibling combinators, attribute selectors and :nth-child drop the whole rule.
  struct {
    const char* Selector;
    const char16_t* Key;  // nullptr: the rule is dropped
  } cases[] = {
      {"P", u"p"},
      {"p#y.x:hover", u"p.x#y:hover"},
      {".b.a", u".a.b"},
      {"ul li", u"li 100010ul "},
      {"div > p", u"p 100010div> "},
      {"div>p", u"p 100010div> "},
      {"body div.x p", u"p 200010div.x body "},
      {"*.x", u".x"},
      {"p::before", u"p:before"},
      {".menu::before", u".menu:before"},
      {"*", u"*"},
      {"*:hover", u":hover"},
      {"div * p", u"p 200010* div "},
      {"ul > li > *", u"* 200010li> ul> "},
      {"* .x", u".x 100010* "},
      // Escaped characters are name characters; those that keys use as markers by stand-ins.
      {".a\\:b", u".a\uFDD2b"},
      {".x\\:y.a", u".a.x\uFDD2y"},
      {".w-1\\/2", u".w-1/2"},
      {"#A\\2e b", u"#a\uFDD0b"},
      // The blank that ends a hex escape is part of it; a second one separates steps.
      {".e\\2e  p", u"p 100010.e\uFDD0 "},
      {".e\\2e p", u".e\uFDD0p"},
      {"h1 + p", nullptr},
      {"a[href]", nullptr},
      {"*[lang]", nullptr},
      {"h1 ~ p", nullptr},
      {"li:nth-child(2)", nullptr},
  };
  for (const auto& c : cases) {
    // Rules from earlier cases would stay in the list and change the key count.
    styles.Clear();
    Parse((std::string(c.Selector) + " { color: red } q { color: blue }").c_str());
    std::vector<String> keys = Keys();
    // The rule after it is never harmed.
    EXPECT_EQ(Value(u"q", Color), TPropValue(kParsedBlue)) << c.Selector;
    if (c.Key) {
      // ASSERT stops this case before keys[0] is read in the message below when the keys are not
      // what was expected.
      ASSERT_EQ(keys.size(), 2u) << c.Selector;
      EXPECT_EQ(Value(c.Key, Color), TPropValue(kParsedRed)) << c.Selector << " keys: " << StringToUtf8(keys[0]);
    } else {
      EXPECT_EQ(keys.size(), 1u) << c.Selector;
    }
  }
}

TEST_F(SheetFixture, SelectorListStoresUnderEveryKey) {
  Parse("h1, h2 { color: red }");
  EXPECT_EQ(Value(u"h1", Color), TPropValue(kParsedRed));
  EXPECT_EQ(Value(u"h2", Color), TPropValue(kParsedRed));
}

TEST_F(SheetFixture, LaterDeclarationOverwritesInOneBody) {
  // Both bodies go under the one key "p", so the list holds a single entry and the later colour
  // replaces the earlier one.
  Parse("p { color: red } p { color: blue }");
  EXPECT_EQ(styles.Count(), 1);
  EXPECT_EQ(Value(u"p", Color), TPropValue(kParsedBlue));
}

TEST_F(SheetFixture, AtRules) {
  // An @media block is read only when its list names screen or all, in any case; a block for print
  // alone is skipped. Every other at-rule is passed over, nested blocks included, so no "from"
  // rule from @keyframes and no empty key is left behind, and the rules after it still apply.
  struct {
    const char* Sheet;
    bool Applies;
  } cases[] = {
      {"@media print { p { color: red } } q { color: blue }", false},
      {"@media screen, print { p { color: red } } q { color: blue }", true},
      {"@media SCREEN { p { color: red } } q { color: blue }", true},
      {"@media all { p { color: red } } q { color: blue }", true},
      {"@charset \"utf-8\"; p { color: red } q { color: blue }", true},
      {"@import url(x.css); p { color: red } q { color: blue }", true},
      {"@import \"x.css\" screen; p { color: red } q { color: blue }", true},
      {"@font-face { font-family: x; src: url(a.ttf) } p { color: red } q { color: blue }", true},
      {"@keyframes k { from { top: 0 } to { top: 10px } } p { color: red } q { color: blue }", true},
      {"@page { margin: 1cm } p { color: red } q { color: blue }", true},
  };
  for (const auto& c : cases) {
    styles.Clear();
    Parse(c.Sheet);
    EXPECT_EQ(Value(u"p", Color) == TPropValue(kParsedRed), c.Applies) << c.Sheet;
    EXPECT_EQ(Value(u"q", Color), TPropValue(kParsedBlue)) << c.Sheet;
    EXPECT_EQ(styles.Find(u"from"), nullptr) << c.Sheet;
    EXPECT_EQ(styles.Find(u""), nullptr) << c.Sheet;
  }
}

TEST_F(SheetFixture, CommentsAndImportant) {
  // Slash, star, slash is a whole comment.
  Parse("/*/ p { color: blue }");
  EXPECT_EQ(Value(u"p", Color), TPropValue(kParsedBlue));
  // No Clear comes before this, so red replaces the blue just read. "!IMPORTANT" is accepted in
  // any case and stripped, and a comment right after a value is dropped, which leaves "1px".
  Parse("p { color: red !IMPORTANT; margin-top: 1px/* x */ }");
  EXPECT_EQ(Value(u"p", Color), TPropValue(kParsedRed));
  EXPECT_EQ(Value(u"p", MarginTop), TPropValue(String(u"1px")));
}

// The false makes this STYLE text. The comment marks around the rules are passed over.
TEST_F(SheetFixture, StyleElementText) {
  // Wrapped in comment marks, and ending at the "<" of the closing tag.
  auto buffer = TBuffer::CreateFromText(u"<!-- p { color: red } --></style><p>", u"doc", 1200);
  Char ch = 0;
  ParseStyleSheet(styles, ch, *buffer, false, false, String());
  EXPECT_EQ(ch, u'<');
  // The parser has read only the '<' of the end tag, so the HTML reader can still take "/style"
  // from the buffer.
  EXPECT_EQ(buffer->ReadChar(), u'/');
  EXPECT_EQ(Value(u"p", Color), TPropValue(kParsedRed));
}

TEST_F(SheetFixture, UnterminatedCommentEndsWithTheStyleText) {
  // In STYLE text an open comment ends at the end tag, which is matched in any case; the rule
  // before it is kept.
  auto buffer = TBuffer::CreateFromText(u"p { color: red } /* open </STYLE><p>text", u"doc", 1200);
  Char ch = 0;
  ParseStyleSheet(styles, ch, *buffer, false, false, String());
  EXPECT_EQ(ch, u'<');
  EXPECT_EQ(buffer->ReadChar(), u'/');
  EXPECT_EQ(Value(u"p", Color), TPropValue(kParsedRed));
  styles.Clear();
  // In a linked sheet the comment runs to the end of the text, and the parser stops on 0.
  EXPECT_EQ(Parse("p { color: red } /* never closed"), 0);
  EXPECT_EQ(Value(u"p", Color), TPropValue(kParsedRed));
}

// Whatever a STYLE element's text leaves open (a block, brackets, a quote, a comment), the
// text ends at the element's end tag: the readers of blocks and declarations went on past it
// until their braces balanced, and the rest of the document was lost.
TEST_F(SheetFixture, StyleElementEndsAtItsEndTagWhateverIsOpen) {
  struct {
    const char* Text;
    bool RedBefore;  // the rule "p { color: red }" read before the open part
  } cases[] = {
      {"{{", false},
      {"p { color:red; a { b { ", true},
      {"p { color: red; background: url(x.png", true},
      {"p { color: red; content: \"open", true},
      {"p { color: red } @media screen { q { color: blue } h1 { ", true},
      {"p { color: red } @media print { q { color: blue } ", true},
      {"p { color: red } @font-face { src: url(a.ttf", true},
      {"p { color: red } @import url(x.css", true},
      {"p { color: red } <!- never closed", true},
      {"p { color: red } h1, h2 { color: blue; x: [ ( ", true},
  };
  for (const auto& c : cases) {
    styles.Clear();
    // Each text is followed by its end tag and then more document, including a second STYLE
    // element with stray braces, all of which must come back unread.
    auto buffer = TBuffer::CreateFromText(S(c.Text) + u"</Style><p>after</p><style>}}</style>", u"doc", 1200);
    Char ch = 0;
    ParseStyleSheet(styles, ch, *buffer, false, false, String());
    EXPECT_EQ(ch, u'<') << c.Text;
    String rest;
    // ReadChar answers 0 at the end of the buffer, so this collects everything after the '<' the
    // parser stopped on.
    for (Char r = buffer->ReadChar(); r != 0; r = buffer->ReadChar()) rest += r;
    EXPECT_EQ(rest, u"/Style><p>after</p><style>}}</style>") << c.Text;
    EXPECT_EQ(Value(u"p", Color) == TPropValue(kParsedRed), c.RedBefore) << c.Text;
  }
}

// A zero byte of a linked sheet is a character like any other: in a declaration block and in
// a comment it ended the sheet, and the rules after it were lost.
TEST_F(SheetFixture, ZeroBytesEndNothing) {
  using namespace std::string_literals;
  // The s suffix keeps the zero bytes inside the std::string; a plain char pointer would end the
  // text at the first one.
  const std::string css = "p { margin-top: 1px; \0; color: red } /* a \0 b */ q { color: blue }"s;
  TStringStream stream(css);
  auto buffer = TBuffer::CreateFromStream(stream, u"zero.css");
  Char ch = 0;
  ParseStyleSheet(styles, ch, *buffer, false, true, String());
  EXPECT_EQ(Value(u"p", Color), TPropValue(kParsedRed));
  EXPECT_EQ(Value(u"q", Color), TPropValue(kParsedBlue));
}

TEST_F(SheetFixture, HoverRulesAreNoted) {
  // Only the rule with :hover adds to HoverNotes, so one such rule gives 1 and the plain p rule
  // adds nothing.
  Parse("a:hover { color: red } p { color: red }");
  EXPECT_EQ(styles.HoverNotes, 1);
}

// Shorthands: each maps to its longhands.
TEST_F(SheetFixture, Shorthands) {
  struct Expect {
    TStylePropIndex Index;
    TPropValue Value;
  };
  // T wraps text as a string value. Colours are expected as the integers the parser makes of them,
  // and UnsetSentinel marks a longhand that the shorthand leaves unset.
  auto T = [](const char16_t* s) { return TPropValue(String(s)); };
  struct {
    const char* Declaration;
    std::vector<Expect> Expected;
  } cases[] = {
      {"margin: 1px 2px", {{MarginTop, T(u"1px")}, {MarginBottom, T(u"1px")}, {MarginRight, T(u"2px")}, {MarginLeft, T(u"2px")}}},
      {"margin: 1px", {{MarginTop, T(u"1px")}, {MarginRight, T(u"1px")}, {MarginBottom, T(u"1px")}, {MarginLeft, T(u"1px")}}},
      {"padding: 1px 2px 3px", {{PaddingTop, T(u"1px")}, {PaddingRight, T(u"2px")}, {PaddingBottom, T(u"3px")}, {PaddingLeft, T(u"2px")}}},
      {"padding: 1px 2px 3px 4px", {{PaddingTop, T(u"1px")}, {PaddingRight, T(u"2px")}, {PaddingBottom, T(u"3px")}, {PaddingLeft, T(u"4px")}}},
      {"border-width: thin thick", {{BorderTopWidth, T(u"thin")}, {BorderLeftWidth, T(u"thick")}}},
      {"border-style: dotted solid", {{BorderTopStyle, T(u"dotted")}, {BorderRightStyle, T(u"solid")}}},
      {"border-color: red blue", {{BorderTopColor, kParsedRed}, {BorderRightColor, kParsedBlue}}},
      {"border: 1px solid red",
       {{BorderTopWidth, T(u"1px")}, {BorderLeftWidth, T(u"1px")}, {BorderBottomStyle, T(u"solid")},
        {BorderRightColor, kParsedRed}}},
      {"border: 2px dashed", {{BorderTopWidth, T(u"2px")}, {BorderTopColor, UnsetSentinel}}},
      {"border: rgb(255, 0, 0) solid", {{BorderTopColor, kParsedRed}, {BorderTopWidth, T(u"medium")}}},
      {"border-top: 3px double #0000ff",
       {{BorderTopWidth, T(u"3px")}, {BorderTopStyle, T(u"double")}, {BorderBottomWidth, UnsetSentinel}}},
      {"font: bold 12px/14px arial",
       {{FontWeight, T(u"bold")}, {FontSize, T(u"12px")}, {LineHeight, T(u"14px")}, {FontFamily, T(u"arial")},
        {FontStyle, T(u"normal")}}},
      {"font: italic 700 10pt \"Times New Roman\"",
       {{FontStyle, T(u"italic")}, {FontSize, T(u"10pt")}, {FontFamily, T(u"\"times new roman\"")}}},
      {"font: 12px", {{FontSize, TPropValue()}}},
      {"background: url(a.png) no-repeat",
       {{BackgroundColor, clNone}, {BackgroundImage, T(u"url(a.png)")}, {BackgroundRepeat, T(u"no-repeat")},
        {BackgroundAttachment, T(u"scroll")}, {BackgroundPosition, T(u"0% 0%")}}},
      {"background: #ff0000 fixed center top",
       {{BackgroundColor, kParsedRed}, {BackgroundAttachment, T(u"fixed")}, {BackgroundPosition, T(u"center top ")}}},
      {"list-style: square inside", {{ListStyleType, T(u"square")}, {ListStyleImage, T(u"none")}}},
      {"list-style: none url(b.gif)", {{ListStyleType, T(u"none")}, {ListStyleImage, T(u"url(b.gif)")}}},
  };
  // Two box values set top and bottom, then right and left; with three, left copies right.
  // "border" with no colour leaves the colour unset, but with no width gives "medium". "font"
  // without a family sets nothing. "background" fills its missing parts with clNone, scroll and
  // "0% 0%". "list-style" with no image sets the image to "none".
  for (const auto& c : cases) {
    styles.Clear();
    Parse((std::string("p { ") + c.Declaration + " }").c_str());
    for (const Expect& e : c.Expected)
      EXPECT_EQ(Value(u"p", e.Index), e.Value) << c.Declaration << " / " << StringToUtf8(PropertyNames[e.Index]);
  }
}

TEST_F(SheetFixture, UrlsResolvedAgainstBasePath) {
  // A relative url is joined to the base path and written back in double quotes, single quotes
  // dropped; an absolute url is only quoted.
  Parse("p { background-image: url(img/a.png) } q { background: url('b.png') }", true,
        u"http://example.test/css/");
  EXPECT_EQ(Value(u"p", BackgroundImage), TPropValue(String(u"url(\"http://example.test/css/img/a.png\")")));
  EXPECT_EQ(Value(u"q", BackgroundImage), TPropValue(String(u"url(\"http://example.test/css/b.png\")")));
  styles.Clear();
  Parse("p { list-style-image: url(http://other.test/x.gif) }", true, u"http://example.test/css/");
  EXPECT_EQ(Value(u"p", ListStyleImage), TPropValue(String(u"url(\"http://other.test/x.gif\")")));
}

TEST(StyleAttribute, Declarations) {
  TProperties p;
  // Property names are read in any case, "=" is taken as a separator and empty declarations are
  // skipped. "!important" is stripped, and the bad colour "bogus" leaves the earlier #00f, blue
  // 0xff0000, in place.
  ParseStyleAttribute(u"COLOR: #00f; margin-left=3px ;; text-align:center !important; color: bogus", p);
  EXPECT_EQ(p[Color], TPropValue(kParsedBlue));
  EXPECT_EQ(p[MarginLeft], TPropValue(String(u"3px")));
  EXPECT_EQ(p[TextAlign], TPropValue(String(u"center")));
  TProperties q;
  ParseStyleAttribute(u"color: red !important", q);
  EXPECT_EQ(q[Color], TPropValue(kParsedRed));
  TProperties r;
  // Font family text is lower-cased with its quotes and list kept as written.
  ParseStyleAttribute(u"border: 1px solid green; font-family: 'A B', serif", r);
  EXPECT_EQ(r[BorderLeftColor], TPropValue(kParsedGreen));
  EXPECT_EQ(r[FontFamily], TPropValue(String(u"'a b', serif")));
}

// Custom properties are not read: a declaration using var() is passed over whole, so the
// plain value written before it stays and no part of a shorthand takes the var() for itself
// (a border given a colour through var() drew a thick black rule).
TEST(StyleAttribute, ValuesThroughVarAreNotGiven) {
  TProperties p;
  // The var() in the margin shorthand keeps every side from being set, not just the one it stands
  // in. The custom property "--blue" is ignored, and the padding after it is still read.
  ParseStyleAttribute(
      u"color: #00f; color: var(--text); border-left: 1px solid var(--blue); margin: var(--m) 2px; "
      u"--blue: #0a507a; padding-left: 3px",
      p);
  EXPECT_EQ(p[Color], TPropValue(kParsedBlue));
  EXPECT_EQ(p[BorderLeftWidth], TPropValue(UnsetSentinel));
  EXPECT_EQ(p[BorderLeftStyle], TPropValue(UnsetSentinel));
  EXPECT_EQ(p[MarginRight], TPropValue(UnsetSentinel));
  EXPECT_EQ(p[PaddingLeft], TPropValue(String(u"3px")));
}
}  // namespace
