// The border boxes of inline elements (a SPAN with a border, say): where each starts and
// ends in the source, turned into cursor positions once the text is laid out.
#pragma once

#include <cstdint>
#include <vector>

#include "html/document/model/Sentinels.h"
#include "html/foundation/css/BoxValues.h"
#include "html/foundation/shared/FreeList.h"

class ThtDocument;

class InlineRec {
 public:
  int32_t StartCursor = 0;
  int32_t EndCursor = OpenEndCursor;  // until the element ends
  int32_t OwnerId = 0;                // the serial number of the element's property set
  int32_t StartSource = 0;
  int32_t EndSource = -1;             // -1 until the element ends
  TIntBoxArray Box{};                 // pixel values of the box properties 8 to 39
  // The box of an element around text takes room in its lines (its side margins, borders
  // and paddings); an image's, a panel's or a form control's lies in the object's own spacing.
  bool TakesRoom = true;
};

// A side of a record's box placed in the text section that holds it: the record's start
// (or end) and its source position.
struct TBoxSideClaim {
  int Record = 0;
  bool Start = true;
  int Source = 0;
};

class TInlineList : public TFreeList<InlineRec> {
 public:
  explicit TInlineList(ThtDocument* document) : TFreeList(true), Document(document) {}

  void Clear() override {
    TFreeList::Clear();
    NeedsConverting = true;
    nextStart_ = 0;
    pendingEnds_.clear();
    endNoted_.clear();
  }
  // The cursor range of the record at index (converted from the sources first when
  // needed); NothingFollows for an index outside the list.
  int StartOf(int index);
  int EndOf(int index);

  // While parsing. The record at index has ended (its EndSource is set).
  void NoteEnded(int index);
  // The starts and ends of records that a text section finished just now holds, its last
  // character at lastSource. Sections finish in source order, so each side goes to the first
  // section whose text reaches its source position, as SourceToCursor finds it; a side is
  // claimed once.
  std::vector<TBoxSideClaim> ClaimSides(int lastSource);

  bool NeedsConverting = true;
  ThtDocument* Document;

 private:
  void Convert();

  int nextStart_ = 0;             // records before it have their start claimed
  std::vector<int> pendingEnds_;  // ended records whose end is not claimed yet
  std::vector<bool> endNoted_;    // by record: its end is pending or claimed
};
