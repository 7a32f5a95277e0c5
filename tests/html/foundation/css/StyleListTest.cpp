#include "html/foundation/css/StyleList.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "html/foundation/charsets/Buffer.h"
#include "html/foundation/css/Lengths.h"
#include "html/foundation/css/StyleParser.h"
#include "html/foundation/fonts/FontInfo.h"
#include "html/foundation/fonts/FontSizes.h"
#include "html/foundation/globals/EngineGlobals.h"
#include "html/foundation/globals/EngineSettings.h"
#include "html/foundation/shared/Attributes.h"
#include "platform/rtl/Unicode.h"
#include "tests/html/foundation/css/TestStyleList.h"

namespace {
constexpr int32_t Red = 0xff, Blue = 0xff0000, Green = 0x8000, Yellow = 0xffff;

struct CascadeFixture : ::testing::Test {
  ScopedEngineSettings settings;  // the default sheet sets the engine's default size
  TestStyleList styles;
  TPropStack stack;
  void Build(bool quirks = false, bool underline = true) {
    styles.QuirksMode = quirks;
    styles.BuildDefaultSheet(u"Liberation Serif", u"Liberation Mono", 12, 0, Blue, 0x800080, Red, underline, 1252,
                             0, 8, 10);
  }
  void Sheet(const char* css) {
    auto buffer = TBuffer::CreateFromText(S(css), u"t.css", 1200);
    Char ch = 0;
    ParseStyleSheet(styles, ch, *buffer, styles.QuirksMode, true, String());
  }
  TProperties& Push(std::initializer_list<TestElement> elements) {
    PushElements(stack, styles, elements, styles.QuirksMode);
    return *stack.TopProps();
  }
};

TEST_F(CascadeFixture, DefaultSheetRules) {
  Build();
  struct {
    const char16_t* Key;
    TStylePropIndex Index;
    TPropValue Value;
  } cases[] = {
      {u"default", MarginLeft, int32_t{10}},
      {u"default", MarginTop, int32_t{8}},
      {u"p", MarginTop, ParaGapSentinel},
      {u"p 11pre", MarginTop, int32_t{0}},
      {u"ol", ListStyleType, String(u"blank")},
      {u"dd", MarginLeft, int32_t{40}},
      {u"blockquote", MarginBottom, int32_t{14}},
      {u"kbd", FontFamily, String(u"Liberation Mono")},
      {u"strong", FontWeight, String(u"bold")},
      {u"th", FontWeight, String(u"bold")},
      {u"table", TextAlign, String(u"none")},
      {u"address", FontStyle, String(u"italic")},
      {u"del", TextDecoration, String(u"line-through")},
      {u"caption", TextAlign, String(u"center")},
      {u"textarea", FontFamily, String(u"Liberation Mono")},
      {u"select", FontSize, String(u"10pt")},
      {u"h1", MarginTop, int32_t{19}},
      {u"h5", MarginBottom, String(u"1.5em")},
      {u"h6", FontWeight, String(u"bolder")},
      {u"mark", BackgroundColor, Yellow},
      {u"acronym", BorderBottomStyle, String(u"dotted")},
      {u"pre", FontSize, 10.0},
      {u"::link", Color, Blue | PaletteRGBFlag},
      {u"::link", TextDecoration, String(u"underline")},
      {u"::hover", Color, Red | PaletteRGBFlag},
  };
  for (const auto& c : cases) {
    const TProperties* rule = styles.Find(c.Key);
    ASSERT_NE(rule, nullptr) << StringToUtf8(c.Key);
    EXPECT_EQ(rule->Values[c.Index], c.Value) << StringToUtf8(c.Key) << " " << StringToUtf8(PropertyNames[c.Index]);
  }
  EXPECT_EQ(styles.DefaultProperties, styles.Find(u"default"));
  EXPECT_EQ(EngineSettings().DefaultPointSize, 12);
  Build(false, false);
  EXPECT_EQ(styles.Find(u"::link")->Values[TextDecoration], TPropValue(String(u"none")));
}

TEST_F(CascadeFixture, CopiesAreIndependent) {
  Build();
  Sheet("b { color: red }");
  EXPECT_EQ(styles.Find(u"b")->Values[Color], TPropValue(Red));
  EXPECT_TRUE(styles.Find(u"strong")->Values[Color].IsEmpty());
}

TEST_F(CascadeFixture, DescendantRuleWinsOverSimple) {
  Build();
  Sheet("ul li { color: red } li { color: blue } ol li { margin-left: 3px }");
  TProperties& item = Push({{u"ul"}, {u"li"}});
  EXPECT_EQ(item[Color], TPropValue(Red));
  EXPECT_TRUE(EqualsUnsetSentinel(item[MarginLeft]));
}

TEST_F(CascadeFixture, ChildAndDescendant) {
  Build();
  Sheet("div > p { color: red } div p { margin-top: 2px }");
  struct {
    std::initializer_list<TestElement> Elements;
    bool Child, Descendant;
  } cases[] = {
      {{{u"div"}, {u"p"}}, true, true},
      {{{u"div"}, {u"span"}, {u"p"}}, false, true},
      {{{u"p"}}, false, false},
  };
  for (const auto& c : cases) {
    TPropStack fresh;
    PushElements(fresh, styles, c.Elements);
    const TProperties& p = *fresh.TopProps();
    EXPECT_EQ(p[Color] == TPropValue(Red), c.Child);
    EXPECT_EQ(p[MarginTop] == TPropValue(String(u"2px")), c.Descendant);
  }
}

// Every step of a descendant selector counts, however many it has: one of 30 DIV steps
// styled a paragraph in 20 DIVs, and one whose outermost step names another element styled
// it in 30.
TEST_F(CascadeFixture, LongDescendantSelectorsMatchEveryStep) {
  Build();
  std::string css;
  for (int i = 0; i < 30; ++i) css += "div ";
  css += "p { color: red } section ";
  for (int i = 0; i < 29; ++i) css += "div ";
  css += "p { margin-top: 2px } body > div > p { margin-left: 3px }";
  Sheet(css.c_str());
  struct {
    const char16_t* Outermost;  // the element around the DIVs
    int Divs;
    bool Red, Section, Child;
  } cases[] = {
      {u"body", 1, false, false, true}, {u"body", 20, false, false, false}, {u"body", 29, false, false, false},
      {u"body", 30, true, false, false}, {u"body", 31, true, false, false}, {u"section", 29, false, true, false},
      {u"section", 30, true, true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(StringToUtf8(c.Outermost) + " and " + std::to_string(c.Divs) + " DIVs");
    TPropStack fresh;
    PushElements(fresh, styles, {{c.Outermost}});
    for (int i = 0; i < c.Divs; ++i) PushElements(fresh, styles, {{u"div"}});
    PushElements(fresh, styles, {{u"p"}});
    const TProperties& p = *fresh.TopProps();
    EXPECT_EQ(p[Color] == TPropValue(Red), c.Red);
    EXPECT_EQ(p[MarginTop] == TPropValue(String(u"2px")), c.Section);
    EXPECT_EQ(p[MarginLeft] == TPropValue(String(u"3px")), c.Child);
  }
}

TEST_F(CascadeFixture, ClassesAndIds) {
  Build();
  Sheet(".x { color: red; padding-top: 1px } p.x { color: blue } .y { margin-left: 2px } .x.y { margin-right: 3px }"
        " #top { margin-bottom: 4px } p { text-align: right } .x { text-align: left }");
  TProperties& p = Push({{u"p", u"x.y", u"top"}});
  EXPECT_EQ(p[Color], TPropValue(Blue));
  EXPECT_EQ(p[PaddingTop], TPropValue(String(u"1px")));
  EXPECT_EQ(p[MarginLeft], TPropValue(String(u"2px")));
  EXPECT_EQ(p[MarginRight], TPropValue(String(u"3px")));
  EXPECT_EQ(p[MarginBottom], TPropValue(String(u"4px")));
  // "p" is merged again in the pass for "y", after ".x".
  EXPECT_EQ(p[TextAlign], TPropValue(String(u"right")));
  EXPECT_TRUE(p.OwnFlags[Color]);
  EXPECT_EQ(p.ClassText, u"x.y");
}

// Class names from the element's attribute, as the document gives them.
String ClassesOf(const char16_t* value) {
  TAttributeList attributes;
  attributes.Add(new TAttribute(ClassAttrSy, 0, u"CLASS", value, 1252));
  return attributes.GetClassNames();
}

TEST_F(CascadeFixture, ClassNamesHoldingAColonOrHashAreWhole) {
  // Doxygen's rows: "memitem:<hash>" is one class name; it is neither class memitem nor a
  // pseudo-class, so ".memitem" does not outweigh ".inherit".
  Build();
  Sheet(".memitem { display: table; color: blue } .inherit { display: none } .memitem:a1 { margin-left: 1px }"
        " .x#y { margin-right: 2px } tr.inherit { margin-top: 3px } div .pub { margin-bottom: 4px }");
  PushElements(stack, styles, {{u"div"}});
  const String rowClasses = ClassesOf(u"inherit memitem:a1 pub");
  TProperties& row = Push({{u"tr", rowClasses.c_str()}});
  EXPECT_EQ(row[Display], TPropValue(String(u"none")));
  EXPECT_NE(row[Color], TPropValue(Blue));
  EXPECT_FALSE(row.OwnFlags[MarginLeft]);
  EXPECT_EQ(row[MarginTop], TPropValue(String(u"3px")));     // the other classes still count
  EXPECT_EQ(row[MarginBottom], TPropValue(String(u"4px")));
  EXPECT_EQ(row.ClassText, rowClasses);                       // every name stays the element's
  const String otherClasses = ClassesOf(u"x#y");
  TProperties& other = Push({{u"p", otherClasses.c_str()}});
  EXPECT_FALSE(other.OwnFlags[MarginRight]);
}

// A style sheet names a class or id holding a character that selectors use with a CSS escape:
// the character after a backslash, or up to six hex digits and one blank that ends them.
TEST_F(CascadeFixture, EscapedCharactersInSelectors) {
  struct {
    const char* Selector;
    const char16_t* Classes;
    const char16_t* Id = u"";
    bool Matches = true;
  } cases[] = {
      {".a\\:b", u"a:b"},
      {".a\\:b", u"a", u"", false},  // no class "a" with a pseudo-class
      {".e\\2e f", u"e.f"},
      {".e\\2e f", u"e f", u"", false},
      {".e\\00002ef", u"e.f"},  // six digits end without a blank
      {".e\\2E\tf", u"e.f"},
      {".w-1\\/2", u"w-1/2"},
      {".\\31 0", u"10"},
      {".md\\:flex.x", u"x md:flex"},
      {".md\\:flex.x", u"md:flex", u"", false},
      {"p.a\\#b", u"a#b"},
      {".\\+x\\!", u"+x!"},
      {"#x\\.y", u"", u"x.y"},
      {"#x\\2e y", u"", u"x.y"},
      {"#x\\.y", u"", u"x", false},
      {".caf\\e9", u"caf\u00e9"},
      {".\\1F600", u"\U0001F600"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Selector);
    Build();
    Sheet((std::string(c.Selector) + " { color: red }").c_str());
    const String classes = ClassesOf(c.Classes);
    TPropStack fresh;
    PushElements(fresh, styles, {{u"p", classes.c_str(), c.Id}});
    EXPECT_EQ((*fresh.TopProps())[Color] == TPropValue(Red), c.Matches);
  }
  // In a descendant selector, and with the blank after a hex escape followed by the blank
  // that separates the steps.
  Build();
  Sheet("div .x\\:y { color: red } .e\\2e  em { margin-left: 1px }");
  const String colon = ClassesOf(u"x:y"), dotted = ClassesOf(u"e.");
  EXPECT_EQ(Push({{u"div"}, {u"span", colon.c_str()}})[Color], TPropValue(Red));
  EXPECT_EQ(Push({{u"p", dotted.c_str()}, {u"em"}})[MarginLeft], TPropValue(String(u"1px")));
}

// The universal selector matches any element: alone, as a step of its own after a blank or a
// ">", and qualified. It weighs least: a rule naming the element wins whatever the order.
TEST_F(CascadeFixture, UniversalSelector) {
  Build();
  Sheet("ul > li { color: #aaaaaa } ul > li > * { color: green }"  // asciidoc's lists (black there)
        " * { margin-top: 1px; padding-top: 9px } p { margin-top: 2px } div * em { margin-left: 3px }"
        " * .x { margin-right: 4px } .a { padding-top: 5px } *.b { padding-bottom: 6px }");
  const TPropValue grey(int32_t{0xaaaaaa}), green(Green), black(int32_t{0});
  struct {
    std::initializer_list<TestElement> Elements;
    TStylePropIndex Index;
    TPropValue Value;
  } cases[] = {
      {{{u"ul"}, {u"li"}}, Color, grey},
      {{{u"ul"}, {u"li"}, {u"p"}}, Color, green},
      {{{u"ul"}, {u"li"}, {u"p"}, {u"em"}}, Color, green},  // inherited from the P
      {{{u"ol"}, {u"li"}, {u"p"}}, Color, black},
      {{{u"ul"}, {u"li"}}, MarginTop, TPropValue(String(u"1px"))},
      {{{u"ul"}, {u"li"}, {u"p"}}, MarginTop, TPropValue(String(u"2px"))},
      {{{u"div"}, {u"em"}}, MarginLeft, TPropValue(UnsetSentinel)},
      {{{u"div"}, {u"span"}, {u"em"}}, MarginLeft, TPropValue(String(u"3px"))},
      {{{u"p", u"x"}}, MarginRight, TPropValue(UnsetSentinel)},  // no element around it
      {{{u"div"}, {u"p", u"x"}}, MarginRight, TPropValue(String(u"4px"))},
      {{{u"p", u"a"}}, PaddingTop, TPropValue(String(u"5px"))},
      // Rules for any element come in once, before the pass of each class.
      {{{u"p", u"a.c"}}, PaddingTop, TPropValue(String(u"5px"))},
      {{{u"p", u"c.d"}}, PaddingTop, TPropValue(String(u"9px"))},
      {{{u"p", u"b"}}, PaddingBottom, TPropValue(String(u"6px"))},
  };
  for (const auto& c : cases) {
    TPropStack fresh;
    PushElements(fresh, styles, c.Elements);
    const TProperties& p = *fresh.TopProps();
    EXPECT_EQ(p[c.Index], c.Value) << StringToUtf8(p.TagName) << " " << StringToUtf8(PropertyNames[c.Index]);
  }
}

// A ::before or ::after rule that makes its box a block with a clear gives the element's
// generated block that clear (SQLite's ".menu::before { content: ""; clear: both; display:
// block }"); an inline generated box clears nothing, and the element's own rules do not reach
// its generated boxes.
TEST_F(CascadeFixture, GeneratedBlocksClear) {
  Build();
  Sheet(".menu::before { content: \"\"; clear: both; display: block } .cf:after { display: table; clear: left }"
        " .inline::before { content: \":\"; clear: both } .own { clear: both; display: block }"
        " .fancy .todo:before { display: block; clear: right } .unset::after { display: block; clear: none }");
  struct {
    std::initializer_list<TestElement> Elements;
    int Before, After;
  } cases[] = {
      {{{u"div", u"menu"}}, ClearBoth, ClearNone},
      {{{u"div", u"cf"}}, ClearNone, ClearLeft},
      {{{u"div", u"inline"}}, ClearNone, ClearNone},
      {{{u"div", u"own"}}, ClearNone, ClearNone},
      {{{u"div", u"fancy"}, {u"p", u"todo"}}, ClearRight, ClearNone},
      {{{u"p", u"todo"}}, ClearNone, ClearNone},
      {{{u"div", u"unset"}}, ClearNone, ClearNone},
  };
  for (const auto& c : cases) {
    TPropStack fresh;
    PushElements(fresh, styles, c.Elements);
    const TProperties& element = *fresh.TopProps();
    SCOPED_TRACE(StringToUtf8(element.ClassText));
    EXPECT_EQ(element.GeneratedBlockClear(styles, fresh.Count() - 1, u"before"), c.Before);
    EXPECT_EQ(element.GeneratedBlockClear(styles, fresh.Count() - 1, u"after"), c.After);
    EXPECT_EQ(element.ReadDisplayKind() == DisplayBlock, element.ClassText == u"own");
  }
  Build();
  Sheet(".menu::before { content: \"\"; display: block }");
  EXPECT_FALSE(styles.GeneratedBoxesClear);  // no element needs its generated boxes worked out
  EXPECT_EQ(Push({{u"div", u"menu"}}).GeneratedBlockClear(styles, 1, u"before"), ClearNone);
}

TEST_F(CascadeFixture, LinkStates) {
  Build();
  Sheet("a { color: green } #top:hover { color: red } :visited { font-weight: bold }");
  TProperties& a = Push({{u"a", u"", u"top", u"link"}});
  ASSERT_TRUE(a.IsLink);
  ASSERT_NE(a.LinkFontInfos, nullptr);
  const TFontInfoArray& infos = *a.LinkFontInfos;
  EXPECT_EQ(infos[0].Color, Green);
  EXPECT_EQ(infos[1].Color, 0x800080 | PaletteRGBFlag);
  EXPECT_TRUE(infos[1].Style & fsBold);
  EXPECT_EQ(infos[2].Color, Red);
  EXPECT_FALSE(infos[2].Style & fsBold);
  EXPECT_EQ(infos[3].Color, Red);
  EXPECT_TRUE(infos[3].Style & fsUnderline);
  EXPECT_EQ(stack.Count(), 2);  // the state sets are gone again
}

TEST_F(CascadeFixture, LinkColourReachesOtherStates) {
  Build();
  Sheet(":link { color: green }");
  EXPECT_EQ(styles.Find(u"::visited")->Values[Color], TPropValue(Green));
  EXPECT_EQ(styles.Find(u"::hover")->Values[Color], TPropValue(Green));
  styles.SetPseudoColor(u"visited", Blue);
  EXPECT_EQ(styles.Find(u"::visited")->Values[Color], TPropValue(Blue));
}

TEST_F(CascadeFixture, QuirksCellsAndBodyColour) {
  Build(true);
  Sheet("body { color: red } td { font-size: 150% }");
  EXPECT_EQ(styles.Find(u"table")->Values[Color], TPropValue(Red));
  EXPECT_EQ(styles.Find(u"td")->Values[Color], TPropValue(Red));
  TProperties& cell = Push({{u"div"}, {u"td"}});
  EXPECT_DOUBLE_EQ(cell[FontSize].AsReal(), 18.0);  // 150% of 12, not of the parent
}

TEST_F(CascadeFixture, FontSizeBecomesPoints) {
  Build();
  Sheet("div { font-size: 20pt } p { font-size: 50% }");
  EXPECT_DOUBLE_EQ(Push({{u"div"}, {u"p"}})[FontSize].AsReal(), 10.0);
  EXPECT_DOUBLE_EQ(Push({{u"h1"}})[FontSize].AsReal(), 20.0);
}

TEST_F(CascadeFixture, StyleAttributeWins) {
  Build();
  Sheet("p { color: red }");
  TProperties attr;
  ParseStyleAttribute(u"color: blue", attr);
  Push({});
  auto p = std::make_unique<TProperties>(&stack, false);
  p->TakeParentValues(u"p", *stack.TopProps());
  TProperties* set = stack.Add(std::move(p));
  set->ApplyStyleRules(styles, u"p", 1, &attr, u"title", u"", u"", u"");
  EXPECT_EQ((*set)[Color], TPropValue(Blue));
  EXPECT_EQ(set->StyleAttrProps, &attr);
  EXPECT_EQ(set->TitleText, u"title");
}

TEST_F(CascadeFixture, MergeUnsetValuesRebuildsLinkFonts) {
  Build();
  TProperties& a = Push({{u"a", u"", u"", u"link"}});
  TProperties source;
  source.Values[Color] = int32_t{7};
  a.MergeUnsetValues(source, styles, 1);
  EXPECT_TRUE(a.IsLink);
  EXPECT_NE(a.LinkFontInfos, nullptr);
  TProperties& span = Push({{u"span"}});
  span.PseudoName = u"";
  span.MergeUnsetValues(source, styles, 2);
  EXPECT_FALSE(span.IsLink);
  EXPECT_EQ(span.LinkFontInfos, nullptr);
}
}  // namespace

// Colours given with an opacity are laid over what lies beneath them once the element's rules
// are in: a background over the nearest background below (white where there is none), the
// text over the element's own, a border over its parent's; a background of opacity 0 is none.
TEST_F(CascadeFixture, TranslucentColoursLieOverWhatIsBeneath) {
  Build();
  Sheet("div { background-color: #000080 } "
        "span { background-color: rgba(255,255,255,0.5); color: rgba(0,0,0,0.5); border-top-color: rgba(255,0,0,0.5) } "
        "em { color: rgba(255,0,0,0.5) } b { background-color: rgba(0,0,0,0) }");
  const auto rgb = [](int r, int g, int b) { return TPropValue(r + 256 * g + 65536 * b); };
  struct {
    std::initializer_list<TestElement> Elements;
    TPropValue Background, Text, BorderTop;
  } cases[] = {
      {{{u"span"}}, rgb(255, 255, 255), rgb(127, 127, 127), rgb(255, 127, 127)},
      {{{u"div"}, {u"span"}}, rgb(128, 128, 192), rgb(64, 64, 96), rgb(128, 0, 64)},
      {{{u"div"}, {u"em"}}, TPropValue(), rgb(128, 0, 64), TPropValue()},
      {{{u"div"}, {u"span"}, {u"em"}}, TPropValue(), rgb(192, 64, 96), TPropValue()},
      {{{u"b"}}, TPropValue(clNone), TPropValue(), TPropValue()},
  };
  for (const auto& c : cases) {
    TPropStack fresh;
    PushElements(fresh, styles, c.Elements);
    const TProperties& p = *fresh.TopProps();
    SCOPED_TRACE(StringToUtf8(p.TagName));
    if (!c.Background.IsEmpty()) {
      EXPECT_EQ(p[BackgroundColor], c.Background);
    }
    if (!c.Text.IsEmpty()) {
      EXPECT_EQ(p[Color], c.Text);
    }
    if (!c.BorderTop.IsEmpty()) {
      EXPECT_EQ(p[BorderTopColor], c.BorderTop);
    }
  }
}

// "inherit" takes the value the parent has, for every property (inherited ones, as a reset
// sheet's "font-family: inherit" over a rule for any element, and the others), through a
// shorthand and in a STYLE attribute, over an earlier rule for the element.
TEST_F(CascadeFixture, InheritTakesTheParentsValue) {
  Build();
  Sheet("* { font-family: liberation mono } "
        "div { font-family: arial; font-size: 20pt; font-weight: bold; color: green; background-color: #000080; "
        "margin-left: 7px; border-top: 2px solid red; display: inline-block; list-style-type: square } "
        "p { font-family: courier new; font-size: 8pt; font-weight: normal; color: red; background-color: yellow; "
        "margin-left: 3px; border-top: 1px dotted blue; display: block; list-style-type: decimal } "
        "p.each { font-family: inherit; font-size: inherit; font-weight: inherit; color: inherit; "
        "background-color: inherit; margin-left: inherit; border-top-width: inherit; border-top-style: inherit; "
        "border-top-color: inherit; display: inherit; list-style-type: inherit } "
        "p.short { font: inherit; background: inherit; margin: inherit; border: inherit; list-style: inherit } "
        "span { font-family: inherit }");
  const std::vector<TStylePropIndex> shorthands = {FontFamily,     FontSize,       FontWeight,    BackgroundColor,
                                                   MarginLeft,     BorderTopWidth, BorderTopStyle, BorderTopColor,
                                                   ListStyleType};
  std::vector<TStylePropIndex> each = shorthands;
  each.insert(each.end(), {Color, Display});
  for (auto [cls, indexes] : {std::pair{u"each", each}, std::pair{u"short", shorthands}}) {
    SCOPED_TRACE(StringToUtf8(cls));
    TPropStack fresh;
    PushElements(fresh, styles, {{u"div"}, {u"p", cls}});
    const TProperties &div = *fresh.PropsAt(1), &p = *fresh.PropsAt(2);
    for (TStylePropIndex i : indexes) EXPECT_EQ(p[i], div[i]) << StringToUtf8(PropertyNames[i]);
    EXPECT_EQ(p[FontFamily], TPropValue(u"arial"));
  }
  // A SPAN inherits from a P that inherits in turn: the font of the DIV two levels up.
  TPropStack nested;
  PushElements(nested, styles, {{u"div"}, {u"p", u"each"}, {u"span"}});
  EXPECT_EQ((*nested.TopProps())[FontFamily], TPropValue(u"arial"));
  // A STYLE attribute: the colour is not black, the font not the fallback.
  TProperties attr;
  ParseStyleAttribute(u"color: inherit; font-family: Inherit; background-color: inherit", attr);
  PushElements(stack, styles, {{u"div"}});
  auto p = std::make_unique<TProperties>(&stack, false);
  p->TakeParentValues(u"p", *stack.TopProps());
  TProperties* set = stack.Add(std::move(p));
  set->ApplyStyleRules(styles, u"p", stack.Count() - 1, &attr, u"", u"", u"", u"");
  EXPECT_EQ((*set)[Color], TPropValue(Green));
  EXPECT_EQ((*set)[FontFamily], TPropValue(u"arial"));
  EXPECT_EQ((*set)[BackgroundColor], TPropValue(0x800000));
}
