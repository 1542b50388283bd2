/*
 * Converts between WAV bytes and clips, in memory and on disk. Decoding walks the chunk list
 * first, checking each size against the RIFF end, then validates the format fields, and converts
 * samples only after that. Encoding builds the whole file in memory behind one fixed header. The
 * disk functions wrap these two, so a failure surfaces as a null clip when reading and as false
 * when writing.
 */
#include "platform/audio/wav_file.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <limits>
#include <optional>
#include <system_error>
#include <vector>

#include "platform/runtime/file_util.h"
#include "platform/runtime/log.h"

namespace plat {
namespace {

constexpr uint16_t kFormatPcm = 1;
constexpr uint16_t kFormatExtensible = 0xFFFE;

// Each byte passes through uint8_t because char may be signed, and a byte such as 0xFF would then
// spread ones into the upper bits. There is no bounds check, so the caller must know that at + 1
// lies inside bytes.
uint16_t ReadU16(std::string_view bytes, size_t at) {
  return static_cast<uint16_t>(static_cast<uint8_t>(bytes[at]) |
                               (static_cast<uint8_t>(bytes[at + 1]) << 8));
}

uint32_t ReadU32(std::string_view bytes, size_t at) {
  return static_cast<uint32_t>(ReadU16(bytes, at)) |
         (static_cast<uint32_t>(ReadU16(bytes, at + 2)) << 16);
}

void PutU16(std::string& out, uint16_t value) {
  out.push_back(static_cast<char>(value & 0xFF));
  out.push_back(static_cast<char>(value >> 8));
}

// The low half goes first: 0x12345678 is written as 78 56 34 12.
void PutU32(std::string& out, uint32_t value) {
  PutU16(out, static_cast<uint16_t>(value & 0xFFFF));
  PutU16(out, static_cast<uint16_t>(value >> 16));
}

// Returns the null clip itself, so a caller can log and leave in one statement.
AudioClipPtr Reject(std::string_view origin, const std::string& reason) {
  Log::Error("WavFile: " + std::string(origin) + ": " + reason);
  return nullptr;
}

struct Chunk {
  size_t offset = 0;  // of the payload
  size_t size = 0;
};

}  // namespace

AudioClipPtr WavFile::Decode(std::string_view bytes, std::string name, std::string_view origin) {
  if (bytes.size() < 12) return Reject(origin, "too short for a RIFF header");
  if (bytes.substr(0, 4) != "RIFF" || bytes.substr(8, 4) != "WAVE")
    return Reject(origin, "not a RIFF/WAVE file");
  // The sum is made in 64 bits, since a size field near 2^32 would wrap in 32 bits and look like a
  // tiny file.
  uint64_t riffEnd = uint64_t{8} + ReadU32(bytes, 4);
  if (riffEnd < 12) return Reject(origin, "RIFF size too small");
  if (riffEnd > bytes.size())
    return Reject(origin, "truncated: RIFF size says " + std::to_string(riffEnd) +
                              " bytes, the file has " + std::to_string(bytes.size()));
  // Bytes after the RIFF end are ignored, even when the input goes on.
  size_t end = static_cast<size_t>(riffEnd);

  std::optional<Chunk> fmt;
  std::optional<Chunk> data;
  size_t at = 12;
  // After a last chunk of odd size without its pad byte, at is end + 1. The less-than test stops
  // there and keeps end - at from wrapping below zero.
  while (at < end) {
    if (end - at < 8) return Reject(origin, "truncated chunk header at offset " + std::to_string(at));
    std::string_view id = bytes.substr(at, 4);
    size_t size = ReadU32(bytes, at + 4);
    size_t payload = at + 8;
    // The size is compared with the space left, because payload + size could wrap where size_t has
    // 32 bits.
    if (size > end - payload)
      return Reject(origin, "truncated: chunk \"" + std::string(id) + "\" at offset " +
                                std::to_string(at) + " runs past the end");
    // The first chunk of each kind wins. Later duplicates are still stepped over and
    // bounds-checked.
    if (id == "fmt " && !fmt) fmt = Chunk{payload, size};
    if (id == "data" && !data) data = Chunk{payload, size};
    // Chunks are padded to an even size; a missing pad byte at the very end is tolerated.
    at = payload + size + (size & 1);
  }
  if (!fmt) return Reject(origin, "no fmt chunk");
  if (!data) return Reject(origin, "no data chunk");
  if (fmt->size < 16) return Reject(origin, "fmt chunk too short");

  // The 16 bytes checked above cover the reads up to f + 15; reads beyond that need the larger
  // size tested in the extensible case.
  size_t f = fmt->offset;
  uint16_t format = ReadU16(bytes, f);
  uint16_t channels = ReadU16(bytes, f + 2);
  uint32_t rate = ReadU32(bytes, f + 4);
  uint16_t blockAlign = ReadU16(bytes, f + 12);
  uint16_t bits = ReadU16(bytes, f + 14);
  if (format == kFormatExtensible) {
    // WAVE_FORMAT_EXTENSIBLE: the real format is the first two bytes of the sub-format GUID.
    if (fmt->size < 40 || ReadU16(bytes, f + 16) < 22)
      return Reject(origin, "extensible fmt chunk too short");
    // The sub-format starts at byte 24 and its 16 bytes end at 40, which is the size demanded
    // above.
    format = ReadU16(bytes, f + 24);
  }
  if (format != kFormatPcm) return Reject(origin, "not PCM (format " + std::to_string(format) + ")");
  if (bits != 16) return Reject(origin, std::to_string(bits) + "-bit samples, only 16-bit is read");
  if (channels < 1 || channels > AudioClip::kMaxChannels)
    return Reject(origin, std::to_string(channels) + " channels, only mono or stereo is read");
  if (rate < 1 || rate > static_cast<uint32_t>(AudioClip::kMaxSampleRate))
    return Reject(origin, "unsupported sample rate " + std::to_string(rate));
  // Passing this also means blockAlign is at least 2, so the remainder below never divides by
  // zero.
  if (blockAlign != channels * 2)
    return Reject(origin, "block align " + std::to_string(blockAlign) + " does not match " +
                              std::to_string(channels) + " channels of 16 bits");
  // Ten bytes of stereo data are refused, for example, as 10 % 4 leaves 2.
  if (data->size % blockAlign != 0)
    return Reject(origin, "data size " + std::to_string(data->size) +
                              " is not a whole number of frames");

  // The size is a multiple of an even block align, so halving it loses nothing. Building each
  // sample from bytes makes the result independent of the host's byte order and of alignment.
  std::vector<int16_t> samples(data->size / 2);
  for (size_t i = 0; i < samples.size(); ++i)
    samples[i] = static_cast<int16_t>(ReadU16(bytes, data->offset + 2 * i));
  return AudioClip::FromInt16(std::move(name), static_cast<int>(rate), channels,
                              std::move(samples));
}

AudioClipPtr WavFile::Read(const std::string& path, std::string name) {
  std::error_code ec;
  auto size = std::filesystem::file_size(path, ec);
  if (ec) return Reject(path, "cannot be read (" + ec.message() + ")");
  // The limit is tested before the buffer is allocated, so a huge file costs no memory.
  if (size > kMaxFileSize) return Reject(path, "too large (" + std::to_string(size) + " bytes)");
  std::ifstream in(path, std::ios::binary);
  std::string bytes(static_cast<size_t>(size), '\0');
  // A file that shrank after its size was taken fails here as a short read.
  if (!in || !in.read(bytes.data(), static_cast<std::streamsize>(bytes.size())))
    return Reject(path, "cannot be read");
  if (name.empty()) name = std::filesystem::path(path).stem().string();
  return Decode(bytes, std::move(name), path);
}

std::string WavFile::Encode(const AudioClip& clip) {
  // Widened before multiplying, so a long clip cannot overflow before the limit is tested.
  uint64_t dataBytes = static_cast<uint64_t>(clip.FrameCount()) *
                       static_cast<uint64_t>(clip.Channels()) * 2;
  // The size fields are read as signed 32-bit by some players: stay below 2^31.
  if (dataBytes + kHeaderSize - 8 > static_cast<uint64_t>(std::numeric_limits<int32_t>::max())) {
    Log::Error("WavFile: clip \"" + clip.Name() + "\" is too long for a WAV file");
    return {};
  }
  uint16_t channels = static_cast<uint16_t>(clip.Channels());
  uint32_t rate = static_cast<uint32_t>(clip.SampleRate());
  std::string out;
  out.reserve(kHeaderSize + dataBytes);
  out += "RIFF";
  // This field counts what follows it, 36 header bytes plus the data. One second of 48000 Hz
  // stereo has 192000 data bytes and stores 192036.
  PutU32(out, static_cast<uint32_t>(dataBytes + kHeaderSize - 8));
  out += "WAVE";
  out += "fmt ";
  PutU32(out, 16);
  PutU16(out, kFormatPcm);
  PutU16(out, channels);
  PutU32(out, rate);
  PutU32(out, rate * channels * 2);
  PutU16(out, static_cast<uint16_t>(channels * 2));
  PutU16(out, 16);
  out += "data";
  PutU32(out, static_cast<uint32_t>(dataBytes));
  // The header already promises dataBytes, so each branch has to append exactly that many. The two
  // sample branches rely on the clip holding FrameCount times Channels values.
  switch (clip.Format()) {
    case SampleFormat::Int16:
      // The cast keeps the bit pattern: -2 becomes 0xFFFE and is written as FE FF.
      for (int16_t s : clip.Int16Samples()) PutU16(out, static_cast<uint16_t>(s));
      break;
    case SampleFormat::Float32:
      for (float s : clip.FloatSamples()) PutU16(out, static_cast<uint16_t>(AudioClip::FloatToInt16(s)));
      break;
    case SampleFormat::Silent:
      out.append(static_cast<size_t>(dataBytes), '\0');
      break;
  }
  return out;
}

bool WavFile::Write(const std::string& path, const AudioClip& clip) {
  std::string bytes = Encode(clip);
  // Empty means failure only, since a clip without frames still yields the 44 header bytes.
  // Encoding first also means that a clip too long to store touches nothing on disk.
  if (bytes.empty()) return false;
  namespace fs = std::filesystem;
  std::error_code ec;
  fs::path target(path);
  if (target.has_parent_path()) {
    fs::create_directories(target.parent_path(), ec);
    // An existing folder makes create_directories return false without an error, so ec is tested
    // and not the result.
    if (ec) {
      Log::Error("WavFile: cannot create the folder of " + path + " (" + ec.message() + ")");
      return false;
    }
  }
  std::string why;
  if (!ReplaceFile(path, bytes.data(), bytes.size(), &why)) {
    Log::Error("WavFile: cannot write " + path + " (" + why + ")");
    return false;
  }
  return true;
}

}  // namespace plat
