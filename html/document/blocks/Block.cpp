/*
 * Lays out the state of a CSS block box and hands most queries to the cell that holds its content.
 * The constructor reads the computed properties into box values, float, clear, position, z-order
 * and page-break flags, then collapses the block's top margin with the block before it or with its
 * parent. The copy constructor and TakeCopy build the same block for another document, and
 * TakeCopy moves the content sections into the copy instead of copying them. The cursor, search
 * and hit-test methods answer nothing for a block with display none.
 */
#include "html/document/blocks/Block.h"
#include "html/document/blocks/SectionPageIndex.h"

#include <algorithm>

#include "html/document/floats/ImageObj.h"
#include "html/document/model/Document.h"
#include "html/foundation/css/Properties.h"
#include "html/foundation/shared/Attributes.h"

// Clamps to plus or minus AttributeLimit before narrowing, so a value such as ten times a large
// z-index can't wrap on the cast to 32 bits.
int32_t ClampAttribute(int64_t value) {
  return static_cast<int32_t>(std::clamp<int64_t>(value, -AttributeLimit, AttributeLimit));
}

// Gives how far below y the content must move to clear floats on side 1 (left), side 2 (right) or
// any other nonzero side (the lower of both). For example, a clearance level of 120 at y 100 gives
// 19. A float that ends at or above y gives 0.
int ClearDropOf(const TIndentManager& indents, int clearSide, int y) {
  if (clearSide == 0) return 0;
  int left = 0, right = 0;
  indents.ClearanceLevels(left, right);
  const int level = clearSide == 1 ? left : clearSide == 2 ? right : std::max(left, right);
  return std::max(0, level - y - 1);
}

int TBlock::layoutDepth_ = 0;
int TBlock::drawDepth_ = 0;

TBlock::TBlock(ThtDocument* document, TAttributeList* attributes, TCellBasic* ownerCell, TProperties& properties,
               bool collapseTopMargin)
    : TSectionBase(document, properties),
      ContentCell(std::make_unique<TBlockCell>(document)),
      OwnerCell(ownerCell),
      TagPath(properties.TagName + u"." + properties.ClassText + u"#" + properties.IdText) {
  ContentCell->TagName = properties.TagName;
  ContentCell->OwnerBlock = this;
  EmSize = properties.EmHeight;
  ExSize = properties.ExHeight;
  const TPropValue& color = properties[Color];
  TextColor = color.IsInt() ? color.AsInt() : clBlack;
  ReadBoxValues(properties, BoxValues);
  Title = properties.TitleText;
  if (Title.empty() && attributes) Title = attributes->GetTitleText();

  String imageUrl;
  if (properties.BackgroundImageUrl(imageUrl) && !imageUrl.empty())
    BackgroundImage = std::make_unique<TImageObj>(document, imageUrl);
  ReadBackgroundPlacement(properties, EmSize, ExSize, BackgroundPosition);

  int side = 0;
  if (properties.ReadFloatSide(side) && (side == AlignLeft || side == AlignRight)) Float = static_cast<uint8_t>(side);
  int clear = 0;
  if (properties.TakeClear(clear)) ClearSide = static_cast<uint8_t>(clear);
  const int position = properties.ReadPositionKind();
  // A sticky box is turned into a relative box, and its top and left offsets are set to auto so
  // that they don't move it.
  if (position == PosSticky) {
    // A sticky box sticks only to a view that scrolls past it: laid out once, on paper as in
    // the viewer, it keeps the place the flow gives it, positioned like a relative box that
    // its offsets do not move.
    Position = PositionRelative;
    BoxValues[BoxEntry(Top)] = BoxValues[BoxEntry(Left)] = String(u"auto");
  } else {
    // Every other position kind is clamped to the range 0 to 3.
    Position = static_cast<uint8_t>(std::clamp(position, 0, 3));
  }
  Visibility = static_cast<uint8_t>(properties.ReadVisibilityKind());
  OverflowHidden = properties.HidesOverflow();
  DisplaysAsTable = properties[::Display].TextOrEmpty() == u"table";
  properties.ReadPageBreakFlags(PageBreakBefore, PageBreakAfter, PageBreakInside);
  const String align = properties[::TextAlign].TextOrEmpty();
  TextAlign = align == u"right" ? 3 : align == u"center" ? 2 : 1;

  if (Position == PositionRelative || IsAbsolute()) {
    const int32_t zOrder = properties.ReadZOrder();
    ZIndex = zOrder == 0 ? PositionedLayer : ClampAttribute(int64_t{10} * zOrder);
    if (IsAbsolute()) ZIndex = std::max(ZIndex, 1);
  }
  if (Floats()) ZIndex = std::max(ZIndex, 1);
  // Absolute boxes and floats get an indent manager of their own, so floats inside them don't
  // reach the surrounding flow.
  if (IsAbsolute() || Floats()) {
    OwnIndentManager = std::make_unique<TIndentManager>();
    ContentCell->IndentManager = OwnIndentManager.get();
  }

  bool topIsGap = false;
  ConvertVerticalMargins(BoxValues, 400, EmSize, ExSize, Box, topIsGap, BottomMarginIsDefault);
  // SharedTopMargin is the margin taken over from above plus what is left of the block's own top
  // margin after collapsing. For example, 16 shared plus 0 left gives 16.
  const int32_t sharedAbove = collapseTopMargin ? CollapseTopMargin(topIsGap) : 0;
  SharedTopMargin = sharedAbove + BoxAt(MarginTop);

  if (attributes) {
    const String id = attributes->GetIdentifier();
    if (!id.empty() && document) document->IdList.Register(id, this);
  }
}

