/*
 * Compresses pictures into a memory buffer that is kept between calls. Encode lists the rows from
 * the top down and RunEncode feeds them to libjpeg, which delivers its output through three
 * destination callbacks that find the State by client_data. The compressor is created by the first
 * encoding and then reused; a failed picture aborts it without destroying it.
 */
#include "platform/image/jpeg_encoder.h"

#include <algorithm>
#include <string>
#include <vector>

#include "platform/image/jpeg_error_manager.h"
#include "platform/runtime/log.h"

namespace plat {

// Must not move once the compressor exists, since cinfo holds pointers to errors, destination and
// the State itself; the encoder keeps it on the heap.
struct JpegEncoder::State {
  jpeg_compress_struct cinfo{};
  JpegErrorManager errors;
  jpeg_destination_mgr destination{};
  bool isCreated = false;
  std::vector<std::uint8_t> out;  // grows to the largest picture's bytes, then stays
  // The bytes of out that belong to the last finished picture; out.size() is only the room
  // available.
  std::size_t outSize = 0;
  std::vector<JSAMPROW> rows;  // top row first, as libjpeg takes them
};

namespace {

// Must not be 0, because EmptyOutputBuffer grows the buffer by doubling it.
constexpr std::size_t kFirstOutputSize = 64 * 1024;

JpegEncoder::State& StateOf(j_compress_ptr cinfo) { return *static_cast<JpegEncoder::State*>(cinfo->client_data); }

void InitDestination(j_compress_ptr cinfo) {
  auto& s = StateOf(cinfo);
  if (s.out.size() < kFirstOutputSize) s.out.resize(kFirstOutputSize);
  s.destination.next_output_byte = s.out.data();
  s.destination.free_in_buffer = s.out.size();
}

// libjpeg calls this with the whole buffer full.
boolean EmptyOutputBuffer(j_compress_ptr cinfo) {
  auto& s = StateOf(cinfo);
  const std::size_t used = s.out.size();
  // A full 65536 bytes become 131072, with writing resumed at offset 65536. The resize may move
  // the buffer, so the pointer is taken afresh from data().
  s.out.resize(used * 2);
  s.destination.next_output_byte = s.out.data() + used;
  s.destination.free_in_buffer = s.out.size() - used;
  return TRUE;
}

void TermDestination(j_compress_ptr cinfo) {
  auto& s = StateOf(cinfo);
  s.outSize = s.out.size() - s.destination.free_in_buffer;
}

// Holds the setjmp: no object with a destructor is made in here.
bool RunEncode(JpegEncoder::State& s, int width, int height, PixelFormat format, int quality) {
  jpeg_compress_struct& cinfo = s.cinfo;
  // Set again on each call, as a jump target is valid only while the function that set it is
  // running.
  if (setjmp(s.errors.jump)) return false;
  if (!s.isCreated) {
    cinfo.err = &s.errors.base;
    jpeg_create_compress(&cinfo);
    s.isCreated = true;
    cinfo.client_data = &s;
    s.destination.init_destination = InitDestination;
    s.destination.empty_output_buffer = EmptyOutputBuffer;
    s.destination.term_destination = TermDestination;
    // Set after jpeg_create_compress, which clears this field.
    cinfo.dest = &s.destination;
  }
  cinfo.image_width = static_cast<JDIMENSION>(width);
  cinfo.image_height = static_cast<JDIMENSION>(height);
  // The extended layouts convert exactly as JCS_RGB does; RGBX skips the fourth byte.
  cinfo.input_components = format == PixelFormat::RGBA8 ? 4 : 3;
  cinfo.in_color_space = format == PixelFormat::RGBA8 ? JCS_EXT_RGBX : JCS_RGB;
  // Needs in_color_space to be set already, and resets the other parameters, so the quality must
  // follow it.
  jpeg_set_defaults(&cinfo);
  jpeg_set_quality(&cinfo, quality, TRUE);
  // TRUE writes all tables again, so each picture is a complete file although the compressor is
  // reused.
  jpeg_start_compress(&cinfo, TRUE);
  while (cinfo.next_scanline < cinfo.image_height)
    jpeg_write_scanlines(&cinfo, s.rows.data() + cinfo.next_scanline, cinfo.image_height - cinfo.next_scanline);
  jpeg_finish_compress(&cinfo);
  return true;
}

}  // namespace

JpegEncoder::JpegEncoder() : _state(std::make_unique<State>()) { _state->errors.Install(); }

JpegEncoder::~JpegEncoder() {
  if (_state->isCreated) jpeg_destroy_compress(&_state->cinfo);
}

std::span<const std::uint8_t> JpegEncoder::Encode(const std::uint8_t* bottomRow, int width, int height,
                                                  std::size_t stride, PixelFormat format, int quality) {
  if (bottomRow == nullptr || width <= 0 || height <= 0) {
    Log::Error("JpegEncoder: nothing to encode (empty picture)");
    return {};
  }
  if (quality < 1 || quality > 100) {
    Log::Warning("JpegEncoder: quality " + std::to_string(quality) + " clamped to 1..100");
    quality = std::clamp(quality, 1, 100);
  }
  State& s = *_state;
  s.rows.resize(static_cast<std::size_t>(height));
  // With 3 rows, rows[0] points at bottomRow + 2 * stride and rows[2] at bottomRow.
  for (int i = 0; i < height; ++i)  // libjpeg does not write through the row pointers
    s.rows[static_cast<std::size_t>(i)] =
        const_cast<JSAMPROW>(bottomRow + static_cast<std::size_t>(height - 1 - i) * stride);
  s.errors.message[0] = '\0';
  if (!RunEncode(s, width, height, format, quality)) {
    // If creation itself failed there is nothing to abort, and the next Encode tries to create it
    // again.
    if (s.isCreated) jpeg_abort_compress(&s.cinfo);  // ready for the next picture
    Log::Error(std::string("JpegCodec: encoding failed: ") + s.errors.message);
    return {};
  }
  return {s.out.data(), s.outSize};
}

std::span<const std::uint8_t> JpegEncoder::Encode(const Image& image, int quality) {
  // Passes a null row so that the other overload logs the empty picture.
  if (image.Empty()) return Encode(nullptr, 0, 0, 0, image.Format(), quality);
  return Encode(image.Row(0), image.Width(), image.Height(), image.Stride(), image.Format(), quality);
}

}  // namespace plat
