/*
 * Builds and fills the computed style set of an element: creating and cloning sets, taking values
 * from a parent set, merging values from another set, storing declaration texts and own values,
 * and settling the character set and translucent colours. Values holds one TPropValue per
 * property, and OwnFlags marks those the element set itself. SetOwnValue sets a flag, while
 * MergeUnsetValues and OwnBackgroundColor read the flags. TakeParentValues seeds a set from its
 * parent, passing down the inherited properties, the backdrop, link fonts and the undisplayed
 * state. ResolveTranslucentColours turns colours stored with an opacity below full into opaque
 * ones using Backdrop, which it also advances for the sets taken from this one.
 */
#include "html/foundation/css/Properties.h"

#include "html/foundation/charsets/ConverterRegistry.h"
#include "html/foundation/css/Colours.h"
#include "html/foundation/css/Lengths.h"
#include "html/foundation/css/StyleList.h"
#include "html/foundation/fonts/FontInfo.h"
#include "html/foundation/fonts/MyFont.h"
#include "html/foundation/globals/EngineSettings.h"

// Each set takes the next engine-wide serial number. Box properties start at UnsetSentinel so
// FillIfUnset can tell them from given values, z-index starts at the integer 0, and every other
// value starts empty.
TProperties::TProperties() {
  SerialNumber = ++EngineSettings().PropertiesCounter;
  for (int i = FirstBoxProperty; i <= LastBoxProperty; ++i) Values[i] = UnsetSentinel;
  Values[ZIndex] = 0;
}

TProperties::TProperties(TPropStack* stack, bool quirks) : TProperties() {
  OwnerStack = stack;
  QuirksMode = quirks;
}

TProperties::TProperties(bool quirks) : TProperties() { QuirksMode = quirks; }

TProperties::~TProperties() = default;

// A new TMyFont is made and assigned from the source's, and a new TFontInfoArray is built from the
// source's, because both are held by unique_ptr. InlineBoxOpen stays false in the clone.
std::unique_ptr<TProperties> TProperties::CreateClone(const TProperties& source) {
  auto p = std::make_unique<TProperties>();
  p->OwnerStack = source.OwnerStack;
  if (source.CachedFont) {
    p->CachedFont = std::make_unique<TMyFont>();
    p->CachedFont->Assign(*source.CachedFont);
  }
  p->IsLink = source.IsLink;
  p->FallbackFontName = source.FallbackFontName;
  p->QuirksMode = source.QuirksMode;
  p->TagName = source.TagName;
  p->ClassText = source.ClassText;
  p->IdText = source.IdText;
  p->PseudoName = source.PseudoName;
  p->TitleText = source.TitleText;
  p->StyleAttrProps = source.StyleAttrProps;
  p->InUndisplayed = source.InUndisplayed;
  p->TextBackground = source.TextBackground;
  p->Backdrop = source.Backdrop;
  p->AttributeBackground = source.AttributeBackground;
  p->TranslucentText = source.TranslucentText;
  p->Charset = source.Charset;
  p->CodePage = source.CodePage;
  p->EmHeight = source.EmHeight;
  p->ExHeight = source.ExHeight;
  p->Values = source.Values;
  p->OwnFlags = source.OwnFlags;
  if (source.LinkFontInfos) p->LinkFontInfos = std::make_unique<TFontInfoArray>(*source.LinkFontInfos);
  // The clone carries the source's number in place of the one its constructor drew, although that
  // draw still advanced the counter.
  p->SerialNumber = source.SerialNumber;
  return p;
}

// Only the values are copied; own flags, charset and the other fields stay as they were.
void TProperties::CopyValues(const TProperties& source) { Values = source.Values; }

// Own flags are not copied, the charset follows from the source's code page, and the tag name
// becomes "default" whatever the source's was.
void TProperties::CopyAll(const TProperties& source) {
  Values = source.Values;
  ApplyCodePage(source.CodePage);
  FallbackFontName = source.FallbackFontName;
  TagName = u"default";
}

