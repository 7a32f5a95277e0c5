/*
 * Reads JPEG headers, decodes whole images or scaled rows, and encodes images, all through
 * libjpeg. Each run's state lives in a TDecompress or TCompress struct whose destructor releases
 * it. Every helper that drives libjpeg arms setjmp first and returns false when the error handler
 * jumps back; its public caller then throws with the formatted message. Decoding runs
 * StartDecompress (header, output colour space), then ReadPixels into a DIB or ReadPixelRows into
 * a sink. CMYK and YCCK arrive as CMYK and are converted pixel by pixel. Encoding first makes a
 * 24-bit or grey 8-bit image, then writes into a buffer that libjpeg allocates.
 */
#include "platform/gdi/codecs/JpegCodec.h"

#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include <jpeglib.h>
#include <jerror.h>

#include "platform/gdi/bitmaps/GraphicErrors.h"
#include "platform/gdi/bitmaps/ImageLimits.h"
#include "platform/gdi/bitmaps/PixelConversion.h"
#include "platform/rtl/Unicode.h"

namespace {

// libjpeg reports errors through a callback that must not return: it jumps back to the
// function that started the work, which then raises (no C++ exception crosses libjpeg).
struct TJpegError {
  // mgr must stay first: OnJpegError casts cinfo->err, which points at mgr, back to the whole
  // struct.
  jpeg_error_mgr mgr{};
  jmp_buf jump{};
  // Filled by OnJpegError just before the jump, so the throwing caller can still read it.
  char message[JMSG_LENGTH_MAX] = {};
};

void OnJpegError(j_common_ptr cinfo) {
  auto* err = reinterpret_cast<TJpegError*>(cinfo->err);
  cinfo->err->format_message(cinfo, err->message);
  // Jumps to the setjmp armed most recently in the helper that made the failing libjpeg call.
  longjmp(err->jump, 1);
}

void OnMessage(j_common_ptr cinfo, int level) {
  // A file that ends early only draws a warning from libjpeg (the rest is filled grey);
  // here it is an error like any other broken file.
  if (level < 0 && cinfo->err->msg_code == JWRN_JPEG_EOF) OnJpegError(cinfo);
}

void InstallErrorHandler(TJpegError& err) {
  jpeg_std_error(&err.mgr);
  err.mgr.error_exit = OnJpegError;
  err.mgr.emit_message = OnMessage;
}

[[noreturn]] void FailJpeg(const TJpegError& err) {
  throw EInvalidGraphic(S("JPEG-Bild ist fehlerhaft: ") + Utf8ToString(err.message));
}

// The coefficient arrays libjpeg allocates for a file of several scans: each component's
// blocks, rounded up to whole groups of its sampling factors, at 64 coefficients of 2 bytes.
int64_t CoefficientBytes(jpeg_decompress_struct& c) {
  // A single-scan file is decoded a few rows at a time, so it needs no coefficient arrays and this
  // returns 0.
  if (!jpeg_has_multiple_scans(&c)) return 0;
  int64_t bytes = 0;
  for (int i = 0; i < c.num_components; ++i) {
    const jpeg_component_info& component = c.comp_info[i];
    // For example, a component of 13 by 7 blocks with factors 2 and 2 rounds up to 14 by 8, and 14
    // x 8 x 128 bytes gives 14336.
    const auto roundUp = [](int64_t n, int64_t unit) { return (n + unit - 1) / unit * unit; };
    bytes += roundUp(component.width_in_blocks, component.h_samp_factor) *
             roundUp(component.height_in_blocks, component.v_samp_factor) * int64_t{sizeof(JBLOCK)};
  }
  return bytes;
}

TJpegInfo InfoOf(jpeg_decompress_struct& c) {
  TJpegInfo info;
  info.width = int(c.image_width);
  info.height = int(c.image_height);
  info.components = c.num_components;
  switch (c.jpeg_color_space) {
    case JCS_GRAYSCALE: info.colorSpace = TJpegColorSpace::Gray; break;
    case JCS_CMYK: info.colorSpace = TJpegColorSpace::CMYK; break;
    case JCS_YCCK: info.colorSpace = TJpegColorSpace::YCCK; break;
    // RGB, YCbCr and any other space are all reported as RGB.
    default: info.colorSpace = TJpegColorSpace::RGB; break;
  }
  info.adobeInverted = c.saw_Adobe_marker && (c.jpeg_color_space == JCS_CMYK || c.jpeg_color_space == JCS_YCCK);
  info.progressive = c.progressive_mode;
  info.workBytes = CoefficientBytes(c);
  return info;
}

// State of one decompression, freed on every way out. Kept out of the function with
// setjmp so no local needing destruction lives across the jump.
struct TDecompress {
  jpeg_decompress_struct c{};
  TJpegError err;
  bool created = false;
  std::vector<uint8_t> cmykRow;
  std::vector<uint32_t> pixelRow;
  ~TDecompress() {
    if (created) jpeg_destroy_decompress(&c);
  }
};

bool StartDecompress(TDecompress& d, std::string_view file, bool headerOnly, TJpegInfo& info) {
  d.c.err = &d.err.mgr;
  InstallErrorHandler(d.err);
  // Nonzero only when libjpeg jumps back here after an error, with the message already filled in.
  if (setjmp(d.err.jump)) return false;
  jpeg_create_decompress(&d.c);
  // Set right after creation, so the destructor destroys only a struct that exists.
  d.created = true;
  // The source points into file, so file must outlive d.
  jpeg_mem_src(&d.c, reinterpret_cast<const unsigned char*>(file.data()), static_cast<unsigned long>(file.size()));
  // TRUE makes a file that holds only tables an error.
  jpeg_read_header(&d.c, TRUE);
  info = InfoOf(d.c);
  if (headerOnly) return true;
  switch (d.c.jpeg_color_space) {
    case JCS_GRAYSCALE: d.c.out_color_space = JCS_GRAYSCALE; break;
    case JCS_CMYK:
    // libjpeg turns YCCK into CMYK; CmykToRgb then handles both the same way.
    case JCS_YCCK: d.c.out_color_space = JCS_CMYK; break;
    // BGR is the byte order of a 24-bit DIB row, so rows can be decoded straight into the image.
    default: d.c.out_color_space = JCS_EXT_BGR; break;
  }
  return true;
}

// A CMYK pixel as libjpeg gives it, as 0x00RRGGBB: R = C x K / 255 on the stored values of
// Adobe's inverted files, on 255 minus them otherwise.
uint32_t CmykToRgb(const uint8_t* p, bool adobeInverted) {
  unsigned c = p[0], m = p[1], y = p[2], k = p[3];
  if (!adobeInverted) {
    c = 255 - c;
    m = 255 - m;
    y = 255 - y;
    k = 255 - k;
  }
  // Values are rounded to nearest by adding 127. For example, stored values of C=0, M=255, Y=255,
  // K=0 in a non-inverted file become 255, 0, 0, 255, which gives 0x00FF0000 (red).
  return (c * k + 127) / 255 << 16 | (m * k + 127) / 255 << 8 | (y * k + 127) / 255;
}

bool ReadPixels(TDecompress& d, const TJpegInfo& info, TDibImage& image) {
  // Arms a new jump target, because the one set in StartDecompress belongs to a call that has
  // already returned.
  if (setjmp(d.err.jump)) return false;
  jpeg_start_decompress(&d.c);
  bool cmyk = d.c.out_color_space == JCS_CMYK;
  // A CMYK row is decoded into a side buffer of 4 bytes per pixel, then converted into the DIB
  // row.
  if (cmyk) d.cmykRow.resize(size_t(d.c.output_width) * 4);
  while (d.c.output_scanline < d.c.output_height) {
    // output_scanline is the index of the next row, read before jpeg_read_scanlines advances it.
    uint8_t* row = image.ScanLine(int(d.c.output_scanline));
    JSAMPROW target = cmyk ? d.cmykRow.data() : row;
    jpeg_read_scanlines(&d.c, &target, 1);
    if (!cmyk) continue;
    for (JDIMENSION x = 0; x < d.c.output_width; ++x) {
      const uint32_t rgb = CmykToRgb(d.cmykRow.data() + 4 * size_t(x), info.adobeInverted);
      // Written blue, green, red, the byte order of a 24-bit DIB.
      row[3 * x + 0] = uint8_t(rgb);
      row[3 * x + 1] = uint8_t(rgb >> 8);
      row[3 * x + 2] = uint8_t(rgb >> 16);
    }
  }
  jpeg_finish_decompress(&d.c);
  return true;
}

// The rows of a decompression set up for 32-bit output (or CMYK), one at a time into `row`.
bool ReadPixelRows(TDecompress& d, const TJpegInfo& info, const TPixelRowSink& row) {
  if (setjmp(d.err.jump)) return false;
  jpeg_start_decompress(&d.c);
  const bool cmyk = d.c.out_color_space == JCS_CMYK;
  // Non-CMYK output goes straight into this buffer, so the caller must first have chosen a 4-byte
  // output such as JCS_EXT_BGRA.
  d.pixelRow.resize(d.c.output_width);
  if (cmyk) d.cmykRow.resize(size_t(d.c.output_width) * 4);
  while (d.c.output_scanline < d.c.output_height) {
    JSAMPROW target = cmyk ? d.cmykRow.data() : reinterpret_cast<JSAMPROW>(d.pixelRow.data());
    jpeg_read_scanlines(&d.c, &target, 1);
    if (cmyk)
      for (JDIMENSION x = 0; x < d.c.output_width; ++x)
        d.pixelRow[x] = 0xFF000000u | CmykToRgb(d.cmykRow.data() + 4 * size_t(x), info.adobeInverted);
    // The buffer is reused for the next row, so the sink sees each row only during this call.
    row(d.pixelRow.data());
  }
  jpeg_finish_decompress(&d.c);
  return true;
}

struct TCompress {
  jpeg_compress_struct c{};
  TJpegError err;
  bool created = false;
  // jpeg_mem_dest allocates and grows this buffer, and it is released here with free.
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  ~TCompress() {
    if (created) jpeg_destroy_compress(&c);
    free(buffer);
  }
};

bool Compress(TCompress& w, const TDibImage& pixels, int quality, bool grayscale) {
  w.c.err = &w.err.mgr;
  InstallErrorHandler(w.err);
  if (setjmp(w.err.jump)) return false;
  jpeg_create_compress(&w.c);
  w.created = true;
  jpeg_mem_dest(&w.c, &w.buffer, &w.size);
  w.c.image_width = JDIMENSION(pixels.Width());
  w.c.image_height = JDIMENSION(pixels.Height());
  // Grey input is one byte per pixel; colour is three bytes in DIB order.
  w.c.input_components = grayscale ? 1 : 3;
  w.c.in_color_space = grayscale ? JCS_GRAYSCALE : JCS_EXT_BGR;
  jpeg_set_defaults(&w.c);
  // TRUE limits the quantisation tables to values a baseline decoder accepts.
  jpeg_set_quality(&w.c, quality, TRUE);
  jpeg_start_compress(&w.c, TRUE);
  while (w.c.next_scanline < w.c.image_height) {
    // The const_cast is only there because libjpeg's row type is non-const; the rows are only
    // read.
    JSAMPROW row = const_cast<uint8_t*>(pixels.ScanLine(int(w.c.next_scanline)));
    jpeg_write_scanlines(&w.c, &row, 1);
  }
  jpeg_finish_compress(&w.c);
  return true;
}

std::vector<TRGBQuad> GreyRamp() {
  std::vector<TRGBQuad> ramp;
  for (int i = 0; i < 256; ++i) ramp.push_back(TRGBQuad{uint8_t(i), uint8_t(i), uint8_t(i), 0});
  return ramp;
}

TDibImage GreyImage(const TDibImage& source) {
  TDibImage grey(source.Width(), source.Height(), pf8bit);
  grey.SetPalette(GreyRamp());
  for (int y = 0; y < source.Height(); ++y)
    for (int x = 0; x < source.Width(); ++x) {
      uint32_t rgb = source.GetRgb(x, y);
      unsigned r = rgb >> 16 & 0xFF, g = rgb >> 8 & 0xFF, b = rgb & 0xFF;
      // Luminance weights of 0.299, 0.587 and 0.114, plus 500 to round. For example, pure red 255
      // gives (76245 + 500) / 1000 = 76.
      grey.SetIndex(x, y, int((r * 299 + g * 587 + b * 114 + 500) / 1000));
    }
  return grey;
}

}  // namespace

