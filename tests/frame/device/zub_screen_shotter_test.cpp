/*
 * Drives the screenshot component with a simulated key press and checks the PNG files it leaves in
 * a temporary data folder. The fixture fixes the clock, the time zone, the data path and the debug
 * flag before each test and puts them back afterwards, since they are process-wide state. Most
 * tests build a small pixel-exact scene, run one frame with the key down and look for a file by
 * its full expected name. The picture is decoded again and turned into text, so a mismatch can be
 * read in the failure output. File naming is also checked directly, without a runtime.
 */
#include "frame/device/zub_screen_shotter.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <optional>

#include "platform/image/png_codec.h"
#include "platform/input/device_input.h"
#include "platform/render/camera_component.h"
#include "platform/render/sprite_renderer.h"
#include "platform/runtime/device.h"
#include "platform/runtime/log.h"
#include "platform/runtime/object.h"
#include "platform/runtime/paths.h"
#include "platform/runtime/runtime.h"
#include "platform/ui/screen.h"
#include "tests/support/temp_dir.h"

using namespace plat;
namespace fs = std::filesystem;

namespace {

// 2024-03-15 23:05:09 UTC, which is already the 16th two hours east.
constexpr std::int64_t kShotTicks = 638461407090000000LL;
// 23:05:09 UTC plus two hours is 01:05:09 on the next day, so the stamp proves that local time is
// used: in UTC both the day and the hour would differ.
constexpr const char* kShotStamp = "16_03_2024 01_05_09";

constexpr Color32 kRed{255, 0, 0, 255};
constexpr Color32 kGreen{0, 255, 0, 255};
// Picture compares all four channels, so a pixel with alpha 0 that still carries the red
// background does not count as clear.
constexpr Color32 kClear{0, 0, 0, 0};

// A debug build at a fixed instant in a zone two hours east of UTC, with its own data folder.
class ScreenShotterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    _previousData = Paths::PersistentDataPath();
    Paths::SetPersistentDataPath(_dir.Str());
    DeviceInfo info;
    info.isDebugBuild = true;
    Device::Set(info);
    Device::SetUtcNowTicks(kShotTicks);
    // The value is copied because the pointer from getenv may not survive setenv. _previousTz
    // stays empty if TZ was not set, which lets TearDown tell that apart from an empty value.
    if (const char* tz = std::getenv("TZ")) _previousTz = tz;
    // POSIX offsets count westwards, so "TST-2" lies two hours east of UTC.
    setenv("TZ", "TST-2", 1);
    tzset();
  }
  void TearDown() override {
    if (_previousTz) setenv("TZ", _previousTz->c_str(), 1);
    else unsetenv("TZ");
    // localtime_r need not read TZ again by itself, so the C library is told of the restored zone
    // here.
    tzset();
    Device::SetUtcNowTicks(0);
    Device::Reset();
    Screen::Reset();
    Paths::SetPersistentDataPath(_previousData);
  }

  // A tagged main camera on a red background over world (0, 0)..(8, 6), at (4, 3, -10), and a
  // 2 x 2 green sprite at (1, 1).
  CameraComponent* BuildScene() {
    Object* cameraObject = Object::Create("Main Camera");
    cameraObject->SetTag(CameraComponent::kMainCameraTag);
    cameraObject->GetTransform().SetPosition({4, 3, -10});
    auto* camera = cameraObject->AddComponentWith<CameraComponent>([](CameraComponent& c) {
      // Half the visible height: 2 x 3 = 6 units on 6 pixels gives one unit per pixel, so the
      // sprite's edges fall on pixel borders.
      c.SetOrthographicSize(3);
      c.SetBackgroundColor({1, 0, 0, 1});
    });
    Object* sprite = Object::Create("sprite");
    sprite->GetTransform().SetPosition({1, 1, 0});
    std::vector<Color32> green(4, kGreen);
    // Nearest filtering keeps the sprite's pixels exactly kGreen; blended edges would show up as
    // '?' in Picture.
    auto texture = std::make_shared<Texture>(Image::FromPixels32(2, 2, green), FilterMode::Nearest);
    sprite->AddComponent<SpriteRenderer>()->SetSprite(Sprite::FromTexture(texture, {0, 0}, 1.0f));
    return camera;
  }

  ZUB_ScreenShotter* AddShotter(bool transparent = true) {
    return Object::Create("shotter")->AddComponentWith<ZUB_ScreenShotter>([&](ZUB_ScreenShotter& s) {
      s.m_targetWidth = 8;
      s.m_targetHeight = 6;
      s.m_fondTransparent = transparent;
    });
  }

  // The key goes down before the step and up after it, so exactly one frame runs with it held.
  void PressAndStep(Runtime& rt, Key key = Key::F12) {
    DeviceInput::Current()->PressKey(key);
    rt.Step(1.0 / 60);
    DeviceInput::Current()->ReleaseKey(key);
  }

  std::vector<fs::path> Files() const {
    std::vector<fs::path> out;
    std::error_code ec;
    // With the error code, a folder that does not exist gives an empty list instead of an
    // exception. The order of the entries is unspecified, so the tests expect one file at most.
    for (const auto& e : fs::recursive_directory_iterator(_dir.Path(), ec))
      if (e.is_regular_file()) out.push_back(e.path());
    return out;
  }

  testsupport::TempDir _dir;
  std::string _previousData;
  std::optional<std::string> _previousTz;
};

