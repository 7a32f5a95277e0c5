// The left and right edges that floats and nested blocks leave to lines of text during
// layout: at each edge, the entries of the blocks being laid out (a stack as deep as their
// nesting) and the floats placed so far, each entry covering a band of Y at an edge X.
#pragma once

#include <algorithm>
#include <memory>
#include <optional>
#include <vector>

struct IndentRec {
  int EdgeX = 0;    // relative to the manager's origin
  int YTop = 0;     // first Y covered
  int YBottom = 0;  // first Y no longer covered; BlockBottom for block entries
  const void* Owner = nullptr;  // the block that made the entry; nil for floats
  int FloatsBefore = 0;         // a block's entry: the floats of its edge placed before it
};

class TIndentManager {
 public:
  static constexpr int BlockBottom = 9999999;

  void BeginLayout(int originX, int width);
  void MoveOrigin(int originX);
  int LeftAt(int y) const;
  int RightAt(int y) const;
  int LeftEdgeAt(int y) const { return LeftAt(y) + OriginX; }
  int RightEdgeAt(int y) const { return RightAt(y) + OriginX; }
  IndentRec* ReserveLeft(int yTop, int yBottom, int width);
  IndentRec* ReserveRight(int yTop, int yBottom, int width);
  int PushLeftBlock(int x, int y);
  int PushRightBlock(int x, int y);
  void DropLeft(int index);
  void DropRight(int index);
  int LowestFloatBottom() const;
  void ClearanceLevels(int& leftY, int& rightY) const;
  int NextFloatBottom(int y) const;
  int PlaceLeft(int& y, int width, int usedWidth, int lineOffset) const;
  int PlaceRight(int& y, int width, int usedWidth, int lineOffset) const;
  // Gives back the room of a list left empty: a table of many cells, each with a manager,
  // then keeps none for the cells without floats.
  void FreeEmptyLists();

  int OriginX = 0;
  int AreaWidth = 0;
  // The blocks' entries at each edge, in the order they were pushed.
  std::vector<std::unique_ptr<IndentRec>> LeftList;
  std::vector<std::unique_ptr<IndentRec>> RightList;
  const void* CurrentOwner = nullptr;
  int LastLeftTop = 0;
  int LastRightTop = 0;

 private:
  using TList = std::vector<std::unique_ptr<IndentRec>>;
  // The floats of one edge in the order they were placed, and the lowest bottom among the
  // first k + 1 of them at [k]. A float whose bottom is at or above Y covers nothing from Y
  // down, and neither does any float before the first whose running lowest bottom lies
  // below Y: a query at Y looks at the floats from there on only, so the floats left behind
  // by the flow cost nothing however many they are.
  struct TFloats {
    TList Entries;
    std::vector<int> LowestBottoms;
    void Add(std::unique_ptr<IndentRec> entry);
    // The index of the first float that may reach below y.
    size_t FirstReachingBelow(int y) const;
    int LowestBottom() const { return LowestBottoms.empty() ? 0 : std::max(0, LowestBottoms.back()); }
    void Clear();
  };
  bool Counts(const IndentRec& r, int y) const {
    return r.YTop <= y && y < r.YBottom && (r.Owner == nullptr || r.Owner == CurrentOwner);
  }
  // The last entry of the current owner at an edge; with no current owner, the last float.
  const IndentRec* LastOwnEntry(const TList& blocks, const TFloats& floats) const;
  // The edge at y: the innermost (by `inner`) of the entries covering y; none when none does.
  template <class TInner>
  std::optional<int> EdgeAt(const TList& blocks, const TFloats& floats, int y, TInner inner) const;
  int Place(int& y, int width, bool left, int fallbackX) const;

  TFloats leftFloats_, rightFloats_;
};
