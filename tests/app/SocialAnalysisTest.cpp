// The social-signal analysis against a test server standing in for the three services:
// answers shaped as theirs, each figure a known number (URL number * 100 + the line it
// stands on once the answer is split), failing rows, the reports, the sum row, the live chart and repeated runs.
#include <map>

#include "platform/chart/Chart.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Paths.h"
#include "tests/app/AppFixture.h"
#include "tests/app/ServiceAnswers.h"
#include "tests/support/LoopbackSocket.h"

#include <ostream>

namespace {

// The number of the URL ".../p<n>" inside a request value; 0 when none.
int UrlNumber(const std::string& text) {
  size_t at = text.find("/p");
  return at == std::string::npos ? 0 : std::atoi(text.c_str() + at + 2);
}

// Fixture for the analysis tests. One responder plays all three services, and each figure in its
// answers is URL number * 100 + line. Tests set `missing` and `words` before Serve runs, because
// the responder reads them on each request.
class SocialAnalysis : public AppFixture {
 protected:
  // Filled by the responder, so it shows the caption as it stood when each request arrived, not
  // after the run.
  std::vector<std::string> statuses;  // the status at each request
  // URLs whose number is listed here answer 404; a number in `words` answers the word
  // "viele" as its link statistics' like_count.
  std::set<int> missing;
  std::set<int> words;

  // Registers one responder for the three service paths and points the application's service
  // addresses at the test server.
  void Serve() {
    auto responder = [this](const TRecordedRequest& request) {
      // Recorded before the answer is built, so even a 404 row leaves its status entry.
      statuses.push_back(Status());
      // The share-count and tweet-count services carry the URL in "url". The link-stat service
      // carries it inside the FQL text in "q", where UrlNumber still finds "/p<n>". With neither
      // parameter the URL number is 0.
      std::string about = request.Params.count("url") ? request.Params.at("url") : request.Params.count("q") ? request.Params.at("q") : "";
      int n = UrlNumber(about);
      // Both an unnumbered request and a listed number get the same 404, which the application
      // must show as N/A.
      if (n == 0 || missing.count(n)) return THttpAnswer("not found").WithStatus(404);
      auto value = [&](int line) {
        if (line == 2 && words.count(n)) return std::string("\"viele\"");
        return std::to_string(n * 100 + line);
      };
      // The request path selects the answer layout. Any other path answers in the share-count
      // layout.
      if (request.Path == "/fql") return THttpAnswer(LinkStatAnswer(value), "application/json");
      if (request.Path == "/1/urls/count.json") return THttpAnswer(TweetCountAnswer(value, about), "application/json");
      return THttpAnswer(ShareCountAnswer(value), "application/json");
    };
    // The same responder serves every path, so the URL number alone decides the figures whichever
    // service is asked.
    for (const char* path : {"/", "/fql", "/1/urls/count.json"}) Server().Answer(path, responder);
    home.PointServicesAt(Server().BaseUrl());
  }

  // Builds the title row plus `count` URL rows. Each URL carries "?a=1&b=2", so its '?', '=' and
  // '&' must be percent-encoded to travel as one query value. With count 2 the rows are p1 and p2.
  void StartWithUrls(int count, const std::string& project = "shop") {
    Serve();
    Start();
    std::vector<std::string> rows{"Nummer|URL"};
    for (int i = 1; i <= count; ++i) rows.push_back(std::to_string(i) + "|http://site.example/p" + std::to_string(i) + "?a=1&b=2");
    FillGrid(*Form1->StringGrid1, rows);
    // Set as user input, the way the project box would be typed into.
    Form1->projekte->UserSetText(Utf8ToString(project));
  }

