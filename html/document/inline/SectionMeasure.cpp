// Measuring the characters of a text section: widths, how many fit, and the narrowest and
// widest the section can be laid out.
#include <algorithm>
#include <string_view>

#include "html/document/floats/FloatingObj.h"
#include "html/document/forms/FormControlObj.h"
#include "html/document/inline/BreakChars.h"
#include "html/document/inline/RunFont.h"
#include "html/document/inline/Section.h"
#include "html/document/model/PlaceholderLookup.h"
#include "html/foundation/css/DocumentLimits.h"
#include "platform/gdi/canvas/Canvas.h"

namespace {

// Returns a view into the text, not a copy. It needs 0 <= from <= to <= the text's length.
std::u16string_view Slice(const String& text, int from, int to) {
  return std::u16string_view(text).substr(static_cast<size_t>(from), static_cast<size_t>(to - from));
}

}  // namespace

// The end of the piece that starts at from: the next font run, object or room of an inline
// box, at most end. Box room thus lies only before a piece's first character and after its last.
int TSection::PieceEnd(int from, int end) const {
  // The first limit is the end of the font run at from. The end of box room and the distance to
  // the next floating object can only shorten it.
  int pieceEnd = std::min(end, from + Fonts.RunLengthAt(from, static_cast<int>(Text.size())));
  pieceEnd = BoxRoom.PieceLimit(from, pieceEnd);
  const int distance = FloatingObjects().DistanceToNext(from);
  if (distance > 0 && distance != NothingFollows) pieceEnd = std::min(pieceEnd, from + distance);
  // The search starts at from + 1, so a control standing at from does not end its own piece at
  // from.
  const int next = IndexAtOrAfter(FormControls(), from + 1);
  if (next < FormControls().Count()) pieceEnd = std::min(pieceEnd, FormControls().Items(next)->CharPos);
  // The piece is never empty, so callers that advance to the piece end always move forward.
  return std::max(pieceEnd, from + 1);
}

// The control list is searched only when the character is the control placeholder; any other
// character gives null.
TFormControlObj* TSection::ControlAt(int i) const {
  return Text[static_cast<size_t>(i)] == FormControlChar ? FormControls().ControlAt(i) : nullptr;
}

// Measured in slices a little longer than the width can hold, so that a long text costs no
// more than the part that fits; a slice never ends inside a surrogate pair.
int TSection::FitPiece(TDeviceContext& dc, int from, int to, int width, int averageWidth, int& used) const {
  // Returns how many code units from `from` fit in width and sets used to their extent. Example:
  // room 100 and average width 7 give a slice of 100/7 + 16 = 30 units. If fewer than 30 fit, the
  // count stops there and used takes the extent of the last fitted unit.
  used = 0;
  int position = from;
  while (position < to) {
    const int room = width - used;
    if (room < 0) break;  // (a negative extent would let everything fit)
    const int estimate = room / std::max(1, averageWidth) + 16;
    int stop = std::min(to, position + estimate);
    if (stop < to && IsPairTail(Text, stop)) ++stop;
    const TTextFit fit = dc.GetTextExtentExPoint(Slice(Text, position, stop), room);
    if (fit.Fit < stop - position) {
      if (fit.Fit > 0) used += fit.PartialExtents[static_cast<size_t>(fit.Fit - 1)];
      return position + fit.Fit - from;
    }
    used += fit.Extent.cx;
    position = stop;
  }
  return position - from;
}

int TSection::FitPieceWithRoom(TCanvas& canvas, const TFontObj& run, int from, int to, int width, int& used) const {
  // The room before is charged only to the piece's first character, and the room after only to its
  // last.
  const int before = BoxRoom.Before(from), after = BoxRoom.After(to - 1);
  TDeviceContext& dc = SelectRunFont(canvas, *run.RunFont);
  int fitted = FitPiece(dc, from, to, width - before - run.ItalicOverhang, run.RunFont->AverageWidth, used);
  used += before + run.ItalicOverhang;
  // The room after the last character goes with it.
  if (fitted == to - from && after > 0 && used + after > width) fitted = CharStartOf(Text, to - 1) - from;
  if (fitted == to - from) used += after;
  return fitted;
}

int TSection::HyphenWidth(TCanvas& canvas, const TFontObj& run) const {
  return SelectRunFont(canvas, *run.RunFont).GetTextExtentPoint32(u"-").cx;
}

