#pragma once
// ClipEncoder: writes one short generated clip as an MP4 file (MPEG-4 part 2 pictures, AAC
// sound) through a ".tmp" file renamed at the end, and gives its first picture for the still.
// Depends on libavformat, libavcodec, libswscale (hidden in the .cpp) and plat::Image.

#include <cstdint>
#include <string>

#include "platform/image/image.h"

namespace videogen {

struct ClipSpec {
  int width = 320;
  int height = 180;
  int frameRate = 25;
  int frames = 50;
  // The clip's colours and tone come from this seed.
  uint32_t seed = 1;
  // A tone under the pictures (0: no sound track).
  int sampleRate = 44100;
  bool hasSound = true;
  int64_t bitRate = 400000;
  // Fine moving texture over the whole picture, as filmed footage has (the flat drawing of the
  // small clips decodes far faster than real footage would).
  bool isDetailed = false;
};

// Writes the clip to path; false (with a line on stderr) on any failure, leaving no file.
// *firstPicture, when given, receives the first picture (RGB8, rows from the bottom).
bool EncodeClip(const std::string& path, const ClipSpec& spec, plat::Image* firstPicture);

}  // namespace videogen
