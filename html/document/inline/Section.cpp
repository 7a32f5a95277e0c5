/*
 * Builds a text section: its text, the font runs that cover it and the objects placed in it. The
 * constructor reads the block's properties into the first run and into the line height, first-line
 * indent, clear side, alignment and break-word settings that layout later uses. As content is
 * added, StartRun opens a run at the current text length, or reuses a run that has no text yet,
 * and link runs are registered in the document's link list. Images and panels add an ObjectChar
 * placeholder whose index is the object's CharPos. The object lists are created on first write,
 * and readers get a shared empty list until then.
 */
#include "html/document/inline/Section.h"

#include <algorithm>

#include "html/document/floats/ImageObj.h"
#include "html/document/floats/PanelObj.h"
#include "html/document/inline/BreakChars.h"
#include "html/document/model/Document.h"
#include "html/foundation/css/Properties.h"
#include "html/foundation/globals/TextHelpers.h"
#include "html/foundation/shared/Attributes.h"

namespace {

constexpr uint8_t ClearAttrSy = 18;  // CLEAR of BR and P

// The codes match FinishLine's switch: 2 centres the line, 3 sets it against the right edge, and 4
// spreads the spare width over the spaces of every line but the last. Any other value keeps the
// default 1, which sets the line at the left edge.
uint8_t JustifyOf(const TProperties& properties) {
  const String align = properties[TextAlign].TextOrEmpty();
  if (align == u"right") return 3;
  if (align == u"center") return 2;
  if (align == u"justify") return 4;
  return 1;
}

// A CLEAR attribute whose value is neither left nor right gives 3, which clears both sides. A CSS
// clear, when present, overrides the attribute. ClearDrop reads 1 as left, 2 as right and anything
// else as the lower of both.
uint8_t ClearSideOf(TProperties& properties, TAttributeList* attributes) {
  uint8_t side = 0;
  TAttribute* clear = nullptr;
  if (attributes && attributes->FindSymbol(ClearAttrSy, clear)) {
    const String value = LowerCaseText(TrimText(clear->ValueText));
    side = value == u"left" ? 1 : value == u"right" ? 2 : 3;
  }
  int kind = 0;
  if (properties.TakeClear(kind)) side = static_cast<uint8_t>(kind);
  return side;
}

// Only sub and super are kept; any other vertical alignment leaves the run at 0.
uint8_t ScriptKindOf(const TProperties& properties) {
  int kind = 0;
  if (properties.ReadVerticalAlign(kind) && (kind == AlignSub || kind == AlignSuper)) return static_cast<uint8_t>(kind);
  return 0;
}

}  // namespace

TSection::TSection(ThtDocument* document, bool firstLineIndent, const TUrlTarget* linkTarget,
                   TProperties& properties, TAttributeList* attributes)
    : TSectionBase(document, properties) {
  auto* run = new TFontObj(this, 0, properties.MakeFont());
  Fonts.Add(run);
  run->SetRunTitle(properties.TitleText);
  run->ScriptKind = ScriptKindOf(properties);
  run->Hidden = properties.ReadVisibilityKind() == 1;
  if (linkTarget && !linkTarget->LinkUrl.empty()) {
    run->CopyLinkTarget(*linkTarget);
    MakeLinkRun(*run, properties, true);
  }
  // FinishLine shares out the difference from the font height. With LineHeight 20 and a 16 px
  // font, all 4 px go before the text. With -5 px, SpaceBefore is -2 and SpaceAfter is -3, because
  // the division truncates.
  LineHeight = properties.LineHeightPixels(run->CellHeight);
  if (firstLineIndent) {
    bool isPercent = false;
    const int indent = properties.TextIndentValue(isPercent);
    // Percentages are capped at 90. Layout takes them of the available width, so 10% of 600 px
    // gives a 60 px first-line indent.
    if (isPercent)
      FirstLineIndentPercent = std::min(indent, 90);
    else
      FirstLineIndent = indent;
  }
  ClearSide = ClearSideOf(properties, attributes);
  Justify = JustifyOf(properties);
  BreakWord = properties[WordWrap].TextOrEmpty() == u"break-word";
  if (attributes) {
    const String id = attributes->GetIdentifier();
    if (!id.empty()) Document->IdList.Register(id, this);
  }
}

// The copy gets copies of the floating objects, but its form control list holds the source's own
// control objects.
TSection::TSection(ThtDocument* document, const TSection& source)
    : TSectionBase(document, source),
      Text(source.Text),
      BreakCodes(source.BreakCodes),
      SourceRuns(source.SourceRuns),
      BoxRoom(source.BoxRoom),
      LineHeight(source.LineHeight),
      FirstLineIndent(source.FirstLineIndent),
      FirstLineIndentPercent(source.FirstLineIndentPercent),
      Justify(source.Justify),
      ClearSide(source.ClearSide),
      BreakWord(source.BreakWord),
      Preformatted(source.Preformatted),
      finished_(source.finished_) {
  CursorLength = source.CursorLength;
  SectionNumber = source.SectionNumber;
  Fonts.AddCopies(this, source.Fonts);
  if (source.floatingObjects_) floatingObjects_ = TFloatingObjList::CreateCopy(document, *source.floatingObjects_);
  for (int i = 0; i < source.FormControls().Count(); ++i) OwnFormControls().Add(source.FormControls().Items(i));
}

// Returning a static empty list lets layout loop over objects without checking for null. Only the
// Own variants create a list.
const TFloatingObjList& TSection::FloatingObjects() const {
  static const TFloatingObjList none;
  return floatingObjects_ ? *floatingObjects_ : none;
}