TJpegInfo ReadJpegInfo(std::string_view file) {
  TDecompress d;
  TJpegInfo info;
  // With headerOnly, no output colour space is set and no pixels are read.
  if (!StartDecompress(d, file, true, info)) FailJpeg(d.err);
  return info;
}

TDibImage DecodeJpeg(std::string_view file, TJpegInfo* infoOut) {
  TDecompress d;
  TJpegInfo info;
  if (!StartDecompress(d, file, false, info)) FailJpeg(d.err);
  // The size is checked before the image is allocated.
  CheckImageSize(info.width, info.height);
  TDibImage image(info.width, info.height, info.colorSpace == TJpegColorSpace::Gray ? pf8bit : pf24bit);
  if (info.colorSpace == TJpegColorSpace::Gray) image.SetPalette(GreyRamp());
  // FailJpeg throws, and d's destructor then frees libjpeg's state.
  if (!ReadPixels(d, info, image)) FailJpeg(d.err);
  if (infoOut) *infoOut = info;
  return image;
}

TSize ScaledJpegSize(const TJpegInfo& info, int eighths) {
  // Each side rounds up. For example, width 1001 at 3 eighths gives (3003 + 7) / 8 = 376.
  return {int((int64_t{info.width} * eighths + 7) / 8), int((int64_t{info.height} * eighths + 7) / 8)};
}

