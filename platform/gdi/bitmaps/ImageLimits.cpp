/*
 * Keeps the process-wide pixel budget in an atomic, so it can be read and replaced without a lock,
 * and checks image sizes against it and kMaxImageSide.
 */
#include "platform/gdi/bitmaps/ImageLimits.h"

#include <atomic>

#include "platform/rtl/Unicode.h"

namespace {
std::atomic<int64_t> g_budget{kDefaultImagePixelBudget};
}

int64_t ImagePixelBudget() { return g_budget.load(); }

int64_t SetImagePixelBudget(int64_t pixels) { return g_budget.exchange(pixels); }

// Eight bytes for each budget pixel; by default that is 64 Mi * 8 = 512 MiB.
int64_t ImageWorkBudget() { return ImagePixelBudget() * 8; }

bool ImageSizeAllowed(int64_t width, int64_t height) {
  // The side checks come before the product and short-circuit it, so width * height is at most
  // 2^40 and cannot overflow.
  return width > 0 && height > 0 && width <= kMaxImageSide && height <= kMaxImageSide &&
         width * height <= ImagePixelBudget();
}

void CheckImageSize(int64_t width, int64_t height) {
  // A side that is not positive raises the invalid-size error, not EImageTooLarge.
  if (width <= 0 || height <= 0)
    throw EInvalidGraphic(S("Ungültige Bildgröße ") + Utf8ToString(std::to_string(width)) + S(" x ") +
                          Utf8ToString(std::to_string(height)));
  if (!ImageSizeAllowed(width, height))
    throw EImageTooLarge(S("Bild zu groß: ") + Utf8ToString(std::to_string(width)) + S(" x ") +
                             Utf8ToString(std::to_string(height)) + S(" Pixel"),
                         width, height);
}
