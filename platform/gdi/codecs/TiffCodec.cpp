/*
 * Decodes and encodes TIFF images entirely in memory. It hands libtiff client callbacks over a
 * TMemoryFile, which holds the bytes, a position and the first error libtiff reports. Decoding
 * lets libtiff's RGBA interface render the image into a 32-bit raster, then copies that into a
 * pf32bit or pf24bit TDibImage, undoing premultiplication where the file declares associated
 * alpha. Encoding converts the source to pf24bit and writes it scanline by scanline, either as RGB
 * or, for the CCITT compressions, as 1-bit black and white. Either direction raises with the
 * captured libtiff message on failure.
 */
#include "platform/gdi/codecs/TiffCodec.h"

#include <tiffio.h>

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <vector>

#include "platform/gdi/bitmaps/GraphicErrors.h"
#include "platform/gdi/bitmaps/ImageLimits.h"
#include "platform/gdi/bitmaps/PixelConversion.h"
#include "platform/rtl/Unicode.h"

namespace {

// A file in memory that libtiff reads from and writes to.
struct TMemoryFile {
  // The whole file. Reads copy out of it and writes grow it, so a write after a seek past the end
  // leaves zero bytes in the gap.
  std::string data;
  // The offset of the next read or write; SeekProc may set it past the end of data.
  toff_t pos = 0;
  // Holds only the first error libtiff reports; FailTiff and FailTiffEncoding put it into their
  // exception text.
  std::string lastError;
};

// Copies at most size bytes from pos and advances it, returning 0 at or past the end. E.g. with 10
// bytes, pos 8 and size 4, it copies and returns 2.
tmsize_t ReadProc(thandle_t h, void* buf, tmsize_t size) {
  auto* f = static_cast<TMemoryFile*>(h);
  if (size <= 0 || f->pos >= f->data.size()) return 0;
  size_t n = std::min<size_t>(size_t(size), f->data.size() - size_t(f->pos));
  std::memcpy(buf, f->data.data() + f->pos, n);
  f->pos += n;
  return tmsize_t(n);
}

// Overwrites bytes at pos and extends data when the write reaches beyond it; a positive size is
// always reported as fully written.
tmsize_t WriteProc(thandle_t h, void* buf, tmsize_t size) {
  auto* f = static_cast<TMemoryFile*>(h);
  if (size <= 0) return 0;
  size_t end = size_t(f->pos) + size_t(size);
  if (end > f->data.size()) f->data.resize(end);
  std::memcpy(f->data.data() + f->pos, buf, size_t(size));
  f->pos = end;
  return size;
}

toff_t SeekProc(thandle_t h, toff_t offset, int whence) {
  auto* f = static_cast<TMemoryFile*>(h);
  // Any whence other than SEEK_CUR or SEEK_END counts from the start.
  int64_t base = whence == SEEK_CUR ? int64_t(f->pos) : whence == SEEK_END ? int64_t(f->data.size()) : 0;
  int64_t target = base + int64_t(offset);
  // A target before the start fails and leaves pos unchanged.
  if (target < 0) return toff_t(-1);
  f->pos = toff_t(target);
  return f->pos;
}

// The handle owns nothing, so closing does nothing; the TMemoryFile belongs to the caller.
int CloseProc(thandle_t) { return 0; }
toff_t SizeProc(thandle_t h) { return static_cast<TMemoryFile*>(h)->data.size(); }
// libtiff reads a file opened for reading through this "mapping" of the bytes in memory. Its
// other read path mistakes the size of uncompressed tiles (libtiff 4.5: "Invalid tile byte
// count") and would copy every strip and tile once more.
int MapProc(thandle_t h, void** base, toff_t* size) {
  // The pointer into data stays valid only while the string is not resized or destroyed.
  auto* f = static_cast<TMemoryFile*>(h);
  *base = f->data.data();
  *size = f->data.size();
  return 1;
}
void UnmapProc(thandle_t, void*, toff_t) {}

// Gets the TMemoryFile registered in Open as user data and records "module: text", cutting text
// beyond the 512-byte buffer. Returning 1 keeps the message from libtiff's global handler.
int OnTiffError(TIFF*, void* user, const char* module, const char* fmt, va_list ap) {
  char text[512];
  vsnprintf(text, sizeof text, fmt, ap);
  auto* f = static_cast<TMemoryFile*>(user);
  if (f->lastError.empty()) f->lastError = std::string(module ? module : "") + ": " + text;
  return 1;
}

// Warnings are dropped. Returning 1 keeps them from libtiff's global handler as well.
int OnWarning(TIFF*, void*, const char*, const char*, va_list) { return 1; }

// Closes the TIFF on scope exit, also when a failure throws, so no libtiff handle is left open.
struct TTiffHandle {
  TIFF* tif = nullptr;
  ~TTiffHandle() {
    if (tif) TIFFClose(tif);
  }
};

// The options only configure this one call and are freed after it. Both handlers get the same
// TMemoryFile, so errors raised while opening already land in lastError.
TIFF* Open(TMemoryFile& file, const char* mode) {
  TIFFOpenOptions* options = TIFFOpenOptionsAlloc();
  TIFFOpenOptionsSetErrorHandlerExtR(options, OnTiffError, &file);
  TIFFOpenOptionsSetWarningHandlerExtR(options, OnWarning, &file);
  // A few corrupt header bytes can make libtiff ask for gigabytes of strip buffer. No
  // buffer of an image within the pixel budget needs more than 16 bytes per pixel (four
  // 32-bit samples), so libtiff may allocate no more at once.
  TIFFOpenOptionsSetMaxSingleMemAlloc(options, tmsize_t(ImagePixelBudget() * 16));
  TIFF* tif = TIFFClientOpenExt("memory", mode, &file, ReadProc, WriteProc, SeekProc, CloseProc, SizeProc, MapProc,
                                UnmapProc, options);
  TIFFOpenOptionsFree(options);
  return tif;
}

[[noreturn]] void FailTiff(const TMemoryFile& file) {
  throw EInvalidGraphic(S("TIFF-Bild ist fehlerhaft: ") + Utf8ToString(file.lastError));
}

[[noreturn]] void FailTiffEncoding(const TMemoryFile& file) {
  throw EInvalidGraphicOperation(S("TIFF-Kodierung fehlgeschlagen: ") + Utf8ToString(file.lastError));
}

// Deflate breaks out to the final return, which also covers any value outside the enumeration.
uint16_t CompressionTag(TTiffCompression compression) {
  switch (compression) {
    case TTiffCompression::Lzw: return COMPRESSION_LZW;
    case TTiffCompression::PackBits: return COMPRESSION_PACKBITS;
    case TTiffCompression::None: return COMPRESSION_NONE;
    case TTiffCompression::CcittGroup3: return COMPRESSION_CCITTFAX3;
    case TTiffCompression::CcittGroup4: return COMPRESSION_CCITTFAX4;
    case TTiffCompression::Deflate: break;
  }
  return COMPRESSION_ADOBE_DEFLATE;
}

// One row of a 24-bit image: RGB samples, or in black and white 1 bit per pixel, 0 for black.
void PackRow(const TDibImage& pixels, int y, bool bilevel, std::vector<uint8_t>& row) {
  const uint8_t* p = pixels.ScanLine(y);
  // Cleared first because the bilevel branch only sets bits for light pixels, leaving dark ones 0.
  std::fill(row.begin(), row.end(), 0);
  for (int x = 0; x < pixels.Width(); ++x) {
    uint8_t b = p[3 * x], g = p[3 * x + 1], r = p[3 * x + 2];
    if (bilevel) {
      // Luma weights times 1000, with white from luma 128 up. E.g. pure red gives 299 * 255 =
      // 76245, below 128000, so it becomes black. Pixel 0 takes bit 0x80.
      if (299 * r + 587 * g + 114 * b >= 128 * 1000) row[size_t(x / 8)] |= uint8_t(0x80 >> (x % 8));
    } else {
      row[3 * size_t(x)] = r;
      row[3 * size_t(x) + 1] = g;
      row[3 * size_t(x) + 2] = b;
    }
  }
}

}  // namespace

