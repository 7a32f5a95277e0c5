/*
 * Holds what every form control shares. The constructor reads the common attributes and registers
 * the control with the document's control, id and tab-order lists and with the current form; the
 * destructor undoes the document registrations. Size, position, tab and visibility calls go to the
 * control's window when there is one and give neutral values otherwise. Style properties set the
 * margins, borders, size, vertical alignment and background, and window events are passed on to
 * the document's callbacks and its viewer.
 */
#include "html/document/forms/FormControlObj.h"

#include <algorithm>
#include <cmath>

#include "html/document/forms/HtmlForm.h"
#include "html/document/model/Document.h"
#include "html/foundation/css/BoxValues.h"
#include "html/foundation/css/Properties.h"
#include "html/foundation/fonts/MyFont.h"
#include "html/foundation/shared/Attributes.h"
#include "html/foundation/viewer/ViewerBase.h"
#include "html/foundation/globals/TextHelpers.h"
#include "platform/gdi/bitmaps/Bitmap.h"
#include "platform/ui/controls/CustomControl.h"

namespace {
// Style sizes beyond this are taken as this (no window grows past it).
constexpr int32_t MaxStyleSize = 10000000;
}  // namespace

int ClampedFieldCount(double number) {
  // NaN gives 1. Other values, infinities included, are clamped to 1..MaxFieldCount before the
  // cast and then truncated, so 2.7 gives 2.
  if (std::isnan(number)) return 1;
  return static_cast<int>(std::clamp(number, 1.0, static_cast<double>(MaxFieldCount)));
}

TFormControlObj::TFormControlObj(ThtDocument* document, TAttributeList& attributes, int sourcePos)
    : SourcePos(sourcePos), Document(document) {
  // When no form is current, a form is made here, and later controls join it for as long as it
  // stays current.
  if (!Document->CurrentForm) Document->CurrentForm = new ThtmlForm(Document, nullptr);
  Document->AllFormControls.Add(this);
  Form = Document->CurrentForm;

  for (int i = 0; i < attributes.Count(); ++i) {
    const TAttribute& a = *attributes.AttributeAt(i);
    switch (a.Symbol) {
      case FormAttr::Disabled:
        // DISABLED="DISABLED" disables the control, while "no" in any case, or "0", leaves it
        // enabled.
        Disabled = LowerCaseText(a.ValueText) != u"no" && a.ValueText != u"0";
        break;
      case IdAttrSy: ID = a.ValueText; break;
      case NameAttrSy: Name = a.ValueText; break;
      case FormAttr::OnBlur: OnBlurText = a.ValueText; break;
      case FormAttr::OnChange: OnChangeText = a.ValueText; break;
      case FormAttr::OnClick: OnClickText = a.ValueText; break;
      case FormAttr::OnFocus: OnFocusText = a.ValueText; break;
      // READONLY sets the flag whatever its value.
      case FormAttr::ReadOnly: ReadOnly = true; break;
      case TabIndexAttrSy:
        // Only a TABINDEX of 1 or more enters the document's tab order; 0 and negative values
        // leave the control out of that list.
        if (a.Number >= 1)
          Document->TabOrderList.AddObject(TabOrderKey(a.Number, Document->TabOrderList.Count()),
                                           static_cast<TTabOrderTarget*>(this));
        break;
      case TitleAttrSy: Title = a.ValueText; break;
      case FormAttr::Value: SetValue(a.ValueText); break;
      default: break;
    }
  }
  const String id = attributes.GetIdentifier();
  // The identifier makes the control reachable through the document's IdList; the destructor
  // removes it again.
  if (!id.empty()) Document->IdList.Register(id, this);
  for (const String& line : attributes.ToNameValueList()) AttributeList.Add(line);
  // 4 stays the vertical alignment unless a style's vertical-align replaces it in
  // ProcessProperties.
  VerticalAlign = 4;
  // The form receives the control only after all its attributes have been read.
  Form->InsertControl(this);
}

