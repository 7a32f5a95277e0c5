/*
 * Reads colour texts into TColor values, with red in the low byte, and an opacity. ParseColorText
 * trims and lower-cases the text and checks the one-entry cache in EngineSettings. It then picks
 * one reader: hsl() when "hsl" appears anywhere, otherwise a name from ColourNameList, rgb(), or
 * hexadecimal digits. rgb() and hsl() share SplitComponents and AlphaOf. RgbFromHsl also serves
 * callers directly, and BlendColour flattens a colour and its opacity over a background.
 */
#include "html/foundation/css/Colours.h"

#include <algorithm>
#include <cmath>

#include "html/foundation/css/Lengths.h"
#include "html/foundation/globals/EngineGlobals.h"
#include "html/foundation/globals/EngineSettings.h"
#include "html/foundation/globals/TextHelpers.h"
#include "platform/rtl/HexDigits.h"
#include "platform/rtl/IntConvert.h"

namespace {

// A binary search over the sorted list from ColourNameList. Only an exact match of the whole
// lowered text counts.
bool FindName(const String& lowered, TColor& colour) {
  const auto& list = ColourNameList();
  auto it = std::lower_bound(list.begin(), list.end(), lowered,
                             [](const auto& row, const String& key) { return row.first < key; });
  if (it == list.end() || it->first != lowered) return false;
  colour = it->second;
  return true;
}

// Cuts "(a, b, c[, alpha])" into its three components and the alpha text (empty when none);
// false without brackets.
bool SplitComponents(const String& text, String parts[3], String& alphaText) {
  // Uses the first '(' and the first ')'. When ')' comes first, the inner text is empty and all
  // three parts come out empty, yet the call still succeeds.
  const size_t open = text.find(u'(');
  const size_t close = text.find(u')');
  if (open == String::npos || close == String::npos) return false;
  String rest = close > open ? text.substr(open + 1, close - open - 1) : String();
  // Looks at no more than 255 units of the inner text.
  rest = TrimText(rest.substr(0, 255));
  // Each of the first two parts ends at a comma. When there is no comma, the part is cleared and
  // rest stays whole for the next part. Example: "(10, 20%, 30, 0.5)" gives "10", "20%", "30" and
  // alpha "0.5".
  for (int k = 0; k < 2; ++k) {
    const size_t comma = rest.find(u',');
    if (comma == String::npos) {
      parts[k].clear();
    } else {
      parts[k] = TrimText(rest.substr(0, comma));
      rest = TrimText(rest.substr(comma + 1));
    }
  }
  const size_t comma = rest.find(u',');
  parts[2] = TrimText(comma == String::npos ? rest : rest.substr(0, comma));
  alphaText = comma == String::npos ? String() : TrimText(rest.substr(comma + 1));
  return true;
}

// The opacity of an alpha text: a fraction of 1 or a percentage, limited to 0..255; opaque
// when there is none or it cannot be read.
uint8_t AlphaOf(const String& text) {
  if (text.empty()) return 255;
  String number = text;
  long double whole = 1;
  // A percentage divides by 100 instead of 1. Both "50%" and "0.5" give 127.5, which RoundToInt32
  // rounds half to even, giving 128.
  if (const size_t percent = number.find(u'%'); percent != String::npos) {
    number.erase(percent, 1);
    whole = 100;
  }
  long double n;
  String unit;
  // A number followed by anything, such as "0.5px", or text with no number, reads as opaque.
  if (!SplitNumberUnit(TrimText(number), n, unit) || !unit.empty()) return 255;
  return static_cast<uint8_t>(std::clamp(RoundToInt32(n * 255 / whole, 0), 0, 255));
}

int RgbComponent(const String& part) {
  int value;
  const size_t percent = part.find(u'%');
  if (percent != String::npos) {
    String number = part;
    number.erase(percent, 1);
    long double n;
    String unit;
    // "50%" gives 50 * 2.55 = 127.5, which rounds to 128. A percentage that is not a plain number
    // gives 0. Texts without '%' go through StrToIntDef with 0 as the default.
    value = SplitNumberUnit(TrimText(number), n, unit) && unit.empty() ? RoundToInt32(n * 2.55L, 0) : 0;
  } else {
    value = StrToIntDef(part, 0);
  }
  return std::clamp(value, 0, 255);
}

int HslPercent(const String& part) {
  String number = part;
  const size_t percent = number.find(u'%');
  if (percent != String::npos) number.erase(percent, 1);
  // The '%' sign is optional. Any result outside 0..100 is clamped.
  return std::clamp(StrToIntDef(TrimText(number), 0), 0, 100);
}

bool ReadRgb(const String& text, TColor& colour, uint8_t& alpha) {
  String parts[3], alphaText;
  if (!SplitComponents(text, parts, alphaText)) return false;
  // Red goes in the low byte and blue in the third, the same order ColourNameList builds for
  // names.
  colour = RgbComponent(parts[0]) + 256 * RgbComponent(parts[1]) + 65536 * RgbComponent(parts[2]);
  alpha = AlphaOf(alphaText);
  return true;
}

bool ReadHsl(const String& text, TColor& colour, uint8_t& alpha) {
  String parts[3], alphaText;
  if (!SplitComponents(text, parts, alphaText)) return false;
  alpha = AlphaOf(alphaText);
  // The remainder is negative for negative hues, so it is wrapped: "-30" gives -30, then 330.
  int hue = StrToIntDef(parts[0], 0) % 360;
  if (hue < 0) hue += 360;
  colour = RgbFromHsl(hue, HslPercent(parts[1]), HslPercent(parts[2]));
  return true;
}

// Takes the text by value because it strips characters from it.
bool ReadHex(String text, bool hashRequired, TColor& colour) {
  bool hadHash = false;
  // Drops everything up to and including the last '#', so "##abc" leaves "abc".
  for (size_t hash; (hash = text.find(u'#')) != String::npos;) {
    text.erase(0, hash + 1);
    hadHash = true;
  }
  if (!hadHash && hashRequired) return false;
  text = TrimText(text);
  // Up to three digits are each doubled: "f0c" becomes "ff00cc". An empty text stays empty and
  // fails below.
  if (text.size() <= 3) {
    String doubled;
    for (Char c : text) doubled.append(2, c);
    text = doubled;
  }
  // Four to eight digits are accepted, but only the low 24 bits are used: "12345678" gives red
  // 0x34, green 0x56, blue 0x78.
  if (text.empty() || text.size() > 8) return false;
  uint32_t number = 0;
  for (Char c : text) {
    const int digit = HexDigitValue(c);
    if (digit < 0) return false;
    number = number * 16 + static_cast<uint32_t>(digit);
  }
  const uint32_t r = (number >> 16) & 0xFF, g = (number >> 8) & 0xFF, b = number & 0xFF;
  // Only colours read from hexadecimal digits carry PaletteRGBFlag. Names, rgb() and hsl() do not.
  colour = static_cast<TColor>(r | (g << 8) | (b << 16)) | PaletteRGBFlag;
  return true;
}

// Wraps h into 0..1 once. The callers pass values between -1/3 and 4/3, so one step is enough.
double HueChannel(double m1, double m2, double h) {
  if (h < 0) h += 1;
  if (h > 1) h -= 1;
  if (h * 6 < 1) return m1 + (m2 - m1) * h * 6;
  if (h * 2 < 1) return m2;
  if (h * 3 < 2) return m1 + (m2 - m1) * (2.0 / 3 - h) * 6;
  return m1;
}
}  // namespace

