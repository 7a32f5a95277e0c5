/*
 * Implements SELECT fields. ThtOptionStringList keeps each shown text beside its option. The
 * shared base reads SIZE and, through AddOption, collects options and the widest text. The list
 * box and drop-down subclasses copy the options into their windows on ResetToValue, so options
 * must be added before a reset. They size the window in SetHeightWidth, write submission lines and
 * restore saved data. They also report a change when the selection at DoOnChange differs from the
 * snapshot SaveContents took, and draw print images from the window's state.
 */
#include "html/document/forms/OptionControls.h"

#include <algorithm>

#include "html/document/forms/HtmlForm.h"
#include "html/document/forms/PrintImages.h"
#include "html/document/model/Document.h"
#include "html/document/model/PageItems.h"
#include "html/foundation/css/Properties.h"
#include "html/foundation/shared/Attributes.h"
#include "platform/gdi/canvas/Canvas.h"
#include "platform/rtl/Compare.h"

// Texts and options sit in two parallel vectors, so index i names the same option in both, and
// Count reads the text vector.
void ThtOptionStringList::Add(const String& text, std::unique_ptr<TOptionObj> option) {
  texts_.push_back(text);
  options_.push_back(std::move(option));
}

String ThtOptionStringList::Value(int index) const {
  // An out-of-range index yields an empty value rather than throwing, unlike Strings, which uses
  // at.
  return index >= 0 && index < Count() ? options_[static_cast<size_t>(index)]->Value : String();
}

bool ThtOptionStringList::Selected(int index) const {
  return index >= 0 && index < Count() && options_[static_cast<size_t>(index)]->Selected;
}

TOptionsFormControlObj::TOptionsFormControlObj(ThtDocument* document, TAttributeList& attributes, int sourcePos)
    : TFormControlObj(document, attributes, sourcePos) {
  TAttribute* size = nullptr;
  // ClampedFieldCount keeps SIZE in 1..MaxFieldCount; without SIZE, ListSize stays -1 and the list
  // box picks its own row count later.
  if (attributes.FindSymbol(FormAttr::Size, size)) ListSize = ClampedFieldCount(size->Number);
}

void TOptionsFormControlObj::AddOption(const String& text, bool selected, int, const std::vector<String>& attributes) {
  // Because the value falls back to the shown text, an option with empty text and no VALUE submits
  // a single blank.
  const String shown = text.empty() ? String(u" ") : text;
  auto option = std::make_unique<TOptionObj>();
  for (const String& line : attributes) {
    const size_t at = line.find(u'=');
    // Only the first line whose name before '=' is "Value", in any case, is used; "value=" with
    // nothing after it leaves Value empty, so the shown text is used.
    if (at != String::npos && AnsiSameText(line.substr(0, at), u"Value")) {
      option->Value = line.substr(at + 1);
      break;
    }
  }
  if (option->Value.empty()) option->Value = shown;
  option->Selected = selected;
  for (const String& line : attributes) option->Attributes.Add(line);
  Options.Add(shown, std::move(option));
  // The width is measured in the window's font once a subclass constructor has set ListFont;
  // MaxOptionWidth only grows from its start of 3.
  TCanvas& canvas = Document->MeasureCanvas();
  if (ListFont) canvas.Font().Assign(*ListFont);
  MaxOptionWidth = std::max(MaxOptionWidth, canvas.TextWidth(shown));
}

// The base reads BkColor from the style first; ApplyBkColor then puts it on the window.
void TOptionsFormControlObj::ProcessProperties(TProperties& properties) {
  TFormControlObj::ProcessProperties(properties);
  ApplyBkColor();
}

namespace {
// The frame of a list around its client area.
int FrameOf(bool hasBorder) { return hasBorder ? 4 : 0; }
}  // namespace

