/*
 * Wraps an HTML table in a block and pairs a table block with its caption block. The table block's
 * property set is the table's, plus borders, float, height and background from the BORDER,
 * BORDERCOLOR, FRAME, ALIGN, HEIGHT and BGCOLOR attributes. The constructor then moves the table
 * into the block's content cell and records width, spacing and alignment. During layout,
 * FindWidth, OuterWidthFor and MinMaxWidth turn WidthSpec into the table's SpecifiedWidth, and
 * WidthIn gives leftover room to the margins according to TableAlign. After SetCaptionBlock, the
 * caption wrapper takes over the table block's float and vertical margins. Copies find their
 * Table, TableBlock and CaptionBlock pointers again through FindContentParts.
 */
#include "html/document/tables/TableBlock.h"

#include <algorithm>
#include <cstdlib>

#include "html/document/floats/ImageObj.h"
#include "html/document/model/Document.h"
#include "html/document/tables/HtmlTable.h"
#include "html/foundation/css/Colours.h"
#include "html/foundation/css/Lengths.h"
#include "html/foundation/css/Properties.h"
#include "html/foundation/shared/Attributes.h"
#include "platform/rtl/IntConvert.h"
#include "platform/rtl/StrUtils.h"

namespace {

// A margin that holds AutoSentinel is still "auto"; WidthIn treats it like zero when it decides
// whether margins were given.
bool IsAuto(int32_t value) { return value == AutoSentinel; }

// The table block's property set: the table's, with the borders that BORDER, BORDERCOLOR
// and FRAME give wherever the style sheet left them unset, and the float, height and
// background colour of the attributes.
std::unique_ptr<TProperties> TableBlockProperties(TProperties& properties, const THtmlTable& table,
                                                  TAttributeList* attributes) {
  // The work is done on a clone, so the caller's property set stays unchanged; the clone becomes
  // the block's own through TParts.
  auto result = TProperties::CreateClone(properties);
  TProperties& p = *result;
  TAttribute* attribute = nullptr;
  TColor borderColor = clNone;
  // The border colour comes from a BORDERCOLOR that parses; failing that, from a fixed default
  // when the table has BORDER; failing both, the border colours are left alone.
  if (attributes && attributes->FindSymbol(BorderColorAttrSy, attribute)) {
    TColor parsed;
    if (ParseColorText(attribute->ValueText, false, parsed)) borderColor = parsed;
  }
  if (borderColor == clNone && table.HasBorderAttr) borderColor = TColor(0x808080);
  if (borderColor != clNone)
    p.FillSetIfUnset({BorderTopColor, BorderRightColor, BorderBottomColor, BorderLeftColor}, borderColor);
  // FillSetIfUnset writes the BORDER width only on sides the style sheet left unset.
  if (table.HasBorderAttr)
    p.FillSetIfUnset({BorderTopWidth, BorderRightWidth, BorderBottomWidth, BorderLeftWidth}, table.BorderAttrWidth);

  // FRAME picks the styled sides, for example hsides gives solid top and bottom and nothing on
  // left and right. With no FRAME case matched, a positive BORDER gives outset on all four sides.
  // Each style is written only where unset.
  int top = bssNone, right = bssNone, bottom = bssNone, left = bssNone;
  switch (table.Frame) {
    case FrameAbove: top = bssSolid; break;
    case FrameBelow: bottom = bssSolid; break;
    case FrameHSides: top = bottom = bssSolid; break;
    case FrameLhs: left = bssSolid; break;
    case FrameRhs: right = bssSolid; break;
    case FrameVSides: left = right = bssSolid; break;
    case FrameBox:
    case FrameBorder: top = right = bottom = left = bssOutset; break;
    default:
      if (table.HasBorderAttr && table.BorderAttrWidth > 0) top = right = bottom = left = bssOutset;
      break;
  }
  p.FillIfUnset(BorderTopStyle, top);
  p.FillIfUnset(BorderRightStyle, right);
  p.FillIfUnset(BorderBottomStyle, bottom);
  p.FillIfUnset(BorderLeftStyle, left);

  // Without attributes, only the border defaults apply.
  if (!attributes) return result;
  for (int i = 0; i < attributes->Count(); ++i) {
    const TAttribute& a = *attributes->Items(i);
    switch (a.Symbol) {
      // ALIGN=left or right becomes the float side unless the style sheet already floats the table
      // left or right; center is handled by the constructor through TableAlign.
      case AlignAttrSy: {
        const String align = LowerCase(a.ValueText);
        int side = 0;
        const bool floats = p.ReadFloatSide(side) && (side == AlignLeft || side == AlignRight);
        if (!floats && (align == u"left" || align == u"right")) p.Values[Float] = align;
        break;
      }
      case HeightAttrSy:
        // Negative numbers are skipped. A value containing '%' is stored as text, so HEIGHT="50%"
        // becomes "50%"; any other value is stored as the integer. Either is stored only where
        // Height is unset.
        if (a.Number >= 0) {
          if (a.ValueText.find(u'%') != String::npos) p.FillIfUnset(Height, IntToStr(a.IntValue) + u"%");
          else p.FillIfUnset(Height, a.IntValue);
        }
        break;
      case BgColorAttrSy: {
        TColor color;
        // BGCOLOR applies only when the properties carry no background colour of their own. It is
        // also flagged as own so later reads treat it like a style value.
        if (ParseColorText(a.ValueText, false, color) && p.OwnBackgroundColor() == clNone) {
          p.Values[BackgroundColor] = color;
          p.OwnFlags[BackgroundColor] = true;
        }
        break;
      }
      default: break;
    }
  }
  return result;
}
}  // namespace

