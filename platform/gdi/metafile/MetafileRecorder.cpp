/*
 * Records device-context calls as enhanced-metafile records in one byte string whose first
 * EMF_HEADER_EXT2_SIZE bytes are kept for the header that Finish writes last. Most state and
 * drawing calls write their record and also pass the call to TDeviceContextBase, so that metric
 * and coordinate queries answer as on a real device. Pens, brushes and fonts become numbered
 * objects in objects_: stock objects where one matches, an existing handle where an equal object
 * is already created, else a new slot with its create record. Each selection (current and saved)
 * names the handles it holds, and a handle is deleted once no selection holds it. Room is always
 * kept for restoring every saved state, so RestoreDC can write its records without allocating.
 * After Finish, every Emit and SaveDC raises EInvalidOperation.
 */
#include "platform/gdi/metafile/MetafileRecorder.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <utility>

#include "platform/gdi/metafile/EmfRecordWriter.h"
#include "platform/gdi/metafile/EmfRecords.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Unicode.h"

namespace {

// Sets the stock flag on a stock index, so a stock handle never equals an index into objects_, and
// Unreferenced can skip stock handles by testing that bit.
constexpr uint32_t Stock(uint32_t index) { return ENHMETA_STOCK_OBJECT | index; }

// Each helper builds a whole padded record; U32Record, for example, gives the type, the size 12
// and the value, which is kU32RecordSize bytes.
std::string SimpleRecord(uint32_t type) { return TEmfRecordWriter(type).Finish(); }
std::string U32Record(uint32_t type, uint32_t value) { return TEmfRecordWriter(type).U32(value).Finish(); }
std::string PointRecord(uint32_t type, int x, int y) { return TEmfRecordWriter(type).I32(x).I32(y).Finish(); }

// The bytes of a record of a type and one 32-bit value.
constexpr size_t kU32RecordSize = 12;
// What restoring a saved state writes at most: its RESTOREDC record and DELETEOBJECT records
// for the pen, brush and font of the selection it drops. The records keep this room for each
// saved state, so that a restore allocates nothing.
constexpr size_t kRestoreRoom = 4 * kU32RecordSize;

// Millimetres and micrometres of a length in pixels at 96 pixels per inch.
int PixelsToMicrometres(int pixels) { return static_cast<int>(std::lround(pixels * 25400.0 / 96.0)); }

}  // namespace

// Without a reference device, queries and the header describe a 1920 by 1080 screen with 24 bits
// per pixel.
TMetafileRecorder::TMetafileRecorder(const TDeviceContext* reference)
    : deviceSize_(reference ? TSize{reference->GetDeviceCaps(HORZRES), reference->GetDeviceCaps(VERTRES)}
                            : TSize{1920, 1080}),
      bitsPerPixel_(reference ? reference->GetDeviceCaps(BITSPIXEL) : 24) {
  // The state a player starts with: the stock black pen and white brush, the default font.
  selection_.Pen = Stock(BLACK_PEN);
  selection_.Brush = Stock(WHITE_BRUSH);
  // The header's room: Finish writes it there, so the records are never copied behind it.
  records_.assign(EMF_HEADER_EXT2_SIZE, '\0');
}

// Keeps capacity for the new bytes plus kRestoreRoom for each saved state, so restoring stays
// allocation-free after this record too. With 3 saved states, 1000 bytes and a 20-byte record,
// needed is 1000 + 20 + 3 * 48 = 1164; capacity at least doubles, so appends stay amortised.
void TMetafileRecorder::KeepRoom(size_t more) {
  const size_t needed = records_.size() + more + savedSelections_.size() * kRestoreRoom;
  if (records_.capacity() < needed) records_.reserve(std::max(needed, 2 * records_.capacity()));
}

void TMetafileRecorder::Emit(std::string record) {
  if (finished_) throw EInvalidOperation(S("Die Metadatei ist bereits abgeschlossen"));
  // The room is reserved before the append, so a failed reservation leaves the records and the
  // count unchanged.
  KeepRoom(record.size());
  records_ += record;
  ++recordCount_;
}

// Builds a 12-byte record (type, size, value) on the stack without allocating: byte i is byte i %
// 4 of field i / 4, little-endian, so byte 5 is the second byte of the size.
void TMetafileRecorder::EmitInRoom(uint32_t type, uint32_t value) noexcept {
  char bytes[kU32RecordSize];
  const uint32_t fields[3] = {type, kU32RecordSize, value};
  for (size_t i = 0; i < kU32RecordSize; ++i) bytes[i] = static_cast<char>(fields[i / 4] >> (8 * (i % 4)) & 0xFF);
  records_.append(bytes, kU32RecordSize);  // within the capacity KeepRoom kept
  ++recordCount_;
}

