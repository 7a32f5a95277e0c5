// A list item: a block with a marker (bullet, number, letter or Roman numeral) drawn left
// of its content on the first line's baseline.
#pragma once

#include <memory>

#include "html/document/blocks/Block.h"
#include "html/document/model/FirstLine.h"

class TImageObj;
class TMyFont;

class TBlockLI : public TBlock {
 public:
  enum : uint8_t { OrderedList = 1, UnorderedList = 2, DefinitionList = 3, NoList = 4 };

  // level: the nesting of unordered lists (1 for the outermost); typeChar: the list's TYPE
  // attribute; plainList: a list without bullets.
  TBlockLI(ThtDocument* document, TAttributeList* attributes, int level, int32_t listNumber, Char typeChar,
           bool plainList, const String& listTag, TCellBasic* ownerCell, TProperties& properties);
  TBlockLI(ThtDocument* document, const TBlockLI& source);
  ~TBlockLI() override;

  std::unique_ptr<TSectionBase> CreateCopy(ThtDocument* document) const override;
  int Layout(TCanvas& canvas, int x, int& cursor, int& maxWidth, TIndentManager& indents, int availableHeight,
             int containingHeight, int availableWidth, int originY, int originX, int y) override;
  int Draw(TCanvas& canvas, const TRect& clip, TIndentManager& indents, int x, int xRef, int yRef) override;
  std::optional<bool> DropDefaultBottomMargin() override;
  // The block's items, and the marker as a leaf beside its first line: inside the item, so
  // that an item kept whole takes its marker along, and after its lines, so that the edges
  // of the item's box go with the line, which the marker goes with.
  void CollectPageItems(TCanvas& canvas, TPageItems& items) override;
  void CollectContentPageItems(TCanvas& canvas, TPageItems& items) override;

  uint8_t ListKind = NoList;
  int32_t ListNumber = 0;
  uint8_t ListStyle = 0;  // the list-style-type numbers
  std::unique_ptr<TMyFont> MarkerFont;
  std::unique_ptr<TImageObj> MarkerImage;  // from list-style-image
  TFirstLine FirstLine;  // the line the marker stands beside
  // How far right of the content edge that line's box begins: floats beside the item move
  // the line, and the marker goes with it.
  int32_t MarkerShift = 0;
  // Of a printing copy: the page item the marker is printed by (TPageItems).
  int32_t MarkerItem = -1;

 private:
  // The room the marker takes left of the content edge, a blank of 2 pixels after a number.
  int MarkerRoom(TCanvas& canvas);
  void DrawMarker(TCanvas& canvas, int contentX, int baseline);
};
