/*
 * Tests for ThtDocument: stacking sections in layout, finding sections by Y, cursor and source
 * mapping, scrolled painting, panel hiding, selection copying, cleanup after a failing section,
 * Clear, tab order, defaults, data-URI images, the animation timer and printing copies. Each test
 * builds a document on a measuring canvas, adds stub sections through Add and lays them out
 * through LayOut, a wrapper around DoLogic. Most checks read state that only layout fills: section
 * tops, cursor starts, the position list and the animation timer. So a test must lay out before it
 * looks at them.
 */
#include "html/document/model/Document.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "html/document/floats/PanelObj.h"
#include "html/document/model/TabControl.h"
#include "html/foundation/gif/GifImage.h"
#include "html/foundation/images/ImageCache.h"
#include "html/foundation/shared/Attributes.h"
#include "platform/gdi/bitmaps/Bitmap.h"
#include "platform/gdi/canvas/Canvas.h"
#include "platform/gdi/dc/MeasureDC.h"
#include "platform/rtl/Base64.h"
#include "platform/rtl/Clock.h"
#include "platform/rtl/Streams.h"
#include "platform/rtl/Unicode.h"
#include "platform/ui/app/Application.h"
#include "platform/ui/app/Timer.h"
#include "platform/ui/app/Wait.h"
#include "platform/ui/controls/CustomControl.h"
#include "tests/html/document/TestSections.h"

namespace {

// A section that paints a band of its colour over its height, at its document Y less the
// document's scroll offset, where that lies in the clip rectangle.
class TBandSection : public TFixedSection {
 public:
  TBandSection(ThtDocument* document, int height, TColor color) : TFixedSection(document, height), color_(color) {}
  // Window Y is document Y less YOffset, and the band is drawn only where it overlaps the clip.
  // The return value is the section's bottom in document coordinates either way. Example:
  // SectionTop 20, height 30, YOffset 30 gives window rows -10 to 20; with clip rows 0 to 25 it is
  // drawn.
  int Draw(TCanvas& canvas, const TRect& clip, TIndentManager&, int x, int, int) override {
    const int top = SectionTop - Document->YOffset;
    if (top < clip.Bottom && top + SectionHeight > clip.Top) {
      canvas.Brush().SetColor(color_);
      canvas.FillRect(TRect{x, top, x + 10, top + SectionHeight});
    }
    return SectionTop + SectionHeight;
  }

 private:
  TColor color_;
};

// A section holding a host panel, as a text section holds the panels of its text.
class TPanelSection : public TFixedSection {
 public:
  // The section owns its panel through the unique_ptr, so the panel lives exactly as long as the
  // section.
  TPanelSection(ThtDocument* document, int height)
      : TFixedSection(document, height), Panel(std::make_unique<TPanelObj>(document, false, TAttributeList(), 0)) {}
  std::unique_ptr<TPanelObj> Panel;
};

// Members are built in declaration order, so paintPanel exists before the document that is given
// its address. The measuring canvas lets layout measure text without a real surface.
struct DocumentTest : ::testing::Test {
  TCustomControl paintPanel{nullptr};
  ThtDocument document{nullptr, &paintPanel};
  TCanvas canvas{std::make_unique<TMeasureDC>()};

