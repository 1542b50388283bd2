// The video player on the stepped clock with the clips the build generates (1280 x 720,
// 25 frames a second, 225 frames, a mono sound track): the fit rule, decoding to the right frame count
// and duration, the sound through the mixer, and failures that report an error.

#include "platform/video/video_player.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/audio/audio.h"
#include "platform/net/http.h"
#include "platform/runtime/object.h"
#include "platform/runtime/runtime.h"
#include "platform/video/video_decoder.h"
#include "platform/runtime/paths.h"
#include "tests/platform/net/net_test_helpers.h"
#include "tests/support/content_server_process.h"
#include "tests/support/temp_dir.h"

namespace plat {
namespace {

namespace fs = std::filesystem;

const std::string kClip = std::string(SAFARI_GENERATED_DIR) + "/videos/dino_video1.mp4";
constexpr int kFrames = 225;
constexpr double kRate = 25.0;

TEST(FitVideoRectTest, PlacesThePictureByTheFitRule) {
  struct Case {
    int vw, vh, tw, th;
    VideoAspectRatio fit;
    RectInt expected;
  };
  const std::vector<Case> cases = {
      {320, 180, 1920, 1080, VideoAspectRatio::FitVertically, {0, 0, 1920, 1080}},
      {320, 180, 1920, 1080, VideoAspectRatio::FitHorizontally, {0, 0, 1920, 1080}},
      // 4:3 in 16:9: bars at the sides, or cut at the top and bottom.
      {640, 480, 1920, 1080, VideoAspectRatio::FitVertically, {240, 0, 1440, 1080}},
      {640, 480, 1920, 1080, VideoAspectRatio::FitHorizontally, {0, -180, 1920, 1440}},
      {320, 180, 100, 100, VideoAspectRatio::FitHorizontally, {0, 22, 100, 56}},
      {320, 180, 100, 100, VideoAspectRatio::Stretch, {0, 0, 100, 100}},
      {0, 180, 100, 100, VideoAspectRatio::FitVertically, {}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FitVideoRect(c.vw, c.vh, c.tw, c.th, c.fit), c.expected) << c.vw << "x" << c.vh << " in " << c.tw << "x" << c.th;
  }
}

TEST(VideoDecoderTest, GeneratedClipDecodesToItsFrameCountAndLength) {
  VideoDecoder decoder;
  ASSERT_TRUE(decoder.Open(kClip)) << decoder.Error();
  EXPECT_EQ(decoder.Info().width, 1280);
  EXPECT_EQ(decoder.Info().height, 720);
  EXPECT_DOUBLE_EQ(decoder.Info().frameRate, kRate);
  EXPECT_EQ(decoder.Info().frameCount, kFrames);
  EXPECT_DOUBLE_EQ(decoder.Info().length, 9.0);
  EXPECT_TRUE(decoder.Info().hasAudio);
  int decoded = 0;
  while (decoder.DecodeNext()) ++decoded;
  EXPECT_EQ(decoded, kFrames);
  EXPECT_TRUE(decoder.AtEnd());
  EXPECT_FALSE(decoder.HasError());
  // Back to the start: the same pictures again.
  ASSERT_TRUE(decoder.Rewind());
  ASSERT_TRUE(decoder.DecodeNext());
  EXPECT_EQ(decoder.FrameIndex(), 0);

  AudioClipPtr sound = decoder.DecodeAudio("dino_video1");
  ASSERT_NE(sound, nullptr);
  EXPECT_EQ(sound->Channels(), 1);
  EXPECT_EQ(sound->SampleRate(), 44100);
  EXPECT_NEAR(sound->Length(), 9.0, 0.05);
}

TEST(VideoDecoderTest, FitLeavesOpaqueBlackMarginsAndFillsThePicture) {
  VideoDecoder decoder;
  ASSERT_TRUE(decoder.Open(kClip));
  ASSERT_TRUE(decoder.DecodeNext());
  RenderTarget target(100, 100);
  decoder.ConvertInto(target, VideoAspectRatio::FitHorizontally);
  const Color32 black{0, 0, 0, 255};
  // Rows 0..21 and 78..99 are margins; the picture covers 22..77, from its ground at the
  // bottom to its sky at the top.
  EXPECT_EQ(target.GetPixel(50, 0), black);
  EXPECT_EQ(target.GetPixel(50, 21), black);
  EXPECT_EQ(target.GetPixel(50, 99), black);
  EXPECT_EQ(target.GetPixel(50, 78), black);
  EXPECT_EQ(target.GetPixel(50, 50).a, 255);
  EXPECT_NE(target.GetPixel(50, 50), black);
  EXPECT_NE(target.GetPixel(50, 22), black);
  EXPECT_NE(target.GetPixel(50, 77), black);
}

// The band-by-band conversion during decoding gives the same pixels as the whole-picture one,
// for every picture, unscaled, scaled up, with margins; a fit that cuts the picture falls back.
TEST(VideoDecoderTest, ConversionWhileDecodingMatchesTheWholePictureConversion) {
  struct Case {
    std::string clip;
    int width, height;
    VideoAspectRatio fit;
  };
  const std::string bench = std::string(SAFARI_GENERATED_DIR) + "/videos/bench_1920x1080.mp4";
  const std::vector<Case> cases = {
      {bench, 1920, 1080, VideoAspectRatio::FitVertically},
      {kClip, 1920, 1080, VideoAspectRatio::FitVertically},
      {kClip, 100, 100, VideoAspectRatio::FitHorizontally},
      {kClip, 100, 100, VideoAspectRatio::FitVertically},  // cut at the sides
  };
  for (const Case& c : cases) {
    VideoDecoder banded;
    VideoDecoder whole;
    ASSERT_TRUE(banded.Open(c.clip));
    ASSERT_TRUE(whole.Open(c.clip));
    RenderTarget bandTarget(c.width, c.height);
    RenderTarget wholeTarget(c.width, c.height);
    banded.ConvertWhileDecoding(&bandTarget, c.fit);
    int frames = 0;
    while (banded.DecodeNext()) {
      ASSERT_TRUE(whole.DecodeNext());
      banded.ConvertInto(bandTarget, c.fit);
      whole.ConvertInto(wholeTarget, c.fit);
      for (int y = 0; y < c.height; ++y)
        ASSERT_EQ(std::memcmp(bandTarget.Row(y), wholeTarget.Row(y), static_cast<size_t>(c.width) * 4), 0)
            << c.clip << " " << c.width << " frame " << frames << " row " << y;
      ++frames;
    }
    EXPECT_EQ(frames, whole.Info().frameCount) << c.clip;
  }
}

TEST(VideoDecoderTest, APictureWrittenWhileDecodingIsNotWrittenAgain) {
  VideoDecoder decoder;
  ASSERT_TRUE(decoder.Open(kClip));
  RenderTarget target(1280, 720);
  decoder.ConvertWhileDecoding(&target, VideoAspectRatio::FitVertically);
  ASSERT_TRUE(decoder.DecodeNext());
  EXPECT_NE(target.GetPixel(160, 90), (Color32{1, 2, 3, 4}));  // written during the decoding
  target.Clear({1, 2, 3, 4});
  decoder.ConvertInto(target, VideoAspectRatio::FitVertically);
  EXPECT_EQ(target.GetPixel(160, 90), (Color32{1, 2, 3, 4}));
  // Stopped: the next picture is written by ConvertInto alone.
  decoder.ConvertWhileDecoding(nullptr, VideoAspectRatio::FitVertically);
  ASSERT_TRUE(decoder.DecodeNext());
  EXPECT_EQ(target.GetPixel(160, 90), (Color32{1, 2, 3, 4}));
  decoder.ConvertInto(target, VideoAspectRatio::FitVertically);
  EXPECT_NE(target.GetPixel(160, 90), (Color32{1, 2, 3, 4}));
}

TEST(VideoDecoderTest, OnlyLocalFilesAreOpenedWhateverTheNameSays) {
  nettest::SilentListener silent;
  const std::string port = std::to_string(silent.Port());
  for (const std::string& name : std::vector<std::string>{"tcp://127.0.0.1:" + port, "http://127.0.0.1:" + port + "/ad.mp4",
                                 "udp://127.0.0.1:" + port, "pipe:0", "concat:" + kClip + "|" + kClip,
                                 "subfile,,start,0,end,0,,:" + kClip}) {
    VideoDecoder decoder;
    const auto started = std::chrono::steady_clock::now();
    EXPECT_FALSE(decoder.Open(name)) << name;
    EXPECT_TRUE(decoder.HasError()) << name;
    // Refused at once, not after a wait on the socket.
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(2)) << name;
  }
  VideoDecoder local;
  EXPECT_TRUE(local.Open(kClip)) << local.Error();
  EXPECT_TRUE(local.Open("file:" + kClip)) << local.Error();
}

class VideoPlayerTest : public ::testing::Test {
 protected:
  testsupport::TempDir dir;
  Runtime rt;
  VideoPlayer* player = nullptr;
  std::vector<std::string> events;
  std::vector<int64_t> frames;
  double endTime = -1;

