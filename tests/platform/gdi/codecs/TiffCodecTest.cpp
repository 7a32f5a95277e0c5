/*
 * Tests the TIFF codec against the netpbm and libtiff command-line tools. Files made by pnmtotiff,
 * pamtotiff and tiffcp are decoded and compared with what tifftopnm reads from them. Files the
 * codec writes are read back both by the codec and by tifftopnm or tiffinfo. Cut-short or garbled
 * input must raise EInvalidGraphic. Each test works in its own TScratchFolder, and every shell
 * command gets the source picture by having its SRC placeholder replaced.
 */
#include <gtest/gtest.h>

#include "ImageOracle.h"
#include "platform/gdi/bitmaps/GraphicErrors.h"
#include "platform/gdi/codecs/TiffCodec.h"
#include "tests/platform/gdi/bitmaps/PixelFormatNames.h"

namespace {

// Every tool-made file starts from this picture. pngtopam -alphapam turns it into a PAM that keeps
// its alpha, so the alpha cases have samples to compare.
const char* const kPngToTiff = "/usr/share/qt6/doc/global/template/images/Qt-logo.png";  // RGBA

struct TTiffCase {
  const char* name;
  const char* command;  // writes a TIFF on stdout; SRC is the source PAM/PPM
  bool alpha;
};

// gtest prints a case through this overload, so failures show the case's name rather than its raw
// bytes.
void PrintTo(const TTiffCase& c, std::ostream* os) { *os << c.name; }

class TiffFromTool : public testing::TestWithParam<TTiffCase> {};

TEST_P(TiffFromTool, DecodesLikeTifftopnm) {
  const TTiffCase& c = GetParam();
  TScratchFolder dir;
  std::string source = dir.PathOf("source.pam");
  RunTool("pngtopam -alphapam " + DebianFile(kPngToTiff) + " > " + source);
  std::string command = c.command;
  // Each command holds SRC once, and only that first occurrence is replaced by the scratch path.
  command.replace(command.find("SRC"), 3, source);
  std::string tiffPath = dir.PathOf("test.tif");
  RunTool(command + " > " + tiffPath);

  TDecodedTiff tiff = DecodeTiff(ReadFileBytes(tiffPath));
  EXPECT_EQ(tiff.hasAlpha, c.alpha);
  TTestPicture oracle = ReadPnm(RunTool("tifftopnm " + tiffPath));
  // Colour must match tifftopnm's reading exactly: no pixel may differ.
  EXPECT_EQ(CountDifferent(oracle, PictureOf(tiff.image)), 0);
  if (c.alpha) {
    // The alpha samples are those of the source PNG.
    TTestPicture png = ReadPnm(ReadFileBytes(source));
    // Differing alpha samples are counted over the whole source rather than stopped at the first,
    // so the one expectation reports the total.
    int64_t diffs = 0;
    for (int y = 0; y < png.Height; ++y)
      for (int x = 0; x < png.Width; ++x) diffs += tiff.image.GetAlpha(x, y) != png.Alpha(x, y);
    EXPECT_EQ(diffs, 0);
  }
}

// The last argument names each instantiated test after its case, for example the suffix lzw.
INSTANTIATE_TEST_SUITE_P(
    Files, TiffFromTool,
    testing::Values(TTiffCase{"plain", "pamtopnm SRC | pnmtotiff -none", false},
                    TTiffCase{"lzw", "pamtopnm SRC | pnmtotiff -lzw -predictor=2", false},
                    TTiffCase{"packbits", "pamtopnm SRC | pnmtotiff -packbits", false},
                    TTiffCase{"grey", "pamtopnm SRC | ppmtopgm | pnmtotiff -flate", false},
                    TTiffCase{"alpha", "pamtotiff -truecolor SRC", true}),
    [](const testing::TestParamInfo<TTiffCase>& info) { return std::string(info.param.name); });

// Tiled files, made from a strip file by tiffcp, decode to the pixels of the strip file.
TEST(TiffCodec, TiledFilesDecodeLikeTheirStripFiles) {
  TScratchFolder dir;
  const std::string source = dir.PathOf("source.pam");
  RunTool("pngtopam -alphapam " + DebianFile(kPngToTiff) + " > " + source);
  // Each strip file is the reference that its tiled copies must decode to.
  const std::pair<const char*, const char*> strips[] = {
      {"palette", "pamtopnm SRC | pnmtotiff -none"},
      {"rgb", "pamtopnm SRC | pnmtotiff -truecolor -none"},
      {"grey", "pamtopnm SRC | ppmtopgm | pnmtotiff -none"},
      {"alpha", "pamtotiff -truecolor SRC"},
  };
  for (const auto& [name, command] : strips) {
    std::string make = command;
    make.replace(make.find("SRC"), 3, source);
    const std::string strip = dir.PathOf(std::string(name) + ".tif");
    RunTool(make + " > " + strip);
    const TDecodedTiff expected = DecodeTiff(ReadFileBytes(strip));
    for (const char* compression : {"none", "lzw"}) {
      const std::string tiled = dir.PathOf(std::string(name) + "-tiled-" + compression + ".tif");
      // tiffcp -t writes 16 x 16 tiles, once uncompressed and once with LZW. The tiffinfo check
      // that follows proves the copy really is tiled, so a copy left in strips cannot pass
      // unnoticed.
      RunTool("tiffcp -t -w 16 -l 16 -c " + std::string(compression) + " " + strip + " " + tiled);
      ASSERT_NE(RunTool("tiffinfo " + tiled).find("Tile Width: 16"), std::string::npos);
      // Catching the exception turns a decode failure into a failure named by kind and
      // compression, and the loop goes on with the other cases.
      try {
        const TDecodedTiff tiles = DecodeTiff(ReadFileBytes(tiled));
        EXPECT_EQ(tiles.hasAlpha, expected.hasAlpha) << name << " " << compression;
        EXPECT_EQ(tiles.image, expected.image) << name << " " << compression;
      } catch (const EInvalidGraphic& e) {
        ADD_FAILURE() << name << " " << compression << ": " << e.what();
      }
    }
  }
  // Cut before its directory (tiffcp writes it after the tiles), a tiled file raises.
  const std::string tiled = ReadFileBytes(dir.PathOf("rgb-tiled-none.tif"));
  ASSERT_EQ(tiled.substr(0, 2), "II");
  // In a little-endian ("II") file, bytes 4 to 7 hold the offset of the first directory, least
  // significant byte first. The top byte is widened to size_t before its 24-bit shift.
  const size_t directory = static_cast<uint8_t>(tiled[4]) | static_cast<uint8_t>(tiled[5]) << 8 |
                           static_cast<uint8_t>(tiled[6]) << 16 | static_cast<size_t>(static_cast<uint8_t>(tiled[7])) << 24;
  ASSERT_LT(directory, tiled.size());
  // Every prefix up to the directory offset, in steps of 101 bytes (0, 101, 202, ...), lacks the
  // directory and must raise.
  for (size_t n = 0; n <= directory; n += 101)
    EXPECT_THROW(DecodeTiff(tiled.substr(0, n)), EInvalidGraphic) << "length " << n;
}

TEST(TiffCodec, RoundTripsAndTifftopnmReadsOurFiles) {
  TDibImage image(9, 4, pf24bit);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 9; ++x) image.SetRgb(x, y, uint32_t(x * 28) << 16 | uint32_t(y * 60) << 8 | 0x33);
  std::string file = EncodeTiff(image);
  TDecodedTiff back = DecodeTiff(file);
  EXPECT_FALSE(back.hasAlpha);
  EXPECT_EQ(back.image, image);
  TScratchFolder dir;
  EXPECT_EQ(CountDifferent(ReadPnm(RunTool("tifftopnm " + dir.Write("out.tif", file))), PictureOf(image)), 0);
}