void DecodeJpegRows(std::string_view file, int eighths, const TPixelRowSink& row) {
  TDecompress d;
  TJpegInfo info;
  if (!StartDecompress(d, file, false, info)) FailJpeg(d.err);
  // The budget is checked after the header and before any coefficient is read; >> 20 reports whole
  // MiB, rounded down.
  if (info.workBytes > ImageWorkBudget())
    throw EImageTooLarge(S("JPEG-Bild braucht zum Dekodieren ") + Utf8ToString(std::to_string(info.workBytes >> 20)) +
                             S(" MB"),
                         info.width, info.height);
  // Clamped to 1..8, so 0 acts as 1 and 12 acts as 8.
  d.c.scale_num = unsigned(eighths < 1 ? 1 : eighths > 8 ? 8 : eighths);
  d.c.scale_denom = 8;
  // Grey and colour files both come as 32-bit pixels with an opaque alpha byte.
  if (d.c.out_color_space != JCS_CMYK) d.c.out_color_space = JCS_EXT_BGRA;
  if (!ReadPixelRows(d, info, row)) FailJpeg(d.err);
}

std::string EncodeJpeg(const TDibImage& source, int quality, bool grayscale) {
  if (source.Empty()) throw EInvalidGraphicOperation(S("Leeres Bild kann nicht gespeichert werden"));
  // Clamped, so 0 becomes 1 and 150 becomes 100.
  quality = quality < 1 ? 1 : quality > 100 ? 100 : quality;
  TDibImage pixels = grayscale ? GreyImage(source) : ConvertPixelFormat(source, pf24bit);
  TCompress w;
  if (!Compress(w, pixels, quality, grayscale))
    throw EInvalidGraphicOperation(S("JPEG-Kodierung fehlgeschlagen: ") + Utf8ToString(w.err.message));
  // The bytes are copied out, and w's destructor frees libjpeg's buffer on return.
  return std::string(reinterpret_cast<const char*>(w.buffer), w.size);
}
