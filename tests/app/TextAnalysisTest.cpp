// The keyword analysis of the text tab, its hashtag marks and the text report.
#include "tests/app/AppFixture.h"

namespace {

std::vector<std::string> Column(const TStringGrid& grid, int col) {
  std::vector<std::string> cells;
  for (int r = 1; r < grid.RowCount(); ++r) cells.push_back(StringToUtf8(grid.Cells(col, r)));
  return cells;
}

class TextAnalysisTest : public AppFixture {
 protected:
  void SetUp() override { Start(); }
  void Analyse(const String& text) {
    Form1->text_ori->SetText(text);
    Form1->Button19->Click();
  }
};

TEST_F(TextAnalysisTest, RatesEachWordByDensityAndWdf) {
  Form1->Memo5->SetText(u"vorher");
  Analyse(u"Das Auto. Das Haus");
  // Word lines Das, Auto, Das, Haus (N = 4): Das 2/4 = 50 %, WDF ln 3 / ln 4 = 0,79.
  EXPECT_EQ(GridRows(*Form1->StringGrid5),
            (std::vector<std::string>{"Nr.|Keyword|Summe|KW-Dichte|WDF", "1|Das|2|50|0,8", "2|Auto|1|25|0,5",
                                      "3|Haus|1|25|0,5"}));
  EXPECT_EQ(Read("tmp_tags_single_plain.txt"), "Das\r\nAuto\r\nDas\r\nHaus");
  EXPECT_EQ(Form1->Memo5->Lines().Count(), 0);
  EXPECT_EQ(Status(), " Textanalysemodus fertig gestellt");
}

const char16_t* const kFilterText = u"Das Auto fährt. Das Haus  steht, das Auto? Ja";

struct TFilterCase {
  const char* name;
  const char16_t* minimum;
  const char16_t* kwhaeuf;
  const char16_t* length;
  const char16_t* blacklist;
  std::vector<std::string> keywords;
};

void PrintTo(const TFilterCase& c, std::ostream* os) { *os << c.name; }

class TextFilterTest : public TextAnalysisTest, public ::testing::WithParamInterface<TFilterCase> {};

TEST_P(TextFilterTest, KeepsTheWordsThatPassEveryFilter) {
  const TFilterCase& c = GetParam();
  Form1->minimum->UserSetText(c.minimum);
  Form1->kwhaeuf->UserSetText(c.kwhaeuf);
  Form1->Zeichenanzahl->UserSetText(c.length);
  Form1->Memo9->SetText(c.blacklist);
  Analyse(kFilterText);
  EXPECT_EQ(Column(*Form1->StringGrid5, 1), c.keywords);
}

INSTANTIATE_TEST_SUITE_P(
    Filters, TextFilterTest,
    ::testing::Values(
        // Two blanks give no word; "Das" and "das" count apart.
        TFilterCase{"Defaults", u"1", u"1", u"0", u"", {"Das", "Auto", "fährt", "Haus", "steht", "das", "Ja"}},
        TFilterCase{"Minimum", u"2", u"1", u"0", u"", {"Das", "Auto"}},
        TFilterCase{"Frequency", u"1", u"2", u"0", u"", {"Das", "Auto"}},
        TFilterCase{"Length", u"1", u"1", u"4", u"", {"Auto", "fährt", "Haus", "steht"}},
        // Whole blacklist lines only: "Auto" stays beside "Autobahn".
        TFilterCase{"Blacklist", u"1", u"1", u"1", u"Autobahn\r\nJa\r\ndas\r\n",
                    {"Das", "Auto", "fährt", "Haus", "steht"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TextAnalysisTest, CountsAndRatesOverTheWords) {
  Analyse(kFilterText);
  // N = 9 words: Das 2 -> 22,22 %, ln 3 / ln 9 = 0,5; fährt 1 -> 11,11 %, ln 2 / ln 9 = 0,32.
  std::vector<std::string> rows = GridRows(*Form1->StringGrid5);
  ASSERT_EQ(rows.size(), 8u);
  EXPECT_EQ(rows[1], "1|Das|2|22,22|0,5");
  EXPECT_EQ(rows[3], "3|fährt|1|11,11|0,3");
  EXPECT_EQ(rows[5], "5|steht|1|11,11|0,3");
}

struct TEdgeCase {
  const char* name;
  const char16_t* text;
  std::vector<std::string> rows;
};

void PrintTo(const TEdgeCase& c, std::ostream* os) { *os << c.name; }

class TextEdgeTest : public TextAnalysisTest, public ::testing::WithParamInterface<TEdgeCase> {};

TEST_P(TextEdgeTest, GivesTheRows) {
  Analyse(GetParam().text);
  EXPECT_EQ(GridRows(*Form1->StringGrid5), GetParam().rows);
  EXPECT_TRUE(Messages().empty());
  EXPECT_EQ(Status(), " Textanalysemodus fertig gestellt");
}

INSTANTIATE_TEST_SUITE_P(
    Texts, TextEdgeTest,
    ::testing::Values(
        TEdgeCase{"Empty", u"", {"Nr.|Keyword|Summe|KW-Dichte|WDF"}},
        // One word line: rated as a text of two lines, WDF ln 2 / ln 2.
        TEdgeCase{"OneWord", u"Wort", {"Nr.|Keyword|Summe|KW-Dichte|WDF", "1|Wort|1|100|1"}},
        TEdgeCase{"Punctuation", u"Ja! Nein? So, gut.",
                  {"Nr.|Keyword|Summe|KW-Dichte|WDF", "1|Ja|1|25|0,5", "2|Nein|1|25|0,5", "3|So|1|25|0,5",
                   "4|gut|1|25|0,5"}},
        // The line break after "gut." and the blank lines make no words: N = 8, ln 3 / ln 8
        // = 0,53, ln 2 / ln 8 = 0,33.
        TEdgeCase{"LineBreaks", u"Das Brot ist gut.\r\nDas Brot ist frisch.\r\n\r\n \r\n",
                  {"Nr.|Keyword|Summe|KW-Dichte|WDF", "1|Das|2|25|0,5", "2|Brot|2|25|0,5", "3|ist|2|25|0,5",
                   "4|gut|1|12,5|0,3", "5|frisch|1|12,5|0,3"}},
        TEdgeCase{"BlanksOnly", u"  \r\n . !", {"Nr.|Keyword|Summe|KW-Dichte|WDF"}},
        // Quotes, brackets, colon, semicolon and dash around words are no part of them, and
        // the dash alone is no word: N = 8, Brot 4 of them, ln 5 / ln 8 = 0,77.
        TEdgeCase{"FramingPunctuation", u"Unser Brot: frisch \u2013 knusprig; (Brot) und \u201EBrot\u201C Brot",
                  {"Nr.|Keyword|Summe|KW-Dichte|WDF", "1|Unser|1|12,5|0,3", "2|Brot|4|50|0,8", "3|frisch|1|12,5|0,3",
                   "4|knusprig|1|12,5|0,3", "5|und|1|12,5|0,3"}},
        // A hyphen or apostrophe inside a word stays; case still counts apart: N = 5.
        TEdgeCase{"InnerHyphenAndApostrophe", u"E-Mail geht's \u00ABE-Mail\u00BB 'geht's' - \u2014 [E-mail]:",
                  {"Nr.|Keyword|Summe|KW-Dichte|WDF", "1|E-Mail|2|40|0,7", "2|geht's|2|40|0,7", "3|E-mail|1|20|0,4"}},
        // As a reader counts: an abbreviation, a host name and numbers are one word each, "?!"
        // ends a word. N = 11: Brot 2/11 = 18,18 %, ln 3 / ln 11 = 0,46; the others 9,09 %,
        // ln 2 / ln 11 = 0,29.
        TEdgeCase{"NumbersAbbreviationsAndHosts",
                  u"Brot z.B. bei www.baecker.de für 3,50 Euro oder 1.200 Gramm Brot?!",
                  {"Nr.|Keyword|Summe|KW-Dichte|WDF", "1|Brot|2|18,18|0,5", "2|z.B.|1|9,09|0,3", "3|bei|1|9,09|0,3",
                   "4|www.baecker.de|1|9,09|0,3", "5|für|1|9,09|0,3", "6|3,50|1|9,09|0,3", "7|Euro|1|9,09|0,3",
                   "8|oder|1|9,09|0,3", "9|1.200|1|9,09|0,3", "10|Gramm|1|9,09|0,3"}},
        // The ellipsis and quotes are no part of a word, a slash between letters separates,
        // "€", "%" and the dash are no words, "z." and "B." keep their points. N = 12: Brot
        // 3/12 = 25 %, ln 4 / ln 12 = 0,56; the others 8,33 %, ln 2 / ln 12 = 0,28.
        TEdgeCase{"EllipsisSlashSymbolsAndSpacedAbbreviation",
                  u"Brot\u2026 und Brot/Brötchen sowie \u201EBrot\u201C. Preis: 3,50 \u20AC \u2013 z. B. 10 % mehr",
                  {"Nr.|Keyword|Summe|KW-Dichte|WDF", "1|Brot|3|25|0,6", "2|und|1|8,33|0,3",
                   "3|Brötchen|1|8,33|0,3", "4|sowie|1|8,33|0,3", "5|Preis|1|8,33|0,3", "6|3,50|1|8,33|0,3",
                   "7|z.|1|8,33|0,3", "8|B.|1|8,33|0,3", "9|10|1|8,33|0,3", "10|mehr|1|8,33|0,3"}},
        // A tab, a no-break space and a narrow no-break space end words; commas and points
        // between letters separate, a colon between digits does not. N = 10.
        TEdgeCase{"WhiteSpaceAndPunctuationBetweenLetters",
                  u"frisches\u00A0Brot\tBrot,Butter,Milch 10:30 Uhr\u202Fam Brot.Butter",
                  {"Nr.|Keyword|Summe|KW-Dichte|WDF", "1|frisches|1|10|0,3", "2|Brot|3|30|0,6", "3|Butter|2|20|0,5",
                   "4|Milch|1|10|0,3", "5|10:30|1|10|0,3", "6|Uhr|1|10|0,3", "7|am|1|10|0,3"}},
        // Invisible characters of copied web text (soft hyphen, zero-width space, zero-width
        // (non-)joiner, word joiner, zero-width no-break space) neither end a word nor belong
        // to it. N = 7: Brötchen 6/7 = 85,71 %, ln 7 / ln 7 = 1; und 14,29 %, ln 2 / ln 7 = 0,36.
        TEdgeCase{"InvisibleCharacters",
                  u"Bröt­chen Bröt​chen und Bröt‌chen Bröt‍chen "
                  u"Bröt⁠chen­ ﻿Brötchen​",
                  {"Nr.|Keyword|Summe|KW-Dichte|WDF", "1|Brötchen|6|85,71|1", "2|und|1|14,29|0,4"}},
        // German gender forms are one word each; superscript and subscript digits belong to
        // their word, and alone are none. N = 10, each 10 %, ln 2 / ln 10 = 0,3.
        TEdgeCase{"GenderFormsAndRaisedDigits",
                  u"Bäcker*innen Bäcker:innen Bäcker_innen Schüler*innenvertretung "
                  u"Lehrer:in 20 m² CO₂ ² Brot:Butter",
                  {"Nr.|Keyword|Summe|KW-Dichte|WDF", "1|Bäcker*innen|1|10|0,3", "2|Bäcker:innen|1|10|0,3",
                   "3|Bäcker_innen|1|10|0,3", "4|Schüler*innenvertretung|1|10|0,3", "5|Lehrer:in|1|10|0,3",
                   "6|20|1|10|0,3", "7|m²|1|10|0,3", "8|CO₂|1|10|0,3", "9|Brot|1|10|0,3", "10|Butter|1|10|0,3"}},
        // A host name ends in small letters; a point after it ends the sentence. N = 6.
        TEdgeCase{"PointsThatSeparate", u"Amazon.de. u.a. Nr.5 Ende.Neu",
                  {"Nr.|Keyword|Summe|KW-Dichte|WDF", "1|Amazon.de|1|16,67|0,4", "2|u.a.|1|16,67|0,4", "3|Nr|1|16,67|0,4",
                   "4|5|1|16,67|0,4", "5|Ende|1|16,67|0,4", "6|Neu|1|16,67|0,4"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TextAnalysisTest, NonNumericFilterEndsTheAnalysis) {
  Form1->kwhaeuf->UserSetText(u"zwei");
  Form1->text_ori->SetText(u"Das Auto");
  app.RunHandler([&] { Form1->Button19->Click(); });
  ASSERT_EQ(Messages().size(), 1u);
  EXPECT_NE(Messages()[0].find("zwei"), std::string::npos) << Messages()[0];
  EXPECT_EQ(GridRows(*Form1->StringGrid5), (std::vector<std::string>{"Nr.|Keyword|Summe|KW-Dichte|WDF"}));
}

// A keyword is marked when it is a counted hashtag as a whole, with its case: not when it is
// part of one ("in" of "eins", "Bäcker" of "Bäckerei"), nor the count grid's title ("KW").
TEST_F(TextAnalysisTest, HashtagMarksNeedTheWholeHashtag) {
  FillGrid(*Form1->StringGrid4, {"Nr.|Hashtag / KW|Summe", "1|eins|3", "2|Bäckerei|2", "3|Brot|2"});
  Analyse(u"in eins Bäcker Bäckerei brot Brot KW");
  EXPECT_EQ(Form1->ComboBox1->Items().Count(), 4);
  Form1->Button27->Click();
  EXPECT_EQ(Form1->StringGrid5->Cells(5, 0), u"G-Hashtags");
  EXPECT_EQ(Column(*Form1->StringGrid5, 1),
            (std::vector<std::string>{"in", "eins", "Bäcker", "Bäckerei", "brot", "Brot", "KW"}));
  EXPECT_EQ(Column(*Form1->StringGrid5, 5), (std::vector<std::string>{"N/A", "X", "N/A", "X", "N/A", "X", "N/A"}));
}

TEST_F(TextAnalysisTest, ReportHoldsTheEscapedTextAndTheKeywordTable) {
  Analyse(u"");
  Form1->text_ori->SetText(u"Erster <b>Satz</b> & mehr\r\nZweite Zeile\r\n");
  // Suggestions an earlier crawl left in the hidden memo stay out of the report.
  Form1->Memo3->SetText(u"auto kaufen\r\n");
  Form1->Generiere1->Click();
  EXPECT_EQ(Read("report.html"),
            "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01//EN\">\r\n"
            "<html><head><title>page-break-before</title>\r\n"
            "</head><body>\r\n"
            "<b>Inhalte</b>\r\n"
            "<p><a href=\"#text1\">Original-Text</a></p>\r\n"
            "<p><a href=\"#text2\">KW-Analyse</a></p>\r\n"
            "<p id=\"text1\"><b>Originaltext</b></p>\r\n"
            "<p><b>Beginn</b></p>\r\n"
            "Erster &lt;b&gt;Satz&lt;/b&gt; &amp; mehr\r\n"
            "Zweite Zeile\r\n"
            "</br></br><b>Ende</b>\r\n"
            "<h2 style=\"page-break-before:always\" id=\"text2\">KW-Analyse</h2>\r\n"
            "<p>und ihr Text</p>\r\n"
            "  <table>\r\n"
            "  <tr>\r\n"
            "    <td align=\"left\" valign=\"top\">Nr.</td>\r\n"
            "    <td align=\"left\" valign=\"top\">Keyword</td>\r\n"
            "    <td align=\"left\" valign=\"top\">Summe</td>\r\n"
            "    <td align=\"left\" valign=\"top\">KW-Dichte</td>\r\n"
            "    <td align=\"left\" valign=\"top\">WDF</td>\r\n"
            "  </tr>\r\n"
            "  </table>\r\n"
            "</body></html>\r\n");
}

TEST_F(TextAnalysisTest, ReportParsesAsHtmlWithTheTextAsText) {
  // The report escapes every cell of the keyword grid, also one holding markup.
  Analyse(u"");
  FillGrid(*Form1->StringGrid5, {"Nr.|Keyword|Summe|KW-Dichte|WDF", "1|a<script>b|1|100|1"});
  Form1->text_ori->SetText(u"a<script>alert(1)</script>");
  Form1->Generiere1->Click();
  const std::string html = Read("report.html");
  EXPECT_EQ(html.find("<script>"), std::string::npos);
  EXPECT_NE(html.find("<td align=\"left\" valign=\"top\">a&lt;script&gt;b</td>"), std::string::npos);
}

}  // namespace
