// ParralaxEffect: the shift of a layer against the world x of its reference layer.

#include "game/parralax_effect.h"

#include <gtest/gtest.h>

#include "platform/runtime/object.h"
#include "platform/runtime/runtime.h"

namespace {

TEST(ParralaxEffectTest, LayerShiftsInProportionToTheReferenceLayer) {
  plat::Runtime rt;
  plat::Object* content = plat::Object::Create("Content");
  content->GetTransform().SetLocalScale({1.2f, 1.2f, 1.2f});
  plat::Object* world = plat::Object::Create("World", content);
  plat::Object* reference = plat::Object::Create("Plan1", world);
  struct Case {
    const char* name;
    float decal;
  };
  for (const Case& c : {Case{"Bg", -920.0f}, Case{"Collines", 410.0f}}) {
    SCOPED_TRACE(c.name);
    content->GetTransform().SetLocalPosition({0, 0, 0});
    plat::Object* layer = plat::Object::Create(c.name, world);
    layer->GetTransform().SetLocalPosition({100, 50, 3});
    auto* parallax = layer->AddComponentWith<ParralaxEffect>(
        [&](ParralaxEffect& p) { p._fixedLayerTransform = reference->GetRef(); });
    EXPECT_FLOAT_EQ(parallax->DecalScrollMin(), c.decal);
    // Without a canvas: no width to take off, scale 1.
    const float amount = c.decal / (1.2f * 4608.0f);
    EXPECT_FLOAT_EQ(parallax->Amount(), amount);
    rt.Step(1.0 / 60);
    content->GetTransform().SetLocalPosition({-500, 0, 0});  // scrolled: Plan1's world x is -500
    rt.Step(1.0 / 60);
    const plat::Vector3 p = layer->GetTransform().LocalPosition();
    EXPECT_NEAR(p.x, -500 * amount + 100, 1e-3);
    EXPECT_FLOAT_EQ(p.y, 50);
    EXPECT_FLOAT_EQ(p.z, 0);
    plat::Object::Destroy(layer);
  }
}

}  // namespace
