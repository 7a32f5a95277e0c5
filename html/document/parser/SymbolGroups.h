// Groups of tag symbols that the tree builder's handlers take or stop at.
#pragma once

#include "html/document/parser/TokenSymbols.h"

namespace symbol_groups {

// SPAN, NOBR, FONT, B, I, ..., A and their end tags.
inline TSymbolSet InlineTags() {
  TSymbolSet set;
  for (int s = SpanSy; s <= AEndSy; ++s) set.Include(static_cast<uint8_t>(s));
  return set;
}
inline const TSymbolSet FieldTags{LabelSy, LabelEndSy, ButtonSy, ButtonEndSy, TextAreaSy, SelectSy, InputSy,
                                  TextAreaEndSy};
// Elements of the text that push a property set, and so change its font, up to their end tag.
inline const TSymbolSet FormattingTags{SpanSy, BSy,     ISy,   SSy,   StrikeSy, USy,    SubSy,   SupSy,  BigSy,
                                       SmallSy, TTSy,   EmSy,  StrongSy, CodeSy, KbdSy, SampSy,  CiteSy, VarSy,
                                       AbbrSy, AcronymSy, DfnSy, DelSy, InsSy, MarkSy, TimeSy, LabelSy, ButtonSy};
// Their end tags, and the end of an object whose fallback content stands in the text.
inline const TSymbolSet FormattingEndTags{SpanEndSy,  BEndSy,     IEndSy,      SEndSy,    StrikeEndSy, UEndSy,
                                          SubEndSy,   SupEndSy,   BigEndSy,    SmallEndSy, TTEndSy,    EmEndSy,
                                          StrongEndSy, CodeEndSy, KbdEndSy,    SampEndSy, CiteEndSy,   VarEndSy,
                                          AbbrEndSy,  AcronymEndSy, DfnEndSy,  DelEndSy,  InsEndSy,    MarkEndSy,
                                          TimeEndSy,  LabelEndSy, ButtonEndSy, ObjectEndSy};
inline const TSymbolSet DivLikeTags{DivSy, ArticleSy, NavSy, AsideSy, HGroupSy, HeaderSy, FooterSy};
inline const TSymbolSet ListTags{OLSy, ULSy, DirSy, MenuSy, DLSy};
inline const TSymbolSet ListEndTags{OLEndSy, ULEndSy, DirEndSy, MenuEndSy, DLEndSy};
inline const TSymbolSet Headings{H1Sy, H2Sy, H3Sy, H4Sy, H5Sy, H6Sy};
inline const TSymbolSet HeadingEnds{H1EndSy, H2EndSy, H3EndSy, H4EndSy, H5EndSy, H6EndSy};
// Leaf and inline content that DoCommon handles wherever inline content may stand.
inline const TSymbolSet LeafTags{ScriptSy, BaseFontSy, BRSy, ImageSy, PanelSy, MapSy, PageSy, ObjectSy, ObjectEndSy};

}  // namespace symbol_groups
