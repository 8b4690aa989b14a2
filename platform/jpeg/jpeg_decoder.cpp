#include "platform/jpeg/jpeg_decoder.h"

#include <csetjmp>
#include <cstdio>  // jpeglib.h needs FILE and size_t declared first
#include <string>

#include <jerror.h>
#include <jpeglib.h>

namespace velmora::jpeg {
namespace {

using base::ErrorCode;
using base::Result;
using base::Status;

// libjpeg reports a fatal error by calling error_exit, which must not return;
// it leaves the decoder by longjmp back into decodeFrame.
struct ErrorManager {
  jpeg_error_mgr pub;  // first, so libjpeg's pointer to it is a pointer to this
  std::jmp_buf escape;
  char message[JMSG_LENGTH_MAX];
};

[[noreturn]] void leaveDecoder(j_common_ptr info) {
  auto* errors = reinterpret_cast<ErrorManager*>(info->err);
  info->err->format_message(info, errors->message);
  std::longjmp(errors->escape, 1);
}

// Warnings are not printed. Data that ends early is an error: libjpeg would
// fill the rest of the picture with grey and call it decoded.
void onMessage(j_common_ptr info, int level) {
  if (level >= 0) return;
  if (info->err->msg_code == JWRN_JPEG_EOF) leaveDecoder(info);
  ++info->err->num_warnings;
}

void printNothing(j_common_ptr) {}

// The picture's own settings: 256 colours, integer DCT, Floyd-Steinberg
// dithering, two passes, smoothing, best quality, always in colour.
void configure(jpeg_decompress_struct& info) {
  info.out_color_space = JCS_RGB;
  info.quantize_colors = TRUE;
  info.desired_number_of_colors = 256;
  info.two_pass_quantize = TRUE;
  info.dither_mode = JDITHER_FS;
  info.dct_method = JDCT_ISLOW;
  info.do_fancy_upsampling = TRUE;
  info.do_block_smoothing = TRUE;
}

DecodeShape shapeOf(jpeg_decompress_struct& info) {
  DecodeShape shape{info.output_width, info.output_height, 0};
  // A picture of several scans (progressive ones) is held whole as DCT
  // coefficients until its last scan has been read.
  if (jpeg_has_multiple_scans(&info)) {
    for (int c = 0; c < info.num_components; ++c) {
      const jpeg_component_info& component = info.comp_info[c];
      shape.coefficientBytes +=
          std::uint64_t(component.width_in_blocks) * component.height_in_blocks * DCTSIZE2 * sizeof(JCOEF);
    }
  }
  return shape;
}

enum class Outcome { Decoded, Damaged, TooLarge };

// Everything libjpeg may leave by longjmp runs in this frame, which therefore
// holds nothing with a destructor; the results go into objects of the caller.
Outcome decodeFrame(jpeg_decompress_struct& info, ErrorManager& errors, std::string_view bytes, PalettedImage& out,
                    DecodeShape& shape) {
  if (setjmp(errors.escape)) return Outcome::Damaged;
  jpeg_create_decompress(&info);
  info.mem->max_memory_to_use = long(kMaxDecodeBytes + (64 << 20));  // room for tables beside the caps
  jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<unsigned long>(bytes.size()));
  jpeg_read_header(&info, TRUE);
  configure(info);
  jpeg_calc_output_dimensions(&info);
  shape = shapeOf(info);
  if (!checkDecodeShape(shape).isOk()) return Outcome::TooLarge;
  jpeg_start_decompress(&info);
  out.width = int(info.output_width);
  out.height = int(info.output_height);
  out.indices.resize(std::size_t(out.width) * std::size_t(out.height));
  while (info.output_scanline < info.output_height) {
    JSAMPROW row = out.indices.data() + std::size_t(info.output_scanline) * std::size_t(out.width);
    if (jpeg_read_scanlines(&info, &row, 1) != 1) {
      std::snprintf(errors.message, sizeof errors.message, "no more rows after %u", info.output_scanline);
      return Outcome::Damaged;
    }
  }
  for (int i = 0; i < info.actual_number_of_colors; ++i)
    out.palette.push_back(0xFF000000u | std::uint32_t(info.colormap[0][i]) << 16 |
                          std::uint32_t(info.colormap[1][i]) << 8 | info.colormap[2][i]);
  jpeg_finish_decompress(&info);
  return Outcome::Decoded;
}

struct DecompressGuard {
  jpeg_decompress_struct info{};
  ~DecompressGuard() { jpeg_destroy_decompress(&info); }
};

}  // namespace

Status checkDecodeShape(const DecodeShape& shape) {
  const std::uint64_t pixels = shape.width * shape.height;
  if (pixels > kMaxPixels)
    return Status::refused("The picture has more than 100 million pixels (" + std::to_string(shape.width) + " x " +
                           std::to_string(shape.height) + ").");
  const std::uint64_t bytes = shape.coefficientBytes + pixels * 3 + pixels;
  if (bytes > kMaxDecodeBytes)
    return Status::refused("The picture would need more than 400 MB to decode (" + std::to_string(bytes / 1'000'000) +
                           " MB).");
  return Status::ok();
}

Result<PalettedImage> decodeJpeg(std::string_view bytes) {
  if (bytes.empty()) return Status::invalidInput("The JPEG file is empty.");
  DecompressGuard guard;
  ErrorManager errors{};
  guard.info.err = jpeg_std_error(&errors.pub);
  errors.pub.error_exit = leaveDecoder;
  errors.pub.emit_message = onMessage;
  errors.pub.output_message = printNothing;
  PalettedImage image;
  DecodeShape shape;
  switch (decodeFrame(guard.info, errors, bytes, image, shape)) {
    case Outcome::Decoded: return image;
    case Outcome::TooLarge: return checkDecodeShape(shape);
    case Outcome::Damaged: break;
  }
  return Status::invalidInput(std::string("The JPEG picture cannot be read: ") + errors.message);
}

}  // namespace velmora::jpeg
