/*
 * Builds a panel object from the element's attributes and hands its window to the host through the
 * document's PanelCreate callback. MeasureBox then sizes the box from three things: the specified
 * size, the room, and the window's size after the host had it. A printing copy gets a hidden
 * window of its own but prints through its source's window, or through one it took over with
 * TakeWindowOver, using the PanelPrint callback; without that it draws a framed box holding the
 * alternative text. The destructor leaves the document's panel list and reports the window the
 * host filled through PanelDestroy.
 */
#include "html/document/floats/PanelObj.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "html/document/floats/ImageObj.h"
#include "html/document/floats/ImageSizing.h"
#include "html/document/model/Document.h"
#include "html/foundation/css/PropertyIndex.h"
#include "html/foundation/globals/TextHelpers.h"
#include "html/foundation/shared/Attributes.h"
#include "platform/gdi/bitmaps/Bitmap.h"
#include "platform/gdi/canvas/Canvas.h"
#include "platform/ui/controls/CustomControl.h"

namespace {
// A size in pixels from an attribute's number: at least 1, at most 10,000,000 (a number
// too large for 32 bits is clamped too, not taken as 0).
int32_t PixelSize(double number) {
  // NaN and infinities give 1. A finite number is cut to a whole number before clamping, so 0.9
  // gives 1 and 3e9 gives 10,000,000.
  if (!std::isfinite(number)) return 1;
  return static_cast<int32_t>(std::clamp(std::trunc(number), 1.0, 10000000.0));
}
}  // namespace

TPanelObj::TPanelObj(ThtDocument* document, bool forObject, const TAttributeList& attributes, int charPos)
    : TFloatingObj(document), Panel(std::make_unique<ThvPanel>(nullptr)) {
  CharPos = charPos;
  // The window starts off-screen at a 30 by 20 size. WIDTH and HEIGHT, or the host, may change
  // that size before the natural size is read below.
  Panel->SetBounds(-4000, -4000, 30, 20);
  Panel->SetBevelOuter(TPanelBevel::bvNone);
  Panel->SetColor(clWhite);
  Panel->SetCaption(String());
  if (document && document->PaintPanel) Panel->SetParent(document->PaintPanel);
  // An hspace of -1 marks HSPACE as not given, so the default below can depend on whether the
  // panel floats; VSPACE defaults to 0.
  int32_t hspace = -1, vspace = 0;
  String panelName;
  for (int i = 0; i < attributes.Count(); ++i) {
    const TAttribute& a = *attributes.AttributeAt(i);
    const bool percent = a.ValueText.find(u'%') != String::npos;
    switch (a.Symbol) {
      case AlignAttrSy: {
        const String align = UpperCaseText(a.ValueText);
        // Any other ALIGN value leaves both VertAlignKind and FloatSide as they were.
        if (align == u"TOP") VertAlignKind = 1;
        else if (align == u"MIDDLE" || align == u"ABSMIDDLE") VertAlignKind = 2;
        else if (align == u"LEFT") FloatSide = 5;
        else if (align == u"RIGHT") FloatSide = 6;
        break;
      }
      case AltAttrSy:
        SetAlt(a.ValueText);
        // The alternative text also serves as the title.
        TitleText = AltText;
        break;
      case HeightAttrSy:
        if (percent) {
          // A percentage is kept as its whole number clamped to 1..100, for MeasureBox to take of
          // the room: 150% becomes 100 and 0% becomes 1.
          SpecHeight = std::clamp(a.IntValue, 1, 100);
          HeightIsPercent = true;
        } else {
          // A pixel height also sizes the window at once, so the host sees it in PanelCreate and
          // it becomes the natural height unless the host changes it.
          SpecHeight = PixelSize(a.Number);
          Panel->SetHeight(SpecHeight);
        }
        break;
      case WidthAttrSy:
        if (percent) {
          SpecWidth = std::clamp(a.IntValue, 1, 100);
          WidthIsPercent = true;
        } else {
          SpecWidth = PixelSize(a.Number);
          Panel->SetWidth(SpecWidth);
        }
        break;
      // SpaceFromAttribute takes the number's size and caps it at 40, so -12 gives 12 and 99 gives
      // 40.
      case HSpaceAttrSy: hspace = SpaceFromAttribute(a.IntValue); break;
      case VSpaceAttrSy: vspace = SpaceFromAttribute(a.IntValue); break;
      case NameAttrSy:
        panelName = a.ValueText;
        // The name goes both to the window and to the host's PanelCreate call.
        Panel->SetName(a.ValueText);
        break;
      case SrcAttrSy: PanelSource = a.ValueText; break;
      case TypeAttrSy: PanelType = a.ValueText; break;
      default: break;
    }
  }
  // Without HSPACE, a panel for which Floats() holds gets 3 pixels on each side and any other
  // panel gets none.
  if (hspace < 0) hspace = Floats() ? 3 : 0;
  SpaceLeft = SpaceRight = hspace;
  SpaceTop = SpaceBottom = vspace;
  // The host fills the window (and may size it) before its natural size is taken.
  if (!forObject && document && document->PanelCreate)
    document->PanelCreate(panelName, *Panel, PanelSource, PanelType);
  // The natural size is what MeasureBox scales from when only one side is given, and what it takes
  // whole when neither is.
  naturalWidth_ = Panel->Width();
  naturalHeight_ = Panel->Height();
  // The document's PanelList holds this object until the destructor takes it out.
  if (document) document->PanelList.Add(this);
}

