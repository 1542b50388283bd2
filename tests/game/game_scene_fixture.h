#pragma once
// GameSceneFixture: the game scene driver on top of WorldFixture: the guide with its bubbles,
// the camera button with its gauge, the zone arrow, plain overlay objects, a ready preference
// store, a run state pointing at a test world, every sound 0.2 s long, and helpers that drive a
// game as the targets and the card would (raising their channels) on the stepped clock.
// AuthorNight adds what the camera reward and the night draw on (icons, night images, lamp
// button, count display, sound effects).

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "common/world_menu_definition.h"
#include "frame/core/game_state_manager.h"
#include "frame/core/so_manager.h"
#include "game/game_scene.h"
#include "game/sunny_controller.h"
#include "platform/runtime/device.h"
#include "platform/runtime/log.h"
#include "platform/runtime/time.h"
#include "platform/audio/audio_clip.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/text_label.h"
#include "platform/ui/ui_image.h"
#include "profiles/preferences_manager.h"
#include "tests/game/bubble_fixture.h"
#include "tests/game/world_fixture.h"

namespace gametest {

// How a target's definition is set up (sounds).
using DefinitionSetup = std::function<void(CibleDefinition&)>;

class GameSceneFixture : public WorldFixture {
 protected:
  void SetUp() override {
    WorldFixture::SetUp();
    // Every sound, voice or music is a 0.2 s clip.
    testsupport::WriteFile(dir.Path() / "sounds" / "manifest.json", R"({"clips": {"*": 0.2}})");
    plat::Assets::SetAudioFolder((dir.Path() / "sounds").string());
    preferences = PreferencesManager::Instance();
    ASSERT_TRUE(rt.RunUntil([&] { return preferences->isPreferencesInitOk; }, 60, kStep));
    plat::Log::SetEnabled(true);
    GameStateManager* state = GameStateManager::Instance();
    state->currentState = CurrentGameState::MenuPrincipal;
    state->previousState = CurrentGameState::MenuPrincipal;
    state->currentGameStep = CurrentGameStep::None;
    state->isSunnyTalking = false;

    plat::Object* root = plat::Object::Create("Canvas");
    root->AddComponent<plat::Canvas>();
    bubbles = Bubbles::Make(root);
    auto def = std::make_shared<AnimDefinition>();
    def->animations = {Anim("normal", 0, 0, {"normal"}), Anim("parle", 0, 0, {"parle"}),
                       Anim("tourne", 0, 0, {"tourne"})};
    plat::Object* guide = plat::Object::Create("Sunny", root);
    guide->AddComponent<plat::UiImage>();
    sunny = guide->AddComponentWith<SunnyController>([&](SunnyController& s) {
      s.animDefinition = def;
      s._bulleTexte = bubbles.texte;
      s._bulleImage = bubbles.image;
      s._bulleChiffre = bubbles.chiffre;
    });
    cameraButton = plat::Object::Create("BtAppPhoto", root);
    gauge = plat::Object::Create("BtAppPhotoProgress", cameraButton);
    gaugeImage = gauge->AddComponent<plat::UiImage>();
    arrow = plat::Object::Create("FlecheZone", root);
    arrow->AddComponent<plat::UiImage>();
    arrow->GetTransform().SetLocalScale({2, 3, 1});
    card = plat::Object::Create("CarteBobbleHead");
    card->SetActive(false);
    canvas = root;
  }

  void TearDown() override {
    GameScene::SetStartedWorldReporter(nullptr);
    GameScene::SetFinishedWorldReporter(nullptr);
    GameScene::SetPhotoQuizLookup(nullptr);
    plat::Device::Reset();
    WorldFixture::TearDown();
  }

  // The scene driver, with its authored fields; it starts at the next frame.
  GameScene* MakeScene(const std::function<void(GameScene&)>& extra = {}) {
    plat::Object* object = plat::Object::Create("GameScene");
    scene = object->AddComponentWith<GameScene>([&](GameScene& g) {
      g._zoneManager = zoneManager;
      g._sunnyController = sunny;
      g._carteBobbleHeadGO = card;
      g._btAppPhotoGO = cameraButton;
      g._btAppPhotoProgressGO = gauge;
      g._flecheZoneGO = arrow;
      if (extra) extra(g);
    });
    return scene;
  }

