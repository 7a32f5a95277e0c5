/*
 * Implements TEXTAREA fields. The constructor turns COLS, ROWS and WRAP into memo settings, and
 * SetHeightWidth sizes the memo from its font. DisplayedLines breaks the memo's lines to its text
 * width and caches the result. Hard-wrapped submission and both printing paths use those lines, so
 * CollectRows and DrawRows agree on the rows. ResetToValue restores the text gathered by AddText,
 * and DoOnChange compares the text with the one SaveContents kept.
 */
#include "html/document/forms/TextAreaControl.h"

#include <algorithm>
#include <cstdint>

#include "html/document/forms/HtmlForm.h"
#include "html/document/forms/MemoLineWrap.h"
#include "html/document/forms/OptionControls.h"
#include "html/document/forms/PrintImages.h"
#include "html/document/model/Document.h"
#include "html/document/model/PageItems.h"
#include "html/foundation/css/Properties.h"
#include "html/foundation/globals/TextHelpers.h"
#include "html/foundation/shared/Attributes.h"
#include "platform/gdi/canvas/Canvas.h"

TTextAreaFormControlObj::TTextAreaFormControlObj(ThtDocument* document, TProperties& properties,
                                                 TAttributeList& attributes, int sourcePos)
    : TFormControlObj(document, attributes, sourcePos), Memo(std::make_unique<TMemo>(nullptr)) {
  CodePage = properties.CodePage;
  Memo->SetScrollBars(TScrollStyle::ssVertical);
  // Attributes are read in order, so a later duplicate overrides an earlier one. WRAP is compared
  // in lower case: "off" gives 0 with both scroll bars, "hard" gives 2, and any other value gives
  // 1.
  for (int i = 0; i < attributes.Count(); ++i) {
    const TAttribute& a = *attributes.AttributeAt(i);
    if (a.Symbol == FormAttr::Cols) {
      Cols = ClampedFieldCount(a.Number);
    } else if (a.Symbol == FormAttr::Rows) {
      Rows = ClampedFieldCount(a.Number);
    } else if (a.Symbol == FormAttr::Wrap) {
      const String wrap = LowerCaseText(a.ValueText);
      if (wrap == u"off") {
        Wrap = 0;
        Memo->SetScrollBars(TScrollStyle::ssBoth);
      } else {
        Wrap = wrap == u"hard" ? 2 : 1;
      }
    }
  }
  // As for a list box, the memo's own frame is counted only when the style has no visible border.
  HasBorder = !properties.HasVisibleBorder();
  TakeFont(*Memo, properties);
  Memo->SetWordWrap(Wrap != 0);
  Memo->OnKeyPress = [this](TComponent* sender, Char& key) { Form->ControlKeyPress(sender, key); };
  BindWindowEvents(*Memo, true, true);
  Memo->SetReadOnly(ReadOnly);
  AttachWindow(*Memo);
}

TTextAreaFormControlObj::~TTextAreaFormControlObj() = default;

void TTextAreaFormControlObj::ProcessProperties(TProperties& properties) {
  TFormControlObj::ProcessProperties(properties);
  ApplyBkColor();
}

// The vertical scroll bar is always present, so it is always counted; the horizontal one exists
// only when wrapping is off. A bordered field with wrapping off has 21 extra in each direction.
int TTextAreaFormControlObj::ExtraWidth() const { return (HasBorder ? 4 : 0) + SystemScrollBarWidth; }
int TTextAreaFormControlObj::ExtraHeight() const { return (HasBorder ? 4 : 0) + (Wrap == 0 ? SystemScrollBarWidth : 0); }

void TTextAreaFormControlObj::ResetToValue() {
  // The selection is moved to the start before the text is replaced.
  Memo->SetSelStart(0);
  Memo->SetSelLength(0);
  Memo->SetText(InitialText);
}

void TTextAreaFormControlObj::SetHeightWidth(TCanvas& canvas) {
  canvas.Font().Assign(Memo->Font());
  // Without an explicit height: line height times Rows plus 5 plus the extras, in 64 bits since
  // Rows can reach 10000. A 16 px "A" by 5 rows with a border and soft wrap gives 80 + 5 + 4 = 89.
  if (Height >= 10)
    Memo->SetHeight(Height);
  else
    Memo->SetHeight(static_cast<int>(static_cast<int64_t>(canvas.TextHeight(u"A")) * Rows + 5 + ExtraHeight()));
  if (PercentWidth) {
    Memo->SetLeft(OffScreenX);
    Memo->SetWidth(50);
  } else if (Width >= 10) {
    Memo->SetWidth(Width);
  } else {
    // Likewise width: an "s" of 7 px by 30 columns with a border gives 210 + 5 + 21 = 236.
    Memo->SetWidth(static_cast<int>(static_cast<int64_t>(canvas.TextWidth(u"s")) * Cols + 5 + ExtraWidth()));
  }
}

