// What the crawls read from the answers of their requests, and whether an answer holds it.
// An answer that does not (a maintenance page, an error report) raises ECrawlAnswer, whose
// German message says what came back and that nothing was found, in the form of the web
// client's failures: what failed and where, what it means, the detail in brackets.
#pragma once

#include <vector>

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Types.h"

WENDREL_DECLARE_EXCEPTION(ECrawlAnswer, Exception);

// A check of the answer to the request url; raises ECrawlAnswer for an unusable answer.
using TCrawlAnswerCheck = void (*)(const String& answer, const String& url);

// A suggestion list: an XML document with its <toplevel> element (with or without
// suggestions in it).
void CheckSuggestionAnswer(const String& answer, const String& url);
// The suggestions of a suggestion list, in order: the value of the attribute "data" of each
// <suggestion> element inside a <CompleteSuggestion> element, however the XML is laid out
// and quoted, its references decoded.
std::vector<String> SuggestionsOf(const String& answer);

// A trends table: a JSON object that does not report an error ("status": "error").
void CheckTrendAnswer(const String& answer, const String& url);
// One rising query of a trends table.
struct TTrendRow {
  String Phrase;
  String Growth;
  String Percent;
};
// The rows of a trends table, in order: every object of the JSON answer with a list "c" of
// cells whose first cell holds the phrase under "v"; the second cell holds the growth under
// "v" and the growth in percent under "f". A figure shows as a cell does (a number as its
// decimal text, a string trimmed), "" where the cell holds none.
std::vector<TTrendRow> TrendRowsOf(const String& answer);

// A list of posts of the activity search: a JSON object that reports no error ("error").
void CheckActivityAnswer(const String& answer, const String& url);