// Example: hue 0, saturation 100, lightness 50 gives m2 = 1 and m1 = 0. Red (h = 1/3) takes m2 for
// 255, green (h = 0) gives 0, and blue (h = 2/3) falls to m1 for 0. The result is pure red.
TColor RgbFromHsl(int hue, int saturation, int lightness) {
  const double h = hue / 360.0, s = saturation / 100.0, l = lightness / 100.0;
  auto channel = [](double v) { return static_cast<int>(std::nearbyint(v * 255)); };
  // No saturation means grey. Lightness 50 gives 127.5, which rounds half to even under the
  // default rounding mode, giving 128.
  if (s == 0) {
    const int grey = channel(l);
    return grey + 256 * grey + 65536 * grey;
  }
  const double m2 = l <= 0.5 ? l * (s + 1) : l + s - l * s;
  const double m1 = l * 2 - m2;
  return channel(HueChannel(m1, m2, h + 1.0 / 3)) + 256 * channel(HueChannel(m1, m2, h)) +
         65536 * channel(HueChannel(m1, m2, h - 1.0 / 3));
}

// Discards the opacity.
bool ParseColorText(const String& text, bool hashRequired, TColor& colour) {
  uint8_t alpha;
  return ParseColorText(text, hashRequired, colour, alpha);
}