const std::vector<String>& TTextAreaFormControlObj::DisplayedLines(TCanvas& canvas) const {
  // The room is at least 1, so an empty cache (Room 0) never matches and the first call always
  // builds.
  const int room = std::max(Memo->Width() - ExtraWidth(), 1);
  const bool wraps = Memo->Wraps();
  const TLogFont font = Memo->Font().LogFont();
  String text = Memo->Text();
  // The lines are reused while the text, room, wrap state and font are all unchanged; the returned
  // reference holds until a later call rebuilds them.
  if (shown_.Room == room && shown_.Wraps == wraps && shown_.Font == font && shown_.Text == text)
    return shown_.Lines;
  shown_.Lines.clear();
  const TMemoLines& source = Memo->Lines();
  // The canvas takes the memo's font so the breaks match what the window shows.
  canvas.Font().Assign(Memo->Font());
  for (int i = 0; i < source.Count(); ++i) {
    if (wraps)
      AppendWrappedLine(canvas, source.Line(i), room, shown_.Lines);
    else
      shown_.Lines.push_back(source.Line(i));
  }
  shown_.Text = std::move(text);
  shown_.Room = room;
  shown_.Wraps = wraps;
  shown_.Font = font;
  return shown_.Lines;
}

bool TTextAreaFormControlObj::GetSubmission(int index, String& line) {
  if (index != 0) return false;
  // Soft or no wrapping submits the memo text as typed.
  if (Wrap != 2) {
    line = Name + u"=" + Memo->Text();
    return true;
  }
  line = Name + u"=";
  // Hard wrapping submits the shown lines joined by CR LF. "ab cd" broken after the blank gives
  // "name=ab \r\ncd", the blank staying at the end of the first piece.
  const std::vector<String>& shown = DisplayedLines(Document->MeasureCanvas());
  for (size_t i = 0; i < shown.size(); ++i) {
    if (i > 0) line += u"\r\n";
    line += shown[i];
  }
  return true;
}

void TTextAreaFormControlObj::SetData(int, const String& value) { Memo->SetText(value); }
void TTextAreaFormControlObj::SaveContents() { SavedText = Memo->Text(); }
void TTextAreaFormControlObj::DoOnChange() {
  if (Memo->Text() != SavedText) ReportChange();
}

void TTextAreaFormControlObj::CollectRows(TCanvas& canvas, int top, TPageItems& items) {
  const int inset = HasBorder ? 4 : 2;
  const int lineHeight = std::max(FontTextHeight(canvas, Memo->Font()), 1);
  // Only the first Rows shown lines become page leaves, each one line height below the last,
  // starting inset below top.
  const int64_t rows = std::min<int64_t>(Rows, static_cast<int64_t>(DisplayedLines(canvas).size()));
  for (int64_t i = 0; i < rows; ++i) {
    const int64_t rowTop = int64_t{top} + inset + i * lineHeight;
    const int32_t item = items.AddLeaf(rowTop, rowTop + lineHeight);
    if (i == 0) items.SetRowsOf(this, item);
  }
}

void TTextAreaFormControlObj::Draw(TCanvas& canvas, int x, int y) { DrawRows(canvas, x, y, nullptr); }

void TTextAreaFormControlObj::DrawOnPage(TCanvas& canvas, int x, int y, const TPageCut& page) {
  DrawRows(canvas, x, y, &page);
}

void TTextAreaFormControlObj::DrawRows(TCanvas& canvas, int x, int y, const TPageCut* page) {
  const TRect box{x, y, x + Memo->Width(), y + Memo->Height()};
  const int inset = HasBorder ? 4 : 2;
  DrawFieldFrame(canvas, box, HasBorder, Memo->Color(), *Document);
  const TRect clip{box.Left + inset, box.Top + inset, box.Right - inset, box.Bottom - inset};
  const std::vector<String>& shown = DisplayedLines(canvas);
  const int lineHeight = std::max(FontTextHeight(canvas, Memo->Font()), 1);
  int64_t first = 0, end = std::min<int64_t>(Rows, static_cast<int64_t>(shown.size()));
  // A field taller than a page writes each row of its text on the page that holds the row,
  // found among the rows near the part of the window the page shows.
  const int32_t rowItems = page ? page->RowsOf(this) : -1;
  if (rowItems >= 0) {
    // The range is narrowed to the rows inside the page's window, widened by one row each side.
    // With clip.Top 104, 16 px lines and a window of 300–600, it gives first 196/16 − 1 = 11 and
    // end 496/16 + 1 = 32, both clamped to the drawable lines.
    first = std::clamp<int64_t>((int64_t{page->WindowTop()} - clip.Top) / lineHeight - 1, 0, end);
    end = std::clamp<int64_t>((int64_t{page->WindowBottom()} - clip.Top) / lineHeight + 1, first, end);
  }
  for (int64_t i = first; i < end; ++i) {
    if (rowItems >= 0 && !page->Prints(static_cast<int32_t>(rowItems + i), 0, 0)) continue;
    DrawClippedText(canvas, Memo->Font(), clip, clip.Left, static_cast<int>(clip.Top + i * lineHeight),
                    shown[static_cast<size_t>(i)]);
  }
}
