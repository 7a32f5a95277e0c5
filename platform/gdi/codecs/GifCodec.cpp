/*
 * Decodes the first image of a GIF held in memory into an 8-bit palette DIB, and encodes an image
 * as a one-frame GIF, both through giflib. Bytes come in through a string_view cursor and go out
 * by appending to a std::string. Decoding walks the records in file order: extensions before the
 * image may set the transparent index, and the first image descriptor sizes a canvas at least as
 * large as the logical screen, fills it with a background index and copies the rows in. unique_ptr
 * deleters close the giflib handles and free the colour map on every way out, and giflib errors
 * are raised as exceptions.
 */
#include "platform/gdi/codecs/GifCodec.h"

#include <gif_lib.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

#include "platform/gdi/bitmaps/GraphicErrors.h"
#include "platform/gdi/bitmaps/ImageLimits.h"
#include "platform/gdi/bitmaps/PixelConversion.h"
#include "platform/rtl/Unicode.h"

namespace {

// pos never passes data.size(), because ReadInput advances it only by bytes that remain.
struct TGifInput {
  std::string_view data;
  size_t pos = 0;
};

int ReadInput(GifFileType* gif, GifByteType* buffer, int count) {
  auto* in = static_cast<TGifInput*>(gif->UserData);
  // A negative count reads as 0, and a request past the end is cut short. For example, with 10
  // bytes left and 16 asked for, 10 are copied and 10 is returned.
  size_t n = std::min(static_cast<size_t>(std::max(count, 0)), in->data.size() - in->pos);
  std::memcpy(buffer, in->data.data() + in->pos, n);
  in->pos += n;
  return static_cast<int>(n);
}

int WriteOutput(GifFileType* gif, const GifByteType* buffer, int count) {
  // UserData is the std::string handed to EGifOpen; every byte is taken, so the full count is
  // reported.
  static_cast<std::string*>(gif->UserData)->append(reinterpret_cast<const char*>(buffer), static_cast<size_t>(count));
  return count;
}

struct TDecoderClose {
  // These deleters run on error and early-exit paths, and they ask for no close status.
  void operator()(GifFileType* gif) const { DGifCloseFile(gif, nullptr); }
};
struct TEncoderClose {
  void operator()(GifFileType* gif) const { EGifCloseFile(gif, nullptr); }
};
struct TMapFree {
  void operator()(ColorMapObject* map) const { GifFreeMapObject(map); }
};

[[noreturn]] void FailGif(int error) {
  const char* text = GifErrorString(error);
  // A null text from GifErrorString becomes "?" in the message.
  throw EInvalidGraphic(S("GIF-Bild ist fehlerhaft: ") + Utf8ToString(text != nullptr ? text : "?"));
}

[[noreturn]] void FailGifEncoding(int error) {
  const char* text = GifErrorString(error);
  throw EInvalidGraphicOperation(S("GIF-Kodierung fehlgeschlagen: ") + Utf8ToString(text != nullptr ? text : "?"));
}

// giflib stores red, green, blue; the DIB palette wants blue, green, red and a reserved byte. At
// most 256 entries are kept, the size of an 8-bit palette.
std::vector<TRGBQuad> PaletteOf(const ColorMapObject& map) {
  std::vector<TRGBQuad> palette;
  for (int i = 0; i < map.ColorCount && i < 256; ++i)
    palette.push_back(TRGBQuad{map.Colors[i].Blue, map.Colors[i].Green, map.Colors[i].Red, 0});
  return palette;
}

// Reads the extension blocks before an image; a graphic control block gives the
// transparent index.
void ReadExtension(GifFileType* gif, int& transparentIndex) {
  int code = 0;
  GifByteType* block = nullptr;
  if (DGifGetExtension(gif, &code, &block) == GIF_ERROR) FailGif(gif->Error);
  while (block != nullptr) {
    // A graphic control extension carries 4 data bytes, and block[0] is that length, so the block
    // is parsed only when it has the expected size.
    if (code == GRAPHICS_EXT_FUNC_CODE && block[0] == 4) {
      GraphicsControlBlock gcb{};
      if (DGifExtensionToGCB(block[0], block + 1, &gcb) == GIF_OK) transparentIndex = gcb.TransparentColor;
      code = 0;  // only the first block of the extension is its data
    }
    // block becomes null after the extension's last sub-block, which ends the loop.
    if (DGifGetExtensionNext(gif, &block) == GIF_ERROR) FailGif(gif->Error);
  }
}

}  // namespace