void TMetafileRecorder::GdiComment(std::string_view data) {
  // The size field holds the unpadded length of the data; Finish pads the record after it.
  Emit(TEmfRecordWriter(EMR_GDICOMMENT).U32(static_cast<uint32_t>(data.size())).Bytes(data).Finish());
}

// --- bounds ---

int TMetafileRecorder::PenExtent() const {
  // A null pen adds nothing to the bounds.
  if (state_.Pen.IsNull()) return 0;
  // Half the pen width in device pixels, rounded up, plus one; a width of 0 counts as 1. A pen of
  // width 3 at a scale of 2 gives ceil(3 * 2 / 2) + 1 = 4.
  return static_cast<int>(std::ceil(std::max(1, state_.Pen.Width) * std::abs(ScaleX()) / 2)) + 1;
}

// bounds_ holds device pixels with exclusive right and bottom edges (Finish subtracts one). The
// first call sets it, and later calls take the union.
void TMetafileRecorder::AddBounds(const TRect& logical, int penWidth) {
  TRect d = ToDeviceRect(logical).Inflate(penWidth, penWidth);
  if (!hasBounds_) {
    bounds_ = d;
    hasBounds_ = true;
    return;
  }
  bounds_ = {std::min(bounds_.Left, d.Left), std::min(bounds_.Top, d.Top), std::max(bounds_.Right, d.Right),
             std::max(bounds_.Bottom, d.Bottom)};
}

TRect TMetafileRecorder::DeviceBoundsOf(const std::vector<TPoint>& points) const {
  // An empty list gives {0, 0, -1, -1}, the empty rectangle in inclusive corners.
  if (points.empty()) return {0, 0, -1, -1};
  TRect r{points[0].X, points[0].Y, points[0].X, points[0].Y};
  for (TPoint p : points)
    r = {std::min(r.Left, p.X), std::min(r.Top, p.Y), std::max(r.Right, p.X), std::max(r.Bottom, p.Y)};
  TRect d = ToDeviceRect(r);
  return {d.Left, d.Top, d.Right, d.Bottom};  // inclusive corners, as the records carry them
}

void TMetafileRecorder::AddPointBounds(const std::vector<TPoint>& points, bool stroked) {
  if (points.empty()) return;
  TRect r{points[0].X, points[0].Y, points[0].X, points[0].Y};
  for (TPoint p : points)
    r = {std::min(r.Left, p.X), std::min(r.Top, p.Y), std::max(r.Right, p.X), std::max(r.Bottom, p.Y)};
  // A point covers a whole pixel, so the exclusive edges are one past it: the single point (5, 5)
  // becomes {5, 5, 6, 6} before the pen extent is added.
  AddBounds({r.Left, r.Top, r.Right + 1, r.Bottom + 1}, stroked ? PenExtent() : 0);
}

// --- objects ---

uint32_t TMetafileRecorder::NewHandle(TObject object) {
  // Handle 0 is never given out. The lowest free slot from 1 up is reused, and the table grows
  // only when none is free.
  uint32_t h = 1;
  while (h < objects_.size() && objects_[h].Kind != TObject::Free) ++h;
  if (h == objects_.size()) objects_.push_back({});
  // The header stores maxHandle_ + 1 as a 16-bit count, so handles stop at 65534.
  if (h > std::numeric_limits<uint16_t>::max() - 1u)
    throw EInvalidOperation(S("Zu viele gleichzeitig gewählte Zeichenobjekte in der Metadatei"));
  objects_[h] = std::move(object);
  maxHandle_ = std::max(maxHandle_, h);
  return h;
}

uint32_t TMetafileRecorder::PenHandle(const TLogPen& pen) {
  // Solid pens of width 0 in black or white map to the stock pens, and these need no create
  // record.
  if (pen.IsNull()) return Stock(NULL_PEN);
  if (pen == TLogPen{PS_SOLID, 0, 0}) return Stock(BLACK_PEN);
  if (pen == TLogPen{PS_SOLID, 0, 0xFFFFFF}) return Stock(WHITE_PEN);
  // A linear search reuses a pen already created with equal values, so that selecting it again
  // writes no new object.
  for (uint32_t h = 1; h < objects_.size(); ++h)
    if (objects_[h].Kind == TObject::Pen && objects_[h].PenValue == pen) return h;
  TObject o;
  o.Kind = TObject::Pen;
  o.PenValue = pen;
  uint32_t h = NewHandle(o);
  // The pen width is written as a point whose second coordinate is 0.
  Emit(TEmfRecordWriter(EMR_CREATEPEN).U32(h).U32(pen.Style).I32(pen.Width).I32(0).U32(pen.Color).Finish());
  return h;
}

