#include "platform/gdi/codecs/PngCodec.h"

#include <png.h>

#include <csetjmp>
#include <cstring>
#include <vector>

#include "platform/gdi/bitmaps/GraphicErrors.h"
#include "platform/gdi/bitmaps/ImageLimits.h"
#include "platform/gdi/bitmaps/PixelConversion.h"
#include "platform/rtl/Unicode.h"

namespace {

// Frees libpng's state on every way out.
struct TPngImageGuard {
  png_image image{};
  TPngImageGuard() { image.version = PNG_IMAGE_VERSION; }
  ~TPngImageGuard() { png_image_free(&image); }
};

[[noreturn]] void FailPng(const png_image& image) {
  throw EInvalidGraphic(S("PNG-Bild ist fehlerhaft: ") + Utf8ToString(image.message));
}

// libpng allocates a chunk's buffer at the length its header claims before reading it, so a
// few corrupt bytes could make it ask for up to 2 GiB. No chunk can be longer than the rest
// of the file: the chunk headers are walked first and such a file is refused.
void CheckChunkLengths(std::string_view file) {
  auto p = reinterpret_cast<const uint8_t*>(file.data());
  size_t pos = 8;  // behind the signature
  while (file.size() >= 8 && pos <= file.size() - 8) {
    uint64_t length = uint64_t(p[pos]) << 24 | uint64_t(p[pos + 1]) << 16 | uint64_t(p[pos + 2]) << 8 | p[pos + 3];
    if (length > file.size() - pos - 8) throw EInvalidGraphic(S("PNG-Bild ist unvollständig"));
    bool end = file.substr(pos + 4, 4) == "IEND";
    pos += 12 + size_t(length);  // length, type, data, CRC
    if (end) break;
  }
}

// One read through libpng's row interface from memory, freed on every way out. libpng
// reports errors through a callback that must not return: it jumps back to the function
// that started the work, which then raises (no C++ exception crosses libpng).
struct TPngRowReader {
  png_structp png = nullptr;
  png_infop info = nullptr;
  std::string_view file;
  size_t position = 0;
  char message[200] = {};
  std::vector<uint32_t> row;
  ~TPngRowReader() { png_destroy_read_struct(&png, info ? &info : nullptr, nullptr); }
};

void OnPngRowError(png_structp png, png_const_charp text) {
  auto* reader = static_cast<TPngRowReader*>(png_get_error_ptr(png));
  std::strncpy(reader->message, text, sizeof reader->message - 1);
  png_longjmp(png, 1);
}

void OnPngRowWarning(png_structp, png_const_charp) {}

void ReadPngBytes(png_structp png, png_bytep out, size_t length) {
  auto* reader = static_cast<TPngRowReader*>(png_get_io_ptr(png));
  if (length > reader->file.size() - reader->position) png_error(png, "Read Error: file truncated");
  std::memcpy(out, reader->file.data() + reader->position, length);
  reader->position += length;
}

// Reads the header; a side longer than maxSide is an error.
bool StartPngRows(TPngRowReader& r, png_uint_32 maxSide) {
  r.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &r, OnPngRowError, OnPngRowWarning);
  if (!r.png) return false;
  if (setjmp(png_jmpbuf(r.png))) return false;
  r.info = png_create_info_struct(r.png);
  if (!r.info) png_error(r.png, "out of memory");
  png_set_user_limits(r.png, maxSide, maxSide);
  png_set_read_fn(r.png, &r, ReadPngBytes);
  png_set_benign_errors(r.png, 1);
  png_read_info(r.png, r.info);
  return true;
}

TPngInfo PngInfoOf(const TPngRowReader& r) {
  TPngInfo info;
  info.width = int(png_get_image_width(r.png, r.info));
  info.height = int(png_get_image_height(r.png, r.info));
  const int colorType = png_get_color_type(r.png, r.info);
  info.hasAlpha = (colorType & PNG_COLOR_MASK_ALPHA) != 0 || png_get_valid(r.png, r.info, PNG_INFO_tRNS) != 0;
  info.interlaced = png_get_interlace_type(r.png, r.info) != PNG_INTERLACE_NONE;
  return info;
}

