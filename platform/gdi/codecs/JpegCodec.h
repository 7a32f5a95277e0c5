// JPEG through libjpeg-turbo.
#pragma once

#include <string>
#include <string_view>

#include "platform/gdi/bitmaps/DibImage.h"
#include "platform/gdi/codecs/PixelRows.h"
#include "platform/gdi/geometry/Geometry.h"

enum class TJpegColorSpace { Gray, RGB, CMYK, YCCK };

struct TJpegInfo {
  int width = 0;
  int height = 0;
  int components = 0;                    // 1, 3 or 4
  TJpegColorSpace colorSpace = TJpegColorSpace::RGB;
  bool adobeInverted = false;            // CMYK/YCCK written with an Adobe marker
  bool progressive = false;
  // The bytes libjpeg holds while it decodes, beside a few rows: all coefficients of a file
  // of more than one scan (a progressive one), which are read before the first row; 0 for
  // a file of one scan.
  int64_t workBytes = 0;
};

// Reads only the headers of a JPEG file. Raises EInvalidGraphic when they are broken.
TJpegInfo ReadJpegInfo(std::string_view file);

// Decodes a JPEG file: grey images become pf8bit with a grey ramp as colour table, colour
// images pf24bit. CMYK and YCCK are turned into RGB (R = C x K / 255 on the stored values
// of Adobe's inverted files, on 255 minus them otherwise). Raises EInvalidGraphic for a
// broken or truncated file and before allocating an image over the pixel budget.
TDibImage DecodeJpeg(std::string_view file, TJpegInfo* info = nullptr);

// The size of the picture decoded at eighths / 8 of its own (1 to 8), sides rounded up.
TSize ScaledJpegSize(const TJpegInfo& info, int eighths);
// Decodes a JPEG file at eighths / 8 of its size (libjpeg-turbo's scaled decoding, 1 to 8)
// row by row into `row`, opaque, CMYK and YCCK turned into RGB as DecodeJpeg does; at 8 the
// pixels are those of DecodeJpeg. No more than a few rows are held, besides the
// coefficients of a progressive file: one whose decoding would hold more than
// ImageWorkBudget raises EImageTooLarge before anything is decoded, a broken or truncated
// file EInvalidGraphic.
void DecodeJpegRows(std::string_view file, int eighths, const TPixelRowSink& row);

// Encodes an image as a baseline JPEG of quality 1..100 (clamped): grey when `grayscale`,
// else YCbCr colour.
std::string EncodeJpeg(const TDibImage& image, int quality, bool grayscale = false);
