/*
 * Builds horizontal rules from HTML attributes and CSS, lays them out as fixed-height strips
 * between the indents, and paints them as either a filled colour bar or a two-tone bevel.
 * THorzLine reads the attributes into its own fields and writes the width, height and colour back
 * into the property set. THRBlock wraps one THorzLine in its content cell, keeps it reachable
 * through Rule, and sizes and aligns the block from the rule's height and alignment. For paging, a
 * rule is one leaf item.
 */
#include "html/document/blocks/HorzLine.h"

#include <algorithm>

#include "html/document/model/Document.h"
#include "html/document/model/PageItems.h"
#include "html/foundation/css/Colours.h"
#include "html/foundation/css/Properties.h"
#include "html/foundation/shared/Attributes.h"
#include "platform/gdi/canvas/Canvas.h"

namespace {
enum : uint8_t { ColorAttrSy = 19, NoShadeAttrSy = 49, SizeAttrSy = 68 };

// The leading digits of an attribute's text as a number, clamped.
int32_t LeadingNumber(const String& text) {
  // Digits accumulate in 64 bits, capped at one above AttributeLimit, so a long run of digits
  // cannot overflow before ClampAttribute. E.g. " 30%" gives 30 and "abc" gives 0.
  int64_t value = 0;
  size_t i = 0;
  while (i < text.size() && text[i] == u' ') ++i;
  for (; i < text.size() && text[i] >= u'0' && text[i] <= u'9'; ++i)
    value = std::min<int64_t>(value * 10 + (text[i] - u'0'), int64_t{AttributeLimit} + 1);
  return ClampAttribute(value);
}

// Converts a number to String through its decimal ASCII text.
String Digits(int64_t value) {
  const std::string text = std::to_string(value);
  return String(text.begin(), text.end());
}
}  // namespace

THorzLine::THorzLine(ThtDocument* document, TProperties& properties, const TAttributeList* attributes)
    : TSectionBase(document, properties) {
  for (int i = 0; attributes && i < attributes->Count(); ++i) {
    const TAttribute& a = *attributes->AttributeAt(i);
    switch (a.Symbol) {
      case AlignAttrSy: {
        String align = a.ValueText;
        // The lowercasing is ASCII only, so Left and LEFT both match. Any other value keeps the
        // centred default.
        std::transform(align.begin(), align.end(), align.begin(), [](Char c) { return c >= u'A' && c <= u'Z' ? Char(c + 32) : c; });
        if (align == u"left") RuleAlign = 1;
        else if (align == u"right") RuleAlign = 3;
        break;
      }
      case ColorAttrSy: {
        TColor color = clNone;
        // An unparsable colour leaves the property untouched.
        if (ParseColorText(a.ValueText, false, color)) properties.Values[Color] = static_cast<int32_t>(color);
        break;
      }
      case NoShadeAttrSy:
        NoShade = true;
        break;
      case SizeAttrSy:
        // A SIZE outside 1..20 keeps the default height of 2 pixels.
        if (a.IntValue >= 1 && a.IntValue <= 20) RuleHeight = a.IntValue;
        break;
      case WidthAttrSy: {
        // A WIDTH with a % anywhere becomes a percentage, kept only up to 100; otherwise it
        // becomes pixels. E.g. "50%" gives "50%" and "300" gives "300px", while "150%" or "0"
        // leave Width unchanged.
        const int32_t width = LeadingNumber(a.ValueText);
        if (width > 0) {
          if (a.ValueText.find(u'%') != String::npos) {
            if (width <= 100) properties.Values[Width] = Digits(width) + u"%";
          } else {
            properties.Values[Width] = Digits(width) + u"px";
          }
        }
        break;
      }
      default:
        break;
    }
  }
  // The height is always written, so Height holds either SIZE or the default.
  properties.Values[Height] = RuleHeight;
  RuleColor = properties.OwnTextColor();
  // A text-align set on the element itself overrides the ALIGN attribute.
  if (properties.OwnFlags[TextAlign]) {
    const String align = properties[TextAlign].TextOrEmpty();
    if (align == u"left") RuleAlign = 1;
    else if (align == u"center") RuleAlign = 2;
    else if (align == u"right") RuleAlign = 3;
  }
}

THorzLine::THorzLine(ThtDocument* document, const THorzLine& source)
    : TSectionBase(document, source),
      RuleHeight(source.RuleHeight),
      RuleColor(source.RuleColor),
      RuleAlign(source.RuleAlign),
      NoShade(source.NoShade),
      RuleWidth(source.RuleWidth),
      RuleLeft(source.RuleLeft) {}

std::unique_ptr<TSectionBase> THorzLine::CreateCopy(ThtDocument* document) const {
  return std::make_unique<THorzLine>(document, *this);
}

int THorzLine::Layout(TCanvas&, int x, int& cursor, int& maxWidth, TIndentManager& indents, int, int,
                      int availableWidth, int, int, int y) {
  StartCursor = cursor;
  CursorLength = 0;
  SectionTop = DrawTop = ContentTop = y;
  // Kept so that Draw can move the rule when it is drawn at an x other than the layout x.
  layoutX_ = x;
  // The rule spans from the later of x and the left indent to the nearer of the right indent and
  // the available width. E.g. x 10, left indent 30, right indent 500, width 400: left 30, width
  // 380.
  RuleLeft = std::max(x, indents.LeftEdgeAt(y));
  RuleWidth = std::min(indents.RightEdgeAt(y) - RuleLeft, x + availableWidth - RuleLeft);
  maxWidth = RuleWidth;
  SectionHeight = DrawHeight = RuleHeight;
  SectionBottom = DrawBottom = y + RuleHeight;
  return RuleHeight;
}