TListBoxFormControlObj::TListBoxFormControlObj(ThtDocument* document, TProperties& properties,
                                               TAttributeList& attributes, int sourcePos)
    : TOptionsFormControlObj(document, attributes, sourcePos), ListBox(std::make_unique<TListBox>(nullptr)) {
  CodePage = properties.CodePage;
  // HasBorder is true when the style draws no visible border of its own, so the window's frame (4
  // pixels per side in FrameOf) is counted only then.
  HasBorder = !properties.HasVisibleBorder();
  TakeFont(*ListBox, properties);
  // ListFont points into the window the control owns, so it stays valid as long as the control
  // does.
  ListFont = &ListBox->Font();
  TAttribute* multiple = nullptr;
  // MULTIPLE turns on both multi and extended selection; IsChosen and SetData read MultiSelect to
  // choose per-item flags over ItemIndex.
  if (attributes.FindSymbol(FormAttr::Multiple, multiple)) {
    ListBox->SetMultiSelect(true);
    ListBox->SetExtendedSelect(true);
  }
  BindWindowEvents(*ListBox, true, true);
  // The window is attached last, once its font, selection mode and events are set.
  AttachWindow(*ListBox);
}

TListBoxFormControlObj::~TListBoxFormControlObj() = default;

// Rebuilds the window's items from Options inside one BeginUpdate/EndUpdate pair, then applies
// each option's Selected flag.
void TListBoxFormControlObj::ResetToValue() {
  TStringList& items = ListBox->Items();
  items.BeginUpdate();
  items.Clear();
  for (int i = 0; i < Options.Count(); ++i) items.Add(Options.Strings(i));
  items.EndUpdate();
  bool any = false;
  for (int i = 0; i < Options.Count(); ++i) {
    if (!Options.Selected(i)) continue;
    any = true;
    // In single selection each selected option moves ItemIndex, so the last one wins: options 1
    // and 3 selected leave item 3 chosen.
    if (ListBox->MultiSelect()) ListBox->SetSelected(i, true);
    else ListBox->SetItemIndex(i);
  }
  // With nothing selected, the first item is chosen, in multi-select lists too.
  if (!any && items.Count() > 0) ListBox->SetItemIndex(0);
  ListBox->SetTopIndex(0);
}

void TListBoxFormControlObj::SetHeightWidth(TCanvas& canvas) {
  // Without SIZE, the row count is the option count held to 1..8 (0 options give 1, 3 give 3, 20
  // give 8), and it stays fixed after the first call.
  if (ListSize == -1) ListSize = std::max(1, std::min(Options.Count(), 8));
  const int frame = FrameOf(HasBorder);
  // An explicit Height of 10 or more is the client height; otherwise line height times rows, in 64
  // bits since rows can reach 10000: 16 px by 3 rows plus a frame of 4 gives 52.
  const int64_t clientHeight =
      Height >= 10 ? Height : static_cast<int64_t>(FontTextHeight(canvas, ListBox->Font())) * ListSize;
  ListBox->SetHeight(static_cast<int>(clientHeight) + frame);
  // A percentage width parks the window at OffScreenX with a width of 10.
  if (PercentWidth) {
    ListBox->SetLeft(OffScreenX);
    ListBox->SetWidth(10);
  } else if (Width >= 10) {
    ListBox->SetWidth(Width);
  } else {
    // Widest option plus scroll bar plus 10: a widest text of 80 gives 17 + 80 + 10 = 107.
    ListBox->SetWidth(SystemScrollBarWidth + MaxOptionWidth + 10);
  }
}

bool TListBoxFormControlObj::IsChosen(int index) const {
  return ListBox->MultiSelect() ? ListBox->Selected(index) : index == ListBox->ItemIndex();
}

// One call per window item, returning true with an empty line for unchosen items: 3 items with the
// second chosen in a list named c give "", "c=v2", "", and false at index 3.
bool TListBoxFormControlObj::GetSubmission(int index, String& line) {
  if (index < 0 || index >= ListBox->Items().Count()) return false;
  line = IsChosen(index) ? Name + u"=" + Options.Value(index) : String();
  return true;
}