uint32_t TMetafileRecorder::BrushHandle(const TLogBrush& brush) {
  if (brush.IsNull()) return Stock(NULL_BRUSH);
  // White and black solid brushes map to stock brushes; other brushes are reused by equal value or
  // created.
  if (brush == CreateSolidBrush(0xFFFFFF)) return Stock(WHITE_BRUSH);
  if (brush == CreateSolidBrush(0)) return Stock(BLACK_BRUSH);
  for (uint32_t h = 1; h < objects_.size(); ++h)
    if (objects_[h].Kind == TObject::Brush && objects_[h].BrushValue == brush) return h;
  TObject o;
  o.Kind = TObject::Brush;
  o.BrushValue = brush;
  uint32_t h = NewHandle(o);
  Emit(TEmfRecordWriter(EMR_CREATEBRUSHINDIRECT)
           .U32(h)
           .U32(brush.Style)
           .U32(brush.Color)
           .U32(static_cast<uint32_t>(brush.Hatch))
           .Finish());
  return h;
}

uint32_t TMetafileRecorder::FontHandle(const TLogFont& font) {
  for (uint32_t h = 1; h < objects_.size(); ++h)
    if (objects_[h].Kind == TObject::Font && objects_[h].FontValue == font) return h;
  TObject o;
  o.Kind = TObject::Font;
  o.FontValue = font;
  uint32_t h = NewHandle(o);
  // The record's room is the LOGFONTPANOSE plus type, size and handle.
  TEmfRecordWriter w(EMR_EXTCREATEFONTINDIRECTW, LOGFONTPANOSE_SIZE + 12);
  w.U32(h).I32(font.lfHeight).I32(font.lfWidth).I32(font.lfEscapement).I32(font.lfOrientation).I32(font.lfWeight);
  w.U8(font.lfItalic).U8(font.lfUnderline).U8(font.lfStrikeOut).U8(font.lfCharSet);
  w.U8(font.lfOutPrecision).U8(font.lfClipPrecision).U8(font.lfQuality).U8(font.lfPitchAndFamily);
  // Writes 32 UTF-16 units, at most 31 of them from the name, so the face name always ends in a
  // zero unit.
  for (size_t i = 0; i < 32; ++i) w.U16(i < 31 && i < font.lfFaceName.size() ? font.lfFaceName[i] : 0);
  // The rest of a LOGFONTPANOSE (full name, style, version and PANOSE numbers) stays empty.
  for (uint32_t i = LOGFONTW_SIZE; i < LOGFONTPANOSE_SIZE; i += 4) w.U32(0);
  Emit(w.Finish());
  return h;
}

bool TMetafileRecorder::Referenced(uint32_t handle) const noexcept {
  // A handle counts as held while the current selection or any saved selection names it.
  auto uses = [handle](const TSelection& s) { return s.Pen == handle || s.Brush == handle || s.Font == handle; };
  return uses(selection_) || std::any_of(savedSelections_.begin(), savedSelections_.end(), uses);
}

bool TMetafileRecorder::Unreferenced(uint32_t handle) const noexcept {
  // Handle 0, stock handles, handles outside the table, free slots and held handles are never
  // deleted.
  return handle != 0 && !(handle & ENHMETA_STOCK_OBJECT) && handle < objects_.size() &&
         objects_[handle].Kind != TObject::Free && !Referenced(handle);
}

void TMetafileRecorder::Release(uint32_t handle) {
  if (!Unreferenced(handle)) return;
  // The slot is freed after the DELETEOBJECT record, so NewHandle may reuse the number afterwards.
  Emit(U32Record(EMR_DELETEOBJECT, handle));
  objects_[handle] = {};
}

void TMetafileRecorder::ReleaseInRoom(const TSelection& dropped) noexcept {
  for (const uint32_t handle : {dropped.Pen, dropped.Brush, dropped.Font}) {
    if (!Unreferenced(handle)) continue;
    // After Finish no records are written, but the slots are still freed.
    if (!finished_) EmitInRoom(EMR_DELETEOBJECT, handle);
    objects_[handle] = {};
  }
}