// The picture as text, top row first: '#' the sprite, 'r' the background, ' ' transparent.
std::string Picture(const Image& image) {
  std::string out;
  // Row 0 is the bottom of the image, so the rows are read downwards from Height() - 1.
  for (int y = image.Height() - 1; y >= 0; --y) {
    for (int x = 0; x < image.Width(); ++x) {
      const Color32 c = image.GetPixel(x, y);
      out += c == kGreen ? '#' : c == kRed ? 'r' : c == kClear ? ' ' : '?';
    }
    out += '\n';
  }
  return out;
}

TEST_F(ScreenShotterTest, TheKeyWritesAPngOfWhatTheMainCameraSeesNamedByTimeSizeAndPlace) {
  struct Case {
    bool transparent;
    const char* picture;
  };
  const std::vector<Case> cases = {
      {true,
       "        \n"
       "        \n"
       "        \n"
       " ##     \n"
       " ##     \n"
       "        \n"},
      {false,
       "rrrrrrrr\n"
       "rrrrrrrr\n"
       "rrrrrrrr\n"
       "r##rrrrr\n"
       "r##rrrrr\n"
       "rrrrrrrr\n"},
  };
  for (const Case& c : cases) {
    // Both cases give the same file name, as time, size and position are equal. Without this the
    // second case would find the first one's picture.
    fs::remove_all(_dir.Path() / "Screenshots");
    Runtime rt;
    CameraComponent* camera = BuildScene();
    ZUB_ScreenShotter* shotter = AddShotter(c.transparent);
    rt.Step(1.0 / 60);
    EXPECT_TRUE(fs::is_directory(_dir.Path() / "Screenshots"));  // made when enabled
    EXPECT_TRUE(Files().empty());  // nothing without the key

    LogCapture log;
    PressAndStep(rt);
    const fs::path expected = _dir.Path() / "Screenshots" /
                              (std::string("screenshot ") + kShotStamp + " w_8 h_6 x_4 y_3 z_-10 r_0.png");
    ASSERT_EQ(Files(), (std::vector<fs::path>{expected})) << c.transparent;  // no ".tmp" left
    EXPECT_EQ(shotter->LastScreenshotPath(), expected.string());
    EXPECT_TRUE(log.Contains("Took screenshot to: " + expected.string()));

    const std::string bytes = testsupport::ReadFile(expected);
    const Image png = PngCodec::Decode(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
    ASSERT_EQ(png.Width(), 8);
    ASSERT_EQ(png.Height(), 6);
    EXPECT_EQ(Picture(png), c.picture) << c.transparent;
    // The camera is left as it was.
    EXPECT_EQ(camera->GetClearMode(), ClearMode::SolidColor);
    EXPECT_EQ(camera->TargetTexture(), nullptr);

    rt.Step(1.0 / 60);  // the key is down for one frame only
    EXPECT_EQ(Files().size(), 1u);
  }
}

TEST_F(ScreenShotterTest, ScreenSizeAndAuthoredFolderAreHonoured) {
  Runtime rt;
  BuildScene();
  Screen::Set(16, 12);
  Object::Create("shotter")->AddComponentWith<ZUB_ScreenShotter>([&](ZUB_ScreenShotter& s) {
    s.m_useScreenSize = true;
    // Files() searches the whole data folder, so the comparison below also proves that nothing was
    // written to the default "Screenshots" folder.
    s.path = (_dir.Path() / "dev" / "shots/").string();  // absolute, one trailing slash
  });
  PressAndStep(rt);
  const fs::path expected =
      _dir.Path() / "dev" / "shots" / (std::string("screenshot ") + kShotStamp + " w_16 h_12 x_4 y_3 z_-10 r_0.png");
  ASSERT_EQ(Files(), (std::vector<fs::path>{expected}));
  const std::string bytes = testsupport::ReadFile(expected);
  const Image png = PngCodec::Decode(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
  EXPECT_EQ(png.Width(), 16);
  EXPECT_EQ(png.Height(), 12);
}

TEST_F(ScreenShotterTest, FileNameTruncatesPositionsAndKeepsTheTurnWithinATurn) {
  std::tm t{};
  // tm_year counts from 1900 and tm_mon from 0, so these fields mean 2 January 2025.
  t.tm_year = 2025 - 1900;
  t.tm_mon = 0;
  t.tm_mday = 2;
  t.tm_hour = 3;
  t.tm_min = 4;
  t.tm_sec = 5;
  struct Case {
    Vector3 position;
    float turn;
    const char* tail;
  };
  // Positions are cut towards zero: -2.7 gives -2, where rounding down would give -3. The turn is
  // first brought into 0 to 360 and then cut: -90 gives 270, 720.5 gives 0, and 359.9 gives 359,
  // never 360.
  for (const Case& c : {Case{{4.9f, -2.7f, -10}, 0, "x_4 y_-2 z_-10 r_0"}, Case{{0, 0, 0}, 359.9f, "x_0 y_0 z_0 r_359"},
                        Case{{0, 0, 0}, -90, "x_0 y_0 z_0 r_270"}, Case{{0, 0, 0}, 720.5f, "x_0 y_0 z_0 r_0"}}) {
    EXPECT_EQ(ZUB_ScreenShotter::ScreenshotFileName("/data/Screenshots", t, 1900, 1200, c.position, c.turn),
              std::string("/data/Screenshots/screenshot 02_01_2025 03_04_05 w_1900 h_1200 ") + c.tail + ".png");
  }
}

TEST_F(ScreenShotterTest, DoesNothingOutsideDebugBuildsOrWithoutACamera) {
  {
    // Relies on isDebugBuild being false in a default DeviceInfo.
    DeviceInfo release;
    Device::Set(release);
    Runtime rt;
    BuildScene();
    AddShotter();
    PressAndStep(rt);
    EXPECT_TRUE(Files().empty());
  }
  DeviceInfo debug;
  debug.isDebugBuild = true;
  Device::Set(debug);
  Runtime rt;
  ZUB_ScreenShotter* shotter = AddShotter();
  LogCapture log;
  PressAndStep(rt);
  EXPECT_TRUE(log.Contains("pas de caméra"));
  BuildScene();  // a main camera appearing later is taken at the next shot
  EXPECT_TRUE(shotter->TakeScreenshot());
  // The key press without a camera wrote nothing, so the direct call accounts for the single file.
  EXPECT_EQ(Files().size(), 1u);
}

}  // namespace