TFormControlObj::~TFormControlObj() {
  // The tab-order list is walked backwards, so deleting an entry does not shift entries still to
  // be checked, and every entry for this control is removed.
  Document->AllFormControls.Extract(this);
  Document->IdList.RemoveObject(this);
  for (int i = Document->TabOrderList.Count() - 1; i >= 0; --i)
    if (Document->TabOrderList.Objects(i) == static_cast<TTabOrderTarget*>(this)) Document->TabOrderList.Delete(i);
}

// Without a window, height, width and top are 0, left is OffScreenX and tab order is -1, and the
// setters below do nothing.
int TFormControlObj::GetHeight() const { return Window() ? Window()->Height() : 0; }
int TFormControlObj::GetLeft() const { return Window() ? Window()->Left() : OffScreenX; }
int TFormControlObj::GetTabOrder() const { return Window() ? Window()->TabOrder() : -1; }
bool TFormControlObj::GetTabStop() const { return Window() && Window()->TabStop(); }
int TFormControlObj::GetTop() const { return Window() ? Window()->Top() : 0; }
int TFormControlObj::GetWidth() const { return Window() ? Window()->Width() : 0; }

void TFormControlObj::SetHeight(int value) {
  if (Window()) Window()->SetHeight(value);
}
void TFormControlObj::SetLeft(int value) {
  if (Window()) Window()->SetLeft(value);
}
void TFormControlObj::SetTabOrder(int value) {
  if (Window()) Window()->SetTabOrder(value);
}
void TFormControlObj::SetTabStop(bool value) {
  if (Window()) Window()->SetTabStop(value);
}
void TFormControlObj::SetTop(int value) {
  if (Window()) Window()->SetTop(value);
}
void TFormControlObj::SetWidth(int value) {
  if (Window()) Window()->SetWidth(value);
}

// These are the defaults for a control that submits nothing, draws nothing and takes no data.
bool TFormControlObj::GetSubmission(int, String&) { return false; }
void TFormControlObj::Draw(TCanvas&, int, int) {}
void TFormControlObj::SetData(int, const String&) {}
void TFormControlObj::SetHeightWidth(TCanvas&) {}

void TFormControlObj::Hide() {
  if (Window()) Window()->Hide();
}

void TFormControlObj::Show() {
  if (Window()) Window()->Show();
}

void TFormControlObj::SetBackgroundColor(TColor color) {
  if (Window()) Window()->SetColor(color);
}

void TFormControlObj::ApplyBkColor() {
  // clNone means the control has no background of its own, so the window keeps its colour.
  if (BkColor != clNone) SetBackgroundColor(BkColor);
}

void TFormControlObj::ProcessProperties(TProperties& properties) {
  TVMarginArray values;
  ReadBoxValues(properties, values);
  TIntBoxArray box{};
  int autoCount = 0;
  // Box values are converted with 100 as both base sizes, so a percentage width comes out as its
  // number, which is checked against 100 below.
  ConvertBoxValues(values, 100, 100, box, autoCount, 0, properties.ExHeight, properties.EmHeight);
  const TPropValue& widthValue = values[BoxEntry(::Width)];
  PercentWidth = widthValue.IsText() && widthValue.AsText().find(u'%') != String::npos;

  // The vertical spaces default to 1 pixel each, while the horizontal ones keep what they held.
  VSpaceTop = VSpaceBottom = 1;
  // A margin given in the style replaces the default; "auto" counts as not given.
  const auto take = [&](int property, int32_t& space) {
    const TPropValue& raw = values[BoxEntry(property)];
    if (raw.IsEmpty() || (raw.IsInt() && raw.AsInt() == UnsetSentinel) || (raw.IsText() && raw.AsText() == u"auto"))
      return;
    bool gap = false;
    // Top and bottom margins are converted through ConvertVerticalMargin, and left and right come
    // from the converted box; either way the result is clamped to ±MaxStyleSize.
    const int32_t v = property == MarginTop || property == MarginBottom
                          ? ConvertVerticalMargin(raw, 100, properties.EmHeight, properties.ExHeight, gap)
                          : box[BoxEntry(property)];
    space = std::clamp(v, -MaxStyleSize, MaxStyleSize);
  };
  take(MarginLeft, HSpaceLeft);
  take(MarginRight, HSpaceRight);
  take(MarginTop, VSpaceTop);
  take(MarginBottom, VSpaceBottom);
  // A visible border adds its left and right widths to the horizontal spaces and its top and
  // bottom widths to the vertical ones, each clamped to 0..MaxStyleSize. BorderTop and
  // BorderBottom are kept so they can be taken off the height below.
  if (properties.HasVisibleBorder()) {
    const auto border = [&box](int property) { return std::clamp(box[BoxEntry(property)], 0, MaxStyleSize); };
    HSpaceLeft += border(BorderLeftWidth);
    HSpaceRight += border(BorderRightWidth);
    BorderTop = border(BorderTopWidth);
    BorderBottom = border(BorderBottomWidth);
    VSpaceTop += BorderTop;
    VSpaceBottom += BorderBottom;
  }
  const int32_t width = box[BoxEntry(::Width)], height = box[BoxEntry(::Height)];
  if (width > 0) {
    // A percentage over 100 clears PercentWidth and leaves Width as it was: 150% keeps the old
    // Width.
    if (PercentWidth && width > 100) PercentWidth = false;
    else Width = std::min(width, MaxStyleSize);
  }
  // The style height includes the borders, so 30 with top and bottom borders of 2 gives 26; the
  // result never goes below 0.
  if (height > 0) Height = std::max(0, std::min(height, MaxStyleSize) - BorderTop - BorderBottom);
  int kind = 0;
  if (properties.ReadVerticalAlign(kind)) VerticalAlign = static_cast<uint8_t>(kind);
  BkColor = properties.OwnBackgroundColor();
}

