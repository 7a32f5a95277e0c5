// Pictures with more pixels than a picture may hold decoded (the 16000 x 16000 PNG and the
// 10000 x 10000 JPEGs, baseline and progressive, of a report), through the export into a
// PDF: each prints, at the size its pages show it at, which pdfimages lists, and pdftoppm
// shows its colour where it stands. A picture the program still cannot show is named on
// standard error with the reason, and the PDF is written.
#include <gtest/gtest.h>
#include <unistd.h>
#include <zlib.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "tests/export/ExportTestPages.h"
#include "tests/export/ViewerToPdfFixture.h"
#include "tests/export/WendrelProgram.h"
#include "tests/support/Pictures.h"

namespace {

constexpr uint32_t Blue = 0x1E78C8;  // 0x00RRGGBB

// A PNG of one colour, made row by row through zlib: each row after the first is "as the
// row above" (filter Up, all zeros), so that 16000 x 16000 pixels take well under a MB.
std::string OneColourPng(int width, int height, uint32_t rgb) {
  const auto chunk = [](const std::string& kind, const std::string& data) {
    std::string out;
    for (int shift : {24, 16, 8, 0}) out += static_cast<char>(data.size() >> shift);
    out += kind + data;
    const auto crc = static_cast<uint32_t>(
        crc32(crc32(0, reinterpret_cast<const Bytef*>(kind.data()), 4), reinterpret_cast<const Bytef*>(data.data()),
              static_cast<uInt>(data.size())));
    for (int shift : {24, 16, 8, 0}) out += static_cast<char>(crc >> shift);
    return out;
  };
  std::string header;
  for (int side : {width, height})
    for (int shift : {24, 16, 8, 0}) header += static_cast<char>(side >> shift);
  header += std::string("\x08\x02\x00\x00\x00", 5);  // 8-bit RGB
  std::vector<unsigned char> first(1 + size_t(width) * 3), next(first.size(), 0);
  for (int x = 0; x < width; ++x) {
    first[1 + 3 * size_t(x)] = static_cast<unsigned char>(rgb >> 16);
    first[2 + 3 * size_t(x)] = static_cast<unsigned char>(rgb >> 8);
    first[3 + 3 * size_t(x)] = static_cast<unsigned char>(rgb);
  }
  next[0] = 2;  // Up
  z_stream z{};
  deflateInit(&z, Z_BEST_COMPRESSION);
  std::string compressed;
  std::vector<unsigned char> buffer(1 << 16);
  const auto pump = [&](unsigned char* data, size_t size, int flush) {
    z.next_in = data;
    z.avail_in = static_cast<uInt>(size);
    int status = Z_OK;
    do {
      z.next_out = buffer.data();
      z.avail_out = static_cast<uInt>(buffer.size());
      status = deflate(&z, flush);
      compressed.append(reinterpret_cast<const char*>(buffer.data()), buffer.size() - z.avail_out);
    } while (z.avail_out == 0 || (flush == Z_FINISH && status != Z_STREAM_END));
  };
  for (int y = 0; y < height; ++y) pump(y == 0 ? first.data() : next.data(), first.size(), Z_NO_FLUSH);
  pump(nullptr, 0, Z_FINISH);
  deflateEnd(&z);
  std::string png = "\x89PNG\r\n\x1a\n" + chunk("IHDR", header);
  for (size_t at = 0; at < compressed.size(); at += 1 << 16) png += chunk("IDAT", compressed.substr(at, 1 << 16));
  return png + chunk("IEND", "");
}

bool NearBlue(uint32_t rgb) {
  return std::abs(int(rgb >> 16) - int(Blue >> 16)) <= 4 && std::abs(int(rgb >> 8 & 0xFF) - int(Blue >> 8 & 0xFF)) <= 4 &&
         std::abs(int(rgb & 0xFF) - int(Blue & 0xFF)) <= 4;
}

struct TLargePictureCase {
  const char* Name;
  const char* File;
  const char* Attributes;  // of the IMG element
  int ImageWidth;          // of the image on the first page
  int XPpi;
};

void PrintTo(const TLargePictureCase& c, std::ostream* os) { *os << c.Name; }

class LargePicturesInPdf : public ViewerToPdf, public testing::WithParamInterface<TLargePictureCase> {
 protected:
  void SetUp() override {
    const std::string file = GetParam().File;
    if (file == "photo.png") {
      dir.WriteFile(file, OneColourPng(16000, 16000, Blue));
      return;
    }
    // A PPM of 300 MB through cjpeg, one colour.
    RunTool("ppmmake rgb:1e/78/c8 10000 10000 | cjpeg -quality 90 " +
            std::string(file == "progressive.jpg" ? "-progressive " : "") + "> " + ShellQuote(dir.PathOf(file)));
  }
};

// Shown at 600 pixels, a picture goes in at four pixels for each (2400, 384 per inch); at its
// own size, cut at the right margin and over many pages, with as many pixels as a picture
// may hold decoded (8000 of 16000, 48 per inch; 8125 of 10000, 78 per inch), each page
// holding its part: the 711 pixels of the page right of the body's margin, in the PNG's
// steps of 2 pixels (355 of its pixels) and the JPEG's of 16 (45 steps of 13 pixels).
TEST_P(LargePicturesInPdf, PrintAtTheSizeTheirPagesShowThem) {
  const TLargePictureCase& c = GetParam();
  const std::string pdf =
      Convert("<html><body><p>before</p><img src=\"" + std::string(c.File) + "\"" + c.Attributes + "><p>after</p></body></html>",
              1.0);
  const std::vector<TListedImage> images = ListedImages(pdf);
  ASSERT_FALSE(images.empty());
  EXPECT_EQ(images[0].Page, 1);
  EXPECT_EQ(images[0].Width, c.ImageWidth);
  for (const TListedImage& image : images) {
    SCOPED_TRACE(testing::Message() << "page " << image.Page << ": " << image.Width << " x " << image.Height);
    EXPECT_EQ(image.XPpi, c.XPpi);
  }
  // The middle of the picture's part on the first page, in points: the margin of 1 cm
  // (28 points) and the paragraph above it (about 30), then 150 points into the picture.
  const TTestPicture page = RasterisePdfPage(pdf, 1);
  int blue = 0;
  for (int y = 200; y < 240; ++y)
    for (int x = 160; x < 200; ++x) blue += NearBlue(page.Rgb(x, y));
  EXPECT_EQ(blue, 40 * 40);
}

INSTANTIATE_TEST_SUITE_P(
    Pictures, LargePicturesInPdf,
    testing::Values(TLargePictureCase{"PngShownSmall", "photo.png", " width=600", 2400, 384},
                    TLargePictureCase{"PngAtItsOwnSize", "photo.png", "", 355, 48},
                    TLargePictureCase{"BaselineJpegShownSmall", "baseline.jpg", " width=600", 2400, 384},
                    TLargePictureCase{"ProgressiveJpegAtItsOwnSize", "progressive.jpg", "", 585, 78}),
    [](const testing::TestParamInfo<TLargePictureCase>& info) { return std::string(info.param.Name); });

// Pictures that still cannot be shown (a file over 256 MB, which is not read; a picture whose
// data turns out broken when it is decoded at the size shown) are named on standard error
// with why, once each; the PDF is written, and the program ends with 0.
TEST(ProgramLargePictures, PicturesLeftOutAreNamedWithWhy) {
  TTempDirectory home;
  home.WriteFile("huge.png", "\x89PNG\r\n\x1a\n");
  ASSERT_EQ(truncate(home.PathOf("huge.png").c_str(), (int64_t{256} << 20) + 1), 0);
  std::string broken = OneColourPng(16000, 16000, Blue);
  broken[200] ^= 0x55;  // in the first image data: its checksum no longer holds
  home.WriteFile("broken.png", broken);
  home.WriteFile("page.html",
                 "<html><body><p>before</p><img src=\"huge.png\"><img src=\"broken.png\" width=300>"
                 "<img src=\"huge.png\"><p>after</p></body></html>");
  const TCommandResult r = RunWendrel(home, "page.html");
  EXPECT_EQ(r.ExitCode, 0) << r.Errors;
  EXPECT_EQ(r.Errors,
            "Warning: The picture \"huge.png\" is left out: its file is larger than 256 MB, the most that is read of "
            "a picture.\n"
            "Warning: The picture \"broken.png\" is left out: its picture data is broken.\n");
  EXPECT_EQ(PdfInfoField(home.PathOf("page.pdf"), "Pages"), "1");
}

}  // namespace