  // The objects and sounds of the camera reward and the night, given to the driver. The camera
  // button shows a camera picture, the puzzle icon a puzzle picture; icons start away from it.
  void AuthorNight(GameScene& g) {
    auto clip = [](const char* name) { return plat::AudioClip::Silent(name, 44100, 1, 4410); };
    g._effetTouchSon = clip("sfx_touch");
    g._effetSonFinal = clip("sfx_final");
    g._effetSonLight = clip("sfx_light");
    g._effetSonBad = clip("sfx_bad");
    cameraPicture = Picture(4, 4);
    puzzlePicture = Picture(6, 6);
    cameraButton->AddComponent<plat::UiImage>()->sprite = cameraPicture;
    cameraButton->GetTransform().SetPosition({-300, -200, 0});
    cameraButton->GetTransform().SetLocalScale({0.5f, 0.5f, 1});
    cameraIcon = plat::Object::Create("BtAppPhotoEffet", canvas);
    cameraIcon->AddComponent<plat::UiImage>()->sprite = cameraPicture;
    puzzleIcon = plat::Object::Create("BtAppPhotoEffetPuzzle", canvas);
    puzzleIcon->AddComponent<plat::UiImage>()->sprite = puzzlePicture;
    puzzleIcon->GetTransform().SetPosition({10, 20, 0});
    particles = plat::Object::Create("BtAppPhotoEffetParticle", canvas);
    countDisplay = plat::Object::Create("ChiffreFinalEffet", canvas);
    countLabel = countDisplay->AddComponent<plat::TextLabel>();
    countDisplay->AddComponent<plat::CanvasGroup>();
    lampButton = plat::Object::Create("BtLampe", canvas);
    plat::Object* light = plat::Object::Create("LightCanvas");
    g._lightCanvas = light->AddComponent<plat::Canvas>();
    lamp = plat::Object::Create("LightLampe", light)->AddComponent<plat::UiImage>();
    darkness = plat::Object::Create("LightNuit", light)->AddComponent<plat::UiImage>();
    g._btAppPhotoEffetGO = cameraIcon;
    g._btAppPhotoEffetPuzzleGO = puzzleIcon;
    g._btAppPhotoEffetParticleGO = particles;
    g._ChiffreFinalEffetGO = countDisplay;
    g._btLampeGO = lampButton;
    g._lightLampe = lamp;
    g._lightNuit = darkness;
  }
  // Target templates of the dinosaur world, one variation each, with a database holding them.
  void RegisterDinos(const std::vector<CibleDefinitionID>& ids, const DefinitionSetup& setup = {}) {
    auto db = std::make_shared<TargetDatabase>();
    const std::vector<std::string> frames = WriteFrames("cible", 1);
    for (CibleDefinitionID id : ids) {
      auto def = std::make_shared<CibleDefinition>();
      def->id = id;
      def->idVariation = 1;
      def->gameWorldID = GameWorldID::dino;
      def->frames = frames;
      def->animations = {Anim("normal", 0, 0, {"normal"})};
      if (setup) setup(*def);
      db->dataAsArray.push_back(def);
      const std::string key = TargetDatabase::AssetName(*def);
      plat::Assets::RegisterTemplate(key, [key, def](plat::Object* parent) {
        plat::Object* o = plat::Object::Create(key, parent);
        o->AddComponent<plat::SpriteRenderer>();
        o->AddComponentWith<CibleController>([&](CibleController& c) { c.cibleDefinition = def; });
        return o;
      });
    }
    targets->Use(db);
  }

  // The run state plays `scenario` of the dinosaur world.
  void UseWorld(const std::string& scenario, std::vector<std::string> variations = {}) {
    GameStateManager* state = GameStateManager::Instance();
    state->scenario = scenario;
    auto world = std::make_shared<WorldMenuDefinition>();
    world->gameWorldID = GameWorldID::dino;
    world->worlds = std::move(variations);
    state->SetCurrentWorldMenuDefinition(world);
  }