// The parent's tag decides how much passes down: a SPAN gives all values but no own flags, a row
// group gives values and own flags, and any other parent gives only the inherited properties. The
// fields set after the branches pass down in every case.
void TProperties::TakeParentValues(const String& tagName, const TProperties& parent) {
  if (parent.TagName == u"span") {
    Values = parent.Values;
    if (parent.ReadVisibilityKind() == 1) {
      // A hidden SPAN's box is drawn nowhere, also not around the visible elements inside it.
      Values[BackgroundColor].Clear();
      for (int i = BorderTopStyle; i <= BorderLeftStyle; ++i) Values[i] = UnsetSentinel;
    }
  } else if (parent.TagName == u"thead" || parent.TagName == u"tbody" || parent.TagName == u"tfoot") {
    Values = parent.Values;
    OwnFlags = parent.OwnFlags;
    // A row group breaks the page once, before its first row or after its last (the table
    // reader gives those rows the group's breaks), not before or after each of its rows.
    for (const TStylePropIndex index : {PageBreakBefore, PageBreakAfter}) {
      Values[index].Clear();
      OwnFlags[index] = false;
    }
  } else {
    // The 21 listed properties inherit and box properties return to UnsetSentinel. Every other
    // value (background, display, float and the like) keeps what this set already held.
    for (int i = 0; i < PropertyCount; ++i) {
      switch (i) {
        case FontFamily: case FontSize: case FontStyle: case FontWeight: case TextAlign:
        case TextDecoration: case LetterSpacing: case Color: case Visibility: case LineHeight:
        case VerticalAlign: case ZIndex: case ListStyleType: case ListStyleImage: case TextIndent:
        case TextTransform: case WordWrap: case FontVariant: case EmptyCells: case WhiteSpace:
        case TextShadow:
          Values[i] = parent.Values[i];
          break;
        default:
          if (i >= FirstBoxProperty && i <= LastBoxProperty) Values[i] = UnsetSentinel;
      }
    }
    // A table's word-wrap starts at normal, whatever its parent had.
    if (tagName == u"table") Values[WordWrap] = String(u"normal");
  }
  // ReadDisplayKind answers DisplayNone for a parent that is itself inside an undisplayed element,
  // so the flag reaches every level below a display:none.
  InUndisplayed = parent.ReadDisplayKind() == DisplayNone;
  FallbackFontName = parent.FallbackFontName;
  TextBackground = parent.TextBackground;
  Backdrop = parent.Backdrop;
  TranslucentText = parent.TranslucentText;
  ApplyCodePage(parent.CodePage);
  TitleText = parent.TitleText;
  IsLink = parent.IsLink;
  // Link font infos pass down only to a link whose parent has them; the array is created on first
  // need and otherwise overwritten in place.
  if (IsLink && parent.LinkFontInfos) {
    if (!LinkFontInfos) LinkFontInfos = std::make_unique<TFontInfoArray>();
    LinkFontInfos->CopyInfos(*parent.LinkFontInfos);
  }
  EmHeight = parent.EmHeight;
  ExHeight = parent.ExHeight;
}

// Every value the element did not set itself comes from source, so its own declarations survive
// the merge.
void TProperties::MergeUnsetValues(const TProperties& source, TStyleList& styles, int stackIndex) {
  for (int i = 0; i < PropertyCount; ++i)
    if (!OwnFlags[i]) Values[i] = source.Values[i];
  InUndisplayed = source.ReadDisplayKind() == DisplayNone;
  // An inherited translucent text colour is laid over this set's Backdrop rather than the
  // source's.
  if (!OwnFlags[Color]) {
    TranslucentText = source.TranslucentText;
    if (TranslucentText) Values[Color] = BlendColour(TranslucentText->Colour, TranslucentText->Alpha, Backdrop);
  }
  // Font values may have changed, so the cached font is dropped and MakeFont builds it anew.
  CachedFont.reset();
  // For link fonts, the source's are copied when it is a link; a set for the link pseudo class
  // rebuilds its own from the rules; any other set stops being a link.
  if (!LinkFontInfos) return;
  if (source.IsLink && source.LinkFontInfos) {
    LinkFontInfos->CopyInfos(*source.LinkFontInfos);
  } else if (PseudoName != u"link") {
    LinkFontInfos.reset();
    IsLink = false;
  } else {
    BuildLinkFonts(styles, stackIndex);
  }
}

// The first own value for a property wins, and later calls for the same index return at once. For
// example, SetOwnValue(red, Color) followed by SetOwnValue(blue, Color) leaves red.
void TProperties::SetOwnValue(const TPropValue& value, TStylePropIndex index) {
  if (OwnFlags[index]) return;
  Values[index] = value;
  OwnFlags[index] = true;
  // An opaque own background becomes the backdrop at once; clNone leaves the backdrop as it was.
  if (index == BackgroundColor && value.IsInt() && value.AsInt() != clNone) Backdrop = ColorToRGB(value.AsInt());
  // Any own text colour drops an inherited translucent one; a translucent own colour is picked up
  // again by ResolveTranslucentColours.
  if (index == Color) TranslucentText.reset();
  if (!IsLink || !LinkFontInfos) return;
  // The family, size and colour also go to each of the four link font infos; a non-text family
  // gives them an empty name.
  for (int k = 0; k < 4; ++k) {
    ThtFontInfo& info = (*LinkFontInfos)[k];
    if (index == FontFamily) info.Name = value.TextOrEmpty();
    else if (index == FontSize && value.IsNumber()) info.Size = value.AsReal();
    else if (index == Color && value.IsInt()) info.Color = value.AsInt();
  }
}