// Index 0 starts a restore: single selection first moves to item 0, and multi selection clears
// each flag as the loop passes it. Later calls only add matches, compared without case, and a
// later match wins in single selection.
void TListBoxFormControlObj::SetData(int index, const String& value) {
  const int count = ListBox->Items().Count();
  if (index == 0 && count > 0) ListBox->SetItemIndex(0);
  for (int i = 0; i < Options.Count() && i < count; ++i) {
    if (index == 0 && ListBox->MultiSelect()) ListBox->SetSelected(i, false);
    if (!AnsiSameText(value, Options.Value(i))) continue;
    if (ListBox->MultiSelect()) ListBox->SetSelected(i, true);
    else ListBox->SetItemIndex(i);
  }
  ListBox->SetTopIndex(0);
}

// Keeps the item count and every item's chosen flag, for DoOnChange to compare.
void TListBoxFormControlObj::SaveContents() {
  SavedCount = ListBox->Items().Count();
  SavedSelection.assign(static_cast<size_t>(SavedCount), false);
  for (int i = 0; i < SavedCount; ++i) SavedSelection[static_cast<size_t>(i)] = IsChosen(i);
}

void TListBoxFormControlObj::DoOnChange() {
  // A changed item count counts as a change; otherwise the loop stops at the first flag that
  // differs.
  bool changed = ListBox->Items().Count() != SavedCount;
  for (int i = 0; i < SavedCount && !changed; ++i) changed = IsChosen(i) != SavedSelection[static_cast<size_t>(i)];
  if (changed) ReportChange();
}

// One page leaf per visible row, from TopIndex for at most ListSize rows, starting inset below
// top. With top 100, a border and 16 px lines, the leaves are 104–120 and 120–136. The first leaf
// is registered so DrawRows can find it through RowsOf.
void TListBoxFormControlObj::CollectRows(TCanvas& canvas, int top, TPageItems& items) {
  const int inset = HasBorder ? 4 : 2;
  const int lineHeight = std::max(FontTextHeight(canvas, ListBox->Font()), 1);
  const int count = ListBox->Items().Count();
  int64_t rowTop = int64_t{top} + inset;
  for (int i = ListBox->TopIndex(); i < count && i < ListBox->TopIndex() + ListSize; ++i) {
    const int32_t item = items.AddLeaf(rowTop, rowTop + lineHeight);
    if (i == ListBox->TopIndex()) items.SetRowsOf(this, item);
    rowTop += lineHeight;
  }
}

void TListBoxFormControlObj::Draw(TCanvas& canvas, int x, int y) { DrawRows(canvas, x, y, nullptr); }

void TListBoxFormControlObj::DrawOnPage(TCanvas& canvas, int x, int y, const TPageCut& page) {
  DrawRows(canvas, x, y, &page);
}

// Rows are walked in the same order and with the same bounds as CollectRows, so rowItems + row
// names each row's leaf; without a page every visible row is written.
void TListBoxFormControlObj::DrawRows(TCanvas& canvas, int x, int y, const TPageCut* page) {
  const TRect box{x, y, x + ListBox->Width(), y + ListBox->Height()};
  const int inset = HasBorder ? 4 : 2;
  DrawFieldFrame(canvas, box, HasBorder, ListBox->Color(), *Document);
  const TRect clip{box.Left + inset, box.Top + inset, box.Right - inset, box.Bottom - inset};
  const int lineHeight = std::max(FontTextHeight(canvas, ListBox->Font()), 1);
  const TStringList& items = ListBox->Items();
  // A list taller than a page writes each of its rows on the page that holds the row.
  const int32_t rowItems = page ? page->RowsOf(this) : -1;
  int lineY = clip.Top;
  for (int i = ListBox->TopIndex(), row = 0; i < items.Count() && i < ListBox->TopIndex() + ListSize; ++i, ++row) {
    if (rowItems < 0 || page->Prints(rowItems + row, 0, 0))
      DrawClippedText(canvas, ListBox->Font(), clip, clip.Left, lineY, items[i]);
    lineY += lineHeight;
  }
}

