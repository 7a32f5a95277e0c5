// The canvas's operators and text state as they appear in the content stream.
#include <gtest/gtest.h>

#include <functional>

#include "pdf/document/PdfDocument.h"
#include "pdf/objects/PdfExceptions.h"
#include "tests/pdf/PdfTestTools.h"

namespace {

std::vector<String> OperatorFamilies() { return {u"Arial", u"Courier New", u"DejaVu Sans", u"Times New Roman"}; }

// Fixture with one open page and stream compression turned off, using the families from
// OperatorFamilies.
class CanvasTest : public testing::Test {
 protected:
  CanvasTest() : doc_(false, 0, false, FixedPdfEnvironment(OperatorFamilies())) {
    doc_.CompressStreams = false;
    doc_.AddPage();
  }
  std::string Content() { return doc_.Canvas().Contents()->Writer().ContentText(); }
  TPdfCanvas& C() { return doc_.Canvas(); }
  TPdfDocument doc_;
};

// Colours are read with red in the low byte, so 0x0000FF gives 1 0 0 rg. A dash whose first length
// is 0 is written as solid, like an empty one. cm prints two decimals, while m, l and c drop
// trailing zeros. Repeating Tw or Tz with the same value writes it once, including 100 Tz on a
// page that never set it.
TEST_F(CanvasTest, OperatorsWriteTheirExactText) {
  struct Case {
    const char* name;
    std::function<void(TPdfCanvas&)> draw;
    const char* expected;
  } cases[] = {
      {"q", [](TPdfCanvas& c) { c.SaveState(); }, "q\n"},
      {"cm", [](TPdfCanvas& c) { c.ConcatToCTM(1, 0, 0, 1, 10.5, -3, 2); }, "1.00 0.00 0.00 1.00 10.50 -3.00 cm\n"},
      {"dash", [](TPdfCanvas& c) { c.SetDash({4, 1}, 2); }, "[4 1 ] 2 d\n"},
      {"solid dash, empty", [](TPdfCanvas& c) { c.SetDash({}, 0); }, "[] 0 d\n"},
      {"solid dash, first 0", [](TPdfCanvas& c) { c.SetDash({0, 3}, 0); }, "[] 0 d\n"},
      {"w", [](TPdfCanvas& c) { c.SetLineWidth(0.75); }, "0.75 w\n"},
      {"m l c", [](TPdfCanvas& c) { c.MoveTo(1, 2); c.LineTo(3.25, 4); c.CurveTo(1, 2, 3, 4, 5, 6); },
       "1 2 m\n3.25 4 l\n1 2 3 4 5 6 c\n"},
      {"re h n S f B W", [](TPdfCanvas& c) { c.AppendRectangle(0, 0, 10, 20); c.ClosePath(); c.EndPath(); c.Stroke(); c.Fill(); c.FillStroke(); c.ClipToPath(); },
       "0 0 10 20 re\nh\nn\nS\nf\nB\nW\n"},
      {"colours", [](TPdfCanvas& c) { c.SetFillColor(0x0000FF); c.SetStrokeColor(0xFF0000); }, "1 0 0 rg\n0 0 1 RG\n"},
      {"Tm T*", [](TPdfCanvas& c) { c.SetTextMatrix(1, 0, 0, 1, 72, 700); c.MoveToNextLine(); }, "1 0 0 1 72 700 Tm\nT*\n"},
      {"Tw once", [](TPdfCanvas& c) { c.SetWordSpace(2); c.SetWordSpace(2); }, "2 Tw\n"},
      {"Tz 100 on a fresh page, once", [](TPdfCanvas& c) { c.SetHorizontalScaling(100); c.SetHorizontalScaling(100); }, "100 Tz\n"},
      {"Tf op", [](TPdfCanvas& c) { c.SetFontAndSizeOp("F3", 9); }, "/F3 9 Tf\n"},
  };
  for (const Case& k : cases) {
    // Each case gets its own document, so its expected text starts from an empty page and no value
    // left by another case can stop an operator being written.
    TPdfDocument doc(false, 0, false, FixedPdfEnvironment());
    doc.AddPage();
    k.draw(doc.Canvas());
    EXPECT_EQ(doc.Canvas().Contents()->Writer().ContentText(), k.expected) << k.name;
  }
}

// Before AddPage the drawing calls write nothing and SelectFont still returns a font, but GetPage
// raises.
TEST_F(CanvasTest, WithoutAPageNothingIsWrittenAndGetPageRaises) {
  TPdfDocument doc(false, 0, false, FixedPdfEnvironment(OperatorFamilies()));
  doc.Canvas().MoveTo(1, 1);
  doc.Canvas().SaveState();
  EXPECT_EQ(doc.Canvas().SelectFont("Arial", 0, 9) != nullptr, true);
  EXPECT_THROW(doc.Canvas().GetPage(), EPdfInvalidOperation);
}

// A word space of -1 and scaling of 5 or 301 are refused with nothing written, while 50 and 100
// pass elsewhere in this file.
TEST_F(CanvasTest, RefusedValuesRaiseAndWriteNothing) {
  EXPECT_THROW(C().SetWordSpace(-1), EPdfInvalidValue);
  EXPECT_THROW(C().SetHorizontalScaling(5), EPdfInvalidValue);
  EXPECT_THROW(C().SetHorizontalScaling(301), EPdfInvalidValue);
  EXPECT_EQ(Content(), "");
}

// Here regular Arial is F0 and bold Arial is F1. Q brings back the state saved by q, so regular
// Arial is in force again and writes nothing. Bold and word space 1, set only inside q, are
// written again. A new page forgets the font, so F0 is written once more and Content shows only
// that page's stream.
TEST_F(CanvasTest, FontIsWrittenOncePerPageAndAgainAfterARestore) {
  C().SelectFont("Arial", 0, 9);
  C().SelectFont("Arial", 0, 9);
  C().SaveState();
  C().SelectFont("Arial", fsBold, 9);
  C().SetWordSpace(1);
  C().RestoreState();
  C().SelectFont("Arial", 0, 9);        // in force again after Q: nothing written
  C().SelectFont("Arial", fsBold, 9);  // undone by Q: written again
  C().SetWordSpace(1);
  EXPECT_EQ(Content(), "/F0 9 Tf\nq\n/F1 9 Tf\n1 Tw\nQ\n/F1 9 Tf\n1 Tw\n");
  doc_.AddPage();
  C().SelectFont("Arial", 0, 9);
  EXPECT_EQ(Content(), "/F0 9 Tf\n");
}

// FontIndex is one-based into TrueTypeFontNames. An unmatched name falls to the
// SetFallbackFontIndex family, or to Courier New when fixed pitch is asked. An installed family
// such as Times New Roman keeps its own face even with fixed pitch.
TEST_F(CanvasTest, SubstitutionChain) {
  struct Case {
    const char* asked;
    bool fixedPitch;
    const char* family;
  } cases[] = {
      {"helveticaNeue", false, "Arial"},          {"Courier Std", false, "Courier New"},
      {"TIMES Roman", false, "Times New Roman"},  {"No Such Family", false, "DejaVu Sans"},
      {"No Such Family", true, "Courier New"},    {"Times New Roman", true, "Times New Roman"},
  };
  for (const Case& k : cases) {
    TPdfDocument doc(false, 0, false, FixedPdfEnvironment(OperatorFamilies()));
    doc.SetFallbackFontIndex(doc.FindTrueTypeFont("DejaVu Sans"));
    doc.AddPage();
    auto* font = doc.Canvas().SelectFont(k.asked, 0, 10, -1, -1, k.fixedPitch);
    ASSERT_NE(font, nullptr) << k.asked;
    EXPECT_EQ(doc.TrueTypeFontNames()[static_cast<size_t>(font->FontIndex - 1)], k.family) << k.asked;
  }
  // Without a fallback family, "Arial".
  auto* font = C().SelectFont("No Such Family", 0, 10);
  EXPECT_EQ(doc_.TrueTypeFontNames()[static_cast<size_t>(font->FontIndex - 1)], "Arial");
  // With no family installed at all there is no font.
  TPdfDocument bare(false, 0, false, FixedPdfEnvironment({}));
  bare.AddPage();
  EXPECT_EQ(bare.Canvas().SelectFont("Arial", 0, 10), nullptr);
}

TEST_F(CanvasTest, StandardFontsReplaceTheWindowsFamilies) {
  doc_.SubstituteStandardFonts = true;
  struct Case {
    const char* asked;
    uint8_t style;
    const char* baseFont;
  } cases[] = {{"Arial", 0, "Helvetica"},           {"helvetica", fsBold | fsItalic, "Helvetica-BoldOblique"},
               {"Times New Roman", 0, "Times-Roman"}, {"Times", fsItalic, "Times-Italic"},
               {"Times", fsBold | fsItalic, "Times-BoldItalic"}, {"Courier New", fsBold, "Courier-Bold"}};
  for (const Case& k : cases) {
    TPdfFont* font = C().SelectFont(k.asked, k.style, 12);
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(font->Name, k.baseFont);
    // Asking again for the same name and style returns the same font object.
    EXPECT_EQ(C().SelectFont(k.asked, k.style, 12), font) << "one font per name";
  }
}

// Standard Courier glyphs are 600/1000 em wide, so each is 6 at size 10. "a b" is 18 plus one word
// space of 2, while the trailing space in "ab " adds no word space. Scaling to 50 % halves "ab"
// from 12 to 6.
TEST_F(CanvasTest, TextWidthWithSpacing) {
  doc_.SubstituteStandardFonts = true;
  C().SelectFont("Courier", 0, 10);
  C().SetWordSpace(2);
  EXPECT_FLOAT_EQ(C().MeasureText("a b"), 18 + 2);
  EXPECT_FLOAT_EQ(C().MeasureText("ab "), 18);
  C().SetHorizontalScaling(50);
  EXPECT_FLOAT_EQ(C().MeasureText("ab"), 6);
}

// The ellipse's centre is (50, 25) and its radii are 50 and 25. Each quarter is one Bézier curve
// with control points about 0.5523 radius from its end: 50 - 27.61 = 22.39 and 25 - 13.81 = 11.19.
// The round rectangle's corner radii are 10 and 5, half of 20 and 10, and only its path ends with
// h.
TEST_F(CanvasTest, EllipseAndRoundRectAreClosedBezierPaths) {
  C().Ellipse(0, 0, 100, 50);
  C().RoundRect(0, 0, 100, 50, 20, 10);
  EXPECT_EQ(Content(),
            "0 25 m\n0 11.19 22.39 0 50 0 c\n77.61 0 100 11.19 100 25 c\n100 38.81 77.61 50 50 50 c\n"
            "22.39 50 0 38.81 0 25 c\n"
            "10 0 m\n90 0 l\n95.52 0 100 2.24 100 5 c\n100 45 l\n100 47.76 95.52 50 90 50 c\n10 50 l\n"
            "4.48 50 0 47.76 0 45 c\n0 5 l\n0 2.24 4.48 0 10 0 c\nh\n");
}

// x is scaled by 0.75 and y is flipped from 842. So x 10 gives 7.5, y 60 gives the bottom 842 - 45
// = 797, and y 20 gives the top 827. Corners in either order give the same rectangle, and
// RectToBox gives width 75 and height 30.
TEST_F(CanvasTest, DeviceRectanglesMapToPoints) {
  C().WorldFactorX = C().WorldFactorY = 0.75f;
  C().WorldOffsetY = 842;
  double l1, b1, r1, t1, l2, b2, r2, t2;
  C().RectToPdfRect({10, 20, 110, 60}, l1, b1, r1, t1);
  C().RectToPdfRect({110, 60, 10, 20}, l2, b2, r2, t2);
  EXPECT_EQ(std::vector<double>({l1, b1, r1, t1}), std::vector<double>({l2, b2, r2, t2}));
  EXPECT_EQ(std::vector<double>({l1, b1, r1, t1}), std::vector<double>({7.5, 797, 82.5, 827}));
  double x, y, w, h;
  C().RectToBox({10, 20, 110, 60}, x, y, w, h);
  EXPECT_EQ(std::vector<double>({x, y, w, h}), std::vector<double>({7.5, 797, 75, 30}));
}

// The fixture registers no XObject, so the name Im1 is unknown and the call raises.
TEST_F(CanvasTest, DrawXObjectNeedsARegisteredObject) {
  EXPECT_THROW(C().DrawXObject(0, 0, 10, 10, "Im1"), EPdfInvalidValue);
}

}  // namespace
