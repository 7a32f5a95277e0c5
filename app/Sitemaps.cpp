// URL lists from sitemaps: downloaded from the address in Edit9 (saved as the project's
// list), or read from the local file named in Edit1 (into the grid only).
#include "app/AppForms.h"
#include "app/ListEntries.h"
#include "app/MainForm.h"
#include "app/SharedRoutines.h"
#include "app/SitemapUrls.h"
#include "app/TransferForm.h"
#include "platform/net/HttpClient.h"
#include "platform/rtl/IntConvert.h"
#include "platform/rtl/Paths.h"
#include "platform/rtl/StringList.h"
#include "platform/rtl/Streams.h"

namespace {

// The URLs of a split sitemap text as entries of the URL list: each once, none empty.
TListEntries SitemapUrlEntries(const String& text) {
  TListEntries urls;
  for (const String& url : ExtractSitemapUrls(text)) urls.Add(url);
  return urls;
}

void DownloadTo(TIdHTTP& http, const String& url, const String& fileName) {
  TFileStream file(fileName, fmCreate);
  http.Get(url, file);
}

}  // namespace

void TForm1::Button3Click(TComponent*) {
  const String project = projekte->Text();
  if (!CheckProjectName(project)) return;
  DownloadTo(*IdHTTP1, Edit9->Text(), AppPath(u"\\tmp.xml"));

  memo7->SetScrollBars(TScrollStyle::ssBoth);
  memo7->SetText(SplitAtLocTags(LoadSitemapFile(AppPath(u"\\tmp.xml"))));
  memo7->Lines().SaveToFile(AppPath(u"\\tmp.txt"));
  const TListEntries urls = SitemapUrlEntries(memo7->Text());
  ShowStatus(u" " + IntToStr(urls.Count()) + u" Links gefunden");

  TransferUrls(urls.Items());
  Form2->Memo1->Lines().SaveToFile(ProjectFile(project, u"\\urls.txt"));
  Form2->Memo1->SetText(Edit9->Text());
  Form2->Memo1->Lines().SaveToFile(ProjectFile(project, u"\\sitemaps.txt"));
  AutoSizeColumns(*StringGrid1, 40);
}

void TForm1::Button11Click(TComponent*) { DownloadTo(*IdHTTP1, Edit9->Text(), AppPath(u"\\tmp.xml")); }

void TForm1::Edit1DblClick(TComponent*) {
  if (OpenDialog1->Execute()) Edit1->SetText(OpenDialog1->FileName);
}

void TForm1::Button5Click(TComponent*) {
  Memo1->SetScrollBars(TScrollStyle::ssBoth);
  Memo1->SetText(SplitAtLocTags(LoadSitemapFile(Edit1->Text())));
  Memo1->Lines().SaveToFile(AppPath(u"\\tmp.txt"));
  const TListEntries urls = SitemapUrlEntries(Memo1->Text());
  Memo2->Lines().SetLines(urls.Items());
  ShowStatus(u" " + IntToStr(urls.Count()) + u" Links gefunden");

  {
    // The rows hold the new list alone: values checked for the URLs they held before go.
    TGridCellUpdates updates(*StringGrid1);
    for (int r = 1; r < StringGrid1->RowCount(); ++r) StringGrid1->Rows(r).Clear();
    for (int i = 0; i < urls.Count(); ++i) {
      StringGrid1->Rows(i + 1).Clear();
      StringGrid1->SetCell(1, i + 1, urls.Items()[i]);
      StringGrid1->SetCell(0, i + 1, IntToStr(i + 1));
    }
  }
  StringGrid1->SetRowCount(urls.Count() + 1);
  AutoSizeColumns(*StringGrid1, 50);
}
