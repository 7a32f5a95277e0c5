// The suggestion crawls and the trend crawl against a test server standing in for the
// suggest and trends services.
#include "tests/app/AppFixture.h"
#include "tests/support/XlsxCells.h"

namespace {

// A suggest answer in the service's toolbar format.
std::string SuggestAnswer(const std::vector<std::string>& suggestions) {
  std::string xml = "<?xml version=\"1.0\"?><toplevel>";
  for (const std::string& s : suggestions)
    xml += "<CompleteSuggestion><suggestion data=\"" + s + "\"/></CompleteSuggestion>";
  return xml + "</toplevel>";
}

std::vector<std::string> KeywordLines(const TStrings& lines) {
  std::vector<std::string> texts;
  for (int i = 0; i < lines.Count(); ++i) texts.push_back(StringToUtf8(lines.Get(i)));
  return texts;
}

const std::string kTitles = "Nummer|Original-KW|KW-1|KW-2|KW-3|KW-4|KW-5|KW-6|KW-7|KW-8|KW-9|KW-10";

class KeywordCrawlTest : public AppFixture {
 protected:
  // Server() is called first so the test server exists before its BaseUrl is handed out. The
  // suggest and trends services are both pointed at that one server, told apart by request path,
  // before Start(). Tests register their answers before calling this helper.
  void StartWithSuggest() {
    Server();
    home.PointServiceAt(TWebService::Suggest, Server().BaseUrl());
    home.PointServiceAt(TWebService::Trends, Server().BaseUrl());
    Start();
  }
};

// One parameter of the single crawl: a name, used by PrintTo and the test-name lambda, and the
// number of suggestions the server returns, from "auto kaufen 1" up to "auto kaufen N".
struct TSuggestCase {
  const char* name;
  int answers;
};

// Lets googletest print a failing parameter by its name rather than as raw bytes.
void PrintTo(const TSuggestCase& c, std::ostream* os) { *os << c.name; }

class SingleSuggestionCrawlTest : public KeywordCrawlTest, public ::testing::WithParamInterface<TSuggestCase> {};

TEST_P(SingleSuggestionCrawlTest, FillsRowOneAndTheKeywordList) {
  std::vector<std::string> suggestions;
  for (int i = 1; i <= GetParam().answers; ++i) suggestions.push_back("auto kaufen " + std::to_string(i));
  Server().Answer("/complete/search", THttpAnswer(SuggestAnswer(suggestions), "text/xml; charset=utf-8"));
  StartWithSuggest();
  Form1->Memo8->SetText(u"alt\r\n");
  Form1->Edit2->UserSetText(u"auto kaufen");
  Form1->Button6->Click();

  // The keyword goes out as q, with its blank turned into '+', between fixed output and hl
  // parameters.
  EXPECT_EQ(Server().LastRequest().Query, "output=toolbar&q=auto+kaufen&hl=DE");
  const TStringGrid& grid = *Form1->StringGrid7;
  // A title row, a row for the keyword and two empty rows.
  EXPECT_EQ(grid.RowCount(), 4);  // titles, the keyword, two empty rows
  EXPECT_EQ(GridRows(grid)[0].substr(0, kTitles.size()), kTitles);
  // The grid widens only when needed: the row number, the keyword and one column per suggestion.
  // With Twelve that is 2 + 12 = 14 columns; with None or One it stays at the 12 titled columns.
  EXPECT_EQ(grid.ColCount(), std::max(12, 2 + GetParam().answers));
  // Rows are numbered from zero in column 0, so the first keyword row reads "0".
  EXPECT_EQ(StringToUtf8(grid.Cells(0, 1)), "0");
  EXPECT_EQ(StringToUtf8(grid.Cells(1, 1)), "auto kaufen");
  std::vector<std::string> expected{"auto kaufen"};
  for (int i = 0; i < GetParam().answers; ++i) {
    EXPECT_EQ(StringToUtf8(grid.Cells(2 + i, 1)), suggestions[i]);
    expected.push_back(suggestions[i]);
  }
  // The cell right after the last suggestion is empty; for None that is column 2, right after the
  // keyword.
  EXPECT_EQ(grid.Cells(2 + GetParam().answers, 1), u"");
  // An empty row renders as ColCount - 1 separators, for example 11 pipes for 12 columns.
  EXPECT_EQ(GridRows(grid)[2], std::string(grid.ColCount() - 1, '|'));
  // The keyword and every suggestion pass "0" and an empty blacklist, in column order.
  EXPECT_EQ(KeywordLines(Form1->Memo8->Lines()), expected);
  // The single crawl writes nothing to Memo1.
  EXPECT_EQ(Form1->Memo1->Lines().Count(), 0);
  // The caption shows the keyword in its query form, with '+' for the blank.
  EXPECT_EQ(Status(), " analysiere: auto+kaufen");
  // The crawl switches the page control to the sheet showing the results.
  EXPECT_EQ(Form1->PageControl2->ActivePage(), Form1->TabSheet6);
  // The crawl creates the reporting/suggest directory under the test home.
  EXPECT_TRUE(std::filesystem::is_directory(home.PathOf("reporting/suggest")));
  // debug/tmp.txt holds the raw answer with line breaks put between its tags. The expected
  // fragment exists only when at least one suggestion was served, so the find is compared with
  // answers > 0.
  EXPECT_EQ(Read("debug/tmp.txt").find("<CompleteSuggestion>\r\n\r\n<suggestion data=\"auto kaufen 1\"/>\r\n") !=
                std::string::npos,
            GetParam().answers > 0);
}

// Zero, one and twelve answers: twelve is more than the ten KW title columns and forces the grid
// wider. The lambda names each instance after its case, for example
// Answers/SingleSuggestionCrawlTest.One.
INSTANTIATE_TEST_SUITE_P(Answers, SingleSuggestionCrawlTest,
                         ::testing::Values(TSuggestCase{"None", 0}, TSuggestCase{"One", 1},
                                           TSuggestCase{"Twelve", 12}),
                         [](const auto& info) { return std::string(info.param.name); });

// Zeichenanzahl of 3 sets the shortest suggestion kept. Worked through the answer: "Auto" (4) is
// kept; "auto teile" is dropped as a blacklist line; "autobahn" is kept, so blacklist matches are
// whole and case-sensitive; "ab" (2) is dropped; "a&b" (3) is kept, so the bound is inclusive;
// "der" is dropped by the trimmed line "  der \t". The empty blacklist line drops nothing.
TEST_F(KeywordCrawlTest, KeywordListTakesLongEnoughCellsThatNoBlacklistLineNames) {
  Server().Answer("/complete/search",
                  THttpAnswer(SuggestAnswer({"Auto", "auto teile", "autobahn", "ab", "a&b", "der"}), "text/xml"));
  StartWithSuggest();
  Form1->Zeichenanzahl->UserSetText(u"3");
  // "Auto" stays although "Autobahn" is blacklisted; "autobahn" differs in case. A stop word
  // saved with blanks around it names the word without them.
  Form1->Memo9->SetText(u"Autobahn\r\nauto teile\r\n\r\n  der \t\r\n");
  Form1->Edit2->UserSetText(u"c++ & co");
  Form1->Button6->Click();
  // The decoded q equals the typed text. So '+' and '&' are percent-encoded; sent raw, '+' would
  // decode as a blank and '&' would split the parameter.
  EXPECT_EQ(Server().LastRequest().Params.at("q"), "c++ & co");
  EXPECT_EQ(KeywordLines(Form1->Memo8->Lines()), (std::vector<std::string>{"c++ & co", "Auto", "autobahn", "a&b"}));
}

// The service writes its suggestions as XML attribute values: each is decoded once, so the
// grid, the keyword list, the workbook and the list crawl's requests carry its characters.
TEST_F(KeywordCrawlTest, SuggestionsAreDecodedFromTheirXmlReferences) {
  Server().Answer("/complete/search", [](const TRecordedRequest& r) {
    if (r.Params.at("q") != "br\xC3\xB6tchen & co") return THttpAnswer(SuggestAnswer({}), "text/xml");
    // One suggestion per reference kind: &amp; once, the other predefined names, decimal and hex
    // character references, a doubly escaped ampersand, and an unknown name, a zero reference and
    // a bare '&', which name no character.
    return THttpAnswer(SuggestAnswer({"br\xC3\xB6tchen &amp; co eins", "&lt;b&gt; &quot;x&quot; &apos;y&apos;",
                                      "m&#252;sli &#xFC;", "a &amp;amp; b", "&unbekannt; &#0; &"}),
                       "text/xml; charset=utf-8");
  });
  StartWithSuggest();
  String workbook;
  // Replaces opening the exported workbook: the hook only records the file path, and returning
  // true reports the open as done.
  Form1->SpreadsheetOpener = [&](const String& file) {
    workbook = file;
    return true;
  };
  Form1->Edit2->UserSetText(u"br\u00f6tchen & co");
  Form1->Button6->Click();

  // "&amp;amp;" stands for the text "&amp;"; what names no character stays as it is.
  const std::vector<std::string> suggestions{"br\xC3\xB6tchen & co eins", "<b> \"x\" 'y'", "m\xC3\xBCsli \xC3\xBC",
                                             "a &amp; b", "&unbekannt; &#0; &"};
  std::vector<std::string> cells;
  // Columns 2 to 6 of row 1 hold the five suggestions, after the number and the keyword.
  for (int c = 2; c < 7; ++c) cells.push_back(StringToUtf8(Form1->StringGrid7->Cells(c, 1)));
  EXPECT_EQ(cells, suggestions);
  std::vector<std::string> list{"br\xC3\xB6tchen & co"};
  list.insert(list.end(), suggestions.begin(), suggestions.end());
  EXPECT_EQ(KeywordLines(Form1->Memo8->Lines()), list);

  // Exporting writes the grid to a workbook. Grid cell (2,1) lands in C2 and cell (5,1) in F2, so
  // F2 checks that "a &amp; b" was decoded once and not twice.
  Form1->ExportExcel1->Click();
  ASSERT_FALSE(workbook.empty());
  const std::map<std::string, String> sheet = ReadXlsxCells(StringToUtf8(workbook));
  EXPECT_EQ(StringToUtf8(sheet.at("C2")), suggestions[0]);
  EXPECT_EQ(StringToUtf8(sheet.at("F2")), suggestions[3]);

  // Button26 runs the list crawl over the six lines of Memo8. Request 0 was the single crawl, so
  // the list crawl's queries start at index 1 and must equal the list in order.
  Form1->Button26->Click();
  std::vector<std::string> sent;
  for (size_t i = 1; i < Server().Requests().size(); ++i) sent.push_back(Server().Requests()[i].Params.at("q"));
  EXPECT_EQ(sent, list);
  // Request 2 is the first suggestion: its non-ASCII bytes and '&' are percent-encoded, and its
  // blanks become '+'.
  EXPECT_EQ(Server().Requests()[2].Query, "output=toolbar&q=br%C3%B6tchen+%26+co+eins&hl=DE");
  // The list crawl rewrites the grid with one row per keyword, so row 2 now holds the first
  // suggestion as its keyword.
  EXPECT_EQ(StringToUtf8(Form1->StringGrid7->Cells(1, 2)), suggestions[0]);
}

// The suggestions enter the grid's row and the keyword list trimmed, each once, none
// empty, so the list crawl asks for each keyword once and never for blanks.
TEST_F(KeywordCrawlTest, SuggestionsEnterTheListsTrimmedAndOnce) {
  // The answer mixes in the keyword itself, a blank entry, a repeat, blanks and a tab around a
  // suggestion, a leading non-ASCII blank, and an empty entry.
  Server().Answer("/complete/search", [](const TRecordedRequest& r) {
    if (r.Params.at("q") != "brot backen") return THttpAnswer(SuggestAnswer({}), "text/xml");
    return THttpAnswer(SuggestAnswer({"brot backen", "  ", "brot backen rezept", "brot backen",
                                      " brot backen ohne hefe\t", "\xC2\xA0" "brot backen rezept", ""}),
                       "text/xml; charset=utf-8");
  });
  StartWithSuggest();
  Form1->Edit2->UserSetText(u"brot backen");
  Form1->Button6->Click();
  // The suggestion equal to the keyword still fills column 2 once; only its second copy, the
  // blanks and the empty entries are dropped. Three suggestions fill columns 2 to 4, and seven
  // empty cells follow.
  EXPECT_EQ(GridRows(*Form1->StringGrid7)[1],
            "0|brot backen|brot backen|brot backen rezept|brot backen ohne hefe|||||||");
  // In the keyword list the keyword and its equal suggestion appear once, so duplicates are
  // dropped across keyword and suggestions alike.
  EXPECT_EQ(KeywordLines(Form1->Memo8->Lines()),
            (std::vector<std::string>{"brot backen", "brot backen rezept", "brot backen ohne hefe"}));

  // Each of the three list lines is asked for exactly once, and the answers to these requests are
  // empty lists.
  Form1->Button26->Click();
  std::vector<std::string> queries;
  for (size_t i = 1; i < Server().Requests().size(); ++i) queries.push_back(Server().Requests()[i].Query);
  EXPECT_EQ(queries, (std::vector<std::string>{"output=toolbar&q=brot+backen&hl=DE",
                                                "output=toolbar&q=brot+backen+rezept&hl=DE",
                                                "output=toolbar&q=brot+backen+ohne+hefe&hl=DE"}));
}

// One answer of a service, laid out in one of the ways its format allows.
struct TAnswerLayoutCase {
  const char* name;
  std::string answer;
  // Prints the case by its name; the struct serves both the suggest and the trends layouts.
  friend void PrintTo(const TAnswerLayoutCase& c, std::ostream* os) { *os << c.name; }
};

class SuggestLayoutTest : public KeywordCrawlTest, public ::testing::WithParamInterface<TAnswerLayoutCase> {};

// The suggestion list is read as the XML it is: however it is laid out and quoted, the same
// list gives the same suggestions.
TEST_P(SuggestLayoutTest, GivesTheSameSuggestions) {
  Server().Answer("/complete/search", THttpAnswer(GetParam().answer, "text/xml; charset=utf-8"));
  StartWithSuggest();
  Form1->Edit2->UserSetText(u"brot");
  // RunHandler collects the messages the click raises, so the test can assert that none came up.
  app.RunHandler([&] { Form1->Button6->Click(); });
  EXPECT_TRUE(Messages().empty()) << Messages()[0];
  // The fourth suggestion shows its '&' and double quotes decoded from the layout's references, or
  // taken as they stand where the layout writes them plainly.
  EXPECT_EQ(GridRows(*Form1->StringGrid7)[1],
            "0|brot|brot backen|brotzeit|brot & \"butter\"|br\xC3\xB6tchen||||||");
  EXPECT_EQ(KeywordLines(Form1->Memo8->Lines()),
            (std::vector<std::string>{"brot", "brot backen", "brotzeit", "brot & \"butter\"", "br\xC3\xB6tchen"}));
  EXPECT_EQ(Status(), " analysiere: brot");
}

// The same four suggestions: compact; pretty-printed with an encoding declaration and a decimal
// reference; and with extra attributes, single quotes, blanks around '=' and before "/>", a
// sibling element and an explicit closing tag.
INSTANTIATE_TEST_SUITE_P(
    Answers, SuggestLayoutTest,
    ::testing::Values(
        TAnswerLayoutCase{"Compact", SuggestAnswer({"brot backen", "brotzeit", "brot &amp; &quot;butter&quot;",
                                                     "br\xC3\xB6tchen"})},
        TAnswerLayoutCase{
            "PrettyPrinted",
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<toplevel>\n  <CompleteSuggestion>\n"
            "    <suggestion data=\"brot backen\"/>\n  </CompleteSuggestion>\n  <CompleteSuggestion>\n"
            "    <suggestion data=\"brotzeit\"/>\n  </CompleteSuggestion>\n  <CompleteSuggestion>\n"
            "    <suggestion data=\"brot &amp; &quot;butter&quot;\"/>\n  </CompleteSuggestion>\n"
            "  <CompleteSuggestion>\n    <suggestion data=\"br&#246;tchen\"/>\n  </CompleteSuggestion>\n"
            "</toplevel>\n"},
        // More attributes, single quotes, blanks before "/>", an element beside the suggestion.
        TAnswerLayoutCase{
            "AttributesAndQuotes",
            "<toplevel><CompleteSuggestion><suggestion data=\"brot backen\" rank=\"1\"/>"
            "<num_queries int=\"120\"/></CompleteSuggestion><CompleteSuggestion><suggestion data='brotzeit' />"
            "</CompleteSuggestion><CompleteSuggestion><suggestion rank='3' data='brot &amp; \"butter\"'></suggestion>"
            "</CompleteSuggestion><CompleteSuggestion>\r\n\t<suggestion\r\n\tdata = \"br\xC3\xB6tchen\"\r\n/>"
            "</CompleteSuggestion></toplevel>"}),
    [](const auto& info) { return std::string(info.param.name); });

// The list crawl asks for each keyword of the list once, trimmed; blank lines are none.
TEST_F(KeywordCrawlTest, ListCrawlAsksForEachKeywordOnceTrimmed) {
  // Each answer echoes q + " 1", so every grid row shows which query produced it.
  Server().Answer("/complete/search", [](const TRecordedRequest& r) {
    return THttpAnswer(SuggestAnswer({r.Params.at("q") + " 1"}), "text/xml");
  });
  StartWithSuggest();
  // Eight lines: "brot" twice with blanks or a tab, a blank line, a blanks-only line, "brot
  // backen" with and without a trailing blank, "brotzeit" after a no-break space, and "brot"
  // again. Trimmed and deduplicated, they give three queries.
  Form1->Memo8->SetText(u"  brot  \r\n\tbrot\r\n\r\n   \r\nbrot backen \r\nbrot backen\r\n\u00A0brotzeit\r\nbrot");
  Form1->Button26->Click();
  std::vector<std::string> queries;
  for (const TRecordedRequest& r : Server().Requests()) queries.push_back(r.Query);
  EXPECT_EQ(queries, (std::vector<std::string>{"output=toolbar&q=brot&hl=DE", "output=toolbar&q=brot+backen&hl=DE",
                                                "output=toolbar&q=brotzeit&hl=DE"}));
  const std::vector<std::string> rows = GridRows(*Form1->StringGrid7);
  // Six rows: the titles, three keyword rows and two empty rows.
  ASSERT_EQ(rows.size(), 6u);
  EXPECT_EQ(rows[1], "0|brot|brot 1|||||||||");
  EXPECT_EQ(rows[2], "1|brot backen|brot backen 1|||||||||");
  EXPECT_EQ(rows[3], "2|brotzeit|brotzeit 1|||||||||");
  // The caption names the last keyword crawled.
  EXPECT_EQ(Status(), " analysiere: brotzeit");
}

// A non-numeric length is reported only after the grid is filled: the message quotes the text
// "drei", cell (2,1) already holds the suggestion, and the keyword list stays empty.
TEST_F(KeywordCrawlTest, NonNumericLengthEndsTheSingleCrawlAfterTheGrid) {
  Server().Answer("/complete/search", THttpAnswer(SuggestAnswer({"auto"}), "text/xml"));
  StartWithSuggest();
  Form1->Zeichenanzahl->UserSetText(u"drei");
  Form1->Edit2->UserSetText(u"a");
  app.RunHandler([&] { Form1->Button6->Click(); });
  ASSERT_EQ(Messages().size(), 1u);
  EXPECT_NE(Messages()[0].find("drei"), std::string::npos) << Messages()[0];
  EXPECT_EQ(StringToUtf8(Form1->StringGrid7->Cells(2, 1)), "auto");
  EXPECT_EQ(Form1->Memo8->Lines().Count(), 0);
}

TEST_F(KeywordCrawlTest, ListCrawlWritesOneRowPerKeyword) {
  Server().Answer("/complete/search", [](const TRecordedRequest& r) {
    const std::string q = r.Params.at("q");
    // "leer" gets an empty list, so its row shows only the number and the keyword.
    if (q == "leer") return THttpAnswer(SuggestAnswer({}), "text/xml");
    return THttpAnswer(SuggestAnswer({q + " 1", q + " 2"}), "text/xml");
  });
  StartWithSuggest();
  Form1->Memo8->SetText(u"auto\r\nrote rosen\r\nleer");
  Form1->Button26->Click();

  std::vector<std::string> queries;
  for (const TRecordedRequest& r : Server().Requests()) queries.push_back(r.Query);
  EXPECT_EQ(queries, (std::vector<std::string>{"output=toolbar&q=auto&hl=DE", "output=toolbar&q=rote+rosen&hl=DE",
                                                "output=toolbar&q=leer&hl=DE"}));
  std::vector<std::string> rows = GridRows(*Form1->StringGrid7);
  ASSERT_EQ(rows.size(), 6u);
  EXPECT_EQ(rows[1], "0|auto|auto 1|auto 2||||||||");
  EXPECT_EQ(rows[2], "1|rote rosen|rote rosen 1|rote rosen 2||||||||");
  EXPECT_EQ(rows[3], "2|leer||||||||||");
  // The two empty rows that follow the keyword rows: 11 pipes for 12 columns.
  EXPECT_EQ(rows[4], "|||||||||||");
  EXPECT_EQ(rows[5], "|||||||||||");
  EXPECT_EQ(Status(), " analysiere: leer");
  EXPECT_EQ(Form1->Memo8->Lines().Count(), 3);  // the list crawl leaves the list alone
}

// The grid is first filled with stale two-column rows. An empty list sends no request and resets
// the grid to the twelve titles and two empty rows.
TEST_F(KeywordCrawlTest, ListCrawlOfAnEmptyListLeavesTitlesAndTwoEmptyRows) {
  StartWithSuggest();
  FillGrid(*Form1->StringGrid7, {"a|b", "1|old", "2|older"});
  Form1->Button26->Click();
  EXPECT_EQ(GridRows(*Form1->StringGrid7), (std::vector<std::string>{kTitles, "|||||||||||", "|||||||||||"}));
  EXPECT_TRUE(Server().Requests().empty());
}

struct TSuggestFailureCase {
  const char* name;
  THttpAnswer answer;   // to the keyword "kaputt"
  std::string failure;  // the message: failure + " bei GET " + request + meaning
  std::string meaning;  // its start
  friend void PrintTo(const TSuggestFailureCase& c, std::ostream* os) { *os << c.name; }
};

class SuggestFailureTest : public KeywordCrawlTest, public ::testing::WithParamInterface<TSuggestFailureCase> {};

// A failed request, or an answer that holds no suggestion list (a maintenance page served
// with status 200), ends the list crawl with a message saying what failed or came back; the
// rows before stay, and the caption says that nothing was found.
TEST_P(SuggestFailureTest, EndsTheListCrawlKeepingTheRowsBefore) {
  // Only "kaputt" gets the failing answer; "gut" succeeds, and "nie" must never be asked.
  Server().Answer("/complete/search", [](const TRecordedRequest& r) {
    if (r.Params.at("q") == "kaputt") return GetParam().answer;
    return THttpAnswer(SuggestAnswer({"gut 1"}), "text/xml");
  });
  StartWithSuggest();
  Form1->Memo8->SetText(u"gut\r\nkaputt\r\nnie");
  app.RunHandler([&] { Form1->Button26->Click(); });
  // The full URL of the failing request, as the message quotes it.
  const std::string request = Server().BaseUrl() + "/complete/search?output=toolbar&q=kaputt&hl=DE";
  ASSERT_EQ(Messages().size(), 1u);
  EXPECT_TRUE(Messages()[0].starts_with(GetParam().failure + " bei GET " + request + GetParam().meaning))
      << Messages()[0];
  // Two requests, "gut" and "kaputt": the crawl stops before "nie".
  EXPECT_EQ(Server().Requests().size(), 2u);
  std::vector<std::string> rows = GridRows(*Form1->StringGrid7);
  // Three rows: the titles, "gut" and "kaputt". The two empty trailing rows of a finished crawl
  // are not added.
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[1], "0|gut|gut 1|||||||||");
  // The failing keyword still gets its numbered row, with no suggestions.
  EXPECT_EQ(rows[2], "1|kaputt||||||||||");
  // The caption names the failing keyword between quotation marks.
  EXPECT_EQ(Status(), " keine Suchvorschl\xC3\xA4ge f\xC3\xBCr \xE2\x80\x9Ekaputt\xE2\x80\x9C");
}

