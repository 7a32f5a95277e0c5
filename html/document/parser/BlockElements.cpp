// Block containers: P, the headings, DIV and its kin, CENTER, ADDRESS, BLOCKQUOTE, FORM,
// FIELDSET, LEGEND, and the horizontal rule.
#include <memory>

#include "html/document/blocks/Block.h"
#include "html/document/blocks/FieldsetBlock.h"
#include "html/document/blocks/HorzLine.h"
#include "html/document/inline/Section.h"
#include "html/document/model/Document.h"
#include "html/document/parser/HtmlParser.h"
#include "html/document/parser/SymbolGroups.h"
#include "html/document/style/HtmlPropStack.h"
#include "html/foundation/symbols/SymbolTables.h"

using namespace symbol_groups;

void THtmlParser::DoP(const TSymbolSet& termSet) {
  // Tags the paragraph takes in; any other tag outside termSet, except UnknownSy, ends it without
  // being consumed.
  static const TSymbolSet content = InlineTags() + FieldTags + LeafTags + TSymbolSet{TextSy, ScriptEndSy};
  if (termSet.Contains(PSy)) return;  // the caller closes its paragraph first
  CloseSection();
  SkipBlanks();
  // Copied because Next replaces Attributes with those of the following token; the block below is
  // built from this copy.
  std::unique_ptr<TAttributeList> tag = TAttributeList::CreateFrom(Attributes);
  Next();
  // Empty paragraphs collapse into one with the attributes of the last P.
  while (Symbol == PSy || Symbol == PEndSy) {
    // For <p class=a></p><p class=b> the loop replaces the copy once, so the single block gets
    // class b.
    if (Symbol == PSy) tag = TAttributeList::CreateFrom(Attributes);
    SkipBlanks();
    Next();
  }
  // PushProps answers nil when the stack is full; ApplyAlign then does nothing.
  ApplyAlign(PushProps(PSy, *tag), *tag);
  auto owned = std::make_unique<TBlock>(Document, tag.get(), SectionList, Top());
  // Kept past the move so the bottom margin can still be changed after the content loop.
  TBlock* block = owned.get();
  OpenBlock(std::move(owned));

  while (!termSet.Contains(Symbol)) {
    if (Symbol == UnknownSy)
      Next();
    else if (content.Contains(Symbol))
      DoCommon();
    else
      break;  // a block-level tag ends the paragraph
  }
  // A TABLE that ends the paragraph leaves the block without a bottom margin.
  if (Symbol == TableSy) block->BoxAt(MarginBottom) = 0;
  CloseSection();
  // Props pop before LeaveBlock, so a clearing section that LeaveBlock adds takes the enclosing
  // element's properties.
  PopPropsTo(PSy);
  LeaveBlock();
  // Only /P is consumed here; any other terminator stays current for the caller.
  if (Symbol == PEndSy) Next();
}

void THtmlParser::DoHeading() {
  static const TSymbolSet content =
      InlineTags() + FieldTags +
      TSymbolSet{TextSy, ScriptSy, ScriptEndSy, BaseFontSy, HRSy, BRSy, ImageSy, PanelSy, ObjectSy, ObjectEndSy};
  // Saved because Next moves Symbol on; the heading's own end tag is what ends it below.
  const uint8_t sy = Symbol;
  const uint8_t endSy = TagEndSymbol(sy);
  // Past the nesting limit the tag is skipped and its content continues in the enclosing container
  // on a fresh line.
  if (!CanNest()) {
    StartFlatContainer();
    Next();
    return;
  }
  CloseSection();
  TProperties* props = PushProps(sy);
  ApplyAlign(props, Attributes);
  std::unique_ptr<TAttributeList> tag = TAttributeList::CreateFrom(Attributes);
  SkipBlanks();
  Next();
  // A CENTER right after the heading tag is taken in and centres the heading text; without a
  // property set only the tag is skipped.
  if (Symbol == CenterSy) {
    if (props) props->SetOwnValue(u"center", TextAlign);
    Next();
  }
  OpenBlock(std::make_unique<TBlock>(Document, tag.get(), SectionList, Top()));
  NewSection();
  // Counted so containers nested in the heading meet CanNest's limit; lowered again after the
  // loop.
  ++NestingDepth;
  for (;;) {
    if (Symbol == UnknownSy)
      Next();
    else if (content.Contains(Symbol))
      DoCommon();
    else if (Symbol == PSy)
      DoP(TSymbolSet{});
    else if (DivLikeTags.Contains(Symbol))
      DoDivEtc(Symbol, TSymbolSet{endSy});
    else
      break;  // MAP, PAGE, CENTER, a list, a table, another heading, the end tag
  }
  --NestingDepth;
  CloseSection();
  PopPropsTo(sy);
  LeaveBlock();
  // Any other stopping token stays current for the caller.
  if (Symbol == endSy) Next();
}

