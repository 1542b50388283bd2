// A laid-out world rendered through the main camera: the authored dinosaur world template, its
// zone backgrounds and the targets of its centre zone, drawn into an off-screen picture that is
// written as a PNG under the test temporary folder and checked at a few pixels.

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <filesystem>

#include "game/world_controller.h"
#include "game/world_daylight.h"
#include "platform/image/image_file.h"
#include "platform/render/render_target.h"
#include "platform/runtime/file_util.h"
#include "tests/game/world_fixture.h"

namespace {

using gametest::WorldFixture;

class WorldRenderTest : public WorldFixture {
 protected:
  void SetUp() override {
    WorldFixture::SetUp();
    const std::filesystem::path generated = SAFARI_GENERATED_DIR;
    if (!std::filesystem::exists(generated / "sprites" / "manifest.json"))
      GTEST_SKIP() << "the placeholder pictures are not drawn (build safari_placeholder_pictures)";
    plat::Paths::SetGeneratedPath(generated.string());
    plat::Assets::Reset();
    const auto text = plat::ReadWholeFile(std::string(SAFARI_CONTENT_DIR) + "/targets/dino.json");
    ASSERT_TRUE(text.has_value());
    targets->Use(TargetDatabase::FromJsonText(*text, "dino.json"));
    ASSERT_GT(WorldTemplates::RegisterAll(SAFARI_CONTENT_DIR), 13);
    auto* cam = camera->GetComponent<plat::CameraComponent>();
    cam->SetOrthographicSize(768);  // the 2048 x 1536 reference screen, drawn at half size
    target = std::make_shared<plat::RenderTarget>(1024, 768);
    cam->SetTargetTexture(target);
  }
  plat::Image Render() {
    camera->GetComponent<plat::CameraComponent>()->Render();
    return target->ToImage();
  }
  std::filesystem::path OutputFolder() const {
    const char* tmp = std::getenv("SAFARI_TEST_TMP");
    std::filesystem::path folder = tmp ? std::filesystem::path(tmp) : dir.Path();
    std::filesystem::create_directories(folder);
    return folder;
  }

  std::shared_ptr<plat::RenderTarget> target;
};

TEST_F(WorldRenderTest, CentreZoneOfTheFirstDinosaurWorld) {
  InitWorld("Worlds/dino/dino_world1", {ZoneID::center, ZoneID::left, ZoneID::right});
  zoneManager->DisplayNextZone();
  rt.StepFrames(3, gametest::kStep);
  const plat::Image empty = Render();

  for (const CiblePosition& slot : zoneManager->GetCiblesByZone(ZoneID::center))
    zoneManager->StartRoutine(zoneManager->LoadCible(slot, false));
  rt.StepFrames(80, gametest::kStep);  // placed and faded in
  EXPECT_EQ(zoneManager->GetNbCiblesLoading(), 0);
  ASSERT_EQ(zoneManager->GetNbCiblesVisibles(), 8);
  const plat::Image world = Render();
  const std::filesystem::path png = OutputFolder() / "world_dino_world1_centre.png";
  ASSERT_TRUE(plat::ImageFile::SavePng(world, png.string()));

  // The sky of the zone background at the top, its dark ground band at the bottom.
  const plat::Color32 sky = world.GetPixel(512, 740);
  EXPECT_GT(sky.r + sky.g + sky.b, 3 * 180);
  const plat::Color32 ground = world.GetPixel(512, 8);
  EXPECT_LT(ground.r + ground.g + ground.b, 3 * 110);
  EXPECT_EQ(sky, empty.GetPixel(512, 740));

  // Every target shows: the picture changed around each one's body, in front of the decor (a
  // small animal is drawn small in its square, at its size beside the world's biggest).
  auto* cam = camera->GetComponent<plat::CameraComponent>();
  int seen = 0;
  for (CibleController* cible : zoneManager->GetCurrentCibles()) {
    const plat::Rect bounds = cible->GetSpriteRenderer()->Bounds();
    const plat::Vector2 lo = cam->GetCamera().View(1024, 768).WorldToScreen({bounds.x, bounds.y});
    const plat::Vector2 hi = cam->GetCamera().View(1024, 768).WorldToScreen({bounds.XMax(), bounds.YMax()});
    // Only the ones wholly on screen: one cut by the edge may show only its nose.
    if (lo.x < 0 || lo.y < 0 || hi.x > 1024 || hi.y > 768) continue;
    int changed = 0, inside = 0;
    for (int y = std::max(0, static_cast<int>(lo.y)); y < std::min(768, static_cast<int>(hi.y)); ++y)
      for (int x = std::max(0, static_cast<int>(lo.x)); x < std::min(1024, static_cast<int>(hi.x)); ++x) {
        ++inside;
        changed += world.GetPixel(x, y) == empty.GetPixel(x, y) ? 0 : 1;
      }
    EXPECT_GT(changed, inside / 25) << cible->GetObject().Name();
    ++seen;
  }
  EXPECT_GE(seen, 3) << "too few animals wholly on screen to tell";
}

}  // namespace