// HttpError: the status line, then "." right after the URL. MaintenancePage: the message quotes
// the body's start with line breaks and runs of blanks collapsed to single spaces, so "\n  <body>"
// becomes " <body>", and it is cut short after "Wir".
INSTANTIATE_TEST_SUITE_P(
    Answers, SuggestFailureTest,
    ::testing::Values(
        TSuggestFailureCase{"HttpError", THttpAnswer("fehler").WithStatus(500), "HTTP-Fehler 500 Internal Server Error",
                            "."},
        TSuggestFailureCase{
            "MaintenancePage",
            THttpAnswer("<!DOCTYPE html>\n<html>\n  <head><title>Wartungsarbeiten</title></head>\n"
                        "  <body><p>Wir sind gleich wieder da. Bitte versuchen Sie es sp\xC3\xA4ter noch einmal.</p>"
                        "</body>\n</html>\n",
                        "text/html; charset=utf-8"),
            "Keine Suchvorschl\xC3\xA4ge",
            ": Die Antwort ist keine Vorschlagsliste (XML mit <toplevel>). Es wurde nichts gefunden. (die Antwort "
            "beginnt mit \xE2\x80\x9E<!DOCTYPE html> <html> <head><title>Wartungsarbeiten</title></head> "
            "<body><p>Wir\xE2\x80\xA6\xE2\x80\x9C)"}),
    [](const auto& info) { return std::string(info.param.name); });

