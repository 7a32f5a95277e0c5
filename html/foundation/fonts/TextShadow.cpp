/*
 * Reads the first shadow of a text-shadow value. FirstShadowWords splits the value into words, and
 * each word is classed by its first character as a length or else as a colour. ReadTextShadow
 * turns the lengths into pixels and blends a translucent colour over the backdrop.
 */
#include "html/foundation/fonts/TextShadow.h"

#include <vector>

#include "html/foundation/css/Colours.h"
#include "html/foundation/css/Lengths.h"

namespace {
// The words of the first shadow: cut at blanks and at the first comma, neither counting
// inside parentheses (rgba(0, 0, 0, 0.5)).
std::vector<String> FirstShadowWords(const String& text) {
  std::vector<String> words;
  String word;
  int depth = 0;
  for (Char c : text) {
    // A comma outside parentheses ends the first shadow, so later shadows are never looked at.
    if (depth == 0 && c == u',') break;
    if (depth == 0 && (c == u' ' || c == u'\t' || c == u'\n' || c == u'\r')) {
      if (!word.empty()) words.push_back(std::move(word));
      word.clear();
      continue;
    }
    if (c == u'(') ++depth;
    else if (c == u')' && depth > 0) --depth;
    word += c;
  }
  if (!word.empty()) words.push_back(std::move(word));
  return words;
}

bool StartsLength(const String& word) {
  // FirstShadowWords pushes only non-empty words, so word[0] exists.
  const Char c = word[0];
  return (c >= u'0' && c <= u'9') || c == u'-' || c == u'+' || c == u'.';
}
}  // namespace

TTextShadow ReadTextShadow(const String& text, TColor textColour, TColor backdrop, int32_t em, int32_t ex) {
  std::vector<int32_t> lengths;
  bool coloured = false;
  TColor colour = textColour;
  uint8_t alpha = 255;
  for (const String& word : FirstShadowWords(text)) {
    long double number;
    String unit;
    if (StartsLength(word)) {
      // A fourth length rejects the whole value. SplitNumberUnit only tests that the word parses,
      // and the pixels come from LengthToPixels.
      if (lengths.size() == 3 || !SplitNumberUnit(word, number, unit)) return {};
      lengths.push_back(LengthToPixels(word, false, 0, 0, ex, em));
    } else if (coloured || !ParseColorText(word, false, colour, alpha)) {
      return {};  // "none", or a word that is no part of a shadow
    } else {
      coloured = true;
    }
  }
  // The third length (the blur) is read but never used.
  if (lengths.size() < 2 || alpha == 0 || (lengths[0] == 0 && lengths[1] == 0)) return {};
  if (alpha < 255) colour = BlendColour(colour, alpha, backdrop);
  return {colour, lengths[0], lengths[1]};
}