bool ParseColorText(const String& text, bool hashRequired, TColor& colour, uint8_t& alpha) {
  const String lowered = LowerCaseText(TrimText(text));
  if (lowered.empty()) return false;
  TColourParseCache& cache = EngineSettings().ColourCache;
  // A hit needs the same lowered text as the last successful parse. When hashRequired is set, a
  // cached result that was bare hexadecimal digits is not reused, so ReadHex can reject it again.
  if (lowered == cache.Text && !(hashRequired && cache.NeedsNoHash)) {
    colour = cache.Colour;
    alpha = cache.Alpha;
    return true;
  }
  TColor result = 0;
  uint8_t opacity = 255;
  bool ok;
  // "hsl" anywhere in the text wins, which covers "hsla" too. SplitComponents then starts at the
  // '(', so the "a" before it is ignored.
  if (const size_t hsl = lowered.find(u"hsl"); hsl != String::npos) {
    ok = ReadHsl(lowered.substr(hsl + 3), result, opacity);
  } else {
    const size_t rgb = lowered.find(u"rgb");
    // Names are tried only when there is no "rgb" and no leading '#'. A text that is not a name
    // falls to ReadHex, so "abc" reads as aabbcc when hashRequired is not set.
    if (rgb == String::npos && lowered[0] != u'#' && FindName(lowered, result)) ok = true;
    else if (rgb != String::npos) ok = ReadRgb(lowered.substr(rgb + 3), result, opacity);
    else ok = ReadHex(lowered, hashRequired, result);
  }
  // On failure, colour, alpha and the cache are all left as they were.
  if (!ok) return false;
  cache.Text = lowered;
  cache.Colour = result;
  cache.Alpha = opacity;
  alpha = opacity;
  // Marks bare hexadecimal results, meaning texts with no '#' or '(' that are not names. FindName
  // may write result here, so colour is taken from the cache instead.
  cache.NeedsNoHash = lowered.find_first_of(u"#(") == String::npos && !FindName(lowered, result);
  colour = cache.Colour;
  return true;
}

// Works per byte as (top * alpha + bottom * (255 - alpha) + 127) / 255. Example: top 255, bottom
// 0, alpha 128 gives 32767 / 255, which is 128.
TColor BlendColour(TColor colour, uint8_t alpha, TColor beneath) {
  const COLORREF over = ColorToRGB(colour), under = ColorToRGB(beneath);
  TColor result = 0;
  for (int shift = 0; shift <= 16; shift += 8) {
    const int top = static_cast<int>((over >> shift) & 0xFF), bottom = static_cast<int>((under >> shift) & 0xFF);
    result |= ((top * alpha + bottom * (255 - alpha) + 127) / 255) << shift;
  }
  return result;
}