  // A world of distinct dinosaurs: 5 in each zone by default.
  static WorldControllerData DinoWorld(int perZone = 5) {
    static const CibleDefinitionID kIds[] = {
        CibleDefinitionID::dino_brachiosaure, CibleDefinitionID::dino_euoplocephalus,
        CibleDefinitionID::dino_gallimimus,   CibleDefinitionID::dino_iguanodon,
        CibleDefinitionID::dino_microraptor,  CibleDefinitionID::dino_spinosaurus,
        CibleDefinitionID::dino_stegosaurus,  CibleDefinitionID::dino_trex,
        CibleDefinitionID::dino_triceratops,  CibleDefinitionID::dino_velociraptor,
        CibleDefinitionID::dino_bambiraptor,  CibleDefinitionID::dino_carnotaurus,
        CibleDefinitionID::dino_citipati,     CibleDefinitionID::dino_corythosaurus,
        CibleDefinitionID::dino_dimetrodon,
    };
    WorldControllerData data;
    data.gameWorldID = GameWorldID::dino;
    int n = 0;
    for (auto* zone : {&data.ciblesZoneGauche, &data.ciblesZoneCentre, &data.ciblesZoneDroite})
      for (int k = 0; k < perZone && n < 15; ++k) zone->push_back(Slot(std::string(ToString(kIds[n++])) + "1"));
    return data;
  }
  static std::vector<CibleDefinitionID> Ids(const WorldControllerData& data) {
    std::vector<CibleDefinitionID> ids;
    for (const auto* zone : {&data.ciblesZoneGauche, &data.ciblesZoneCentre, &data.ciblesZoneDroite})
      for (const CiblePosition& slot : *zone) {
        CibleDefinitionID id = slot.GetCibleDefinitionID();
        if (std::find(ids.begin(), ids.end(), id) == ids.end()) ids.push_back(id);
      }
    return ids;
  }

  // Registers the world and its targets, points the run state at it and makes the scene.
  GameScene* StartGame(WorldControllerData data, const DefinitionSetup& setup = {}) {
    RegisterDinos(Ids(data), setup);
    UseWorld(RegisterWorld(std::move(data)));
    return MakeScene();
  }

  CurrentGameStep Step() const { return GameStateManager::Instance()->currentGameStep; }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) rt.Step(kStep);
  }
  void Seconds(double s) { Frames(static_cast<int>(s / kStep + 0.5)); }
  bool RunUntil(const std::function<bool()>& condition, double seconds = 30) {
    return rt.RunUntil(condition, static_cast<int>(seconds / kStep), kStep);
  }

  // The target being sought (the only one shown during the search).
  CibleController* Sought() const { return zoneManager->GetCibleVisibleByIndex(0); }

  // A tap on the object, as its sprite reports it.
  void Tap(plat::Object* object) { SOManager::Channel<GameObjectGameEvent>("OnTouchCible")->Raise(object->GetRef()); }
  void CloseCard() { SOManager::Channel<VoidGameEvent>("OnBobbleHeadClose")->Raise(); }

  // Waits for the sought target, taps it, and closes its card once it opened.
  void FindSought() {
    ASSERT_TRUE(RunUntil([&] { return Sought() != nullptr; })) << "no target sought";
    Tap(&Sought()->GetObject());
    ASSERT_TRUE(RunUntil([] { return GameStateManager::Instance()->isBobbleHeadEncours; }, 1));
    CloseCard();
    ASSERT_TRUE(RunUntil([] { return !GameStateManager::Instance()->isBobbleHeadEncours; }, 1));
  }

  // Runs the game to the first search turn.
  void RunToSearch() {
    ASSERT_TRUE(RunUntil([&] { return Step() == CurrentGameStep::SearchZone1; }, 10));
  }

  PreferencesManager* preferences = nullptr;
  Bubbles bubbles;
  SunnyController* sunny = nullptr;
  plat::Object* cameraButton = nullptr;
  plat::Object* gauge = nullptr;
  plat::UiImage* gaugeImage = nullptr;
  plat::Object* arrow = nullptr;
  plat::Object* card = nullptr;
  GameScene* scene = nullptr;
  plat::Object* canvas = nullptr;
  // Set by AuthorNight.
  std::shared_ptr<const plat::Sprite> cameraPicture, puzzlePicture;
  plat::Object* cameraIcon = nullptr;
  plat::Object* puzzleIcon = nullptr;
  plat::Object* particles = nullptr;
  plat::Object* countDisplay = nullptr;
  plat::TextLabel* countLabel = nullptr;
  plat::Object* lampButton = nullptr;
  plat::UiImage* lamp = nullptr;
  plat::UiImage* darkness = nullptr;
};

}  // namespace gametest
