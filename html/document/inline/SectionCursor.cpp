// Hit tests over a text section's laid-out lines, and the mapping between points, cursor
// positions and source positions. A position never falls between the halves of a pair.
#include <algorithm>

#include "html/document/floats/ImageObj.h"
#include "html/document/inline/BreakChars.h"
#include "html/document/forms/InputControls.h"
#include "html/document/inline/Section.h"
#include "html/document/model/Document.h"
#include "html/foundation/shared/ImageMaps.h"
#include "platform/rtl/IntConvert.h"

namespace {

// A point this far left or right of a line still finds a cursor on it.
constexpr int LineSlack = 10;

// The units of the whole characters from the line's start whose running width stays within
// width.
int UnitsThatFit(const String& text, int lineStart, const std::vector<int>& advances, int width) {
  // Walks whole characters, taking all the units CharUnitsAt gives (never more than remain) so a
  // pair is never split. For example, advances {5, 7, 0, 6} with a pair at k = 1 and width 12: 5
  // fits, the pair adds 7 to reach 12 and fits, then 6 would reach 18, so the answer is 3.
  const int count = static_cast<int>(advances.size());
  int used = 0, k = 0;
  while (k < count) {
    const int units = std::min(CharUnitsAt(text, lineStart + k), count - k);
    int advance = 0;
    for (int u = 0; u < units; ++u) advance += advances[static_cast<size_t>(k + u)];
    if (used + advance > width) break;
    used += advance;
    k += units;
  }
  return k;
}

// Sums the first count advances and stops at the vector's end, so a count past it only sums what
// there is; a count of 0 or less gives 0.
int WidthOf(const std::vector<int>& advances, int count) {
  int width = 0;
  for (int k = 0; k < count && k < static_cast<int>(advances.size()); ++k) width += advances[static_cast<size_t>(k)];
  return width;
}

}  // namespace

int TSection::UrlAt(TCanvas& canvas, int x, int y, String& title, TFormControlObj*& control,
                    std::unique_ptr<TUrlTarget>& target) {
  // Cleared first, so a miss answers 0 with no title, control or target left from an earlier call.
  title.clear();
  control = nullptr;
  target.reset();
  TImageObj* image = nullptr;
  TMapItem* map = nullptr;
  bool usesMap = false, isMap = false;
  int position = 0, imageY = 0, imageX = 0;
  // Floating objects are tested before the lines, so a picture over text answers for the picture.
  if (FloatingObjects().HitImageMap(x, y, image, map, usesMap, isMap, position, imageY, imageX)) {
    int flags = 0;
    Document->HoverImage = image;
    // The title text is preferred; the alt text is used only when the title is empty.
    const String& text = !image->TitleText.empty() ? image->TitleText : image->AltText;
    if (!text.empty()) {
      title = text;
      flags |= UrlAtTitle;
    }
    // An image that is a form control answers as the control and skips its map and link; an image
    // control also records where in the image the point fell.
    if (image->FormControl) {
      control = image->FormControl;
      if (auto* imageControl = dynamic_cast<TImageFormControlObj*>(control)) {
        imageControl->ClickX = imageX;
        imageControl->ClickY = imageY;
      }
      return flags | UrlAtFormControl;
    }
    // With a map, only the area hit can give a link; a miss returns without falling back to the
    // run's link.
    if (map) {
      String areaTitle;
      if (map->HitTest(imageX, imageY, target, areaTitle)) {
        flags |= UrlAtLink;
        if (!areaTitle.empty()) {
          title = areaTitle;
          flags |= UrlAtTitle;
        }
      }
      return flags;
    }
    int index = 0;
    TFontObj* run = Fonts.RunAt(position, index);
    if (run && !run->GetUrl().empty()) {
      target = std::make_unique<TUrlTarget>(*run->LinkTarget);
      // The point is appended to the copied target's URL, so the run's own target is left
      // unchanged: a point at 12, 34 adds "?12,34".
      if (isMap) target->LinkUrl += u"?" + IntToStr(imageX) + u"," + IntToStr(imageY);
      Document->HoverLink = run;
      flags |= UrlAtLink;
    }
    return flags;
  }

  // Uses the DrawX and DrawY that DrawLine set, so the test matches the last paint. Only the first
  // line whose text band holds y answers; a point left of it, or past its characters, answers 0.
  for (const auto& line : Lines) {
    if (!(line->DrawY < y && y <= line->DrawY + line->LineHeight)) continue;
    if (x < line->DrawX) return 0;
    const std::vector<int> advances = LineAdvances(canvas, *line);
    const int n = UnitsThatFit(Text, line->Start, advances, x - line->DrawX);
    if (n >= line->CharCount) return 0;
    const int at = line->Start + n;
    // An object character that no floating-object test hit is not treated as a link.
    if (Text[at] == ObjectChar) return 0;
    int index = 0;
    TFontObj* run = Fonts.RunAt(at, index);
    if (!run) return 0;
    int flags = 0;
    if (!run->GetUrl().empty()) {
      target = std::make_unique<TUrlTarget>(*run->LinkTarget);
      Document->HoverLink = run;
      flags |= UrlAtLink;
    }
    if (!run->RunTitle().empty()) {
      title = run->RunTitle();
      flags |= UrlAtTitle;
    }
    return flags;
  }
  return 0;
}

