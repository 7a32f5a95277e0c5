// The keyword suggestion crawls (one keyword or the list Memo8) and the trend crawl.
#include <algorithm>

#include "app/CrawlAnswers.h"
#include "app/CrawlRequests.h"
#include "app/GridClearing.h"
#include "app/ListEntries.h"
#include "app/MainForm.h"
#include "app/SharedRoutines.h"
#include "app/WordFilters.h"
#include "platform/net/HttpClient.h"
#include "platform/net/ServiceEndpoints.h"
#include "platform/net/UrlEncoding.h"
#include "platform/rtl/IntConvert.h"
#include "platform/rtl/Paths.h"
#include "platform/rtl/StrUtils.h"

namespace {

const char16_t* const kSuggestionTitles[] = {u"Nummer", u"Original-KW", u"KW-1", u"KW-2", u"KW-3", u"KW-4",
                                             u"KW-5",   u"KW-6",        u"KW-7", u"KW-8", u"KW-9", u"KW-10"};
const char16_t* const kTrendTitles[] = {u"Nr.", u"Key/Phrase", u"Trends/Zuwachs", u"Trends/Zuwachs in %"};

String BlanksToPlus(const String& text) { return StringReplace(text, u" ", u"+", rfReplaceAll); }

}  // namespace

void TForm1::PrepareSuggestionGrid() {
  ClearGridRows(*StringGrid7);
  StringGrid7->SetRowCount(2);
  for (int c = 0; c < 12; ++c) StringGrid7->SetCell(c, 0, kSuggestionTitles[c]);
  StringGrid7->SetColCount(12);
}

String TForm1::FetchSuggestions(const String& keyword) {
  Memo1->Lines().Clear();
  Memo1->SetScrollBars(TScrollStyle::ssBoth);
  // The keyword goes out form-encoded: its blanks as "+", and "&", "#" or "+" of its own
  // cannot break up the query.
  const String answer =
      UsableCrawlAnswer(*this, TWebService::Suggest,
                        u"/complete/search?output=toolbar&q=" + UrlEncodeFormValue(keyword) + u"&hl=DE",
                        CheckSuggestionAnswer, u"Suchvorschläge", keyword);
  // The work file shows the answer with each tag on a line of its own.
  String split = StringReplace(answer, u"<", u"\r\n<", rfReplaceAll);
  split = StringReplace(split, u">", u">\r\n", rfReplaceAll);
  Memo1->SetText(split);
  RequireDirectories(AppPath(u"\\debug"));
  Memo1->Lines().SaveToFile(AppPath(u"\\debug\\tmp.txt"));
  return answer;
}

void TForm1::ParseSuggestions(const String& answer) {
  PageControl1->SetActivePage(Tagauswertungen);
  PageControl2->SetActivePage(TabSheet6);
  const int row = StringGrid7->RowCount() - 1;
  // The keyword's suggestions are a list: each once, without blanks around it, none empty.
  TListEntries suggestions;
  TGridCellUpdates updates(*StringGrid7);
  for (const String& suggestion : SuggestionsOf(answer)) {
    if (!suggestions.Add(suggestion)) continue;
    const int k = suggestions.Count() + 1;
    StringGrid7->SetCell(k, row, suggestions.Items().back());
    // Suggestions past the titled columns stay visible in columns without a title.
    if (k >= StringGrid7->ColCount()) StringGrid7->SetColCount(k + 1);
    Memo3->Lines().Add(suggestions.Items().back());
  }
}

void TForm1::Button26Click(TComponent*) {
  if (!DirectoryExists(AppPath(u"\\reporting\\"))) ForceDirectories(AppPath(u"\\reporting\\"));
  if (!DirectoryExists(AppPath(u"\\reporting\\suggest"))) ForceDirectories(AppPath(u"\\reporting\\suggest"));
  PrepareSuggestionGrid();
  // The list's keywords are asked for each once, trimmed; its empty lines are none.
  const TListEntries keywords = ListEntriesOf(Memo8->Lines());
  for (int i = 0; i < keywords.Count(); ++i) {
    const String& keyword = keywords.Items()[i];
    const int row = StringGrid7->RowCount() - 1;
    StringGrid7->SetCell(1, row, keyword);
    StringGrid7->SetCell(0, row, IntToStr(i));
    ParseSuggestions(FetchSuggestions(keyword));
    StringGrid7->SetRowCount(StringGrid7->RowCount() + 1);
    ShowStatus(u" analysiere: " + BlanksToPlus(keyword));
  }
  StringGrid7->SetRowCount(StringGrid7->RowCount() + 1);
  AutoSizeColumns(*StringGrid7, 40);
  PageControl1->SetActivePage(Tagauswertungen);
  PageControl2->SetActivePage(TabSheet6);
}

