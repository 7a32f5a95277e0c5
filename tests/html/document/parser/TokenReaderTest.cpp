/*
 * Checks how THtmlParser cuts raw HTML into tokens. Most cases go through ReadTokens, which turns
 * each token into a string and compares the sequence; a sequence always ends with "eof". In that
 * notation tag and attribute names are upper case, text is quoted, and an unknown tag reads "<?"
 * with its attributes after it. The remaining tests build the parser directly with TParserOver.
 * They call GetChar once to load the first character before the first NextToken, then read Token,
 * Symbol, Ch and TagPosition after each step.
 */
#include <gtest/gtest.h>

#include "tests/html/document/parser/ParserTestTools.h"

namespace {

using Tokens = std::vector<std::string>;

TEST(TokenReader, SmallInputsGiveTheirTokens) {
  struct Case {
    const char* html;
    Tokens tokens;
  };
  // Runs of spaces, tabs and line ends fold into one space. A "/" before ">" is dropped. An
  // attribute without a value prints as "NAME=". A line break in ALT or TITLE becomes CR LF, while
  // in SRC it is removed. Comments, declarations and server blocks vanish, so the text around them
  // joins into one token.
  const Case cases[] = {
      {"<p align=center>Hi</p>", {"<P ALIGN=center>", "\"Hi\"", "</P>", "eof"}},
      {"a  \r\n\t b", {"\"a b\"", "eof"}},
      {"<BR/>x<br />", {"<BR>", "\"x\"", "<BR>", "eof"}},
      {"<foo x=1 y>", {"<? X=1 Y=>", "eof"}},
      {"</br>", {"<?>", "eof"}},
      {"<?xml version=\"1.0\"?>x", {"<?>", "\"x\"", "eof"}},
      {"a < b", {"\"a \"", "\"<\"", "\" b\"", "eof"}},
      {"x<!-- c -->y<!DOCTYPE html>z<% s %>w", {"\"xyzw\"", "eof"}},
      {"a<!-- x -- >b<!-- y --\r\n!>c<!-- - -> -->d", {"\"abcd\"", "eof"}},
      {"a<!- x>b", {"\"ab\"", "eof"}},
      {"<a href=/x/y.html?q=\"b\" target='_top'>", {"<A HREF=/x/y.html?q=\"b\" TARGET=_top>", "eof"}},
      {"<img alt='a\nb' title=\"c\nd\" src=\"e\nf\">", {"<IMG ALT=a\r\nb TITLE=c\r\nd SRC=ef>", "eof"}},
      {"<td nowrap\nwidth = 5 >x", {"<TD NOWRAP= WIDTH=5>", "\"x\"", "eof"}},
      {"<b junk \"text\" class=k>", {"<B JUNK=>", "eof"}},
      {"a\x01" "b", {"\"a\"", "\"\"", "\"?b\"", "eof"}},
      {"</>x", {"<?>", "\"x\"", "eof"}},
      {"<p", {"<P>", "eof"}},
  };
  for (const Case& c : cases) EXPECT_EQ(ReadTokens(c.html), c.tokens) << c.html;
}

TEST(TokenReader, TextKeepsTheSourcePositionOfEveryCharacter) {
  // Index map of this source: a 0, b 1, the space before the CR LF 2, "&amp;" 6, the space after
  // it 11, "<b>" 12, "c" 15.
  TParserOver over("ab \r\n &amp; <b>c</b>");
  THtmlParser& p = over.Parser;
  // Loads the first character; NextToken reads from the current one.
  p.GetChar();
  p.NextToken();
  EXPECT_EQ(TokenText(p), "ab & ");
  // Positions starts at index 1, so Count entries from there line up with the characters. The
  // folded whitespace run keeps the position of its first character (2), and the entity gets the
  // position of its "&" (6).
  const std::vector<int> positions(p.Token->Positions.begin() + 1, p.Token->Positions.begin() + 1 + p.Token->Count);
  EXPECT_EQ(positions, (std::vector<int>{0, 1, 2, 6, 11}));
  p.NextToken();
  EXPECT_EQ(DescribeToken(p), "<B>");
  EXPECT_EQ(p.TagPosition, 12);
  p.NextToken();
  EXPECT_EQ(p.Token->Positions[1], 15);
}

TEST(TokenReader, LinkSearchKeepsNoText) {
  TParserOver over("some text<p>");
  // In link search mode a text token is still reported as TextSy, but none of its characters are
  // stored.
  over.Parser.LinkSearch = true;
  over.Parser.GetChar();
  over.Parser.NextToken();
  EXPECT_EQ(over.Parser.Symbol, TextSy);
  EXPECT_EQ(over.Parser.Token->Count, 0);
}

TEST(TokenReader, LineEndPairsFoldToOneCarriageReturn) {
  TParserOver over("a\r\nb\n\rc\rd\ne\n\nf\tg");
  THtmlParser& p = over.Parser;
  // Raw mode reads characters one by one with no tokenizing, and a zero Ch ends the loop. CR LF
  // and LF CR each become one CR, a lone CR or LF becomes CR, "\n\n" gives two, and a tab becomes
  // a space.
  p.RawMode = true;
  String text;
  for (p.GetChar(); p.Ch != 0; p.GetChar()) text += p.Ch;
  EXPECT_EQ(text, u"a\rb\rc\rd\re\r\rf g");
}

// A comment left open takes the rest of the input: the input ends where it starts, and the
// text read before it is kept (it was lost with the whole run when the reader raised).
TEST(TokenReader, CommentLeftOpenEndsTheInput) {
  struct Case {
    const char* html;
    Tokens tokens;
  };
  // The text and tags read before the unclosed part still come out. The last case shows that a
  // comment opener inside a quoted attribute value also ends the input, and the tag is then
  // emitted with an empty TITLE.
  const Case cases[] = {
      {"S1 before <!-- never closed", {"\"S1 before \"", "eof"}},
      {"a<!DOCTYPE html", {"\"a\"", "eof"}},
      {"<!-- x -- y", {"eof"}},
      {"<b>x</b>y<!-- z <i>w</i>", {"<B>", "\"x\"", "</B>", "\"y\"", "eof"}},
      {"<p title=\"<!-- x\">", {"<P TITLE=>", "eof"}},
  };
  for (const Case& c : cases) EXPECT_EQ(ReadTokens(c.html), c.tokens) << c.html;
}

// A zero byte is a character that cannot be shown (U+FFFD), not the end of the input: in
// text, in attribute values, quoted or not, in comments and declarations.
TEST(TokenReader, ZeroBytesAreCharactersNotTheEnd) {
  using namespace std::string_literals;
  // The three bytes that stand in for each zero byte in the expected tokens.
  const std::string shown = "\xEF\xBF\xBD";  // U+FFFD in UTF-8
  struct Case {
    std::string html;
    Tokens tokens;
  };
  // The "s" literals keep the embedded zero bytes, which a plain const char* would cut off at the
  // first zero.
  const Case cases[] = {
      {"<p>before NUL\0after NUL</p><p>second paragraph</p>"s,
       {"<P>", "\"before NUL" + shown + "after NUL\"", "</P>", "<P>", "\"second paragraph\"", "</P>", "eof"}},
      {"<img alt=\"a\0b\" title='c\0d' src=e\0f>g"s,
       {"<IMG ALT=a" + shown + "b TITLE=c" + shown + "d SRC=e" + shown + "f>", "\"g\"", "eof"}},
      {"a<!-- x\0y -->b<!DOCTYPE \0>c\0"s, {"\"abc\"", "eof"}},
      {"\0<b>"s, {"\"" + shown + "\"", "<B>", "eof"}},
  };
  for (const Case& c : cases) EXPECT_EQ(ReadTokens(c.html), c.tokens) << c.html;
}

TEST(TokenReader, ServerBlockRunsToPercentAngle) {
  // A lone ">" inside "<% ... %>" does not end the block. A block with no "%>" takes the rest of
  // the input, so only "a" and "b" survive, as one text token.
  EXPECT_EQ(ReadTokens("a<% x > y %>b<% open"), (Tokens{"\"ab\"", "eof"}));
}

}  // namespace
