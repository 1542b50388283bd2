#pragma once
// WorldFixture: the game scene's world set-up on top of SpriteFixture: a scroll view
// (2048 x 1536) with its content, a background sprite, the ZoneManager wired to them, an audio
// manager with a sound folder of its own, a target database of known variations, and helpers
// that register test templates (targets, a world) and run routines to their end.

#include <memory>
#include <string>
#include <vector>

#include "frame/audio/audio_manager.h"
#include "game/cible_controller.h"
#include "game/world_templates.h"
#include "game/zone_manager.h"
#include "platform/audio/audio.h"
#include "platform/audio/audio_system.h"
#include "platform/runtime/log.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"
#include "profiles/target_database.h"
#include "profiles/target_manager.h"
#include "tests/game/sprite_fixture.h"
#include "tests/support/temp_dir.h"

namespace gametest {

// The application's target manager with a database set by the test.
class TestTargets : public TargetManager {
 public:
  void Use(std::shared_ptr<TargetDatabase> db) {
    _targetDatabase = std::move(db);
    _isLoaded = true;
  }
};

class WorldFixture : public SpriteFixture {
 protected:
  void SetUp() override {
    SpriteFixture::SetUp();
    _savedData = plat::Paths::PersistentDataPath();
    std::filesystem::create_directories(dir.Path() / "data");
    plat::Paths::SetPersistentDataPath((dir.Path() / "data").string());
    std::filesystem::create_directories(dir.Path() / "sounds");
    testsupport::WriteFile(dir.Path() / "sounds" / "manifest.json", R"({"clips": {"test_*": 0.5}})");
    plat::Assets::SetAudioFolder((dir.Path() / "sounds").string());
    plat::Object* audio = plat::Object::Create("AudioManager");
    audio->AddComponent<AudioManager>();

    scrollView = plat::Object::Create("ScrollView");
    auto* viewRect = scrollView->AddComponent<plat::RectTransform>();
    viewRect->SetSizeDelta({2048, 1536});
    content = plat::Object::Create("Content", scrollView);
    contentRect = content->AddComponent<plat::RectTransform>();
    contentRect->SetSizeDelta({3072, 1536});
    scroll = scrollView->AddComponentWith<plat::ScrollRect>([&](plat::ScrollRect& s) {
      s.content = content->GetRef();
      s.vertical = false;
    });
    plat::Object* background = plat::Object::Create("Background");
    backgroundRenderer = background->AddComponent<plat::SpriteRenderer>();

    plat::Object* targetsObject = plat::Object::Create("Targets");
    targets = targetsObject->AddComponent<TestTargets>();

    plat::Object* zones = plat::Object::Create("ZoneManager");
    zoneManager = zones->AddComponentWith<ZoneManager>([&](ZoneManager& z) {
      z._contentViewport = content->GetRef();
      z._scrollRect = scroll;
      z._backgroundRenderer = backgroundRenderer;
    });
  }

  void TearDown() override {
    SpriteFixture::TearDown();
    plat::Paths::SetPersistentDataPath(_savedData);
    plat::Log::SetEnabled(true);
  }

  // Target templates "<id><n>" for n = 1..variations, with a database holding them.
  void RegisterTargets(const std::vector<std::pair<CibleDefinitionID, int>>& variationsById) {
    auto db = std::make_shared<TargetDatabase>();
    const std::vector<std::string> frames = WriteFrames("cible", 3);
    for (auto [id, variations] : variationsById) {
      for (int n = 1; n <= variations; ++n) {
        auto def = std::make_shared<CibleDefinition>();
        def->id = id;
        def->idVariation = n;
        def->frames = frames;
        def->animations = {Anim("normal", 1, 3, {"normal"})};
        db->dataAsArray.push_back(def);
        const std::string key = TargetDatabase::AssetName(*def);
        plat::Assets::RegisterTemplate(key, [key, def](plat::Object* parent) {
          plat::Object* o = plat::Object::Create(key, parent);
          o->AddComponent<plat::SpriteRenderer>();
          o->AddComponentWith<CibleController>([&](CibleController& c) { c.cibleDefinition = def; });
          return o;
        });
      }
    }
    targets->Use(db);
  }

  // A world template "Worlds/test/test_world1" of the world `dino` with these slots.
  std::string RegisterWorld(WorldControllerData data) {
    WorldTemplate world;
    world.data = std::move(data);
    const std::string key = "Worlds/test/test_world1";
    WorldTemplates::RegisterWorld(key, std::move(world));
    return key;
  }

  void InitWorld(const std::string& key, std::vector<ZoneID> order) {
    zoneManager->StartRoutine(zoneManager->Init(key, std::move(order)));
    ASSERT_TRUE(rt.RunUntil([&] { return zoneManager->isInitOk(); }, 10, kStep));
    // The device-size check starts the preference store, which sets logging as a release
    // build would; the tests read the log.
    plat::Log::SetEnabled(true);
  }
  void Place(const CiblePosition& slot, bool isCameraman = false) {
    zoneManager->StartRoutine(zoneManager->LoadCible(slot, isCameraman));
    rt.RunUntil([&] { return zoneManager->GetNbCiblesLoading() == 0; }, 10, kStep);
  }
  // How many times a sound was started.
  int Plays(const std::string& key) const {
    int n = 0;
    for (const auto& record : plat::Audio::System()->Journal()) n += record.clipName == key ? 1 : 0;
    return n;
  }

  plat::Object* scrollView = nullptr;
  plat::Object* content = nullptr;
  plat::RectTransform* contentRect = nullptr;
  plat::ScrollRect* scroll = nullptr;
  plat::SpriteRenderer* backgroundRenderer = nullptr;
  TestTargets* targets = nullptr;
  ZoneManager* zoneManager = nullptr;

 private:
  std::string _savedData;
};

inline CiblePosition Slot(std::string file, int plan = 1, int z = 0) {
  CiblePosition s;
  s.file = std::move(file);
  s.plan = plan;
  s.z = z;
  return s;
}

}  // namespace gametest
