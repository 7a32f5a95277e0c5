// CSV import ("Import" > "Linkliste" > "EasyAnalyzer"): the second field of every line
// after the header, each URL once, fills the URL grid.
#include "app/CsvFields.h"

#include <unordered_set>

#include "app/MainForm.h"
#include "app/SharedRoutines.h"
#include "platform/rtl/IntConvert.h"
#include "platform/rtl/Paths.h"
#include "platform/rtl/StringList.h"
#include "platform/ui/app/Application.h"

namespace {

// Tells of the lines passed over and of a file without any URL, in one message.
void ReportCsvGaps(const String& fileName, const std::vector<int>& shortLines, bool noUrl) {
  constexpr size_t kListed = 10;  // line numbers named; the others are counted
  String text;
  if (!shortLines.empty()) {
    std::vector<String> numbers;
    for (size_t i = 0; i < shortLines.size() && i < kListed; ++i) numbers.push_back(IntToStr(shortLines[i]));
    if (shortLines.size() > kListed) numbers.push_back(IntToStr(static_cast<int64_t>(shortLines.size() - kListed)) + u" weitere");
    text = shortLines.size() == 1
               ? u"Zeile " + numbers[0] + u" von " + fileName +
                     u" hat weniger als zwei Felder und damit keine URL; sie wurde übergangen."
               : u"Die Zeilen " + GermanList(numbers) + u" von " + fileName +
                     u" haben weniger als zwei Felder und damit keine URL; sie wurden übergangen.";
  }
  if (noUrl) {
    if (!text.empty()) text += u"\r\n";
    text += fileName + u" enthält keine URL: erwartet wird sie ab der zweiten Zeile im zweiten Feld.";
  }
  if (!text.empty()) ShowMessage(text);
}

}  // namespace

void TForm1::EasyAnalyzerKelvoRankings1Click(TComponent*) {
  OpenDialog1->Filter = u"CSV-Tabellen|*.csv";
  if (!OpenDialog1->Execute()) return;
  TStringList lines;
  lines.LoadFromFile(OpenDialog1->FileName);

  // German spreadsheet programs separate the fields by ";": the header line tells.
  const Char separator = lines.Count() > 0 ? CsvSeparatorOf(lines[0]) : u',';
  std::vector<String> urls;
  std::unordered_set<String> seen;
  std::vector<int> shortLines;  // numbers (from 1) of the lines without a second field
  for (int i = 1; i < lines.Count(); ++i) {
    if (lines[i].empty()) continue;  // a blank line holds nothing
    std::vector<String> fields = ParseCsvFields(lines[i], separator);
    if (fields.size() < 2) {
      shortLines.push_back(i + 1);
      continue;
    }
    if (seen.insert(fields[1]).second) urls.push_back(std::move(fields[1]));
  }

  for (int r = 0; r < StringGrid1->RowCount(); ++r) StringGrid1->Rows(r).Clear();
  StringGrid1->SetColCount(8);
  {
    TGridCellUpdates updates(*StringGrid1);
    const char16_t* titles[] = {u"Nr.", u"URL", u"Likes", u"Shares", u"Comments", u"Clicks", u"Summe / Total"};
    for (int c = 0; c < 7; ++c) StringGrid1->SetCell(c, 0, titles[c]);
    for (size_t k = 1; k <= urls.size(); ++k) {
      StringGrid1->SetCell(0, static_cast<int>(k), IntToStr(static_cast<int64_t>(k)));
      StringGrid1->SetCell(1, static_cast<int>(k), urls[k - 1]);
    }
  }
  StringGrid1->SetRowCount(static_cast<int>(urls.size()) + 1);
  AutoSizeColumns(*StringGrid1, 40);
  ReportCsvGaps(ExtractFileName(OpenDialog1->FileName), shortLines, urls.empty());
}
