#include "app/CrawlAnswers.h"

#include <memory>
#include <optional>

#include "app/AnswerFigures.h"
#include "app/JsonByteChars.h"
#include "json/QxJSONParser.h"
#include "json/QxJSONValues.h"
#include "platform/rtl/Unicode.h"

namespace {

// The start of an answer as a message quotes it: runs of white space as one blank, at most
// 80 characters.
String AnswerExcerpt(const String& answer) {
  constexpr size_t kShown = 80;
  String text;
  bool blank = false;
  bool cut = false;
  for (size_t i = 0, units = 1; i < answer.size() && !cut; i += units) {
    const char32_t c = CodePointAt(answer, i, units);
    if (IsWhiteSpace(c)) {
      blank = !text.empty();
      continue;
    }
    cut = text.size() >= kShown;
    if (cut) continue;
    if (blank) text += u' ';
    blank = false;
    text.append(answer, i, units);
  }
  if (text.empty()) return u"die Antwort ist leer";
  return cut ? u"die Antwort beginnt mit \u201E" + text + u"…\u201C" : u"die Antwort lautet \u201E" + text + u"\u201C";
}

[[noreturn]] void RaiseNothingFound(const String& what, const String& url, const String& meaning, const String& detail) {
  throw ECrawlAnswer(u"Keine " + what + u" bei GET " + url + u": " + meaning + u" Es wurde nichts gefunden. (" + detail +
                     u")");
}

bool HoldsTopLevelElement(const String& answer) {
  for (size_t at = answer.find(u"<toplevel"); at != String::npos; at = answer.find(u"<toplevel", at + 1)) {
    const size_t after = at + 9;
    if (after < answer.size() && (answer[after] == u'>' || answer[after] == u'/' || IsWhiteSpace(answer[after])))
      return true;
  }
  return false;
}

}  // namespace

void CheckSuggestionAnswer(const String& answer, const String& url) {
  if (!HoldsTopLevelElement(answer))
    RaiseNothingFound(u"Suchvorschläge", url, u"Die Antwort ist keine Vorschlagsliste (XML mit <toplevel>).",
                      AnswerExcerpt(answer));
}

void CheckTrendAnswer(const String& answer, const String& url) {
  // The parser reads the UTF-8 document one byte per character, as web answers arrive.
  const std::unique_ptr<TqxJSONbase> root = TqxJSON::ParseDocument(Utf8ByteChars(answer));
  if (!root || root->ValueKind() != jsObject)
    RaiseNothingFound(u"Trends", url, u"Die Antwort ist kein JSON-Objekt, also keine Trend-Tabelle.", AnswerExcerpt(answer));
  if (AnswerFigure(*root, {u"status"}) != u"error") return;
  String detail = u"status: error";
  for (const char16_t* name : {u"reason", u"message", u"detailed_message"})
    if (const std::optional<String> text = AnswerFigure(*root, {u"errors", name})) detail += u", " + *text;
  RaiseNothingFound(u"Trends", url, u"Der Dienst meldet einen Fehler statt einer Trend-Tabelle.", detail);
}
