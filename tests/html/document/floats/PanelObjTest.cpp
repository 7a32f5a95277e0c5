/*
 * Checks TPanelObj measuring, list bookkeeping and printing. The fixture gives each test a paint
 * panel, a document that paints into it, and a measuring canvas. MeasureBox must run before
 * BoxWidth, BoxHeight or the spacing are read, and a print copy is built from an already measured
 * source panel in another document.
 */
#include <gtest/gtest.h>

#include "html/document/floats/PanelObj.h"
#include "html/document/model/Document.h"
#include "html/foundation/shared/Attributes.h"
#include "platform/gdi/bitmaps/Bitmap.h"
#include "platform/gdi/canvas/Canvas.h"
#include "platform/gdi/dc/MeasureDC.h"
#include "platform/rtl/Exceptions.h"
#include "platform/ui/controls/CustomControl.h"

namespace {
// Each value is also read as a number with std::stod, which takes the leading digits ("50%" gives
// 50) and leaves 0 when the text starts with none.
std::unique_ptr<TAttributeList> PanelAttributes(std::initializer_list<std::pair<uint8_t, const char16_t*>> attrs) {
  auto list = std::make_unique<TAttributeList>();
  for (const auto& [symbol, value] : attrs) {
    double number = 0;
    try {
      number = std::stod(std::string(value, value + std::char_traits<char16_t>::length(value)));
    } catch (const std::invalid_argument&) {
    }
    list->Add(new TAttribute(symbol, number, u"X", value, 1252));
  }
  return list;
}

// paintPanel is declared before document because document is built with its address, and members
// are initialised in declaration order.
struct PanelObjTest : ::testing::Test {
  TCustomControl paintPanel{nullptr};
  ThtDocument document{nullptr, &paintPanel};
  TCanvas canvas{std::make_unique<TMeasureDC>()};
};

TEST_F(PanelObjTest, SizesAndSpacing) {
  struct Case {
    const char* what;
    std::initializer_list<std::pair<uint8_t, const char16_t*>> attrs;
    int boxWidth, boxHeight, spaceLeft, spaceRight;
  } cases[] = {
      {"natural size", {}, 30, 20, 0, 0},
      {"WIDTH 50% keeps the window's aspect", {{WidthAttrSy, u"50%"}}, 200, 133, 0, 0},
      {"WIDTH 50%, HEIGHT 10%", {{WidthAttrSy, u"50%"}, {HeightAttrSy, u"10%"}}, 200, 30, 0, 0},
      {"HEIGHT 50%", {{HeightAttrSy, u"50%"}}, 225, 150, 0, 0},
      {"WIDTH 90 resizes the window", {{WidthAttrSy, u"90"}}, 90, 20, 0, 0},
      {"HSPACE -60", {{HSpaceAttrSy, u"-60"}}, 30, 20, 40, 40},
      {"floating", {{AlignAttrSy, u"right"}}, 30, 20, 3, 3},
      {"WIDTH 0 is at least 1", {{WidthAttrSy, u"0"}, {HeightAttrSy, u"0"}}, 1, 1, 0, 0},
      {"sizes beyond 32 bits are clamped, not wrapped",
       {{WidthAttrSy, u"5000000000"}, {HeightAttrSy, u"-5000000000"}}, 10000000, 1, 0, 0},
      {"WIDTH 20000000", {{WidthAttrSy, u"20000000"}, {HeightAttrSy, u"40"}}, 10000000, 40, 0, 0},
  };
  for (const Case& c : cases) {
    TPanelObj panel(&document, false, *PanelAttributes(c.attrs), 0);
    // The room is 300 high and 400 wide, and the natural size is 30 x 20. WIDTH 50% gives 200 wide
    // and 200 x 20 / 30 = 133 high. HEIGHT 50% gives 150 high and 150 x 30 / 20 = 225 wide.
    panel.MeasureBox(canvas, 300, 400, nullptr);
    EXPECT_EQ(panel.BoxWidth, c.boxWidth) << c.what;
    EXPECT_EQ(panel.BoxHeight, c.boxHeight) << c.what;
    EXPECT_EQ(panel.SpaceLeft, c.spaceLeft) << c.what;
    EXPECT_EQ(panel.SpaceRight, c.spaceRight) << c.what;
    EXPECT_EQ(panel.Panel->Width(), c.boxWidth) << c.what;
    EXPECT_EQ(panel.Panel->Parent(), &paintPanel);
  }
}

TEST_F(PanelObjTest, AFreedPanelLeavesThePanelList) {
  auto panel = std::make_unique<TPanelObj>(&document, false, *PanelAttributes({}), 0);
  // Registering an id means that freeing the panel must empty IdList as well as PanelList.
  document.IdList.Register(u"p", panel.get());
  ASSERT_EQ(document.PanelList.Count(), 1);
  ThtDocument copyDocument(nullptr, nullptr);
  {
    // A print copy in another document keeps a link to its source panel but does not join the
    // source document's panel list, so the count stays at 1 after the copy is destroyed.
    TPanelObj copy(&copyDocument, *panel);
    EXPECT_TRUE(copy.IsPrintCopy);
    EXPECT_EQ(copy.SourcePanel, panel->Panel.get());
    EXPECT_EQ(document.PanelList.Count(), 1);
  }
  panel.reset();
  EXPECT_EQ(document.PanelList.Count(), 0);
  EXPECT_EQ(document.IdList.Count(), 0);
}
// Printing a panel through the host: the source panel is resized to the box for the host
// and gets its bounds back, also when the host fails; a panel not to be shown prints nothing.
TEST_F(PanelObjTest, PrintDrawRestoresTheSourcePanel) {
  TPanelObj source(&document, false, *PanelAttributes({{WidthAttrSy, u"50%"}}), 0);
  source.MeasureBox(canvas, 300, 400, nullptr);
  // These bounds differ from the measured ones, so a restore after printing can be seen.
  source.Panel->SetBounds(7, 9, 200, 133);
  int calls = 0;
  // The host checks that it gets the source panel sized to the bitmap, then throws, so the test
  // can show the bounds come back after a failure.
  document.PanelPrint = [&](ThvPanel& panel, TBitmap& bitmap) {
    ++calls;
    EXPECT_EQ(&panel, source.Panel.get());
    EXPECT_EQ(panel.Width(), bitmap.Width());
    EXPECT_EQ(panel.Height(), bitmap.Height());
    throw Exception(u"host failed");
  };
  ThtDocument copyDocument(document);
  TPanelObj copy(&copyDocument, source);
  // A room 100 wide makes WIDTH 50% give 50.
  copy.MeasureBox(canvas, 300, 100, nullptr);  // a narrower page
  ASSERT_EQ(copy.BoxWidth, 50);
  TBitmap page(120, 80, pf24bit);
  EXPECT_THROW(copy.Draw(page.Canvas(), 0, 0), Exception);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(source.Panel->Left(), 7);
  EXPECT_EQ(source.Panel->Top(), 9);
  EXPECT_EQ(source.Panel->Width(), 200);
  EXPECT_EQ(source.Panel->Height(), 133);
  // A panel not shown in the document makes Draw skip the host, so calls stays at 1.
  copy.Panel->ShowInDocument = false;
  copy.Draw(page.Canvas(), 0, 0);
  EXPECT_EQ(calls, 1);
}
}  // namespace
