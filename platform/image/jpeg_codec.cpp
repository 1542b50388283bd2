#include "platform/image/jpeg_codec.h"

#include <cstdio>  // jpeglib.h needs FILE and size_t declared first
#include <jpeglib.h>

#include <algorithm>
#include <csetjmp>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/runtime/log.h"

// libjpeg reports fatal errors through error_exit, which must not return. It longjmps back to
// the setjmp in Run*(); as with the PNG codec, everything the jump may cross lives in a job
// struct owned by the caller, and the functions holding the setjmp create no object with a
// destructor after it.

namespace plat {
namespace {

struct ErrorManager {
  jpeg_error_mgr base;  // first member: libjpeg hands us a pointer to it
  std::jmp_buf jump;
  char message[JMSG_LENGTH_MAX] = {};
  char firstWarning[JMSG_LENGTH_MAX] = {};
  int warnings = 0;
};

void OnErrorExit(j_common_ptr cinfo) {
  auto* errors = reinterpret_cast<ErrorManager*>(cinfo->err);
  (*cinfo->err->format_message)(cinfo, errors->message);
  std::longjmp(errors->jump, 1);
}

void OnEmitMessage(j_common_ptr cinfo, int level) {
  if (level >= 0) return;  // trace messages
  auto* errors = reinterpret_cast<ErrorManager*>(cinfo->err);
  if (errors->warnings++ == 0) (*cinfo->err->format_message)(cinfo, errors->firstWarning);
}

void InstallErrors(ErrorManager& errors) {
  jpeg_std_error(&errors.base);
  errors.base.error_exit = OnErrorExit;
  errors.base.emit_message = OnEmitMessage;
}

struct JpegReadJob {
  std::span<const std::uint8_t> bytes;
  jpeg_decompress_struct cinfo{};  // zeroed, so destroying it is safe even if creation failed
  ErrorManager errors;
  std::vector<std::uint8_t> pixels;  // bottom row first
  int width = 0;
  int height = 0;
};

struct JpegWriteJob {
  const Image* image = nullptr;
  int quality = JpegCodec::kPhotoQuality;
  jpeg_compress_struct cinfo{};
  ErrorManager errors;
  unsigned char* out = nullptr;  // malloc'd by jpeg_mem_dest
  unsigned long outSize = 0;
};

bool RunRead(JpegReadJob& job) {
  jpeg_decompress_struct& cinfo = job.cinfo;
  if (setjmp(job.errors.jump)) return false;
  cinfo.err = &job.errors.base;
  jpeg_create_decompress(&cinfo);
  jpeg_mem_src(&cinfo, job.bytes.data(), static_cast<unsigned long>(job.bytes.size()));
  jpeg_read_header(&cinfo, TRUE);
  if (!Image::IsValidSize(static_cast<int>(std::min<JDIMENSION>(cinfo.image_width, 1u << 30)),
                          static_cast<int>(std::min<JDIMENSION>(cinfo.image_height, 1u << 30)))) {
    std::snprintf(job.errors.message, sizeof(job.errors.message), "image size %u x %u refused",
                  cinfo.image_width, cinfo.image_height);
    return false;
  }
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
  while (cinfo.output_scanline < cinfo.output_height) {
    // File rows come top first; ours are stored bottom first.
    JSAMPROW row = job.pixels.data() + (cinfo.output_height - 1 - cinfo.output_scanline) * stride;
    jpeg_read_scanlines(&cinfo, &row, 1);
  }
  jpeg_finish_decompress(&cinfo);
  return true;
}

bool RunWrite(JpegWriteJob& job) {
  jpeg_compress_struct& cinfo = job.cinfo;
  if (setjmp(job.errors.jump)) return false;
  cinfo.err = &job.errors.base;
  jpeg_create_compress(&cinfo);
  const Image& image = *job.image;
  jpeg_mem_dest(&cinfo, &job.out, &job.outSize);
  cinfo.image_width = static_cast<JDIMENSION>(image.Width());
  cinfo.image_height = static_cast<JDIMENSION>(image.Height());
  cinfo.input_components = image.Channels();
  cinfo.in_color_space = image.Format() == PixelFormat::RGBA8 ? JCS_EXT_RGBA : JCS_RGB;
  jpeg_set_defaults(&cinfo);
  jpeg_set_quality(&cinfo, job.quality, TRUE);
  jpeg_start_compress(&cinfo, TRUE);
  while (cinfo.next_scanline < cinfo.image_height) {
    // libjpeg does not write through the row pointer.
    JSAMPROW row = const_cast<JSAMPROW>(image.Row(image.Height() - 1 -
                                                  static_cast<int>(cinfo.next_scanline)));
    jpeg_write_scanlines(&cinfo, &row, 1);
  }
  jpeg_finish_compress(&cinfo);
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
    quality = std::clamp(quality, 1, 100);
  }
  JpegWriteJob job;
  job.image = &image;
  job.quality = quality;
  InstallErrors(job.errors);
  const bool ok = RunWrite(job);
  jpeg_destroy_compress(&job.cinfo);
  std::vector<std::uint8_t> bytes;
  if (ok && job.out) bytes.assign(job.out, job.out + job.outSize);
  std::free(job.out);
  if (!ok) {
    Log::Error(std::string("JpegCodec: encoding failed: ") + job.errors.message);
    return {};
  }
  return bytes;
}

Image JpegCodec::Decode(std::span<const std::uint8_t> bytes) {
  if (!HasSignature(bytes)) {
    Log::Error("JpegCodec: not JPEG data (" + std::to_string(bytes.size()) + " bytes)");
    return {};
  }
  JpegReadJob job;
  job.bytes = bytes;
  InstallErrors(job.errors);
  const bool ok = RunRead(job);
  jpeg_destroy_decompress(&job.cinfo);
  if (!ok) {
    Log::Error(std::string("JpegCodec: undecodable JPEG data: ") + job.errors.message);
    return {};
  }
  if (job.errors.warnings > 0) {
    Log::Warning(std::string("JpegCodec: damaged JPEG data, decoded what was readable: ") +
                 job.errors.firstWarning);
  }
  return Image(job.width, job.height, PixelFormat::RGB8, std::move(job.pixels));
}

}  // namespace plat
