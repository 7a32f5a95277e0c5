/*
 * Builds list items. From the enclosing list's tag, TYPE and CSS it picks the list kind, the
 * marker style and a default left margin. It measures the room the marker needs and draws the
 * marker beside the item's first line. During the block's layout, Layout publishes this item's
 * FirstLine through the document's FirstLineRequest, so that the first line can record its
 * baseline, top, bottom and left. Draw and page collection then read that record. A marker is a
 * bullet, a number, a letter, a Roman numeral or an image.
 */
#include "html/document/blocks/ListItem.h"

#include <algorithm>

#include "html/document/blocks/ListMarkers.h"
#include "html/document/inline/RunFont.h"
#include "html/document/floats/ImageObj.h"
#include "html/document/model/Document.h"
#include "html/document/model/PageItems.h"
#include "html/foundation/css/Properties.h"
#include "html/foundation/fonts/MyFont.h"
#include "platform/gdi/canvas/Canvas.h"
#include "platform/gdi/dc/DeviceContext.h"
#include "platform/gdi/dc/GdiConstants.h"

namespace {
// A value counts as unset when it is empty or holds UnsetSentinel.
bool IsUnset(const TPropValue& value) {
  return value.IsEmpty() || (value.IsInt() && value.AsInt() == UnsetSentinel);
}
}  // namespace

TBlockLI::TBlockLI(ThtDocument* document, TAttributeList* attributes, int level, int32_t listNumber, Char typeChar,
                   bool plainList, const String& listTag, TCellBasic* ownerCell, TProperties& properties)
    : TBlock(document, attributes, ownerCell, properties), ListNumber(listNumber) {
  // A positive CSS list-style kind, read here, overrides the style chosen from the tag below.
  const int given = properties.ReadListStyleKind();
  TPropValue& marginLeft = BoxValues[BoxEntry(MarginLeft)];
  const bool bulleted = listTag == u"ul" || listTag == u"dir" || listTag == u"menu";
  if (listTag == u"ol") {
    ListKind = OrderedList;
    // TYPE letters other than A, I, a and i give decimal.
    ListStyle = typeChar == u'A' ? ListUpperAlpha
                : typeChar == u'I' ? ListUpperRoman
                : typeChar == u'a' ? ListLowerAlpha
                : typeChar == u'i' ? ListLowerRoman
                                   : ListDecimal;
  } else if (bulleted) {
    ListKind = UnorderedList;
    if (plainList || Display == DisplayInline) ListStyle = ListNone;
    else ListStyle = level % 3 == 1 ? ListDisc : level % 3 == 2 ? ListCircle : ListSquare;
  } else if (listTag == u"dl") {
    ListKind = DefinitionList;
  } else {
    ListKind = NoList;
    ListStyle = ListDisc;
    // Outside a known list, an unset or zero left margin becomes 16.
    if (IsUnset(marginLeft) || (marginLeft.IsInt() && marginLeft.AsInt() == 0)) marginLeft = int32_t{16};
  }
  if (given > 0) ListStyle = static_cast<uint8_t>(given);
  if (IsUnset(marginLeft)) {
    // The default indent is 40 for ol and ul-like lists, 0 when there is no marker, and 0 for dl.
    // A margin the author set stays.
    if (listTag == u"ol" || bulleted) marginLeft = int32_t{ListStyle == ListNone ? 0 : 40};
    else if (listTag == u"dl") marginLeft = int32_t{0};
  }
  MarkerFont = std::make_unique<TMyFont>();
  MarkerFont->Assign(*properties.MakeFont());
  // Only an item displayed as a list item in the list's flow has a marker: one whose style
  // makes it inline, an inline block, a block, a table cell, ... has none (its place stays as
  // the list gives it), and neither has a floated one, whose marker would stand left of its
  // box over the item floated before it.
  const String display = properties[TStylePropIndex::Display].TextOrEmpty();
  // This early return also skips loading the marker image.
  if ((!display.empty() && display != u"list-item") || Floats()) {
    ListStyle = ListNone;
    return;
  }
  const String image = properties.ListStyleImageUrl();
  if (!image.empty() && image != u"none") MarkerImage = std::make_unique<TImageObj>(document, image);
}