TPanelObj::TPanelObj(ThtDocument* document, const TPanelObj& source)
    : TFloatingObj(document, source),
      Panel(std::make_unique<ThvPanel>(nullptr)),
      // A copy of a copy prints through the same window as its source, not the source's
      // hidden one.
      SourcePanel(source.IsPrintCopy ? source.SourcePanel : source.Panel.get()),
      IsPrintCopy(true),
      naturalWidth_(source.naturalWidth_),
      naturalHeight_(source.naturalHeight_) {
  // The new window copies the source's bounds and colour, but the host never fills it. Draw's
  // framed fallback takes its colour from it.
  const ThvPanel& from = *source.Panel;
  Panel->SetBounds(from.Left(), from.Top(), from.Width(), from.Height());
  Panel->ShowInDocument = from.ShowInDocument;
  Panel->SetColor(from.Color());
  if (document && document->PaintPanel) Panel->SetParent(document->PaintPanel);
  SpecWidth = source.SpecWidth;
  SpecHeight = source.SpecHeight;
  WidthIsPercent = source.WidthIsPercent;
  HeightIsPercent = source.HeightIsPercent;
  // With SizeKnown set, MeasureBox leaves a box without percentages as it stands rather than
  // working it out again.
  SizeKnown = source.SizeKnown;
  TitleText = source.TitleText;
  // The print handler comes from the source's document, so the copy draws through the screen
  // document's host.
  if (source.Document) PanelPrint = source.Document->PanelPrint;
}

TPanelObj::~TPanelObj() {
  // Extract is repeated until it finds nothing, so no entry for this object stays in the list.
  if (Document)
    while (Document->PanelList.Extract(this)) {
    }
  // A printing copy reports only a window it took over, since its own hidden window was never
  // handed to the host; a screen panel reports its own window.
  ThvPanel* filled = IsPrintCopy ? takenWindow_.get() : Panel.get();
  if (filled && Document && Document->PanelDestroy) Document->PanelDestroy(*filled);
}

void TPanelObj::TakeWindowOver(TPanelObj& source) {
  // The moved-from pointer is left empty, so the source's destructor reports no window, and a
  // second take-over from the same source returns at the check below.
  std::unique_ptr<ThvPanel>& owned = source.IsPrintCopy ? source.takenWindow_ : source.Panel;
  if (!owned) return;
  takenWindow_ = std::move(owned);
  SourcePanel = takenWindow_.get();
}