// The single crawl of an empty answer says so, and fills no keyword list.
TEST_F(KeywordCrawlTest, AnEmptySuggestionAnswerEndsTheSingleCrawlWithAMessage) {
  // A body of zero bytes counts as no suggestion list, and the message ends by saying the answer
  // is empty.
  Server().Answer("/complete/search", THttpAnswer("", "text/xml"));
  StartWithSuggest();
  Form1->Edit2->UserSetText(u"leer");
  app.RunHandler([&] { Form1->Button6->Click(); });
  EXPECT_EQ(Messages(), (std::vector<std::string>{"Keine Suchvorschl\xC3\xA4ge bei GET " + Server().BaseUrl() +
                                                  "/complete/search?output=toolbar&q=leer&hl=DE: Die Antwort ist keine "
                                                  "Vorschlagsliste (XML mit <toplevel>). Es wurde nichts gefunden. "
                                                  "(die Antwort ist leer)"}));
  // The keyword's row is still written, numbered 0.
  EXPECT_EQ(GridRows(*Form1->StringGrid7)[1], "0|leer||||||||||");
  EXPECT_EQ(Form1->Memo8->Lines().Count(), 0);
  EXPECT_EQ(Status(), " keine Suchvorschl\xC3\xA4ge f\xC3\xBCr \xE2\x80\x9Eleer\xE2\x80\x9C");
}