  // The section gets the document as its first constructor argument. The fixture keeps only the
  // raw pointer for its checks and never deletes the section.
  template <class T, class... Args>
  T* Add(Args&&... args) {
    auto* section = new T(&document, std::forward<Args>(args)...);
    document.AddSection(section, 0);
    return section;
  }
  // Lays out from Y 0 with a fresh cursor count. The widest width found is handed back only when
  // the caller asks for it.
  int LayOut(int width = 300, int* scrollWidth = nullptr) {
    int cursor = 0, widest = 0;
    const int height = document.DoLogic(canvas, 0, width, 400, widest, cursor);
    if (scrollWidth) *scrollWidth = widest;
    return height;
  }
};

// Heights 20, 30 and 50 stack to tops 0, 20 and 50, a total of 100. The second arguments 3, 5 and
// 2 add up: c starts at cursor 3+5 = 8, and the document length is 10. The scroll width takes b's
// 420 because it is wider than the 300 laid out.
TEST_F(DocumentTest, DoLogicStacksTheSectionsAndFillsThePositionList) {
  TFixedSection* a = Add<TFixedSection>(20, 3);
  TFixedSection* b = Add<TFixedSection>(30, 5);
  TFixedSection* c = Add<TFixedSection>(50, 2);
  b->MaxWidth = 420;
  int scrollWidth = 0;
  EXPECT_EQ(LayOut(300, &scrollWidth), 100);
  EXPECT_EQ(scrollWidth, 420);
  EXPECT_EQ(a->SectionTop, 0);
  EXPECT_EQ(b->SectionTop, 20);
  EXPECT_EQ(c->SectionTop, 50);
  EXPECT_EQ(c->StartCursor, 8);
  EXPECT_EQ(document.CursorLength, 10);
  EXPECT_EQ(document.LayoutPass, 1);
  ASSERT_EQ(document.PositionList.Count(), 3);
  EXPECT_EQ(document.PositionList.Items(1), b);

  // A second layout from another Y moves everything; the position list is kept.
  int cursor = 0, widest = 0;
  // Starting at Y 7 shifts every top by 7, so c moves from 50 to 57. The returned height stays
  // 100.
  EXPECT_EQ(document.DoLogic(canvas, 7, 300, 400, widest, cursor), 100);
  EXPECT_EQ(c->SectionTop, 57);
  EXPECT_EQ(document.LayoutPass, 2);
  EXPECT_EQ(document.PositionList.Count(), 3);
}

TEST_F(DocumentTest, FindSectionAtYAnswersTheLastPositionAtOrAbove) {
  Add<TFixedSection>(20);
  Add<TFixedSection>(30);
  Add<TFixedSection>(50);
  LayOut();
  struct Case {
    int y;
    int index, sectionY;
  };
  // Each Y maps to the last section whose top is at or above it. Row 19 is still the first section
  // and row 20 starts the second. Y 5000, past the end, answers the last section at 50. Y -1 finds
  // nothing, gives index -1, and still writes sectionY 0 over the -7 preset.
  for (Case c : {Case{-1, -1, 0}, Case{0, 0, 0}, Case{19, 0, 0}, Case{20, 1, 20}, Case{49, 1, 20},
                 Case{5000, 2, 50}}) {
    SCOPED_TRACE(c.y);
    int sectionY = -7, index = -7;
    TSectionBase* found = document.FindSectionAtY(c.y, sectionY, index);
    EXPECT_EQ(index, c.index);
    EXPECT_EQ(found, c.index < 0 ? nullptr : document.PositionList.Items(c.index));
    EXPECT_EQ(sectionY, c.sectionY);
  }
}

// Any position past the text maps to the end. Cursor 4000000 gives the same x, 45, as cursor 4,
// and source 900 gives cursor 4.
TEST_F(DocumentTest, CursorAtTheEndLiesRightOfTheLastCharacterAndSourcesAfterTheTextAnswerTheEnd) {
  Add<TFixedSection>(20, 4);
  LayOut();
  int x = 0, y = 0;
  ASSERT_TRUE(document.CursorToXY(canvas, 3, x, y));
  EXPECT_EQ(x, 30);
  ASSERT_TRUE(document.CursorToXY(canvas, 4, x, y));
  EXPECT_EQ(x, 45);
  ASSERT_TRUE(document.CursorToXY(canvas, 4000000, x, y));  // documents may be longer than a million
  EXPECT_EQ(x, 45);
  EXPECT_EQ(document.SourceToCursor(102, false), 2);
  EXPECT_EQ(document.SourceToCursor(900, false), 4);
}

TEST_F(DocumentTest, DrawingWithAScrollOffsetPaintsTheVisibleBands) {
  Add<TBandSection>(20, clRed);
  Add<TBandSection>(30, clLime);
  Add<TBandSection>(50, clBlue);
  LayOut();
  TBitmap target(10, 40, pf24bit);
  TCanvas& raster = target.Canvas();
  raster.Brush().SetColor(clWhite);
  raster.FillRect(TRect{0, 0, 10, 40});
  document.SetYOffset(30);
  const TRect clip{0, 0, 10, 25};
  // Draw returns the document height, 100, and not just the visible part.
  EXPECT_EQ(document.Draw(raster, clip, 6000, 0, 0, 0, 0), 100);
  EXPECT_FALSE(document.PositionsChanged);
  target.Canvas();
  // Window Y = document Y - 30: the green band (20 .. 50) ends at 20, blue follows; the clip
  // ends at 25.
  EXPECT_EQ(target.GetPixel(5, 0), clLime);
  EXPECT_EQ(target.GetPixel(5, 19), clLime);
  EXPECT_EQ(target.GetPixel(5, 20), clBlue);
  EXPECT_EQ(target.GetPixel(5, 24), clBlue);
}

// SetYOffset clears each panel's Shown flag and sets PositionsChanged. No section places this
// panel when drawing, so the following Draw hides it.
TEST_F(DocumentTest, PanelsNotPlacedAfterAScrollAreHidden) {
  TPanelSection* section = Add<TPanelSection>(20);
  LayOut();
  ThvPanel& panel = *section->Panel->Panel;
  panel.Show();
  section->Panel->Shown = true;
  document.SetYOffset(10);
  EXPECT_FALSE(section->Panel->Shown);
  EXPECT_TRUE(document.PositionsChanged);
  document.Draw(canvas, TRect{0, 0, 100, 100}, 6000, 0, 0, 0, 0);
  EXPECT_FALSE(panel.Visible());
}

TEST_F(DocumentTest, SelectionTextWithAnEmptySelection) {
  Char buffer[4] = {u'x', u'x', u'x', u'x'};
  // With room for one character and nothing selected, only the terminating zero is written, and
  // the count of 1 includes it.
  EXPECT_EQ(document.SelectionText(buffer, 1), 1);
  EXPECT_EQ(buffer[0], 0);
  EXPECT_EQ(document.SelectionText(buffer, 0), 0);
  EXPECT_EQ(document.SelectionLength(), 0);
}

// Each section holds 5 cursor positions: a covers 0 to 5, b 5 to 10 and c 10 to 15. Selection 6 to
// 9 touches only b, so SelectionLength copies from b alone. The sink exists only during the copy.
TEST_F(DocumentTest, SelectionCopiesTheSectionsInRangeThroughASinkThatIsGoneAfterwards) {
  TFixedSection* a = Add<TFixedSection>(10, 5);
  TFixedSection* b = Add<TFixedSection>(10, 5);
  TFixedSection* c = Add<TFixedSection>(10, 5);
  LayOut();
  document.SelectionStart = 6;
  document.SelectionEnd = 9;
  EXPECT_EQ(document.SelectionLength(), 0);  // the fixed sections feed no characters
  EXPECT_EQ(a->CopyCalls, 0);
  EXPECT_EQ(b->CopyCalls, 1);
  EXPECT_EQ(c->CopyCalls, 0);
  EXPECT_EQ(document.SelectionSink, nullptr);

  // Widening the end to 15 reaches into c, so both b and c are copied once more.
  document.SelectionEnd = 15;
  Char buffer[8] = {};
  document.SelectionText(buffer, 8);
  EXPECT_EQ(b->CopyCalls, 2);
  EXPECT_EQ(c->CopyCalls, 1);
  EXPECT_EQ(document.SelectionSink, nullptr);
}

// The second layout throws from this section. The document then drops the section from its item,
// position, panel and id lists, and clears HoverImage, which pointed at its panel. Neither failing
// nor panel is touched after that layout.
TEST_F(DocumentTest, ASectionFreedDuringLayoutLeavesNoEntryBehind) {
  Add<TFixedSection>(10);
  TPanelSection* failing = Add<TPanelSection>(10);
  document.IdList.Register(u"failing", failing);
  document.IdList.Register(u"panel", failing->Panel.get());
  LayOut();
  ASSERT_EQ(document.PositionList.Count(), 2);
  ASSERT_EQ(document.PanelList.Count(), 1);
  TPanelObj* panel = failing->Panel.get();
  document.HoverImage = panel;

  failing->OnLayout = [](TIndentManager&, int) { throw EProcessError(u"bad section"); };
  // The remaining 10-pixel section is the whole height.
  EXPECT_EQ(LayOut(), 10);
  EXPECT_EQ(document.Count(), 1);
  EXPECT_EQ(document.PositionList.Count(), 1);
  EXPECT_EQ(document.PanelList.Count(), 0);
  EXPECT_EQ(document.IdList.Count(), 0);
  EXPECT_EQ(document.HoverImage, nullptr);
  document.SetYOffset(40);  // walks the panel list: nothing freed is left in it
  document.Draw(canvas, TRect{0, 0, 100, 100}, 6000, 0, 0, 0, 0);
}

TEST_F(DocumentTest, ClearLeavesEveryListEmpty) {
  TPanelSection* section = Add<TPanelSection>(10);
  Add<TFixedSection>(10);
  document.IdList.Register(u"a", section);
  document.MissingImages.AddObject(u"PIC.GIF", section->Panel.get());
  document.MapList.Add(new TMapItem);
  TProperties bordered;
  document.OpenInlineBorder(3, bordered);
  // The GIF lives on the stack, so the animated-image list here only refers to it.
  TGIFImage gif;
  document.AnimatedImages.Add(&gif);
  document.SelectionStart = 1;
  document.SelectionEnd = 4;
  LayOut();
  ASSERT_NE(document.AnimationTimer, nullptr);
  ThtTabControl tabStop(nullptr);  // filed after the layout that numbers the tab stops
  document.TabOrderList.AddObject(u"00001000", static_cast<TTabOrderTarget*>(&tabStop));

  // Every list the document keeps is emptied, the timer is released and the selection is reset to
  // 0 to 0.
  document.Clear();
  EXPECT_EQ(document.Count(), 0);
  EXPECT_EQ(document.IdList.Count(), 0);
  EXPECT_EQ(document.PositionList.Count(), 0);
  EXPECT_EQ(document.PanelList.Count(), 0);
  EXPECT_EQ(document.MissingImages.Count(), 0);
  EXPECT_EQ(document.MapList.Count(), 0);
  EXPECT_EQ(document.TabOrderList.Count(), 0);
  EXPECT_EQ(document.InlineList.Count(), 0);
  EXPECT_EQ(document.AnimatedImages.Count(), 0);
  EXPECT_EQ(document.LinkList.Count(), 0);
  EXPECT_EQ(document.ImageDrawList.Count(), 0);
  EXPECT_EQ(document.AnimationTimer, nullptr);
  EXPECT_EQ(document.SelectionStart, 0);
  EXPECT_EQ(document.SelectionEnd, 0);
}

TEST_F(DocumentTest, LayoutGivesTabOrderNumbersInKeyOrder) {
  TWinControl parent(nullptr);
  ThtTabControl first(nullptr), second(nullptr), third(nullptr);
  for (ThtTabControl* c : {&first, &second, &third}) c->SetParent(&parent);
  // Keys sort as text: 00001001, then 00002000, then 00003002. So second, first and third get tab
  // orders 0, 1 and 2. Layout then empties the list.
  document.TabOrderList.AddObject(u"00002000", static_cast<TTabOrderTarget*>(&first));
  document.TabOrderList.AddObject(u"00001001", static_cast<TTabOrderTarget*>(&second));
  document.TabOrderList.AddObject(u"00003002", static_cast<TTabOrderTarget*>(&third));
  LayOut();
  EXPECT_EQ(second.TabOrder(), 0);
  EXPECT_EQ(first.TabOrder(), 1);
  EXPECT_EQ(third.TabOrder(), 2);
  EXPECT_EQ(document.TabOrderList.Count(), 0);
}

TEST_F(DocumentTest, SetDefaultsBuildsTheSheetAndTellsTheViewerTheBackground) {
  TColor told = clNone;
  // The callback reads BackgroundColor when it is called. Getting clYellow shows the colour was
  // stored before the viewer was told.
  document.BackgroundChanged = [&] { told = document.BackgroundColor; };
  document.SetDefaults(u"Arial", u"Courier New", 10, 5, 1, 1252, true, true, clYellow, clBlue, clPurple, clNavy,
                       clBlack, 12);
  EXPECT_EQ(told, clYellow);
  EXPECT_TRUE(document.OverLinksActive);
  EXPECT_EQ(document.PreFontName, u"Courier New");
  ASSERT_NE(document.StyleList->DefaultProperties, nullptr);
  EXPECT_NE(document.StyleList->Find(u"::link"), nullptr);
  document.Clear();
  EXPECT_EQ(document.StyleList->Count(), 0);
}

TEST_F(DocumentTest, ImagesWrittenIntoTheirSourceDecodeWithOrWithoutEncodedLineBreaks) {
  TStringBitmapList cache;
  document.ImageCache = &cache;
  std::ifstream in(std::string(WENDREL_FIXTURES) + "/gif/bomb.gif", std::ios::binary);
  const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  ASSERT_FALSE(bytes.empty());
  uint8_t transparency = 0;
  std::unique_ptr<TBitmap> fileMask;
  const TSize expected =
      ImageSizeOf(ReadImageFile(Utf8ToString(std::string(WENDREL_FIXTURES) + "/gif/bomb.gif"), transparency, fileMask));
  std::string plain;
  // Both forms are decoded and compared with the file read directly. plain removes any CR or LF
  // from the Base64 text. broken adds a URL-encoded line feed after every 16 characters; 40
  // characters would become 16, %0A, 16, %0A, 8, %0A.
  for (char ch : EncodeBase64(bytes))
    if (ch != '\r' && ch != '\n') plain += ch;
  std::string broken;
  for (size_t i = 0; i < plain.size(); i += 16) broken += plain.substr(i, 16) + "%0A";

  for (const std::string& text : {plain, broken}) {
    String key;
    std::shared_ptr<TBitmap> mask;
    // fromCache is preset to true, so the check below shows GetImage clears it for a fresh decode.
    bool fromCache = true;
    transparency = 0;
    std::shared_ptr<TImageObject> image =
        document.GetImage(Utf8ToString("data:image/gif;base64," + text), transparency, mask, fromCache, key);
    ASSERT_NE(image, nullptr);
    EXPECT_FALSE(fromCache);
    const TSize size = ImageSizeOf(*image);
    EXPECT_EQ(size.cx, expected.cx);
    EXPECT_EQ(size.cy, expected.cy);
  }
  // The two URIs differ as text, so each is cached under its own key.
  EXPECT_EQ(cache.Count(), 2);
}

// The animation timer runs on the platform's clock; a manual clock drives it here.
struct AnimationTest : DocumentTest {
  // clock is declared before useClock, so it is built before ScopedClock installs it and destroyed
  // after it is removed.
  TManualClock clock;
  ScopedClock useClock{clock};
  TApplication app;

