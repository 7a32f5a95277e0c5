// The chart of the social signals: its tab, the charts made from the sum row, the styles
// of its popup and the JPEG snapshots.
#include <memory>
#include <vector>

#include "app/MainForm.h"
#include "app/SharedRoutines.h"
#include "platform/chart/BarSeries.h"
#include "platform/chart/ChartSnapshot.h"
#include "platform/chart/PieSeries.h"
#include "platform/rtl/IntConvert.h"
#include "platform/rtl/Paths.h"
#include "platform/rtl/Streams.h"
#include "platform/ui/app/Application.h"

void TForm1::BuildChartTab() {
  Chart1 = new TChart(this);
  Chart1->SetName(u"Chart1");
  Chart1->SetParent(TabSheet10);
  Chart1->SetAlign(TAlign::alClient);
  Chart1->Series().SetTitle(u"Facebook - Likes");
  // At start the chart has no title and its series is inactive.
  Chart1->SetTitle(String());
  Chart1->Series().SetActive(false);
}

TChartSeries& TForm1::Series1() { return Chart1->Series(); }

namespace {

// A slice of a chart: the column of the sum row it shows, its label, and the titles under
// which the grid's layouts hold that figure (the all-networks layout and, for Facebook's
// figures, the Facebook layout).
struct TSlice {
  int Column;
  const char16_t* Label;
  const char16_t* Titles[2];
};

constexpr TSlice kOverviewSlices[] = {{6, u"Facebook (komplett)", {u"FB-Summe / Total"}},
                                      {7, u"Delicious", {u"Delicious"}},
                                      {8, u"GooglePlus", {u"GooglePlus"}},
                                      {9, u"Buzz", {u"Buzz"}},
                                      {10, u"Twitter", {u"Twitter"}},
                                      {11, u"Diggs", {u"Diggs"}},
                                      {12, u"Pinterest", {u"Pinterest"}},
                                      {13, u"Linkedin", {u"\"LinkedIn"}}};
constexpr TSlice kFacebookSlices[] = {{2, u"FB-Likes", {u"FB-Likes", u"Likes"}},
                                      {3, u"FB-Shares", {u"FB-Shares", u"Shares"}},
                                      {4, u"FB-Comments", {u"FB-Comments", u"Comments"}},
                                      {5, u"FB-Clicks", {u"FB-Clicks", u"Clicks"}}};

const char16_t* const kNoOverviewFigures =
    u"Die Tabelle enthält nicht die Zahlen aller Netzwerke: der Komplettüberblick zeigt das Ergebnis einer "
    u"Analyse für alle Netzwerke (Alles).";
const char16_t* const kNoFacebookFigures =
    u"Die Tabelle enthält keine Facebook-Zahlen: das Diagramm zeigt das Ergebnis einer Analyse für Facebook oder "
    u"für alle Netzwerke (Alles).";

// True when every slice's column stands in the grid under one of its titles.
template <size_t N>
bool HoldsSlices(const TStringGrid& grid, const TSlice (&slices)[N]) {
  for (const TSlice& s : slices) {
    if (s.Column >= grid.ColCount()) return false;
    const String title = grid.Cells(s.Column, 0);
    bool held = false;
    for (const char16_t* t : s.Titles) held = held || (t != nullptr && title == t);
    if (!held) return false;
  }
  return true;
}

// One point per slice from the last row of the grid, each cell read as an integer. A grid
// whose titles do not hold the slices' figures (another network's layout) gets no point and
// the message notHeld. A cell without a value ("N/A", where no URL of the column could be
// counted, or empty) gets no point, and a message names those slices once the others are
// drawn. Any other text that is no integer raises EConvertError; the points before it stay.
template <size_t N>
void AddSumRowPoints(TChartSeries& series, const TStringGrid& grid, const TSlice (&slices)[N], const char16_t* notHeld) {
  if (!HoldsSlices(grid, slices)) {
    ShowMessage(notHeld);
    return;
  }
  const int last = grid.RowCount() - 1;
  std::vector<String> missing;
  for (const TSlice& s : slices) {
    const String cell = grid.Cells(s.Column, last);
    if (cell.empty() || cell == u"N/A") {
      missing.push_back(s.Label);
      continue;
    }
    series.Add(static_cast<double>(StrToInt64(cell)), s.Label);
  }
  if (missing.size() == N)
    ShowMessage(u"Keine Werte für das Diagramm: die Summenzeile hat in keiner Spalte einen Wert (N/A).");
  else if (!missing.empty())
    ShowMessage(u"Das Diagramm zeigt " + GermanList(missing) + u" nicht: die Summenzeile hat dort keinen Wert (N/A).");
}

}  // namespace