// Rising queries in the trends service's table format.
const char* const kTrendAnswer =
    "{\"version\":\"0.6\",\"table\":{\"cols\":[{\"id\":\"query\",\"type\":\"string\"},"
    "{\"id\":\"value\",\"type\":\"number\"}],\"rows\":["
    "{\"c\":[{\"v\":\"auto kaufen\"},{\"v\":250,\"f\":\"+250%\"}]},"
    "{\"c\":[{\"v\":\"e auto\"},{\"v\":\"Breakout\",\"f\":\"Breakout\"}]}]}}";

// The trend answer sets a cookie. Memo5 is preset to show it is cleared, gplusappcode is the key
// that gets saved, and Button23 runs the trend crawl for kw_trend.
TEST_F(KeywordCrawlTest, TrendCrawlListsRisingQueriesAndKeepsTheServiceCookie) {
  Server().Answer("/trends/fetchComponent",
                  THttpAnswer(kTrendAnswer, "application/json").WithHeader("Set-Cookie", "NID=abc123; Path=/"));
  Server().Answer("/complete/search", THttpAnswer(SuggestAnswer({}), "text/xml"));
  StartWithSuggest();
  Form1->Memo5->SetText(u"tag1\r\ntag2");
  Form1->gplusappcode->UserSetText(u"KEY-1");
  Form1->kw_trend->UserSetText(u"auto");
  Form1->Button23->Click();

  TRecordedRequest first = Server().LastRequest();
  // Only q comes from kw_trend; the language, region, component id, export and size parameters are
  // fixed.
  EXPECT_EQ(first.Query, "hl=de-DE&q=auto&geo=DE&cid=RISING_QUERIES_0_0&export=3&w=500&h=300");
  // The first request carries no cookie, since none has been set yet.
  EXPECT_TRUE(first.Cookies.empty());
  // Trend rows are numbered from 1, unlike the suggestion grid. The growth column takes v and the
  // percent column takes f; a "Breakout" string fills both.
  EXPECT_EQ(GridRows(*Form1->StringGrid6),
            (std::vector<std::string>{"Nr.|Key/Phrase|Trends/Zuwachs|Trends/Zuwachs in %", "1|auto kaufen|250|+250%",
                                      "2|e auto|Breakout|Breakout"}));
  EXPECT_EQ(Status(), " fertig gecrawled");
  // The trend crawl empties Memo5.
  EXPECT_EQ(Form1->Memo5->Lines().Count(), 0);
  // acc_gplus.txt holds the entered key followed by CRLF.
  EXPECT_EQ(Read("acc_gplus.txt"), "KEY-1\r\n");
  // hashtags_plain.txt holds the raw answer with line breaks put around its braces.
  EXPECT_NE(Read("hashtags_plain.txt").find("\"c\":[{\r\n\"v\":\"auto kaufen\"\r\n},{"), std::string::npos);

  // The cookie manager stays attached: the next trend and suggestion requests send it.
  Form1->Button23->Click();
  // The second trend request sends back the cookie set by the first answer.
  EXPECT_EQ(Server().LastRequest().Cookies, (std::map<std::string, std::string>{{"NID", "abc123"}}));
  Form1->Edit2->UserSetText(u"x");
  // A suggest request afterwards carries the same cookie, so one cookie store serves both
  // services; here both are on one host.
  Form1->Button6->Click();
  EXPECT_EQ(Server().LastRequest().Path, "/complete/search");
  EXPECT_EQ(Server().LastRequest().Cookies, (std::map<std::string, std::string>{{"NID", "abc123"}}));
}