const TFormControlObjList& TSection::FormControls() const {
  static const TFormControlObjList none(false);
  return formControls_ ? *formControls_ : none;
}

TFloatingObjList& TSection::OwnFloatingObjects() {
  if (!floatingObjects_) floatingObjects_ = std::make_unique<TFloatingObjList>();
  return *floatingObjects_;
}

TFormControlObjList& TSection::OwnFormControls() {
  if (!formControls_) formControls_ = std::make_unique<TFormControlObjList>(false);
  return *formControls_;
}

std::unique_ptr<TSectionBase> TSection::CreateCopy(ThtDocument* document) const {
  return std::make_unique<TSection>(document, *this);
}

std::unique_ptr<TSectionBase> TSection::TakeCopy(ThtDocument* document) {
  std::unique_ptr<TSectionBase> copy = CreateCopy(document);
  // The copy has a floating list exactly when this section has one, so the dereference follows the
  // check on this side.
  if (floatingObjects_) static_cast<TSection&>(*copy).floatingObjects_->TakeWindowsOver(*floatingObjects_);
  return copy;
}

void TSection::CloseText(int endSourcePosition) {
  if (!finished_) FinishText(endSourcePosition);
}

// An anchor, a clearance or preformatted text keeps an empty section, because Layout still gives
// an empty text its clearance drop.
bool TSection::IsEmptyText() const { return !Preformatted && Text.empty() && !HasAnchor && ClearSide == 0; }

void TSection::MakeLinkRun(TFontObj& run, TProperties& properties, bool tabStop) {
  if (properties.LinkFontInfos) {
    run.EnsureStateInfos();
    properties.CopyLinkFontInfos(*run.StateInfos);
    run.ApplyFontInfo((*run.StateInfos)[run.StateIndex()]);
  }
  Document->LinkList.AddLink(&run);
  if (tabStop && !Document->TooManyLinks) run.CreateFocusControl(run.LinkTarget->TabPosition);
}

// A new run at the current length, or the last run when nothing was added since it began.
TFontObj* TSection::StartRun(TProperties& properties, const TUrlTarget* target) {
  const int length = static_cast<int>(Text.size());
  TFontObj* last = Fonts.Items(Fonts.Count() - 1);
  TFontObj* run = last;
  // Reusing a run that starts at the current length keeps zero-length runs out of the list. A new
  // run inherits the previous run's link target unless a target is passed.
  if (last->StartPos == length) {
    last->ReplaceFont(properties.MakeFont());
  } else {
    run = new TFontObj(this, length, properties.MakeFont());
    run->CopyLinkTarget(*last->LinkTarget);
    Fonts.Add(run);
  }
  if (target) run->CopyLinkTarget(*target);
  run->SetRunTitle(properties.TitleText);
  run->ScriptKind = ScriptKindOf(properties);
  run->Hidden = properties.ReadVisibilityKind() == 1;
  return run;
}

void TSection::ChangeFont(TProperties& properties) {
  TFontObj* run = StartRun(properties, nullptr);
  // An element inside a link is part of it, with its own link fonts, also when the link's
  // address is empty (HREF="", this document).
  if (!run->LinkTarget->LinkUrl.empty() || properties.IsLink) MakeLinkRun(*run, properties, false);
}

void TSection::ChangeLinkFont(bool isLink, TProperties& properties, const TUrlTarget& target) {
  if (isLink) {
    TFontObj* run = StartRun(properties, &target);
    MakeLinkRun(*run, properties, true);
    return;
  }
  // An empty target ends the link: the run loses its state fonts and leaves the link list.
  TUrlTarget none;
  TFontObj* run = StartRun(properties, &none);
  run->StateInfos.reset();
  Document->LinkList.RemoveLink(run);
}

TImageObj* TSection::AddImage(const TAttributeList& attributes, TCellBasic* cell, int sourcePosition) {
  // The length before the append is the index the placeholder takes, and FitLine finds the object
  // at that index with FindAt.
  const int position = static_cast<int>(Text.size());
  auto* image = new TImageObj(Document, attributes, position);
  image->Cell = cell;
  OwnFloatingObjects().Add(image);
  const Char placeholder = ObjectChar;
  AppendChars(&placeholder, &sourcePosition, 1);
  return image;
}

TPanelObj* TSection::AddPanel(const TAttributeList& attributes, int sourcePosition) {
  return AddPanelObject(std::make_unique<TPanelObj>(Document, false, attributes, static_cast<int>(Text.size())),
                        sourcePosition);
}

std::unique_ptr<TPanelObj> TSection::CreatePanel(const TAttributeList& attributes) const {
  return std::make_unique<TPanelObj>(Document, true, attributes, static_cast<int>(Text.size()));
}

TPanelObj* TSection::AddPanelObject(std::unique_ptr<TPanelObj> panel, int sourcePosition) {
  // CharPos is reset here because CreatePanel stamped the text length at creation, which may since
  // have grown.
  panel->CharPos = static_cast<int>(Text.size());
  TPanelObj* added = panel.release();
  OwnFloatingObjects().Add(added);
  const Char placeholder = ObjectChar;
  AppendChars(&placeholder, &sourcePosition, 1);
  return added;
}

void TSection::MarkBreakAfter() {
  // ChooseBreak accepts BreakAfter as a place to break after that character. Nothing is marked
  // while the text is empty.
  if (!BreakCodes.empty()) BreakCodes.back() = BreakAfter;
}
