// The content-stream operators of TPdfCanvas.
#include "pdf/document/PdfCanvas.h"
#include "pdf/document/PdfDocument.h"
#include "pdf/document/PdfPage.h"
#include "pdf/objects/PdfExceptions.h"
#include "pdf/objects/PdfStream.h"
#include "platform/rtl/Unicode.h"

namespace {

// Reals with their separating space.
void Reals(TPdfWrite& w, std::initializer_list<double> values) {
  // Each value is followed by a space, so an operator can be appended directly after the list.
  for (double v : values) w.AddRealWithSpace(v);
}

}  // namespace

void TPdfCanvas::SaveState() {
  if (contents_ == nullptr) return;
  contents_->Writer().Add("q\n");
  // The text state the page remembers is pushed alongside q, so RestoreState can put back the
  // state the Q restores.
  savedStates_.push_back({page_->Font, page_->FontSize, page_->WordSpace, page_->CharSpace, page_->HorizontalScaling});
}

void TPdfCanvas::RestoreState() {
  if (contents_ == nullptr) return;
  contents_->Writer().Add("Q\n");
  // An unmatched restore leaves the state unknown: everything is written again.
  TTextState s{nullptr, 0, 0, 0, 0};
  if (!savedStates_.empty()) {
    s = savedStates_.back();
    savedStates_.pop_back();
  }
  // Because these fields go back to the page, the setters below skip operators for values the page
  // already holds. After an unmatched restore the font is null, so the next SetFontAndSize always
  // writes Tf.
  page_->Font = s.Font;
  page_->FontSize = s.FontSize;
  page_->WordSpace = s.WordSpace;
  page_->CharSpace = s.CharSpace;
  page_->HorizontalScaling = s.HorizontalScaling;
}

void TPdfCanvas::BeginDecoration() {
  if (contents_ != nullptr) contents_->Writer().Add("/Span <</ActualText ()>> BDC\n");
}

void TPdfCanvas::EndDecoration() {
  if (contents_ != nullptr) contents_->Writer().Add("EMC\n");
}

void TPdfCanvas::ConcatToCTM(double a, double b, double c, double d, double e, double f, int decimals) {
  if (contents_ == nullptr) return;
  TPdfWrite& w = contents_->Writer();
  // Written with a fixed number of decimals; DrawXObject passes 6.
  for (double v : {a, b, c, d, e, f}) w.AddRealFixed(v, decimals);
  w.Add("cm\n");
}

void TPdfCanvas::SetDash(const std::vector<int>& dash, int phase) {
  if (contents_ == nullptr) return;
  TPdfWrite& w = contents_->Writer();
  w.Add('[');
  // A first value of 0 or an empty vector writes an empty array, the solid line. For example, {3,
  // 2} with phase 0 gives "[3 2 ] 0 d".
  if (!dash.empty() && dash[0] != 0)
    for (int v : dash) w.AddIntegerWithSpace(v);
  w.Add("] ").AddInteger(phase).Add(" d\n");
}

void TPdfCanvas::SetLineWidth(double width) {
  if (contents_ == nullptr) return;
  contents_->Writer().AddRealWithSpace(width).Add("w\n");
}

void TPdfCanvas::MoveTo(double x, double y) {
  if (contents_ == nullptr) return;
  Reals(contents_->Writer(), {x, y});
  contents_->Writer().Add("m\n");
}

void TPdfCanvas::LineTo(double x, double y) {
  if (contents_ == nullptr) return;
  Reals(contents_->Writer(), {x, y});
  contents_->Writer().Add("l\n");
}

void TPdfCanvas::CurveTo(double x1, double y1, double x2, double y2, double x3, double y3) {
  if (contents_ == nullptr) return;
  Reals(contents_->Writer(), {x1, y1, x2, y2, x3, y3});
  contents_->Writer().Add("c\n");
}

void TPdfCanvas::AppendRectangle(double x, double y, double w, double h) {
  if (contents_ == nullptr) return;
  Reals(contents_->Writer(), {x, y, w, h});
  contents_->Writer().Add("re\n");
}

void TPdfCanvas::ClosePath() {
  if (contents_ != nullptr) contents_->Writer().Add("h\n");
}
void TPdfCanvas::EndPath() {
  if (contents_ != nullptr) contents_->Writer().Add("n\n");
}
void TPdfCanvas::Stroke() {
  if (contents_ != nullptr) contents_->Writer().Add("S\n");
}
void TPdfCanvas::Fill() {
  if (contents_ != nullptr) contents_->Writer().Add("f\n");
}
void TPdfCanvas::FillStroke() {
  if (contents_ != nullptr) contents_->Writer().Add("B\n");
}
void TPdfCanvas::ClipToPath() {
  if (contents_ != nullptr) contents_->Writer().Add("W\n");
}
void TPdfCanvas::MoveToNextLine() {
  if (contents_ != nullptr) contents_->Writer().Add("T*\n");
}

