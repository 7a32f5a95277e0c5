// A memo line broken to a width: nothing lost, every piece fits (but for blanks at its end, or
// when it holds a single character), and no piece could have taken more of the line.
#include "html/document/forms/MemoLineWrap.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/gdi/canvas/Canvas.h"
#include "platform/gdi/dc/MeasureDC.h"
#include "platform/rtl/Unicode.h"

namespace {

String WithoutTrailingBlanks(String s) {
  while (!s.empty() && s.back() == u' ') s.pop_back();
  return s;
}

TEST(MemoLineWrap, PiecesFitAndTakeAllThatFits) {
  TCanvas canvas{std::make_unique<TMeasureDC>()};
  canvas.Font().SetName(u"Arial");
  canvas.Font().SetSize(10);
  String sentences;
  for (int i = 0; i < 50; ++i)
    sentences += u"The quick brown fox jumps over the lazy dog while the five boxing wizards jump quickly, and "
                 u"a wizard's job is to vex chumps quickly in fog; pack my box with five dozen liquor jugs now. ";
  const int s = canvas.TextWidth(u"s");
  struct {
    const char* Label;
    String Text;
    int Room;
  } cases[] = {
      {"words", u"one two three four five", 10 * s + 5},
      {"a word wider than the room", u"abcdefghijklmnopqrstuvwxyzabcdefghijklmnopqrstuvwxyz end", 10 * s},
      {"runs of blanks", u"a    b    c      d  e           f", 3 * s},
      {"a blank first, then a long word", u" supercalifragilisticexpialidocious", 8 * s},
      {"exactly as wide as the room", u"fits exactly", canvas.TextWidth(u"fits exactly")},
      {"one pixel of room", u"ab c", 1},
      {"empty", u"", 50},
      {"fifty long sentences", sentences, 300},
      {"fifty long sentences, wide", sentences, 30000},
  };
  for (const auto& c : cases) {
    std::vector<String> pieces;
    AppendWrappedLine(canvas, c.Text, c.Room, pieces);
    ASSERT_FALSE(pieces.empty()) << c.Label;
    String joined;
    for (const String& piece : pieces) joined += piece;
    EXPECT_EQ(joined, c.Text) << c.Label;
    size_t at = 0;
    for (size_t i = 0; i < pieces.size(); ++i) {
      const String& piece = pieces[i];
      at += piece.size();
      const std::string where = std::string(c.Label) + ", piece " + std::to_string(i) + ": " + StringToUtf8(piece);
      const String shown = WithoutTrailingBlanks(piece);
      EXPECT_TRUE(canvas.TextWidth(shown) <= c.Room || shown.size() <= 1) << where;
      if (i + 1 == pieces.size()) break;
      EXPECT_FALSE(piece.empty()) << where;
      // The next word (at least its first character) would not have fitted as well.
      size_t wordEnd = c.Text.find(u' ', at);
      if (wordEnd == String::npos) wordEnd = c.Text.size();
      const String next = c.Text.substr(at, std::max<size_t>(wordEnd - at, 1));
      EXPECT_GT(canvas.TextWidth(piece + next), c.Room) << where;
    }
  }
}

}  // namespace
