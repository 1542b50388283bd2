#pragma once
// ClipEncoder: writes one short generated clip as an MP4 file (MPEG-4 part 2 pictures, AAC
// sound) through a ".tmp" file renamed at the end, and gives one of its pictures for the still.
// Depends on libavformat, libavcodec, libswscale (hidden in the .cpp) and plat::Image.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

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
  // When given, picture n (RGB8, rows from the top, width * height * 3 bytes) is drawn by it
  // instead of the coloured square.
  std::function<void(int n, std::vector<uint8_t>& rgb)> draw;
  // When not empty, the sound track (mono, at sampleRate) instead of the tone.
  std::vector<float> sound;
  // The picture given back for the still.
  int stillFrame = 0;
};

// Writes the clip to path; false (with a line on stderr) on any failure, leaving no file.
// *still, when given, receives picture spec.stillFrame (RGB8, rows from the bottom).
bool EncodeClip(const std::string& path, const ClipSpec& spec, plat::Image* still);

}  // namespace videogen
