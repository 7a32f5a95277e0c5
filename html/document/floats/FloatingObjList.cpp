/*
 * Holds a section's images and panels and answers lookups on them by character position, passing
 * the search and the shifting to the shared placeholder helpers ObjectAt, DistanceToObject and
 * MoveObjectsAfter. For a printing copy, CreateCopy builds a parallel list one object at a time.
 * TakeWindowsOver then pairs the copy's entries with the source's by index. Hit tests look only at
 * images, in list order, and the first hit wins.
 */
#include "html/document/floats/FloatingObjList.h"

#include "html/document/floats/ImageObj.h"
#include "html/document/floats/PanelObj.h"
#include "html/document/model/Document.h"
#include "html/document/model/PlaceholderLookup.h"

std::unique_ptr<TFloatingObjList> TFloatingObjList::CreateCopy(ThtDocument* document,
                                                               const TFloatingObjList& source) {
  auto list = std::make_unique<TFloatingObjList>();
  for (int i = 0; i < source.Count(); ++i) {
    const TFloatingObj* object = source.Items(i);
    // Only images and panels are copied. An object of any other kind is left out of the copy.
    if (const auto* image = dynamic_cast<const TImageObj*>(object)) list->Add(new TImageObj(document, *image));
    else if (const auto* panel = dynamic_cast<const TPanelObj*>(object)) list->Add(new TPanelObj(document, *panel));
  }
  return list;
}

void TFloatingObjList::TakeWindowsOver(TFloatingObjList& source) {
  // Entries are paired by index, stopping at the end of the shorter list. A pair that is not two
  // panels is passed over.
  for (int i = 0; i < Count() && i < source.Count(); ++i) {
    auto* panel = dynamic_cast<TPanelObj*>(Items(i));
    auto* from = dynamic_cast<TPanelObj*>(source.Items(i));
    if (panel && from) panel->TakeWindowOver(*from);
  }
}

TFloatingObj* TFloatingObjList::FindAt(int position) const { return ObjectAt(*this, position); }

int TFloatingObjList::HeightAt(int position, uint8_t& vertAlign, TFloatingObj*& object) const {
  object = FindAt(position);
  // When nothing sits at the position, object is null and vertAlign keeps the value the caller
  // passed in.
  if (!object) return -1;
  vertAlign = object->VertAlignKind;
  return object->TotalHeight();
}

int TFloatingObjList::WidthAt(int position, uint8_t& floatSide, TFloatingObj*& object, int& spaceRight,
                              int& spaceLeft) const {
  object = FindAt(position);
  if (!object) return -1;
  floatSide = object->FloatSide;
  spaceRight = object->SpaceRight;
  spaceLeft = object->SpaceLeft;
  return object->BoxWidth;
}

int TFloatingObjList::DistanceToNext(int position) const {
  return DistanceToObject(*this, position, NothingFollows);
}

void TFloatingObjList::RemoveCharAt(int position) { MoveObjectsAfter(*this, position); }

bool TFloatingObjList::HitImageMap(int x, int y, TImageObj*& image, TMapItem*& map, bool& usesMap, bool& isMap,
                                   int& position, int& imageY, int& imageX) const {
  // map and usesMap are cleared before the hit test so that a miss reports no map. isMap and
  // position are written only on a hit.
  map = nullptr;
  usesMap = false;
  if (!HitImage(x, y, imageY, imageX, image)) return false;
  isMap = image->IsMap;
  position = image->CharPos;
  if (image->UsesMap && image->Document) {
    // The first map whose NameKey equals MapName is taken. The constructor stores MapName
    // upper-cased and without a leading '#'.
    const auto& maps = image->Document->MapList;
    for (int i = 0; i < maps.Count(); ++i)
      if (maps.Items(i)->NameKey == image->MapName) {
        map = maps.Items(i);
        usesMap = true;
        break;
      }
  }
  return true;
}

bool TFloatingObjList::HitImage(int x, int y, int& imageY, int& imageX, TImageObj*& image) const {
  image = nullptr;
  // imageX and imageY are overwritten for each image tried. After a miss they hold the offsets
  // from the last image tested.
  for (int i = 0; i < Count(); ++i) {
    auto* candidate = dynamic_cast<TImageObj*>(Items(i));
    if (candidate && candidate->HitsPicture(x, y, imageX, imageY)) {
      image = candidate;
      return true;
    }
  }
  return false;
}