// The copy gets no owner cell. A background image is copied only when the target document prints
// backgrounds. A fresh, empty indent manager takes the place of the source's.
TBlock::TBlock(ThtDocument* document, const TBlock& source)
    : TSectionBase(document, source),
      ContentCell(std::make_unique<TBlockCell>(document, *source.ContentCell)),
      BoxValues(source.BoxValues),
      OwnerCell(nullptr),
      BackgroundPosition(source.BackgroundPosition),
      Title(source.Title),
      Box(source.Box),
      EmSize(source.EmSize),
      ExSize(source.ExSize),
      TextColor(source.TextColor),
      HasBorderStyle(source.HasBorderStyle),
      Float(source.Float),
      ClearSide(source.ClearSide),
      Position(source.Position),
      Visibility(source.Visibility),
      BottomMarginIsDefault(source.BottomMarginIsDefault),
      SharedTopMargin(source.SharedTopMargin),
      PageBreakBefore(source.PageBreakBefore),
      PageBreakAfter(source.PageBreakAfter),
      PageBreakInside(source.PageBreakInside),
      OverflowHidden(source.OverflowHidden),
      DisplaysAsTable(source.DisplaysAsTable),
      TextAlign(source.TextAlign) {
  ContentCell->OwnerBlock = this;
  if (source.BackgroundImage && document && document->PrintBackground)
    BackgroundImage = std::make_unique<TImageObj>(document, *source.BackgroundImage);
  if (source.OwnIndentManager) {
    OwnIndentManager = std::make_unique<TIndentManager>();
    ContentCell->IndentManager = OwnIndentManager.get();
  }
}

TBlock::~TBlock() {
  DrawList.clear();
  BackgroundImage.reset();
  // The content cell is released before the block's other members, so its sections leave the
  // document's lists while the block still exists.
  ContentCell.reset();  // the sections leave the document's lists while the block still exists
}

std::unique_ptr<TSectionBase> TBlock::CreateCopy(ThtDocument* document) const {
  return std::make_unique<TBlock>(document, *this);
}

