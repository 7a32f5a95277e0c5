/*
 * Draws text into the raster context's pixel buffer. ExtTextOut places the run with PlaceText and
 * fills the opaque rectangle and background box. RenderText then writes each glyph's cached
 * coverage row by row through ForClippedSpan, and the underline and strikeout are filled last. For
 * ETO_CLIPPED the narrowed clip is swapped into state_.Clip for the whole call, so every fill and
 * glyph honours it.
 */
#include "platform/gdi/dc/RasterDC.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/gdi/dc/GlyphCache.h"
#include "platform/gdi/dc/RasterOps.h"
#include "platform/rtl/Unicode.h"

namespace {

// Blends the text colour (0x00RRGGBB) into n pixels by their coverage (0..255): each
// channel becomes (colour * coverage + pixel * (255 - coverage) + 127) / 255, red and blue
// side by side in one 32-bit product. Fully covered pixels take the colour as it is.
void BlendCoverage(uint32_t* dst, const uint8_t* coverage, int n, uint32_t color) {
  // One channel as an example: colour 200, pixel 100 and coverage 128 give 38427, and (38427 + 1 +
  // 150) >> 8 = 150, the same as 38427 / 255.
  const uint32_t colorRB = color & 0x00FF00FF, colorG = color & 0x0000FF00;
  for (int i = 0; i < n; ++i) {
    const uint32_t a = coverage[i];
    if (a == 0) continue;
    if (a == 255) {
      dst[i] = color;
      continue;
    }
    const uint32_t d = dst[i];
    // Each sum is at most 255 * 255 + 127, so x / 255 is (x + 1 + (x >> 8)) >> 8 exactly.
    uint32_t rb = colorRB * a + (d & 0x00FF00FF) * (255 - a) + 0x007F007F;
    // Adding each half's x >> 8 and then shifting leaves each quotient in its own byte; the mask
    // drops the bits that spill between red and blue.
    rb = ((rb + 0x00010001 + ((rb >> 8) & 0x00FF00FF)) >> 8) & 0x00FF00FF;
    uint32_t g = (colorG >> 8) * a + ((d >> 8) & 0xFF) * (255 - a) + 127;
    g = (g + 1 + (g >> 8)) >> 8;
    dst[i] = rb | g << 8;
  }
}

}  // namespace

bool TRasterDC::ExtTextOut(int x, int y, uint32_t options, const TRect* rect, std::u16string_view text, const int* dx) {
  const TRealizedFont& font = state_.Font.Realized();
  const TTextMetric& tm = font.TextMetric();
  TTextPlacement place = PlaceText(x, y, options, text, dx);
  const int start = place.Left, width = place.Width, baseline = place.Baseline;

  // This fill comes before the clip swap, so ETO_CLIPPED does not narrow it. The new clip is the
  // rectangle in device pixels, intersected with any existing clip.
  if ((options & ETO_OPAQUE) && rect) FillRect(*rect, CreateSolidBrush(state_.BkColor));
  std::optional<TRegion> clip = state_.Clip;
  if ((options & ETO_CLIPPED) && rect) {
    TRegion r = TRegion::FromRect(ToDeviceRect(*rect));
    clip = clip ? TRegion::Combine(*clip, r, RGN_AND) : r;
  }
  // Swapping keeps the caller's clip in the local, so the second swap restores it exactly.
  std::swap(state_.Clip, clip);
  // The box is filled only for unrotated text, because FillRect takes an axis-aligned rectangle;
  // it spans ascent above to descent below the baseline.
  if (state_.BkMode == OPAQUE && font.LogFont().lfEscapement == 0)
    FillRect({start, baseline - tm.tmAscent, start + width, baseline + tm.tmDescent}, CreateSolidBrush(state_.BkColor));

  std::vector<double> deviceAdvances;
  for (int a : place.Advances) deviceAdvances.push_back(a * ScaleX());
  TPointF begin = ToDevice(start, baseline);
  if (!text.empty()) RenderText(begin.X, begin.Y, text, options & ETO_GLYPH_INDEX, deviceAdvances, state_.Clip);

  const TOutlineTextMetric& otm = font.OutlineMetric();
  TLogBrush line = CreateSolidBrush(state_.TextColor);
  if (font.LogFont().lfUnderline) {
    // The underline is at least one unit thick and centred on the font's position, which counts up
    // from the baseline: baseline 100, position -2 and size 3 give rows 101 to 103.
    int size = std::max(1, otm.otmsUnderscoreSize);
    int top = baseline - otm.otmsUnderscorePosition - size / 2;
    FillRect({start, top, start + width, top + size}, line);
  }
  if (font.LogFont().lfStrikeOut) {
    int size = std::max(1, static_cast<int>(otm.otmsStrikeoutSize));
    int top = baseline - otm.otmsStrikeoutPosition;
    FillRect({start, top, start + width, top + size}, line);
  }
  std::swap(state_.Clip, clip);
  return true;
}

