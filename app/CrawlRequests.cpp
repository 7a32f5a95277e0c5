/*
 * Fetches a crawl's answer with the form's HTTP client and checks it. On any failure but EAbort,
 * it sets the caption and rethrows the same exception.
 */
#include "app/CrawlRequests.h"

#include "app/MainForm.h"
#include "platform/net/HttpClient.h"
#include "platform/rtl/Exceptions.h"

String UsableCrawlAnswer(TForm1& form, TWebService service, const String& pathAndQuery, TCrawlAnswerCheck check,
                         const String& what, const String& subject) {
  try {
    const String url = ServiceUrl(service, pathAndQuery);
    String answer = form.IdHTTP1->Get(url);
    check(answer, url);
    return answer;
  } catch (const EAbort&) {
    throw;  // the program is ending
  } catch (const Exception&) {
    form.ShowStatus(u" keine " + what + u" f\u00FCr \u201E" + subject + u"\u201C");
    throw;
  }
}
