#include "platform/image/png_codec.h"

#include <png.h>

#include <csetjmp>
#include <cstring>
#include <string>

#include "platform/runtime/log.h"

// libpng reports fatal errors through longjmp back to the setjmp in Run*(). To keep that sound
// in C++, everything the jump may cross lives in a job struct owned by the caller: the function
// holding the setjmp creates no object with a destructor after it, and no C++ frame sits
// between libpng and the setjmp except the trivial callbacks below.

namespace plat {
namespace {

struct PngReadJob {
  std::span<const std::uint8_t> bytes;
  std::size_t offset = 0;
  std::vector<std::uint8_t> pixels;     // the decoded rows, bottom row first
  std::vector<png_bytep> rowPointers;   // into pixels, top row first (file order)
  int width = 0;
  int height = 0;
  char message[256] = {};
};

struct PngWriteJob {
  const Image* image = nullptr;
  std::vector<std::uint8_t> out;
  std::vector<png_bytep> rowPointers;
  char message[256] = {};
};

void CopyMessage(char (&into)[256], png_const_charp text) {
  std::strncpy(into, text ? text : "unknown error", sizeof(into) - 1);
  into[sizeof(into) - 1] = '\0';
}

void OnReadError(png_structp png, png_const_charp text) {
  auto* job = static_cast<PngReadJob*>(png_get_error_ptr(png));
  CopyMessage(job->message, text);
  png_longjmp(png, 1);
}

void OnWriteError(png_structp png, png_const_charp text) {
  auto* job = static_cast<PngWriteJob*>(png_get_error_ptr(png));
  CopyMessage(job->message, text);
  png_longjmp(png, 1);
}

void OnWarning(png_structp, png_const_charp) {}  // ancillary-chunk trouble: keep decoding

void ReadFromMemory(png_structp png, png_bytep data, png_size_t length) {
  auto* job = static_cast<PngReadJob*>(png_get_io_ptr(png));
  if (length > job->bytes.size() - job->offset) png_error(png, "unexpected end of data");
  std::memcpy(data, job->bytes.data() + job->offset, length);
  job->offset += length;
}

void WriteToMemory(png_structp png, png_bytep data, png_size_t length) {
  auto* job = static_cast<PngWriteJob*>(png_get_io_ptr(png));
  job->out.insert(job->out.end(), data, data + length);
}

void FlushMemory(png_structp) {}

// Returns false when libpng failed; job.message then says why.
bool RunRead(PngReadJob& job, png_structp png, png_infop info) {
  if (setjmp(png_jmpbuf(png))) return false;
  png_set_read_fn(png, &job, ReadFromMemory);
  png_set_user_limits(png, Image::kMaxDimension, Image::kMaxDimension);
  png_read_info(png, info);

  const png_uint_32 width = png_get_image_width(png, info);
  const png_uint_32 height = png_get_image_height(png, info);
  if (!Image::IsValidSize(static_cast<int>(width), static_cast<int>(height))) {
    png_error(png, "image size beyond the limits");
  }
  const int colorType = png_get_color_type(png, info);
  const int bitDepth = png_get_bit_depth(png, info);

  if (colorType == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
  if (colorType == PNG_COLOR_TYPE_GRAY && bitDepth < 8) png_set_expand_gray_1_2_4_to_8(png);
  if (png_get_valid(png, info, PNG_INFO_tRNS)) png_set_tRNS_to_alpha(png);
  if (bitDepth == 16) png_set_strip_16(png);
  if (colorType == PNG_COLOR_TYPE_GRAY || colorType == PNG_COLOR_TYPE_GRAY_ALPHA) {
    png_set_gray_to_rgb(png);
  }
  png_set_filler(png, 0xFF, PNG_FILLER_AFTER);  // no effect when alpha is already there
  png_set_interlace_handling(png);
  png_read_update_info(png, info);
  if (png_get_rowbytes(png, info) != static_cast<png_size_t>(width) * 4) {
    png_error(png, "unexpected row layout after conversion");
  }

  job.width = static_cast<int>(width);
  job.height = static_cast<int>(height);
  const std::size_t stride = static_cast<std::size_t>(width) * 4;
  job.pixels.assign(stride * height, 0);
  job.rowPointers.resize(height);
  for (png_uint_32 i = 0; i < height; ++i) {
    job.rowPointers[i] = job.pixels.data() + (height - 1 - i) * stride;  // file rows top first
  }
  png_read_image(png, job.rowPointers.data());
  png_read_end(png, nullptr);
  return true;
}

bool RunWrite(PngWriteJob& job, png_structp png, png_infop info) {
  if (setjmp(png_jmpbuf(png))) return false;
  const Image& image = *job.image;
  png_set_write_fn(png, &job, WriteToMemory, FlushMemory);
  const int colorType =
      image.Format() == PixelFormat::RGBA8 ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB;
  png_set_IHDR(png, info, image.Width(), image.Height(), 8, colorType, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  png_write_image(png, job.rowPointers.data());
  png_write_end(png, nullptr);
  return true;
}

}  // namespace

bool PngCodec::HasSignature(std::span<const std::uint8_t> bytes) {
  return bytes.size() >= 8 && png_sig_cmp(bytes.data(), 0, 8) == 0;
}

std::vector<std::uint8_t> PngCodec::Encode(const Image& image) {
  if (image.Empty()) {
    Log::Error("PngCodec: nothing to encode (empty image)");
    return {};
  }
  PngWriteJob job;
  job.image = &image;
  job.rowPointers.resize(image.Height());
  for (int i = 0; i < image.Height(); ++i) {
    // Rows are stored bottom first; the file wants the top row first. libpng does not write
    // through these pointers.
    job.rowPointers[i] = const_cast<png_bytep>(image.Row(image.Height() - 1 - i));
  }
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &job, OnWriteError, OnWarning);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!info) {
    png_destroy_write_struct(&png, nullptr);
    Log::Error("PngCodec: could not start the encoder");
    return {};
  }
  const bool ok = RunWrite(job, png, info);
  png_destroy_write_struct(&png, &info);
  if (!ok) {
    Log::Error(std::string("PngCodec: encoding failed: ") + job.message);
    return {};
  }
  return std::move(job.out);
}

Image PngCodec::Decode(std::span<const std::uint8_t> bytes) {
  if (!HasSignature(bytes)) {
    Log::Error("PngCodec: not PNG data (" + std::to_string(bytes.size()) + " bytes)");
    return {};
  }
  PngReadJob job;
  job.bytes = bytes;
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &job, OnReadError, OnWarning);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!info) {
    png_destroy_read_struct(&png, nullptr, nullptr);
    Log::Error("PngCodec: could not start the decoder");
    return {};
  }
  const bool ok = RunRead(job, png, info);
  png_destroy_read_struct(&png, &info, nullptr);
  if (!ok) {
    Log::Error(std::string("PngCodec: undecodable PNG data: ") + job.message);
    return {};
  }
  return Image(job.width, job.height, PixelFormat::RGBA8, std::move(job.pixels));
}

}  // namespace plat
