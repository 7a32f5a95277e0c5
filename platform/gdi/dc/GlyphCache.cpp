#include "platform/gdi/dc/GlyphCache.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_BITMAP_H
#include FT_OUTLINE_H

#include <algorithm>

#include <array>
#include <cmath>
#include <cstdint>
#include <map>
#include <mutex>
#include <numbers>
#include <tuple>

namespace {

constexpr size_t kMaxGlyphs = 20000;
// Glyphs of more coverage bytes than this are not kept in a thread's table of recent glyphs,
// which would otherwise hold up to 256 of them alive past the shared cache's bound.
constexpr size_t kMaxRecentGlyphBytes = 16 * 1024;

using TKey = std::tuple<uint64_t, unsigned, long, long, int, bool>;

std::mutex& CacheMutex() {
  static std::mutex m;
  return m;
}

std::map<TKey, std::shared_ptr<const TGlyphImage>>& GlyphImages() {
  static std::map<TKey, std::shared_ptr<const TGlyphImage>> cache;
  return cache;
}

// The coverage bytes of the glyphs in GlyphImages().
size_t& CacheBytes() {
  static size_t bytes = 0;
  return bytes;
}

size_t BytesOf(const std::shared_ptr<const TGlyphImage>& image) { return image ? image->Coverage.size() : 0; }

// A rendered glyph, and whether it is the whole glyph (which may be kept) or the part of a
// large one that one drawing shows.
struct TRendered {
  std::shared_ptr<const TGlyphImage> Image;
  bool Whole = true;
};

// FreeType's coverage (grey, or one bit a pixel) into the image's bytes.
void TakeCoverage(const FT_Bitmap& bm, TGlyphImage& image) {
  image.Width = static_cast<int>(bm.width);
  image.Rows = static_cast<int>(bm.rows);
  image.Coverage.resize(static_cast<size_t>(bm.width) * bm.rows);
  for (unsigned row = 0; row < bm.rows; ++row) {
    const uint8_t* src = bm.buffer + static_cast<ptrdiff_t>(row) * bm.pitch;
    uint8_t* dst = image.Coverage.data() + static_cast<size_t>(row) * bm.width;
    for (unsigned col = 0; col < bm.width; ++col)
      dst[col] = bm.pixel_mode == FT_PIXEL_MODE_MONO ? (((src[col >> 3] >> (7 - (col & 7))) & 1) ? 255 : 0) : src[col];
  }
}

// The pixels an outline covers, from the pen position with y down: its control box out to
// whole pixels, as FreeType places the bitmap of a whole glyph.
struct TPixelBox {
  int64_t Left, Top, Right, Bottom;
};

TPixelBox PixelBoxOf(const FT_Outline& outline) {
  FT_BBox box;
  FT_Outline_Get_CBox(&outline, &box);
  auto floorPixel = [](FT_Pos v) { return static_cast<int64_t>(v >> 6); };
  auto ceilPixel = [](FT_Pos v) { return static_cast<int64_t>((v + 63) >> 6); };
  return {floorPixel(box.xMin), -ceilPixel(box.yMax), ceilPixel(box.xMax), -floorPixel(box.yMin)};
}

// The part of the loaded outline inside `shown`, rendered onto a bitmap of that part's size:
// the outline is moved so that the part's lower left corner lies at the bitmap's origin, and
// the rasteriser draws nothing outside the bitmap. `box`: the outline's pixels.
bool RenderShownPart(FT_GlyphSlot slot, const TPixelBox& box, bool mono, const TRect& shown, TGlyphImage& image) {
  const int left = static_cast<int>(std::max<int64_t>(box.Left, shown.Left));
  const int top = static_cast<int>(std::max<int64_t>(box.Top, shown.Top));
  const int right = static_cast<int>(std::min<int64_t>(box.Right, shown.Right));
  const int bottom = static_cast<int>(std::min<int64_t>(box.Bottom, shown.Bottom));
  image.Left = left;
  image.Top = -top;
  if (right <= left || bottom <= top) return true;  // nothing of it is seen
  FT_Bitmap target;
  FT_Bitmap_Init(&target);
  target.width = static_cast<unsigned>(right - left);
  target.rows = static_cast<unsigned>(bottom - top);
  target.pitch = mono ? static_cast<int>((target.width + 7) / 8) : static_cast<int>(target.width);
  target.pixel_mode = mono ? FT_PIXEL_MODE_MONO : FT_PIXEL_MODE_GRAY;
  target.num_grays = mono ? 2 : 256;
  std::vector<uint8_t> bits(static_cast<size_t>(target.pitch) * target.rows);
  target.buffer = bits.data();
  FT_Outline_Translate(&slot->outline, -FT_Pos{left} * 64, FT_Pos{bottom} * 64);
  if (FT_Outline_Get_Bitmap(slot->library, &slot->outline, &target) != 0) return false;
  TakeCoverage(target, image);
  return true;
}

TRendered Render(const TRealizedFont& font, unsigned glyph, long sizeX, long sizeY, int escapement, bool mono,
                 const TRect& shown) {
  std::lock_guard<std::mutex> lock(font.FaceMutex());
  FT_Face face = font.Face();
  if (FT_Set_Char_Size(face, std::max(sizeX, 1L), std::max(sizeY, 1L), 72, 72) != 0) return {};
  // Rotation (counter-clockwise on the screen) after the slant of a simulated italic.
  double angle = escapement / 10.0 * std::numbers::pi / 180.0;
  double cosA = std::cos(angle), sinA = std::sin(angle);
  double shear = font.SimulatedItalic() ? 0.2 : 0.0;
  FT_Matrix matrix;
  matrix.xx = static_cast<FT_Fixed>(cosA * 65536);
  matrix.xy = static_cast<FT_Fixed>((cosA * shear - sinA) * 65536);
  matrix.yx = static_cast<FT_Fixed>(sinA * 65536);
  matrix.yy = static_cast<FT_Fixed>((sinA * shear + cosA) * 65536);
  FT_Set_Transform(face, &matrix, nullptr);
  auto image = std::make_shared<TGlyphImage>();
  bool whole = true;
  FT_Int32 flags = FT_LOAD_NO_BITMAP | (mono ? FT_LOAD_TARGET_MONO : FT_LOAD_TARGET_LIGHT);
  bool ok = FT_Load_Glyph(face, glyph, flags) == 0;
  if (ok) {
    FT_GlyphSlot slot = face->glyph;
    if (font.SimulatedBold() && slot->format == FT_GLYPH_FORMAT_OUTLINE)
      FT_Outline_Embolden(&slot->outline, face->size->metrics.y_ppem * 2);
    TPixelBox box{};
    if (slot->format == FT_GLYPH_FORMAT_OUTLINE) {
      box = PixelBoxOf(slot->outline);
      whole = static_cast<uint64_t>(box.Right - box.Left) * static_cast<uint64_t>(box.Bottom - box.Top) <=
              kWholeGlyphBytes;
    }
    if (!whole) {
      ok = RenderShownPart(slot, box, mono, shown, *image);
    } else {
      ok = FT_Render_Glyph(slot, mono ? FT_RENDER_MODE_MONO : FT_RENDER_MODE_NORMAL) == 0;
      if (ok) {
        image->Left = slot->bitmap_left;
        image->Top = slot->bitmap_top;
        TakeCoverage(slot->bitmap, *image);
      }
    }
  }
  FT_Set_Transform(face, nullptr, nullptr);
  return {ok ? image : nullptr, whole};
}

// The glyph from the process-wide cache, rendered and added when it is not there.
TRendered Shared(const TKey& key, const TRealizedFont& font, unsigned glyph, long sizeX, long sizeY, int escapement,
                 bool mono, const TRect& shown) {
  {
    std::lock_guard<std::mutex> lock(CacheMutex());
    auto it = GlyphImages().find(key);
    if (it != GlyphImages().end()) return {it->second, true};
  }
  TRendered rendered = Render(font, glyph, sizeX, sizeY, escapement, mono, shown);
  const size_t bytes = BytesOf(rendered.Image);
  // The part of a large glyph belongs to one drawing.
  if (!rendered.Whole) return rendered;
  std::lock_guard<std::mutex> lock(CacheMutex());
  if (GlyphImages().size() >= kMaxGlyphs || CacheBytes() + bytes > kGlyphCacheBytes) {
    GlyphImages().clear();
    CacheBytes() = 0;
  }
  if (GlyphImages().emplace(key, rendered.Image).second) CacheBytes() += bytes;
  return rendered;
}

}  // namespace

std::shared_ptr<const TGlyphImage> RenderGlyph(const TRealizedFont& font, unsigned glyph, long sizeX, long sizeY,
                                               int escapement, bool mono, const TRect& shown) {
  TKey key{font.Serial(), glyph, sizeX, sizeY, escapement, mono};
  // Each thread keeps the glyphs it drew last in a small direct-mapped table: a line of
  // text repeats its letters, and these need neither the lock nor the shared search.
  struct TRecent {
    TKey Key;
    std::shared_ptr<const TGlyphImage> Image;
  };
  thread_local std::array<TRecent, 256> recent{};
  TRecent& slot = recent[(glyph ^ static_cast<unsigned>(sizeY) ^ static_cast<unsigned>(font.Serial())) & 255];
  if (slot.Image && slot.Key == key) return slot.Image;
  TRendered rendered = Shared(key, font, glyph, sizeX, sizeY, escapement, mono, shown);
  if (rendered.Whole && BytesOf(rendered.Image) <= kMaxRecentGlyphBytes) {
    slot.Key = key;
    slot.Image = rendered.Image;
  }
  return rendered.Image;
}

size_t GlyphCacheBytes() {
  std::lock_guard<std::mutex> lock(CacheMutex());
  return CacheBytes();
}

