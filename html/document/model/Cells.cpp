/*
 * Runs each cell operation by walking the cell's sections in list order. Lookups stop at the first
 * section that answers; layout, drawing and collecting visit every section. TCellBasic::Layout
 * stacks the sections from y. TBlockCell::DoLayout also records the text width and the section and
 * draw extents over all sections. TCell owns an indent manager, brackets the basic layout with
 * that manager's left and right edges, and sets its origin before drawing. IndentManager must be
 * set before Layout or Draw, which dereference it. TCellObjCell makes its link texts only when
 * they are first asked for.
 */
#include "html/document/model/Cells.h"

#include <algorithm>

#include "html/document/model/Document.h"
#include "html/foundation/css/DocumentLimits.h"
#include "html/foundation/css/PropertyIndex.h"

TCellBasic::TCellBasic(ThtDocument* document) : Document(document) {}

TCellBasic::TCellBasic(ThtDocument* document, const TCellBasic& source) : Document(document) {
  TagName = source.TagName;
  // Each copy passes through AddSection with end position 0, so a copied section that is empty is
  // freed rather than added.
  for (int i = 0; i < source.Count(); ++i) AddSection(source.Items(i)->CreateCopy(document), 0);
}

void TCellBasic::AddTakenOver(std::vector<std::unique_ptr<TSectionBase>> sections) {
  for (std::unique_ptr<TSectionBase>& section : sections) {
    // The copy is made before the original is freed; resetting here frees each section right after
    // its copy instead of when the vector goes.
    AddSection(section->TakeCopy(Document), 0);
    section.reset();
  }
}

void TCellBasic::AddSection(TSectionBase* section, int endSourcePosition) {
  if (!section) return;
  // CloseText runs before the emptiness test, so a text section is judged on the text it ends up
  // with.
  section->CloseText(endSourcePosition);
  if (section->IsEmptyText()) {
    delete section;  // leaves the link and id lists on its way out
    return;
  }
  Add(section);
  section->Document = Document;
}

bool TCellBasic::DropLastDefaultBottomMargin() {
  // Asks from the last section back; the first section with a set answer decides, even when that
  // answer is false, so earlier sections are not asked.
  for (int i = Count() - 1; i >= 0; --i)
    if (const std::optional<bool> dropped = Items(i)->DropDefaultBottomMargin()) return *dropped;
  return false;
}

bool TCellBasic::ObjectAt(int x, int y, TIDObject*& object) {
  // Cleared first, so a miss in every section leaves a null object.
  object = nullptr;
  for (int i = 0; i < Count(); ++i)
    if (Items(i)->ObjectAt(x, y, object)) return true;
  return false;
}

int TCellBasic::FindCursor(TCanvas& canvas, int x, int y, bool& onText, int& lineHeight, int& lineTop,
                           int& cursorX) {
  // The first section that answers 0 or more wins; -1 means that no section found the point.
  for (int i = 0; i < Count(); ++i) {
    const int result = Items(i)->FindCursor(canvas, x, y, onText, lineHeight, lineTop, cursorX);
    if (result >= 0) return result;
  }
  return -1;
}

int TCellBasic::CursorToSource(int cursor) {
  for (int i = 0; i < Count(); ++i) {
    const int result = Items(i)->CursorToSource(cursor);
    if (result >= 0) return result;
  }
  return -1;
}

int TCellBasic::FindString(int fromCursor, const String& text, bool matchCase) {
  for (int i = 0; i < Count(); ++i) {
    const int result = Items(i)->FindString(fromCursor, text, matchCase);
    if (result >= 0) return result;
  }
  return -1;
}

int TCellBasic::FindStringBack(int fromCursor, const String& text, bool matchCase) {
  // Asks the sections from last to first and takes the first answer of 0 or more.
  for (int i = Count() - 1; i >= 0; --i) {
    const int result = Items(i)->FindStringBack(fromCursor, text, matchCase);
    if (result >= 0) return result;
  }
  return -1;
}

void TCellBasic::AddToPositionList() {
  for (int i = 0; i < Count(); ++i) Items(i)->AddToPositionList();
}

bool TCellBasic::CharAt(int cursor, Char& ch, TIDObject*& object) {
  ch = 0;
  object = nullptr;
  // A cursor outside the range set by the last Layout is refused without asking the sections; the
  // end position StartCursor + CursorLength still counts as inside.
  if (cursor < StartCursor || cursor > StartCursor + CursorLength) return false;
  for (int i = 0; i < Count(); ++i)
    if (Items(i)->CharAt(cursor, ch, object)) return true;
  return false;
}

void TCellBasic::CollectPageItems(TCanvas& canvas, TPageItems& items) {
  for (int i = 0; i < Count(); ++i) Items(i)->CollectPageItems(canvas, items);
}