// The transformations libpng's simplified interface sets up for 8-bit BGRA (its
// png_image_read_direct), so that the rows hold the pixels of DecodePng: palettes and
// transparent colours expanded, greys made RGB, 16-bit samples taken as linear (unless the
// file says otherwise) and scaled to 8-bit sRGB, an opaque alpha added where there is none.
bool ReadPngRows(TPngRowReader& r, const TPixelRowSink& sink) {
  if (setjmp(png_jmpbuf(r.png))) return false;
  const int colorType = png_get_color_type(r.png, r.info);
  const bool sixteenBits = png_get_bit_depth(r.png, r.info) == 16;
  const bool hasAlpha = (colorType & PNG_COLOR_MASK_ALPHA) != 0 || png_get_valid(r.png, r.info, PNG_INFO_tRNS) != 0;
  png_set_expand(r.png);
  if ((colorType & PNG_COLOR_MASK_COLOR) == 0) png_set_gray_to_rgb(r.png);
  png_set_alpha_mode_fixed(r.png, PNG_ALPHA_PNG, sixteenBits ? PNG_GAMMA_LINEAR : PNG_DEFAULT_sRGB);
  if (sixteenBits) png_set_scale_16(r.png);
  if (!hasAlpha) png_set_add_alpha(r.png, 255, PNG_FILLER_AFTER);
  png_set_alpha_mode_fixed(r.png, PNG_ALPHA_PNG, PNG_DEFAULT_sRGB);
  png_set_bgr(r.png);
  png_read_update_info(r.png, r.info);
  const png_uint_32 width = png_get_image_width(r.png, r.info), height = png_get_image_height(r.png, r.info);
  if (png_get_rowbytes(r.png, r.info) != size_t{width} * 4) png_error(r.png, "unexpected row format");
  r.row.resize(width);
  for (png_uint_32 y = 0; y < height; ++y) {
    png_read_row(r.png, reinterpret_cast<png_bytep>(r.row.data()), nullptr);
    sink(r.row.data());
  }
  return true;
}

[[noreturn]] void FailPngRows(const TPngRowReader& r) {
  throw EInvalidGraphic(S("PNG-Bild ist fehlerhaft: ") + Utf8ToString(r.message));
}

}  // namespace

TPngInfo ReadPngInfo(std::string_view file) {
  CheckChunkLengths(file);
  TPngRowReader reader;
  reader.file = file;
  // Any size a PNG can have: the header alone is read.
  if (!StartPngRows(reader, PNG_UINT_31_MAX)) FailPngRows(reader);
  return PngInfoOf(reader);
}

void DecodePngRows(std::string_view file, const TPixelRowSink& row) {
  CheckChunkLengths(file);
  TPngRowReader reader;
  reader.file = file;
  if (!StartPngRows(reader, png_uint_32{kMaxImageSide})) FailPngRows(reader);
  if (PngInfoOf(reader).interlaced)
    throw EInvalidGraphic(S("Zeilenweise nicht lesbar: das PNG-Bild ist im Zeilensprungverfahren gespeichert"));
  if (!ReadPngRows(reader, row)) FailPngRows(reader);
}

TDecodedPng DecodePng(std::string_view file, bool alwaysAlpha) {
  CheckChunkLengths(file);
  TPngImageGuard guard;
  png_image& image = guard.image;
  if (!png_image_begin_read_from_memory(&image, file.data(), file.size())) FailPng(image);
  CheckImageSize(image.width, image.height);
  TDecodedPng result;
  result.hasAlpha = (image.format & PNG_FORMAT_FLAG_ALPHA) != 0;
  const bool withAlpha = result.hasAlpha || alwaysAlpha;
  image.format = withAlpha ? PNG_FORMAT_BGRA : PNG_FORMAT_BGR;
  result.image = TDibImage(int(image.width), int(image.height), withAlpha ? pf32bit : pf24bit);
  // The row stride is counted in samples, which are bytes here: the DIB's padded rows.
  if (!png_image_finish_read(&image, nullptr, result.image.Bits(), png_int_32(result.image.Stride()), nullptr))
    FailPng(image);
  return result;
}

std::string EncodePng(const TDibImage& source, bool withAlpha) {
  if (source.Empty()) throw EInvalidGraphicOperation(S("Leeres Bild kann nicht gespeichert werden"));
  TDibImage pixels = ConvertPixelFormat(source, withAlpha ? pf32bit : pf24bit);
  TPngImageGuard guard;
  png_image& image = guard.image;
  image.width = png_uint_32(pixels.Width());
  image.height = png_uint_32(pixels.Height());
  image.format = withAlpha ? PNG_FORMAT_BGRA : PNG_FORMAT_BGR;
  png_alloc_size_t size = 0;
  auto stride = png_int_32(pixels.Stride());
  if (!png_image_write_get_memory_size(image, size, 0, pixels.Bits(), stride, nullptr))
    throw EInvalidGraphicOperation(S("PNG-Kodierung fehlgeschlagen: ") + Utf8ToString(image.message));
  std::string out(size, '\0');
  if (!png_image_write_to_memory(&image, out.data(), &size, 0, pixels.Bits(), stride, nullptr))
    throw EInvalidGraphicOperation(S("PNG-Kodierung fehlgeschlagen: ") + Utf8ToString(image.message));
  out.resize(size);
  return out;
}
