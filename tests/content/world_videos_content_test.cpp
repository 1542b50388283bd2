// The world videos (tools/video_gen): every video a target database names is there with its
// still, 1280 x 720, 8 to 10 s long, with a sound track; the animal moves in it (a picture
// while it walks in differs from one while it eats in the middle), and the still is one of
// the video's own pictures (the animal calling, 320 x 180), as the tablet's thumbnails show it. Read with Debian's ffprobe and ffmpeg.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/image/image_file.h"
#include "platform/image/jpeg_codec.h"
#include "platform/runtime/file_util.h"
#include "tests/support/run_program.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

const fs::path kGenerated = SAFARI_GENERATED_DIR;

// Picture `seconds` into the video, as ffmpeg decodes it, at the still's size.
plat::Image PictureAt(const fs::path& video, double seconds, const fs::path& folder) {
  const fs::path png = folder / (video.stem().string() + "_" + std::to_string(static_cast<int>(seconds * 100)) + ".png");
  int exitCode = -1;
  testsupport::RunProgram({SAFARI_FFMPEG_TOOL, "-loglevel", "error", "-y", "-ss", std::to_string(seconds), "-i", video.string(),
                           "-frames:v", "1", "-vf", "scale=320:180:flags=area", png.string()},
                          &exitCode);
  EXPECT_EQ(exitCode, 0) << video;
  return plat::ImageFile::Load(png.string());
}

// The mean difference of the two pictures' colours, 0 .. 255.
double MeanDifference(const plat::Image& a, const plat::Image& b) {
  if (a.Width() != b.Width() || a.Height() != b.Height() || a.Empty()) return 255;
  double sum = 0;
  for (int y = 0; y < a.Height(); y += 2)
    for (int x = 0; x < a.Width(); x += 2) {
      const plat::Color32 p = a.GetPixel(x, y), q = b.GetPixel(x, y);
      sum += (std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b)) / 3.0;
    }
  return sum / ((a.Width() / 2) * (a.Height() / 2));
}

TEST(WorldVideos, EveryVideoShowsItsAnimalMovingWithSoundAndAStillOfItsOwn) {
  testsupport::TempDir dir;
  int videos = 0;
  for (const auto& file : fs::directory_iterator(fs::path(SAFARI_CONTENT_DIR) / "targets")) {
    const nlohmann::json database = nlohmann::json::parse(plat::ReadWholeFile(file.path().string()).value_or(""), nullptr, false);
    ASSERT_TRUE(database.contains("dataAsArray")) << file.path();
    for (const auto& target : database["dataAsArray"]) {
      const int number = target.value("videoID", 0);
      if (number <= 0) continue;
      const std::string name = target.value("gameWorldID", std::string()) + "_video" + std::to_string(number);
      SCOPED_TRACE(name + " (" + target.value("id", std::string()) + ")");
      ++videos;
      const fs::path video = kGenerated / "videos" / (name + ".mp4");
      const fs::path still = kGenerated / "pictures" / (name + ".jpg");
      ASSERT_TRUE(fs::is_regular_file(video));
      ASSERT_TRUE(fs::is_regular_file(still));
      int exitCode = -1;
      const std::string probe = testsupport::RunProgram(
          {SAFARI_FFPROBE, "-v", "error", "-show_entries", "stream=codec_type,width,height:format=duration", "-of", "json", video.string()},
          &exitCode);
      ASSERT_EQ(exitCode, 0);
      const nlohmann::json info = nlohmann::json::parse(probe, nullptr, false);
      ASSERT_TRUE(info.contains("streams") && info.contains("format")) << probe;
      bool sound = false;
      for (const auto& stream : info["streams"]) {
        if (stream.value("codec_type", "") == "video") {
          EXPECT_EQ(stream.value("width", 0), 1280);
          EXPECT_EQ(stream.value("height", 0), 720);
        }
        sound = sound || stream.value("codec_type", "") == "audio";
      }
      EXPECT_TRUE(sound) << "no sound track";
      const double duration = std::atof(info["format"].value("duration", "0").c_str());
      EXPECT_GE(duration, 8.0);
      EXPECT_LE(duration, 10.0);
      // Walking in, then eating in the middle: the animal has moved.
      const plat::Image walking = PictureAt(video, 1.0, dir.Path()), eating = PictureAt(video, 4.2, dir.Path());
      EXPECT_GT(MeanDifference(walking, eating), 2.0) << "nothing moves";
      // The still is the video's picture of the animal calling (6.1 s), within the JPEG's loss.
      const std::optional<std::string> bytes = plat::ReadWholeFile(still.string());
      ASSERT_TRUE(bytes);
      const plat::Image jpeg = plat::JpegCodec::Decode(std::span(reinterpret_cast<const std::uint8_t*>(bytes->data()), bytes->size()));
      const plat::Image calling = PictureAt(video, 6.1, dir.Path());
      EXPECT_EQ(jpeg.Width(), 320);
      EXPECT_EQ(jpeg.Height(), 180);
      EXPECT_LT(MeanDifference(jpeg, calling), 6.0) << "the still is not the video's picture";
      EXPECT_GT(MeanDifference(jpeg, walking), 2.0) << "the still is the first picture, not the animal calling";
    }
  }
  EXPECT_EQ(videos, 50);
}

}  // namespace