bool TFormControlObj::HasVisibleBorder(TProperties& properties) { return properties.HasVisibleBorder(); }

void TFormControlObj::TakeFont(TWinControl& window, TProperties& properties) {
  if (std::unique_ptr<TMyFont> font = properties.MakeFont()) window.SetFont(*font);
}

void TFormControlObj::AttachWindow(TWinControl& window) {
  // The window stays hidden at OffScreenX until something shows and places it.
  window.Hide();
  window.SetLeft(OffScreenX);
  window.SetEnabled(!Disabled);
  if (Document->PaintPanel) window.SetParent(Document->PaintPanel);
}

void TFormControlObj::BindWindowEvents(TWinControl& window, bool click, bool mouseMove) {
  // The handlers capture this, so the window must not fire them once the control is gone.
  window.OnEnter = [this](TComponent*) { FormControlEnter(); };
  window.OnExit = [this](TComponent*) { FormControlExit(); };
  if (click) window.OnClick = [this](TComponent*) { FormControlClick(); };
  if (mouseMove)
    window.OnMouseMove = [this](TComponent*, TShiftState shift, int x, int y) { FormControlMouseMove(shift, x, y); };
}

void TFormControlObj::FormControlEnter() {
  // Entering a control of a document copy does nothing, not even marking it active.
  if (Document->IsCopy) return;
  Active = true;
  if (Document->PaintPanel) Document->PaintPanel->Invalidate();
  if (Document->OnControlEnter) Document->OnControlEnter(*this);
  if (Document->OnObjectFocus && !OnFocusText.empty()) Document->OnObjectFocus(*this, OnFocusText);
  // With an onchange handler, the contents are saved on entry, before DoOnChange runs on exit.
  if (!OnChangeText.empty()) SaveContents();
}

void TFormControlObj::FormControlExit() {
  Active = false;
  // On exit, the change is handled before the blur handler is called.
  if (!OnChangeText.empty()) DoOnChange();
  if (Document->OnObjectBlur && !OnBlurText.empty()) Document->OnObjectBlur(*this, OnBlurText);
  if (Document->PaintPanel) Document->PaintPanel->Invalidate();
}

void TFormControlObj::FormControlClick() {
  if (Document->OnObjectClick) Document->OnObjectClick(*this, OnClickText);
}

void TFormControlObj::FormControlMouseMove(TShiftState shift, int x, int y) {
  // The viewer receives the control's window, which may be nil.
  if (Document->Viewer) Document->Viewer->HoverFormControl(Window(), shift, x, y);
}

void TFormControlObj::ReportChange() {
  if (Document->OnObjectChange) Document->OnObjectChange(*this, OnChangeText);
}
