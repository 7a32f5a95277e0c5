// The computed style of one element, and the body of one style rule: 66 property values
// with the element's identity, colours, character set and font sizes.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>

#include "html/foundation/css/PropValue.h"
#include "html/foundation/css/PropertyIndex.h"
#include "platform/gdi/Colors.h"
#include "platform/rtl/Types.h"

class TPropStack;
class TStyleList;
class TMyFont;
class ThtFontInfo;
class TFontInfoArray;

// The charset that the font layer realises for a requested one (asked once per value).
uint8_t CharsetOfFont(uint8_t charset);

class TProperties {
 public:
  TProperties();
  TProperties(TPropStack* stack, bool quirks);
  explicit TProperties(bool quirks);
  ~TProperties();
  TProperties(const TProperties&) = delete;
  TProperties& operator=(const TProperties&) = delete;
  static std::unique_ptr<TProperties> CreateClone(const TProperties& source);

  void CopyValues(const TProperties& source);
  void CopyAll(const TProperties& source);
  void TakeParentValues(const String& tagName, const TProperties& parent);
  void MergeUnsetValues(const TProperties& source, TStyleList& styles, int stackIndex);

  void SetOwnValue(const TPropValue& value, TStylePropIndex index);
  void StoreDeclaration(TStylePropIndex index, const String& text);
  void StoreNamedDeclaration(const String& name, const String& text);
  void FillIfUnset(TStylePropIndex index, const TPropValue& value);
  void FillSetIfUnset(std::initializer_list<TStylePropIndex> indexes, const TPropValue& value);
  void ApplyCodePage(int codePage);
  void ApplyCharsetAndCodePage(uint8_t charset, int codePage);

  // Readers.
  bool BackgroundImageUrl(String& url) const;
  String ListStyleImageUrl() const;
  bool ReadVerticalAlign(int& kind) const;
  bool HidesOverflow() const;
  bool ReadFloatSide(int& kind) const;
  bool TakeClear(int& kind);
  // DisplayNone also for every element inside one that is not displayed: nothing of it
  // takes room or prints, whatever display its own style gives it.
  int ReadDisplayKind() const;
  int ReadListStyleKind() const;
  int ReadPositionKind() const;
  int ReadVisibilityKind() const;
  int32_t ReadZOrder() const;
  bool HasCollapsedBorders() const;
  bool EmptyCellsShown() const;
  int32_t LineHeightPixels(int32_t fontHeight) const;
  int32_t TextIndentValue(bool& isPercent) const;
  int ReadCaseTransform() const;
  String FontVariantText() const;
  void ReadPageBreakFlags(bool& before, bool& after, bool& avoidInside) const;
  TColor OwnBackgroundColor() const;
  TColor OwnTextColor() const;
  TColor TakeBackgroundColor();
  // Lays every colour given with an opacity below full over what lies beneath it, so that
  // each colour property holds an opaque colour (or none): the background over the parent's
  // backdrop, the borders likewise, the text colour over the element's own backdrop (also a
  // translucent text colour inherited from an ancestor, which each element lays anew).
  void ResolveTranslucentColours();
  bool ReadBorderStyle(TStylePropIndex index, int& style) const;
  bool BorderStyleDeclared() const;
  // A side's border style is visible; with ownOnly, a style the element's own rules gave it
  // (not one copied from the element it stands in).
  bool HasVisibleBorder(bool ownOnly = false) const;

  // Fonts (fonts/FontFromProperties.cpp).
  void FillFontInfo(ThtFontInfo& info) const;
  std::unique_ptr<TMyFont> MakeFont();
  void CopyLinkFontInfos(TFontInfoArray& target) const;

  // Style rules (StyleRules.cpp). classText: the class names joined by ".", each spelled as
  // SelectorName spells it (as TAttributeList::GetClassNames gives them); id as the document
  // writes it.
  void ApplyStyleRules(TStyleList& styles, const String& tag, int stackIndex,
                       TProperties* styleAttr, const String& title, const String& pseudo,
                       const String& id, const String& classText);
  // The clear (TClearKind) of the box that the element's rules for ::before or ::after
  // (pseudoElement "before" or "after") make when they make it a block: ClearNone otherwise.
  // The element's set stands at stackIndex of its stack.
  int GeneratedBlockClear(TStyleList& styles, int stackIndex, const String& pseudoElement) const;

  const TPropValue& operator[](int index) const { return Values[index]; }

  TPropStack* OwnerStack = nullptr;
  std::unique_ptr<TMyFont> CachedFont;
  bool IsLink = false;
  String FallbackFontName;
  bool QuirksMode = false;
  uint8_t TagSymbol = 0;
  String TagName, ClassText, IdText, PseudoName, TitleText;
  TProperties* StyleAttrProps = nullptr;
  // An element this one stands in is not displayed (display:none).
  bool InUndisplayed = false;
  // The document keeps a record of the element's box among the inline text (its border and
  // background), open until the element ends; not copied to other sets.
  bool InlineBoxOpen = false;
  TColor TextBackground = clNone;
  // The opaque colour beneath the element's content: its own background colour, else the
  // colour of its BGCOLOR attribute, else what lies beneath its parent; white at the top.
  TColor Backdrop = clWhite;
  // The colour of the element's BGCOLOR attribute (clNone without one): beneath any
  // background its style gives, a backdrop like one.
  TColor AttributeBackground = clNone;
  // The text colour as declared with an opacity below full, by the element or an ancestor it
  // inherits the colour from; none for an opaque text colour.
  std::optional<TTranslucentColour> TranslucentText;
  uint8_t Charset = 1;
  int32_t CodePage = 0;
  int32_t EmHeight = 0, ExHeight = 0;
  std::array<TPropValue, PropertyCount> Values;
  std::array<bool, PropertyCount> OwnFlags{};
  std::unique_ptr<TFontInfoArray> LinkFontInfos;
  int32_t SerialNumber = 0;

 private:
  friend class TStyleList;
  friend struct TRuleMerger;
  // What the declarations of the element's rules are taken relative to. Own, Link: the points
  // a relative font size is taken of, the element's size and its link fonts', as they were
  // before the first rule of the element. Every pass of the rules (one a class) takes them; a
  // pass answers sizes in points, which the next must not scale again. Parent: the set of the
  // element it stands in, whose values a declaration "inherit" takes (nil where the set
  // stands on no stack: such a declaration then leaves the value as it is).
  struct TRuleBase {
    double Own = 0;
    std::array<double, 4> Link{};
    const TProperties* Parent = nullptr;
  };
  // One pass of the rules for one class (or none); the first pass (universal) also takes the
  // rules for any element ("*").
  void ApplyStyleRulesPass(TStyleList& styles, int stackIndex, const String& tag, const String& cls,
                           const String& id, const String& pseudo, TProperties* styleAttr,
                           const TRuleBase& base, bool universal);
  void BuildLinkFonts(TStyleList& styles, int stackIndex);
};