// Returns the width of the characters from start to start + count, both clamped to the text. With
// ignoreTrailing, trailing spaces and forced breaks are left out. Controls add their total width
// and inline objects their total width, floating objects add nothing, and text is measured piece
// by piece in its run's font. Sums go through int64 and ClampFlowX.
int TSection::TextWidthOf(TCanvas& canvas, int start, int count, bool ignoreTrailing) const {
  const int length = static_cast<int>(Text.size());
  start = std::clamp(start, 0, length);
  int end = std::clamp(start + std::max(count, 0), start, length);
  if (ignoreTrailing)
    while (end > start && (Text[end - 1] == ForcedBreakChar || Text[end - 1] == u' ')) --end;
  int width = 0;
  int i = start;
  while (i < end) {
    if (const TFormControlObj* control = ControlAt(i)) {
      width = ClampFlowX(int64_t{width} + control->TotalWidth());
      ++i;
      continue;
    }
    // An object character with no object found at it falls through and is measured as text.
    if (Text[i] == ObjectChar) {
      if (const TFloatingObj* object = FloatingObjects().FindAt(i)) {
        if (!object->Floats()) width = ClampFlowX(int64_t{width} + object->TotalWidth());
        ++i;
        continue;
      }
    }
    const int pieceEnd = PieceEnd(i, end);
    int index = 0;
    const TFontObj* run = Fonts.RunAt(i, index);
    width = ClampFlowX(int64_t{width} +
                       SelectRunFont(canvas, *run->RunFont).GetTextExtentPoint32(Slice(Text, i, pieceEnd)).cx +
                       run->ItalicOverhang);
    i = pieceEnd;
  }
  return ClampFlowX(int64_t{width} + BoxRoom.Within(start, end));
}

// Returns how many characters from start fit in width. It stops before the first control or inline
// object that would overflow, or inside the first text piece that does not fully fit. The answer
// is cached by start, width and maxCount only.
int TSection::CountThatFits(TCanvas& canvas, int width, int maxCount, int start) {
  if (fitCache_.Start == start && fitCache_.Width == width && fitCache_.MaxCount == maxCount)
    return fitCache_.Answer;
  const int length = static_cast<int>(Text.size());
  const int end = std::clamp(start + maxCount, start, length);
  int used = 0;
  int i = start;
  while (i < end) {
    if (const TFormControlObj* control = ControlAt(i)) {
      // A control or inline object is charged its own width plus any box room at its character.
      const int objectWidth = control->TotalWidth() + BoxRoom.Within(i, i + 1);
      if (used + objectWidth > width) break;
      used += objectWidth;
      ++i;
      continue;
    }
    if (Text[i] == ObjectChar) {
      if (const TFloatingObj* object = FloatingObjects().FindAt(i)) {
        if (!object->Floats()) {
          const int objectWidth = object->TotalWidth() + BoxRoom.Within(i, i + 1);
          if (used + objectWidth > width) break;
          used += objectWidth;
        }
        ++i;
        continue;
      }
    }
    const int pieceEnd = PieceEnd(i, end);
    int index = 0;
    const TFontObj* run = Fonts.RunAt(i, index);
    int pieceWidth = 0;
    // Each piece is fitted against the width still free, not the full width.
    const int fitted = FitPieceWithRoom(canvas, *run, i, pieceEnd, width - used, pieceWidth);
    if (fitted < pieceEnd - i) {
      i += fitted;
      break;
    }
    used += pieceWidth;
    i = pieceEnd;
  }
  fitCache_ = {start, width, maxCount, i - start};
  return i - start;
}

