// The requests of the keyword, trend and hashtag crawls.
#pragma once

#include "app/CrawlAnswers.h"
#include "platform/net/ServiceEndpoints.h"
#include "platform/rtl/Types.h"

class TForm1;

// The answer to the crawl's GET of pathAndQuery at the service, once check finds it usable.
// When the request fails or the answer is unusable, the main window's caption says that
// nothing was found (" keine " + what + " für „" + subject + "“") in place of an earlier
// run's text, and the failure goes on to end the crawl with its message.
String UsableCrawlAnswer(TForm1& form, TWebService service, const String& pathAndQuery, TCrawlAnswerCheck check,
                         const String& what, const String& subject);
