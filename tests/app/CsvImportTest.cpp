// The CSV import of a ranking export, with the file chosen in the (scripted) open dialog.
#include "tests/app/AppFixture.h"

namespace {

struct TCsvCase {
  const char* name;
  std::string file;
  std::vector<std::string> urls;
  std::string message;  // "": none
};

// Cases show as their names in test listings.
void PrintTo(const TCsvCase& c, std::ostream* os) { *os << c.name; }

class CsvImportTest : public AppFixture, public ::testing::WithParamInterface<TCsvCase> {};

TEST_P(CsvImportTest, ListsTheSecondFieldOnce) {
  home.WriteFile("in/rankings.csv", GetParam().file);
  Start();
  FillGrid(*Form1->StringGrid1, {"Nummer|URL", "1|a", "2|b", "3|c", "4|d", "5|e", "6|f"});
  headless.AnswerFileDialog(Utf8ToString(home.PathOf("in/rankings.csv")));
  Form1->EasyAnalyzerKelvoRankings1->Click();

  std::vector<std::string> expected{"Nr.|URL|Likes|Shares|Comments|Clicks|Summe / Total|"};
  for (size_t k = 0; k < GetParam().urls.size(); ++k)
    expected.push_back(std::to_string(k + 1) + "|" + GetParam().urls[k] + "||||||");
  EXPECT_EQ(GridRows(*Form1->StringGrid1), expected);
  EXPECT_EQ(Messages(), GetParam().message.empty() ? std::vector<std::string>{}
                                                   : std::vector<std::string>{GetParam().message});
  ASSERT_FALSE(headless.Shown().empty());
  EXPECT_EQ(StringToUtf8(Form1->OpenDialog1->Filter), "CSV-Tabellen|*.csv");
}

INSTANTIATE_TEST_SUITE_P(
    Files, CsvImportTest,
    ::testing::Values(
        TCsvCase{"Plain", "Keyword,URL,Rank\r\nschuhe,http://a.example/,1\r\nstiefel,http://b.example/,2\r\n",
                 {"http://a.example/", "http://b.example/"}, ""},
        TCsvCase{"Quotes",
                 "Keyword,URL,Rank\r\n\"schuhe, rot\",\"http://a.example/?q=1,2\",1\r\n"
                 "\"der \"\"beste\"\" Schuh\",\"http://b.example/\"\"x\"\"\",2\r\n",
                 {"http://a.example/?q=1,2", "http://b.example/\"x\""}, ""},
        TCsvCase{"Duplicates",
                 "Keyword,URL\r\na,http://a.example/\r\nb,http://b.example/\r\nc,http://a.example/\r\n"
                 "d,HTTP://a.example/\r\n",
                 {"http://a.example/", "http://b.example/", "HTTP://a.example/"}, ""},
        TCsvCase{"HeaderOnly", "Keyword,URL,Rank\r\n", {},
                 "rankings.csv enth\xC3\xA4lt keine URL: erwartet wird sie ab der zweiten Zeile im zweiten Feld."},
        // A blank line holds nothing; a short line is named, and the rest is read.
        TCsvCase{"ShortAndBlankLines", "Keyword,URL\r\n\r\nonly-one-field\r\na,http://a.example/\r\n",
                 {"http://a.example/"},
                 "Zeile 3 von rankings.csv hat weniger als zwei Felder und damit keine URL; sie wurde \xC3\xBC" "bergangen."},
        // As German spreadsheet programs save it: ";" between the fields, commas inside them.
        TCsvCase{"Semicolons",
                 "Keyword;URL;Position\r\nschuhe;http://a.example/?a=1,2;1\r\n\"b;c\";\"http://b.example/;x\";2\r\n"
                 "stiefel;http://a.example/?a=1,2;3\r\n",
                 {"http://a.example/?a=1,2", "http://b.example/;x"}, ""},
        TCsvCase{"ManyShortLines",
                 "Keyword;URL\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7\r\nk;http://a.example/\r\n9\r\n10\r\n11\r\n12\r\n13\r\n"
                 "14\r\n",
                 {"http://a.example/"},
                 "Die Zeilen 2, 3, 4, 5, 6, 7, 9, 10, 11, 12 und 2 weitere von rankings.csv haben weniger als zwei "
                 "Felder und damit keine URL; sie wurden \xC3\xBC" "bergangen."},
        // A row whose URL cell the spreadsheet left open (empty or blanks) holds no URL either.
        TCsvCase{"BlankUrlCells", "Keyword;URL;Position\r\nbrot;;3\r\nkuchen; ;4\r\n", {},
                 "Die Zeilen 2 und 3 von rankings.csv haben ein leeres zweites Feld und damit keine URL; sie wurden "
                 "\xC3\xBC" "bergangen.\r\nrankings.csv enth\xC3\xA4lt keine URL: erwartet wird sie ab der zweiten Zeile "
                 "im zweiten Feld."},
        TCsvCase{"ShortLineAndBlankUrlCell", "Keyword;URL\r\nnur-ein-feld\r\nbrot;\r\nk;http://a.example/\r\n",
                 {"http://a.example/"},
                 "Zeile 2 von rankings.csv hat weniger als zwei Felder und damit keine URL; sie wurde \xC3\xBC" "bergangen."
                 "\r\nZeile 3 von rankings.csv hat ein leeres zweites Feld und damit keine URL; sie wurde \xC3\xBC" "bergangen."},
        // Blanks, tabs and no-break spaces around a URL are no part of it: each address is
        // stored as it reads, and the same address with and without them stands once.
        TCsvCase{"BlanksAroundUrls",
                 "Keyword;URL\r\nbrot; http://a.example/\r\nkuchen;\thttp://b.example/  ;2\r\n"
                 "torte;\" http://a.example/ \"\r\nbrezel;\xC2\xA0http://b.example/\xC2\xA0;3\r\n",
                 {"http://a.example/", "http://b.example/"}, ""},
        // Neither commas nor semicolons: every line is short, and no URL is found.
        TCsvCase{"TabSeparated", "Keyword\tURL\r\nschuhe\thttp://a.example/\r\n", {},
                 "Zeile 2 von rankings.csv hat weniger als zwei Felder und damit keine URL; sie wurde \xC3\xBC" "bergangen."
                 "\r\nrankings.csv enth\xC3\xA4lt keine URL: erwartet wird sie ab der zweiten Zeile im zweiten Feld."}),
    [](const auto& info) { return std::string(info.param.name); });

// A ranking export saved as UTF-8 without a mark, as editors and spreadsheets on Linux save
// it: the grid shows its URLs as written, and the analysis asks for them in UTF-8.
TEST_F(AppFixture, Utf8CsvWithoutMarkIsListedAndRequestedAsWritten) {
  home.WriteFile("in/rankings.csv", "Keyword,URL\r\nbrot,http://bäcker.example/brötchen\r\n");
  Server().Answer("/1/urls/count.json", THttpAnswer("{\"count\":7}"));
  home.PointServicesAt(Server().BaseUrl());
  Start();
  headless.AnswerFileDialog(Utf8ToString(home.PathOf("in/rankings.csv")));
  Form1->EasyAnalyzerKelvoRankings1->Click();
  EXPECT_EQ(GridRows(*Form1->StringGrid1)[1], "1|http://bäcker.example/brötchen||||||");

  Form1->Twitter->SetChecked(true);
  Form1->Button2->Click();
  ASSERT_EQ(Server().Requests().size(), 1u);
  EXPECT_EQ(Server().Requests()[0].Target, "/1/urls/count.json?url=http%3A%2F%2Fb%C3%A4cker.example%2Fbr%C3%B6tchen");
}

TEST_F(AppFixture, CancelledCsvImportChangesNothing) {
  Start();
  FillGrid(*Form1->StringGrid1, {"Nummer|URL", "1|kept"});
  headless.AnswerFileDialog(std::nullopt);
  Form1->EasyAnalyzerKelvoRankings1->Click();
  EXPECT_EQ(GridRows(*Form1->StringGrid1), (std::vector<std::string>{"Nummer|URL", "1|kept"}));
}

}  // namespace