// Delegates through MakeParts so that the derived property set exists before TBlock's constructor,
// which takes it by reference.
TTableBlock::TTableBlock(ThtDocument* document, TAttributeList* attributes, std::unique_ptr<THtmlTable> table,
                         TCellBasic* ownerCell, TProperties& properties)
    : TTableBlock(document, attributes, ownerCell, MakeParts(std::move(table), properties, attributes)) {}

TTableBlock::TParts TTableBlock::MakeParts(std::unique_ptr<THtmlTable> table, TProperties& properties,
                                           TAttributeList* attributes) {
  TParts parts;
  // The properties are derived before the table is moved, because TableBlockProperties reads it
  // through *table.
  parts.Properties = TableBlockProperties(properties, *table, attributes);
  parts.Table = std::move(table);
  return parts;
}

TTableBlock::TTableBlock(ThtDocument* document, TAttributeList* attributes, TCellBasic* ownerCell, TParts parts)
    : TBlock(document, attributes, ownerCell, *parts.Properties), Table(parts.Table.get()) {
  TProperties& properties = *parts.Properties;
  // FindContentParts on copies looks for the table as the content cell's first item.
  ContentCell->AddSection(std::move(parts.Table), 0);

  if (attributes) {
    for (int i = 0; i < attributes->Count(); ++i) {
      const TAttribute& a = *attributes->Items(i);
      switch (a.Symbol) {
        case AlignAttrSy:
          // Only "center" is read here; left and right were already turned into a float in the
          // properties.
          if (LowerCase(a.ValueText) == u"center") TableAlign = 2;
          break;
        case BackgroundAttrSy:
          // The first non-empty BACKGROUND wins, and every background position part is reset along
          // with it.
          if (!BackgroundImage && !a.ValueText.empty()) {
            BackgroundImage = std::make_unique<TImageObj>(document, a.ValueText);
            for (TBackgroundPosPart& part : BackgroundPosition) part = TBackgroundPosPart{6, 0, false, false};
          }
          break;
        case BgColorAttrSy: {
          TColor color;
          if (ParseColorText(a.ValueText, false, color)) {
            HasBgColor = true;
            BgColor = color;
          }
          break;
        }
        // Both spacings are taken as absolute values and capped: HSPACE=-60 gives 40, and
        // VSPACE=500 gives 200.
        case HSpaceAttrSy: HSpace = std::min(std::abs(a.IntValue), 40); break;
        case VSpaceAttrSy: VSpace = std::min(std::abs(a.IntValue), 200); break;
        // WidthSpec holds tenths of a percent for percentages, so WIDTH="75%" gives 750 and "150%"
        // gives 1000; a negative pixel width gives 0.
        case WidthAttrSy:
          if (a.ValueText.find(u'%') != String::npos) {
            WidthIsPercent = true;
            // A percentage above 100 counts as 100.
            WidthSpec = std::clamp(a.IntValue, 0, 100) * 10;
          } else {
            WidthSpec = std::max(0, a.IntValue);
          }
          break;
        default: break;
      }
    }
  }
  const TPropValue& styleWidth = properties[Width];
  // A style width overrides the attribute. A percentage is resolved against 1000 to give tenths,
  // so "50%" gives 500. A length replaces WidthSpec only when it resolves to non-negative pixels;
  // "auto" keeps the attribute's value.
  if (styleWidth.IsText() && styleWidth.AsText().find(u'%') != String::npos) {
    WidthIsPercent = true;
    WidthSpec = std::clamp(LengthToPixels(styleWidth.AsText(), false, 1000, 0, ExSize, EmSize), 0, 1000);
  } else {
    const int pixels = ValueToPixels(styleWidth, false, 0, AutoSentinel, ExSize, EmSize);
    if (pixels != AutoSentinel && pixels >= 0) {
      WidthIsPercent = false;
      WidthSpec = pixels;
    }
  }
  // The width is the table's business: the block's own stays automatic.
  BoxValues[BoxEntry(Width)] = String(u"auto");

  // A floating table gets VSPACE as its top and bottom margins wherever those are zero.
  Table->Floating = Floats();
  if (Floats()) {
    if (BoxAt(MarginTop) == 0) BoxAt(MarginTop) = VSpace;
    if (BoxAt(MarginBottom) == 0) BoxAt(MarginBottom) = VSpace;
  }
  const TPropValue& background = properties[BackgroundColor];
  // A style background colour reaches the table only when there is no background image; WidthIn
  // repeats this from the current box value.
  if (background.IsInt() && background.AsInt() != clNone && !BackgroundImage) {
    Table->HasBackground = true;
    Table->BackgroundColor = background.AsInt();
  }
}