void TCellBasic::CopySelection() {
  if (!Document || Document->SelectionStart >= Document->SelectionEnd) return;
  for (int i = 0; i < Count(); ++i) {
    TSectionBase* section = Items(i);
    // Sections lie in cursor order, so once one starts at or past the selection end, no later one
    // can overlap it; a section copies when its range overlaps [SelectionStart, SelectionEnd).
    if (section->StartCursor >= Document->SelectionEnd) break;
    if (section->StartCursor + section->CursorLength > Document->SelectionStart) section->CopySelection();
  }
}

int TCellBasic::Layout(TCanvas& canvas, int y, int& cursor, int& maxWidth, int availableHeight,
                       int containingHeight, int availableWidth) {
  CellTop = y;
  StartCursor = cursor;
  maxWidth = 0;
  int height = 0;
  int i = 0;
  while (i < Count()) {
    TSectionBase* section = Items(i);
    int sectionMax = 0;
    try {
      // Each section is laid out at relative y 0 but is told its absolute top, y + height; the
      // sums are widened to 64 bits and passed through ClampFlowY before they are stored.
      height = ClampFlowY(int64_t{height} + section->Layout(canvas, 0, cursor, sectionMax, *IndentManager,
                                                            availableHeight, containingHeight, availableWidth, 0, 0,
                                                            ClampFlowY(int64_t{y} + height)));
    } catch (const EProcessError&) {
      // The throw comes before height is assigned, so the failed section adds no height or width;
      // i is not advanced, and the section that moves into slot i is laid out next.
      Delete(i);
      continue;
    }
    maxWidth = std::max(maxWidth, sectionMax);
    ++i;
  }
  CursorLength = cursor - StartCursor;
  return height;
}

int TCellBasic::Draw(TCanvas& canvas, const TRect& clip, int, int x, int y, int xRef, int yRef) {
  int bottom = y;
  // y is not passed to the sections; it is only the answer for an empty cell, and otherwise the
  // last section's bottom is returned, not the largest.
  for (int i = 0; i < Count(); ++i) bottom = Items(i)->Draw(canvas, clip, *IndentManager, x, xRef, yRef);
  return bottom;
}

int TCellBasic::UrlAt(TCanvas& canvas, int x, int y, String& title, TFormControlObj*& control,
                      std::unique_ptr<TUrlTarget>& target) {
  title.clear();
  control = nullptr;
  target.reset();
  for (int i = 0; i < Count(); ++i) {
    // title is cleared before each section, so a miss leaves no text behind; the first nonzero
    // flags win.
    title.clear();
    const int flags = Items(i)->UrlAt(canvas, x, y, title, control, target);
    if (flags != 0) return flags;
  }
  return 0;
}

void TCellBasic::MinMaxWidth(TCanvas& canvas, int& minWidth, int& maxWidth) {
  minWidth = maxWidth = 0;
  // Floats that follow one another stand side by side in a row, each side's from its edge,
  // when there is room: the widest content is the row's. A float that clears a side starts
  // that side's row anew, and a section of the flow ends the row.
  int64_t rowLeft = 0, rowRight = 0;
  // endRow offers the current row's sum to maxWidth, then resets the left sum for bit 1 and the
  // right sum for bit 2 of clearedSides. Left floats of 100 and 80 and a right float of 50 form a
  // row of 230.
  auto endRow = [&](int clearedSides) {
    maxWidth = std::max(maxWidth, ClampFlowX(rowLeft + rowRight));
    if (clearedSides & 1) rowLeft = 0;
    if (clearedSides & 2) rowRight = 0;
  };
  for (int i = 0; i < Count(); ++i) {
    TSectionBase& section = *Items(i);
    int sectionMin = 0, sectionMax = 0;
    section.MinMaxWidth(canvas, sectionMin, sectionMax);
    minWidth = std::max(minWidth, sectionMin);
    const int side = section.FloatSide();
    if (side == 0) {
      endRow(3);
      maxWidth = std::max(maxWidth, sectionMax);
      continue;
    }
    // A clearing float closes the row first: left 100, then a left float of 80 with ClearedSides
    // 1, records 100 and restarts the left sum at 80, so maxWidth ends at 100, not 180.
    if (const int cleared = section.ClearedSides()) endRow(cleared);
    (side == AlignLeft ? rowLeft : rowRight) += std::max(0, sectionMax);
  }
  endRow(3);
}

// IndentManager points at this cell's own member, so a copied cell does not share the source's
// manager.
TCell::TCell(ThtDocument* document) : TCellBasic(document) { IndentManager = &ownIndents_; }

TCell::TCell(ThtDocument* document, const TCell& source) : TCellBasic(document, source) {
  IndentManager = &ownIndents_;
}