// Moves the sections out of this block's content cell into the copy. This block keeps no content
// after the call. FindContentParts then runs over the moved sections.
std::unique_ptr<TSectionBase> TBlock::TakeCopy(ThtDocument* document) {
  std::vector<std::unique_ptr<TSectionBase>> sections = ContentCell->TakeAll();
  std::unique_ptr<TSectionBase> copy = CreateCopy(document);
  auto& block = static_cast<TBlock&>(*copy);
  block.ContentCell->AddTakenOver(std::move(sections));
  block.FindContentParts();
  return copy;
}

// Changes this block's top margin in place and returns the part of the margin it shares with its
// parent. Absolute blocks, floats, blocks with display none and blocks without an owner cell share
// nothing.
int32_t TBlock::CollapseTopMargin(bool topIsGap) {
  int32_t& top = BoxAt(MarginTop);
  if (IsAbsolute()) {
    if (topIsGap) top = 0;
    return 0;
  }
  if (Floats() || Display == DisplayNone || !OwnerCell) return 0;
  TSectionBase* previous = nullptr;
  // Searches back from the owner cell's last item for the nearest sibling that is neither hidden
  // nor absolute.
  for (int i = OwnerCell->Count() - 1; i >= 0 && !previous; --i) {
    TSectionBase* sibling = OwnerCell->Items(i);
    if (sibling->Display == DisplayNone || sibling->IsAbsolute()) continue;
    previous = sibling;
  }
  if (!previous) {
    const TBlock* parent = OwnerCell->OwnerBlock;
    if (topIsGap) {
      top = 0;
    } else if ((OwnerCell->TagName == u"default" || OwnerCell->TagName == u"body") && parent) {
      top = std::max(0, top - parent->BoxAt(MarginTop));
      return parent->BoxAt(MarginTop);
    } else if (parent && top >= 0 && parent->SharedTopMargin >= 0 && parent->SharesTopMargin()) {
      // The first block of a block with no edge above its content shares the top margin of
      // the blocks it is the first of: the margins make one, as high as the highest of them.
      top = std::max(0, top - parent->SharedTopMargin);
      return parent->SharedTopMargin;
    }
    return 0;
  }
  auto* block = dynamic_cast<TBlock*>(previous);
  if (!block) {
    // After a list inside an li item, a top gap is dropped.
    const bool listInItem = TagPath.starts_with(u"ul.") || TagPath.starts_with(u"ol.");
    if (OwnerCell->TagName == u"li" && topIsGap && listInItem) top = 0;
    return 0;
  }
  if (block->IsTableBlock() && block->Floats()) {
    if (topIsGap) top = 0;
    return 0;
  }
  // The previous block's bottom margin moves into this top margin and is then zeroed, so the gap
  // is counted once. Two positive margins give the larger one, two negative margins give the more
  // negative one, and mixed signs give the sum. For example, 20 and -5 give 15.
  const int32_t bottom = block->BoxAt(MarginBottom);
  block->BoxAt(MarginBottom) = 0;
  if (bottom >= 0 && top >= 0) top = std::max(bottom, top);
  else if (bottom < 0 && top < 0) top = std::min(bottom, top);
  else top = bottom + top;
  return 0;
}

// The top margin passes through to the first child only when nothing separates them: no top border
// with a width above zero and a style other than none, no top padding, and no float, absolute
// position, hidden overflow, inline-block or table display.
bool TBlock::SharesTopMargin() const {
  if (Floats() || IsAbsolute() || OverflowHidden || Display == DisplayInlineBlock || IsTableBlock()) return false;
  TIntBoxArray box{};
  int autoCount = 0;
  ConvertBoxValues(BoxValues, 400, 0, box, autoCount, DefaultBorderWidth(), ExSize, EmSize);
  const bool border = box[BoxEntry(BorderTopStyle)] != bssNone && box[BoxEntry(BorderTopWidth)] > 0;
  return !border && box[BoxEntry(PaddingTop)] <= 0;
}