TBlockLI::TBlockLI(ThtDocument* document, const TBlockLI& source)
    : TBlock(document, source),
      ListKind(source.ListKind),
      ListNumber(source.ListNumber),
      ListStyle(source.ListStyle),
      MarkerFont(std::make_unique<TMyFont>()) {
  MarkerFont->Assign(*source.MarkerFont);
  if (source.MarkerImage) MarkerImage = std::make_unique<TImageObj>(document, *source.MarkerImage);
}

TBlockLI::~TBlockLI() {
  MarkerImage.reset();
  // The request is cleared if it still points at this item, so the document keeps no pointer to a
  // destroyed FirstLine.
  if (Document && Document->FirstLineRequest == &FirstLine) Document->FirstLineRequest = nullptr;
}

std::unique_ptr<TSectionBase> TBlockLI::CreateCopy(ThtDocument* document) const {
  return std::make_unique<TBlockLI>(document, *this);
}

std::optional<bool> TBlockLI::DropDefaultBottomMargin() {
  // The gap that counts is the one below the item's last block.
  if (IsAbsolute()) return std::nullopt;
  // A positioned item gives no answer; otherwise the content cell's last block decides.
  return ContentCell->DropLastDefaultBottomMargin();
}

int TBlockLI::Layout(TCanvas& canvas, int x, int& cursor, int& maxWidth, TIndentManager& indents,
                     int availableHeight, int containingHeight, int availableWidth, int originY, int originX, int y) {
  // Reset on every layout, so a baseline from an earlier layout is never drawn.
  FirstLine = TFirstLine{};
  MarkerShift = 0;
  if (MarkerImage && Document && Document->ShowImages) {
    MarkerImage->MeasureBox(canvas, 0, 0, nullptr);
    // An image that ends up showing the stock image is dropped, and the item falls back to its
    // list-style marker.
    if (MarkerImage->ShowsStockImage()) MarkerImage.reset();
  }
  if (!Document)
    return TBlock::Layout(canvas, x, cursor, maxWidth, indents, availableHeight, containingHeight, availableWidth,
                          originY, originX, y);
  // The marker room is measured before the block lays out its lines.
  FirstLine.MarkerRoom = MarkerRoom(canvas);
  TFirstLine* previous = Document->FirstLineRequest;
  Document->FirstLineRequest = &FirstLine;
  // The previous request is restored on every exit, so nested items each see their own FirstLine
  // and the outer item's returns afterwards.
  struct TRestore {
    ThtDocument& document;
    TFirstLine* previous;
    ~TRestore() { document.FirstLineRequest = previous; }
  } restore{*Document, previous};
  const int height = TBlock::Layout(canvas, x, cursor, maxWidth, indents, availableHeight, containingHeight,
                                    availableWidth, originY, originX, y);
  if (FirstLine.Baseline > 0 && !IsAbsolute() && !Floats())
    MarkerShift = std::max(0, FirstLine.Left - (x + ContentLeft));
  return height;
}

int TBlockLI::Draw(TCanvas& canvas, const TRect& clip, TIndentManager& indents, int x, int xRef, int yRef) {
  const int result = TBlock::Draw(canvas, clip, indents, x, xRef, yRef);
  if (Display == DisplayNone || Visibility == 1 || FirstLine.Baseline <= 0) return result;
  if (Document && (Document->NoOutput || !Document->Page.PaintsContent())) return result;
  const int baseline = FirstLine.Baseline - (Document ? Document->YOffset : 0);
  // A 50-pixel band around the clip still draws markers whose baseline lies just outside it.
  if (baseline < clip.Top - 50 || baseline > clip.Bottom + 50) return result;
  // A printed marker goes where its line goes: on the page that prints the line.
  if (Document && Document->Printing && !Document->Page.Prints(MarkerItem, FirstLine.Top, FirstLine.Bottom))
    return result;
  // A relative item shifts by its offset; an absolute one is placed from xRef.
  int contentX = x + ContentLeft;
  if (Position == PositionRelative) contentX += LeftOffset;
  else if (IsAbsolute()) contentX = xRef + LeftOffset + ContentLeft;
  DrawMarker(canvas, contentX + MarkerShift, baseline + (Position == PositionRelative ? TopOffset : 0));
  return result;
}

