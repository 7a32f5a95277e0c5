// PNG through libpng's simplified interface.
#pragma once

#include <string>
#include <string_view>

#include "platform/gdi/bitmaps/DibImage.h"
#include "platform/gdi/codecs/PixelRows.h"

struct TDecodedPng {
  TDibImage image;  // pf32bit with straight (not premultiplied) alpha, or pf24bit
  bool hasAlpha = false;
};

// Decodes a PNG file: images with an alpha channel or a transparent colour become pf32bit
// with alpha, all others pf24bit, or pf32bit with opaque alpha when `alwaysAlpha` (decoded
// so at once, without a picture in the other format first); 16-bit samples are reduced to
// 8, greys expanded to RGB. Raises EInvalidGraphic for a broken or truncated file and
// before allocating an image over the pixel budget.
TDecodedPng DecodePng(std::string_view file, bool alwaysAlpha = false);

struct TPngInfo {
  int width = 0;
  int height = 0;
  bool hasAlpha = false;  // an alpha channel or a transparent colour
  bool interlaced = false;
};

// Reads only the header of a PNG file, whatever size it gives. Raises EInvalidGraphic when
// it is broken.
TPngInfo ReadPngInfo(std::string_view file);

// Decodes a PNG file row by row into `row`: the pixels DecodePng(file, true) gives, holding
// no more than a row. Raises EInvalidGraphic for a broken or truncated file, one with a
// side longer than kMaxImageSide, and an interlaced one, whose rows are whole only once its
// last pass is read.
void DecodePngRows(std::string_view file, const TPixelRowSink& row);

// Encodes an image as PNG: RGBA when `withAlpha` (the image is then taken as 32-bit with
// straight alpha), RGB otherwise.
std::string EncodePng(const TDibImage& image, bool withAlpha);