struct TCompressionCase {
  TTiffCompression compression;
  const char* scheme;  // as tiffinfo names it
  bool bilevel;
};

// Each compression is the one tiffinfo reports, with the resolution asked for; the pixels
// come back through libtiff unchanged, or in black and white split at half luminance.
TEST(TiffCodec, WritesEachCompressionAndResolution) {
  TDibImage image(21, 9, pf24bit);
  for (int y = 0; y < 9; ++y)
    for (int x = 0; x < 21; ++x) image.SetRgb(x, y, uint32_t(x * 12) << 16 | uint32_t(y * 28) << 8 | uint32_t(x * y));
  // The CCITT cases are marked bilevel: their pixels come back only as black or white, and the
  // check below predicts which.
  for (const TCompressionCase& c : {TCompressionCase{TTiffCompression::Deflate, "AdobeDeflate", false},
                                    TCompressionCase{TTiffCompression::Lzw, "LZW", false},
                                    TCompressionCase{TTiffCompression::PackBits, "PackBits", false},
                                    TCompressionCase{TTiffCompression::None, "None", false},
                                    TCompressionCase{TTiffCompression::CcittGroup3, "CCITT Group 3", true},
                                    TCompressionCase{TTiffCompression::CcittGroup4, "CCITT Group 4", true}}) {
    // 120 is the resolution asked for, which tiffinfo must report in pixels per inch.
    std::string file = EncodeTiff(image, c.compression, 120);
    TScratchFolder dir;
    std::string info = RunTool("tiffinfo " + dir.Write("out.tif", file));
    EXPECT_NE(info.find(std::string("Compression Scheme: ") + c.scheme + "\n"), std::string::npos) << c.scheme << info;
    EXPECT_NE(info.find("Resolution: 120, 120 pixels/inch"), std::string::npos) << c.scheme << info;
    TDibImage back = DecodeTiff(file).image;
    if (!c.bilevel) {
      EXPECT_EQ(back, image) << c.scheme;
      continue;
    }
    for (int y = 0; y < 9; ++y)
      for (int x = 0; x < 21; ++x) {
        uint32_t rgb = image.GetRgb(x, y);
        // Luminance in thousandths. For pixel (20, 8), red 240, green 224 and blue 160 give (71760
        // + 131488 + 18240) / 1000 = 221, which is at least 128, so white.
        int luminance = (299 * int(rgb >> 16) + 587 * int(rgb >> 8 & 0xFF) + 114 * int(rgb & 0xFF)) / 1000;
        EXPECT_EQ(back.GetRgb(x, y), luminance >= 128 ? 0xFFFFFFu : 0u) << c.scheme << " at " << x << "," << y;
      }
  }
}

TEST(TiffCodec, BrokenFilesRaise) {
  TDibImage image(9, 40, pf24bit);
  std::string file = EncodeTiff(image);
  // Every prefix in 5-byte steps, starting with the empty one, must raise; the loop bound leaves
  // out the whole file.
  for (size_t n = 0; n < file.size(); n += 5)
    EXPECT_THROW(DecodeTiff(file.substr(0, n)), EInvalidGraphic) << "length " << n;
  EXPECT_THROW(DecodeTiff("II*\0garbage"), EInvalidGraphic);
  // Encoding an empty image raises EInvalidGraphicOperation rather than a decoding error.
  EXPECT_THROW(EncodeTiff(TDibImage()), EInvalidGraphicOperation);
}

}  // namespace
