#include "platform/jpeg/jpeg_decoder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>

#include <jpeglib.h>

namespace velmora::jpeg {
namespace {

using base::ErrorCode;

// The colour the test pictures have at (x, y): smooth gradients in all three
// channels, so there are far more than 256 colours to reduce.
std::uint32_t sourceColour(int x, int y, int width, int height) {
  const int r = x * 255 / width, g = y * 255 / height, b = (x + y) * 127 / (width + height) + 64;
  return std::uint32_t(r) << 16 | std::uint32_t(g) << 8 | std::uint32_t(b);
}

std::string encode(int width, int height, bool progressive = false, bool grey = false) {
  jpeg_compress_struct info{};
  jpeg_error_mgr errors{};
  info.err = jpeg_std_error(&errors);
  jpeg_create_compress(&info);
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  jpeg_mem_dest(&info, &buffer, &size);
  info.image_width = JDIMENSION(width);
  info.image_height = JDIMENSION(height);
  info.input_components = grey ? 1 : 3;
  info.in_color_space = grey ? JCS_GRAYSCALE : JCS_RGB;
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, 92, TRUE);
  if (progressive) jpeg_simple_progression(&info);
  jpeg_start_compress(&info, TRUE);
  std::vector<unsigned char> row(std::size_t(width) * 3);
  while (info.next_scanline < info.image_height) {
    const int y = int(info.next_scanline);
    for (int x = 0; x < width; ++x) {
      const std::uint32_t c = sourceColour(x, y, width, height);
      if (grey) {
        row[std::size_t(x)] = (c >> 8) & 0xFF;
      } else {
        row[std::size_t(x) * 3] = c >> 16;
        row[std::size_t(x) * 3 + 1] = (c >> 8) & 0xFF;
        row[std::size_t(x) * 3 + 2] = c & 0xFF;
      }
    }
    JSAMPROW rows[1] = {row.data()};
    jpeg_write_scanlines(&info, rows, 1);
  }
  jpeg_finish_compress(&info);
  std::string bytes(reinterpret_cast<const char*>(buffer), size);
  jpeg_destroy_compress(&info);
  std::free(buffer);
  return bytes;
}

// The same file claiming another size in its frame header.
std::string withClaimedSize(std::string bytes, int width, int height) {
  for (std::size_t i = 0; i + 9 < bytes.size(); ++i) {
    const auto marker = static_cast<unsigned char>(bytes[i + 1]);
    if (static_cast<unsigned char>(bytes[i]) == 0xFF && (marker == 0xC0 || marker == 0xC2)) {
      bytes[i + 5] = char(height >> 8);
      bytes[i + 6] = char(height & 0xFF);
      bytes[i + 7] = char(width >> 8);
      bytes[i + 8] = char(width & 0xFF);
      return bytes;
    }
  }
  ADD_FAILURE() << "no frame header";
  return bytes;
}

int channelError(std::uint32_t a, std::uint32_t b) {
  int sum = 0;
  for (int shift : {16, 8, 0}) sum += std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF));
  return sum;
}

struct Kind {
  const char* name;
  bool progressive, grey;
};

class DecodeKinds : public ::testing::TestWithParam<Kind> {};

// Whatever the file's kind, the result is the picture at its size in at most
// 256 colours, close to the original (dithering keeps the average near).
TEST_P(DecodeKinds, GivesThePictureInAtMost256Colours) {
  const Kind kind = GetParam();
  const int width = 101, height = 75;
  const auto image = decodeJpeg(encode(width, height, kind.progressive, kind.grey));
  ASSERT_TRUE(image.isOk()) << image.status().message();
  EXPECT_EQ(image->width, width);
  EXPECT_EQ(image->height, height);
  ASSERT_EQ(image->indices.size(), std::size_t(width * height));
  ASSERT_LE(image->palette.size(), 256u);
  ASSERT_GT(image->palette.size(), 16u);  // a real palette, not a handful of grey levels
  std::set<std::uint8_t> used(image->indices.begin(), image->indices.end());
  EXPECT_LT(*used.rbegin(), image->palette.size());
  long error = 0;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      std::uint32_t expected = sourceColour(x, y, width, height);
      if (kind.grey) expected = ((expected >> 8) & 0xFF) * 0x010101u;
      error += channelError(image->palette[image->index(x, y)], expected);
    }
  EXPECT_LT(error / (width * height), 30) << "average error over three channels";
}

INSTANTIATE_TEST_SUITE_P(Jpeg, DecodeKinds,
                         ::testing::Values(Kind{"Baseline", false, false}, Kind{"Progressive", true, false},
                                           Kind{"Grey", false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(JpegTest, DamagedOrShortDataIsAnError) {
  const std::string whole = encode(200, 150);
  const std::string cases[] = {whole.substr(0, whole.size() / 2), whole.substr(0, 20), "not a picture at all",
                               std::string()};
  for (const std::string& bytes : cases) {
    const auto image = decodeJpeg(bytes);
    EXPECT_FALSE(image.isOk()) << bytes.size() << " bytes";
    EXPECT_EQ(image.status().code(), ErrorCode::InvalidInput);
    EXPECT_FALSE(image.status().message().empty());
  }
}

// A header may claim any size; the claim is refused from the header alone
// (decoding 400 million pixels of what is really a small file would take
// gigabytes).
TEST(JpegTest, OversizedPicturesAreRefusedFromTheirHeader) {
  const auto tooManyPixels = decodeJpeg(withClaimedSize(encode(32, 32), 20000, 20000));
  EXPECT_EQ(tooManyPixels.status().code(), ErrorCode::Refused);
  EXPECT_NE(tooManyPixels.status().message().find("100 million pixels"), std::string::npos);
  // 81 million pixels pass the first cap, but a progressive file keeps all its
  // coefficients as well as the quantiser's copy.
  const auto tooMuchMemory = decodeJpeg(withClaimedSize(encode(32, 32, true), 9000, 9000));
  EXPECT_EQ(tooMuchMemory.status().code(), ErrorCode::Refused);
  EXPECT_NE(tooMuchMemory.status().message().find("400 MB"), std::string::npos);
}

TEST(JpegTest, CapsCountPixelsAndMemory) {
  struct Case {
    DecodeShape shape;
    bool accepted;
  };
  const Case cases[] = {
      {{10000, 10000, 0}, true},          // exactly 100 million pixels, 400 MB
      {{10001, 10000, 0}, false},         // one row too many
      {{9000, 9000, 0}, true},            // 324 MB
      {{9000, 9000, 80'000'000}, false},  // the coefficients tip it over
      {{65535, 65535, 0}, false},         // the largest a header can claim
  };
  for (const Case& c : cases) {
    const base::Status status = checkDecodeShape(c.shape);
    EXPECT_EQ(status.isOk(), c.accepted) << c.shape.width << " x " << c.shape.height;
    if (!c.accepted) {
      EXPECT_EQ(status.code(), ErrorCode::Refused);
    }
  }
}

}  // namespace
}  // namespace velmora::jpeg
