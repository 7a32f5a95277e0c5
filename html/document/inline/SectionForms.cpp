// Form controls in the text of a section: making the control of a field tag, and placing
// its window (on screen) or its print image (printing copies) where its line is painted.
#include "html/document/floats/ImageObj.h"
#include "html/document/forms/ButtonControls.h"
#include "html/document/forms/InputControls.h"
#include "html/document/forms/OptionControls.h"
#include "html/document/forms/TextAreaControl.h"
#include "html/document/inline/BreakChars.h"
#include "html/document/inline/Section.h"
#include "html/document/model/Cells.h"
#include "html/document/model/Document.h"
#include "html/foundation/css/Lengths.h"
#include "html/foundation/css/Properties.h"
#include "html/foundation/globals/TextHelpers.h"
#include "html/foundation/shared/Attributes.h"
#include "html/foundation/viewer/ViewerBase.h"
#include "platform/gdi/canvas/Canvas.h"

namespace {
// Start symbols of the field tags.
constexpr uint8_t TextAreaTagSy = 177, SelectTagSy = 178;
}  // namespace

// Picks the control class from the tag symbol and, for input tags, the lower-cased type attribute,
// and returns the control made. A file input makes two controls, an edit and a browse button, and
// returns the edit. A hidden input is never placed and gets no placeholder character. Any
// unrecognised type becomes an edit control.
TFormControlObj* TSection::AddFormControl(uint8_t tagSymbol, TProperties& properties, int sourcePosition,
                                          TCellBasic* cell, TAttributeList& attributes) {
  // A control its style does not display stays in its form but takes no place in the text.
  const bool displayed = properties.ReadDisplayKind() != DisplayNone;
  // CharPos is taken as the text length before the placeholder is appended, so it is the index of
  // that placeholder. A control that is not displayed is only flagged; it gets no place in the
  // list or the text.
  const auto place = [&](TFormControlObj* control) {
    if (!displayed) {
      control->Displayed = false;
      return;
    }
    control->CharPos = static_cast<int>(Text.size());
    OwnFormControls().Add(control);
    const Char placeholder = FormControlChar;
    AppendChars(&placeholder, &sourcePosition, 1);
  };
  TAttribute* attribute = nullptr;
  TFormControlObj* control = nullptr;
  if (tagSymbol == SelectTagSy) {
    // Example: size=4 gives a list box; size=1 or no size gives a combo, unless multiple is
    // present.
    const bool list = attributes.FindSymbol(FormAttr::Multiple, attribute) ||
                      (attributes.FindSymbol(FormAttr::Size, attribute) && attribute->Number > 1);
    if (list) control = new TListBoxFormControlObj(Document, properties, attributes, sourcePosition);
    else control = new TComboFormControlObj(Document, properties, attributes, sourcePosition);
    place(control);
  } else if (tagSymbol == TextAreaTagSy) {
    control = new TTextAreaFormControlObj(Document, properties, attributes, sourcePosition);
    place(control);
  } else {
    // With no type attribute the control is an edit of type "text". Comparing the lower-cased
    // value makes "Submit" and "SUBMIT" match too.
    const String type =
        attributes.FindSymbol(TypeAttrSy, attribute) ? LowerCaseText(attribute->ValueText) : String(u"text");
    if (type == u"submit" || type == u"reset" || type == u"button") {
      control = new TButtonFormControlObj(Document, properties, attributes, sourcePosition, type);
      place(control);
    } else if (type == u"radio") {
      control = new TRadioButtonFormControlObj(Document, properties, attributes, sourcePosition, cell);
      place(control);
    } else if (type == u"checkbox") {
      control = new TCheckBoxFormControlObj(Document, properties, attributes, sourcePosition);
      place(control);
    } else if (type == u"hidden") {
      // The hidden control is returned without place(), so its Displayed flag is left untouched.
      control = new THiddenFormControlObj(Document, attributes, sourcePosition);
    } else if (type == u"image") {
      // Its picture is its place in the text.
      auto* imageControl = new TImageFormControlObj(Document, attributes, sourcePosition);
      // AddImage supplies the placeholder, and the image and the control point at each other.
      // place() is not called, so the control is not added to the section's own control list.
      if (displayed) {
        TImageObj* image = AddImage(attributes, cell, sourcePosition);
        image->FormControl = imageControl;
        imageControl->ImageObj = image;
      } else {
        imageControl->Displayed = false;
      }
      control = imageControl;
    } else {
      auto* edit = new TEditFormControlObj(Document, properties, attributes, sourcePosition, type);
      place(edit);
      // Placing the edit first gives the browse button the next character, one after the edit's
      // CharPos. The id is registered for the edit.
      if (type == u"file") {
        auto* browse = new TButtonFormControlObj(Document, properties, attributes, sourcePosition, type);
        browse->EditControl = edit;
        place(browse);
        const String id = attributes.GetIdentifier();
        if (!id.empty()) Document->IdList.Register(id, edit);
      }
      control = edit;
    }
  }
  // An inline border is opened only for a displayed control whose style declares a border style.
  if (displayed && properties.BorderStyleDeclared()) Document->OpenInlineBorder(sourcePosition, properties, false);
  return control;
}