// Returns no value for absolute blocks. Otherwise it zeroes a default bottom margin once and
// returns true, and returns false on any later call.
std::optional<bool> TBlock::DropDefaultBottomMargin() {
  if (IsAbsolute()) return std::nullopt;
  if (!BottomMarginIsDefault) return false;
  BoxAt(MarginBottom) = 0;
  BottomMarginIsDefault = false;
  return true;
}

bool TBlock::CursorToXY(TCanvas& canvas, int cursor, int& x, int& y) {
  if (Display == DisplayNone) return false;
  return ContentCell->CursorToXY(canvas, cursor, x, y);
}

int TBlock::FindCursor(TCanvas& canvas, int x, int y, bool& onText, int& lineHeight, int& lineTop, int& cursorX) {
  if (Display == DisplayNone) return -1;
  BuildDrawList();
  // The draw list is walked from its end, so the box painted last, and so on top, is hit first.
  for (auto it = DrawList.rbegin(); it != DrawList.rend(); ++it) {
    const int result = (*it)->FindCursor(canvas, x, y, onText, lineHeight, lineTop, cursorX);
    if (result >= 0) return result;
  }
  return -1;
}

int TBlock::SourceToCursor(int sourcePosition, bool backward) {
  return Display == DisplayNone ? -1 : ContentCell->SourceToCursor(sourcePosition, backward);
}

int TBlock::CursorToSource(int cursor) { return Display == DisplayNone ? -1 : ContentCell->CursorToSource(cursor); }

int TBlock::FindString(int fromCursor, const String& text, bool matchCase) {
  return Display == DisplayNone ? -1 : ContentCell->FindString(fromCursor, text, matchCase);
}

int TBlock::FindStringBack(int fromCursor, const String& text, bool matchCase) {
  return Display == DisplayNone ? -1 : ContentCell->FindStringBack(fromCursor, text, matchCase);
}

bool TBlock::CharAt(int cursor, Char& ch, TIDObject*& object) {
  if (Display == DisplayNone) {
    ch = 0;
    object = nullptr;
    return false;
  }
  return ContentCell->CharAt(cursor, ch, object);
}

int TBlock::UrlAt(TCanvas& canvas, int x, int y, String& title, TFormControlObj*& control,
                  std::unique_ptr<TUrlTarget>& target) {
  if (Display == DisplayNone) return TSectionBase::UrlAt(canvas, x, y, title, control, target);
  int flags = ContentCell->UrlAt(canvas, x, y, title, control, target);
  // y is shifted by the document's YOffset before it is compared with BorderRect. The block's
  // title applies only when the content gave none, and the right and bottom edges are exclusive.
  const int windowY = y - (Document ? Document->YOffset : 0);
  if (!Title.empty() && title.empty() && x >= BorderRect.Left && x < BorderRect.Right && windowY >= BorderRect.Top &&
      windowY < BorderRect.Bottom) {
    title = Title;
    flags |= UrlAtTitle;
  }
  return flags;
}

bool TBlock::ObjectAt(int x, int y, TIDObject*& object) {
  object = nullptr;
  if (Display == DisplayNone) return false;
  BuildDrawList();
  for (auto it = DrawList.rbegin(); it != DrawList.rend(); ++it)
    if ((*it)->ObjectAt(x, y, object)) return true;
  return false;
}

void TBlock::AddToPositionList() {
  if (Display != DisplayNone) ContentCell->AddToPositionList();
}

void TBlock::CopySelection() {
  ContentCell->CopySelection();
  // A p block whose content ends before the selection does gets a line break after its text.
  if (Document && Document->SelectionSink && TagPath.starts_with(u"p.") &&
      ContentCell->StartCursor + ContentCell->CursorLength < Document->SelectionEnd)
    Document->SelectionSink->AddChars(u"\r\n", 2);
}