void TBlockLI::CollectPageItems(TCanvas& canvas, TPageItems& items) {
  // Cleared first, so an item without a marked first line reports no marker item.
  MarkerItem = -1;
  TBlock::CollectPageItems(canvas, items);
}

void TBlockLI::CollectContentPageItems(TCanvas& canvas, TPageItems& items) {
  TBlock::CollectContentPageItems(canvas, items);
  // Hidden items, and items with no recorded first line, add no marker leaf.
  if (Visibility != 1 && FirstLine.Baseline > 0) MarkerItem = items.AddLeaf(FirstLine.Top, FirstLine.Bottom);
}

int TBlockLI::MarkerRoom(TCanvas& canvas) {
  // Definition lists neither reserve nor draw a marker.
  if (ListKind == DefinitionList) return 0;
  if ((MarkerImage && Document && Document->ShowImages) || ListStyle == ListCircle || ListStyle == ListDisc ||
      ListStyle == ListSquare)
    return 16;
  if (ListStyle != ListDecimal && ListStyle != ListLowerAlpha && ListStyle != ListLowerRoman &&
      ListStyle != ListUpperAlpha && ListStyle != ListUpperRoman)
    return 0;
  // The room for a number is a 10-pixel gap, plus the text with its period, plus 2 pixels. E.g.
  // "12." measuring 18 pixels needs 30.
  return 10 + SelectRunFont(canvas, *MarkerFont).GetTextExtentPoint32(ListMarkerText(ListStyle, ListNumber) + u".").cx + 2;
}

void TBlockLI::DrawMarker(TCanvas& canvas, int contentX, int baseline) {
  if (ListKind == DefinitionList) return;
  if (MarkerImage && Document && Document->ShowImages) {
    // The image's bottom sits on the baseline, and its left edge is 16 pixels left of the content.
    MarkerImage->DrawPicture(canvas, contentX - 16, baseline - MarkerImage->ScaledHeight);
    return;
  }
  const TColor color = MarkerFont->Color();
  switch (ListStyle) {
    case ListCircle:
    case ListDisc:
    case ListSquare: {
      // Pen and brush are saved here and restored after drawing, so later drawing is unaffected.
      const TColor penColor = canvas.Pen().Color();
      const TColor brushColor = canvas.Brush().Color();
      const TBrushStyle brushStyle = canvas.Brush().Style();
      canvas.Pen().SetColor(color);
      canvas.Brush().SetColor(color);
      if (ListStyle == ListCircle) {
        canvas.Brush().SetStyle(bsClear);
        // A circle is a 7-by-7 outline; a disc or square is 5 by 5 and filled. All end 1 pixel
        // above the baseline, 9 or 10 pixels left of the content.
        canvas.Ellipse(contentX - 16, baseline - 8, contentX - 9, baseline - 1);
      } else if (ListStyle == ListDisc) {
        canvas.Brush().SetStyle(bsSolid);
        canvas.Ellipse(contentX - 15, baseline - 6, contentX - 10, baseline - 1);
      } else {
        canvas.Brush().SetStyle(bsSolid);
        canvas.FillRect(TRect{contentX - 15, baseline - 6, contentX - 10, baseline - 1});
      }
      canvas.Pen().SetColor(penColor);
      canvas.Brush().SetColor(brushColor);
      canvas.Brush().SetStyle(brushStyle);
      break;
    }
    case ListDecimal:
    case ListLowerAlpha:
    case ListLowerRoman:
    case ListUpperAlpha:
    case ListUpperRoman: {
      const String text = ListMarkerText(ListStyle, ListNumber) + u".";
      TDeviceContext& dc = SelectRunFont(canvas, *MarkerFont);
      const int width = dc.GetTextExtentPoint32(text).cx;
      // The text ends 10 pixels left of the content, sits on the baseline and has a transparent
      // background; the DC's previous alignment and mode are restored afterwards.
      const uint32_t align = dc.SetTextAlign(TA_BASELINE);
      const int mode = dc.SetBkMode(TRANSPARENT);
      dc.SetTextColor(color);
      dc.TextOut(contentX - 10 - width, baseline, text);
      dc.SetBkMode(mode);
      dc.SetTextAlign(align);
      break;
    }
    default:
      break;
  }
}