void TPdfCanvas::SetFillColor(int32_t color) {
  if (contents_ != nullptr) contents_->Writer().AddColor(color).Add("rg\n");
}

void TPdfCanvas::SetStrokeColor(int32_t color) {
  if (contents_ != nullptr) contents_->Writer().AddColor(color).Add("RG\n");
}

void TPdfCanvas::SetWordSpace(float points) {
  // An unchanged value writes nothing; the page records the new value so later calls can be
  // compared against it.
  if (contents_ == nullptr || points == page_->WordSpace) return;
  page_->SetWordSpace(points);
  contents_->Writer().AddRealWithSpace(points).Add("Tw\n");
}

void TPdfCanvas::SetCharSpace(float points) {
  if (contents_ == nullptr || points == page_->CharSpace) return;
  page_->CharSpace = points;
  // Exactly zero is written as a plain 0; any other value gets four decimals.
  if (points == 0)
    contents_->Writer().Add("0 Tc\n");
  else
    contents_->Writer().AddRealFixed(points, 4).Add("Tc\n");
}

void TPdfCanvas::SetHorizontalScaling(float percent) {
  if (contents_ == nullptr || percent == page_->HorizontalScaling) return;
  page_->SetHorizontalScaling(percent);
  contents_->Writer().AddReal(percent).Add(" Tz\n");
}

void TPdfCanvas::SetFontAndSizeOp(std::string_view resourceName, float size) {
  if (contents_ == nullptr) return;
  // Writes Tf every time and leaves the page's remembered font untouched; SetFontAndSize is the
  // call that keeps that state.
  contents_->Writer().Add('/').Add(resourceName).Add(' ').AddRealWithSpace(size).Add("Tf\n");
}

void TPdfCanvas::SetFontAndSize(TPdfFont* font, float size) {
  // A null font, or the font and size already in force, writes nothing.
  if (contents_ == nullptr || font == nullptr || (font == page_->Font && size == page_->FontSize)) return;
  // The font's dictionary is added to the page's font resources once under its resource name, so
  // the name written by Tf resolves.
  if (pageFonts_ != nullptr && pageFonts_->ValueByName(font->ResourceName) == nullptr)
    pageFonts_->AddItem(font->ResourceName, font->Dictionary);
  SetFontAndSizeOp(font->ResourceName, size);
  page_->Font = font;
  page_->SetFontSize(size);
}

void TPdfCanvas::SetTextMatrix(double a, double b, double c, double d, double x, double y) {
  if (contents_ == nullptr) return;
  Reals(contents_->Writer(), {a, b, c, d, x, y});
  contents_->Writer().Add("Tm\n");
}

void TPdfCanvas::ExecuteXObject(std::string_view name) {
  if (contents_ != nullptr) contents_->Writer().Add('/').Add(name).Add(" Do\n");
}

void TPdfCanvas::UseXObject(std::string_view name) {
  if (contents_ == nullptr) return;
  TPdfXObject* xobject = doc_.GetXObject(name);
  // Throws when the document has no XObject of that name, or when the page lacks Resources or its
  // XObject dictionary; the entry is added only once.
  if (xobject == nullptr) throw EPdfInvalidValue(Utf8ToString("DrawXObject: unknown " + std::string(name)));
  auto* resources = page_->ValueAs<TPdfDictionary>("Resources");
  auto* xobjects = resources != nullptr ? resources->ValueAs<TPdfDictionary>("XObject") : nullptr;
  if (xobjects == nullptr) throw EPdfInvalidValue(S("DrawXObject: no XObject"));
  if (xobjects->ValueByName(name) == nullptr) xobjects->AddItem(name, xobject);
}

void TPdfCanvas::DrawXObject(double x, double y, double w, double h, std::string_view name) {
  if (contents_ == nullptr) return;
  // UseXObject runs first, so a failure throws before any operator is written. The q and Q then
  // confine the matrix (w 0 0 h x y) to this one Do; for w = 100, h = 50, x = 10, y = 20 the
  // matrix is (100 0 0 50 10 20).
  UseXObject(name);
  SaveState();
  ConcatToCTM(w, 0, 0, h, x, y, 6);
  ExecuteXObject(name);
  RestoreState();
}
