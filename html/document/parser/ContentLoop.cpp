// The content loop of every container, and the BODY element.
#include <algorithm>
#include <memory>

#include "html/document/blocks/BodyBlock.h"
#include "html/document/inline/Section.h"
#include "html/document/model/Document.h"
#include "html/document/parser/HtmlParser.h"
#include "html/document/parser/SymbolGroups.h"
#include "html/document/style/HtmlPropStack.h"
#include "html/foundation/css/Colours.h"
#include "html/foundation/css/StyleList.h"
#include "html/foundation/globals/EngineGlobals.h"
#include "platform/rtl/StrUtils.h"

using namespace symbol_groups;

namespace {

// What DoCommon takes in the content loop (after the pending HTML-element step).
const TSymbolSet& BodyCommonTags() {
  // HR, PRE, TABLE and the headings with their end tags go through DoCommon, as do text and
  // inline, field and leaf tags.
  static const TSymbolSet set = InlineTags() + FieldTags + LeafTags + Headings + HeadingEnds +
                                TSymbolSet{HRSy, PreSy, PreEndSy, TableSy};
  return set;
}

}  // namespace

void THtmlParser::DoBody(const TSymbolSet& termSet) {
  // The containers that DoDivEtc builds.
  static const TSymbolSet containers = DivLikeTags + TSymbolSet{CenterSy, AddressSy, BlockQuoteSy, FormSy,
                                                               FieldsetSy, LegendSy};
  for (;;) {
    // A terminator is left current for the caller.
    if (termSet.Contains(Symbol)) return;
    const uint8_t sy = Symbol;
    if (sy == TextSy) {
      // Text does not run PendingHtmlStep; only the tag branches below that build content do.
      DoCommon();
    } else if (sy == HtmlSy) {
      // Only an HTML tag met before the body has content and outside tables is kept;
      // PendingHtmlStep applies it at the next content tag and clears it.
      if (Body->ContentCell->Count() == 0 && TableDepth == 0)
        PendingHtmlAttributes = TAttributeList::CreateFrom(Attributes);
      Next();
    } else if (sy == TitleSy) {
      DoTitle();
    } else if (sy == BaseSy) {
      DoBase();
    } else if (sy == LinkSy) {
      DoLink();
    } else if (sy == MetaSy) {
      DoMeta();
    } else if (sy == StyleSy) {
      DoStyle();
    } else if (sy == BgSoundSy) {
      PendingHtmlStep();
      DoSound();
    } else if (BodyCommonTags().Contains(sy)) {
      PendingHtmlStep();
      DoCommon();
    } else if (sy == BodySy) {
      PendingHtmlStep();
      // DoBodyTag reads Attributes, so the token moves on only after it.
      DoBodyTag();
      Next();
    } else if (sy == PSy) {
      PendingHtmlStep();
      DoP(termSet);
    } else if (containers.Contains(sy)) {
      PendingHtmlStep();
      DoDivEtc(sy, termSet);
    } else if (ListTags.Contains(sy)) {
      PendingHtmlStep();
      DoLists(sy, termSet);
    } else if (sy == LISy) {
      PendingHtmlStep();
      // An LI outside any list is built as an item of no list, numbered from 1.
      DoListItem(NoListSy, LISy, termSet, false, u'1', 1);
    } else if (sy == DDSy || sy == DTSy) {
      PendingHtmlStep();
      // DD and DT outside a DL are built as items of a DL.
      DoListItem(DLSy, sy, termSet, false, u'1', 1);
    } else if (sy == FormEndSy) {
      // A stray /FORM still ends the current form.
      Document->CurrentForm = nullptr;
      Next();
    } else {
      Next();  // unknown tags, stray end tags, head tags without a handler
    }
    // The end of input is consumed and ends this level whether or not it is in termSet.
    if (Symbol == EofSy) {
      Next();
      return;
    }
  }
}

void THtmlParser::DoBodyTag() {
  // Only a BODY met before any body content and outside tables applies; later ones are passed over
  // by the caller's Next.
  if (Body->ContentCell->Count() != 0 || TableDepth != 0) return;
  Document->ClearPanelsAndControls();
  DiscardSection();  // text before BODY goes, with its links and id

  TProperties* props = PushProps(BodySy);
  TProperties& top = Top();
  const TProperties& defaults = *Document->StyleList->DefaultProperties;
  // Margins start from the default sheet's, 0 where it holds no integer value.
  int hMargin = defaults[MarginLeft].IsInt() ? defaults[MarginLeft].AsInt() : 0;
  int vMargin = defaults[MarginTop].IsInt() ? defaults[MarginTop].AsInt() : 0;
  // Without a property set (stack full) the attributes are ignored and no margins are set.
  if (props) {
    for (int i = 0; i < Attributes.Count(); ++i) {
      const TAttribute& a = *Attributes.AttributeAt(i);
      const String name = a.AttrName;
      TColor colour;
      if (name == u"BACKGROUND") {
        // BACKGROUND becomes CSS text: BACKGROUND="bg.png" sets url(bg.png).
        top.SetOwnValue(u"url(" + a.ValueText + u")", BackgroundImage);
      } else if (name == u"BGCOLOR") {
        if (ParseColorText(a.ValueText, false, colour)) top.SetOwnValue(int32_t(colour | PaletteRGBFlag), BackgroundColor);
      } else if (name == u"BGPROPERTIES") {
        if (LowerCase(a.ValueText) == u"fixed") top.SetOwnValue(u"fixed", BackgroundAttachment);
      } else if (name == u"LEFTMARGIN" || name == u"MARGINWIDTH") {
        // LEFTMARGIN=500 gives 200 and -5 gives 0; when both names appear, the later attribute
        // wins.
        hMargin = std::clamp(a.IntValue, 0, 200);
      } else if (name == u"TOPMARGIN" || name == u"MARGINHEIGHT") {
        vMargin = std::clamp(a.IntValue, 0, 200);
      } else if (name == u"TEXT") {
        if (ParseColorText(a.ValueText, false, colour)) top.SetOwnValue(int32_t(colour | PaletteRGBFlag), Color);
      } else if (name == u"LINK") {
        // Link colours go to the style list's pseudo-class rules, not to this element.
        if (ParseColorText(a.ValueText, false, colour)) Document->StyleList->SetPseudoColor(u"link", colour);
      } else if (name == u"VLINK") {
        if (ParseColorText(a.ValueText, false, colour)) Document->StyleList->SetPseudoColor(u"visited", colour);
      } else if (name == u"OLINK") {
        if (ParseColorText(a.ValueText, false, colour)) {
          Document->StyleList->SetPseudoColor(u"hover", colour);
          // OLINK also turns on hover colouring of links.
          Document->OverLinksActive = true;
        }
      }
    }
    if (UseQuirks) Document->StyleList->FixupTableRules(top);
    // Left and right share one value, top and bottom the other.
    top.SetOwnValue(int32_t{hMargin}, MarginLeft);
    top.SetOwnValue(int32_t{hMargin}, MarginRight);
    top.SetOwnValue(int32_t{vMargin}, MarginTop);
    top.SetOwnValue(int32_t{vMargin}, MarginBottom);
  }

  // The provisional body gives way to one with the BODY's attributes.
  TCellBasic* cell = Body->OwnerCell;
  // The provisional body leaves its cell; SectionList points at that cell so OpenBlock adds the
  // new body there and enters its content cell.
  cell->Remove(Body);
  auto body = std::make_unique<TBodyBlock>(Document, &Attributes, cell, top);
  Body = body.get();
  SectionList = cell;
  OpenBlock(std::move(body));
  NewSection();
}
