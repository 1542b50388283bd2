#pragma once
// WavFile: reads and writes RIFF/WAVE files of 16-bit PCM, mono or stereo, at any rate.
// Depends on AudioClip (what a file decodes to) and the log (every rejected file says why).
//
// Layout written (all integers little-endian), for F frames of C channels:
//   0 "RIFF" | 4 file size - 8 | 8 "WAVE" | 12 "fmt " | 16 16 | 20 1 (PCM) | 22 C | 24 rate
//   28 rate*C*2 | 32 C*2 | 34 16 | 36 "data" | 40 F*C*2 | 44 the samples, interleaved.
// A two-second mono capture at 44000 Hz is 88000 frames: 176000 data bytes, 176044 in all.

#include <string>
#include <string_view>

#include "platform/audio/audio_clip.h"

namespace plat {

class WavFile {
 public:
  static constexpr size_t kHeaderSize = 44;
  // Files above this size are refused before they are read.
  static constexpr size_t kMaxFileSize = size_t{1} << 30;

  // Decodes the bytes of a whole file into a 16-bit clip named `name`. The chunks may come in
  // any order; unknown chunks are skipped. A file that is not RIFF/WAVE, not 16-bit PCM, not mono
  // or stereo, truncated (a size field pointing past the end) or otherwise inconsistent logs an
  // error naming `origin` and gives nullptr. Never reads past the end of `bytes`.
  static AudioClipPtr Decode(std::string_view bytes, std::string name, std::string_view origin);
  // Reads a file; the clip is named `name`, or after the file's stem when `name` is empty.
  static AudioClipPtr Read(const std::string& path, std::string name = {});

  // The bytes of the file for a clip (float samples are converted as AudioClip::FloatToInt16
  // does; a silent clip writes zeros). Empty, with an error logged, when the clip is missing or
  // too long for the 32-bit size fields.
  static std::string Encode(const AudioClip& clip);
  // Writes the file through "<path>.tmp" renamed over `path`, creating the parent folder when
  // needed. False, with an error logged, when anything fails; an older file is then left as is.
  static bool Write(const std::string& path, const AudioClip& clip);
};

}  // namespace plat