// Four rising queries, in several layouts of the same JSON.
const std::vector<std::string> kTrendRows{"Nr.|Key/Phrase|Trends/Zuwachs|Trends/Zuwachs in %",
                                          "1|brot backen|250|+250%", "2|br\xC3\xB6tchen|Breakout|Breakout",
                                          "3|brot \"vom\" b\xC3\xA4" "cker|40|+40%",
                                          "4|gro\xC3\x9F" "e brote aus m\xC3\xBChle|1,5|+150%"};

class TrendLayoutTest : public KeywordCrawlTest, public ::testing::WithParamInterface<TAnswerLayoutCase> {};

// The trends answer is read as the JSON it is: phrase, growth and percent by their member
// names, however the answer is laid out, ordered or escaped.
TEST_P(TrendLayoutTest, GivesTheSameRows) {
  // Each layout is served as the trend answer for the keyword "brot".
  Server().Answer("/trends/fetchComponent", THttpAnswer(GetParam().answer, "application/json; charset=utf-8"));
  StartWithSuggest();
  Form1->kw_trend->UserSetText(u"brot");
  // RunHandler collects any message, so the test can assert that none was raised for any layout.
  app.RunHandler([&] { Form1->Button23->Click(); });
  EXPECT_TRUE(Messages().empty()) << Messages()[0];
  EXPECT_EQ(GridRows(*Form1->StringGrid6), kTrendRows);
  EXPECT_EQ(Status(), " fertig gecrawled");
}

