// The SEO-service import: the URL lines of a domain's keyword report fill the URL grid.
#include "app/AppForms.h"
#include "app/GridClearing.h"
#include "app/ListEntries.h"
#include "app/MainForm.h"
#include "app/SettingsForm.h"
#include "app/SharedRoutines.h"
#include "app/TransferForm.h"
#include "app/XmlReader.h"
#include "platform/net/HttpClient.h"
#include "platform/net/ServiceEndpoints.h"
#include "platform/net/UrlEncoding.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/IntConvert.h"
#include "platform/rtl/Paths.h"
#include "platform/rtl/StrUtils.h"
#include "platform/ui/app/Application.h"

namespace {

bool HoldsAddress(const String& text) { return Pos(u"http:", text) != 0 || Pos(u"https:", text) != 0; }

// The URLs of the report, read from its XML: each line of a text that holds an address,
// plain or secure, and each attribute value that holds one (<keyword url="https://...">),
// in order. A URL on an indented line of a pretty-printed answer is the same URL as one
// between its tags, and "&amp;" in it is "&".
TListEntries SeoReportUrls(const String& answer) {
  TListEntries urls;
  for (const TXmlPart& part : ReadXmlParts(answer)) {
    for (const TXmlAttribute& attribute : part.Attributes)
      if (HoldsAddress(attribute.Value)) urls.Add(attribute.Value);
    size_t start = 0;
    while (start < part.Text.size()) {
      size_t end = part.Text.find_first_of(u"\r\n", start);
      if (end == String::npos) end = part.Text.size();
      const String line = part.Text.substr(start, end - start);
      if (HoldsAddress(line)) urls.Add(line);
      start = end + 1;
    }
  }
  return urls;
}

}  // namespace

void TForm1::Button9Click(TComponent*) {
  const String project = projekte->Text();
  if (!CheckProjectName(project)) return;
  SaveFirstLine(AppPath(u"\\account.txt"), kelvo_api_key->Text());
  FetchSeoKeywords();
  SaveFirstLine(ProjectFile(project, u"\\kelvo.txt"), kelvourl->Text());
}

void TForm1::FetchSeoKeywords() {
  String domain = kelvourl->Text();
  if (domain.empty()) {
    ShowMessage(u"Bitte Domain aus der Liste auswählen!");
    return;
  }
  domain = StringReplace(domain, u"http://", u"", rfReplaceAll | rfIgnoreCase);
  domain = StringReplace(domain, u"https://", u"", rfReplaceAll | rfIgnoreCase);

  // The answer is fetched before the grid is touched: a failed import leaves the user's
  // list as it was, and the caption says why.
  String answer;
  try {
    const String url = ServiceUrl(TWebService::SeoService,
                                  u"/index.php?key=" + UrlEncodeQueryValue(kelvo_api_key->Text()) +
                                      u"&service=seo&method=getKeywords&domain=" + UrlEncodeQueryValue(domain) +
                                      u"&limit=1500&sengine=" + UrlEncodeQueryValue(Form3->sengine->Text()) +
                                      u"&format=xml");
    answer = IdHTTP1->Get(url);
  } catch (const Exception& e) {
    ShowStatus(u" KELVO-Import fehlgeschlagen, die URL-Liste bleibt unverändert: " + e.Message());
    return;
  }

  Memo1->Lines().Clear();
  Memo1->SetScrollBars(TScrollStyle::ssBoth);
  answer = StringReplace(answer, u"<", u"\r\n<", rfReplaceAll);
  answer = StringReplace(answer, u">", u">\r\n", rfReplaceAll);
  Memo1->SetText(answer);
  Memo1->Lines().SaveToFile(AppPath(u"\\kelvo_tmp.txt"));
  RemoveDuplicateLines(Memo1->Lines());

  const TListEntries urls = SeoReportUrls(answer);

  ClearGridRows(*StringGrid1);
  StringGrid1->SetRowCount(1);
  StringGrid1->SetCell(0, 0, u"Nr.");
  StringGrid1->SetCell(1, 0, u"URL");
  StringGrid1->SetColCount(4);
  {
    TGridCellUpdates updates(*StringGrid1);
    for (int n = 1; n <= urls.Count(); ++n) {
      StringGrid1->Rows(n).Clear();  // cells an earlier, longer list left beyond the count
      StringGrid1->SetCell(0, n, IntToStr(n));
      StringGrid1->SetCell(1, n, urls.Items()[n - 1]);
    }
    StringGrid1->SetRowCount(urls.Count() + 1);
  }
  AutoSizeColumns(*StringGrid1, 40);
  // The caption tells of the list now shown, also in place of an earlier failure's text.
  ShowStatus(u" " + IntToStr(urls.Count()) + u" Links gefunden");
  ForceDirectories(AppPath(u"\\reporting\\kelvo\\key"));
}
