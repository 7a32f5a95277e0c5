#include "app/TextWords.h"

#include "platform/rtl/Unicode.h"

namespace {

// A character of the text and where its first UTF-16 unit stands.
struct TTextChar {
  char32_t c;
  size_t at;
};

using TTextChars = std::vector<TTextChar>;

// Characters that show nothing inside a word and take no part in it: the soft hyphen, the
// zero-width space, the zero-width (non-)joiner, the word joiner and the zero-width no-break
// space. Text copied from web pages carries them ("Bröt\u00ADchen").
bool IsInvisibleInWord(char32_t c) {
  return c == U'\u00AD' || (c >= U'\u200B' && c <= U'\u200D') || c == U'\u2060' || c == U'\uFEFF';
}

// Superscript and subscript digits belong to their word ("m²", "CO₂").
bool IsRaisedOrLoweredDigit(char32_t c) {
  return c == U'\u00B2' || c == U'\u00B3' || c == U'\u00B9' || c == U'\u2070' || (c >= U'\u2074' && c <= U'\u2079') ||
         (c >= U'\u2080' && c <= U'\u2089');
}

// A character of a word: a letter, mark, digit or underscore, or a raised or lowered digit.
bool IsWordPart(char32_t c) { return IsWordCharacter(c) || IsRaisedOrLoweredDigit(c); }

// Between two word characters these keep the word whole: hyphens and apostrophes.
bool IsWordJoiner(char32_t c) { return c == U'-' || c == U'\u2010' || c == U'\u2011' || c == U'\'' || c == U'\u2019'; }

// Between two digits these keep the number whole.
bool IsNumberJoiner(char32_t c) { return c == U',' || c == U'.' || c == U':'; }

// The signs of German gender forms ("Bäcker*innen", "Bäcker:innen").
bool IsGenderSign(char32_t c) { return c == U'*' || c == U':'; }

// Whether the gender ending "in" ("innen", "innenschaft") starts at i.
bool IsGenderEndingAt(const TTextChars& cs, size_t i, size_t end) {
  return i + 1 < end && cs[i].c == U'i' && cs[i + 1].c == U'n';
}

bool IsDigitPoint(const TTextChars& cs, size_t i) {
  return cs[i].c == U'.' && IsDecimalDigit(cs[i - 1].c) && IsDecimalDigit(cs[i + 1].c);
}

// Parts of letters, digits and hyphens joined by points, the last of small letters only.
bool IsHostName(const TTextChars& cs, size_t begin, size_t end) {
  size_t lastPart = begin;
  for (size_t i = begin; i < end; ++i) {
    const char32_t c = cs[i].c;
    if (c == U'.')
      lastPart = i + 1;
    else if (!IsLetter(c) && !IsDecimalDigit(c) && c != U'-')
      return false;
  }
  if (lastPart == begin || end - lastPart < 2) return false;
  for (size_t i = lastPart; i < end; ++i)
    if (!IsLetter(cs[i].c) || IsUpperCase(cs[i].c)) return false;
  return true;
}

// Single letters joined by points ("z.B", "u.a", "z").
bool IsLetterAbbreviation(const TTextChars& cs, size_t begin, size_t end) {
  for (size_t i = begin; i < end; i += 2) {
    if (!IsLetter(cs[i].c)) return false;
    if (i + 1 < end && cs[i + 1].c != U'.') return false;
  }
  return true;
}

class TWordCollector {
 public:
  TWordCollector(const String& text, const TTextChars& cs, std::vector<String>& words)
      : text_(text), cs_(cs), words_(words) {}

  // The words between two white spaces.
  void AddWordsOf(size_t begin, size_t end) {
    size_t k = begin;
    while (k < end) {
      if (!IsWordPart(cs_[k].c)) {
        ++k;
        continue;
      }
      // Word characters and the joiners that stand between two of them.
      const size_t start = k++;
      bool letterPoints = false;  // points that only a host name or an abbreviation keeps
      while (k < end) {
        const char32_t c = cs_[k].c;
        if (IsWordPart(c)) {
          ++k;
          continue;
        }
        if (k + 1 >= end || !IsWordPart(cs_[k + 1].c)) break;
        const bool betweenDigits = IsDecimalDigit(cs_[k - 1].c) && IsDecimalDigit(cs_[k + 1].c);
        const bool genderForm = IsGenderSign(c) && IsLetter(cs_[k - 1].c) && IsGenderEndingAt(cs_, k + 1, end);
        if (!IsWordJoiner(c) && !(IsNumberJoiner(c) && betweenDigits) && !genderForm && c != U'.') break;
        letterPoints = letterPoints || (c == U'.' && !betweenDigits);
        k += 2;
      }
      if (!letterPoints || IsHostName(cs_, start, k) || IsLetterAbbreviation(cs_, start, k)) {
        Add(start, k, end);
        continue;
      }
      size_t part = start;
      for (size_t i = start; i < k; ++i)
        if (cs_[i].c == U'.' && !IsDigitPoint(cs_, i)) {
          Add(part, i, end);
          part = i + 1;
        }
      Add(part, k, end);
    }
  }

 private:
  // The characters [begin, end) as a word, with the point after them when they are an
  // abbreviation; nothing when they hold no letter or digit (an underscore alone).
  void Add(size_t begin, size_t end, size_t chunkEnd) {
    bool letterOrDigit = false;
    for (size_t i = begin; i < end && !letterOrDigit; ++i)
      letterOrDigit = IsLetter(cs_[i].c) || IsDecimalDigit(cs_[i].c);
    if (!letterOrDigit) return;
    if (end < chunkEnd && cs_[end].c == U'.' && IsLetterAbbreviation(cs_, begin, end)) ++end;
    const size_t to = end < cs_.size() ? cs_[end].at : text_.size();
    words_.push_back(text_.substr(cs_[begin].at, to - cs_[begin].at));
  }

  const String& text_;
  const TTextChars& cs_;
  std::vector<String>& words_;
};

}  // namespace

std::vector<String> WordsOfText(const String& shown) {
  String text;
  text.reserve(shown.size());
  for (size_t i = 0, units = 1; i < shown.size(); i += units)
    if (!IsInvisibleInWord(CodePointAt(shown, i, units))) text.append(shown, i, units);
  TTextChars cs;
  cs.reserve(text.size());
  for (size_t i = 0, units = 1; i < text.size(); i += units) cs.push_back({CodePointAt(text, i, units), i});

  std::vector<String> words;
  TWordCollector collector(text, cs, words);
  size_t i = 0;
  while (i < cs.size()) {
    if (IsWhiteSpace(cs[i].c)) {
      ++i;
      continue;
    }
    size_t end = i + 1;
    while (end < cs.size() && !IsWhiteSpace(cs[end].c)) ++end;
    collector.AddWordsOf(i, end);
    i = end;
  }
  return words;
}