void TMetafileRecorder::Select(uint32_t& slot, uint32_t handle) {
  // Selecting the handle already in the slot writes nothing.
  if (slot == handle) return;
  Emit(U32Record(EMR_SELECTOBJECT, handle));
  uint32_t previous = slot;
  // The slot is updated before Release, so the old handle no longer counts as held by the current
  // selection. It is deleted only if no saved state holds it either.
  slot = handle;
  Release(previous);
}

TFontHandle TMetafileRecorder::SelectFont(const TFontHandle& font) {
  // The base class takes the font first; FontHandle may then write a create record before the
  // SELECTOBJECT.
  TFontHandle previous = TDeviceContextBase::SelectFont(font);
  Select(selection_.Font, FontHandle(font.LogFont()));
  return previous;
}

TLogPen TMetafileRecorder::SelectPen(const TLogPen& pen) {
  TLogPen previous = TDeviceContextBase::SelectPen(pen);
  Select(selection_.Pen, PenHandle(pen));
  return previous;
}

TLogBrush TMetafileRecorder::SelectBrush(const TLogBrush& brush) {
  TLogBrush previous = TDeviceContextBase::SelectBrush(brush);
  Select(selection_.Brush, BrushHandle(brush));
  return previous;
}

// --- saved states ---

int TMetafileRecorder::SaveDC() {
  if (finished_) throw EInvalidOperation(S("Die Metadatei ist bereits abgeschlossen"));
  // Everything that may fail comes first (the record, its room and the room for restoring
  // the new state, a place for its selection), so that a failure leaves no half-saved state.
  const std::string record = SimpleRecord(EMR_SAVEDC);
  // KeepRoom still counts the old number of saved states, so kRestoreRoom is added here for the
  // state about to be saved.
  KeepRoom(record.size() + kRestoreRoom);
  // Growing the vector now makes the push_back below unable to throw.
  if (savedSelections_.size() == savedSelections_.capacity())
    savedSelections_.reserve(std::max<size_t>(8, 2 * savedSelections_.capacity()));
  // The base state is saved only after every allocation has succeeded, so a failure leaves the
  // base and the records in step.
  const int level = TDeviceContextBase::SaveDC();
  records_ += record;  // within the room kept
  ++recordCount_;
  savedSelections_.push_back(selection_);
  return level;
}

bool TMetafileRecorder::RestoreDC(int level) noexcept {
  const int depth = static_cast<int>(savedSelections_.size());
  // A negative level counts back from the newest state, and a positive one is 1-based. With 3
  // saved states, level -1 gives target 2 and level 1 gives target 0.
  const int target = level < 0 ? depth + level : level - 1;  // saved states that remain
  // Out-of-range levels, and levels the base class refuses, write nothing.
  if (target < 0 || target >= depth || !TDeviceContextBase::RestoreDC(level)) return false;
  // The record takes a relative count, target - depth, such as -1 for the newest state.
  if (!finished_) EmitInRoom(EMR_RESTOREDC, static_cast<uint32_t>(target - depth));
  // The saved states above the target and the current selection go; the pens, brushes and
  // fonts only they held are deleted, each once the last state holding it is gone.
  const TSelection current = std::exchange(selection_, savedSelections_[static_cast<size_t>(target)]);
  // Each state above the target is dropped and its handles are released. The target state itself
  // is then removed, since its selection is now the current one, and finally the old current
  // selection is released.
  while (savedSelections_.size() > static_cast<size_t>(target) + 1) {
    const TSelection dropped = savedSelections_.back();
    savedSelections_.pop_back();
    ReleaseInRoom(dropped);
  }
  savedSelections_.pop_back();
  ReleaseInRoom(current);
  return true;
}

// --- state records ---

COLORREF TMetafileRecorder::SetTextColor(COLORREF color) {
  // Setters write a record only when the value changes, comparing against state_ before the base
  // class updates it. Map mode, origins, extents and MoveToEx always write their record.
  if (color != state_.TextColor) Emit(U32Record(EMR_SETTEXTCOLOR, color));
  return TDeviceContextBase::SetTextColor(color);
}

COLORREF TMetafileRecorder::SetBkColor(COLORREF color) {
  if (color != state_.BkColor) Emit(U32Record(EMR_SETBKCOLOR, color));
  return TDeviceContextBase::SetBkColor(color);
}