INSTANTIATE_TEST_SUITE_P(
    Answers, TrendLayoutTest,
    ::testing::Values(
        TAnswerLayoutCase{"Compact",
                         "{\"version\":\"0.6\",\"status\":\"ok\",\"table\":{\"cols\":[{\"id\":\"query\",\"type\":"
                         "\"string\"},{\"id\":\"value\",\"type\":\"number\"}],\"rows\":["
                         "{\"c\":[{\"v\":\"brot backen\"},{\"v\":250,\"f\":\"+250%\"}]},"
                         "{\"c\":[{\"v\":\"br\xC3\xB6tchen\"},{\"v\":\"Breakout\",\"f\":\"Breakout\"}]},"
                         "{\"c\":[{\"v\":\"brot \\\"vom\\\" b\xC3\xA4" "cker\"},{\"v\":40,\"f\":\"+40%\"}]},"
                         "{\"c\":[{\"v\":\"gro\xC3\x9F" "e brote aus m\xC3\xBChle\"},{\"v\":1.5,\"f\":\"+150%\"}]}]}}"},
        // Characters beyond ASCII escaped, as many JSON writers send them.
        TAnswerLayoutCase{"UnicodeEscapes",
                         "{\"table\":{\"rows\":[{\"c\":[{\"v\":\"brot backen\"},{\"v\":250,\"f\":\"+250%\"}]},"
                         "{\"c\":[{\"v\":\"br\\u00f6tchen\"},{\"v\":\"Breakout\",\"f\":\"Breakout\"}]},"
                         "{\"c\":[{\"v\":\"brot \\u0022vom\\u0022 b\\u00e4cker\"},{\"v\":40,\"f\":\"+40%\"}]},"
                         "{\"c\":[{\"v\":\"gro\\u00dfe brote aus m\\u00FChle\"},{\"v\":1.5e0,\"f\":\"+150%\"}]}]}}"},
        // Members in another order; a phrase's own (empty) percent.
        TAnswerLayoutCase{"MemberOrder",
                         "{\"table\":{\"rows\":[{\"c\":[{\"f\":null,\"v\":\"brot backen\"},{\"f\":\"+250%\",\"v\":250}]},"
                         "{\"c\":[{\"v\":\"br\xC3\xB6tchen\",\"f\":null},{\"f\":\"Breakout\",\"v\":\"Breakout\"}]},"
                         "{\"c\":[{\"v\":\"brot \\\"vom\\\" b\xC3\xA4" "cker\",\"f\":null},{\"f\":\"+40%\",\"v\":40}]},"
                         "{\"c\":[{\"v\":\"gro\xC3\x9F" "e brote aus m\xC3\xBChle\"},{\"f\":\"+150%\",\"v\":1.5}]}]},"
                         "\"status\":\"ok\"}"},
        TAnswerLayoutCase{"PrettyPrinted",
                         "{\n  \"table\": {\n    \"rows\": [\n      {\n        \"c\": [\n"
                         "          { \"v\": \"brot backen\" },\n          { \"v\": 250, \"f\": \"+250%\" }\n"
                         "        ]\n      },\n      {\n        \"c\": [\n          { \"v\": \"br\xC3\xB6tchen\" },\n"
                         "          { \"v\": \"Breakout\", \"f\": \"Breakout\" }\n        ]\n      },\n"
                         "      { \"c\": [ { \"v\": \"brot \\\"vom\\\" b\xC3\xA4" "cker\" }, { \"v\": 40, \"f\": \"+40%\" } ] },\n"
                         "      { \"c\": [\n\t{ \"v\": \"gro\xC3\x9F" "e brote aus m\xC3\xBChle\" },\n"
                         "\t{ \"v\": 1.5, \"f\": \"+150%\" }\n      ] }\n    ]\n  }\n}\n"}),
    [](const auto& info) { return std::string(info.param.name); });

