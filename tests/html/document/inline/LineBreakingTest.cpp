/*
 * Lays out text sections between block edges and floats reserved in the fixture's indent manager,
 * and checks each line's text, indent and available width against a greedy model that packs words
 * while their measured width fits. The cases cover floats met in and before the text, clearing,
 * preformatted lines moving below floats, alignment and justification, letter spacing, long words,
 * forced breaks, line height, minimum and maximum widths, surrogate pairs and progress reports.
 * Each test calls BeginArea before reserving floats and before LayOut, so the reservations belong
 * to the area being laid out.
 */
#include <sstream>

#include "html/document/blocks/PreFormated.h"
#include "html/document/floats/ImageObj.h"
#include "html/foundation/shared/Attributes.h"
#include "html/foundation/viewer/ViewerBase.h"
#include "tests/html/document/inline/SectionFixture.h"

namespace {

const String Prose =
    u"The river keeps its own time, slow in the summer and quick when the snow melts in "
    u"the hills; the ferry waits for it, and so do the people who cross on the ferry each "
    u"morning with their baskets, their bicycles and their news of the town on the other bank.";

// Splits on blanks and on the object placeholder and drops empty words, so runs of blanks give
// nothing: "a  b" gives {"a", "b"}.
std::vector<String> Words(const String& text) {
  std::vector<String> words;
  String word;
  for (Char c : text) {
    if (c == u' ' || c == ObjectChar) {
      if (!word.empty()) words.push_back(word);
      word.clear();
    } else {
      word += c;
    }
  }
  if (!word.empty()) words.push_back(word);
  return words;
}

// One blank between words and none before the first, since Words never yields an empty word.
String Join(const std::vector<String>& words) {
  String s;
  for (const String& w : words) s += (s.empty() ? u"" : u" ") + w;
  return s;
}

// The section text holds a placeholder for each object; it is removed so a laid-out line compares
// with the words-only model.
String WithoutPlaceholders(String s) {
  std::erase(s, ObjectChar);
  return s;
}

struct LineBreaking : SectionFixture {
  // What each line should hold: as many words as fit between the edges the indent
  // manager gives at the line's Y, each line as high as the font.
  std::vector<String> GreedyLines(const TSection& section, const String& text, int y) {
    // The model starts from the words alone, so blanks and placeholders play no part in where it
    // breaks.
    const std::vector<String> words = Words(text);
    const int lineHeight = section.Fonts.Items(0)->LineExtent;
    std::vector<String> lines;
    size_t i = 0;
    bool first = true;
    while (i < words.size()) {
      // Only the first line of the section gets FirstLineIndent.
      const int left = indents.LeftEdgeAt(y) + (first ? section.FirstLineIndent : 0);
      const int available = indents.RightEdgeAt(y) - left;
      // A line always takes its first word, even one wider than the room, so the loop always
      // advances.
      std::vector<String> line = {words[i++]};
      while (i < words.size()) {
        std::vector<String> longer = line;
        longer.push_back(words[i]);
        // The joined candidate is measured, not the sum of its words, so the blanks between words
        // count towards the width.
        if (Measure(section, Join(longer)) > available) break;
        line = longer;
        ++i;
      }
      lines.push_back(Join(line));
      // Edges are looked up at each line's top, which holds only while every line is exactly as
      // high as the font.
      y += lineHeight;
      first = false;
    }
    return lines;
  }

  // The lines laid out, each with its edges checked against the indent manager.
  void ExpectLines(const TSection& section, const std::vector<String>& expected, int y, int x = 0) {
    // Asserted first, so the loop can index both lists together.
    ASSERT_EQ(section.Lines.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
      const LineRec& line = *section.Lines[i];
      // Trailing blanks and placeholders are dropped because the model holds neither.
      EXPECT_EQ(WithoutPlaceholders(WithoutTrailingSpaces(LineText(section, line))), expected[i]) << "line " << i;
      const int left = indents.LeftEdgeAt(y) + (i == 0 ? section.FirstLineIndent : 0);
      // LineIndent is relative to the section's X, passed as x.
      EXPECT_EQ(line.LineIndent, left - x) << "line " << i;
      EXPECT_EQ(line.AvailableWidth, indents.RightEdgeAt(y) - left) << "line " << i;
      // Unlike the model, the real line heights advance Y, so a taller line moves the edges looked
      // up for the next.
      y += line.TotalHeight();
    }
  }

