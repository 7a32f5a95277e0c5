// CSV import ("Import" > "Linkliste" > "EasyAnalyzer"): the second field of every line
// after the header, each URL once, fills the URL grid.
#include "app/CsvFields.h"
#include "app/ListEntries.h"
#include "app/MainForm.h"
#include "app/SharedRoutines.h"
#include "platform/rtl/IntConvert.h"
#include "platform/rtl/Paths.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/StringList.h"
#include "platform/ui/app/Application.h"

namespace {

// One sentence on the lines passed over for one reason ("weniger als zwei Felder und damit
// keine URL"): up to ten line numbers, then how many more.
String PassedOverLines(const String& fileName, const std::vector<int>& lines, const String& reason) {
  constexpr size_t kListed = 10;
  std::vector<String> numbers;
  for (size_t i = 0; i < lines.size() && i < kListed; ++i) numbers.push_back(IntToStr(lines[i]));
  if (lines.size() > kListed) numbers.push_back(IntToStr(static_cast<int64_t>(lines.size() - kListed)) + u" weitere");
  return lines.size() == 1
             ? u"Zeile " + numbers[0] + u" von " + fileName + u" hat " + reason + u"; sie wurde übergangen."
             : u"Die Zeilen " + GermanList(numbers) + u" von " + fileName + u" haben " + reason +
                   u"; sie wurden übergangen.";
}

// Tells of the lines passed over and of a file without any URL, in one message.
void ReportCsvGaps(const String& fileName, const std::vector<int>& shortLines, const std::vector<int>& emptyLines,
                   bool noUrl) {
  std::vector<String> sentences;
  if (!shortLines.empty())
    sentences.push_back(PassedOverLines(fileName, shortLines, u"weniger als zwei Felder und damit keine URL"));
  if (!emptyLines.empty())
    sentences.push_back(PassedOverLines(fileName, emptyLines, u"ein leeres zweites Feld und damit keine URL"));
  if (noUrl) sentences.push_back(fileName + u" enthält keine URL: erwartet wird sie ab der zweiten Zeile im zweiten Feld.");
  String text;
  for (const String& sentence : sentences) text += (text.empty() ? u"" : u"\r\n") + sentence;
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
  TListEntries urls;
  std::vector<int> shortLines;  // numbers (from 1) of the lines without a second field
  std::vector<int> emptyLines;  // numbers (from 1) of the lines whose second field is blank
  for (int i = 1; i < lines.Count(); ++i) {
    if (lines[i].empty()) continue;  // a blank line holds nothing
    std::vector<String> fields = ParseCsvFields(lines[i], separator);
    if (fields.size() < 2) {
      shortLines.push_back(i + 1);
      continue;
    }
    // Blanks around the address ("1; http://a.de") are no part of it, and a blank cell in
    // the URL column (a row the spreadsheet left open) is no address.
    if (ListEntryText(fields[1]).empty())
      emptyLines.push_back(i + 1);
    else
      urls.Add(fields[1]);
  }

  for (int r = 0; r < StringGrid1->RowCount(); ++r) StringGrid1->Rows(r).Clear();
  StringGrid1->SetColCount(8);
  {
    TGridCellUpdates updates(*StringGrid1);
    const char16_t* titles[] = {u"Nr.", u"URL", u"Likes", u"Shares", u"Comments", u"Clicks", u"Summe / Total"};
    for (int c = 0; c < 7; ++c) StringGrid1->SetCell(c, 0, titles[c]);
    for (int k = 1; k <= urls.Count(); ++k) {
      StringGrid1->SetCell(0, k, IntToStr(k));
      StringGrid1->SetCell(1, k, urls.Items()[k - 1]);
    }
  }
  StringGrid1->SetRowCount(urls.Count() + 1);
  AutoSizeColumns(*StringGrid1, 40);
  ReportCsvGaps(ExtractFileName(OpenDialog1->FileName), shortLines, emptyLines, urls.Count() == 0);
}
