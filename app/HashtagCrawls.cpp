// The hashtag crawls: the hashtags of each activity-search answer as one column of the word
// matrix StringGrid3, and the matrix's first column back into the hashtag list.
#include <algorithm>

#include "app/CrawlAnswers.h"
#include "app/CrawlRequests.h"
#include "app/GridClearing.h"
#include "app/Hashtags.h"
#include "app/ListEntries.h"
#include "app/MainForm.h"
#include "app/SharedRoutines.h"
#include "app/WordFilters.h"
#include "platform/net/ServiceEndpoints.h"
#include "platform/net/UrlEncoding.h"
#include "platform/rtl/IntConvert.h"
#include "platform/rtl/StrUtils.h"

String TForm1::ActivitySearch(const String& sent, const String& shown, const String& order) {
  return UsableCrawlAnswer(*this, TWebService::ActivitySearch,
                           u"/plus/v1/activities?orderBy=" + order + u"&query=%23" + sent + u"&alt=json&key=" +
                               UrlEncodeQueryValue(gplusappcode->Text()),
                           CheckActivityAnswer, u"Hashtags", shown);
}

void TForm1::ExtractHashtags(const String& answer, const String& hashtag, int C, bool savePlain) {
  // The work files keep the answer split at braces, "#", blanks and backslashes; the
  // hashtags themselves are read from the whole answer.
  Memo4->Lines().Clear();
  Memo4->SetScrollBars(TScrollStyle::ssBoth);
  String text = StringReplace(answer, u"}", u"\r\n}", rfReplaceAll);
  text = StringReplace(text, u"{", u"{\r\n", rfReplaceAll);
  if (savePlain) {
    Memo4->SetText(text);
    Memo4->Lines().SaveToFile(AppPath(u"\\hashtags_plain.txt"));
  }
  text = StringReplace(text, u"#", u"\r\n#", rfReplaceAll);
  text = StringReplace(text, u" ", u" \r\n", rfReplaceAll);
  text = StringReplace(text, u"\\", u" \r\n", rfReplaceAll);
  Memo4->SetText(text);
  Memo4->Lines().SaveToFile(AppPath(u"\\hashtags.txt"));

  Memo1->Lines().Clear();
  Memo1->SetScrollBars(TScrollStyle::ssBoth);
  Memo1->Lines().SetLines(HashtagsOf(answer));
  Memo1->Lines().SaveToFile(AppPath(u"\\hashtags_complete.txt"));
  RemoveDuplicateLines(Memo1->Lines());
  const int count = Memo1->Lines().Count();

  // Every distinct hashtag, the first and the last included, in rows 1 to count.
  TGridCellUpdates updates(*StringGrid3);
  StringGrid3->SetCell(0, 0, u"Nr.");
  StringGrid3->SetCell(C, 0, hashtag);
  StringGrid3->SetRowCount(1);
  for (int r = 1; r <= count; ++r) {
    StringGrid3->SetCell(0, r, IntToStr(r));
    StringGrid3->SetCell(C, r, Memo1->Lines().Get(r - 1));
  }
  StringGrid3->SetRowCount(count + 1);
  StringGrid3->SetColCount(C + 1);
}

void TForm1::Button12Click(TComponent*) {
  PageControl1->SetActivePage(Tagauswertungen);
  PageControl2->SetActivePage(Tag_Plain);
  PageControl3->SetActivePage(Wortmatrix);
  Memo5->Lines().Clear();
  Memo1->Lines().Clear();
  SaveFirstLine(AppPath(u"\\acc_gplus.txt"), gplusappcode->Text());
  const String order = recent->Checked() ? u"recent" : u"best";

  ClearGridRows(*StringGrid3);
  StringGrid3->SetRowCount(1);
  StringGrid3->SetColCount(1);

  // The hashtag goes out form-encoded, its blanks as "+".
  const String hashtag = StringReplace(Tag->Text(), u" ", u"+", rfReplaceAll);
  const String answer = ActivitySearch(UrlEncodeFormValue(Tag->Text()), Tag->Text(), order);
  ExtractHashtags(answer, hashtag, 1, true);

  AutoSizeColumns(*StringGrid3, 40);
  ShowStatus(u" fertig gecrawled");
}

void TForm1::Button13Click(TComponent* Sender) {
  PageControl1->SetActivePage(Tagauswertungen);
  PageControl2->SetActivePage(Tag_Plain);
  // The list's hashtags are asked for each once, trimmed; its empty lines are none. Only a
  // list without any is filled from the single crawl first; a list of one is crawled as it
  // stands.
  TListEntries hashtags = ListEntriesOf(Memo5->Lines());
  if (hashtags.Count() == 0) {
    Button12Click(Sender);
    Button14Click(Sender);
    hashtags = ListEntriesOf(Memo5->Lines());
  }
  SaveFirstLine(AppPath(u"\\acc_gplus.txt"), gplusappcode->Text());
  const String order = recent->Checked() ? u"recent" : u"best";
  int max = 0;
  ClearGridRows(*StringGrid3);
  StringGrid3->SetRowCount(1);
  StringGrid3->SetColCount(1);

  for (const String& hashtag : hashtags.Items()) {
    ShowStatus(u" crawle: " + hashtag);
    // Sent as listed: a blank goes out as %20.
    const String answer = ActivitySearch(UrlEncodeQueryValue(hashtag), hashtag, order);
    ExtractHashtags(answer, hashtag, StringGrid3->ColCount(), false);
    max = std::max(max, StringGrid3->RowCount());
  }
  StringGrid3->SetRowCount(max);
  AutoSizeColumns(*StringGrid3, 40);
  ShowStatus(u" Crawling fertig gestellt ... ");
}

void TForm1::Button14Click(TComponent*) {
  Memo5->Lines().Clear();
  Memo5->SetScrollBars(TScrollStyle::ssBoth);
  Memo1->Lines().Assign(StringGrid3->Cols(1));
  const int least = StrToInt(Zeichenanzahl->Text());
  const TBlacklist blacklist(Memo9->Lines());
  {
    TUpdateScope update(Memo5->Lines());
    for (int i = 0; i < Memo1->Lines().Count(); ++i) {
      const String line = Memo1->Lines().Get(i);
      if (static_cast<int>(line.size()) >= least && !blacklist.Contains(line)) Memo5->Lines().Add(line);
    }
  }
  String text = Memo5->Text();
  text = StringReplace(text, u"#", u"", rfReplaceAll);
  text = StringReplace(text, u" ", u"", rfReplaceAll);
  text = StringReplace(text, u"\u00A0\u00A0", u"", rfReplaceAll);
  text = StringReplace(text, u" ", u"+", rfReplaceAll);
  text = StringReplace(text, u"\u00A0", u"", rfReplaceAll);
  text = StringReplace(text, u".", u"", rfReplaceAll);
  Memo5->SetText(text);
  RemoveDuplicateLines(Memo5->Lines());
}
