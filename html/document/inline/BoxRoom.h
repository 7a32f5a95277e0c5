// The horizontal room the boxes of inline elements take in the lines of a text section:
// before the first character of an element its left margin, border and padding, after its
// last character the right ones. A side belongs to the character where the element begins
// or ends, so it goes with that character to whichever line it lands on; the side of an
// element that goes on on another line (an open side) takes none.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

struct TBoxSide {
  int32_t Index = 0;   // the character: the room lies before it (a start) or after it (an end)
  int32_t Record = 0;  // the element's record in the document's inline list
  bool Start = true;
  int32_t Room = 0;    // margin + border + padding
  int32_t Edge = 0;    // margin + border: from the room's outer edge to the padding box
};

class TBoxRoom {
 public:
  // The sides of a finished text, in any order.
  void Assign(std::vector<TBoxSide> sides);
  bool Empty() const { return sides_.empty(); }
  // Pixels before and after character i.
  int Before(int i) const;
  int After(int i) const;
  // The room of the characters [from, to): before and after each of them.
  int Within(int from, int to) const;
  // The first character after from that a piece of text must not reach past: one with room
  // before it, or the one after a character with room after it; none: end.
  int PieceLimit(int from, int end) const;
  // Where the padding box of the record begins within the room before character i (from the
  // X where that room begins), or ends within the room after character i (back from the X
  // where that room ends); none when the record has no such side there. Outer boxes (earlier
  // records) lie outside inner ones.
  std::optional<int> StartEdge(int i, int record) const;
  std::optional<int> EndEdge(int i, int record) const;

 private:
  // The first side at character i or after it.
  std::vector<TBoxSide>::const_iterator FirstAt(int i) const;
  std::optional<int> EdgeOf(int i, int record, bool start) const;
  std::vector<TBoxSide> sides_;  // by character, then record
};
