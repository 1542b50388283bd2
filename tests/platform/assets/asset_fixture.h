#pragma once
// AssetFixture: a runtime, a fresh asset registry and content, generated and data folders of
// their own for one test, with helpers that write the files the asset sources read.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/assets/assets.h"
#include "platform/image/image_file.h"
#include "platform/runtime/paths.h"
#include "platform/runtime/runtime.h"
#include "tests/support/temp_dir.h"

namespace testsupport {

class AssetFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    _savedContent = plat::Paths::ContentPath();
    _savedGenerated = plat::Paths::GeneratedPath();
    _savedData = plat::Paths::PersistentDataPath();
    for (const char* sub : {"content/assets", "content/audio", "generated/sprites", "data"})
      std::filesystem::create_directories(dir.Path() / sub);
    plat::Paths::SetContentPath(Content().string());
    plat::Paths::SetGeneratedPath(Generated().string());
    plat::Paths::SetPersistentDataPath(Data().string());
    plat::Assets::Reset();
  }
  void TearDown() override {
    plat::Assets::Reset();
    plat::Paths::SetContentPath(_savedContent);
    plat::Paths::SetGeneratedPath(_savedGenerated);
    plat::Paths::SetPersistentDataPath(_savedData);
  }

  std::filesystem::path Content() const { return dir.Path() / "content"; }
  std::filesystem::path Generated() const { return dir.Path() / "generated"; }
  std::filesystem::path Data() const { return dir.Path() / "data"; }

  void Write(const std::filesystem::path& path, const std::string& bytes) {
    std::filesystem::create_directories(path.parent_path());
    WriteFile(path, bytes);
  }
  void WriteCatalog(const std::string& json) { Write(Content() / "assets" / "catalog.json", json); }
  // content/audio/manifest.json declaring silent clips of the given keys (1 s each).
  void DeclareSounds(std::initializer_list<const char*> keys) {
    std::string json = R"({"clips": {)";
    bool first = true;
    for (const char* key : keys) {
      json += (first ? "\"" : ", \"") + std::string(key) + "\": 1";
      first = false;
    }
    Write(Content() / "audio" / "manifest.json", json + "}}");
  }
  // A width x height PNG of one colour.
  void WritePng(const std::filesystem::path& path, int width, int height) {
    std::filesystem::create_directories(path.parent_path());
    plat::Image image(width, height);
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x) image.SetPixel(x, y, plat::Color32{200, 100, 50, 255});
    ASSERT_TRUE(plat::ImageFile::SavePng(image, path.string()));
  }

  TempDir dir;
  plat::Runtime rt;

 private:
  std::string _savedContent, _savedGenerated, _savedData;
};

}  // namespace testsupport