  std::string ReportPath(const std::string& network, const std::string& project, const std::string& ext) {
    // An empty project drops the folder level, so ("twitter", "", "csv") gives
    // "reporting/twitter/socialanalyze_01012024.csv".
    return "reporting/" + network + "/" + (project.empty() ? "" : project + "/") + "socialanalyze_01012024." + ext;
  }
};

TEST_F(SocialAnalysis, AllNetworksFillRowsWriteReportsAndSum) {
  // URL 2 answers 404, so its row must fail without stopping rows 1 and 3.
  missing = {2};
  StartWithUrls(3);
  Form1->Alles->SetChecked(true);
  uint64_t start = clock.TickCount64();
  Form1->Button2->Click();

  EXPECT_EQ(clock.TickCount64() - start, 600u);  // 200 ms before each request, on the manual clock
  // Three URLs are asked, yet each caption counts 4, the size of the grid with its title row.
  EXPECT_EQ(statuses, (std::vector<std::string>{" checke URL 1 von 4", " checke URL 2 von 4", " checke URL 3 von 4"}));
  // The row that failed is counted and its reason given.
  const std::string status = " 1 von 3 URLs ließen sich nicht prüfen (N/A). Erster Grund: HTTP-Fehler 404";
  // Compared as a prefix because the reason continues with the request that failed, checked below.
  EXPECT_EQ(Status().substr(0, status.size()), status) << Status();
  EXPECT_NE(Status().find(" bei GET " + Server().BaseUrl() + "/?url=http%3A%2F%2Fsite.example%2Fp2"), std::string::npos)
      << Status();
  EXPECT_TRUE(Messages().empty());

  // The last title opens with a quote character, so the reports have to escape it: doubled and
  // enclosed in the CSV, &quot; in the HTML.
  const std::string titles =
      "Nr.|URL|FB-Likes|FB-Shares|FB-Comments|FB-Clicks|FB-Summe / Total|Delicious|GooglePlus|Buzz|Twitter|Diggs|Pinterest|\"LinkedIn";
  EXPECT_EQ(GridRows(*Form1->StringGrid1),
            (std::vector<std::string>{
                titles,
                "1|http://site.example/p1?a=1&b=2|114|116|112|108|110|119|121|123|125|127|129|131",
                "2|http://site.example/p2?a=1&b=2|N/A|N/A|N/A|N/A|N/A|N/A|N/A|N/A|N/A|N/A|N/A|N/A",
                "3|http://site.example/p3?a=1&b=2|314|316|312|308|310|319|321|323|325|327|329|331",
                "Summe: ||428|432|424|416|420|438|442|446|450|454|458|462"}));

  // Each URL goes out percent-encoded as one query value.
  std::vector<TRecordedRequest> requests = Server().Requests();
  // One request per URL; the failed URL was asked once and not retried.
  ASSERT_EQ(requests.size(), 3u);
  // ':' becomes %3A, '/' %2F, '?' %3F, '=' %3D and '&' %26, so the whole URL is the single "url"
  // value.
  EXPECT_EQ(requests[0].Target, "/?url=http%3A%2F%2Fsite.example%2Fp1%3Fa%3D1%26b%3D2");

  // CRLF line ends. Only the title with blanks and the one holding a quote are enclosed; the URLs
  // with '?' and '&' stand bare. There is no sum row.
  std::string csv = Read(ReportPath("alles", "shop", "csv"));
  EXPECT_EQ(csv,
            "Nr.,URL,FB-Likes,FB-Shares,FB-Comments,FB-Clicks,\"FB-Summe / Total\",Delicious,GooglePlus,Buzz,Twitter,"
            "Diggs,Pinterest,\"\"\"LinkedIn\"\r\n"
            "1,http://site.example/p1?a=1&b=2,114,116,112,108,110,119,121,123,125,127,129,131\r\n"
            "2,http://site.example/p2?a=1&b=2,N/A,N/A,N/A,N/A,N/A,N/A,N/A,N/A,N/A,N/A,N/A,N/A\r\n"
            "3,http://site.example/p3?a=1&b=2,314,316,312,308,310,319,321,323,325,327,329,331\r\n");

  std::string html = Read(ReportPath("alles", "shop", "html"));
  const std::string td = "    <td align=\"left\" valign=\"top\">";
  // The document must begin directly with the table and the first title cell.
  EXPECT_EQ(html.rfind("  <table>\r\n  <tr>\r\n" + td + "Nr.</td>\r\n" + td + "URL</td>\r\n", 0), 0u);
  // '&' in a URL is written as &amp; and the title's quote as &quot;; the first data row directly
  // follows the title row.
  EXPECT_NE(html.find(td + "&quot;LinkedIn</td>\r\n  </tr>\r\n  <tr>\r\n" + td + "1</td>\r\n" + td +
                      "http://site.example/p1?a=1&amp;b=2</td>\r\n"),
            std::string::npos);
  const std::string tail = td + "331</td>\r\n  </tr>\r\n  </table>\r\n";
  // Guards the substr below: if the file were shorter than `tail`, the start position would wrap
  // around and substr would throw.
  ASSERT_GT(html.size(), tail.size());
  EXPECT_EQ(html.substr(html.size() - tail.size()), tail);
  EXPECT_EQ(html.find("Summe: "), std::string::npos);  // the reports come before the sum row

  // The browser shows the all-networks HTML report, and ReportCsvPath remembers its CSV beside it.
  EXPECT_EQ(Form1->WebBrowser1->LocationURL(), Utf8ToString(home.PathOf(ReportPath("alles", "shop", "html"))));
  EXPECT_EQ(Form1->ReportCsvPath, Utf8ToString(home.PathOf(ReportPath("alles", "shop", "csv"))));
  // An all-networks run also creates each single network's folder.
  for (const char* folder : {"facebook", "twitter", "gplus", "pinterest", "delicious"})
    EXPECT_TRUE(std::filesystem::is_directory(home.PathOf(std::string("reporting/") + folder))) << folder;
}

// One single-network run. `radio` selects the network's radio button on the form, `wait` is the
// milliseconds waited before each request, and `rows` and `status` are the grid and caption
// expected afterwards.
struct NetworkCase {
  const char* name;
  TRadioButton* TForm1::*radio;
  std::string folder;
  int wait;
  std::string firstTarget;
  std::vector<std::string> rows;
  std::string status;
  // Lets gtest print the case by its name rather than as raw bytes.
  friend void PrintTo(const NetworkCase& c, std::ostream* os) { *os << c.name; }
};

class SingleNetwork : public SocialAnalysis, public ::testing::WithParamInterface<NetworkCase> {};

TEST_P(SingleNetwork, FillsItsColumnsFromItsLines) {
  const NetworkCase& c = GetParam();
  // Two URLs, so the manual clock must advance by exactly two waits.
  StartWithUrls(2);
  (Form1->*c.radio)->SetChecked(true);
  uint64_t start = clock.TickCount64();
  Form1->Button2->Click();
  EXPECT_EQ(clock.TickCount64() - start, 2u * c.wait);
  EXPECT_EQ(GridRows(*Form1->StringGrid1), c.rows);
  // Shows which service each network asks and how the URL is encoded there.
  EXPECT_EQ(Server().Requests().at(0).Target, c.firstTarget);
  EXPECT_EQ(Status(), c.status);
  EXPECT_TRUE(home.Exists(ReportPath(c.folder, "shop", "csv")));
  EXPECT_TRUE(home.Exists(ReportPath(c.folder, "shop", "html")));
  EXPECT_EQ(Form1->WebBrowser1->LocationURL(), u"");  // only the all-networks report is shown
}

// Blanks become %20, and the URL stands in %22 quotes inside the WHERE clause, itself
// percent-encoded. The responder still finds "/p1" in the decoded "q".
const std::string kFql =
    "/fql?q=SELECT%20like_count,%20total_count,%20share_count,%20click_count,%20comment_count%20FROM%20link_stat%20"
    "WHERE%20url%20=%20%22http%3A%2F%2Fsite.example%2Fp1%3Fa%3D1%26b%3D2%22";
const std::string kUrl1 = "http%3A%2F%2Fsite.example%2Fp1%3Fa%3D1%26b%3D2";

INSTANTIATE_TEST_SUITE_P(
    Networks, SingleNetwork,
    ::testing::Values(
        NetworkCase{"Facebook", &TForm1::Facebook, "facebook", 200, kFql,
                    {"Nr.|URL|Likes|Shares|Comments|Clicks|Summe / Total",
                     "1|http://site.example/p1?a=1&b=2|102|106|110|108|104",
                     "2|http://site.example/p2?a=1&b=2|202|206|210|208|204", "Summe: ||304|312|320|316|308"},
                    " Facebook-Analyse fertig gestellt"},
        NetworkCase{"Twitter", &TForm1::Twitter, "twitter", 100, "/1/urls/count.json?url=" + kUrl1,
                    {"Nr.|URL|Tweets", "1|http://site.example/p1?a=1&b=2|101", "2|http://site.example/p2?a=1&b=2|201",
                     "Summe: ||302"},
                    " Twitter-Analyse fertig gestellt"},
        NetworkCase{"Google", &TForm1::google, "gplus", 100, "/?url=" + kUrl1,
                    {"Nr.|URL|Google+", "1|http://site.example/p1?a=1&b=2|121", "2|http://site.example/p2?a=1&b=2|221",
                     "Summe: ||342"},
                    " Google+ - Analyse fertig gestellt"},
        NetworkCase{"Pinterest", &TForm1::Pinterest, "pinterest", 100, "/?url=" + kUrl1,
                    {"Nr.|URL|Pins", "1|http://site.example/p1?a=1&b=2|129", "2|http://site.example/p2?a=1&b=2|229",
                     "Summe: ||358"},
                    " Pinterest - Analyse fertig gestellt"},
        NetworkCase{"Delicious", &TForm1::Delicious, "delicious", 100, "/?url=" + kUrl1,
                    {"Nr.|URL|Delicious", "1|http://site.example/p1?a=1&b=2|119",
                     "2|http://site.example/p2?a=1&b=2|219", "Summe: ||338"},
                    " Delicious - Analyse fertig gestellt"}),
    [](const auto& info) { return std::string(info.param.name); });

// Answers as the services may lay them out: each figure is read where the answer holds it
// under its name, wherever it stands; where it holds none the cell is "N/A" and the caption
// says which figure of which URL's answer was missing.
struct TAnswerCase {
  // One fixed answer layout. `path` is where it is served, and the same body answers both URLs, so
  // each sum is twice the row value.
  const char* name;
  TRadioButton* TForm1::*radio;
  std::string path;
  std::string answer;
  std::string values;  // the row's value cells, joined by "|"
  std::string sums;
  std::string status;
  friend void PrintTo(const TAnswerCase& c, std::ostream* os) { *os << c.name; }
};

class AnswerShapes : public SocialAnalysis, public ::testing::WithParamInterface<TAnswerCase> {};

// No responder is installed here; the one fixed answer on `c.path` serves both URLs.
TEST_P(AnswerShapes, TakeEachFigureUnderItsName) {
  const TAnswerCase& c = GetParam();
  // Both requests to this path get the same body.
  Server().Answer(c.path, THttpAnswer(c.answer, "application/json"));
  home.PointServicesAt(Server().BaseUrl());
  Start();
  FillGrid(*Form1->StringGrid1, {"Nummer|URL", "1|http://site.example/a", "2|http://site.example/b"});
  Form1->projekte->UserSetText(u"shop");
  (Form1->*c.radio)->SetChecked(true);
  Form1->Button2->Click();
  const std::vector<std::string> rows = GridRows(*Form1->StringGrid1);
  // Title row, two URL rows and the sum row.
  ASSERT_EQ(rows.size(), 4u);
  EXPECT_EQ(rows[1], "1|http://site.example/a|" + c.values);
  EXPECT_EQ(rows[2], "2|http://site.example/b|" + c.values);
  EXPECT_EQ(rows[3], "Summe: ||" + c.sums);
  EXPECT_EQ(Status(), c.status);
  // Missing figures show only in the cells and the caption, never in a message box.
  EXPECT_TRUE(Messages().empty());
}

// Multi-line layout with a nested Facebook object and members that match no column (StumbleUpon
// null, Reddit, commentsbox_count). The null among them fails nothing, because no column reads it.
const char* const kIndentedShareCount =
    "{\n  \"StumbleUpon\": null,\n  \"Reddit\": 0,\n  \"Facebook\": {\n    \"commentsbox_count\": 0,\n"
    "    \"click_count\": 3,\n    \"total_count\": 1200,\n    \"comment_count\": 117,\n    \"like_count\": 26,\n"
    "    \"share_count\": 1057\n  },\n  \"Delicious\": 12,\n  \"GooglePlusOne\": 254,\n  \"Buzz\": 0,\n"
    "  \"Twitter\": 11,\n  \"Diggs\": 0,\n  \"Pinterest\": 37,\n  \"LinkedIn\": 61\n}\n";

// In ReorderedWithNull only LinkedIn is null, so only its cell and its sum are N/A while every
// other sum doubles (6 → 12). FacebookWithoutComments names the nested path "data" >
// "comment_count". TweetCountAsText trims " 4 " to 4. A non-JSON body leaves every cell N/A.
INSTANTIATE_TEST_SUITE_P(
    Answers, AnswerShapes,
    ::testing::Values(
        TAnswerCase{"IndentedShareCount", &TForm1::Alles, "/", kIndentedShareCount,
                    "26|1057|117|3|1200|12|254|0|11|0|37|61", "52|2114|234|6|2400|24|508|0|22|0|74|122",
                    " Analyse fertig gestellt"},
        // Members in another order, and a null where a count is missing.
        TAnswerCase{"ReorderedWithNull", &TForm1::Alles, "/",
                    "{\"LinkedIn\":null,\"Pinterest\":4,\"Diggs\":0,\"Twitter\":9,\"Buzz\":0,\"GooglePlusOne\":2,"
                    "\"Delicious\":1,\"Facebook\":{\"share_count\":5,\"like_count\":6,\"comment_count\":7,"
                    "\"total_count\":20,\"click_count\":2}}",
                    "6|5|7|2|20|1|2|0|9|0|4|N/A", "12|10|14|4|40|2|4|0|18|0|8|N/A",
                    " 2 von 2 Antworten ohne alle Werte (N/A). Zuerst: die Antwort zu http://site.example/a hat "
                    "keinen Wert unter \"LinkedIn\""},
        TAnswerCase{"FacebookWithoutComments", &TForm1::Facebook, "/fql",
                    "{\n \"data\": [\n  {\n   \"like_count\": 3,\n   \"total_count\": 10,\n   \"share_count\": 4,\n"
                    "   \"click_count\": 1\n  }\n ]\n}",
                    "3|4|N/A|1|10", "6|8|N/A|2|20",
                    " 2 von 2 Antworten ohne alle Werte (N/A). Zuerst: die Antwort zu http://site.example/a hat "
                    "keinen Wert unter \"data\" > \"comment_count\""},
        // The blank after the colon is no part of the count.
        TAnswerCase{"TweetCountWithBlank", &TForm1::Twitter, "/1/urls/count.json", "{\"count\": 3}", "3", "6",
                    " Twitter-Analyse fertig gestellt"},
        TAnswerCase{"TweetCountAsText", &TForm1::Twitter, "/1/urls/count.json", "{\"count\": \" 4 \"}", "4", "8",
                    " Twitter-Analyse fertig gestellt"},
        TAnswerCase{"TweetCountNull", &TForm1::Twitter, "/1/urls/count.json", "{\"count\": null}", "N/A", "N/A",
                    " 2 von 2 Antworten ohne alle Werte (N/A). Zuerst: die Antwort zu http://site.example/a hat "
                    "keinen Wert unter \"count\""},
        TAnswerCase{"NoJson", &TForm1::Pinterest, "/", "<html><body>Pinterest: 5</body></html>", "N/A", "N/A",
                    " 2 von 2 Antworten ohne alle Werte (N/A). Zuerst: die Antwort zu http://site.example/a ist kein "
                    "JSON"}),
    [](const auto& info) { return std::string(info.param.name); });

// The reports hold what the grid shows: "N/A" for a null, never the text "null".
TEST_F(SocialAnalysis, NullCountsAreNotAvailableInTheReports) {
  // Every tweet-count request answers a null count.
  Server().Answer("/1/urls/count.json", THttpAnswer("{\"count\": null}", "application/json"));
  home.PointServicesAt(Server().BaseUrl());
  Start();
  FillGrid(*Form1->StringGrid1, {"Nummer|URL", "1|http://site.example/a"});
  Form1->projekte->UserSetText(u"shop");
  Form1->Twitter->SetChecked(true);
  Form1->Button2->Click();
  // The report cell reads N/A, matching the grid.
  EXPECT_EQ(Read(ReportPath("twitter", "shop", "csv")), "Nr.,URL,Tweets\r\n1,http://site.example/a,N/A\r\n");
  // No spelling of the null reaches the HTML report either.
  EXPECT_EQ(Read(ReportPath("twitter", "shop", "html")).find("null"), std::string::npos);
}

// After a Twitter analysis on the grid of a Facebook analysis the Facebook chart has no
// figures to show, though the older columns' cells are still kept beyond the column count.
TEST_F(SocialAnalysis, FacebookChartAfterAnotherNetworksAnalysisSaysSo) {
  // Two URLs, so the Twitter run's sum is 101 + 201 = 302.
  StartWithUrls(2);
  Form1->Facebook->SetChecked(true);
  Form1->Button2->Click();
  Form1->Twitter->SetChecked(true);
  Form1->Button2->Click();
  // Confirms the grid now holds the Twitter layout before the Facebook chart is opened.
  ASSERT_EQ(GridRows(*Form1->StringGrid1).back(), "Summe: ||302");
  // The chart menu is clicked inside app.RunHandler, and its one message is checked afterwards.
  app.RunHandler([&] { Form1->Facebook1->Click(); });
  EXPECT_EQ(Form1->Series1().Count(), 0);
  ASSERT_EQ(Messages().size(), 1u);
  // Compared as a prefix, on UTF-8 bytes.
  EXPECT_EQ(Messages()[0].rfind("Die Tabelle enth\xC3\xA4lt keine Facebook-Zahlen", 0), 0u) << Messages()[0];
}

TEST_F(SocialAnalysis, LivePieKeepsRunningSumsAndAWordDoesNotFailTheRow) {
  // URL 2's like_count answers a word, and URL 3 answers 404.
  words = {2};
  missing = {3};
  StartWithUrls(3);
  Form1->Facebook->SetChecked(true);
  Form1->Echtzeitauswertung->SetChecked(true);
  Form1->Button2->Click();

  std::vector<std::string> rows = GridRows(*Form1->StringGrid1);
  // The word stays in its cell while the other figures of the same row are still read and counted.
  EXPECT_EQ(rows[2], "2|http://site.example/p2?a=1&b=2|viele|206|210|208|204");
  EXPECT_EQ(rows[3], "3|http://site.example/p3?a=1&b=2|N/A|N/A|N/A|N/A|N/A");
  // Likes 102 comes from row 1 alone: "viele" and N/A add nothing. Shares are 106 + 206 = 312.
  EXPECT_EQ(rows[4], "Summe: ||102|312|320|316|308");

  const TChartSeries& pie = Form1->Series1();
  EXPECT_EQ(Form1->Chart1->Title(), u"Auswertung - Facebook");
  EXPECT_EQ(pie.Title(), u"Facebook - Signalverteilung");
  EXPECT_TRUE(pie.Active());
  std::vector<std::pair<std::string, double>> points;
  for (int i = 0; i < pie.Count(); ++i) points.emplace_back(StringToUtf8(pie.Point(i).Label), pie.Point(i).Value);
  // The pie holds the four Facebook figures as running sums; "Summe / Total" is no slice.
  EXPECT_EQ(points, (std::vector<std::pair<std::string, double>>{
                        {"FB-Likes", 102}, {"FB-Shares", 312}, {"FB-Comments", 320}, {"FB-Clicks", 316}}));
}

TEST_F(SocialAnalysis, AllNetworksLivePieNamesEveryNetwork) {
  StartWithUrls(1);
  Form1->Alles->SetChecked(true);
  Form1->Echtzeitauswertung->SetChecked(true);
  Form1->Button2->Click();
  const TChartSeries& pie = Form1->Series1();
  EXPECT_EQ(Form1->Chart1->Title(), u"Auswertung");
  EXPECT_EQ(pie.Title(), u"Socialmedia - Alles");
  std::vector<std::pair<std::string, double>> points;
  for (int i = 0; i < pie.Count(); ++i) points.emplace_back(StringToUtf8(pie.Point(i).Label), pie.Point(i).Value);
  EXPECT_EQ(points, (std::vector<std::pair<std::string, double>>{{"Facebook (komplett)", 110},
                                                                 {"Delicious", 119},
                                                                 {"GooglePlus", 121},
                                                                 {"Buzz", 123},
                                                                 {"Twitter", 125},
                                                                 {"Diggs", 127},
                                                                 {"Pinterest", 129},
                                                                 {"Linkedin", 131}}));
}

TEST_F(SocialAnalysis, WithoutLiveEvaluationTheChartIsOnlyCleared) {
  StartWithUrls(2);
  // A leftover point, so the test can tell whether the run clears the series.
  Form1->Series1().Add(5, u"alt");
  Form1->Facebook->SetChecked(true);
  Form1->Button2->Click();
  EXPECT_EQ(Form1->Series1().Count(), 0);
  EXPECT_EQ(Form1->Chart1->Title(), u"");
  // Without live evaluation the series is emptied and switched off, and the chart title is
  // blanked.
  EXPECT_FALSE(Form1->Series1().Active());
}

// The second run must treat the first run's sum row neither as a URL nor as data.
TEST_F(SocialAnalysis, SecondRunReplacesTheSumRowAndNeverRequestsIt) {
  StartWithUrls(2);
  Form1->Twitter->SetChecked(true);
  Form1->Button2->Click();
  Form1->Button2->Click();
  // Two URLs twice; the old sum row was not asked.
  EXPECT_EQ(Server().Requests().size(), 4u);
  // Exactly one sum row remains, with the same figures.
  EXPECT_EQ(GridRows(*Form1->StringGrid1),
            (std::vector<std::string>{"Nr.|URL|Tweets", "1|http://site.example/p1?a=1&b=2|101",
                                      "2|http://site.example/p2?a=1&b=2|201", "Summe: ||302"}));
  // The report of the second run has no sum row either.
  EXPECT_EQ(Read(ReportPath("twitter", "shop", "csv")),
            "Nr.,URL,Tweets\r\n1,http://site.example/p1?a=1&b=2,101\r\n2,http://site.example/p2?a=1&b=2,201\r\n");
}

TEST_F(SocialAnalysis, ExistingReportingFolderWithoutNetworkFoldersStillGetsTheReports) {
  // A reporting folder already exists, holding only an unrelated subfolder, with no network
  // folders.
  home.WriteFile("reporting/kelvo/key/keep.txt", "x");
  StartWithUrls(1);
  Form1->Pinterest->SetChecked(true);
  // Messages() staying empty afterwards shows that no error reached the user.
  app.RunHandler([&] { Form1->Button2->Click(); });
  EXPECT_TRUE(Messages().empty());
  EXPECT_TRUE(home.Exists(ReportPath("pinterest", "shop", "html")));
  EXPECT_EQ(GridRows(*Form1->StringGrid1).back(), "Summe: ||129");
}

TEST_F(SocialAnalysis, EmptyProjectWritesIntoTheNetworkFolder) {
  // The empty string clears the project box.
  StartWithUrls(1, "");
  Form1->Delicious->SetChecked(true);
  Form1->Button2->Click();
  EXPECT_TRUE(home.Exists(ReportPath("delicious", "", "csv")));
  EXPECT_TRUE(home.Exists(ReportPath("delicious", "", "html")));
}

TEST_F(SocialAnalysis, ProjectNameThatLeavesItsFolderGetsNoReports) {
  // The project name points outside the reporting tree.
  StartWithUrls(1, "../draussen");
  Form1->Delicious->SetChecked(true);
  Form1->Button2->Click();
  // One message is shown, and no folder is created either inside "reporting" or beside it.
  EXPECT_EQ(Messages().size(), 1u);
  EXPECT_FALSE(home.Exists("reporting/draussen"));
  EXPECT_FALSE(home.Exists("draussen"));
  EXPECT_EQ(GridRows(*Form1->StringGrid1).back(), "Summe: ||119");
}

TEST_F(SocialAnalysis, TitleRowOnlyAsksNothingAndSumsZero) {
  // Only the title row: nothing is requested.
  StartWithUrls(0);
  Form1->Alles->SetChecked(true);
  Form1->Button2->Click();
  EXPECT_TRUE(Server().Requests().empty());
  // With no URL rows each of the twelve sums is 0, whereas rows that all failed give N/A.
  EXPECT_EQ(GridRows(*Form1->StringGrid1).back(), "Summe: ||0|0|0|0|0|0|0|0|0|0|0|0");
  // The CSV holds only the title row.
  EXPECT_EQ(Read(ReportPath("alles", "shop", "csv")),
            "Nr.,URL,FB-Likes,FB-Shares,FB-Comments,FB-Clicks,\"FB-Summe / Total\",Delicious,GooglePlus,Buzz,Twitter,"
            "Diggs,Pinterest,\"\"\"LinkedIn\"\r\n");
}

// Services that cannot be reached: every row shows "N/A", so does the sum (no URL was
// counted), and the status says how many URLs could not be checked and why, instead of the
// success text.
struct TUnreachableCase {
  // One way a service cannot be reached, with the two text parts of its caption.
  const char* name;
  bool closedPort;       // a refused port on 127.0.0.1, else a host name that never resolves
  std::string meaning;   // the first reason after "<kind> bei GET <request>: "
  std::string kind;
};

// Lets gtest print the case by its name.
void PrintTo(const TUnreachableCase& c, std::ostream* os) { *os << c.name; }

class UnreachableService : public SocialAnalysis, public ::testing::WithParamInterface<TUnreachableCase> {};

TEST_P(UnreachableService, RowsShowNotAvailableAndTheStatusSaysWhy) {
  const TUnreachableCase& c = GetParam();
  // Supplies the port used as the refused address in the closed-port case.
  TLoopbackSocket closed(false);
  // The .invalid top-level domain is reserved and never resolves.
  const std::string base = c.closedPort ? "http://127.0.0.1:" + std::to_string(closed.Port()) : "http://dienst.invalid";
  // The service address is set after Start here, and it still applies to this run.
  Start();
  home.PointServicesAt(base);
  FillGrid(*Form1->StringGrid1, {"Nummer|URL", "1|http://site.example/p1", "2|http://site.example/p2",
                                 "3|http://site.example/p3", "4|http://site.example/p4"});
  Form1->google->SetChecked(true);
  Form1->Button2->Click();
  // No URL was counted, so the sum is N/A rather than 0.
  EXPECT_EQ(GridRows(*Form1->StringGrid1),
            (std::vector<std::string>{"Nr.|URL|Google+", "1|http://site.example/p1|N/A", "2|http://site.example/p2|N/A",
                                      "3|http://site.example/p3|N/A", "4|http://site.example/p4|N/A", "Summe: ||N/A"}));
  // The caption continues after "(libcurl " with details that are not compared, so only this
  // prefix is checked.
  const std::string status = " 4 von 4 URLs ließen sich nicht prüfen (N/A). Erster Grund: " + c.kind + " bei GET " +
                             base + "/?url=http%3A%2F%2Fsite.example%2Fp1: " + c.meaning + " (libcurl ";
  EXPECT_EQ(Status().substr(0, status.size()), status) << Status();
  EXPECT_TRUE(Messages().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Failures, UnreachableService,
    ::testing::Values(TUnreachableCase{"ClosedPort", true,
                                       "Der Rechner hat die Verbindung abgewiesen: an dieser Adresse und diesem Port "
                                       "nimmt kein Dienst Verbindungen an.",
                                       "Keine Verbindung möglich"},
                      TUnreachableCase{"UnknownHost", false,
                                       "Der Name des Rechners ließ sich nicht auflösen. Ist er richtig geschrieben, "
                                       "und besteht eine Netzverbindung?",
                                       "Rechner nicht gefunden"}),
    [](const auto& info) { return std::string(info.param.name); });

// A service address that is no web address (Base=ftp://...) fails every row as an
// unreachable service does: the rows show N/A, the sum row follows, the reports are written,
// and the caption says why instead of keeping an earlier run's text.
TEST_F(SocialAnalysis, ServiceAddressThatIsNoWebAddressFailsEveryRow) {
  // No test server is installed; the address itself is rejected.
  Start();
  home.PointServicesAt("ftp://127.0.0.1:21");
  FillGrid(*Form1->StringGrid1, {"Nummer|URL", "1|http://site.example/p1", "2|http://site.example/p2"});
  Form1->projekte->UserSetText(u"shop");
  // An earlier success text that the run must replace.
  Form1->ShowStatus(u" Analyse fertig gestellt");
  Form1->google->SetChecked(true);
  Form1->Button2->Click();
  EXPECT_EQ(GridRows(*Form1->StringGrid1),
            (std::vector<std::string>{"Nr.|URL|Google+", "1|http://site.example/p1|N/A", "2|http://site.example/p2|N/A",
                                      "Summe: ||N/A"}));
  // The reason names the configuration file, its [ShareCount] section, the Base key and the value
  // found there.
  EXPECT_EQ(Status(), " 2 von 2 URLs ließen sich nicht prüfen (N/A). Erster Grund: Ungültige Adresse in " +
                          home.PathOf("config/endpoints.ini") + ", [ShareCount] Base: ftp://127.0.0.1:21");
  EXPECT_TRUE(Messages().empty());
  // The reports are still written, with N/A in every value cell.
  EXPECT_EQ(Read(ReportPath("gplus", "shop", "csv")),
            "Nr.,URL,Google+\r\n1,http://site.example/p1,N/A\r\n2,http://site.example/p2,N/A\r\n");
}

// The free list's lines enter the URL list trimmed, each once, empty ones dropped: "Check!"
// asks for each URL as it reads, and for nothing else.
TEST_F(SocialAnalysis, FreeListUrlsAreCheckedTrimmedAndOnce) {
  // Serve before Start, so the Google+ requests reach the test server.
  Serve();
  Start();
  Form1->freidefinierbar1->Click();
  // Leading blanks, a tab, an empty line, a line of blank and tab, a repeated p1, a non-breaking
  // space and a trailing blank.
  Form2->Memo1->UserSetText(u"  http://site.example/p1\r\n\thttp://site.example/p2\r\n\r\n \t\r\n"
                            u"http://site.example/p1\r\n\u00a0http://site.example/p3 \r\n");
  Form2->Button1->Click();
  // Three URLs in order of first appearance, numbered from 1; the repeated p1 was dropped.
  EXPECT_EQ(GridRows(*Form1->StringGrid1),
            (std::vector<std::string>{"Nummer|URL", "1|http://site.example/p1", "2|http://site.example/p2",
                                      "3|http://site.example/p3"}));
  Form1->google->SetChecked(true);
  Form1->Button2->Click();
  std::vector<std::string> sent;
  for (const TRecordedRequest& r : Server().Requests()) sent.push_back(r.Query);
  // Exactly one request per listed URL, and none for the dropped lines.
  EXPECT_EQ(sent, (std::vector<std::string>{"url=http%3A%2F%2Fsite.example%2Fp1", "url=http%3A%2F%2Fsite.example%2Fp2",
                                             "url=http%3A%2F%2Fsite.example%2Fp3"}));
  EXPECT_EQ(Status(), " Google+ - Analyse fertig gestellt");
}

// The sums take the integers only, in 64 bits; a column in which no row holds one has no
// sum.
TEST_F(SocialAnalysis, SumRowAloneCountsOnlyIntegersIn64Bits) {
  Start();
  // Column A tests range: 3000000000 twice plus 7 exceeds 32 bits. Column B holds N/A, an empty
  // cell and a word. Column C mixes text with -4 and 1.
  FillGrid(*Form1->StringGrid1, {"Nr.|URL|A|B|C", "1|u|3000000000|N/A|x", "2|u|3000000000||-4", "3|u|7|wort|1"});
  Form1->Button2->Click();  // no network chosen: only the sum row
  EXPECT_TRUE(Server().Requests().empty());
  // A sums to 6000000007. B holds no integer, so it gives N/A. C gives -4 + 1 = -3: the "x" is
  // skipped and negatives count.
  EXPECT_EQ(GridRows(*Form1->StringGrid1).back(), "Summe: ||6000000007|N/A|-3");
}

// `facebook` decides whether the Facebook radio button is checked when the filter runs.
struct FilterCase {
  const char* name;
  bool facebook;
  std::vector<std::string> before, after;
  friend void PrintTo(const FilterCase& c, std::ostream* os) { *os << c.name; }
};

// Built on AppFixture directly, since the filter asks no service.
class EmptyRowFilter : public AppFixture, public ::testing::WithParamInterface<FilterCase> {};

TEST_P(EmptyRowFilter, RemovesAllZeroRowsAndRenumbers) {
  Start();
  // The grid is filled directly, with no analysis run.
  FillGrid(*Form1->StringGrid1, GetParam().before);
  Form1->Facebook->SetChecked(GetParam().facebook);
  Form1->FiltereleereZeilen1->Click();
  EXPECT_EQ(GridRows(*Form1->StringGrid1), GetParam().after);
}

// Zero rows a, b and d go, even two in a row, and c becomes row 1. The sum row is kept unchanged,
// not recounted. An all-N/A row is no zero row. Without Facebook checked, no row is removed and 7
// and 9 only become 1 and 2.
INSTANTIATE_TEST_SUITE_P(
    Cases, EmptyRowFilter,
    ::testing::Values(
        FilterCase{"AdjacentZeroRows",
                   true,
                   {"Nr.|URL|Likes|Shares|Comments|Clicks|Summe / Total", "1|a|0|0|0|0|0", "2|b|0|0|0|0|0",
                    "3|c|0|1|0|0|1", "4|d|0|0|0|0|0", "Summe: ||0|1|0|0|1"},
                   {"Nr.|URL|Likes|Shares|Comments|Clicks|Summe / Total", "1|c|0|1|0|0|1", "Summe: ||0|1|0|0|1"}},
        FilterCase{"AllZeroKeepsTheSumRow",
                   true,
                   {"Nr.|URL|Likes|Shares|Comments|Clicks|Summe / Total", "1|a|0|0|0|0|0", "Summe: ||0|0|0|0|0"},
                   {"Nr.|URL|Likes|Shares|Comments|Clicks|Summe / Total", "Summe: ||0|0|0|0|0"}},
        FilterCase{"NotAvailableIsNoZero",
                   true,
                   {"Nr.|URL|Likes|Shares|Comments|Clicks|Summe / Total", "1|a|N/A|N/A|N/A|N/A|N/A"},
                   {"Nr.|URL|Likes|Shares|Comments|Clicks|Summe / Total", "1|a|N/A|N/A|N/A|N/A|N/A"}},
        FilterCase{"OtherNetworkOnlyRenumbers",
                   false,
                   {"Nr.|URL|Likes|Shares|Comments|Clicks|Summe / Total", "7|a|0|0|0|0|0", "9|b|0|0|0|0|0"},
                   {"Nr.|URL|Likes|Shares|Comments|Clicks|Summe / Total", "1|a|0|0|0|0|0", "2|b|0|0|0|0|0"}}),
    [](const auto& info) { return std::string(info.param.name); });

// Ending the program while the analysis waits between two requests ("Beenden" or the main
// window's close button): no further request goes out, no report and no sum row is
// written, and the handler ends so that the message loop can close the program.
struct ClosingCase {
  const char* name;
  // A plain function pointer; the capture-less lambdas below convert to it.
  void (*close)();
};

void PrintTo(const ClosingCase& c, std::ostream* os) { *os << c.name; }

class SocialAnalysisClosing : public SocialAnalysis, public ::testing::WithParamInterface<ClosingCase> {};

TEST_P(SocialAnalysisClosing, EndsTheRunWithoutFurtherRequestsOrReports) {
  // Facebook waits 200 ms before each request, so the wait before URL 2 runs from 200 to 400 ms
  // and the scheduled close at 300 falls inside it.
  StartWithUrls(5);
  Form1->Facebook->SetChecked(true);
  headless.ScheduleInput(clock.TickCount64() + 300, GetParam().close);  // during the wait before URL 2

  // The run ends by throwing EAbort out of the click, and the application is then marked
  // terminated.
  EXPECT_THROW(Form1->Button2->Click(), EAbort);
  EXPECT_TRUE(app.Terminated());
  EXPECT_EQ(Server().Requests().size(), 1u);
  EXPECT_FALSE(home.Exists(ReportPath("facebook", "shop", "html")));
  EXPECT_FALSE(home.Exists(ReportPath("facebook", "shop", "csv")));
  // Six rows: the title and five URLs.
  EXPECT_EQ(Form1->StringGrid1->RowCount(), 6);  // no sum row
  // The running flag is cleared even though the run was aborted.
  EXPECT_FALSE(Form1->WorkflowRunning());
}

// Both closing paths must end the run the same way.
INSTANTIATE_TEST_SUITE_P(Closing, SocialAnalysisClosing,
                         ::testing::Values(ClosingCase{"Beenden", [] { Form1->Beenden1->Click(); }},
                                           ClosingCase{"CloseButton", [] { Form1->Close(); }}),
                         [](const auto& info) { return std::string(info.param.name); });

// The hidden probe button resets the grid and splits one service answer into the memo.
TEST_F(SocialAnalysis, HiddenProbeResetsTheGridAndSplitsTheAnswer) {
  Serve();
  Start();
  FillGrid(*Form1->StringGrid1, {"Nummer|URL", "1|http://site.example/p1"});
  // Replaces the responder on "/" installed by Serve, so the probe gets this body.
  Server().Answer("/", THttpAnswer("{\"Twitter\":3,\"Pinterest\":4}"));
  Form1->Button1->Click();
  // The grid is reset to the Facebook title row, which ends in an empty cell, and the URL row is
  // dropped.
  EXPECT_EQ(GridRows(*Form1->StringGrid1), (std::vector<std::string>{"Nr.|URL|Likes|Shares|Comments|Clicks|Summe / Total|"}));
  EXPECT_EQ(Form1->Memo1->Lines().Get(1), u"3");
  EXPECT_EQ(Form1->Memo1->Lines().Get(3), u"4");
  // The probe asks the service exactly once.
  EXPECT_EQ(Server().Requests().size(), 1u);
}

}  // namespace
