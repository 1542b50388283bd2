#pragma once
// SpriteFixture: a runtime stepped at the fixed step, a generated-pictures folder of its own
// with small PNG frames, a main camera that sees the world around the origin, and helpers to
// build animation definitions and animated objects.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "common/anim_definition.h"
#include "platform/assets/assets.h"
#include "platform/image/image.h"
#include "platform/image/image_file.h"
#include "platform/render/camera_component.h"
#include "platform/render/sprite_renderer.h"
#include "platform/runtime/object.h"
#include "platform/runtime/paths.h"
#include "platform/runtime/random.h"
#include "platform/runtime/runtime.h"
#include "tests/support/temp_dir.h"

namespace gametest {

// One step of the runtime is exactly one fixed step.
constexpr double kStep = 0.02;

inline AnimDefinitionAnimation Anim(std::string name, int start, int end, std::vector<std::string> next,
                                    float delay = 0.0f) {
  AnimDefinitionAnimation a;
  a.actionName = std::move(name);
  a.startFrame = start;
  a.endFrame = end;
  a.nextAction = std::move(next);
  a.delay = delay;
  return a;
}

class SpriteFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    _savedGenerated = plat::Paths::GeneratedPath();
    std::filesystem::create_directories(dir.Path() / "generated" / "sprites");
    plat::Paths::SetGeneratedPath((dir.Path() / "generated").string());
    plat::Assets::Reset();
    plat::Assets::SetLoadFrames(0);
    plat::Random::InitState(7);
    camera = plat::Object::Create("Main Camera");
    camera->SetTag(plat::CameraComponent::kMainCameraTag);
    camera->AddComponentWith<plat::CameraComponent>([](plat::CameraComponent& c) {
      c.SetOrthographicSize(300.0f);
      c.SetPixelSize(800, 600);
    });
    camera->GetTransform().SetPosition({0, 0, -10});
  }
  void TearDown() override {
    plat::Assets::Reset();
    plat::Paths::SetGeneratedPath(_savedGenerated);
  }

  // A width x height PNG "<key>.png": opaque where `opaque` says (x, y from the bottom-left),
  // transparent elsewhere. Pivot at the centre, 100 pixels per unit.
  template <class Opaque>
  void WriteFrame(const std::string& key, int width, int height, Opaque opaque,
                  plat::Color32 colour = {200, 60, 40, 255}) {
    plat::Image image(width, height);
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x)
        if (opaque(x, y)) image.SetPixel(x, y, colour);
    ASSERT_TRUE(plat::ImageFile::SavePng(image, (dir.Path() / "generated" / "sprites" / (key + ".png")).string()));
  }
  // Frames "<stem>_0" .. "<stem>_<n-1>", 20 x 20 and opaque.
  std::vector<std::string> WriteFrames(const std::string& stem, int n) {
    std::vector<std::string> keys;
    for (int i = 0; i < n; ++i) {
      keys.push_back(stem + "_" + std::to_string(i));
      WriteFrame(keys.back(), 20, 20, [](int, int) { return true; });
    }
    return keys;
  }
  AnimDefinitionRef Definition(int frames, std::vector<AnimDefinitionAnimation> animations,
                               const std::string& stem = "f") {
    auto def = std::make_shared<AnimDefinition>();
    def->frames = WriteFrames(stem, frames);
    def->animations = std::move(animations);
    return def;
  }

  // Steps one fixed step at a time, recording the frame index after each.
  template <class Controller>
  std::vector<int> RecordFrames(Controller* c, int steps) {
    std::vector<int> frames;
    for (int i = 0; i < steps; ++i) {
      rt.Step(kStep);
      frames.push_back(c->CurrentFrame());
    }
    return frames;
  }

  plat::Runtime rt;
  testsupport::TempDir dir;
  plat::Object* camera = nullptr;

 private:
  std::string _savedGenerated;
};

// Runs of equal values: (value, length) pairs.
inline std::vector<std::pair<int, int>> Runs(const std::vector<int>& values) {
  std::vector<std::pair<int, int>> runs;
  for (int v : values) {
    if (!runs.empty() && runs.back().first == v)
      ++runs.back().second;
    else
      runs.push_back({v, 1});
  }
  return runs;
}

}  // namespace gametest