bool TSection::ObjectAt(int x, int y, TIDObject*& object) {
  int imageY = 0, imageX = 0;
  TImageObj* image = nullptr;
  if (!FloatingObjects().HitImage(x, y, imageY, imageX, image)) return false;
  object = image;
  return true;
}

int TSection::FindCursor(TCanvas& canvas, int x, int y, bool& onText, int& lineHeight, int& lineTop, int& cursorX) {
  onText = false;
  // Lines are stacked from ContentTop by their TotalHeight, and before counts the characters of
  // the lines above, so the answer is a cursor for the whole section.
  if (y <= ContentTop) return -1;
  int top = ContentTop, before = 0;
  const LineRec* found = nullptr;
  for (const auto& line : Lines) {
    if (y < top + line->TotalHeight()) {
      found = line.get();
      break;
    }
    top += line->TotalHeight();
    before += line->CharCount;
  }
  if (!found) return -1;
  const LineRec& line = *found;
  // Within LineSlack of the line's span the point still finds the line; just left of DrawX it
  // gives the line's first cursor with onText false.
  if (x < line.DrawX - LineSlack || x > line.DrawX + line.AvailableWidth + LineSlack) return -1;
  onText = true;
  lineHeight = line.LineHeight;
  lineTop = top + line.SpaceBefore;
  if (x < line.DrawX) {
    onText = false;
    cursorX = line.DrawX;
    return StartCursor + before;
  }
  const std::vector<int> advances = LineAdvances(canvas, line);
  int n = UnitsThatFit(Text, line.Start, advances, x - line.DrawX);
  cursorX = line.DrawX + WidthOf(advances, n);
  // Moves past the character only when x is beyond the middle of its glyph. With cursorX 100,
  // advance 20 and box room 4 before and 2 after, the middle is 111, so x = 112 gives the next
  // cursor at 120.
  if (n < line.CharCount) {
    const int units = std::min(CharUnitsAt(Text, line.Start + n), line.CharCount - n);
    const int advance = WidthOf(std::vector<int>(advances.begin() + n, advances.begin() + n + units), units);
    // Past the middle of the glyph itself, not of the room of the boxes beside it.
    const int before = BoxRoom.Before(line.Start + n), after = BoxRoom.After(line.Start + n + units - 1);
    if (x > cursorX + before + (advance - before - after) / 2) {
      n += units;
      cursorX += advance;
    }
  }
  if (n >= line.CharCount) onText = false;
  return StartCursor + before + n;
}

