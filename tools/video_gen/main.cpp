// video_gen: writes the world videos and their stills at build time.
//   video_gen <generated folder> <targets folder>
// For every first-variation target with a video (videoID above 0) in the target databases
// (<targets folder>/*.json): "<generated>/videos/<world>_video<N>.mp4" (320 x 180, 25 frames a
// second, 2 s, with a tone) and its still "<generated>/pictures/<world>_video<N>.jpg" (the
// clip's first picture); then the benchmark clip "<generated>/videos/bench_1920x1080.mp4"
// (1920 x 1080, 4 s, finely textured like filmed footage, no sound) and the list "<generated>/videos/videos.json".
// Depends on the clip encoder (FFmpeg), the JPEG codec and nlohmann_json.

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/image/jpeg_codec.h"
#include "platform/runtime/file_util.h"
#include "tools/video_gen/clip_encoder.h"

namespace fs = std::filesystem;

namespace {

struct WorldVideo {
  std::string world;
  int number = 0;
};

std::vector<WorldVideo> ReadVideos(const fs::path& targets) {
  std::vector<fs::path> files;
  for (const auto& entry : fs::directory_iterator(targets))
    if (entry.path().extension() == ".json") files.push_back(entry.path());
  std::sort(files.begin(), files.end());
  std::vector<WorldVideo> videos;
  for (const fs::path& file : files) {
    std::ifstream in(file);
    nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
    if (doc.is_discarded() || !doc.contains("dataAsArray")) {
      std::fprintf(stderr, "video_gen: %s: not a target database, skipped\n", file.c_str());
      continue;
    }
    for (const auto& target : doc["dataAsArray"]) {
      const int variation = target.value("idVariation", 1);
      const int video = target.value("videoID", 0);
      if (variation != 1 || video <= 0) continue;
      videos.push_back({target.value("gameWorldID", std::string()), video});
    }
  }
  return videos;
}

uint32_t SeedOf(const std::string& text) {
  uint32_t h = 2166136261u;
  for (unsigned char c : text) h = (h ^ c) * 16777619u;
  return h;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: video_gen <generated folder> <targets folder>\n");
    return 2;
  }
  const fs::path generated = argv[1];
  const std::vector<WorldVideo> videos = ReadVideos(argv[2]);
  nlohmann::json list = nlohmann::json::array();
  int failures = 0;
  for (const WorldVideo& video : videos) {
    const std::string name = video.world + "_video" + std::to_string(video.number);
    videogen::ClipSpec spec;
    spec.seed = SeedOf(name);
    plat::Image still;
    const fs::path clip = generated / "videos" / (name + ".mp4");
    if (!videogen::EncodeClip(clip.string(), spec, &still)) {
      ++failures;
      continue;
    }
    const std::vector<uint8_t> jpeg = plat::JpegCodec::Encode(still);
    const fs::path picture = generated / "pictures" / (name + ".jpg");
    if (jpeg.empty() || !plat::WriteFileAtomically(picture.string(), std::string(jpeg.begin(), jpeg.end()))) {
      std::fprintf(stderr, "video_gen: %s: the still was not written\n", picture.c_str());
      ++failures;
      continue;
    }
    list.push_back({{"key", name + "_mp4"}, {"still", name + "_jpg"}, {"frames", spec.frames},
                    {"frameRate", spec.frameRate}, {"width", spec.width}, {"height", spec.height}});
  }

  videogen::ClipSpec bench;
  bench.width = 1920;
  bench.height = 1080;
  bench.frames = 100;
  bench.hasSound = false;
  bench.bitRate = 8000000;
  bench.isDetailed = true;
  bench.seed = SeedOf("bench");
  if (!videogen::EncodeClip((generated / "videos" / "bench_1920x1080.mp4").string(), bench, nullptr)) ++failures;
  list.push_back({{"key", "bench_1920x1080_mp4"}, {"frames", bench.frames}, {"frameRate", bench.frameRate},
                  {"width", bench.width}, {"height", bench.height}});

  if (failures > 0) {
    std::fprintf(stderr, "video_gen: %d clip(s) failed\n", failures);
    return 1;
  }
  if (!plat::WriteFileAtomically((generated / "videos" / "videos.json").string(), list.dump(2) + "\n")) return 1;
  std::printf("video_gen: %zu clips written to %s\n", list.size(), (generated / "videos").c_str());
  return 0;
}