struct TTrendFailureCase {
  const char* name;
  THttpAnswer answer;
  // The message is failure + " bei GET " + request + meaning.
  std::string failure;  // the message: failure + " bei GET " + request + meaning
  std::string meaning;  // its start
  friend void PrintTo(const TTrendFailureCase& c, std::ostream* os) { *os << c.name; }
};

class TrendFailureTest : public KeywordCrawlTest, public ::testing::WithParamInterface<TTrendFailureCase> {};

// A trends answer that holds no table, or a failed request, ends the crawl with a message;
// the caption says that nothing was found, not an earlier crawl's " fertig gecrawled".
TEST_P(TrendFailureTest, SaysWhatCameBackAndThatNothingWasFound) {
  // The first trend call succeeds, so the caption reads " fertig gecrawled" before the failing
  // second call. That shows the failure replaces an earlier caption. calls is captured by
  // reference and lives for the whole test.
  int calls = 0;
  Server().Answer("/trends/fetchComponent", [&calls](const TRecordedRequest&) {
    return calls++ == 0 ? THttpAnswer(kTrendAnswer, "application/json") : GetParam().answer;
  });
  StartWithSuggest();
  Form1->kw_trend->UserSetText(u"auto");
  Form1->Button23->Click();
  ASSERT_EQ(Status(), " fertig gecrawled");
  // RunHandler collects the message the failing second crawl raises.
  app.RunHandler([&] { Form1->Button23->Click(); });

  const std::string request =
      Server().BaseUrl() + "/trends/fetchComponent?hl=de-DE&q=auto&geo=DE&cid=RISING_QUERIES_0_0&export=3&w=500&h=300";
  ASSERT_EQ(Messages().size(), 1u);
  EXPECT_TRUE(Messages()[0].starts_with(GetParam().failure + " bei GET " + request + GetParam().meaning))
      << Messages()[0];
  // On failure the grid keeps only its title row, dropping the first crawl's rows.
  EXPECT_EQ(GridRows(*Form1->StringGrid6),
            (std::vector<std::string>{"Nr.|Key/Phrase|Trends/Zuwachs|Trends/Zuwachs in %"}));
  // The caption names the keyword between quotation marks.
  EXPECT_EQ(Status(), " keine Trends f\xC3\xBCr \xE2\x80\x9E" "auto\xE2\x80\x9C");
}

