// Reports, charts and the spreadsheet export of the main window: the HTML table and CSV
// texts, charts made from the sum row with their popup styles, JPEG snapshots decoded by
// libjpeg-turbo's djpeg, and workbooks read back through Python's zipfile.

#include "app/GridReports.h"
#include "platform/chart/BarSeries.h"
#include "platform/chart/Chart.h"
#include "platform/chart/ChartSnapshot.h"
#include "platform/chart/PieSeries.h"
#include "tests/app/AppFixture.h"
#include "tests/support/Pictures.h"
#include "tests/support/Process.h"
#include "tests/support/XlsxCells.h"

#include <ostream>

namespace {

// One font style of the grid and the tags each cell is expected to be wrapped in. The closing tags
// come in the reverse order of the opening ones, so "<i><u>" pairs with "</u></i>".
struct StyleCase {
  const char* name;
  TFontStyles style;
  std::string open, close;
  friend void PrintTo(const StyleCase& c, std::ostream* os) { *os << c.name; }
};

class HtmlTable : public AppFixture, public ::testing::WithParamInterface<StyleCase> {};

TEST_P(HtmlTable, WritesEveryCellEscapedAndEmptyOnesAsABlank) {
  Start();
  TStringGrid& grid = *Form1->StringGrid1;
  // The cells cover a quote, an empty cell and markup that already holds an entity. The expected
  // text shows that escaping is applied once to the raw text: "&amp;" becomes "&amp;amp;", and the
  // empty cell becomes a single blank.
  FillGrid(grid, {"Nr.|\"LinkedIn", "1|", "2|<a href=\"x\">&amp;</a>"});
  TFont font = grid.Font();
  font.SetStyle(GetParam().style);
  grid.SetFont(font);
  // The memo already holds "alt", yet the expected text begins with the table, so GridToHtmlTable
  // replaces the memo's content instead of appending to it.
  Form1->Memo1->Lines().Add(u"alt");
  GridToHtmlTable(grid, *Form1->Memo1);
  // Each cell sits four spaces in and each row two. The style tags go inside the td, around the
  // escaped text.
  const std::string td = "    <td align=\"left\" valign=\"top\">" + GetParam().open;
  const std::string end = GetParam().close + "</td>\r\n";
  EXPECT_EQ(StringToUtf8(Form1->Memo1->Text()),
            "  <table>\r\n"
            "  <tr>\r\n" + td + "Nr." + end + td + "&quot;LinkedIn" + end + "  </tr>\r\n"
            "  <tr>\r\n" + td + "1" + end + td + " " + end + "  </tr>\r\n"
            "  <tr>\r\n" + td + "2" + end + td + "&lt;a href=&quot;x&quot;&gt;&amp;amp;&lt;/a&gt;" + end + "  </tr>\r\n"
            "  </table>\r\n");
}

// "All" adds fsStrikeOut, but its expected tags are the same as bold, italic and underline
// together, so strike-out adds no tag.
INSTANTIATE_TEST_SUITE_P(Styles, HtmlTable,
                         ::testing::Values(StyleCase{"Plain", 0, "", ""}, StyleCase{"Bold", fsBold, "<b>", "</b>"},
                                           StyleCase{"ItalicUnderline", fsItalic | fsUnderline, "<i><u>", "</u></i>"},
                                           StyleCase{"All", fsBold | fsItalic | fsUnderline | fsStrikeOut,
                                                     "<b><i><u>", "</u></i></b>"}),
                         [](const auto& info) { return std::string(info.param.name); });

// The old file is longer than the new text. An exact match proves the export truncates the file
// instead of leaving old bytes at its end.
TEST_F(AppFixture, CsvExportQuotesWhatNeedsItAndOverwrites) {
  home.WriteFile("exp_gplushashtags.csv", "old content that is longer than the new one ......................");
  Start();
  // From the expected file: a cell is quoted when it holds a comma, a quote, a blank or a tab, and
  // quotes inside it are doubled. Plain cells stay bare, and an empty cell is written as nothing
  // between the commas.
  FillGrid(*Form1->StringGrid1, {"Nr.|URL|Likes", "1|a,b|sag \"hi\"", "2||mit Leerzeichen", "Summe: |Größe €|3\t4"});
  Form1->ErgebnisseExcel1->Click();
  // The export records the path it wrote in ReportCsvPath.
  EXPECT_EQ(Form1->ReportCsvPath, Utf8ToString(home.PathOf("exp_gplushashtags.csv")));
  // Code page 1252 without a byte-order mark.
  EXPECT_EQ(Read("exp_gplushashtags.csv"),
            "Nr.,URL,Likes\r\n"
            "1,\"a,b\",\"sag \"\"hi\"\"\"\r\n"
            "2,,\"mit Leerzeichen\"\r\n"
            "\"Summe: \",\"Gr\xf6\xdf" "e \x80\",\"3\t4\"\r\n");
}

// Collects each point's label and value in series order, so comparisons check the order as well as
// the contents.
std::vector<std::pair<std::string, double>> Points(const TChartSeries& s) {
  std::vector<std::pair<std::string, double>> points;
  for (int i = 0; i < s.Count(); ++i) points.emplace_back(StringToUtf8(s.Point(i).Label), s.Point(i).Value);
  return points;
}

// The grid has the all-networks layout: a title row, one URL row and the sum row at row 2, from
// which the charts are drawn. The LinkedIn sum of 3000000000 is beyond 2147483647, the largest
// 32-bit int, so the test also checks that such a value reaches the chart whole.
class ChartFixture : public AppFixture {
 protected:
  void SetUp() override {
    Start();
    FillGrid(*Form1->StringGrid1,
             {"Nr.|URL|FB-Likes|FB-Shares|FB-Comments|FB-Clicks|FB-Summe / Total|Delicious|GooglePlus|Buzz|Twitter|Diggs|"
              "Pinterest|\"LinkedIn",
              "1|u|1|2|3|4|5|6|7|8|9|10|11|12", "Summe: ||10|20|30|40|50|60|70|80|90|100|110|3000000000"});
    // The project name "shop" shows up in the Facebook chart's title and in the snapshot folders.
    Form1->projekte->UserSetText(u"shop");
  }
};

TEST_F(ChartFixture, StartsWithoutTitleAndInactive) {
  EXPECT_EQ(Form1->Chart1->Title(), u"");
  EXPECT_FALSE(Form1->Series1().Active());
  EXPECT_EQ(Form1->Series1().Title(), u"Facebook - Likes");
  EXPECT_EQ(Form1->Chart1->LegendTitle(), u"Legende");
  EXPECT_TRUE(Form1->Chart1->View3D());
  EXPECT_EQ(Form1->Chart1->Color(), clWhite);
}

// The overview takes the Facebook total (column 6, 50) rather than the four Facebook columns, then
// one point for each column from 7 to 13. The title "\"LinkedIn" becomes the label "Linkedin".
TEST_F(ChartFixture, OverviewAndFacebookChartsComeFromTheSumRow) {
  Form1->Komplettberblick1->Click();
  EXPECT_EQ(Form1->Chart1->Title(), u"Auswertung - Komplettüberblick");
  EXPECT_EQ(Form1->Series1().Title(), u"Socialmedia - Alles");
  EXPECT_TRUE(Form1->Series1().Active());
  EXPECT_EQ(Points(Form1->Series1()), (std::vector<std::pair<std::string, double>>{{"Facebook (komplett)", 50},
                                                                                  {"Delicious", 60},
                                                                                  {"GooglePlus", 70},
                                                                                  {"Buzz", 80},
                                                                                  {"Twitter", 90},
                                                                                  {"Diggs", 100},
                                                                                  {"Pinterest", 110},
                                                                                  {"Linkedin", 3000000000.0}}));
  // Besides redrawing, the Facebook chart switches both page controls to the chart's tabs.
  Form1->Facebook1->Click();
  EXPECT_EQ(Form1->PageControl1->ActivePage(), Form1->TabSheet7);
  EXPECT_EQ(Form1->PageControl4->ActivePage(), Form1->TabSheet10);
  EXPECT_EQ(Form1->Chart1->Title(), u"Auswertung - Facebook - shop");
  EXPECT_EQ(Form1->Series1().Title(), u"Facebook - Signalverteilung");
  EXPECT_EQ(Points(Form1->Series1()), (std::vector<std::pair<std::string, double>>{
                                          {"FB-Likes", 10}, {"FB-Shares", 20}, {"FB-Comments", 30}, {"FB-Clicks", 40}}));
}

// Column 4 of the sum row (FB-Comments) now holds a URL. The chart is filled column by column, so
// Likes and Shares are already in when the conversion fails; the rest, Clicks included, are never
// added, and the conversion error is the only message.
TEST_F(ChartFixture, LastRowThatIsNoSumRowEndsWithTheConversionMessage) {
  Form1->StringGrid1->SetCell(4, 2, u"http://shop.example/");
  app.RunHandler([&] { Form1->Facebook1->Click(); });
  EXPECT_EQ(Messages(), (std::vector<std::string>{"'http://shop.example/' ist kein gültiger Integerwert."}));
  EXPECT_EQ(Points(Form1->Series1()),
            (std::vector<std::pair<std::string, double>>{{"FB-Likes", 10}, {"FB-Shares", 20}}));
}

// One way the sum row can lack values, with the points and the single message that should follow.
struct TMissingCase {
  const char* name;
  std::vector<int> missing;  // the columns of the sum row without a value
  std::vector<std::pair<std::string, double>> points;
  std::string message;
  friend void PrintTo(const TMissingCase& c, std::ostream* os) { *os << c.name; }
};

class ChartWithoutValues : public ChartFixture, public ::testing::WithParamInterface<TMissingCase> {};

// A sum cell of "N/A" (no URL of the column could be counted) or an empty one holds no
// value: the chart draws the others and the message names the missing ones.
TEST_P(ChartWithoutValues, DrawsTheValuesThereAreAndNamesTheOthers) {
  // Column 5 (FB-Clicks) is emptied while the others get "N/A", so the "Some" case covers both
  // forms of a missing value at once.
  for (int c : GetParam().missing) Form1->StringGrid1->SetCell(c, 2, c == 5 ? u"" : u"N/A");
  app.RunHandler([&] { Form1->Facebook1->Click(); });
  EXPECT_EQ(Points(Form1->Series1()), GetParam().points);
  EXPECT_EQ(Messages(), (std::vector<std::string>{GetParam().message}));
  EXPECT_EQ(Form1->Chart1->Title(), u"Auswertung - Facebook - shop");
}

INSTANTIATE_TEST_SUITE_P(
    SumRows, ChartWithoutValues,
    ::testing::Values(TMissingCase{"Some",
                                   {3, 5},
                                   {{"FB-Likes", 10}, {"FB-Comments", 30}},
                                   "Das Diagramm zeigt FB-Shares und FB-Clicks nicht: die Summenzeile hat dort keinen Wert (N/A)."},
                      TMissingCase{"One", {4}, {{"FB-Likes", 10}, {"FB-Shares", 20}, {"FB-Clicks", 40}},
                                   "Das Diagramm zeigt FB-Comments nicht: die Summenzeile hat dort keinen Wert (N/A)."},
                      TMissingCase{"All",
                                   {2, 3, 4, 5},
                                   {},
                                   "Keine Werte für das Diagramm: die Summenzeile hat in keiner Spalte einen Wert (N/A)."}),
    [](const auto& info) { return std::string(info.param.name); });

// One grid layout, with what each chart should show for it.
struct TLayoutCase {
  const char* name;
  std::vector<std::string> grid;
  std::vector<std::pair<std::string, double>> facebookPoints;  // none: the message instead
  bool overview;  // whether the overview chart has points
  friend void PrintTo(const TLayoutCase& c, std::ostream* os) { *os << c.name; }
};

const char* const kNoFacebookFigures =
    "Die Tabelle enth\xC3\xA4lt keine Facebook-Zahlen: das Diagramm zeigt das Ergebnis einer Analyse f\xC3\xBCr "
    "Facebook oder f\xC3\xBCr alle Netzwerke (Alles).";
const char* const kNoOverviewFigures =
    "Die Tabelle enth\xC3\xA4lt nicht die Zahlen aller Netzwerke: der Komplett\xC3\xBC" "berblick zeigt das Ergebnis "
    "einer Analyse f\xC3\xBCr alle Netzwerke (Alles).";

class ChartOfALayout : public AppFixture, public ::testing::WithParamInterface<TLayoutCase> {};

// A chart shows only the figures that the grid's titles say it holds: the sum row of
// another network's analysis gives no slices, but a message.
TEST_P(ChartOfALayout, ShowsOnlyTheFiguresTheTitlesName) {
  Start();
  FillGrid(*Form1->StringGrid1, GetParam().grid);
  app.RunHandler([&] { Form1->Facebook1->Click(); });
  EXPECT_EQ(Points(Form1->Series1()), GetParam().facebookPoints);
  EXPECT_EQ(Messages(), GetParam().facebookPoints.empty() ? std::vector<std::string>{kNoFacebookFigures}
                                                          : std::vector<std::string>{});
  // Messages are counted before the overview, so only the message the overview adds is checked.
  const size_t before = Messages().size();
  app.RunHandler([&] { Form1->Komplettberblick1->Click(); });
  EXPECT_EQ(Form1->Series1().Count() > 0, GetParam().overview);
  EXPECT_EQ(Messages().size() - before, GetParam().overview ? 0u : 1u);
  if (!GetParam().overview) {
    EXPECT_EQ(Messages().back(), kNoOverviewFigures);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, ChartOfALayout,
    ::testing::Values(
        TLayoutCase{"Facebook",
                    {"Nr.|URL|Likes|Shares|Comments|Clicks|Summe / Total", "1|u|1|2|3|4|10", "Summe: ||1|2|3|4|10"},
                    {{"FB-Likes", 1}, {"FB-Shares", 2}, {"FB-Comments", 3}, {"FB-Clicks", 4}},
                    false},
        TLayoutCase{"Twitter", {"Nr.|URL|Tweets", "1|u|165", "Summe: ||165"}, {}, false},
        TLayoutCase{"Pinterest", {"Nr.|URL|Pins", "1|u|7", "Summe: ||7"}, {}, false},
        TLayoutCase{"AllNetworks",
                    {"Nr.|URL|FB-Likes|FB-Shares|FB-Comments|FB-Clicks|FB-Summe / Total|Delicious|GooglePlus|Buzz|"
                     "Twitter|Diggs|Pinterest|\"LinkedIn",
                     "Summe: ||1|2|3|4|10|0|5|0|6|0|7|8"},
                    {{"FB-Likes", 1}, {"FB-Shares", 2}, {"FB-Comments", 3}, {"FB-Clicks", 4}},
                    true}),
    [](const auto& info) { return std::string(info.param.name); });

// Columns 6 to 13 are every column the overview reads. With none of them holding a value the chart
// stays empty, yet the snapshot is still saved.
TEST_F(ChartFixture, OverviewOfASumRowWithoutValuesSaysSoAndSavesTheSnapshot) {
  for (int c = 6; c <= 13; ++c) Form1->StringGrid1->SetCell(c, 2, u"N/A");
  app.RunHandler([&] { Form1->AuswertungberblickAlles1->Click(); });
  EXPECT_EQ(Form1->Series1().Count(), 0);
  EXPECT_EQ(Messages(), (std::vector<std::string>{
                            "Keine Werte für das Diagramm: die Summenzeile hat in keiner Spalte einen Wert (N/A)."}));
  EXPECT_TRUE(std::filesystem::exists(home.PathOf("reporting/alles/shop/shop_01012024.jpg")));
}

// After the clicks, the series is a pie that keeps the 4 points and the title. Its percent marks
// are shares of the total: 10 of 10+20+30+40 = 100 gives "10 %". N3Dan2 and switch1 then turn 3D
// and plain values back on, and Button28 empties the series.
TEST_F(ChartFixture, PopupStylesKeepThePoints) {
  Form1->Facebook1->Click();
  Form1->Balken1->Click();
  EXPECT_NE(dynamic_cast<TBarSeries*>(&Form1->Series1()), nullptr);
  Form1->switch21->Click();
  Form1->N3Daus2->Click();
  Form1->Linie2->Click();
  ASSERT_NE(dynamic_cast<TPieSeries*>(&Form1->Series1()), nullptr);
  EXPECT_EQ(Points(Form1->Series1()).size(), 4u);
  EXPECT_EQ(Form1->Series1().Title(), u"Facebook - Signalverteilung");
  EXPECT_EQ(Form1->Series1().MarksStyle(), smsPercent);
  EXPECT_EQ(Form1->Series1().MarkText(0), u"10 %");
  EXPECT_FALSE(Form1->Chart1->View3D());
  Form1->N3Dan2->Click();
  Form1->switch1->Click();
  EXPECT_TRUE(Form1->Chart1->View3D());
  EXPECT_EQ(Form1->Series1().MarkText(0), u"10");
  Form1->Button28->Click();
  EXPECT_EQ(Form1->Series1().Count(), 0);
}

// Width and height of a JPEG file as djpeg decodes it.
std::pair<int, int> DecodedSize(const std::string& jpeg) {
  TCommandResult decoded = RunCommand("djpeg -pnm " + ShellQuote(jpeg), {}, TErrorOutput::Separate);
  if (decoded.ExitCode != 0) return {0, 0};
  TTestPicture picture = ReadPnm(decoded.Output);
  return {picture.Width, picture.Height};
}

TEST_F(ChartFixture, SnapshotsGoIntoTheProjectFolderAtTheChartsSize) {
  // The chart fills its tab.
  const std::pair size{Form1->Chart1->Width(), Form1->Chart1->Height()};
  // A chart with no area could match the {0, 0} of a failed decode, so its size must be positive
  // first.
  ASSERT_GT(size.first * size.second, 0);
  Form1->AuswertungberblickAlles1->Click();
  EXPECT_EQ(Form1->Series1().Count(), 8);
  EXPECT_EQ(DecodedSize(home.PathOf("reporting/alles/shop/shop_01012024.jpg")), size);

  Form1->AuswertungFacebook1->Click();
  EXPECT_EQ(Form1->Chart1->Title(), u"Auswertung - Facebook - shop");
  EXPECT_EQ(Form1->Series1().Count(), 4);
  // The Facebook snapshot sets the status to finished.
  EXPECT_EQ(Status(), " Analyse fertig gestellt");
  EXPECT_EQ(DecodedSize(home.PathOf("reporting/facebook/shop/shop_01012024.jpg")), size);

  // This handler writes its snapshot to test.jpg at the top of the program folder, not into a
  // project folder.
  Form1->Diagramm2Click(Form1);
  EXPECT_EQ(DecodedSize(home.PathOf("test.jpg")), size);
}

// A reporting folder that already exists, holding another network's subfolder, must not stop the
// Facebook folder from being made or raise a message.
TEST_F(ChartFixture, SnapshotInAnExistingReportingFolder) {
  home.WriteFile("reporting/suggest/keep.txt", "x");
  app.RunHandler([&] { Form1->AuswertungFacebook1->Click(); });
  EXPECT_TRUE(Messages().empty());
  EXPECT_EQ(DecodedSize(home.PathOf("reporting/facebook/shop/shop_01012024.jpg")), (std::pair{Form1->Chart1->Width(), Form1->Chart1->Height()}));
}

// Replaces the program's way of opening a workbook. opened records each file the export hands
// over, and opens is the answer given back; false stands for a system where nothing can open the
// file.
class SpreadsheetExport : public AppFixture {
 protected:
  std::vector<String> opened;
  bool opens = true;
  // The hook can only be installed after Start(), since Form1 exists only from then on.
  void StartRecording() {
    Start();
    Form1->SpreadsheetOpener = [this](const String& file) {
      opened.push_back(file);
      return opens;
    };
  }
};

TEST_F(SpreadsheetExport, WordMatrixAndSuggestionsGoIntoNewWorkbooks) {
  StartRecording();
  FillGrid(*Form1->StringGrid3, {"Nr.|schuhe|taschen", "1|#rot|", "2|#blau & grün|#leder"});
  FillGrid(*Form1->StringGrid7, {"Nummer|Original-KW|KW-1", "0|schuhe|schuhe damen"});
  Form1->ErgebnisseExcel2->Click();
  // The test clock moves on between the two exports; only the first workbook's name is checked
  // against the clock's starting time.
  clock.Advance(1000);
  Form1->ExportExcel1->Click();
  ASSERT_EQ(opened.size(), 2u);
  EXPECT_EQ(opened[0], Utf8ToString(home.PathOf("export/20240101_000000.xlsx")));
  EXPECT_EQ(ReadXlsxCells(StringToUtf8(opened[0])),
            (std::map<std::string, String>{{"A1", u"Nr."},
                                           {"B1", u"schuhe"},
                                           {"C1", u"taschen"},
                                           {"A2", u"1"},
                                           {"B2", u"#rot"},
                                           {"A3", u"2"},
                                           {"B3", u"#blau & grün"},
                                           {"C3", u"#leder"}}));
  EXPECT_EQ(ReadXlsxCells(StringToUtf8(opened[1])),
            (std::map<std::string, String>{
                {"A1", u"Nummer"}, {"B1", u"Original-KW"}, {"C1", u"KW-1"}, {"A2", u"0"}, {"B2", u"schuhe"}, {"C2", u"schuhe damen"}}));
  // The numbers are number cells, the hashtags and words texts.
  EXPECT_EQ(ReadXlsxNumbers(StringToUtf8(opened[0])), (std::map<std::string, double>{{"A2", 1}, {"A3", 2}}));
  EXPECT_EQ(ReadXlsxNumbers(StringToUtf8(opened[1])), (std::map<std::string, double>{{"A2", 0}}));
  EXPECT_TRUE(Messages().empty());
}

// With no program to open the workbook, the one message must contain the file's full path.
TEST_F(SpreadsheetExport, WithoutADesktopTheUserLearnsWhereTheFileIs) {
  opens = false;
  StartRecording();
  FillGrid(*Form1->StringGrid7, {"Nummer|Original-KW"});
  Form1->ExportExcel1->Click();
  ASSERT_EQ(Messages().size(), 1u);
  EXPECT_NE(Messages()[0].find(home.PathOf("export/20240101_000000.xlsx")), std::string::npos) << Messages()[0];
}

}  // namespace
