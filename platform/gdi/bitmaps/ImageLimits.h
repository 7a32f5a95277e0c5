// The size limit every image passes before its pixels are allocated: both sides positive
// and the pixel count within a budget, computed in 64 bits so no product can overflow.
#pragma once

#include <cstdint>

#include "platform/gdi/bitmaps/GraphicErrors.h"

// Default budget: 64 Mi pixels (256 MiB at 32 bits per pixel).
constexpr int64_t kDefaultImagePixelBudget = int64_t{64} * 1024 * 1024;
// No side may exceed this, whatever the budget.
constexpr int64_t kMaxImageSide = 1 << 20;

int64_t ImagePixelBudget();
// Lets tests and the fuzz targets lower (or raise) the budget; returns the previous one.
int64_t SetImagePixelBudget(int64_t pixels);
// The bytes a decoder may hold while it works, beside the rows it hands out (a progressive
// JPEG holds all of its coefficients): twice the bytes of the largest image, the budget at
// 32 bits per pixel; 512 MiB by default.
int64_t ImageWorkBudget();

// Raised for an image over the limits, with its size.
class EImageTooLarge : public EInvalidGraphic {
 public:
  EImageTooLarge(const String& message, int64_t width, int64_t height)
      : EInvalidGraphic(message), Width(width), Height(height) {}
  int64_t Width, Height;
};

// Whether an image of the size may be held whole: both sides positive and at most
// kMaxImageSide, and width * height within the budget.
bool ImageSizeAllowed(int64_t width, int64_t height);
// Raises EInvalidGraphic when width or height is not positive, and EImageTooLarge when a
// side exceeds kMaxImageSide or width * height exceeds the budget.
void CheckImageSize(int64_t width, int64_t height);