void TForm1::Button6Click(TComponent*) {
  Memo8->Lines().Clear();
  Memo8->SetScrollBars(TScrollStyle::ssBoth);
  if (!DirectoryExists(AppPath(u"\\reporting\\"))) ForceDirectories(AppPath(u"\\reporting\\"));
  if (!DirectoryExists(AppPath(u"\\reporting\\suggest"))) ForceDirectories(AppPath(u"\\reporting\\suggest"));
  PrepareSuggestionGrid();

  const String typed = Edit2->Text();
  StringGrid7->SetCell(1, 1, typed);
  StringGrid7->SetCell(0, 1, u"0");
  ParseSuggestions(FetchSuggestions(typed));
  StringGrid7->SetRowCount(StringGrid7->RowCount() + 1);
  ShowStatus(u" analysiere: " + BlanksToPlus(typed));
  StringGrid7->SetRowCount(StringGrid7->RowCount() + 1);
  AutoSizeColumns(*StringGrid7, 40);

  // The keyword and its suggestions enter the keyword list: each once, without blanks around
  // it; the empty cells after them are no keywords.
  const int least = StrToInt(Zeichenanzahl->Text());
  const TBlacklist blacklist(Memo9->Lines());
  TListEntries keywords;
  for (int c = 1; c < StringGrid7->ColCount(); ++c) {
    const String keyword = ListEntryText(StringGrid7->CellRef(c, 1));
    if (static_cast<int>(keyword.size()) >= least && !blacklist.Contains(keyword)) keywords.Add(keyword);
  }
  Memo8->Lines().SetLines(keywords.Items());
  Memo1->Lines().Clear();
  PageControl1->SetActivePage(Tagauswertungen);
  PageControl2->SetActivePage(TabSheet6);
}

void TForm1::Button23Click(TComponent*) {
  Memo5->Lines().Clear();
  Memo1->Lines().Clear();
  SaveFirstLine(AppPath(u"\\acc_gplus.txt"), gplusappcode->Text());

  ClearGridRows(*StringGrid6);
  StringGrid6->SetColCount(4);
  for (int c = 0; c < 4; ++c) StringGrid6->SetCell(c, 0, kTrendTitles[c]);
  StringGrid6->SetRowCount(1);
  Memo4->Lines().Clear();
  Memo4->SetScrollBars(TScrollStyle::ssBoth);

  IdHTTP1->CookieManager = IdCookieManager1;
  const String answer = UsableCrawlAnswer(*this, TWebService::Trends,
                                          u"/trends/fetchComponent?hl=de-DE&q=" + UrlEncodeQueryValue(kw_trend->Text()) +
                                              u"&geo=DE&cid=RISING_QUERIES_0_0&export=3&w=500&h=300",
                                          CheckTrendAnswer, u"Trends", kw_trend->Text());
  // The work file shows the answer split at its braces; the rows are read from its JSON.
  String split = StringReplace(answer, u"}", u"\r\n}", rfReplaceAll);
  split = StringReplace(split, u"{", u"{\r\n", rfReplaceAll);
  Memo4->SetText(split);
  Memo4->Lines().SaveToFile(AppPath(u"\\hashtags_plain.txt"));

  TGridCellUpdates updates(*StringGrid6);
  for (const TTrendRow& trend : TrendRowsOf(answer)) {
    const int r = StringGrid6->RowCount();
    StringGrid6->SetCell(0, r, IntToStr(r));
    StringGrid6->SetCell(1, r, trend.Phrase);
    StringGrid6->SetCell(2, r, trend.Growth);
    StringGrid6->SetCell(3, r, trend.Percent);
    StringGrid6->SetRowCount(r + 1);
  }
  AutoSizeColumns(*StringGrid6, 40);
  ShowStatus(u" fertig gecrawled");
}