TDecodedTiff DecodeTiff(std::string_view bytes) {
  TMemoryFile file;
  file.data = std::string(bytes);
  // Declared after file, so the handle is destroyed, and TIFFClose runs, while the bytes it reads
  // still exist.
  TTiffHandle h;
  h.tif = Open(file, "r");
  if (!h.tif) FailTiff(file);
  uint32_t width = 0, height = 0;
  TIFFGetField(h.tif, TIFFTAG_IMAGEWIDTH, &width);
  TIFFGetField(h.tif, TIFFTAG_IMAGELENGTH, &height);
  // The header's size is checked before any pixel buffer of that size is allocated.
  CheckImageSize(width, height);
  char message[1024] = {};
  TIFFRGBAImage rgba{};
  // TIFFRGBAImageOK and TIFFRGBAImageBegin write their reason into message, which then replaces
  // any captured error. The 1 makes reading stop at the first error.
  if (!TIFFRGBAImageOK(h.tif, message) || !TIFFRGBAImageBegin(&rgba, h.tif, 1, message)) {
    file.lastError = message;
    FailTiff(file);
  }
  // Rows come top-down to match the DIB's scanlines; libtiff's default raster order runs
  // bottom-up.
  rgba.req_orientation = ORIENTATION_TOPLEFT;
  TDecodedTiff result;
  // libtiff takes a fourth sample for alpha even when the file leaves its meaning open.
  result.hasAlpha = rgba.alpha != 0;
  // Samples are divided by alpha only where the file says they are premultiplied.
  uint16_t extraCount = 0;
  uint16_t* extraTypes = nullptr;
  bool associated = TIFFGetField(h.tif, TIFFTAG_EXTRASAMPLES, &extraCount, &extraTypes) == 1 && extraCount > 0 &&
                    extraTypes[0] == EXTRASAMPLE_ASSOCALPHA;
  // One packed word per pixel, unpacked below with TIFFGetR, TIFFGetG, TIFFGetB and TIFFGetA.
  std::vector<uint32_t> raster(size_t(width) * height);
  bool ok = TIFFRGBAImageGet(&rgba, raster.data(), width, height) != 0;
  // Ended before ok is checked, so the RGBA state is released on both paths.
  TIFFRGBAImageEnd(&rgba);
  if (!ok) FailTiff(file);
  result.image = TDibImage(int(width), int(height), result.hasAlpha ? pf32bit : pf24bit);
  for (uint32_t y = 0; y < height; ++y) {
    uint8_t* row = result.image.ScanLine(int(y));
    const uint32_t* src = raster.data() + size_t(y) * width;
    for (uint32_t x = 0; x < width; ++x) {
      uint32_t p = src[x];
      unsigned r = TIFFGetR(p), g = TIFFGetG(p), b = TIFFGetB(p), a = TIFFGetA(p);
      // Undoes premultiplication with rounding, skipping a = 0 and a = 255. E.g. r = 64, a = 128:
      // (16320 + 64) / 128 = 128. Values above 255 from inconsistent data are clamped.
      if (associated && a != 0 && a != 255) {
        r = std::min(255u, (r * 255 + a / 2) / a);
        g = std::min(255u, (g * 255 + a / 2) / a);
        b = std::min(255u, (b * 255 + a / 2) / a);
      }
      if (result.hasAlpha) {
        uint8_t* q = row + 4 * size_t(x);
        q[0] = uint8_t(b), q[1] = uint8_t(g), q[2] = uint8_t(r), q[3] = uint8_t(a);
      } else {
        uint8_t* q = row + 3 * size_t(x);
        q[0] = uint8_t(b), q[1] = uint8_t(g), q[2] = uint8_t(r);
      }
    }
  }
  return result;
}

