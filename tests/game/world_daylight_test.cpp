// WorldDaylight: a world template whose pictures carry sunset and night pictures and a sun
// that sinks, built, then taken through the darkness of the sunset and the night.

#include "game/world_daylight.h"

#include <gtest/gtest.h>

#include <optional>

#include "game/world_templates.h"
#include "platform/render/sprite_renderer.h"
#include "platform/runtime/log.h"
#include "platform/runtime/object.h"
#include "platform/runtime/runtime.h"

namespace {

std::optional<WorldTemplate> Template() {
  return WorldTemplates::ParseWorldTemplate(R"({"worldController": {"gameWorldID": "dino"}, "layers": [
      {"name": "Bg", "parallax": false, "pictures": [
        {"sprite": "far", "position": [0, 200], "scale": 700, "order": -2000, "sunset": "far_sunset", "night": "far_night"},
        {"sprite": "sun", "position": [-700, 300], "scale": 300, "order": -1990, "sunset": "sun_sunset", "sunk": [-700, -640]}]},
      {"name": "Fond", "parallax": false, "pictures": [
        {"sprite": "plain", "position": [0, -320], "scale": 600, "order": -1000}]}]})",
                                            "test");
}

plat::SpriteRenderer* Renderer(plat::Object* o) { return o ? o->GetComponent<plat::SpriteRenderer>() : nullptr; }

TEST(WorldDaylightTest, TheTemplateNamesTheVariantsAndTheSunsPlaceAtNightfall) {
  const std::optional<WorldTemplate> t = Template();
  ASSERT_TRUE(t);
  ASSERT_EQ(t->layers.size(), 2u);
  const WorldLayerPicture& far = t->layers[0].pictures[0];
  EXPECT_EQ(far.sunset, "far_sunset");
  EXPECT_EQ(far.night, "far_night");
  EXPECT_FALSE(far.sunk);
  const WorldLayerPicture& sun = t->layers[0].pictures[1];
  EXPECT_EQ(sun.sunset, "sun_sunset");
  EXPECT_EQ(sun.night, "");
  ASSERT_TRUE(sun.sunk);
  EXPECT_FLOAT_EQ(sun.sunk->y, -640);
}

TEST(WorldDaylightTest, SunsetThenNightFadeInOverTheDayAndTheSunSinks) {
  plat::Runtime rt;
  plat::LogCapture log;  // the pictures are not there to load
  const std::optional<WorldTemplate> t = Template();
  ASSERT_TRUE(t);
  plat::Object* root = WorldTemplates::BuildWorld(*t, "world", plat::Object::Create("Content"));
  auto* daylight = root->GetComponent<WorldDaylight>();
  ASSERT_NE(daylight, nullptr);
  // The picture without variants is left alone.
  ASSERT_EQ(daylight->_pictures.size(), 2u);
  const WorldDaylight::Picture& far = daylight->_pictures[0];
  const WorldDaylight::Picture& sun = daylight->_pictures[1];
  ASSERT_NE(far.sunset.Get(), nullptr);
  ASSERT_NE(far.night.Get(), nullptr);
  EXPECT_EQ(sun.night.Get(), nullptr);
  // Drawn over the day picture, in order.
  EXPECT_EQ(Renderer(far.sunset.Get())->SortingOrder(), -1999);
  EXPECT_EQ(Renderer(far.night.Get())->SortingOrder(), -1998);
  EXPECT_FALSE(far.sunset.Get()->ActiveSelf());
  EXPECT_FALSE(far.night.Get()->ActiveSelf());
  // By day only the day pictures are asked for: the variants load when the sun first sets.
  EXPECT_EQ(log.Count("far_sunset"), 0);
  EXPECT_EQ(log.Count("far_night"), 0);
  daylight->SetDarkness(0.4f);
  rt.Step(1.0 / 60);
  EXPECT_GE(log.Count("far_sunset"), 1);
  EXPECT_EQ(log.Count("far_night"), 0);
  daylight->SetDarkness(0.0f);

  struct Case {
    float darkness;
    float sunsetAlpha, nightAlpha;  // -1: hidden
    bool dayDrawn;
    float sunY;
  };
  // 0 by day, 0.8 once the sun has set, 0.995 at night; the sun from 300 to -640.
  for (const Case& c : {Case{0.0f, -1, -1, true, 300}, Case{0.4f, 0.5f, -1, true, 65},
                        Case{0.8f, 1.0f, -1, false, -170}, Case{0.8975f, 1.0f, 0.5f, false, -405},
                        Case{0.995f, -1, 1.0f, false, -640}, Case{0.0f, -1, -1, true, 300}}) {
    SCOPED_TRACE(c.darkness);
    daylight->SetDarkness(c.darkness);
    plat::Object* sunset = far.sunset.Get();
    plat::Object* night = far.night.Get();
    EXPECT_EQ(sunset->ActiveSelf(), c.sunsetAlpha >= 0);
    if (c.sunsetAlpha >= 0) {
      EXPECT_NEAR(Renderer(sunset)->GetColor().a, c.sunsetAlpha, 1e-3);
    }
    EXPECT_EQ(night->ActiveSelf(), c.nightAlpha >= 0);
    if (c.nightAlpha >= 0) {
      EXPECT_NEAR(Renderer(night)->GetColor().a, c.nightAlpha, 1e-3);
    }
    EXPECT_EQ(Renderer(far.day.Get())->Enabled(), c.dayDrawn);
    EXPECT_NEAR(sun.day.Get()->GetTransform().LocalPosition().y, c.sunY, 0.5);
    EXPECT_FLOAT_EQ(sun.day.Get()->GetTransform().LocalPosition().x, -700);
    // The sun has no night picture: it keeps its sunset one as it sinks out of sight.
    EXPECT_EQ(sun.sunset.Get()->ActiveSelf(), c.darkness > 0);
  }
}

}  // namespace