namespace {
// The cell's own edges and ownership of the indent manager, for the time of one layout.
class TCellEdges {
 public:
  // Makes owner the manager's current owner and pushes a left edge at 0 and a right edge at width
  // from y; the destructor drops both and restores the previous owner, even when layout throws.
  TCellEdges(TIndentManager& indents, const void* owner, int width, int y)
      : indents_(indents), previousOwner_(indents.CurrentOwner) {
    indents_.CurrentOwner = owner;
    left_ = indents_.PushLeftBlock(0, y);
    right_ = indents_.PushRightBlock(width, y);
  }
  ~TCellEdges() {
    indents_.DropLeft(left_);
    indents_.DropRight(right_);
    indents_.CurrentOwner = previousOwner_;
  }
  TCellEdges(const TCellEdges&) = delete;
  TCellEdges& operator=(const TCellEdges&) = delete;

 private:
  TIndentManager& indents_;
  const void* previousOwner_;
  int left_ = 0, right_ = 0;
};
}  // namespace

int TCell::Layout(TCanvas& canvas, int y, int& cursor, int& maxWidth, int availableHeight, int containingHeight,
                  int availableWidth) {
  TIndentManager& indents = *IndentManager;
  indents.BeginLayout(0, availableWidth);
  int height = 0;
  {
    // The block scope drops the cell's edges before the lowest float bottom is read below.
    TCellEdges edges(indents, this, availableWidth, y);
    height = TCellBasic::Layout(canvas, y, cursor, maxWidth, availableHeight, containingHeight, availableWidth);
  }
  // Floats that hang below the flow stretch the height: a flow height of 120 from CellTop 40 with
  // the lowest float bottom at 200 gives 200 - 40 = 160.
  height = std::max(height, indents.LowestFloatBottom() - CellTop);
  indents.FreeEmptyLists();
  return height;
}

void TCell::BeginDraw(int width, int x, int y) {
  IndentManager->MoveOrigin(x);
  IndentManager->AreaWidth = width;
  DrawYY = y;
}

int TCell::Draw(TCanvas& canvas, const TRect& clip, int width, int x, int y, int xRef, int yRef) {
  BeginDraw(width, x, y);
  return TCellBasic::Draw(canvas, clip, width, x, y, xRef, yRef);
}

int TBlockCell::DoLayout(TCanvas& canvas, int x, int& cursor, int& maxWidth, int containingHeight,
                         int blockHeight, int contentWidth, int originY, int originX, int y, bool clipsOverflow) {
  CellTop = y;
  StartCursor = cursor;
  // Every extent restarts on each layout; MinDrawTop starts at NoDrawTopYet and is then lowered
  // through min over the sections.
  TotalHeight = MaxTextWidth = MaxSectionBottom = MaxDrawBottom = 0;
  MinDrawTop = NoDrawTopYet;
  int widest = 0;
  for (int i = 0; i < Count(); ++i) {
    TSectionBase* section = Items(i);
    int sectionMax = 0;
    TotalHeight =
        ClampFlowY(int64_t{TotalHeight} + section->Layout(canvas, x, cursor, sectionMax, *IndentManager,
                                                          containingHeight, blockHeight, contentWidth, originY,
                                                          originX, ClampFlowY(int64_t{y} + TotalHeight)));
    widest = std::max(widest, sectionMax);
    MaxTextWidth = std::max(MaxTextWidth, section->WidestLine());
    // Absolute sections do not raise MaxSectionBottom but still count for the draw extents.
    if (!section->IsAbsolute()) MaxSectionBottom = std::max(MaxSectionBottom, section->SectionBottom);
    MinDrawTop = std::min(MinDrawTop, section->DrawTop);
    MaxDrawBottom = std::max(MaxDrawBottom, section->DrawBottom);
  }
  // When the block clips, the reported width is the content width, whatever the sections need.
  maxWidth = clipsOverflow ? contentWidth : widest;
  CursorLength = cursor - StartCursor;
  return TotalHeight;
}

TCellObjCell::TCellObjCell(ThtDocument* document, const TCellObjCell& source)
    : TCell(document, source), HotRect(source.HotRect) {
  // The texts are copied deeply, so the copy and the source each set their own.
  if (source.linkTexts_) linkTexts_ = std::make_unique<TCellLinkTexts>(*source.linkTexts_);
}

TCellLinkTexts& TCellObjCell::LinkTexts() {
  if (!linkTexts_) linkTexts_ = std::make_unique<TCellLinkTexts>();
  return *linkTexts_;
}

const String& TCellObjCell::NoText() {
  // One shared empty string gives the getters a reference to return while no texts exist.
  static const String empty;
  return empty;
}