int TMetafileRecorder::SetBkMode(int mode) {
  if (mode != state_.BkMode) Emit(U32Record(EMR_SETBKMODE, static_cast<uint32_t>(mode)));
  return TDeviceContextBase::SetBkMode(mode);
}

uint32_t TMetafileRecorder::SetTextAlign(uint32_t align) {
  if (align != state_.TextAlign) Emit(U32Record(EMR_SETTEXTALIGN, align));
  return TDeviceContextBase::SetTextAlign(align);
}

int TMetafileRecorder::SetROP2(int rop2) {
  if (rop2 != state_.Rop2) Emit(U32Record(EMR_SETROP2, static_cast<uint32_t>(rop2)));
  return TDeviceContextBase::SetROP2(rop2);
}

int TMetafileRecorder::SetStretchBltMode(int mode) {
  if (mode != state_.StretchMode) Emit(U32Record(EMR_SETSTRETCHBLTMODE, static_cast<uint32_t>(mode)));
  return TDeviceContextBase::SetStretchBltMode(mode);
}

int TMetafileRecorder::SetPolyFillMode(int mode) {
  if (mode != state_.PolyFillMode) Emit(U32Record(EMR_SETPOLYFILLMODE, static_cast<uint32_t>(mode)));
  return TDeviceContextBase::SetPolyFillMode(mode);
}

int TMetafileRecorder::SetMapMode(int mode) {
  Emit(U32Record(EMR_SETMAPMODE, static_cast<uint32_t>(mode)));
  return TDeviceContextBase::SetMapMode(mode);
}

TPoint TMetafileRecorder::SetWindowOrgEx(int x, int y) {
  Emit(PointRecord(EMR_SETWINDOWORGEX, x, y));
  return TDeviceContextBase::SetWindowOrgEx(x, y);
}

TSize TMetafileRecorder::SetWindowExtEx(int cx, int cy) {
  Emit(PointRecord(EMR_SETWINDOWEXTEX, cx, cy));
  return TDeviceContextBase::SetWindowExtEx(cx, cy);
}

TPoint TMetafileRecorder::SetViewportOrgEx(int x, int y) {
  Emit(PointRecord(EMR_SETVIEWPORTORGEX, x, y));
  return TDeviceContextBase::SetViewportOrgEx(x, y);
}

TSize TMetafileRecorder::SetViewportExtEx(int cx, int cy) {
  Emit(PointRecord(EMR_SETVIEWPORTEXTEX, cx, cy));
  return TDeviceContextBase::SetViewportExtEx(cx, cy);
}

TPoint TMetafileRecorder::MoveToEx(int x, int y) {
  Emit(PointRecord(EMR_MOVETOEX, x, y));
  return TDeviceContextBase::MoveToEx(x, y);
}

// --- clipping ---

void TMetafileRecorder::RecordClipRegion(const TRegion* region, int mode) {
  TEmfRecordWriter w(EMR_EXTSELECTCLIPRGN);
  // A null region writes a data size of 0 with the mode.
  if (!region) {
    w.U32(0).U32(static_cast<uint32_t>(mode));
  } else {
    std::vector<TRect> rects = region->Rects();
    TRect box = region->Box();
    // The region data is a header, a bounding box and 16 bytes per rectangle: 2 rectangles give
    // RGNDATAHEADER_SIZE + 32.
    w.U32(RGNDATAHEADER_SIZE + static_cast<uint32_t>(rects.size()) * 16).U32(static_cast<uint32_t>(mode));
    w.U32(RGNDATAHEADER_SIZE).U32(RDH_RECTANGLES).U32(static_cast<uint32_t>(rects.size()));
    w.U32(static_cast<uint32_t>(rects.size()) * 16).Rect(box);
    for (const TRect& r : rects) w.Rect(r);
  }
  Emit(w.Finish());
}

int TMetafileRecorder::SelectClipRgn(const TRegion* region) {
  RecordClipRegion(region, RGN_COPY);
  return TDeviceContextBase::SelectClipRgn(region);
}

int TMetafileRecorder::ExtSelectClipRgn(const TRegion* region, int mode) {
  int result = TDeviceContextBase::ExtSelectClipRgn(region, mode);
  // Only a region change that the base class accepted is recorded.
  if (result != RGN_ERROR) RecordClipRegion(region, mode);
  return result;
}

int TMetafileRecorder::IntersectClipRect(const TRect& logical) {
  Emit(TEmfRecordWriter(EMR_INTERSECTCLIPRECT).Rect(logical).Finish());
  return TDeviceContextBase::IntersectClipRect(logical);
}