// minWidth is the widest thing that cannot be broken, and maxWidth the widest stretch between
// forced breaks. Floating objects add their widths to maxWidth. The cache is used only while
// CachedMinWidth is at least 1, so a cached minimum of 0 is measured again each call.
void TSection::MinMaxWidth(TCanvas& canvas, int& minWidth, int& maxWidth) {
  // Controls are sized again before every layout: only text alone keeps its cached widths.
  if (CachedMinWidth >= 1 && FloatingObjects().Count() == 0 && FormControls().Count() == 0) {
    minWidth = CachedMinWidth;
    maxWidth = CachedMaxWidth;
    return;
  }
  minWidth = 0;
  maxWidth = 0;
  for (int k = 0; k < FloatingObjects().Count(); ++k) {
    TFloatingObj* object = FloatingObjects().Items(k);
    int index = 0;
    // Each object is measured in the font run at its character before its widths are read. Objects
    // with a percentage width count toward neither result.
    object->MeasureBox(canvas, 0, 0, Fonts.RunAt(object->CharPos, index));
    if (object->WidthIsPercent) continue;
    if (!object->Floats()) {
      minWidth = std::max(minWidth, object->BoxWidth);
    } else {
      maxWidth = ClampFlowX(int64_t{maxWidth} + object->TotalWidth());
      minWidth = std::max(minWidth, object->TotalWidth());
      if (object->CharPos >= 0 && object->CharPos < static_cast<int>(BreakCodes.size()))
        BreakCodes[static_cast<size_t>(object->CharPos)] = BreakYes;
    }
  }

  for (int k = 0; k < FormControls().Count(); ++k) {
    const TFormControlObj& control = *FormControls().Items(k);
    if (!control.PercentWidth) minWidth = std::max(minWidth, control.TotalWidth());
  }

  // The widest stretch between forced breaks.
  const int length = static_cast<int>(Text.size());
  int pieceStart = 0;
  // Running to i == length measures the last stretch too. Trailing spaces are ignored only in that
  // last stretch.
  for (int i = 0; i <= length; ++i) {
    if (i < length && Text[i] != ForcedBreakChar) continue;
    int width = TextWidthOf(canvas, pieceStart, i - pieceStart, i == length);
    if (pieceStart == 0) {
      if (FirstLineIndentPercent != 0)
        width = ClampFlowX(int64_t{width} * 100 / (100 - FirstLineIndentPercent));
      else
        width += FirstLineIndent;
    }
    maxWidth = std::max(maxWidth, width);
    pieceStart = i + 1;
  }

  auto unitsAt = [&](int i) { return CharUnitsAt(Text, i); };
  // Break codes and break-character tests read the last code unit of a character, so a surrogate
  // pair is judged by its second unit.
  auto codeOf = [&](int i) { return BreakCodes[static_cast<size_t>(i + unitsAt(i) - 1)]; };  // of the whole character
  auto isBreakChar = [&](int i) { return IsBreakCharAt(Text, i + unitsAt(i) - 1); };
  if (BreakWord) {
    // Here every character may stand alone, so the minimum is the widest single character.
    for (int i = 0; i < length; i += unitsAt(i)) minWidth = std::max(minWidth, TextWidthOf(canvas, i, unitsAt(i), false));
  } else {
    // The widest word.
    int i = 0;
    while (i < length && Text[i] == u' ') ++i;
    while (i < length) {
      const Char c = Text[i];
      if (c == FormControlChar || c == ObjectChar || c == ForcedBreakChar || c == u' ') {
        ++i;
        continue;
      }
      int end = i + unitsAt(i);
      // A break character that allows a break is a word by itself. Otherwise the word grows until
      // a character with BreakAfter or a soft hyphen (that character included), the end of the
      // text, or a following character that allows a break before it. That following character
      // joins the word only when StaysBeforeBreak holds for it.
      if (!(isBreakChar(i) && codeOf(i) == BreakYes)) {
        int j = i;
        while (true) {
          const int next = j + unitsAt(j);
          const char code = codeOf(j);
          if (code == BreakAfter || code == BreakSoftHyphen || next >= length) {
            end = next;
            break;
          }
          if ((isBreakChar(next) || BreaksBeforeAt(Text, next)) && codeOf(next) == BreakYes) {
            end = StaysBeforeBreak(Text[next]) ? next + 1 : next;
            break;
          }
          j = next;
        }
      }
      int width = TextWidthOf(canvas, i, end - i, false);
      const int last = CharStartOf(Text, end - 1);
      // A word that ends at a soft hyphen is widened by a hyphen in the font of its last
      // character.
      if (codeOf(last) == BreakSoftHyphen) {
        int index = 0;
        width += HyphenWidth(canvas, *Fonts.RunAt(last, index));
      }
      minWidth = std::max(minWidth, width);
      i = end;
    }
  }
  CachedMinWidth = minWidth;
  CachedMaxWidth = maxWidth;
}