// Table stays null until FindContentParts finds the copied table in the copied content cell; the
// qualified call makes this class's version run.
TTableBlock::TTableBlock(ThtDocument* document, const TTableBlock& source)
    : TBlock(document, source),
      Table(nullptr),
      WidthSpec(source.WidthSpec),
      WidthIsPercent(source.WidthIsPercent),
      HasBgColor(source.HasBgColor),
      BgColor(source.BgColor),
      HSpace(source.HSpace),
      VSpace(source.VSpace),
      InCaptionBlock(source.InCaptionBlock),
      TableAlign(source.TableAlign) {
  TTableBlock::FindContentParts();
}

void TTableBlock::FindContentParts() {
  // Table is null when the content cell is empty or its first item is not a THtmlTable.
  Table = ContentCell->Count() > 0 ? dynamic_cast<THtmlTable*>(ContentCell->Items(0)) : nullptr;
}

std::unique_ptr<TSectionBase> TTableBlock::CreateCopy(ThtDocument* document) const {
  return std::make_unique<TTableBlock>(document, *this);
}

// The table's own border width is used when positive; otherwise the default is 3.
int TTableBlock::DefaultBorderWidth() const { return Table && Table->BorderWidth > 0 ? Table->BorderWidth : 3; }

int TTableBlock::FindWidth(TCanvas& canvas, int availableWidth, int, int) {
  // Inside a caption block the room is the width the caption block found for the table from
  // the room outside: a percentage is not taken of it a second time.
  return WidthIn(canvas, availableWidth, !InCaptionBlock);
}