void THtmlParser::DoDivEtc(uint8_t sy, const TSymbolSet& termSet) {
  const uint8_t endSy = TagEndSymbol(sy);
  if (!CanNest()) {
    StartFlatContainer();
    Next();
    return;
  }
  // Raised for every kind of tag, even those that only skip it, and lowered at the end.
  ++NestingDepth;
  if (DivLikeTags.Contains(sy)) {
    // Read before the push, so it is the enclosing element's display; when inline, no block opens
    // and the content stays in the current cell.
    const bool isInline = Top().ReadDisplayKind() == DisplayInline;
    CloseSection();
    ApplyAlign(PushProps(sy), Attributes);
    if (!isInline) OpenBlock(std::make_unique<TBlock>(Document, &Attributes, SectionList, Top()));
    // No first-line indent when inline.
    NewSection(!isInline);
    Next();
    DoBody(termSet + TSymbolSet{endSy});
    CloseSection();
    PopPropsTo(sy);
    if (!isInline) {
      // Before LeaveBlock, while SectionList is still this block's content cell, from which
      // FixBottomMargin takes its owner.
      FixBottomMargin();
      LeaveBlock();
    }
    if (Symbol == endSy) Next();
  } else if (sy == CenterSy) {
    CloseSection();
    // CENTER pushes no class, style, title or id and opens no block, so its attributes are
    // ignored.
    PropStack->PushNewProps(CenterSy, String(), nullptr, String(), String(), String());
    Next();
    DoBody(termSet + TSymbolSet{CenterEndSy});
    CloseSection();
    PopPropsTo(CenterSy);
    if (Symbol == CenterEndSy) Next();
  } else if (sy == AddressSy || sy == BlockQuoteSy) {
    CloseSection();
    // Either end tag ends either element.
    DoLists(sy, termSet + TSymbolSet{AddressEndSy, BlockQuoteEndSy});
    if (Symbol == AddressEndSy || Symbol == BlockQuoteEndSy) Next();
  } else if (sy == FormSy) {
    // A FORM inside a form ends the outer one and starts the next.
    while (Symbol == FormSy) {
      CloseSection();
      PushProps(FormSy);
      OpenBlock(std::make_unique<TBlock>(Document, &Attributes, SectionList, Top()));
      Document->CurrentForm = new ThtmlForm(Document, &Attributes);  // the document owns it
      Next();
      // A FORM ends this body too, and the loop then starts the next form; so does a FORM that
      // follows /FORM at once.
      DoBody(termSet + TSymbolSet{FormSy, FormEndSy});
      CloseSection();
      PopPropsTo(FormSy);
      FixBottomMargin();
      LeaveBlock();
      if (Symbol == FormEndSy) {
        // CurrentForm is cleared only at /FORM; a form ended by a terminator of the caller leaves
        // it set.
        Document->CurrentForm = nullptr;
        Next();
      }
    }
  } else if (sy == FieldsetSy) {
    CloseSection();
    ApplyAlign(PushProps(FieldsetSy), Attributes);
    OpenBlock(std::make_unique<TFieldsetBlock>(Document, &Attributes, SectionList, Top()));
    NewSection();
    Next();
    DoBody(termSet + TSymbolSet{FieldsetEndSy});
    CloseSection();
    PopPropsTo(FieldsetSy);
    FixBottomMargin();
    LeaveBlock();
    // CloseSection left Section empty; the text after the fieldset gets a new one.
    NewSection();
    if (Symbol == FieldsetEndSy) Next();
  } else if (sy == LegendSy) {
    CloseSection();
    ApplyAlign(PushProps(LegendSy), Attributes);
    // Inside a fieldset the legend goes to its own cell; elsewhere it stays in the flow.
    auto* fieldset = dynamic_cast<TFieldsetBlock*>(SectionList->OwnerBlock);
    // Content parsed next goes to the legend's cell.
    if (fieldset) SectionList = fieldset->LegendCell.get();
    NewSection();
    Next();
    DoBody(termSet + TSymbolSet{LegendEndSy});
    CloseSection();
    PopPropsTo(LegendSy);
    // Back to the fieldset's content cell, not to whatever cell was current before.
    if (fieldset) SectionList = fieldset->ContentCell.get();
    NewSection();
    if (Symbol == LegendEndSy) Next();
  } else {
    // Any other symbol: only its tag is consumed.
    Next();
  }
  --NestingDepth;
}

void THtmlParser::DoHR() {
  CloseSection();
  PushProps(HRSy);
  // The rule joins SectionList as a finished section without being entered, so SectionList is
  // unchanged and its props pop at once.
  SectionList->AddSection(std::make_unique<THRBlock>(Document, &Attributes, SectionList, Top()), TagPosition);
  PopPropsTo(HRSy);
  Next();
}