void TPanelObj::MeasureBox(TCanvas&, int availableHeight, int availableWidth, TFontObj*) {
  // A percentage height against a room without a height of its own counts as not given.
  const bool percentDropped = HeightIsPercent && availableHeight == AutoSentinel;
  const bool heightIsPercent = HeightIsPercent && !percentDropped;
  const bool widthGiven = SpecWidth >= 0, heightGiven = SpecHeight >= 0 && !percentDropped;
  if (WidthIsPercent) {
    // For example, a room of 400 at WIDTH=50% gives 200. With a natural size of 300 x 150 and no
    // height given, BoxHeight is 150 x 200 / 300 = 100; a natural width of 0 gives 0.
    BoxWidth = ScaleClamped(std::max(availableWidth, 0), SpecWidth, 100);
    if (!heightGiven) BoxHeight = ScaleClamped(naturalHeight_, BoxWidth, naturalWidth_);
    else if (heightIsPercent) BoxHeight = ScaleClamped(std::max(availableHeight, 0), SpecHeight, 100);
    else BoxHeight = SpecHeight;
  } else if (heightIsPercent) {
    // A room height of 300 at 50% gives 150. The width follows the natural proportions unless a
    // pixel width is given.
    BoxHeight = ScaleClamped(std::max(availableHeight, 0), SpecHeight, 100);
    BoxWidth = widthGiven ? SpecWidth : ScaleClamped(naturalWidth_, BoxHeight, naturalHeight_);
  } else if (!SizeKnown) {
    // Pixel sizes and the natural size do not depend on the room, so this branch runs only while
    // SizeKnown is false.
    if (widthGiven && heightGiven) {
      BoxWidth = SpecWidth;
      BoxHeight = SpecHeight;
    } else if (widthGiven) {
      BoxWidth = SpecWidth;
      BoxHeight = ScaleClamped(naturalHeight_, BoxWidth, naturalWidth_);
    } else if (heightGiven) {
      BoxHeight = SpecHeight;
      BoxWidth = ScaleClamped(naturalWidth_, BoxHeight, naturalHeight_);
    } else {
      BoxWidth = naturalWidth_;
      BoxHeight = naturalHeight_;
    }
    SizeKnown = !percentDropped;  // another room may have a height
  }
  // Only a screen panel's window is resized to the box. A printing copy's window keeps the
  // source's bounds, and a box with a zero side leaves the window as it was.
  if (!IsPrintCopy && BoxWidth > 0 && BoxHeight > 0)
    Panel->SetBounds(Panel->Left(), Panel->Top(), BoxWidth, BoxHeight);
}

void TPanelObj::Draw(TCanvas& canvas, int x, int y) {
  if (!Panel->ShowInDocument) return;
  if (PanelPrint && SourcePanel && BoxWidth > 0 && BoxHeight > 0) {
    // A walk that keeps nothing (deciding where a page ends, or whether it prints) learns
    // where the panel stands without the host printing it.
    if (!canvas.Handle().KeepsDrawing()) {
      // PATCOPY fills the box with the canvas's brush instead of asking the host for a picture.
      canvas.Handle().PatBlt(x, y, BoxWidth, BoxHeight, PATCOPY);
      return;
    }
    // The host draws into a 24-bit bitmap of the box's size, which is then stretched onto the
    // canvas at (x, y).
    TBitmap bitmap(BoxWidth, BoxHeight, pf24bit);
    // The host draws the source panel as large as the box; its bounds come back afterwards,
    // also when the host fails.
    struct TBoundsRestorer {
      ThvPanel& panel;
      int left, top, width, height;
      ~TBoundsRestorer() { panel.SetBounds(left, top, width, height); }
    } restore{*SourcePanel, SourcePanel->Left(), SourcePanel->Top(), SourcePanel->Width(), SourcePanel->Height()};
    SourcePanel->SetBounds(SourcePanel->Left(), SourcePanel->Top(), BoxWidth, BoxHeight);
    PanelPrint(*SourcePanel, bitmap);
    canvas.StretchDraw(TRect{x, y, x + BoxWidth, y + BoxHeight}, bitmap);
    return;
  }
  // Fallback: the canvas's font, brush and pen are saved here and restored at the end, so the
  // caller's drawing state comes back unchanged.
  TFont font;
  font.Assign(canvas.Font());
  TBrush brush;
  brush.Assign(canvas.Brush());
  TPen pen;
  pen.Assign(canvas.Pen());
  canvas.Pen().SetColor(clBlack);
  canvas.Pen().SetStyle(psSolid);
  canvas.Pen().SetWidth(1);
  canvas.Brush().SetColor(Panel->Color());
  canvas.Brush().SetStyle(bsSolid);
  canvas.Rectangle(x, y, x + BoxWidth, y + BoxHeight);
  SelectAltFont(canvas);
  canvas.Font().SetColor(clBlack);
  canvas.Brush().SetStyle(bsClear);
  const uint32_t align = canvas.Handle().SetTextAlign(TA_TOP | TA_LEFT);  // lines paint on their baseline
  // The alternative text is clipped to a rectangle set 5 pixels inside the frame.
  canvas.TextRect(TRect{x + 5, y + 5, x + BoxWidth - 5, y + BoxHeight - 5}, x + 5, y + 5, AltText);
  canvas.Handle().SetTextAlign(align);
  canvas.Font().Assign(font);
  canvas.Brush().Assign(brush);
  canvas.Pen().Assign(pen);
}
