/*
 * Reads AREA tags into the clickable regions of a map and finds the area under a point.
 * AddAreaFromTag splits COORDS with TakeCoordToken and builds a rectangle, circle or polygon
 * region held within the document length range. It keeps only non-empty areas, and HitTest walks
 * the areas in the order they were added.
 */
#include "html/foundation/shared/ImageMaps.h"

#include <algorithm>
#include <cstdint>

#include "html/foundation/css/DocumentLimits.h"
#include "html/foundation/globals/TextHelpers.h"
#include "platform/rtl/IntConvert.h"

String TakeCoordToken(String& s) {
  String token;
  const size_t comma = s.find(u',');
  const size_t blank = s.find(u' ');
  // Splits at whichever of a comma or a space comes first, then skips the run of commas and spaces
  // after it: "10, 20 30" yields "10" and leaves "20 30".
  if (comma != String::npos && (blank == String::npos || comma < blank)) {
    token = s.substr(0, comma);
    s.erase(0, comma + 1);
  } else if (blank != String::npos) {
    token = s.substr(0, blank);
    s.erase(0, blank + 1);
  } else {
    token = TrimText(s);
    s.clear();
  }
  const size_t keep = s.find_first_not_of(u", ");
  s.erase(0, keep == String::npos ? s.size() : keep);
  return token;
}

void TMapItem::AddAreaFromTag(const TAttributeList& attributes) {
  enum { Rect, Circle, Poly } shape = Rect;
  auto area = std::make_unique<TMapArea>();
  std::vector<int> coords;
  for (int i = 0; i < attributes.Count(); ++i) {
    const TAttribute& a = *attributes.AttributeAt(i);
    switch (a.Symbol) {
      case CoordsAttrSy: {
        coords.clear();
        String rest = TrimText(a.ValueText);
        // At most 301 numbers are read; a token that is not a number counts as 0, and an empty
        // token ends the list.
        while (coords.size() < 301) {
          const String token = TakeCoordToken(rest);
          if (token.empty()) break;
          coords.push_back(StrToIntDef(token, 0));
        }
        break;
      }
      case HrefAttrSy: area->LinkUrl = a.ValueText; break;
      case NoHrefAttrSy: area->LinkUrl.clear(); break;
      case ShapeAttrSy: {
        // Only the first four letters matter, so "circle" and "polygon" are recognised; any other
        // value leaves the shape as it was.
        const String kind = LowerCaseText(a.ValueText).substr(0, 4);
        if (kind == u"circ") shape = Circle;
        else if (kind == u"poly") shape = Poly;
        else if (kind == u"rect") shape = Rect;
        break;
      }
      case TargetAttrSy: area->FrameTarget = a.ValueText; break;
      case TitleAttrSy: area->Tooltip = a.ValueText; break;
    }
  }
  // An area is made only where an image's pixels can lie (an image is no larger than the
  // longest document length), so coordinates anywhere in the 32-bit range cost no more than
  // those of a real map: a rectangle is cut to that range, a circle's centre and radius are
  // held to it, and a polygon is made inside it.
  constexpr int64_t Last = MaxDocumentLength;
  const TRect range{-MaxDocumentLength, -MaxDocumentLength, MaxDocumentLength + 1, MaxDocumentLength + 1};
  auto inRange = [](int64_t v) { return static_cast<int>(std::clamp<int64_t>(v, -Last, Last + 1)); };
  const size_t n = coords.size();
  if (shape == Rect && n >= 4) {
    // Right and bottom are inclusive, so 1 is added in 64 bits before clamping, which keeps a
    // coordinate of INT_MAX from overflowing.
    area->Rgn = TRegion::FromRect(TRect{inRange(coords[0]), inRange(coords[1]), inRange(int64_t{coords[2]} + 1),
                                        inRange(int64_t{coords[3]} + 1)});
  } else if (shape == Circle && n >= 3) {
    const int x = ClampDocumentLength(coords[0]), y = ClampDocumentLength(coords[1]), r = ClampDocumentLength(coords[2]);
    area->Rgn = TRegion::FromEllipse(TRect{x - r, y - r, x + r + 1, y + r + 1});
  } else if (shape == Poly && n >= 6) {
    std::vector<TPoint> points;
    // A trailing odd coordinate is dropped; six coordinates make three points.
    for (size_t i = 0; i + 1 < n; i += 2) points.push_back(TPoint{coords[i], coords[i + 1]});
    area->Rgn = TRegion::FromPolygons({points}, WINDING, &range);
  } else {
    // Too few coordinates for the shape make no area.
    return;
  }
  if (area->Rgn.IsEmpty()) return;
  AreaList.push_back(std::move(area));
}

bool TMapItem::HitTest(int x, int y, std::unique_ptr<TUrlTarget>& target, String& title) const {
  target.reset();
  title.clear();
  for (const auto& area : AreaList) {
    if (!area->ContainsPoint(x, y)) continue;
    // The first area that contains the point decides: one without a link ends the search with no
    // target, even over a linked area added later.
    if (area->LinkUrl.empty()) return false;
    target = std::make_unique<TUrlTarget>();
    target->LinkUrl = area->LinkUrl;
    target->FrameTarget = area->FrameTarget;
    title = area->Tooltip;
    return true;
  }
  return false;
}