namespace {

// The same world as the sun sets and night falls: its pictures blend from day to sunset to
// night as the darkness rises, written as PNGs beside the day one.
TEST_F(WorldRenderTest, TheSkyWarmsAtSunsetAndTurnsDeepBlueAtNight) {
  InitWorld("Worlds/dino/dino_world1", {ZoneID::center, ZoneID::left, ZoneID::right});
  zoneManager->DisplayNextZone();
  rt.StepFrames(3, gametest::kStep);
  auto* daylight = zoneManager->GetWorldGO()->GetComponent<WorldDaylight>();
  ASSERT_NE(daylight, nullptr);
  struct Shot {
    const char* name;
    float darkness;
    plat::Image image;
  };
  Shot shots[] = {{"day", 0.0f, {}}, {"sunset", 0.8f, {}}, {"night", 0.995f, {}}};
  for (Shot& shot : shots) {
    daylight->SetDarkness(shot.darkness);
    rt.StepFrames(2, gametest::kStep);
    shot.image = Render();
    ASSERT_TRUE(plat::ImageFile::SavePng(shot.image, (OutputFolder() / (std::string("world_dino_world1_centre_") +
                                                                        shot.name + ".png")).string()));
  }
  // The sky at the top of the screen, between the sun (or the moon), the clouds and the trees.
  const auto sky = [](const plat::Image& image) {
    double r = 0, g = 0, b = 0;
    int n = 0;
    for (int y = 710; y < 768; ++y)
      for (int x = 380; x < 520; x += 2, ++n) {
        const plat::Color32 c = image.GetPixel(x, y);
        r += c.r;
        g += c.g;
        b += c.b;
      }
    return std::array<double, 3>{r / n, g / n, b / n};
  };
  const auto day = sky(shots[0].image), sunset = sky(shots[1].image), night = sky(shots[2].image);
  EXPECT_GT(day[2], day[0] + 40);
  EXPECT_GT(sunset[0] - sunset[2], day[0] - day[2] + 60);
  EXPECT_GT(night[2], night[0] + 20);
  EXPECT_GT((night[0] + night[1] + night[2]) / 3, 25);
  EXPECT_LT((night[0] + night[1] + night[2]) / 3, 90);
  // The sun stands in the sky by day (left of the screen's centre) and has set by night: no
  // pixel there is as yellow as it.
  const auto yellow = [](const plat::Image& image) {
    int n = 0;
    for (int y = 0; y < 768; ++y)
      for (int x = 0; x < 1024; ++x) {
        const plat::Color32 c = image.GetPixel(x, y);
        n += c.r > 230 && c.g > 180 && c.b < 120 ? 1 : 0;
      }
    return n;
  };
  EXPECT_GT(yellow(shots[0].image), 2000);
  EXPECT_LT(yellow(shots[2].image), 50);
}

}  // namespace