int TTableBlock::WidthIn(TCanvas& canvas, int availableWidth, bool percentOfRoom) {
  // What the table draws past its width stays within the room too.
  availableWidth = std::max(0, availableWidth - Table->RightOverhang());
  // These are references, so the changes below are written back into the block's box values.
  int32_t& marginLeft = BoxAt(MarginLeft);
  int32_t& marginRight = BoxAt(MarginRight);
  // Margins count as given when either side holds a nonzero explicit value; only then is leftover
  // room not handed out by TableAlign.
  const bool marginsGiven = !(IsAuto(marginLeft) || marginLeft == 0) || !(IsAuto(marginRight) || marginRight == 0);
  // Inside a caption block the wrapper does the placing, so the table block's own margins are
  // zeroed. Otherwise "auto" becomes 0, and a floating table gets HSPACE on any zero side.
  if (InCaptionBlock) {
    marginLeft = marginRight = 0;
  } else {
    if (IsAuto(marginLeft)) marginLeft = 0;
    if (IsAuto(marginRight)) marginRight = 0;
    if (Floats()) {
      if (marginLeft == 0) marginLeft = HSpace;
      if (marginRight == 0) marginRight = HSpace;
    }
  }
  // Repeats the constructor's background hand-over from the box value as it stands now.
  const TColor background = static_cast<TColor>(BoxAt(BackgroundColor));
  if (background != clNone && !BackgroundImage) {
    Table->HasBackground = true;
    Table->BackgroundColor = background;
  }
  const int margins = marginLeft + marginRight;
  const int extras = BoxAt(PaddingLeft) + BoxAt(PaddingRight) + BoxAt(BorderLeftWidth) + BoxAt(BorderRightWidth);
  // Room for the table itself. For example, 600 available, margins 20 and extras 10 leave 570.
  const int room = availableWidth - margins - extras;
  int minWidth = 0, maxWidth = 0;
  // Cleared before the measurement; set again below only when the block has a width of its own.
  Table->SpecifiedWidth = 0;
  Table->MinMaxWidth(canvas, minWidth, maxWidth);
  int width = 0;
  // For an automatic width, the columns' percentages are summed and capped at 1000 tenths. For
  // example, a sum of 600 with 800 available and no margins wants 480, which raises both min and
  // max. The maximum is used when it fits; otherwise the minimum or the room is used, whichever is
  // larger, so a wide table can exceed the room.
  if (WidthSpec < 1) {
    const int percent = std::min(1000, SumAll(Table->Percents));
    if (percent > 0) {
      const int wanted = static_cast<int>(int64_t{availableWidth - margins} * percent / 1000);
      minWidth = std::max(minWidth, wanted);
      maxWidth = std::max(maxWidth, wanted);
    }
    width = maxWidth <= room ? maxWidth : std::max(minWidth, room);
  } else {
    // A pixel width loses the padding and borders. A percentage is taken of the whole available
    // width when percentOfRoom is set, for example 500 tenths of 800 minus 10 of extras gives 390;
    // otherwise it takes the room. In every case the result is at least the table's minimum width.
    const int specified = !WidthIsPercent ? WidthSpec - extras
                          : percentOfRoom ? static_cast<int>(int64_t{availableWidth} * WidthSpec / 1000) - margins - extras
                                          : room;
    Table->SpecifiedWidth = std::max(specified, minWidth);
    width = Table->SpecifiedWidth;
  }
  // Leftover room goes into the margins. Centering splits it with the odd pixel on the right, so a
  // rest of 7 gives 3 and 4; a TableAlign of 3 puts all of it on the left.
  if (!marginsGiven && width < room) {
    const int rest = room - width;
    if (TableAlign == 2) {
      marginLeft += rest / 2;
      marginRight += rest - rest / 2;
    } else if (TableAlign == 3) {
      marginLeft += rest;
    }
  }
  return width;
}

int TTableBlock::OuterWidthFor(TCanvas& canvas, int availableWidth) {
  // Margins are converted against the available width first. TableAlign is cleared during WidthIn
  // so that no leftover room is folded into the margins, and it is restored afterwards.
  int autoCount = 0;
  ConvertMargins(availableWidth, 0, autoCount);
  const uint8_t align = TableAlign;
  TableAlign = 0;
  const int width = WidthIn(canvas, availableWidth, true);
  TableAlign = align;
  return LeftExtra() + width + RightExtra();
}

void TTableBlock::MinMaxWidth(TCanvas& canvas, int& minWidth, int& maxWidth) {
  // Margins are converted with no available width. Only a pixel width fixes the table here, for
  // example WIDTH=300 with extras 10 gives 290; percentage and automatic widths leave it 0.
  int autoCount = 0;
  ConvertMargins(0, 400, autoCount);
  const int extras = BoxAt(PaddingLeft) + BoxAt(PaddingRight) + BoxAt(BorderLeftWidth) + BoxAt(BorderRightWidth);
  Table->SpecifiedWidth = !WidthIsPercent && WidthSpec > 0 ? std::max(0, WidthSpec - extras) : 0;
  TBlock::MinMaxWidth(canvas, minWidth, maxWidth);
  // A fixed width makes min and max equal: the fixed width, or the content's minimum when that is
  // larger.
  if (Table->SpecifiedWidth > 0) minWidth = maxWidth = std::max(Table->SpecifiedWidth, minWidth);
}