void TForm1::Komplettberblick1Click(TComponent*) {
  Chart1->SetTitle(u"Auswertung - Komplettüberblick");
  Series1().Clear();
  Series1().SetTitle(u"Socialmedia - Alles");
  Series1().SetActive(true);
  AddSumRowPoints(Series1(), *StringGrid1, kOverviewSlices, kNoOverviewFigures);
}

void TForm1::Facebook1Click(TComponent*) {
  PageControl1->SetActivePage(TabSheet7);
  PageControl4->SetActivePage(TabSheet10);
  Series1().SetActive(true);
  Chart1->SetTitle(u"Auswertung - Facebook - " + projekte->Text());
  Series1().Clear();
  Series1().SetTitle(u"Facebook - Signalverteilung");
  AddSumRowPoints(Series1(), *StringGrid1, kFacebookSlices, kNoFacebookFigures);
}

namespace {

void SaveSnapshot(const TChart& chart, const String& fileName) {
  std::unique_ptr<TJPEGImage> jpeg = ChartToJpeg(chart);
  TFileStream out(fileName, fmCreate);
  jpeg->SaveToStream(out);
}

}  // namespace

void TForm1::AuswertungberblickAlles1Click(TComponent*) {
  Series1().Clear();
  UpdateDateStamp();
  const String project = projekte->Text();
  if (!project.empty() && !CheckProjectName(project)) return;
  const String name = project + u"_" + DateStamp + u".jpg";
  Komplettberblick1Click(this);
  const String folder = AppPath(u"\\reporting\\alles\\" + project);
  RequireDirectories(folder);
  SaveSnapshot(*Chart1, IncludeTrailingPathDelimiter(folder) + name);
}

void TForm1::AuswertungFacebook1Click(TComponent*) {
  Series1().Clear();
  const String project = projekte->Text();
  if (!project.empty() && !CheckProjectName(project)) return;
  Facebook1Click(this);
  UpdateDateStamp();
  const String name = project + u"_" + DateStamp + u".jpg";
  ShowStatus(u" Analyse fertig gestellt");
  const String folder = AppPath(u"\\reporting\\facebook\\" + project);
  RequireDirectories(folder);
  SaveSnapshot(*Chart1, IncludeTrailingPathDelimiter(folder) + name);
}

void TForm1::Diagramm2Click(TComponent*) { SaveSnapshot(*Chart1, AppPath(u"\\test.jpg")); }

void TForm1::Balken1Click(TComponent*) { Chart1->ChangeSeriesClass<TBarSeries>(); }
void TForm1::Linie2Click(TComponent*) { Chart1->ChangeSeriesClass<TPieSeries>(); }
void TForm1::N3Dan2Click(TComponent*) { Chart1->SetView3D(true); }
void TForm1::N3Daus2Click(TComponent*) { Chart1->SetView3D(false); }
void TForm1::switch1Click(TComponent*) { Series1().SetMarksStyle(smsValue); }
void TForm1::switch21Click(TComponent*) { Series1().SetMarksStyle(smsPercent); }
void TForm1::Button28Click(TComponent*) { Series1().Clear(); }