  std::unique_ptr<TAttributeList> ImageAttributes(const char16_t* align, int width, int height) {
    auto attributes = std::make_unique<TAttributeList>();
    attributes->Add(new TAttribute(AlignAttrSy, 0, u"ALIGN", align, 1252));
    // Each size is given both as a number and as its text.
    attributes->Add(new TAttribute(WidthAttrSy, width, u"WIDTH", S(std::to_string(width)), 1252));
    attributes->Add(new TAttribute(HeightAttrSy, height, u"HEIGHT", S(std::to_string(height)), 1252));
    return attributes;
  }
};

TEST_F(LineBreaking, BetweenBlockEdges) {
  // Odd widths such as 233 make breaks fall at different words.
  for (int width : {150, 233, 400, 700}) {
    auto section = FinishedSection(Prose);
    BeginArea(width);
    const int height = LayOut(*section, width, 10);
    ExpectLines(*section, GreedyLines(*section, Prose, 10), 10);
    // No line is taller than the font here, so the height is the line count times its extent.
    EXPECT_EQ(height, static_cast<int>(section->Lines.size()) * section->Fonts.Items(0)->LineExtent);
    // Laid out from Y 10, the section ends at 10 plus its height.
    EXPECT_EQ(section->SectionBottom, 10 + height);
  }
}

TEST_F(LineBreaking, LinesAwaitTheirBorderBoxesWhenTheDocumentHasInlineBorders) {
  for (bool borders : {false, true}) {
    // A single inline record in the document is enough to leave every line's borders pending; it
    // stays for the second pass only.
    if (borders) document.InlineList.Add(new InlineRec());
    auto section = FinishedSection(Prose);
    BeginArea(300);
    LayOut(*section, 300);
    for (const auto& line : section->Lines) EXPECT_EQ(line->BordersPending, borders);
  }
}

TEST_F(LineBreaking, AroundFloatsOfEarlierSections) {
  auto section = FinishedSection(Prose);
  BeginArea(400);
  indents.ReserveLeft(0, 45, 120);    // a left float down to Y 45
  indents.ReserveRight(20, 80, 90);  // a right float from Y 20 down to 80
  LayOut(*section, 400);
  ExpectLines(*section, GreedyLines(*section, Prose, 0), 0);
  // At Y 0 only the left float counts: the line starts at 120 and has 400 - 120 = 280.
  EXPECT_EQ(section->Lines[0]->LineIndent, 120);
  EXPECT_EQ(section->Lines[0]->AvailableWidth, 280);
  EXPECT_EQ(section->Lines[2]->AvailableWidth, 190);  // beside both floats
}

TEST_F(LineBreaking, ClearBothStartsBelowTheLowerFloat) {
  auto section = FinishedSection(Prose);
  // ClearSide 3 clears both sides.
  section->ClearSide = 3;
  BeginArea(400);
  indents.ReserveLeft(0, 45, 120);
  indents.ReserveRight(20, 80, 90);
  LayOut(*section, 400, 5);
  ASSERT_GE(section->Lines.size(), 2u);
  // The first line holds no characters: it is the drop from the start Y 5 to the lower float's
  // bottom at 80, 75 pixels.
  EXPECT_EQ(section->Lines[0]->CharCount, 0);
  EXPECT_EQ(section->Lines[0]->TotalHeight(), 80 - 5);
  // Below both floats the line has the whole block.
  EXPECT_EQ(section->Lines[1]->LineIndent, 0);
  EXPECT_EQ(section->Lines[1]->AvailableWidth, 400);
}

// A preformatted line never wraps: it stands beside floats where it fits between them and
// the block's edge, and goes below them where it does not, as far as the first place it fits
// or no float is left.
TEST_F(LineBreaking, PreformattedLineGoesBelowFloatsItDoesNotFitBeside) {
  const String code = u"print(greeting, name)";
  struct {
    const char* Name;
    int LeftFloatWidth, RightFloatWidth;  // the left float reaches Y 40, the right one Y 70
    int ExpectedTop;
  } cases[] = {
      {"room beside a narrow float", 60, 0, 0},
      {"no room beside a float as wide as the block", 300, 0, 40},
      {"no room beside two floats, room below the shorter", 150, 100, 40},
      {"no room beside the lower float either", 150, 250, 70},
      {"no float: a line wider than the block stays", 0, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    Push(u"pre");
    // The section takes its properties from the pushed pre element; they are popped once its text
    // is finished.
    TPreFormated section(&document, nullptr, *stack.TopProps(), nullptr);
    AddText(section, code);
    section.FinishText(static_cast<int>(code.size()));
    Pop();
    const int lineWidth = Measure(section, code);
    // The cases need a width in this range: beside the left 150 float until Y 40 only 300 - 150 -
    // 100 = 50 is left, too little; below it the right 100 float leaves 200, enough; a right 250
    // float leaves 50 there, so the line waits until Y 70.
    ASSERT_TRUE(lineWidth > 50 && lineWidth <= 200) << lineWidth;  // the room the cases give
    // Without floats the block is half the line, so the line is too wide and still stays at the
    // top, as no float is left to go below.
    const int area = c.LeftFloatWidth == 0 ? lineWidth / 2 : 300;
    BeginArea(area);
    if (c.LeftFloatWidth > 0) indents.ReserveLeft(0, 40, c.LeftFloatWidth);
    if (c.RightFloatWidth > 0) indents.ReserveRight(0, 70, c.RightFloatWidth);
    LayOut(section, area);
    ASSERT_FALSE(section.Lines.empty());
    const LineRec& textLine = *section.Lines.back();
    EXPECT_EQ(Utf8(WithoutTrailingSpaces(LineText(section, textLine))), Utf8(code));
    // The text line is the last one; its top in the section is the section height less its own
    // height, any lines before it being the drop.
    EXPECT_EQ(section.SectionHeight - textLine.TotalHeight(), c.ExpectedTop);
    // Wherever the line lands, it starts at the left edge the manager gives there.
    EXPECT_EQ(textLine.LineIndent, indents.LeftEdgeAt(c.ExpectedTop));
  }
}

// The room of an inline box around the code counts once: a float that leaves the line and its
// box's room exactly keeps the line beside it.
TEST_F(LineBreaking, PreformattedLineWithABoxFitsBesideAFloatLeavingItsRoom) {
  const String code = u"let x = 1";
  Push(u"pre");
  TPreFormated section(&document, nullptr, *stack.TopProps(), nullptr);
  AddText(section, code);
  section.FinishText(static_cast<int>(code.size()));
  Pop();
  const int last = static_cast<int>(code.size()) - 1;
  section.BoxRoom.Assign({TBoxSide{0, 0, true, 25, 5}, TBoxSide{last, 0, false, 25, 5}});
  // The two box sides add 25 each, 50 in all; the float below is sized to leave exactly text plus
  // 50, so counting the room twice would push the line below the float.
  const int lineWidth = Measure(section, code) + 50;
  BeginArea(400);
  indents.ReserveLeft(0, 40, 400 - lineWidth);
  LayOut(section, 400);
  ASSERT_EQ(section.Lines.size(), 1u);
  EXPECT_EQ(section.Lines[0]->LineIndent, 400 - lineWidth);
}

TEST_F(LineBreaking, FloatingImagesInTheText) {
  for (const char16_t* align : {u"LEFT", u"RIGHT"}) {
    auto section = NewSection();
    AddText(*section, u"First words ");
    auto attributes = ImageAttributes(align, 100, 60);
    // The image takes source index 12, just after "First words ", and the text after it continues
    // from 13.
    TImageObj* image = section->AddImage(*attributes, nullptr, 12);
    AddText(*section, u" " + Prose, 13);
    section->FinishText(500);
    BeginArea(400);
    LayOut(*section, 400);
    // The float met in mid-line was placed at the line's top and the line started again,
    // narrower; the float's reservation stays in the manager for the lines below.
    EXPECT_EQ(image->BoxWidth, 100);
    // Placed at the line's top, the image's drawing top is its top space alone.
    EXPECT_EQ(image->DrawTop, image->SpaceTop);
    const bool left = String(align) == u"LEFT";
    // A right float stands against the right edge, 400 less its total width; both sides add the
    // left space.
    EXPECT_EQ(image->FloatLeft, (left ? 0 : 400 - image->TotalWidth()) + image->SpaceLeft) << Utf8(align);
    EXPECT_EQ(indents.LeftEdgeAt(0), left ? image->TotalWidth() : 0);
    ExpectLines(*section, GreedyLines(*section, u"First words " + Prose, 0), 0);
    // The drawn height covers the float when it reaches below the text.
    EXPECT_EQ(section->DrawHeight, std::max(section->SectionHeight, image->TotalHeight()));
  }
}

TEST_F(LineBreaking, Alignment) {
  for (const char16_t* align : {u"center", u"right", u"justify"}) {
    Push(u"div").Values[TextAlign] = String(align);
    auto section = FinishedSection(Prose);
    Pop();
    // The area and the section both start at X 15, so indents are measured from 15.
    BeginArea(390, 15);  // the section's X is 15 too
    LayOut(*section, 390, 0, 15);
    ASSERT_GT(section->Lines.size(), 2u);
    for (size_t i = 0; i < section->Lines.size(); ++i) {
      const LineRec& line = *section->Lines[i];
      const String text = WithoutTrailingSpaces(LineText(*section, line));
      const int width = Measure(*section, text);
      const int left = 15, right = 15 + 390;
      const bool last = i + 1 == section->Lines.size();
      if (String(align) == u"center") {
        // Centring a 300 wide line: (405 + 15 - 300) / 2 - 15 = 45.
        EXPECT_EQ(line.LineIndent, (right + left - width) / 2 - 15) << i;
      } else if (String(align) == u"right") {
        EXPECT_EQ(line.LineIndent, right - 15 - width) << i;
      } else {
        EXPECT_EQ(line.LineIndent, 0) << i;
        // The last line is not justified; every other line carries the room left over and the
        // number of blanks that share it.
        EXPECT_EQ(line.ExtraWidth, last ? 0 : 390 - width) << i;
        EXPECT_EQ(line.SpaceCount, last ? 0 : std::count(text.begin(), text.end(), u' ')) << i;
        if (!last) {
          // Drawn with this justification, the line reaches the right edge.
          TDeviceContext& dc = SelectRunFont(canvas, *section->Fonts.Items(0)->RunFont);
          dc.SetTextJustification(line.ExtraWidth, line.SpaceCount);
          EXPECT_EQ(dc.GetTextExtentPoint32(text).cx, line.AvailableWidth) << i;
          dc.SetTextJustification(0, 0);
        }
      }
    }
  }
}

TEST_F(LineBreaking, LetterSpacingIsMeasured) {
  // Each character is 2em wider: the widest character alone no longer bounds the line.
  Push(u"span").Values[LetterSpacing] = String(u"2em");
  const String text = u"MM MM MM MM MM MM MM MM";
  auto section = FinishedSection(text);
  Pop();
  const TFontObj& run = *section->Fonts.Items(0);
  // Without positive spacing the test would show nothing.
  ASSERT_GT(run.RunFont->SpacingPixels, 0);
  // The room fits every character at its widest width without spacing; with 2em added per
  // character it no longer does, so more than one line follows.
  const int width = run.WidestChar * static_cast<int>(section->Text.size());
  BeginArea(width);
  LayOut(*section, width);
  ExpectLines(*section, GreedyLines(*section, text, 0), 0);
  EXPECT_GT(section->Lines.size(), 1u);
}

TEST_F(LineBreaking, LongWords) {
  const String text = u"a Donaudampfschifffahrtsgesellschaftskapitänsmütze b";
  for (bool breakWord : {false, true}) {
    auto section = FinishedSection(text);
    section->BreakWord = breakWord;
    const int width = Measure(*section, u"Donaudampf");
    BeginArea(width);
    int cursor = 0, maxWidth = 0;
    section->Layout(canvas, 0, cursor, maxWidth, indents, 0, 0, width, 0, 0, 0);
    // At least "a", the long word or its first piece, and what follows.
    ASSERT_GE(section->Lines.size(), 3u);
    const String second = LineText(*section, *section->Lines[1]);
    if (!breakWord) {
      // The word stays whole and widens the section.
      EXPECT_EQ(second, u"Donaudampfschifffahrtsgesellschaftskapitänsmütze ");
      EXPECT_EQ(maxWidth, Measure(*section, WithoutTrailingSpaces(second)));
    } else {
      // Broken, the second line holds exactly the piece that fits the room, and the widest line is
      // the room itself.
      EXPECT_EQ(second, u"Donaudampf");
      EXPECT_EQ(maxWidth, width);
    }
  }
}

TEST_F(LineBreaking, ForcedBreaksEndLines) {
  auto section = NewSection();
  AddText(*section, u"one two");
  section->AddChar(ForcedBreakChar, 7);
  AddText(*section, u" three", 8);
  section->FinishText(14);
  // The blank after the break is not kept, and a blank ends the finished text.
  EXPECT_EQ(section->Text, u"one two\x08three ");
  BeginArea(700);
  LayOut(*section, 700);
  ASSERT_EQ(section->Lines.size(), 2u);
  // The forced break ends the first line and stays in it, although the whole text would fit in
  // 700.
  EXPECT_EQ(LineText(*section, *section->Lines[0]), u"one two\x08");
  EXPECT_EQ(LineText(*section, *section->Lines[1]), u"three ");
}

TEST_F(LineBreaking, LineHeight) {
  for (const char16_t* lineHeight : {u"40px", u"8px"}) {
    Push(u"div").Values[LineHeight] = String(lineHeight);
    auto section = FinishedSection(Prose);
    Pop();
    BeginArea(300);
    const int height = LayOut(*section, 300);
    const int fontHeight = section->Fonts.Items(0)->LineExtent;
    // The surplus is the section's line height less the font's extent; 40px gives a positive one,
    // 8px a negative one.
    const int surplus = section->LineHeight - fontHeight;
    for (const auto& line : section->Lines) {
      if (surplus > 0) {
        EXPECT_EQ(line->SpaceBefore, surplus);
        EXPECT_EQ(line->SpaceAfter, 0);
      } else {
        // A negative surplus splits with truncation toward zero: -7 gives -3 before and -4 after.
        EXPECT_EQ(line->SpaceBefore, surplus / 2);  // negative: the lines overlap
        EXPECT_EQ(line->SpaceAfter, surplus - surplus / 2);
      }
    }
    EXPECT_EQ(height, static_cast<int>(section->Lines.size()) * section->LineHeight);
  }
}

TEST_F(LineBreaking, EmptySectionLaysOutToItsClearDrop) {
  auto section = FinishedSection(u"");
  section->ClearSide = 1;
  BeginArea(400);
  indents.ReserveLeft(0, 45, 120);
  // The left float ends at 45 and layout starts at 10: an empty section clearing the left drops 35
  // and makes no lines.
  EXPECT_EQ(LayOut(*section, 400, 10), 35);
  EXPECT_TRUE(section->Lines.empty());
}

TEST_F(LineBreaking, MinMaxWidth) {
  auto section = FinishedSection(u"short longestword x-ray mid");
  int minWidth = 0, maxWidth = 0;
  section->MinMaxWidth(canvas, minWidth, maxWidth);
  // Without word breaking the minimum is the widest word; the maximum is the whole text on one
  // line.
  EXPECT_EQ(minWidth, Measure(*section, u"longestword"));
  EXPECT_EQ(maxWidth, Measure(*section, u"short longestword x-ray mid"));
  section->BreakWord = true;
  // Reset before the second call, as allowing words to break changes the minimum.
  section->CachedMinWidth = 0;
  section->MinMaxWidth(canvas, minWidth, maxWidth);
  int widest = 0;
  // With word breaking the minimum is the widest single character.
  for (Char c : String(u"shortlongestwordx-raymid")) widest = std::max(widest, Measure(*section, String(1, c)));
  EXPECT_EQ(minWidth, widest);
}

TEST_F(LineBreaking, SurrogatePairsAreNeverSplit) {
  // CJK characters outside the basic plane, each a break character of its own, a no-break
  // run of them, one after a soft hyphen, and emoji in a word.
  String text;
  for (int i = 0; i < 12; ++i) text += i % 3 == 0 ? u"\U0002000B" : u"\U00020001";
  text += u" a\U0001F600b\U0001F601c\u00AD\U00020002\u00ADd ";
  auto section = NewSection();
  AddText(*section, text);
  document.NoBreak = true;
  // A no-break run of four pairs at source index 100, between the ordinary text and " end".
  AddText(*section, u"\U00020003\U00020004\U00020005\U00020006", 100);
  document.NoBreak = false;
  AddText(*section, u" end", 200);
  section->FinishText(300);
  const int length = static_cast<int>(section->Text.size());
  for (bool breakWord : {false, true}) {
    section->BreakWord = breakWord;
    // At every width from 1 to 120, in both modes, no line starts or ends inside a pair and
    // together the lines cover every code unit.
    for (int width = 1; width <= 120; ++width) {
      BeginArea(width);
      LayOut(*section, width);
      int covered = 0;
      for (const auto& line : section->Lines) {
        EXPECT_FALSE(IsPairTail(section->Text, line->Start)) << width;
        EXPECT_FALSE(IsPairTail(section->Text, line->Start + line->CharCount)) << width;
        covered += line->CharCount;
      }
      EXPECT_EQ(covered, length) << width;
    }
  }
  // Each start steps to the next character boundary, so CountThatFits is never started on the tail
  // of a pair.
  for (int start = 0; start < length; start = CharBoundaryAtOrAfter(section->Text, start + 1))
    for (int width = 0; width <= 80; width += 3) {
      const int count = section->CountThatFits(canvas, width, length - start, start);
      EXPECT_FALSE(IsPairTail(section->Text, start + count)) << start << " " << width;
    }
  int minWidth = 0, maxWidth = 0;
  section->CachedMinWidth = 0;
  section->MinMaxWidth(canvas, minWidth, maxWidth);  // BreakWord: the widest character, a pair measured whole
  int widest = 0;
  // Stepping by CharUnitsAt measures each pair as one character.
  for (int i = 0; i < length; i += CharUnitsAt(section->Text, i))
    widest = std::max(widest, Measure(*section, section->Text.substr(static_cast<size_t>(i),
                                                                     static_cast<size_t>(CharUnitsAt(section->Text, i)))));
  EXPECT_EQ(minWidth, widest);
}

// Records each reported percentage in order, so the test can count reports.
struct ProgressViewer : TMarkupViewerBase {
  ProgressViewer() : TMarkupViewerBase(nullptr) {}
  void ResolveFileName(const String& name, String& fullName) override { fullName = name; }
  bool DrawsFocusRect() override { return false; }
  void HoverFormControl(TComponent*, TShiftState, int, int) override {}
  void ReportProgress(int percent) override { Reports.push_back(percent); }
  std::vector<int> Reports;
};

TEST_F(LineBreaking, EveryFiftiethSectionReportsProgressOncePerPass) {
  ProgressViewer viewer;
  document.Viewer = &viewer;
  auto fiftieth = FinishedSection(u"x");
  auto other = FinishedSection(u"y");
  fiftieth->SectionNumber = 50;
  other->SectionNumber = 49;
  document.SectionCount = 100;
  document.ProgressStart = 20;
  BeginArea(300);
  // Two passes; the fiftieth section is laid out twice in each, the 49th never reports.
  for (int pass = 1; pass <= 2; ++pass) {
    document.LayoutPass = pass;
    LayOut(*fiftieth, 300);
    // A second layout in the same pass adds no report.
    LayOut(*fiftieth, 300);
    LayOut(*other, 300);
  }
  EXPECT_EQ(viewer.Reports, (std::vector<int>{60, 60}));  // 50 x (100 - 20) / 100 + 20
  document.Viewer = nullptr;
}

}  // namespace
