// Whether the answer of a keyword crawl's request holds what the crawl reads. An answer that
// does not (a maintenance page, an error report) raises ECrawlAnswer, whose German message
// says what came back and that nothing was found, in the form of the web client's failures:
// what failed and where, what it means, the detail in brackets.
#pragma once

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Types.h"

WENDREL_DECLARE_EXCEPTION(ECrawlAnswer, Exception);

// A check of the answer to the request url; raises ECrawlAnswer for an unusable answer.
using TCrawlAnswerCheck = void (*)(const String& answer, const String& url);

// A suggestion list: an XML document with its <toplevel> element (with or without
// suggestions in it).
void CheckSuggestionAnswer(const String& answer, const String& url);
// A trends table: a JSON object that does not report an error ("status": "error").
void CheckTrendAnswer(const String& answer, const String& url);