// Example: lineTop 100, SpaceBefore 4, LineHeight 20, Descent 4, height 16, both VSpaces 0. Then
// textTop is 104 and textBottom 124. Top alignment gives 104, middle gives 124 - 36/2 = 106,
// baseline gives 124 - 16 - 4 = 104, and any other alignment gives 108.
int TSection::ControlTop(const TFormControlObj& control, const LineRec& line, int lineTop) {
  // Controls stand on the bottom of the line's text (its descent included), as the line's
  // height was made for them.
  const int textTop = lineTop + line.SpaceBefore;
  const int textBottom = textTop + line.LineHeight;
  const int height = control.GetHeight();
  int top = 0;
  switch (control.VerticalAlign) {
    case AlignTop: top = textTop + control.VSpaceTop; break;
    case AlignMiddle: top = textBottom - (height + line.LineHeight) / 2; break;
    case AlignBaseline: top = textBottom - height - control.VSpaceBottom - line.Descent; break;
    default: top = textBottom - height - control.VSpaceBottom; break;
  }
  // These fixed offsets are added after the alignment, only for radio buttons (2) and check boxes
  // (1).
  if (dynamic_cast<const TRadioButtonFormControlObj*>(&control)) top += 2;
  else if (dynamic_cast<const TCheckBoxFormControlObj*>(&control)) top += 1;
  return top;
}

// The control is marked Shown before anything else. A copy draws the control's image and returns
// without touching any window. Otherwise the control's window is moved to the computed place and
// keeps its own width and height.
void TSection::DrawControl(TCanvas& canvas, TFormControlObj& control, const LineRec& line, int x, int lineTop) {
  control.Shown = true;
  const int top = ControlTop(control, line, lineTop);
  auto* radio = dynamic_cast<TRadioButtonFormControlObj*>(&control);
  auto* check = dynamic_cast<TCheckBoxFormControlObj*>(&control);
  const int left = x + control.HSpaceLeft;
  // Subtracting the document's vertical scroll offset turns the document y into a y in the view;
  // copies use it as well.
  const int windowTop = top - Document->YOffset;
  if (Document->IsCopy) {
    if (Document->Printing && Document->Page.Active()) control.DrawOnPage(canvas, left, windowTop, Document->Page);
    else control.Draw(canvas, left, windowTop);
    return;
  }
  if (TWinControl* window = control.Window()) {
    window->SetBounds(left, windowTop, window->Width(), window->Height());
    window->Show();
    if (radio) {
      const TCellBasic* cell = radio->Cell;
      // The radio window takes its cell's background unless that is clNone or there is no cell, in
      // which case it takes the document background.
      window->SetColor(cell && cell->CellBackground != clNone ? cell->CellBackground : Document->BackgroundColor);
    }
    if ((radio || check) && window->Focused() && Document->Viewer && Document->Viewer->DrawsFocusRect()) {
      // The focus rectangle sits around the left-top of the window. For radio buttons it is a size
      // smaller on screens below 101 pixels per inch.
      const bool small = ScreenPixelsPerInch() < 101;
      const TRect focus = radio ? (small ? TRect{left - 3, windowTop - 2, left + 16, windowTop + 16}
                                         : TRect{left - 2, windowTop - 2, left + 18, windowTop + 18})
                                : TRect{left - 3, windowTop - 3, left + 16, windowTop + 16};
      canvas.DrawFocusRect(focus);
    }
  }
}