std::string EncodeTiff(const TDibImage& source, TTiffCompression compression, int dpi) {
  if (source.Empty()) throw EInvalidGraphicOperation(S("Leeres Bild kann nicht gespeichert werden"));
  // Every source becomes pf24bit, so alpha is never written.
  TDibImage pixels = ConvertPixelFormat(source, pf24bit);
  const bool bilevel = compression == TTiffCompression::CcittGroup3 || compression == TTiffCompression::CcittGroup4;
  TMemoryFile file;
  bool ok = true;
  {
    // The handle lives in this inner scope so that TIFFClose runs before file.data is returned or
    // a failure is raised.
    TTiffHandle h;
    h.tif = Open(file, "w");
    if (!h.tif) FailTiffEncoding(file);
    uint32_t width = uint32_t(pixels.Width()), height = uint32_t(pixels.Height());
    TIFFSetField(h.tif, TIFFTAG_IMAGEWIDTH, width);
    TIFFSetField(h.tif, TIFFTAG_IMAGELENGTH, height);
    TIFFSetField(h.tif, TIFFTAG_SAMPLESPERPIXEL, bilevel ? 1 : 3);
    TIFFSetField(h.tif, TIFFTAG_BITSPERSAMPLE, bilevel ? 1 : 8);
    TIFFSetField(h.tif, TIFFTAG_PHOTOMETRIC, bilevel ? PHOTOMETRIC_MINISBLACK : PHOTOMETRIC_RGB);
    TIFFSetField(h.tif, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
    TIFFSetField(h.tif, TIFFTAG_ORIENTATION, ORIENTATION_TOPLEFT);
    TIFFSetField(h.tif, TIFFTAG_COMPRESSION, CompressionTag(compression));
    // A dpi of zero or less writes no resolution tags.
    if (dpi > 0) {
      TIFFSetField(h.tif, TIFFTAG_XRESOLUTION, float(dpi));
      TIFFSetField(h.tif, TIFFTAG_YRESOLUTION, float(dpi));
      TIFFSetField(h.tif, TIFFTAG_RESOLUTIONUNIT, RESUNIT_INCH);
    }
    // Set after width, samples and bits, since libtiff derives the strip size from the tags
    // already set.
    TIFFSetField(h.tif, TIFFTAG_ROWSPERSTRIP, TIFFDefaultStripSize(h.tif, 0));
    // Bilevel rows round up to whole bytes: a width of 10 needs 2.
    std::vector<uint8_t> row(bilevel ? (width + 7) / 8 : size_t(width) * 3);
    for (uint32_t y = 0; ok && y < height; ++y) {
      PackRow(pixels, int(y), bilevel, row);
      // The loop stops at the first row libtiff fails to write.
      ok = TIFFWriteScanline(h.tif, row.data(), y, 0) >= 0;
    }
    // Flushing writes the remaining data, so a failure there is reported as well.
    ok = ok && TIFFFlush(h.tif) != 0;
  }
  if (!ok) FailTiffEncoding(file);
  return file.data;
}