  static std::unique_ptr<TGIFImage> Spinner() {
    TFileStream stream(Utf8ToString(std::string(WENDREL_FIXTURES) + "/gif/spinner.gif"), fmOpenRead);
    return DecodeGifToImage(stream);
  }
};

TEST_F(AnimationTest, TheTimerFirstTicksAfter50MsThenEvery40WhileAnimatedImagesExist) {
  Add<TFixedSection>(10);
  LayOut();
  ASSERT_NE(document.AnimationTimer, nullptr);
  EXPECT_FALSE(document.AnimationTimer->Enabled());  // nothing animates
  EXPECT_EQ(document.AnimationTimer->Interval(), 50);

  std::unique_ptr<TGIFImage> gif = Spinner();
  ASSERT_GT(gif->FrameCount, 1);
  document.AnimatedImages.Add(gif.get());
  LayOut();
  EXPECT_TRUE(gif->Animating());
  EXPECT_TRUE(document.AnimationTimer->Enabled());
  // 49 ms is short of the first 50 ms tick, and 2 more cross it. After that first tick the
  // interval becomes 40.
  WaitProcessingMessages(49);
  EXPECT_EQ(document.AnimationTimer->Interval(), 50);
  WaitProcessingMessages(2);
  EXPECT_EQ(document.AnimationTimer->Interval(), 40);

  // Only images painted since the last paint move on.
  const int frame = gif->FrameIndex;
  // A frame moves on only when the image's Drawn flag is set. Left unset, 400 ms leave the frame
  // as it was.
  WaitProcessingMessages(400);
  EXPECT_EQ(gif->FrameIndex, frame);
  gif->Drawn = true;
  WaitProcessingMessages(400);
  EXPECT_NE(gif->FrameIndex, frame);

  // Without animated images the paint leaves the timer off.
  document.AnimatedImages.Clear();
  document.Draw(canvas, TRect{0, 0, 100, 100}, 6000, 0, 0, 0, 0);
  EXPECT_FALSE(document.AnimationTimer->Enabled());
}

TEST_F(AnimationTest, APrintingCopySharesTheCacheHasItsOwnInlineListAndNeverAnimates) {
  TStringBitmapList cache;
  document.ImageCache = &cache;
  document.YOffset = 12;
  document.PrintBackground = true;
  document.BackgroundColor = clYellow;
  TProperties bordered;
  document.OpenInlineBorder(0, bordered);
  Add<TFixedSection>(20, 2);
  Add<TPanelSection>(30);
  document.IdList.Register(u"x", document.Items(0));
  std::unique_ptr<TGIFImage> gif = Spinner();
  document.AnimatedImages.Add(gif.get());
  LayOut();

  {
    // The copy shares the image cache but builds its own inline records. It takes no style list,
    // ids or animated images from the source.
    ThtDocument copy(document);
    EXPECT_TRUE(copy.IsCopy);
    EXPECT_EQ(copy.ImageCache, &cache);
    // The copy's inline records are its own, converted through its own sections.
    ASSERT_EQ(copy.InlineList.Count(), 1);
    EXPECT_NE(copy.InlineList.Items(0), document.InlineList.Items(0));
    EXPECT_EQ(copy.InlineList.Document, &copy);
    EXPECT_EQ(copy.Count(), 2);
    EXPECT_EQ(copy.YOffset, 12);
    EXPECT_TRUE(copy.PrintBackground);
    EXPECT_EQ(copy.BackgroundColor, clYellow);
    EXPECT_EQ(copy.StyleList, nullptr);
    EXPECT_EQ(copy.IdList.Count(), 0);
    EXPECT_EQ(copy.AnimatedImages.Count(), 0);

    copy.AnimatedImages.Add(gif.get());
    gif->SetAnimating(false);
    int cursor = 0, widest = 0;
    // Height 50 is the copy's 20 and 30 sections. Laying out a copy creates no timer, starts no
    // animation and leaves its position list empty.
    EXPECT_EQ(copy.DoLogic(canvas, 0, 300, 400, widest, cursor), 50);
    EXPECT_EQ(copy.AnimationTimer, nullptr);
    EXPECT_FALSE(gif->Animating());
    EXPECT_EQ(copy.PositionList.Count(), 0);
    copy.AnimatedImages.Clear();
    copy.Clear();
  }
  // The copy went without taking the source's lists along.
  EXPECT_EQ(document.InlineList.Count(), 1);
  EXPECT_EQ(document.IdList.Count(), 1);
  EXPECT_EQ(document.PositionList.Count(), 2);
  EXPECT_EQ(document.PanelList.Count(), 1);
}

}  // namespace