void THorzLine::CollectPageItems(TCanvas&, TPageItems& items) {
  // The end is computed in 64 bits, so SectionTop plus the height cannot overflow.
  PageItem = items.AddLeaf(SectionTop, int64_t{SectionTop} + RuleHeight);
}

int THorzLine::Draw(TCanvas& canvas, const TRect& clip, TIndentManager&, int x, int, int) {
  const int result = SectionTop + SectionHeight;
  const int top = SectionTop - (Document ? Document->YOffset : 0);
  // Drawing is skipped outside the clip, when output is off, or when the page paints no content;
  // the returned bottom is the same either way.
  if (top >= clip.Bottom || top + RuleHeight <= clip.Top || (Document && (Document->NoOutput || !Document->Page.PaintsContent())))
    return result;
  // On a printed page the rule is drawn only if that page prints its leaf item.
  if (Document && Document->Printing && !Document->Page.Prints(PageItem, SectionTop, SectionTop + RuleHeight))
    return result;
  const int left = RuleLeft - layoutX_ + x;
  // A colour from COLOR or CSS gives a solid bar with no bevel.
  if (RuleColor != clNone) {
    canvas.Brush().SetStyle(bsSolid);
    canvas.Brush().SetColor(RuleColor);
    canvas.FillRect(TRect{left, top, left + RuleWidth, top + RuleHeight});
    return result;
  }
  const bool printing = Document && Document->Printing;
  TColor light = clBlack, dark = clBlack;
  // With NOSHADE all edges are black. Otherwise the right and bottom edges use silver (when
  // printing or on a white background) or the button highlight, and the left and top edges use the
  // shadow colour.
  if (!NoShade) {
    light = printing || (Document && ColorToRGB(Document->BackgroundColor) == 0xFFFFFF) ? clSilver : clBtnHighlight;
    dark = clBtnShadow;
  }
  // Right and bottom are inclusive pixel coordinates, hence the minus one.
  const int right = left + RuleWidth - 1, bottom = top + RuleHeight - 1;
  canvas.Pen().SetStyle(psSolid);
  canvas.Pen().SetWidth(1);
  canvas.Pen().SetColor(light);
  canvas.MoveTo(right, top);
  canvas.LineTo(right, bottom);
  canvas.LineTo(left, bottom);
  canvas.Pen().SetColor(dark);
  canvas.MoveTo(left, bottom);
  canvas.LineTo(left, top);
  canvas.LineTo(right, top);
  return result;
}

// In a selection, a rule copies as a line break.
void THorzLine::CopySelection() {
  if (Document && Document->SelectionSink) Document->SelectionSink->AddChars(u"\r\n", 2);
}

THRBlock::THRBlock(ThtDocument* document, TAttributeList* attributes, TCellBasic* ownerCell, TProperties& properties)
    : TBlock(document, attributes, ownerCell, properties) {
  auto rule = std::make_unique<THorzLine>(document, properties, attributes);
  // The block keeps the rule's alignment and takes the Width and Height that the rule wrote into
  // the properties.
  RuleAlign = rule->RuleAlign;
  BoxValues[BoxEntry(Width)] = properties[Width];
  BoxValues[BoxEntry(Height)] = properties[Height];
  Rule = rule.get();
  ContentCell->AddSection(std::move(rule), 0);
}

THRBlock::THRBlock(ThtDocument* document, const THRBlock& source) : TBlock(document, source), RuleAlign(source.RuleAlign) {
  // Rule is looked up again in the copied content.
  THRBlock::FindContentParts();
}

void THRBlock::FindContentParts() {
  // The rule is the content's first section; Rule is null if the cell is empty or that section is
  // not a THorzLine.
  Rule = ContentCell->Count() > 0 ? dynamic_cast<THorzLine*>(ContentCell->Items(0)) : nullptr;
}

std::unique_ptr<TSectionBase> THRBlock::CreateCopy(ThtDocument* document) const {
  return std::make_unique<THRBlock>(document, *this);
}

int THRBlock::FindWidth(TCanvas&, int availableWidth, int, int) {
  // A positioned rule is always left-aligned.
  const uint8_t align = IsAbsolute() ? 1 : RuleAlign;
  // Auto margins count as zero.
  auto value = [&](int p) { return BoxAt(p) == AutoSentinel ? 0 : BoxAt(p); };
  BoxAt(MarginLeft) = value(MarginLeft);
  BoxAt(MarginRight) = value(MarginRight);
  const int room = availableWidth - BoxAt(MarginLeft) - BoxAt(MarginRight) - BoxAt(PaddingLeft) -
                   BoxAt(PaddingRight) - BoxAt(BorderLeftWidth) - BoxAt(BorderRightWidth);
  // Without a positive width, the rule fills the room, at least 15 pixels, and is then capped by
  // the room. Leftover room goes to the left margin: all of it for right alignment, half for
  // centre. E.g. room 600, width 200, centred: the left margin grows by 200.
  int width = BoxAt(Width) >= 1 ? BoxAt(Width) : std::max(room, 15);
  width = std::min(width, room);
  if (align != 1 && room > width) BoxAt(MarginLeft) += align == 2 ? (room - width) / 2 : room - width;
  // The block's height follows the rule height, except in a document copy.
  if (Rule && !(Document && Document->IsCopy)) BoxAt(Height) = Rule->RuleHeight;
  BoxAt(Width) = width;
  return width;
}
