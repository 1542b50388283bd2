/*
 * Turns JPEG bytes into an Image and back. Decode checks the signature, installs the error
 * handlers and lets RunRead drive libjpeg; whatever must survive a longjmp lives in the
 * JpegReadJob that Decode owns, so cleanup is the same on success and failure. Encode hands the
 * work to a temporary JpegEncoder and copies its bytes out.
 */
#include "platform/image/jpeg_codec.h"

#include <cstdio>  // jpeglib.h needs FILE and size_t declared first
#include <jpeglib.h>

#include <algorithm>
#include <csetjmp>
#include <string>

#include "platform/image/jpeg_encoder.h"
#include "platform/image/jpeg_error_manager.h"
#include "platform/runtime/log.h"

namespace plat {
namespace {

struct JpegReadJob {
  std::span<const std::uint8_t> bytes;
  jpeg_decompress_struct cinfo{};  // zeroed, so destroying it is safe even if creation failed
  JpegErrorManager errors;
  std::vector<std::uint8_t> pixels;  // bottom row first
  int width = 0;
  int height = 0;
};

bool RunRead(JpegReadJob& job) {
  jpeg_decompress_struct& cinfo = job.cinfo;
  // Must come before the first libjpeg call: a fatal error jumps back here with 1, and the reason
  // is then in errors.message.
  if (setjmp(job.errors.jump)) return false;
  cinfo.err = &job.errors.base;
  jpeg_create_decompress(&cinfo);
  jpeg_mem_src(&cinfo, job.bytes.data(), static_cast<unsigned long>(job.bytes.size()));
  jpeg_read_header(&cinfo, TRUE);
  // Checked before the pixels are allocated, so a header claiming a huge size costs no memory. The
  // cap at 2^30 keeps the unsigned sizes from turning negative in the cast.
  if (!Image::IsValidSize(static_cast<int>(std::min<JDIMENSION>(cinfo.image_width, 1u << 30)),
                          static_cast<int>(std::min<JDIMENSION>(cinfo.image_height, 1u << 30)))) {
    std::snprintf(job.errors.message, sizeof(job.errors.message), "image size %u x %u refused",
                  cinfo.image_width, cinfo.image_height);
    return false;
  }
  // Has to sit between reading the header, which picks a default, and starting the decompression,
  // which fixes the output format.
  cinfo.out_color_space = JCS_RGB;  // grey and YCbCr convert; CMYK fails with a message
  jpeg_start_decompress(&cinfo);
  if (cinfo.output_components != 3) {
    std::snprintf(job.errors.message, sizeof(job.errors.message), "%d output components",
                  cinfo.output_components);
    return false;
  }
  job.width = static_cast<int>(cinfo.output_width);
  job.height = static_cast<int>(cinfo.output_height);
  const std::size_t stride = static_cast<std::size_t>(job.width) * 3;
  job.pixels.assign(stride * job.height, 0);
  // jpeg_read_scanlines advances output_scanline, which ends the loop. With 3 rows, file rows 0,
  // 1, 2 land in stored rows 2, 1, 0.
  while (cinfo.output_scanline < cinfo.output_height) {
    // File rows come top first; ours are stored bottom first.
    JSAMPROW row = job.pixels.data() + (cinfo.output_height - 1 - cinfo.output_scanline) * stride;
    jpeg_read_scanlines(&cinfo, &row, 1);
  }
  jpeg_finish_decompress(&cinfo);
  return true;
}

}  // namespace

bool JpegCodec::HasSignature(std::span<const std::uint8_t> bytes) {
  return bytes.size() >= 3 && bytes[0] == 0xFF && bytes[1] == 0xD8 && bytes[2] == 0xFF;
}

std::vector<std::uint8_t> JpegCodec::Encode(const Image& image, int quality) {
  if (image.Empty()) {
    Log::Error("JpegCodec: nothing to encode (empty image)");
    return {};
  }
  if (quality < 1 || quality > 100) {
    Log::Warning("JpegCodec: quality " + std::to_string(quality) + " clamped to 1..100");
    // Clamping here keeps the encoder's own range check quiet, so the warning appears once.
    quality = std::clamp(quality, 1, 100);
  }
  JpegEncoder encoder;
  const std::span<const std::uint8_t> bytes = encoder.Encode(image, quality);
  // Copied because the span points into the encoder's buffer, which is freed on return.
  return {bytes.begin(), bytes.end()};
}

Image JpegCodec::Decode(std::span<const std::uint8_t> bytes) {
  if (!HasSignature(bytes)) {
    Log::Error("JpegCodec: not JPEG data (" + std::to_string(bytes.size()) + " bytes)");
    return {};
  }
  JpegReadJob job;
  job.bytes = bytes;
  job.errors.Install();
  const bool ok = RunRead(job);
  jpeg_destroy_decompress(&job.cinfo);
  if (!ok) {
    Log::Error(std::string("JpegCodec: undecodable JPEG data: ") + job.errors.message);
    return {};
  }
  // Warnings do not stop libjpeg, so the picture is still returned.
  if (job.errors.warnings > 0) {
    Log::Warning(std::string("JpegCodec: damaged JPEG data, decoded what was readable: ") +
                 job.errors.firstWarning);
  }
  return Image(job.width, job.height, PixelFormat::RGB8, std::move(job.pixels));
}

}  // namespace plat
