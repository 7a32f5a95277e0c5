// The hashtag crawls against a test server standing in for the activity search, and the
// matrix workflows (list, counting, combinations) on small matrices.
#include <ostream>

#include "tests/app/AppFixture.h"

namespace {

// An activity-search answer: "#Auto" stands four times, followed by a blank, a "\n" escape,
// a quote and a comma; "#Bahn" by a comma; "#Zug" is the answer's last hashtag.
const char* const kActivityAnswer =
    "{\"items\":[{\"object\":{\"content\":\"Neu: #Auto und #Elektro heute\"}},"
    "{\"object\":{\"content\":\"Wieder #Auto\\n#Bahn, schnell\"}},"
    "{\"object\":{\"content\":\"#Elektro #Auto\"}},{\"title\":\"#Auto, #Rad\"},"
    "{\"object\":{\"content\":\"#Zug\"}}]}";

std::vector<std::string> Lines(const TStrings& lines) {
  std::vector<std::string> texts;
  for (int i = 0; i < lines.Count(); ++i) texts.push_back(StringToUtf8(lines.Get(i)));
  return texts;
}

class HashtagTest : public AppFixture {
 protected:
  void StartWithService() {
    Server();
    home.PointServiceAt(TWebService::ActivitySearch, Server().BaseUrl());
    home.PointServiceAt(TWebService::TweetSearch, Server().BaseUrl());
    Start();
  }
  // The orders and hashtags of the requests so far ("orderBy=best&query=%23auto").
  std::vector<std::string> SentQueries() {
    std::vector<std::string> queries;
    for (const TRecordedRequest& r : Server().Requests()) queries.push_back(r.Query.substr(0, r.Query.find("&alt")));
    return queries;
  }
};

TEST_F(HashtagTest, SingleCrawlListsEveryDistinctHashtagOfTheAnswer) {
  Server().Answer("/plus/v1/activities", THttpAnswer(kActivityAnswer, "application/json"));
  StartWithService();
  Form1->Memo5->SetText(u"alt");
  Form1->gplusappcode->UserSetText(u"KEY 1");
  Form1->Tag->UserSetText(u"rote rosen");
  Form1->Button12->Click();

  EXPECT_EQ(Server().LastRequest().Query, "orderBy=best&query=%23rote+rosen&alt=json&key=KEY%201");
  // Every hashtag once, in the order of its first occurrence, the first and the last too,
  // without the text that follows it.
  EXPECT_EQ(GridRows(*Form1->StringGrid3), (std::vector<std::string>{"Nr.|rote+rosen", "1|#Auto", "2|#Elektro",
                                                                       "3|#Bahn", "4|#Rad", "5|#Zug"}));
  EXPECT_EQ(Form1->Memo5->Lines().Count(), 0);
  EXPECT_EQ(Status(), " fertig gecrawled");
  EXPECT_EQ(Read("acc_gplus.txt"), "KEY 1\r\n");
  EXPECT_EQ(Read("hashtags_complete.txt"),
            "#Auto\r\n#Elektro\r\n#Auto\r\n#Bahn\r\n#Elektro\r\n#Auto\r\n#Auto\r\n#Rad\r\n#Zug\r\n");
  EXPECT_NE(Read("hashtags_plain.txt").find("{\r\n\"content\":\"#Elektro #Auto\"\r\n}"), std::string::npos);
  EXPECT_NE(Read("hashtags.txt").find("\r\n#Bahn, \r\n"), std::string::npos);

  Form1->recent->SetChecked(true);
  Form1->Button12->Click();
  EXPECT_EQ(Server().LastRequest().Params.at("orderBy"), "recent");
}

// An answer shaped as the activity search gives it: the feed and each post carry a "kind"
// with a "#", the post's address a fragment; only the posts' texts hold hashtags.
TEST_F(HashtagTest, HashtagsComeFromThePostsTextsOnly) {
  Server().Answer("/plus/v1/activities",
                  THttpAnswer("{\n \"kind\": \"plus#activityFeed\",\n \"etag\": \"\\\"x#1\\\"\",\n"
                              " \"title\": \"Google+ Activity Search Results\",\n \"items\": [\n  {\n"
                              "   \"kind\": \"plus#activity\",\n   \"title\": \"Frisch #brot\",\n"
                              "   \"url\": \"https://plus.example/posts/1#comments\",\n"
                              "   \"actor\": {\"displayName\": \"B\u00e4cker #1\"},\n"
                              "   \"object\": {\"objectType\": \"note\", \"content\": \"Frisch #brot und #kaffee\"},\n"
                              "   \"annotation\": \"#fr\u00fchst\u00fcck\"\n  },\n"
                              "  {\"kind\": \"plus#activity\", \"object\": {\"content\": \"#kaffee\"}}\n ]\n}\n",
                              "application/json; charset=UTF-8"));
  StartWithService();
  Form1->Tag->UserSetText(u"brot");
  Form1->Button12->Click();
  EXPECT_EQ(GridRows(*Form1->StringGrid3),
            (std::vector<std::string>{"Nr.|brot", "1|#brot", "2|#kaffee", "3|#fr\xC3\xBChst\xC3\xBC" "ck"}));
  // Code page 1252, as the program writes text files that it can hold.
  EXPECT_EQ(Read("hashtags_complete.txt"), "#brot\r\n#brot\r\n#kaffee\r\n#fr\xFChst\xFC" "ck\r\n#kaffee\r\n");
}

struct TTokenCase {
  const char* name;
  const char* content;  // the text of a post as it stands in the JSON answer
  std::vector<std::string> hashtags;
  friend void PrintTo(const TTokenCase& c, std::ostream* os) { *os << c.name; }
};

class HashtagTokenTest : public HashtagTest, public ::testing::WithParamInterface<TTokenCase> {};

// A hashtag is "#" and the letters (of any script), combining marks, digits and underscores
// after it; the "#" of a character reference ("&#39;") starts none.
TEST_P(HashtagTokenTest, TakesTheHashtagsOfThePost) {
  Server().Answer("/plus/v1/activities",
                  THttpAnswer(std::string("{\"items\":[{\"object\":{\"content\":\"") + GetParam().content + "\"}}]}",
                              "application/json; charset=utf-8"));
  StartWithService();
  Form1->Tag->UserSetText(u"x");
  Form1->Button12->Click();
  std::vector<std::string> expected{"Nr.|x"};
  for (size_t i = 0; i < GetParam().hashtags.size(); ++i)
    expected.push_back(std::to_string(i + 1) + "|" + GetParam().hashtags[i]);
  EXPECT_EQ(GridRows(*Form1->StringGrid3), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Posts, HashtagTokenTest,
    ::testing::Values(
        TTokenCase{"FiveInARow", "#brot #sommer #urlaub\\n#strand, #meer",
                   {"#brot", "#sommer", "#urlaub", "#strand", "#meer"}},
        TTokenCase{"Punctuation", "(#brot) #sommer! #urlaub. \\\"#strand\\\"", {"#brot", "#sommer", "#urlaub", "#strand"}},
        TTokenCase{"Umlauts", "#Br\xC3\xB6tchen #Stra\xC3\x9F" "e_2024 #\xC3\xA9t\xC3\xA9",
                   {"#Br\xC3\xB6tchen", "#Stra\xC3\x9F" "e_2024", "#\xC3\xA9t\xC3\xA9"}},
        TTokenCase{"CombiningMark", "#cafe\xCC\x81 ok", {"#cafe\xCC\x81"}},
        TTokenCase{"OtherScripts", "#\xE4\xB8\xAD\xE6\x96\x87 #\xD0\xBC\xD0\xBE\xD1\x80\xD0\xB5",
                   {"#\xE4\xB8\xAD\xE6\x96\x87", "#\xD0\xBC\xD0\xBE\xD1\x80\xD0\xB5"}},
        // JSON escapes stand for their characters: "\u0026#39;" is the reference "&#39;".
        TTokenCase{"JsonEscapes", "#br\\u00f6tchen it\\u0026#39;s \\u003cb\\u003e#brot\\u003c/b\\u003e #\\ud83d\\ude42",
                   {"#br\xC3\xB6tchen", "#brot"}},
        // A hashtag starts where a word starts, not inside a word.
        TTokenCase{"InsideAWord", "#eins#zwei Brot#backen", {"#eins"}},
        // A link's target is no text, and a "#" in its visible address is a fragment.
        TTokenCase{"Addresses",
                   "<a href=\\\"http://example.de/r.html#brot\\\">http://example.de/r.html#brot</a> #backen "
                   "<a href='#kuchen'>www.example.de/#torte</a> (#mehl)",
                   {"#backen", "#mehl"}},
        // Text between tags and after a line break starts words; references stand for their
        // characters ("&quot;" a quote, "&#160;" a no-break space).
        TTokenCase{"Markup", "<p>#brot</p><br/>#milch &quot;#zucker&quot; &#160;#salz&amp;#pfeffer",
                   {"#brot", "#milch", "#zucker", "#salz"}},
        // Every named reference of HTML stands for its character, as the numeric ones do;
        // "&bdquo;" is an opening quote, so a hashtag starts after it.
        TTokenCase{"NamedReferences",
                   "und&nbsp;#emmer #M&auml;rz &bdquo;#brot&ldquo; #gr&uuml;&szlig;e&hellip; &unbekannt;#x",
                   {"#emmer", "#M\xC3\xA4rz", "#brot", "#gr\xC3\xBC\xC3\x9F" "e"}},
        // The keycap emoji "#️⃣" ("#", U+FE0F, U+20E3) is no hashtag, nor is "#" before a mark.
        TTokenCase{"Keycap", "#\xEF\xB8\x8F\xE2\x83\xA3 Fr\xC3\xBChst\xC3\xBC" "ck #\xE2\x83\xA3 #\xCC\x81x #brot",
                   {"#brot"}},
        TTokenCase{"CaseCountsApart", "#Brot #brot #Brot", {"#Brot", "#brot"}},
        TTokenCase{"NoHashtags", "it&#39;s # C# #! &#x27; #\xF0\x9F\x99\x82", {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(HashtagTest, ListCrawlWritesOneColumnPerListedHashtag) {
  Server().Answer("/plus/v1/activities", [](const TRecordedRequest& r) {
    if (r.Params.at("query") == "#auto") return THttpAnswer(kActivityAnswer, "application/json");
    return THttpAnswer("{\"content\":\"#x #y #z\"}", "application/json");
  });
  StartWithService();
  Form1->Memo5->SetText(u"auto\r\nrote rosen");
  Form1->Button25->Click();

  EXPECT_EQ(SentQueries(), (std::vector<std::string>{"orderBy=best&query=%23auto", "orderBy=best&query=%23rote%20rosen"}));
  EXPECT_EQ(GridRows(*Form1->StringGrid3),
            (std::vector<std::string>{"Nr.|auto|rote rosen", "1|#Auto|#x", "2|#Elektro|#y", "3|#Bahn|#z", "4|#Rad|",
                                      "5|#Zug|"}));
  EXPECT_EQ(Status(), " Crawling fertig gestellt ... ");
}

TEST_F(HashtagTest, ListCrawlOfAShortListStartsFromTheSingleCrawl) {
  Server().Answer("/plus/v1/activities", THttpAnswer(kActivityAnswer, "application/json"));
  StartWithService();
  Form1->Tag->UserSetText(u"auto");
  Form1->Button13->Click();
  // The single crawl's column 1 (its title "auto" and the answer's hashtags) becomes the list.
  std::vector<std::string> queries;
  for (const TRecordedRequest& r : Server().Requests()) queries.push_back(r.Params.at("query"));
  EXPECT_EQ(queries, (std::vector<std::string>{"#auto", "#auto", "#Auto", "#Elektro", "#Bahn", "#Rad", "#Zug"}));
  EXPECT_EQ(GridRows(*Form1->StringGrid3)[0], "Nr.|auto|Auto|Elektro|Bahn|Rad|Zug");
}

TEST_F(HashtagTest, ListCrawlOfOneLineCrawlsThatLine) {
  Server().Answer("/plus/v1/activities", THttpAnswer("{\"content\":\"#meer #see\"}", "application/json"));
  StartWithService();
  Form1->Tag->UserSetText(u"Tag");
  Form1->Memo5->SetText(u"meer");
  Form1->Button13->Click();
  std::vector<std::string> queries;
  for (const TRecordedRequest& r : Server().Requests()) queries.push_back(r.Params.at("query"));
  EXPECT_EQ(queries, (std::vector<std::string>{"#meer"}));
  EXPECT_EQ(Lines(Form1->Memo5->Lines()), (std::vector<std::string>{"meer"}));
  EXPECT_EQ(GridRows(*Form1->StringGrid3), (std::vector<std::string>{"Nr.|meer", "1|#meer", "2|#see"}));
}

// The sums count a hashtag as one, whatever follows it in the posts.
TEST_F(HashtagTest, FilterCountsEachHashtagOnceWhateverFollowsIt) {
  Server().Answer("/plus/v1/activities", [](const TRecordedRequest& r) {
    if (r.Params.at("query") == "#brot")
      return THttpAnswer("{\"items\":[{\"content\":\"#brot #sommer #urlaub\"},{\"content\":\"#strand, #meer\"}]}",
                         "application/json");
    return THttpAnswer("{\"items\":[{\"title\":\"#meer.\"},{\"content\":\"Am #strand\\n#sommer!\"}]}",
                       "application/json");
  });
  StartWithService();
  Form1->Memo5->SetText(u"brot\r\nmeer");
  Form1->Button13->Click();
  Form1->minimum->UserSetText(u"1");
  Form1->Button15->Click();
  // Each column title counts beside the hashtags of the columns.
  EXPECT_EQ(GridRows(*Form1->StringGrid4),
            (std::vector<std::string>{"Nr.|Hashtag / KW|Summe", "1|brot|2", "2|sommer|2", "3|strand|2", "4|meer|3"}));
}

struct THashtagFailureCase {
  const char* name;
  THttpAnswer answer;   // to the hashtag "kaputt"
  std::string message;  // its start, after the request: "<failure> bei GET <request>"
  friend void PrintTo(const THashtagFailureCase& c, std::ostream* os) { *os << c.name; }
};

class HashtagFailureTest : public HashtagTest, public ::testing::WithParamInterface<THashtagFailureCase> {
 protected:
  void SetUp() override {
    Server().Answer("/plus/v1/activities", [](const TRecordedRequest& r) {
      if (r.Params.at("query") == "#kaputt") return GetParam().answer;
      return THttpAnswer("{\"items\":[{\"content\":\"#gut #besser\"}]}", "application/json");
    });
    StartWithService();
    Form1->gplusappcode->UserSetText(u"GEHEIM");
  }
  // The message's start for the hashtag as it was sent; the key is not shown.
  std::string Expected(const std::string& sent) {
    const size_t at = GetParam().message.find(" bei GET");
    return GetParam().message.substr(0, at) + " bei GET " + Server().BaseUrl() + "/plus/v1/activities?orderBy=best&query=%23" +
           sent + "&alt=json&key=***" + GetParam().message.substr(at + 8);
  }
};

// A crawl whose answer holds no posts (a failed request, a maintenance page, a reported
// error) ends with a message saying what came back; the caption says that nothing was found,
// never " fertig gecrawled".
TEST_P(HashtagFailureTest, SingleCrawlSaysThatNothingWasFound) {
  Form1->Tag->UserSetText(u"gut");
  Form1->Button12->Click();
  ASSERT_EQ(Status(), " fertig gecrawled");
  Form1->Tag->UserSetText(u"kaputt");
  app.RunHandler([&] { Form1->Button12->Click(); });
  ASSERT_EQ(Messages().size(), 1u);
  EXPECT_TRUE(Messages()[0].starts_with(Expected("kaputt"))) << Messages()[0];
  EXPECT_EQ(Status(), " keine Hashtags f\xC3\xBCr \xE2\x80\x9Ekaputt\xE2\x80\x9C");
}

TEST_P(HashtagFailureTest, ListCrawlKeepsTheColumnsBefore) {
  Form1->Memo5->SetText(u"gut\r\nkaputt\r\nnie");
  app.RunHandler([&] { Form1->Button13->Click(); });
  ASSERT_EQ(Messages().size(), 1u);
  EXPECT_TRUE(Messages()[0].starts_with(Expected("kaputt"))) << Messages()[0];
  EXPECT_EQ(Server().Requests().size(), 2u);
  EXPECT_EQ(GridRows(*Form1->StringGrid3), (std::vector<std::string>{"Nr.|gut", "1|#gut", "2|#besser"}));
  EXPECT_EQ(Status(), " keine Hashtags f\xC3\xBCr \xE2\x80\x9Ekaputt\xE2\x80\x9C");
}

INSTANTIATE_TEST_SUITE_P(
    Answers, HashtagFailureTest,
    ::testing::Values(
        THashtagFailureCase{"HttpError", THttpAnswer("{\"error\":{}}", "application/json").WithStatus(500),
                            "HTTP-Fehler 500 Internal Server Error bei GET"},
        THashtagFailureCase{
            "MaintenancePage",
            THttpAnswer("<!DOCTYPE html>\n<html><head><title>Wartung</title></head>\n<body><h1>Wartungsarbeiten</h1>"
                        "<p>Bitte versuchen Sie es sp\xC3\xA4ter noch einmal. #brot</p></body></html>\n",
                        "text/html; charset=utf-8"),
            "Keine Hashtags bei GET: Die Antwort ist kein JSON-Objekt, also keine Liste von Beitr\xC3\xA4gen. Es wurde "
            "nichts gefunden. (die Antwort beginnt mit \xE2\x80\x9E<!DOCTYPE html> <html><head><title>Wartung</title>"
            "</head> <body><h1>Wartungsarbe\xE2\x80\xA6\xE2\x80\x9C)"},
        THashtagFailureCase{"ReportedError",
                            THttpAnswer("{\"error\":{\"errors\":[{\"reason\":\"dailyLimitExceeded\"}],\"code\":403,"
                                        "\"message\":\"Daily Limit Exceeded\"}}",
                                        "application/json"),
                            "Keine Hashtags bei GET: Der Dienst meldet einen Fehler statt einer Liste von Beitr\xC3\xA4gen. "
                            "Es wurde nichts gefunden. (error, 403, Daily Limit Exceeded)"}),
    [](const auto& info) { return std::string(info.param.name); });

// The list crawl asks for each hashtag of the list once, trimmed; blank lines are none.
TEST_F(HashtagTest, ListCrawlAsksForEachHashtagOnceTrimmed) {
  Server().Answer("/plus/v1/activities", [](const TRecordedRequest& r) {
    return THttpAnswer("{\"content\":\"" + r.Params.at("query") + "_1\"}", "application/json");
  });
  StartWithService();
  Form1->Memo5->SetText(u"  brot  \r\n\r\n \t \r\nbrot\r\nrote rosen\t\r\n\u00A0brot\r\n");
  Form1->Button13->Click();
  EXPECT_EQ(SentQueries(), (std::vector<std::string>{"orderBy=best&query=%23brot", "orderBy=best&query=%23rote%20rosen"}));
  EXPECT_EQ(GridRows(*Form1->StringGrid3), (std::vector<std::string>{"Nr.|brot|rote rosen", "1|#brot_1|#rote"}));
  EXPECT_EQ(Status(), " Crawling fertig gestellt ... ");
}

TEST_F(HashtagTest, FailedListRequestKeepsTheColumnsBefore) {
  Server().Answer("/plus/v1/activities", [](const TRecordedRequest& r) {
    if (r.Params.at("query") == "#b") return THttpAnswer("quota").WithStatus(403);
    return THttpAnswer(kActivityAnswer, "application/json");
  });
  StartWithService();
  Form1->Memo5->SetText(u"a\r\nb\r\nc");
  app.RunHandler([&] { Form1->Button13->Click(); });
  ASSERT_EQ(Messages().size(), 1u);
  EXPECT_NE(Messages()[0].find("403"), std::string::npos) << Messages()[0];
  EXPECT_EQ(Form1->StringGrid3->ColCount(), 2);
  EXPECT_EQ(Form1->StringGrid3->Cells(1, 0), u"a");
}

TEST_F(HashtagTest, MatrixToListFiltersAndCleansColumnOne) {
  StartWithService();
  FillGrid(*Form1->StringGrid3, {"Nr.|#auto", "1|#Elektro ", "2|#e.on ", "3|#ab", "4|#Elektro\u00a0\u00a0",
                                 "5|#Zug ", "6|#Bahnhof"});
  Form1->Zeichenanzahl->UserSetText(u"4");
  // Whole lines: "#Zug " goes, "#Bahnhof" stays although "#Bahnhofstraße" is listed.
  Form1->Memo9->SetText(u"#Zug \r\n#Bahnhofstraße");
  Form1->Button14->Click();
  EXPECT_EQ(Lines(Form1->Memo5->Lines()), (std::vector<std::string>{"auto", "Elektro", "eon", "Bahnhof"}));
}

class HashtagCountTest : public HashtagTest {
 protected:
  void SetUp() override {
    StartWithService();
    FillGrid(*Form1->StringGrid3, {"Nr.|auto|bahn", "1|#Elektro|#Auto", "2|#Auto|#Elektro", "3|#Rad|#Elektro"});
  }
};

TEST_F(HashtagCountTest, FilterCountsHashtagsOccurringMoreOftenThanTheMinimum) {
  Form1->minimum->UserSetText(u"1");
  Form1->Button15->Click();
  EXPECT_EQ(GridRows(*Form1->StringGrid4),
            (std::vector<std::string>{"Nr.|Hashtag / KW|Summe", "1|Elektro|3", "2|Auto|2"}));
  EXPECT_EQ(Read("tmp_tags_single_plain.txt"), "auto\r\nElektro\r\nAuto\r\nRad\r\nbahn\r\nAuto\r\nElektro\r\nElektro\r\n");
  EXPECT_EQ(Lines(Form1->ComboBox1->Items()), (std::vector<std::string>{"Hashtag / KW", "Elektro", "Auto"}));
  EXPECT_EQ(Lines(Form1->Memo5->Lines()), (std::vector<std::string>{"auto", "Elektro", "Auto", "Rad", "bahn"}));
  EXPECT_EQ(Form1->PageControl3->ActivePage(), Form1->Filter_Summe);
  EXPECT_EQ(Status(), " 1st - Levelfilterprozess fertig gestellt");

  Form1->minimum->UserSetText(u"0");
  Form1->Button15->Click();
  EXPECT_EQ(Form1->StringGrid4->RowCount(), 6);
  EXPECT_EQ(GridRows(*Form1->StringGrid4)[5], "5|bahn|1");
}

TEST_F(HashtagCountTest, NonNumericMinimumEndsTheCounting) {
  Form1->minimum->UserSetText(u"eins");
  app.RunHandler([&] { Form1->Button15->Click(); });
  ASSERT_EQ(Messages().size(), 1u);
  EXPECT_NE(Messages()[0].find("eins"), std::string::npos) << Messages()[0];
  EXPECT_EQ(GridRows(*Form1->StringGrid4), (std::vector<std::string>{"Nr.|Hashtag / KW|Summe"}));
}

struct TComboCase {
  const char* name;
  const char16_t* word;
  std::vector<std::string> rows;
  std::string status;
};

void PrintTo(const TComboCase& c, std::ostream* os) { *os << c.name; }

class CombinationTest : public HashtagTest, public ::testing::WithParamInterface<TComboCase> {};

TEST_P(CombinationTest, ListsCombinationsHoldingTheSearchWord) {
  StartWithService();
  FillGrid(*Form1->StringGrid3, {"Nr.|auto|bahn|rad", "1|#Elektro|#Auto|#Elektro", "2|#Auto|#Zug|#Zug",
                                 "3|#Rad|#Zug|#Zug", "4||bahn|"});
  home.WriteFile("tmp_tags_single_plain.txt", "x\r\n");
  Form1->ComboBox1->SetText(GetParam().word);
  Form1->Button18->Click();
  // Combinations: Auto|bahn|Auto, Zug|bahn|Auto (twice), Elektro|rad|Rad, Zug|rad|Rad
  // (twice); "bahn" below its own title is left out. The first filtered line is not shown.
  EXPECT_EQ(Read("tmp_tags_plain.txt"),
            "Auto|bahn|Auto\r\nZug|bahn|Auto\r\nZug|bahn|Auto\r\nElektro|rad|Rad\r\nZug|rad|Rad\r\nZug|rad|Rad\r\n");
  EXPECT_EQ(GridRows(*Form1->kombos), GetParam().rows);
  EXPECT_EQ(Status(), GetParam().status);
  EXPECT_EQ(Form1->PageControl3->ActivePage(), Form1->Kombi);
  EXPECT_EQ(Lines(Form1->Memo5->Lines()), (std::vector<std::string>{"auto", "Elektro", "Auto", "Rad", ""}));
}

INSTANTIATE_TEST_SUITE_P(
    SearchWords, CombinationTest,
    ::testing::Values(TComboCase{"Empty", u"",
                                 {"Nr.|Tag (1)|Tag (2)|Tag (3)", "1|Zug|bahn|Auto", "2|Elektro|rad|Rad", "3|Zug|rad|Rad"},
                                 " 3 Kombinationen gefiltert"},
                      TComboCase{"Zug", u"Zug", {"Nr.|Tag (1)|Tag (2)|Tag (3)", "1|Zug|rad|Rad"},
                                 " 1 Kombinationen gefiltert"},
                      TComboCase{"Nothing", u"Schiff", {"Nr.|Tag (1)|Tag (2)|Tag (3)"}, " -1 Kombinationen gefiltert"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(HashtagTest, CombinationsBeforeTheFilterReportTheMissingWordFile) {
  StartWithService();
  FillGrid(*Form1->StringGrid3, {"Nr.|auto|bahn", "1|#a|#b"});
  app.RunHandler([&] { Form1->Button18->Click(); });
  ASSERT_EQ(Messages().size(), 1u);
  EXPECT_NE(Messages()[0].find("tmp_tags_single_plain.txt"), std::string::npos) << Messages()[0];
}

TEST_F(HashtagTest, ZuDiagramShowsTheSelectedRow) {
  StartWithService();
  FillGrid(*Form1->StringGrid4, {"Nr.|Hashtag / KW|Summe", "1|Elektro|3", "2|Auto|2"});
  Form1->StringGrid4->UserSelectCell(1, 2);
  Form1->zuDiagram1->Click();
  EXPECT_EQ(Messages(), (std::vector<std::string>{"2\r\nAuto\r\n2\r\n", "2\r\nAuto\r\n2\r\n", "2"}));
}

TEST_F(HashtagTest, TweetSearchTestSendsTheConfiguredCredentials) {
  Server().Answer("/1.1/search/tweets.json", THttpAnswer("{\"errors\":[]}").WithStatus(401));
  StartWithService();
  home.WriteFile("config/credentials.ini", "[TweetSearch]\r\nConsumerKey=ck\r\nConsumerSecret=cs\r\nBearerToken=AAAA-b_c\r\n");
  Form1->text_ori->SetText(u"Text");
  app.RunHandler([&] { Form1->Button29->Click(); });
  ASSERT_EQ(Messages().size(), 1u);
  EXPECT_NE(Messages()[0].find("401"), std::string::npos) << Messages()[0];
  EXPECT_EQ(Lines(Form1->text_ori->Lines()), (std::vector<std::string>{"Text", "Y2s6Y3M="}));  // Base64 of "ck:cs"
  TRecordedRequest request = Server().LastRequest();
  EXPECT_EQ(request.Method, "POST");
  EXPECT_EQ(request.Target, "/1.1/search/tweets.json?q=%23freebandnames");
  EXPECT_EQ(request.Header("Authorization"), "Bearer AAAA-b_c");
  EXPECT_EQ(request.Header("Host"), "127.0.0.1:" + std::to_string(Server().Port()));
  EXPECT_EQ(request.Body, "");
}

TEST_F(HashtagTest, TweetSearchTestWithoutCredentialsIsRefused) {
  Server().Answer("/1.1/search/tweets.json", THttpAnswer("denied").WithStatus(401));
  StartWithService();
  app.RunHandler([&] { Form1->Button29->Click(); });
  ASSERT_EQ(Messages().size(), 1u);
  EXPECT_NE(Messages()[0].find("401"), std::string::npos) << Messages()[0];
  EXPECT_EQ(Lines(Form1->text_ori->Lines()).back(), "Og==");  // Base64 of ":"
}

TEST_F(HashtagTest, FormPostTestFailsWithTheClientMessage) {
  StartWithService();
  Form1->Memo1->SetText(u"vorher");
  app.RunHandler([&] { Form1->Button30->Click(); });
  EXPECT_EQ(Messages().size(), 1u);
  EXPECT_EQ(Lines(Form1->Memo1->Lines()), (std::vector<std::string>{"vorher"}));
}

}  // namespace