// For the keyword properties handled below, an unrecognised text leaves the value as it was.
// Text-transform and word-wrap are the exceptions and always get a value. Other properties store
// the text as given.
void TProperties::StoreDeclaration(TStylePropIndex index, const String& text) {
  TColor colour;
  uint8_t alpha;
  // A colour with an opacity below full waits for ResolveTranslucentColours; a background of
  // opacity 0 is none at all.
  const auto colourValue = [&]() -> TPropValue {
    if (alpha == 255) return colour;
    return TTranslucentColour{colour, alpha};
  };
  // Taken from the parent when the element's rules are applied, whatever the property.
  if (text == InheritKeyword) {
    Values[index] = text;
    return;
  }
  switch (index) {
    case Color:
    case BorderTopColor: case BorderRightColor: case BorderBottomColor: case BorderLeftColor:
      // An unreadable colour leaves the value alone instead of turning it black.
      if (ParseColorText(text, false, colour, alpha)) Values[index] = colourValue();
      break;
    case BackgroundColor:
      // The && binds before ?:, so alpha is read only after a successful parse. An unreadable
      // colour or opacity 0 stores clNone.
      Values[index] = ParseColorText(text, false, colour, alpha) && alpha > 0 ? colourValue() : TPropValue(clNone);
      break;
    case Visibility:
      // These are the codes ReadVisibilityKind answers; any other text leaves the value alone.
      if (text == u"visible") Values[index] = 2;
      else if (text == u"hidden") Values[index] = 1;
      break;
    case TextTransform:
      // "none" and any unknown text store 0, so an unknown keyword overwrites an earlier uppercase
      // or lowercase in this set.
      Values[index] = text == u"uppercase" ? 1 : text == u"lowercase" ? 2 : 0;
      break;
    case WordWrap:
      Values[index] = String(text == u"break-word" ? u"break-word" : u"normal");
      break;
    case FontVariant:
      if (text == u"small-caps" || text == u"normal") Values[index] = text;
      break;
    case WhiteSpace:
      if (text == u"nowrap" || text == u"normal") Values[index] = text;
      break;
    default:
      Values[index] = text;
  }
}

void TProperties::StoreNamedDeclaration(const String& name, const String& text) {
  // Unknown names, including known ones in another letter case, are ignored.
  if (auto index = PropertyIndexOf(name)) StoreDeclaration(*index, text);
}

void TProperties::FillIfUnset(TStylePropIndex index, const TPropValue& value) {
  // Only an empty value or the unset sentinel is filled; a value already given, even 0 or clNone,
  // stays.
  if (Values[index].IsEmpty() || EqualsUnsetSentinel(Values[index])) Values[index] = value;
}

void TProperties::FillSetIfUnset(std::initializer_list<TStylePropIndex> indexes, const TPropValue& value) {
  for (TStylePropIndex i : indexes) FillIfUnset(i, value);
}

void TProperties::ApplyCodePage(int codePage) {
  // The three listed code pages take charset 1 without the code-page look-up.
  const int charset = (codePage == 1200 || codePage == 1201 || codePage == 65001)
                          ? 1
                          : FontCharsetOfCodePage(codePage);
  ApplyCharsetAndCodePage(static_cast<uint8_t>(charset), codePage);
}

void TProperties::ApplyCharsetAndCodePage(uint8_t charset, int codePage) {
  // Nothing changes when both already match, so CharsetOfFont is asked only on a change. Charset 1
  // is kept as given, and the four link font infos follow the new charset.
  if (charset == Charset && codePage == CodePage) return;
  if (charset != 1) charset = CharsetOfFont(charset);
  Charset = charset;
  if (LinkFontInfos)
    for (int k = 0; k < 4; ++k) (*LinkFontInfos)[k].Charset = charset;
  CodePage = codePage;
}

void TProperties::ResolveTranslucentColours() {
  // beneath is the backdrop taken from the parent, read before this element's own background
  // replaces it.
  const TColor beneath = Backdrop;
  const auto resolve = [&](TStylePropIndex index, TColor under) {
    const TPropValue& v = Values[index];
    if (v.IsTranslucent()) Values[index] = BlendColour(v.AsTranslucent().Colour, v.AsTranslucent().Alpha, under);
  };
  // The background must be resolved first, because OwnBackgroundColor reads only integer colours
  // and a still-translucent background would not become the backdrop. For example, a half-opaque
  // background over a white parent is blended with white, and that blend becomes the backdrop for
  // the text and for children.
  resolve(BackgroundColor, beneath);
  if (const TColor own = OwnBackgroundColor(); own != clNone) Backdrop = ColorToRGB(own);
  else if (AttributeBackground != clNone) Backdrop = ColorToRGB(AttributeBackground);
  // Borders lie over what is beneath the element, not over its own background, so they also use
  // beneath.
  for (TStylePropIndex side : {BorderTopColor, BorderRightColor, BorderBottomColor, BorderLeftColor})
    resolve(side, beneath);
  // The text colour keeps its opacity for the elements that inherit it: over a background of
  // their own it shows that one.
  if (Values[Color].IsTranslucent()) TranslucentText = Values[Color].AsTranslucent();
  else if (OwnFlags[Color]) TranslucentText.reset();
  // A translucent colour inherited without an own one is blended again over this element's
  // backdrop, replacing the parent's blend copied into Values[Color].
  if (TranslucentText) Values[Color] = BlendColour(TranslucentText->Colour, TranslucentText->Alpha, Backdrop);
}