int TTableBlock::Layout(TCanvas& canvas, int x, int& cursor, int& maxWidth, TIndentManager& indents,
                        int availableHeight, int containingHeight, int availableWidth, int originY, int originX,
                        int y) {
  // The table sees no block top border while TBlock lays the block out; the block's top and bottom
  // border widths are handed to it only afterwards.
  Table->BlockBorderTop = 0;
  const int height = TBlock::Layout(canvas, x, cursor, maxWidth, indents, availableHeight, containingHeight,
                                    availableWidth, originY, originX, y);
  Table->BlockBorderTop = BoxAt(BorderTopWidth);
  Table->BlockBorderBottom = BoxAt(BorderBottomWidth);
  return height;
}

int TTableBlock::WidthBesideFloats(TCanvas& canvas, int availableWidth) {
  // A width of its own, also a percentage of the room, must fit; an automatic one narrows to
  // the room down to the table's least width.
  if (WidthSpec >= 1) return OuterWidthFor(canvas, availableWidth);
  // An automatic width reports only the table block's least width.
  int minWidth = 0, maxWidth = 0;
  MinMaxWidth(canvas, minWidth, maxWidth);
  return minWidth;
}

TTableAndCaptionBlock::TTableAndCaptionBlock(ThtDocument* document, TTableBlock* tableBlock,
                                             TAttributeList* attributes, TCellBasic* ownerCell,
                                             TProperties& properties)
    : TBlock(document, nullptr, ownerCell, properties, false), TableBlock(tableBlock) {
  TagPath = u"TableAndCaption.";
  for (int p : {MarginLeft, MarginRight, PaddingTop, PaddingRight, PaddingBottom, PaddingLeft, BorderTopWidth,
                BorderRightWidth, BorderBottomWidth, BorderLeftWidth, BorderTopStyle, BorderRightStyle,
                BorderBottomStyle, BorderLeftStyle})
    BoxValues[BoxEntry(p)] = 0;
  BoxValues[BoxEntry(BackgroundColor)] = clNone;
  BoxValues[BoxEntry(Width)] = String(u"auto");
  BackgroundImage.reset();
  Float = FloatNone;
  ZIndex = 0;
  if (attributes) {
    TAttribute* align = nullptr;
    // ALIGN=center centres the wrapper through CaptionAlign in FindWidth; left and right make the
    // wrapper itself float.
    if (attributes->FindSymbol(AlignAttrSy, align)) {
      const String value = LowerCase(align->ValueText);
      if (value == u"center") CaptionAlign = 2;
      else if (value == u"left") Float = FloatLeft;
      else if (value == u"right") Float = FloatRight;
    }
    // The id is kept so that RegisterId can point it at the table block.
    TableId = attributes->GetIdentifier();
  }
}

// TableBlock and CaptionBlock stay null until FindContentParts finds them among the copied
// sections.
TTableAndCaptionBlock::TTableAndCaptionBlock(ThtDocument* document, const TTableAndCaptionBlock& source)
    : TBlock(document, source),
      TableIndex(source.TableIndex),
      TableBlock(nullptr),
      CaptionAlign(source.CaptionAlign),
      TableId(source.TableId) {
  TTableAndCaptionBlock::FindContentParts();
}

void TTableAndCaptionBlock::FindContentParts() {
  for (int i = 0; i < ContentCell->Count(); ++i) {
    // TTableBlock is tested first because it is also a TBlock. Every other TBlock becomes the
    // caption, and the last match of each kind wins.
    if (auto* table = dynamic_cast<TTableBlock*>(ContentCell->Items(i))) TableBlock = table;
    else if (auto* caption = dynamic_cast<TBlock*>(ContentCell->Items(i))) CaptionBlock = caption;
  }
}

std::unique_ptr<TSectionBase> TTableAndCaptionBlock::CreateCopy(ThtDocument* document) const {
  return std::make_unique<TTableAndCaptionBlock>(document, *this);
}