bool TSection::CursorToXY(TCanvas& canvas, int cursor, int& x, int& y) {
  // Walks the lines, taking CharCount off each, until the line that holds the character; y is that
  // line's top including its SpaceBefore. A cursor at the very end of the text finds no such line
  // and answers false.
  if (Lines.empty() || CursorLength <= 0 || cursor < StartCursor || cursor > StartCursor + CursorLength) return false;
  int remaining = CharStartOf(Text, std::min(cursor - StartCursor, static_cast<int>(Text.size())));
  int top = ContentTop;
  for (const auto& line : Lines) {
    if (line->CharCount > remaining) {
      x = line->DrawX + WidthOf(LineAdvances(canvas, *line), remaining);
      y = top;
      return true;
    }
    remaining -= line->CharCount;
    top += line->TotalHeight();
  }
  return false;
}

int TSection::CursorToSource(int cursor) {
  // The runs are ordered by CharIndex, and the run holding d is the one before the first run that
  // starts after it. With runs {0 → 100, 5 → 200}, d = 7 gives 202.
  if (Text.empty() || cursor < StartCursor || cursor >= StartCursor + CursorLength || SourceRuns.empty()) return -1;
  const int d = cursor - StartCursor;
  auto run = std::upper_bound(SourceRuns.begin(), SourceRuns.end(), d,
                              [](int value, const IndexObj& r) { return value < r.CharIndex; });
  if (run == SourceRuns.begin()) return -1;
  --run;
  return run->SourcePosition + (d - run->CharIndex);
}

int TSection::SourceToCursor(int sourcePosition, bool backward) {
  const int length = static_cast<int>(Text.size());
  // Going forward, a position past the last character answers -1 and one before the first snaps to
  // the first cursor. Going backward, a position before the first answers -1 and one past the last
  // snaps to the last character.
  if (length == 0 || SourceRuns.empty()) return -1;
  const size_t count = SourceRuns.size();
  // The source position of the last character of run k.
  auto lastSourceOf = [&](size_t k) {
    const int end = k + 1 < count ? SourceRuns[k + 1].CharIndex : length;
    return SourceRuns[k].SourcePosition + (end - 1 - SourceRuns[k].CharIndex);
  };
  const int lastSource = lastSourceOf(count - 1);
  if (!backward) {
    if (sourcePosition > lastSource) return -1;
    if (sourcePosition <= SourceRuns[0].SourcePosition) return StartCursor;
  } else {
    if (sourcePosition < SourceRuns[0].SourcePosition) return -1;
    if (sourcePosition > lastSource) return StartCursor + CharStartOf(Text, length - 1);
  }
  // The runs follow the source: the last one that starts at or before the position holds it,
  // or the position lies in the gap after it.
  const size_t k = static_cast<size_t>(
      std::upper_bound(SourceRuns.begin(), SourceRuns.end(), sourcePosition,
                       [](int position, const IndexObj& r) { return position < r.SourcePosition; }) -
      SourceRuns.begin() - 1);
  const IndexObj& run = SourceRuns[k];
  if (sourcePosition <= lastSourceOf(k))
    return StartCursor + CharStartOf(Text, run.CharIndex + (sourcePosition - run.SourcePosition));
  // A position between runs goes to the next run's first character, or backward to the character
  // before it. With run 0 at characters 0 to 4 (source 100 to 104) and run 1 at character 5
  // (source 200), position 150 gives 5 forward and 4 backward.
  if (k + 1 < count) {  // in the gap between two runs
    const int index = backward ? SourceRuns[k + 1].CharIndex - 1 : SourceRuns[k + 1].CharIndex;
    return StartCursor + CharStartOf(Text, index);
  }
  return -1;
}

// The bounds come from Text's size, not CursorLength; on failure ch is left untouched and object
// is null.
bool TSection::CharAt(int cursor, Char& ch, TIDObject*& object) {
  object = nullptr;
  const int index = cursor - StartCursor;
  if (index < 0 || index >= static_cast<int>(Text.size())) return false;
  ch = Text[static_cast<size_t>(index)];
  object = this;
  return true;
}
