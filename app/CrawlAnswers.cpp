/*
 * Checks and reads the answers of the crawls' three requests: an XML suggestion list, a JSON
 * trends table and a JSON activity search. Each Check function raises ECrawlAnswer through
 * RaiseNothingFound when the answer lacks what its reader needs. The message quotes either an
 * excerpt of the answer or the error the service reports. JSON answers pass through JsonObjectOf,
 * which keeps only an object root. The figures in them are read with AnswerFigure.
 */
#include "app/CrawlAnswers.h"

#include <initializer_list>
#include <memory>
#include <optional>

#include "app/AnswerFigures.h"
#include "app/JsonByteChars.h"
#include "app/XmlReader.h"
#include "json/QxJSONParser.h"
#include "json/QxJSONValues.h"
#include "platform/net/SecretMasking.h"
#include "platform/rtl/Unicode.h"

namespace {

// The start of an answer as a message quotes it: runs of white space as one blank, at most
// 80 characters.
String AnswerExcerpt(const String& answer) {
  constexpr size_t kShown = 80;
  String text;
  bool blank = false;
  bool cut = false;
  // CodePointAt sets units, so i advances by whole code points and a surrogate pair is copied as
  // one.
  for (size_t i = 0, units = 1; i < answer.size() && !cut; i += units) {
    const char32_t c = CodePointAt(answer, i, units);
    if (IsWhiteSpace(c)) {
      // Leading white space sets no blank, and a run of white space between words yields one
      // blank.
      blank = !text.empty();
      continue;
    }
    // Cut is set only when a character arrives after 80 units are kept, so an answer of exactly 80
    // units shows without the ellipsis.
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
  // The URL is masked because the activity search's query carries the key.
  throw ECrawlAnswer(u"Keine " + what + u" bei GET " + MaskSecrets(url) + u": " + meaning +
                     u" Es wurde nichts gefunden. (" + detail + u")");
}

// The answer as the JSON library reads it: the UTF-8 document one byte per character, as
// web answers arrive. None when it is no JSON object.
std::unique_ptr<TqxJSONbase> JsonObjectOf(const String& answer) {
  std::unique_ptr<TqxJSONbase> root = TqxJSON::ParseDocument(Utf8ByteChars(answer));
  // An array or scalar document counts as no answer, so callers may treat a non-null root as an
  // object.
  if (root && root->ValueKind() != jsObject) root.reset();
  return root;
}

// The error a service reports in its JSON answer: "name: " and the texts found under the
// member names below error (a list stands for its first entry), ", "-separated.
String ReportedError(const TqxJSONbase& root, const TAnswerPath& error, const String& name,
                     std::initializer_list<const char16_t*> texts) {
  // For {"errors":[{"reason":"x","message":"y"}]} with the texts reason, message and
  // detailed_message, the result is "status: error, x, y"; a missing member adds nothing.
  String detail = name;
  for (const char16_t* text : texts) {
    TAnswerPath path = error;
    path.push_back(text);
    if (const std::optional<String> found = AnswerFigure(root, path)) detail += u", " + *found;
  }
  return detail;
}

void AddTrendRows(const TqxJSONbase& value, std::vector<TTrendRow>& rows) {
  // An object with a list "c" whose first cell holds a phrase under "v" is a row. Its own children
  // are then not searched.
  if (value.ValueKind() == jsObject) {
    const TqxJSONbase* cells = static_cast<const TqxJSONobject&>(value).MemberByName(u"c");
    if (cells && cells->ValueKind() == jsList) {
      const TqxJSONbase* first = cells->ChildAt(0);
      const TqxJSONbase* second = cells->ChildAt(1);
      // Given {"c":[{"v":"brot"},{"v":120,"f":"+120 %"}]}, this adds the row ("brot", "120", "+120
      // %").
      if (const std::optional<String> phrase = first ? AnswerFigure(*first, {u"v"}) : std::nullopt) {
        rows.push_back({*phrase, second ? AnswerFigure(*second, {u"v"}).value_or(String()) : String(),
                        second ? AnswerFigure(*second, {u"f"}).value_or(String()) : String()});
        return;
      }
    }
  }
  // The parser bounds the depth of the tree, and so this walk's.
  const bool object = value.ValueKind() == jsObject;
  for (int i = 0; i < value.ChildCount(); ++i) {
    const TqxJSONbase* child = value.ChildAt(i);
    // An object's children are member entries, whose values are walked.
    if (object) child = static_cast<const TqxJSONobjectmethod*>(child)->MemberValue.get();
    if (child) AddTrendRows(*child, rows);
  }
}

}  // namespace

void CheckSuggestionAnswer(const String& answer, const String& url) {
  // Any <toplevel> start tag passes, even one with no suggestions inside.
  for (const TXmlPart& part : ReadXmlParts(answer))
    if (part.Kind == TXmlPartKind::StartTag && part.Name == u"toplevel") return;
  RaiseNothingFound(u"Suchvorschläge", url, u"Die Antwort ist keine Vorschlagsliste (XML mit <toplevel>).",
                    AnswerExcerpt(answer));
}

std::vector<String> SuggestionsOf(const String& answer) {
  std::vector<String> suggestions;
  for (const TXmlPart& part : ReadXmlParts(answer)) {
    if (part.Kind != TXmlPartKind::StartTag || part.Name != u"suggestion" || part.Parent != u"CompleteSuggestion")
      continue;
    if (const String* data = part.Attribute(u"data")) suggestions.push_back(*data);
  }
  return suggestions;
}

void CheckTrendAnswer(const String& answer, const String& url) {
  const std::unique_ptr<TqxJSONbase> root = JsonObjectOf(answer);
  if (!root)
    RaiseNothingFound(u"Trends", url, u"Die Antwort ist kein JSON-Objekt, also keine Trend-Tabelle.", AnswerExcerpt(answer));
  // A missing status or any other value passes; only "error" after trimming raises.
  if (AnswerFigure(*root, {u"status"}) != u"error") return;
  RaiseNothingFound(u"Trends", url, u"Der Dienst meldet einen Fehler statt einer Trend-Tabelle.",
                    ReportedError(*root, {u"errors"}, u"status: error", {u"reason", u"message", u"detailed_message"}));
}

std::vector<TTrendRow> TrendRowsOf(const String& answer) {
  std::vector<TTrendRow> rows;
  if (const std::unique_ptr<TqxJSONbase> root = JsonObjectOf(answer)) AddTrendRows(*root, rows);
  return rows;
}

void CheckActivityAnswer(const String& answer, const String& url) {
  const std::unique_ptr<TqxJSONbase> root = JsonObjectOf(answer);
  if (!root)
    RaiseNothingFound(u"Hashtags", url, u"Die Antwort ist kein JSON-Objekt, also keine Liste von Beiträgen.",
                      AnswerExcerpt(answer));
  // The mere presence of an "error" member raises, whatever its value.
  if (!static_cast<const TqxJSONobject&>(*root).MemberByName(u"error")) return;
  RaiseNothingFound(u"Hashtags", url, u"Der Dienst meldet einen Fehler statt einer Liste von Beiträgen.",
                    ReportedError(*root, {u"error"}, u"error", {u"code", u"message"}));
}