  void SetUp() override {
    Object* object = Object::Create("Video");
    player = object->AddComponent<VideoPlayer>();
    player->SetTargetTexture(std::make_shared<RenderTarget>(192, 108));
    player->PrepareCompleted.Add([this](VideoPlayer&) { events.push_back("prepared"); });
    player->Started.Add([this](VideoPlayer&) { events.push_back("started"); });
    player->EndReached.Add([this](VideoPlayer& p) {
      events.push_back("end");
      endTime = p.Time();
    });
    player->ErrorReceived.Add([this](VideoPlayer&, const std::string&) { events.push_back("error"); });
  }
  // Steps at the clip's own rate, noting the picture shown after each frame.
  void StepFrames(int n, double dt = 1.0 / kRate) {
    for (int i = 0; i < n; ++i) {
      rt.Step(dt);
      frames.push_back(player->Frame());
    }
  }
};

TEST_F(VideoPlayerTest, PlaysEveryFrameAtTheClipRateThenReportsTheEnd) {
  player->SetUrl(kClip);
  player->Play();
  EXPECT_TRUE(events.empty());  // nothing from inside the call
  StepFrames(1);
  EXPECT_EQ(events, (std::vector<std::string>{"prepared", "started"}));
  EXPECT_TRUE(player->IsPlaying());
  EXPECT_EQ(player->FrameCount(), kFrames);
  StepFrames(kFrames + 5);
  EXPECT_EQ(events, (std::vector<std::string>{"prepared", "started", "end"}));
  EXPECT_NEAR(endTime, 9.0, 1e-9);
  EXPECT_FALSE(player->IsPlaying());
  // Frames 0..49 each shown once, in order, the last one kept after the end.
  std::vector<int64_t> shown;
  for (int64_t f : frames)
    if (shown.empty() || shown.back() != f) shown.push_back(f);
  ASSERT_EQ(shown.size(), static_cast<size_t>(kFrames));
  for (int i = 0; i < kFrames; ++i) EXPECT_EQ(shown[i], i);
}

TEST_F(VideoPlayerTest, SlowFramesSkipPicturesButKeepTheClipLength) {
  player->SetUrl(kClip);
  player->Prepare();
  StepFrames(1);
  EXPECT_TRUE(player->IsPrepared());
  EXPECT_FALSE(player->IsPlaying());
  EXPECT_EQ(player->Frame(), 0);
  player->Play();
  // 0.1 s frames: 9 s of clip in 90 frames, every fourth picture shown.
  StepFrames(89, 0.1);
  EXPECT_EQ(player->Frame(), 89 * 10 / 4);
  EXPECT_EQ(events.back(), "started");
  StepFrames(1, 0.1);
  EXPECT_EQ(events.back(), "end");
}

TEST_F(VideoPlayerTest, PauseHoldsThePictureAndTheSound) {
  player->SetUrl(kClip);
  player->SetAudioOutputGroup("Other");
  player->Play();
  StepFrames(10);
  AudioSystem* audio = Audio::System();
  ASSERT_NE(audio, nullptr);
  ASSERT_FALSE(audio->Journal().empty());
  EXPECT_EQ(audio->Journal().back().clipName, kClip);
  EXPECT_EQ(audio->Journal().back().groupName, "Other");
  EXPECT_EQ(audio->PlayingSourceCount(), 1);
  player->Pause();
  const int64_t held = player->Frame();
  StepFrames(10);
  EXPECT_EQ(player->Frame(), held);
  EXPECT_EQ(audio->PlayingSourceCount(), 0);
  player->Play();
  StepFrames(1);
  EXPECT_EQ(player->Frame(), held + 1);
  EXPECT_EQ(audio->PlayingSourceCount(), 1);
  player->Stop();
  EXPECT_EQ(audio->SourceCount(), 0);
}

TEST_F(VideoPlayerTest, MissingCorruptOrCutFilesAndRefusedDownloadsReportAnError) {
  std::string bytes = testsupport::ReadFile(kClip);
  ASSERT_GT(bytes.size(), 1000u);
  testsupport::WriteFile(dir.Path() / "garbage.mp4", std::string(4096, '\x5a'));
  testsupport::WriteFile(dir.Path() / "cut.mp4", bytes.substr(0, bytes.size() / 2));
  testsupport::WriteFile(dir.Path() / "empty.mp4", "");
  const std::vector<std::string> urls = {(dir.Path() / "absent.mp4").string(), (dir.Path() / "garbage.mp4").string(),
                                         (dir.Path() / "cut.mp4").string(), (dir.Path() / "empty.mp4").string(), "",
                                         // A remote address nobody answers (a closed local port).
                                         "http://127.0.0.1:9/dino_video1.mp4"};
  for (const std::string& url : urls) {
    events.clear();
    player->SetUrl(url);
    player->Play();
    StepFrames(kFrames + 5);
    EXPECT_EQ(events, std::vector<std::string>{"error"}) << url;
    EXPECT_FALSE(player->IsPrepared()) << url;
    EXPECT_FALSE(player->LastError().empty()) << url;
    player->Stop();
  }
}

TEST_F(VideoPlayerTest, AddressesOtherThanLocalFilesAndHttpAreRefused) {
  nettest::SilentListener silent;
  const std::string port = std::to_string(silent.Port());
  for (const std::string& url : std::vector<std::string>{"tcp://127.0.0.1:" + port, "TCP://127.0.0.1:" + port, "pipe:0",
                                "ftp://127.0.0.1:" + port + "/ad.mp4", "udp://127.0.0.1:" + port,
                                "concat:" + kClip + "|" + kClip}) {
    events.clear();
    player->SetUrl(url);
    player->Play();
    StepFrames(2);
    EXPECT_EQ(events, std::vector<std::string>{"error"}) << url;
    EXPECT_NE(player->LastError().find("adresse de vidéo refusée"), std::string::npos) << player->LastError();
    player->Stop();
  }
}

TEST_F(VideoPlayerTest, ARemoteAddressIsFetchedIntoTheCacheThenPlayed) {
  Paths::SetPersistentDataPath((dir.Path() / "data").string());
  // The local content server hands the clip out as a world pack file.
  fs::create_directories(dir.Path() / "packs" / "world");
  testsupport::WriteFile(dir.Path() / "packs" / "world" / "clip.pack", testsupport::ReadFile(kClip));
  auto server = std::make_unique<testsupport::ContentServerProcess>(std::vector<std::string>{"--root", dir.Str()});
  ASSERT_TRUE(server->Ok());
  const std::string url = server->Url("/packs/world/clip.pack");
  player->SetUrl(url);
  player->Play();
  // Frames stepped while waiting on the client's sockets in between (not a sleep).
  const auto guard = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (events.empty() && std::chrono::steady_clock::now() < guard) {
    Http::Client()->WaitForActivity(20);
    rt.Step(1.0 / kRate);
  }
  ASSERT_EQ(events, (std::vector<std::string>{"prepared", "started"})) << player->LastError();
  EXPECT_EQ(player->FrameCount(), kFrames);
  StepFrames(kFrames + 2);
  EXPECT_EQ(events.back(), "end");
  // One file in the cache, the clip's bytes; the next showing plays it without the server.
  std::vector<fs::path> cached;
  for (const auto& entry : fs::directory_iterator(dir.Path() / "data" / "video-cache")) cached.push_back(entry.path());
  ASSERT_EQ(cached.size(), 1u);
  EXPECT_EQ(testsupport::ReadFile(cached[0]), testsupport::ReadFile(kClip));
  server.reset();
  events.clear();
  player->Stop();
  player->Play();
  StepFrames(1);
  EXPECT_EQ(events, (std::vector<std::string>{"prepared", "started"})) << player->LastError();
}

TEST_F(VideoPlayerTest, LoopingStartsAgainAtEachEnd) {
  player->SetUrl("file://" + kClip);
  player->SetLooping(true);
  player->Play();
  StepFrames(2 * kFrames + 2);
  EXPECT_EQ(events, (std::vector<std::string>{"prepared", "started", "end", "end"}));
  EXPECT_TRUE(player->IsPlaying());
  EXPECT_LE(player->Frame(), 2);
}

}  // namespace
}  // namespace plat