// No visible-border check here, so HasBorder keeps its default of true; mouse-move is not bound.
TComboFormControlObj::TComboFormControlObj(ThtDocument* document, TProperties& properties,
                                           TAttributeList& attributes, int sourcePos)
    : TOptionsFormControlObj(document, attributes, sourcePos), ComboBox(std::make_unique<TComboBox>(nullptr)) {
  CodePage = properties.CodePage;
  TakeFont(*ComboBox, properties);
  ListFont = &ComboBox->Font();
  ComboBox->SetStyle(TComboBoxStyle::csDropDownList);
  BindWindowEvents(*ComboBox, true, false);
  // Picking an item in the drop-down list reports as a click; the lambda's this stays valid
  // because the control owns the window.
  ComboBox->OnChange = [this](TComponent*) { FormControlClick(); };
  AttachWindow(*ComboBox);
}

TComboFormControlObj::~TComboFormControlObj() = default;

void TComboFormControlObj::ResetToValue() {
  TStringList& items = ComboBox->Items();
  items.BeginUpdate();
  items.Clear();
  for (int i = 0; i < Options.Count(); ++i) items.Add(Options.Strings(i));
  items.EndUpdate();
  // The first item is the default choice, -1 when there are none; a later selected option replaces
  // an earlier one, so options 1 and 2 selected leave 2.
  int chosen = items.Count() > 0 ? 0 : -1;
  for (int i = 0; i < Options.Count(); ++i)
    if (Options.Selected(i)) chosen = i;
  ComboBox->SetItemIndex(chosen);
}

void TComboFormControlObj::SetHeightWidth(TCanvas&) {
  // A Height of 9 or less leaves the window's own height.
  if (Height > 9) ComboBox->SetHeight(Height);
  if (PercentWidth) {
    ComboBox->SetLeft(OffScreenX);
    ComboBox->SetWidth(10);
  } else if (Width >= 10) {
    ComboBox->SetWidth(Width);
  } else {
    ComboBox->SetWidth(SystemScrollBarWidth + MaxOptionWidth + 10);
  }
}

// A single line at index 0; with no choice the line is empty but true is still returned, and index
// 1 ends the submission.
bool TComboFormControlObj::GetSubmission(int index, String& line) {
  if (index != 0) return false;
  const int chosen = ComboBox->ItemIndex();
  line = chosen >= 0 ? Name + u"=" + Options.Value(chosen) : String();
  return true;
}

// Every match moves ItemIndex, so the last of several equal values wins; the index is not needed
// for a single choice.
void TComboFormControlObj::SetData(int, const String& value) {
  for (int i = 0; i < Options.Count() && i < ComboBox->Items().Count(); ++i)
    if (AnsiSameText(value, Options.Value(i))) ComboBox->SetItemIndex(i);
}

void TComboFormControlObj::SaveContents() { SavedIndex = ComboBox->ItemIndex(); }
void TComboFormControlObj::DoOnChange() {
  if (ComboBox->ItemIndex() != SavedIndex) ReportChange();
}

// The frame is always drawn; with no choice only the frame is drawn. The text is centred
// vertically: a 24 px box and 16 px text start it 4 px down. The clip runs 1 px past the bottom.
void TComboFormControlObj::Draw(TCanvas& canvas, int x, int y) {
  const TRect box{x, y, x + ComboBox->Width(), y + ComboBox->Height()};
  DrawFieldFrame(canvas, box, true, ComboBox->Color(), *Document);
  const int chosen = ComboBox->ItemIndex();
  if (chosen < 0) return;
  const int textHeight = FontTextHeight(canvas, ComboBox->Font());
  DrawClippedText(canvas, ComboBox->Font(), TRect{box.Left + 4, box.Top + 4, box.Right - 4, box.Bottom + 1},
                  box.Left + 4, box.Top + (box.Height() - textHeight) / 2, ComboBox->Items()[chosen]);
}