int TMetafileRecorder::ExcludeClipRect(const TRect& logical) {
  Emit(TEmfRecordWriter(EMR_EXCLUDECLIPRECT).Rect(logical).Finish());
  return TDeviceContextBase::ExcludeClipRect(logical);
}

// --- paths ---

bool TMetafileRecorder::BeginPath() {
  Emit(SimpleRecord(EMR_BEGINPATH));
  return TDeviceContextBase::BeginPath();
}

bool TMetafileRecorder::EndPath() {
  Emit(SimpleRecord(EMR_ENDPATH));
  return TDeviceContextBase::EndPath();
}

bool TMetafileRecorder::CloseFigure() {
  Emit(SimpleRecord(EMR_CLOSEFIGURE));
  return TDeviceContextBase::CloseFigure();
}

bool TMetafileRecorder::AbortPath() {
  Emit(SimpleRecord(EMR_ABORTPATH));
  return TDeviceContextBase::AbortPath();
}

bool TMetafileRecorder::StrokePath() {
  // Without a finished path, nothing is recorded and the call fails.
  if (!HasFinishedPath()) return false;
  TakePath();
  // The path records carry empty bounds ({0, 0, -1, -1}) and do not add to bounds_.
  Emit(TEmfRecordWriter(EMR_STROKEPATH).Rect({0, 0, -1, -1}).Finish());
  return true;
}

bool TMetafileRecorder::FillPath() {
  if (!HasFinishedPath()) return false;
  TakePath();
  Emit(TEmfRecordWriter(EMR_FILLPATH).Rect({0, 0, -1, -1}).Finish());
  return true;
}

bool TMetafileRecorder::StrokeAndFillPath() {
  if (!HasFinishedPath()) return false;
  TakePath();
  Emit(TEmfRecordWriter(EMR_STROKEANDFILLPATH).Rect({0, 0, -1, -1}).Finish());
  return true;
}

// --- the finished metafile ---

std::string TMetafileRecorder::Finish(int width, int height) {
  if (finished_) throw EInvalidOperation(S("Die Metadatei ist bereits abgeschlossen"));
  // The EOF record has no palette entries, its palette offset is 16, and its size is 20 as its
  // last field.
  Emit(TEmfRecordWriter(EMR_EOF).U32(0).U32(16).U32(20).Finish());
  finished_ = true;

  // The frame is the given size, else the drawn bounds, else empty.
  TRect frame = width > 0 && height > 0 ? TRect{0, 0, width, height} : (hasBounds_ ? bounds_ : TRect{});
  // The header takes inclusive corners, hence the minus one; without drawing, the bounds are the
  // empty rectangle.
  TRect bounds = hasBounds_ ? TRect{bounds_.Left, bounds_.Top, bounds_.Right - 1, bounds_.Bottom - 1}
                            : TRect{0, 0, -1, -1};
  TSize micrometres{PixelsToMicrometres(deviceSize_.cx), PixelsToMicrometres(deviceSize_.cy)};
  // Hundredths of a millimetre at 96 pixels per inch: 96 pixels give 2540.
  auto hundredths = [](int pixels) { return static_cast<int>(std::lround(pixels * 2540.0 / 96.0)); };

  TEmfRecordWriter h(EMR_HEADER);
  h.Rect(bounds);
  h.Rect({hundredths(frame.Left), hundredths(frame.Top), hundredths(frame.Right), hundredths(frame.Bottom)});
  h.U32(ENHMETA_SIGNATURE).U32(EMF_VERSION);
  // The total includes the header's room, which the header replaces with bytes of its own.
  const size_t total = records_.size();
  if (total > std::numeric_limits<uint32_t>::max())
    throw EInvalidOperation(S("Die Metadatei ist zu groß"));
  // The count of records includes the header.
  h.U32(static_cast<uint32_t>(total)).U32(recordCount_ + 1);
  // The count of handles includes the unused index 0.
  h.U16(static_cast<uint16_t>(maxHandle_ + 1)).U16(0);
  h.U32(0).U32(0).U32(0);  // no description, no palette
  h.Size(deviceSize_);
  h.Size({(micrometres.cx + 500) / 1000, (micrometres.cy + 500) / 1000});
  h.U32(0).U32(0).U32(0);  // no pixel format, no OpenGL records
  h.Size(micrometres);
  // The header overwrites the zeroed room kept at the start, so the records behind it are not
  // moved.
  records_.replace(0, EMF_HEADER_EXT2_SIZE, h.Finish());
  return std::move(records_);
}
