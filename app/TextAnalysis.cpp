// The keyword analysis of the text on the tab "Texte" and the hashtag marks of its rows.
#include <cmath>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "app/GridClearing.h"
#include "app/MainForm.h"
#include "app/SharedRoutines.h"
#include "app/TextWords.h"
#include "app/WordFilters.h"
#include "platform/rtl/FloatText.h"
#include "platform/rtl/IntConvert.h"

namespace {

const char16_t* const kKeywordTitles[] = {u"Nr.", u"Keyword", u"Summe", u"KW-Dichte", u"WDF"};

}  // namespace

void TForm1::Button19Click(TComponent*) {
  ClearGridRows(*StringGrid5);
  StringGrid5->SetRowCount(1);
  StringGrid5->SetColCount(5);
  for (int c = 0; c < 5; ++c) StringGrid5->SetCell(c, 0, kKeywordTitles[c]);

  // One word a line, without a break after the last: every line holds a word, so no empty
  // keyword gets a row or counts among the N words.
  String wordLines;
  for (const String& word : WordsOfText(text_ori->Text())) wordLines += (wordLines.empty() ? u"" : u"\r\n") + word;
  Memo4->SetText(wordLines);
  Memo4->Lines().SaveToFile(AppPath(u"\\tmp_tags_single_plain.txt"));
  Memo1->Lines().SetTextOf(Memo4->Lines());

  // One pass over the word lines counts each word and takes its first occurrence in order:
  // the distinct words, which Memo5 shows (Memo4's lines de-duplicated).
  const TMemoLines& lines = Memo4->Lines();
  const int N = lines.Count();
  std::unordered_map<std::u16string_view, int> counts;
  counts.reserve(N);
  std::vector<String> distinct;
  for (int i = 0; i < N; ++i) {
    const String& line = lines.Line(i);
    if (++counts[line] == 1) distinct.push_back(line);
  }
  Memo5->Lines().SetLines(std::move(distinct));

  const TMemoLines& words = Memo5->Lines();
  if (words.Count() > 0) {
    const int least = StrToInt(minimum->Text());
    const int leastFrequency = StrToInt(kwhaeuf->Text());
    const int leastLength = StrToInt(Zeichenanzahl->Text());
    const TBlacklist blacklist(Memo9->Lines());
    // ln(N) is 0 for a text of one word line; that text is rated as one of two lines, so
    // its word gets the WDF ln 2 / ln 2 = 1.
    const double lnN = std::log(static_cast<double>(N < 2 ? 2 : N));
    TGridCellUpdates updates(*StringGrid5);
    for (int i = 0; i < words.Count(); ++i) {
      const String& w = words.Line(i);
      const int n = counts.at(w);
      if (n < least) continue;
      ShowStatus(u" " + minimum->Text() + u" / " + IntToStr(n));
      if (blacklist.Contains(w) || n < leastFrequency || static_cast<int>(w.size()) < leastLength) continue;
      const int row = StringGrid5->RowCount();
      StringGrid5->SetCell(0, row, IntToStr(row));
      StringGrid5->SetCell(1, row, w);
      StringGrid5->SetCell(2, row, IntToStr(n));
      StringGrid5->SetCell(3, row, FloatToStr(RoundDecimals(2, static_cast<double>(n) / N * 100)));
      StringGrid5->SetCell(4, row, FloatToStr(RoundDecimals(1, std::log(n + 1.0) / lnN)));
      StringGrid5->SetRowCount(row + 1);
    }
  }
  ShowStatus(u" Textanalysemodus fertig gestellt");
  ComboBox1->Items().Assign(StringGrid4->Cols(1));
  AutoSizeColumns(*StringGrid5, 40);
  Memo5->Lines().Clear();
}

void TForm1::Button27Click(TComponent*) {
  StringGrid5->SetColCount(6);
  StringGrid5->SetCell(5, 0, u"G-Hashtags");
  // A keyword is a hashtag when it is one of the counted hashtags as a whole, compared as the
  // counting compares them (case counts): "in" is not "eins", nor "Bäcker" "Bäckerei".
  std::unordered_set<std::u16string_view> hashtags;
  for (int r = 1; r < StringGrid4->RowCount(); ++r) hashtags.insert(StringGrid4->CellRef(1, r));
  TGridCellUpdates updates(*StringGrid5);
  for (int r = 1; r < StringGrid5->RowCount(); ++r)
    StringGrid5->SetCell(5, r, hashtags.contains(StringGrid5->CellRef(1, r)) ? u"X" : u"N/A");
}