void TRasterDC::RenderText(double x, double baseline, std::u16string_view text, bool glyphIndices,
                           const std::vector<double>& advances, const std::optional<TRegion>& clip) {
  if (buffer_.IsEmpty()) return;
  const TRealizedFont& font = state_.Font.Realized();
  const bool mono = buffer_.Monochrome;
  const uint32_t color = buffer_.Monochrome ? ToMonochromePixel(ColorRefToPixel(state_.TextColor))
                                            : ColorRefToPixel(state_.TextColor);
  const int rop2 = state_.Rop2;
  // Grey-scale coverage is blended only for the plain pen on a colour picture; raster
  // operations and monochrome pictures take the pixels at least half covered.
  const bool blend = rop2 == R2_COPYPEN && !mono;
  double angle = font.LogFont().lfEscapement / 10.0 * std::numbers::pi / 180.0;
  double cosA = std::cos(angle), sinA = std::sin(angle);

  // Em sizes go to RenderGlyph in 26.6 fixed point, so 16 pixels at scale 1 is 1024.
  const long sizeX = std::lround(font.EmPixelsX() * std::abs(ScaleX()) * 64);
  const long sizeY = std::lround(font.EmPixels() * std::abs(ScaleY()) * 64);
  const int escapement = font.LogFont().lfEscapement;
  // The pixels a glyph can reach: the picture's, within the clip region.
  TRect visible{0, 0, buffer_.Width, buffer_.Height};
  if (clip) visible = visible.Intersect(clip->Box());

  double penX = x, penY = baseline;
  for (size_t i = 0; i < text.size(); ++i) {
    char32_t c = text[i];
    size_t units = 1;
    // A surrogate pair becomes one code point, so D800 DC00 gives 0x10000; a lone surrogate is
    // looked up as it is.
    if (!glyphIndices && c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
      c = 0x10000 + ((c - 0xD800) << 10) + (text[i + 1] - 0xDC00);
      units = 2;
    }
    // Advances are indexed by UTF-16 unit, so a pair takes both of its entries.
    double advance = advances[i] + (units == 2 ? advances[i + 1] : 0);  // a pair's advance may be split
    const int originX = static_cast<int>(std::lround(penX)), originY = static_cast<int>(std::lround(penY));
    // Offsetting by the rounded pen origin gives the visible pixels relative to the pen, as
    // RenderGlyph expects for a glyph it renders only in part.
    const TRect shown = visible.Offset(-originX, -originY);
    std::shared_ptr<const TGlyphImage> glyph;
    // In glyph-index mode each unit is a glyph number; otherwise only code points above 32 get a
    // glyph, so spaces and controls only move the pen.
    if (glyphIndices) {
      glyph = RenderGlyph(font, static_cast<unsigned>(c), sizeX, sizeY, escapement, mono, shown);
    } else if (c > 32) {
      // A character the font lacks comes from the fallback font that measured it; an
      // invisible formatting character it lacks is not drawn.
      const unsigned index = font.GlyphIndex(c);
      const bool invisible = index == 0 && IsInvisibleFormatting(c);
      const TRealizedFont* fallback = index == 0 && !invisible ? font.FallbackFont(c) : nullptr;
      if (fallback)
        glyph = RenderGlyph(*fallback, fallback->GlyphIndex(c), std::lround(fallback->EmPixelsX() * std::abs(ScaleX()) * 64),
                            std::lround(fallback->EmPixels() * std::abs(ScaleY()) * 64), escapement, mono, shown);
      else if (!invisible)
        glyph = RenderGlyph(font, index, sizeX, sizeY, escapement, mono, shown);
    }
    if (glyph) {
      int left = originX + glyph->Left;
      int top = originY - glyph->Top;
      for (int row = 0; row < glyph->Rows; ++row) {
        int py = top + row;
        const uint8_t* src = glyph->Coverage.data() + static_cast<size_t>(row) * static_cast<size_t>(glyph->Width);
        ForClippedSpan(py, left, left + glyph->Width, clip, [&](int a, int b) {
          uint32_t* dst = buffer_.Row(py);
          if (blend)
            BlendCoverage(dst + a, src + (a - left), b - a, color);
          else
            for (int px = a; px < b; ++px) {
              // Pixels under half coverage are skipped, and the rest take the raster operation at
              // full strength.
              if (src[px - left] < 128) continue;
              uint32_t d = dst[px] & 0xFFFFFF;
              dst[px] = mono ? ToMonochromePixel(ApplyRop2(rop2, color, d)) : ApplyRop2(rop2, color, d);
            }
        });
      }
    }
    // Screen y grows downward, so a counter-clockwise escapement moves the pen up by subtracting
    // the sine.
    penX += advance * cosA;
    penY -= advance * sinA;
    i += units - 1;
  }
}