// Returns at the first image. A transparent index set by an earlier extension carries over, and
// later frames are never read.
TDecodedGif DecodeGif(std::string_view file) {
  TGifInput input{file};
  int error = 0;
  std::unique_ptr<GifFileType, TDecoderClose> gif(DGifOpen(&input, ReadInput, &error));
  if (!gif) FailGif(error);

  TDecodedGif result;
  for (;;) {
    GifRecordType type = UNDEFINED_RECORD_TYPE;
    if (DGifGetRecordType(gif.get(), &type) == GIF_ERROR) FailGif(gif->Error);
    // A terminator before any image descriptor means there is nothing to show.
    if (type == TERMINATE_RECORD_TYPE) throw EInvalidGraphic(S("GIF-Datei enthält kein Bild"));
    if (type == EXTENSION_RECORD_TYPE) {
      ReadExtension(gif.get(), result.transparentIndex);
      continue;
    }
    // Any other record type is skipped and the loop reads the next one.
    if (type != IMAGE_DESC_RECORD_TYPE) continue;

    if (DGifGetImageDesc(gif.get()) == GIF_ERROR) FailGif(gif->Error);
    const GifImageDesc& desc = gif->Image;
    // A local colour table takes precedence over the global one.
    const ColorMapObject* map = desc.ColorMap != nullptr ? desc.ColorMap : gif->SColorMap;
    if (map == nullptr) throw EInvalidGraphic(S("GIF-Bild hat keine Farbtabelle"));
    if (desc.Width <= 0 || desc.Height <= 0) throw EInvalidGraphic(S("GIF-Bild ist leer"));
    // A screen smaller than the image (or of size 0) grows to hold it.
    int64_t screenWidth = std::max<int64_t>(gif->SWidth, int64_t{desc.Left} + desc.Width);
    int64_t screenHeight = std::max<int64_t>(gif->SHeight, int64_t{desc.Top} + desc.Height);
    // The size is checked while it is still 64-bit, before it is narrowed to int for the DIB.
    CheckImageSize(screenWidth, screenHeight);

    result.image = TDibImage(static_cast<int>(screenWidth), static_cast<int>(screenHeight), pf8bit);
    result.image.SetPalette(PaletteOf(*map));
    // For example, with transparent index 3 the whole canvas becomes 3, so the area outside the
    // frame shows through. Without one, the screen's background colour is used, but only when a
    // global table exists.
    int background = result.transparentIndex >= 0 ? result.transparentIndex
                     : gif->SColorMap != nullptr ? gif->SBackGroundColor
                                                 : 0;
    // Only a nonzero background causes this pass, which writes screenWidth bytes into each row.
    if (background != 0)
      for (int y = 0; y < result.image.Height(); ++y)
        std::memset(result.image.ScanLine(y), background, static_cast<size_t>(screenWidth));

    std::vector<GifPixelType> line(static_cast<size_t>(desc.Width));
    auto readRow = [&](int y) {
      if (DGifGetLine(gif.get(), line.data(), desc.Width) == GIF_ERROR) FailGif(gif->Error);
      // Frame row y lands at desc.Top + y, offset by desc.Left; the screen was grown above, so it
      // always fits.
      std::memcpy(result.image.ScanLine(desc.Top + y) + desc.Left, line.data(), line.size());
    };
    if (desc.Interlace) {
      // These are the four interlace passes. For height 10, rows are read in the order 0, 8, 4, 2,
      // 6, 1, 3, 5, 7, 9.
      static constexpr int kStart[] = {0, 4, 2, 1};
      static constexpr int kStep[] = {8, 8, 4, 2};
      for (int pass = 0; pass < 4; ++pass)
        for (int y = kStart[pass]; y < desc.Height; y += kStep[pass]) readRow(y);
    } else {
      for (int y = 0; y < desc.Height; ++y) readRow(y);
    }
    return result;
  }
}

std::string EncodeGif(const TDibImage& image) {
  if (image.Empty()) throw EInvalidGraphicOperation(S("Leeres Bild kann nicht gespeichert werden"));
  // GIF stores each side in 16 bits, so 65535 is the largest size it can hold.
  if (image.Width() > 0xFFFF || image.Height() > 0xFFFF)
    throw EInvalidGraphicOperation(S("Bild ist für GIF zu groß"));
  TDibImage pixels = image.Format() == pf8bit ? image : ConvertPixelFormat(image, pf8bit);

  std::unique_ptr<ColorMapObject, TMapFree> map(GifMakeMapObject(256, nullptr));
  if (!map) throw EInvalidGraphicOperation(S("GIF-Kodierung fehlgeschlagen"));
  // All 256 palette entries become the global colour table, written at 8 bits per entry.
  for (int i = 0; i < 256; ++i) {
    const TRGBQuad& q = pixels.Palette()[static_cast<size_t>(i)];
    map->Colors[i] = GifColorType{q.rgbRed, q.rgbGreen, q.rgbBlue};
  }

  std::string out;
  int error = 0;
  GifFileType* raw = EGifOpen(&out, WriteOutput, &error);
  if (raw == nullptr) FailGifEncoding(error);
  std::unique_ptr<GifFileType, TEncoderClose> gif(raw);
  // Asks for the GIF89a header.
  EGifSetGifVersion(gif.get(), true);
  // The screen and the single image share the full size at the origin. The image has no local
  // table and is not interlaced, and the screen's background index is 0.
  if (EGifPutScreenDesc(gif.get(), pixels.Width(), pixels.Height(), 8, 0, map.get()) == GIF_ERROR ||
      EGifPutImageDesc(gif.get(), 0, 0, pixels.Width(), pixels.Height(), false, nullptr) == GIF_ERROR)
    FailGifEncoding(gif->Error);
  for (int y = 0; y < pixels.Height(); ++y)
    if (EGifPutLine(gif.get(), pixels.ScanLine(y), pixels.Width()) == GIF_ERROR) FailGifEncoding(gif->Error);
  error = 0;
  // release hands the handle to EGifCloseFile, which writes the trailer and frees it, so the
  // deleter cannot close it a second time. A failure here still raises.
  if (EGifCloseFile(gif.release(), &error) == GIF_ERROR) FailGifEncoding(error);
  return out;
}
