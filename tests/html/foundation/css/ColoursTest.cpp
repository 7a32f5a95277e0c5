/*
 * Tests colour text parsing, the keyword table, opacity, blending and HSL conversion. Colours are
 * packed with red in the low byte, as Rgb builds them. Parse and Rejects seed the output with a
 * sentinel so a rejection can be shown to leave it untouched. Parse results are cached, so the
 * tests that depend on the cache open ScopedEngineSettings to start it empty.
 */
#include "html/foundation/css/Colours.h"

#include <QColor>
#include <gtest/gtest.h>

#include "platform/rtl/Unicode.h"

#include "html/foundation/globals/EngineGlobals.h"
#include "html/foundation/globals/EngineSettings.h"

namespace {
// Rgb(0, 0x11, 0x22) is 0x221100.
TColor Rgb(int r, int g, int b) { return r + 256 * g + 65536 * b; }

TColor Parse(const String& text, bool hash = false) {
  // A failed parse shows up as a test failure here, and the sentinel is returned.
  TColor c = 0x7777777;
  EXPECT_TRUE(ParseColorText(text, hash, c)) << StringToUtf8(text);
  return c;
}
bool Rejects(const String& text, bool hash = false) {
  TColor c = 0x7777777;
  const bool ok = ParseColorText(text, hash, c);
  return !ok && c == 0x7777777;
}

// Every keyword agrees with Qt's SVG colour table, which holds the CSS Color 3 keywords.
TEST(Colours, KeywordsMatchQtTable) {
  int keywords = 0;
  for (const auto& [name, value] : ColourNameList()) {
    // The count below covers only the plain RGB keywords that remain.
    if (value < 0 || value == clNone) continue;  // system colours and transparent
    const QColor q = QColor::fromString(QString::fromStdU16String(name));
    ASSERT_TRUE(q.isValid()) << StringToUtf8(name);
    EXPECT_EQ(value, Rgb(q.red(), q.green(), q.blue())) << StringToUtf8(name);
    ++keywords;
  }
  // The count pins the table size, so adding or removing a keyword fails.
  EXPECT_EQ(keywords, 147);
}

TEST(Colours, Texts) {
  // Hex forms, with or without "#", carry PaletteRGBFlag; keywords and rgb()/hsl() forms do not.
  // Hue wraps, so 480 and -240 both mean 120, and 50% of 255 is 127.5, which becomes 128.
  const int flag = PaletteRGBFlag;
  struct {
    const char16_t* Text;
    bool Hash;
    TColor Expected;
  } cases[] = {
      {u"Red", false, Rgb(255, 0, 0)},
      {u"  RED  ", false, Rgb(255, 0, 0)},
      {u"#f00", false, Rgb(255, 0, 0) | flag},
      {u"f00", false, Rgb(255, 0, 0) | flag},
      {u"#ff0000", true, Rgb(255, 0, 0) | flag},
      {u"#12", false, Rgb(0, 0x11, 0x22) | flag},
      {u"rgb(255, 0, 0)", false, Rgb(255, 0, 0)},
      {u"rgb(100%,0%,0%)", false, Rgb(255, 0, 0)},
      {u"rgb(50%,0,0)", false, Rgb(128, 0, 0)},  // 127.5 rounds to even
      {u"rgb(300,-5,0)", false, Rgb(255, 0, 0)},
      {u"rgba(0,0,255,0.5)", false, Rgb(0, 0, 255)},
      {u"rgb(1 2 3)", false, 0},
      {u"hsl(120, 100%, 50%)", false, Rgb(0, 255, 0)},
      {u"hsl(480,100%,50%)", false, Rgb(0, 255, 0)},
      {u"hsl(-240,100%,50%)", false, Rgb(0, 255, 0)},
      {u"hsl(0,0%,50%)", false, Rgb(128, 128, 128)},
      {u"hsla(240,100%,25%,0.3)", false, Rgb(0, 0, 128)},
      {u"transparent", false, clNone},
      {u"buttonface", false, static_cast<TColor>(0xFF00000F)},
      {u"AppWorkspace", false, static_cast<TColor>(0xFF00000C)},
      {u"hightlighttext", false, static_cast<TColor>(0xFF00000E)},
      {u"aqua", true, Rgb(0, 255, 255)},
  };
  // The output is reset for each case so one case cannot pass on another's value.
  for (const auto& c : cases) {
    TColor colour = 0;
    EXPECT_TRUE(ParseColorText(c.Text, c.Hash, colour)) << StringToUtf8(c.Text);
    EXPECT_EQ(colour, c.Expected) << StringToUtf8(c.Text);
  }
  EXPECT_EQ(Parse(u"cyan"), Parse(u"aqua"));
  EXPECT_EQ(Parse(u"magenta"), Parse(u"fuchsia"));
}

TEST(Colours, NonColours) {
  // "f00" is accepted without a hash only when none is required.
  EXPECT_TRUE(Rejects(u"f00", true));
  EXPECT_TRUE(Rejects(u"highlighttext"));
  EXPECT_TRUE(Rejects(u"#ggg"));
  EXPECT_TRUE(Rejects(u"#123456789"));
  EXPECT_TRUE(Rejects(u"rgb 1,2,3"));
  // A successful parse between the rejections shows that earlier failures leave nothing behind.
  Parse(u"hsl(10,10%,10%)");
  EXPECT_TRUE(Rejects(u""));
  EXPECT_TRUE(Rejects(u"   "));
}

// A text cached as digits without "#" is still no colour when a hash is required.
TEST(Colours, CacheHonoursHashRequired) {
  // Caching "abc" from a hashless parse must not let a hash-required lookup accept it, and the
  // later "#abc" result is the one plain "abc" then returns.
  ScopedEngineSettings settings;  // an empty colour cache
  Parse(u"abc");
  EXPECT_TRUE(Rejects(u"abc", true));
  Parse(u"#abc", true);
  EXPECT_EQ(Parse(u"abc"), Rgb(0xaa, 0xbb, 0xcc) | PaletteRGBFlag);
}

// The opacity of rgba() and hsla(), as a fraction or a percentage; every other form, and an
// unreadable alpha, is opaque. The cache answers the opacity too.
TEST(Colours, Opacity) {
  // The alpha is the fraction times 255 and rounded: 0.031 gives 7.9, so 8; 0.4 gives 102. Values
  // above 1 become 255, negative ones 0, and text such as "x" 255.
  ScopedEngineSettings settings;
  struct {
    const char16_t* Text;
    TColor Colour;
    int Alpha;
  } cases[] = {
      {u"rgba(0,0,0,0.031)", Rgb(0, 0, 0), 8},
      {u"rgba(255, 0, 0, 0.5)", Rgb(255, 0, 0), 128},
      {u"rgba(255,0,0,50%)", Rgb(255, 0, 0), 128},
      {u"rgba(1,2,3,0)", Rgb(1, 2, 3), 0},
      {u"rgba(1,2,3,1.5)", Rgb(1, 2, 3), 255},
      {u"rgba(1,2,3,-1)", Rgb(1, 2, 3), 0},
      {u"rgba(1,2,3,x)", Rgb(1, 2, 3), 255},
      {u"rgb(1,2,3)", Rgb(1, 2, 3), 255},
      {u"hsla(240,100%,25%,0.4)", Rgb(0, 0, 128), 102},
      {u"red", Rgb(255, 0, 0), 255},
      {u"#00f", Rgb(0, 0, 255) | PaletteRGBFlag, 255},
  };
  for (const auto& c : cases)
    for (int pass = 0; pass < 2; ++pass) {  // parsed, then from the cache
      TColor colour = 0;
      // Seeded with 99 so a call that never writes alpha fails.
      uint8_t alpha = 99;
      EXPECT_TRUE(ParseColorText(c.Text, false, colour, alpha)) << StringToUtf8(c.Text);
      EXPECT_EQ(colour, c.Colour) << StringToUtf8(c.Text);
      EXPECT_EQ(alpha, c.Alpha) << StringToUtf8(c.Text) << " pass " << pass;
    }
}

// Each channel is colour times alpha plus beneath times (255 - alpha), over 255 and rounded: white
// at 128 over blue 128 gives 128 + 128·127/255 = 191.75, so 192. Alpha 255 gives the colour and 0
// gives what lies beneath.
TEST(Colours, BlendOverWhatLiesBeneath) {
  struct {
    TColor Colour;
    int Alpha;
    TColor Beneath, Expected;
  } cases[] = {
      {Rgb(0, 0, 0), 8, Rgb(255, 255, 255), Rgb(247, 247, 247)},
      {Rgb(255, 0, 0), 128, Rgb(255, 255, 255), Rgb(255, 127, 127)},
      {Rgb(255, 255, 255), 128, Rgb(0, 0, 128), Rgb(128, 128, 192)},
      {Rgb(10, 20, 30), 255, Rgb(200, 200, 200), Rgb(10, 20, 30)},
      {Rgb(10, 20, 30), 0, Rgb(200, 100, 50), Rgb(200, 100, 50)},
      // Palette flags and system colours are resolved first.
      {Rgb(0, 0, 0) | PaletteRGBFlag, 255, Rgb(1, 1, 1), Rgb(0, 0, 0)},
      {static_cast<TColor>(0xFF000005), 0, static_cast<TColor>(0xFF000005),
       static_cast<TColor>(ColorToRGB(static_cast<TColor>(0xFF000005)))},
  };
  for (const auto& c : cases)
    EXPECT_EQ(BlendColour(c.Colour, static_cast<uint8_t>(c.Alpha), c.Beneath), c.Expected)
        << std::hex << c.Colour << " alpha " << std::dec << c.Alpha;
}

// Arguments are hue in degrees, then saturation and lightness in percent.
TEST(Colours, RgbFromHslPrimaries) {
  EXPECT_EQ(RgbFromHsl(0, 100, 50), Rgb(255, 0, 0));
  EXPECT_EQ(RgbFromHsl(240, 100, 50), Rgb(0, 0, 255));
  EXPECT_EQ(RgbFromHsl(60, 100, 75), Rgb(255, 255, 128));  // 127.5 -> 128 via 0.75 arithmetic
  EXPECT_EQ(RgbFromHsl(0, 0, 100), Rgb(255, 255, 255));
}
}  // namespace