void TTableAndCaptionBlock::SetCaptionBlock(TBlock* block) {
  CaptionBlock = block;
  // The wrapper now stands for the table in the flow: it floats in the table's place and
  // takes the table block's vertical margins.
  if (TableBlock) {
    TTableBlock& table = *TableBlock;
    table.InCaptionBlock = true;
    // The table's float passes to the wrapper only when ALIGN gave the wrapper none.
    if (table.Floats() && !Floats()) Float = table.Float;
    BoxAt(MarginTop) = table.BoxAt(MarginTop);
    BoxAt(MarginBottom) = table.BoxAt(MarginBottom);
    table.BoxAt(MarginTop) = table.BoxAt(MarginBottom) = 0;
    table.Float = FloatNone;
    table.ZIndex = 0;
    table.Table->Floating = false;
  }
  // A floating wrapper is raised to a z-order of at least 1 and gets its own indent manager, once,
  // installed in its content cell.
  if (Floats() && !OwnIndentManager) {
    ZIndex = std::max(ZIndex, 1);
    OwnIndentManager = std::make_unique<TIndentManager>();
    ContentCell->IndentManager = OwnIndentManager.get();
  }
}

void TTableAndCaptionBlock::RegisterId() {
  // The id points at the table block, not the wrapper; nothing is registered without an id, a
  // document or a table block.
  if (!TableId.empty() && Document && TableBlock) Document->IdList.Register(TableId, TableBlock);
}

void TTableAndCaptionBlock::MinMaxWidth(TCanvas& canvas, int& minWidth, int& maxWidth) {
  // A hidden wrapper reports 0; otherwise each bound is the larger of the table's and the
  // caption's.
  minWidth = maxWidth = 0;
  if (Display == DisplayNone) return;
  if (TableBlock) TableBlock->MinMaxWidth(canvas, minWidth, maxWidth);
  if (CaptionBlock) {
    int captionMin = 0, captionMax = 0;
    CaptionBlock->MinMaxWidth(canvas, captionMin, captionMax);
    minWidth = std::max(minWidth, captionMin);
    maxWidth = std::max(maxWidth, captionMax);
  }
}

int TTableAndCaptionBlock::FindWidth(TCanvas& canvas, int availableWidth, int, int) {
  // The wrapper is as wide as the wider of the caption's least width and the table block's outer
  // width. Example: with 900 available, a width of 600 and centering, each margin gets 150; a
  // floating wrapper keeps zero margins.
  int captionMin = 0, captionMax = 0;
  if (CaptionBlock) CaptionBlock->MinMaxWidth(canvas, captionMin, captionMax);
  const int tableWidth = TableBlock ? TableBlock->OuterWidthFor(canvas, availableWidth) : 0;
  const int width = std::max(captionMin, tableWidth);
  BoxAt(MarginLeft) = BoxAt(MarginRight) = 0;
  if (availableWidth > width && !Floats()) {
    const int rest = availableWidth - width;
    if (CaptionAlign == 2) {
      BoxAt(MarginLeft) = rest / 2;
      BoxAt(MarginRight) = rest - rest / 2;
    } else if (CaptionAlign == 3) {
      BoxAt(MarginLeft) = rest;
    }
  }
  // Inside the wrapper, any spare room of the table block's goes half to each side.
  if (TableBlock) TableBlock->TableAlign = 2;
  return width;
}

int TTableAndCaptionBlock::WidthBesideFloats(TCanvas& canvas, int availableWidth) {
  // Beside floats the wrapper needs at least the caption's least width.
  int captionMin = 0, captionMax = 0;
  if (CaptionBlock) CaptionBlock->MinMaxWidth(canvas, captionMin, captionMax);
  return std::max(captionMin, TableBlock ? TableBlock->WidthBesideFloats(canvas, availableWidth) : 0);
}

int TTableAndCaptionBlock::SourceToCursor(int sourcePosition, bool backward) {
  if (Display == DisplayNone) return -1;
  // The caption's text comes before the rows in the source, wherever it is shown: a forward
  // search asks the caption first, a backward one the table, so that a position inside the
  // caption is not taken for the table's first character (or one in the rows for the
  // caption's last).
  TSectionBase* first = backward ? static_cast<TSectionBase*>(TableBlock) : CaptionBlock;
  TSectionBase* second = backward ? static_cast<TSectionBase*>(CaptionBlock) : TableBlock;
  // The first section that gives a non-negative cursor wins; -1 means neither found the position.
  for (TSectionBase* section : {first, second})
    if (section)
      if (const int cursor = section->SourceToCursor(sourcePosition, backward); cursor >= 0) return cursor;
  return -1;
}