// NoJson quotes the whole short body. StatusError lists status, reason and message joined by
// commas. HttpError keeps the HTTP status line.
INSTANTIATE_TEST_SUITE_P(
    Answers, TrendFailureTest,
    ::testing::Values(
        TTrendFailureCase{"NoJson", THttpAnswer("<html><body>Server busy</body></html>", "text/html"), "Keine Trends",
                          ": Die Antwort ist kein JSON-Objekt, also keine Trend-Tabelle. Es wurde nichts gefunden. (die "
                          "Antwort lautet \xE2\x80\x9E<html><body>Server busy</body></html>\xE2\x80\x9C)"},
        TTrendFailureCase{"StatusError",
                          THttpAnswer("{\"version\":\"0.6\",\"status\":\"error\",\"errors\":[{\"reason\":"
                                      "\"internal_error\",\"message\":\"Internal error\"}]}",
                                      "application/json"),
                          "Keine Trends",
                          ": Der Dienst meldet einen Fehler statt einer Trend-Tabelle. Es wurde nichts gefunden. "
                          "(status: error, internal_error, Internal error)"},
        // A failed request keeps its own message.
        TTrendFailureCase{"HttpError", THttpAnswer("busy").WithStatus(503), "HTTP-Fehler 503 Service Unavailable", "."}),
    [](const auto& info) { return std::string(info.param.name); });

// An empty rows array raises no failure, and the stale grid, set up with different titles, becomes
// only the four trend titles.
TEST_F(KeywordCrawlTest, TrendAnswerWithoutRowsLeavesTheTitles) {
  Server().Answer("/trends/fetchComponent", THttpAnswer("{\"table\":{\"rows\":[]}}", "application/json"));
  StartWithSuggest();
  FillGrid(*Form1->StringGrid6, {"x|y", "1|alt|3|4"});
  Form1->kw_trend->UserSetText(u"nichts");
  Form1->Button23->Click();
  EXPECT_EQ(GridRows(*Form1->StringGrid6),
            (std::vector<std::string>{"Nr.|Key/Phrase|Trends/Zuwachs|Trends/Zuwachs in %"}));
}

}  // namespace
