#include "app/app_boot.h"

#include <memory>

#include "app/load_before_scene.h"
#include "app/persistent_objects.h"
#include "app/scene_catalogue.h"
#include "camera/pt_interro_quiz.h"
#include "camera/puzzle_layouts.h"
#include "camera/quiz_manager.h"
#include "collection/albums/album_world.h"
#include "collection/bobble_head_audio_recorder.h"
#include "frame/scenes/loading_screen.h"
#include "frame/scenes/saved_locale_selector.h"
#include "frame/screen/scene_layout.h"
#include "game/game_scene.h"
#include "game/game_scene_builder.h"
#include "game/sunny_controller.h"
#include "game/video_world.h"
#include "game/world_templates.h"
#include "menus/world_menu_manager.h"
#include "platform/runtime/heap_policy.h"
#include "platform/ads/simulated_ad_network.h"
#include "platform/assets/assets.h"
#include "platform/net/http_pack_fetcher.h"
#include "platform/runtime/localization.h"
#include "platform/runtime/log.h"
#include "platform/runtime/runtime.h"
#include "platform/ui/ui_image.h"
#include "profiles/preferences_manager.h"
#include "services/ads_manager.h"
#include "services/permission_helper_zub.h"
#include "services/statistics_usage_manager.h"
#include "services/zub_ads_manager.h"

void ConfigureLocalization() {
  plat::Localization::Configure({{"en", "English"},
                                 {"es", "Español"},
                                 {"fr", "Français"},
                                 {"de", "Deutsch"},
                                 {"pt", "Português"},
                                 {"it", "Italiano"},
                                 {"ru", "Русский"},
                                 {"zh-Hans", "中文"},
                                 {"ko", "한국어"},
                                 {"ja", "日本語"}});
  plat::Localization::AddStartupSelector(std::make_shared<SavedLocaleSelector>());
  plat::Localization::AddStartupSelector(std::make_shared<plat::SpecificLocaleSelector>("en"));
}

namespace {

// The loading screen's guide and language flags, which the game layer draws.
void CompleteLoadingScreen(plat::Object&) {
  LoadingScreen* loading = LoadingScreen::Instance();
  if (loading == nullptr) return;
  for (const plat::Locale& locale : plat::Localization::AvailableLocales())
    if (auto flag = scene_layout::Picture("flag_" + locale.code)) loading->_arrSpritesDrapeaux.push_back(flag);
  if (loading->_sunnyGO == nullptr) return;
  loading->_sunnyGO->AddComponent<plat::UiImage>()->raycastTarget = false;
  SunnyController* guide = loading->_sunnyGO->AddComponentWith<SunnyController>(
      [](SunnyController& s) { s.animDefinition = GameSceneBuilder::GuideDefinition(); });
  plat::Ref<SunnyController> ref = guide->RefAs<SunnyController>();
  loading->_sunnyController.actionNormal = [ref] {
    if (SunnyController* s = ref.Get()) s->ActionNormal();
  };
  loading->_sunnyController.actionTourne = [ref] {
    if (SunnyController* s = ref.Get()) s->ActionTourne();
  };
}

}  // namespace

void BootApplication(plat::Runtime& runtime) {
  // Pictures go back to the system when freed: a scene's memory does not stay with the next.
  plat::HeapPolicy::ReturnLargeBlocks();
  auto& scenes = runtime.Scenes();
  RegisterScenes(scenes);
  scenes.AddSceneLoadedListener([](plat::Scene& scene, plat::LoadSceneMode mode) {
    plat::Log::Info("Scène chargée : " + scene.Name() + (mode == plat::LoadSceneMode::Additive ? " (par-dessus)" : ""));
  });
  scenes.AddSceneUnloadedListener([](const std::string& name) {
    plat::Log::Info("Scène déchargée : " + name);
    plat::HeapPolicy::ReturnFreePages();
  });
  // The loading screen waits for the advertising manager's start-up before any activation.
  LoadingScreen::SetAdvertising(AdsManager::LoadingScreenSide());
  RegisterPersistentObjects(&CompleteLoadingScreen);
  ConfigureLocalization();
  plat::Localization::InitializationOperation();
  // The content server's settings are read before LoadMain, which may lower their scheme.
  PreferencesManager::LoadServerSettings();
  // ... and so are the connectivity probe's addresses.
  AdsManager::LoadProbeSettings();
  // The preference store counts finds and sends the usage counters through this sink.
  PreferencesManagerBase::SetUsageStatistics(StatisticsUsageManager::PreferenceStoreSink());
  // ... and hands the online parameters' ad list to the cross-promotion ads through this one.
  PreferencesManagerBase::SetCrossPromotion(ZubAdsManager::PreferenceStoreSink());
  // Every game that starts is counted for its world.
  GameScene::SetStartedWorldReporter([](GameWorldID world, bool isFreeGame) {
    if (StatisticsUsageManager* stats = StatisticsUsageManager::Instance()) stats->SetStartedWorld(world, isFreeGame);
  });
  // ... and every mission played to its finish.
  GameScene::SetFinishedWorldReporter([](GameWorldID world) {
    if (StatisticsUsageManager* stats = StatisticsUsageManager::Instance()) stats->SetFinisheddWorld(world);
  });
  // The game scene marks the animals of the world's quiz pictures, which the quiz engine finds.
  GameScene::SetPhotoQuizLookup(&QuizManager::PhotoQuizOfWorld);
  // The card's recorder asks for the microphone through the permission helper.
  BobbleHeadAudioRecorder::SetMicrophonePermissionCheck(&PermissionHelperZub::CheckMicrophonePermissions);
  // The video players and the tablet of a scene opened without a current world show the
  // catalogue's first world.
  VideoWorld::SetFirstWorldLookup([] {
    WorldMenuManager* catalogue = WorldMenuManager::Instance();
    if (catalogue == nullptr) return GameWorldID::None;
    const std::vector<WorldMenuDefinitionRef> all = catalogue->GetAllWorldMenuDefinitions(false);
    return all.empty() || !all.front() ? GameWorldID::None : all.front()->gameWorldID;
  });
  // The albums opened without a current world show the catalogue's first one.
  AlbumWorld::SetFirstDefinitionLookup([]() -> WorldMenuDefinitionRef {
    WorldMenuManager* catalogue = WorldMenuManager::Instance();
    if (catalogue == nullptr) return nullptr;
    const std::vector<WorldMenuDefinitionRef> all = catalogue->GetAllWorldMenuDefinitions(false);
    return all.empty() ? nullptr : all.front();
  });
  LoadBeforeScene::LoadMain();
  plat::Assets::SetContentServerUrl(PreferencesManagerBase::GetContentServerRoot());
  // The ad network of this build: simulated, its ads served by the content server.
  plat::AdNetworks::SetFactory([root = PreferencesManagerBase::GetContentServerRoot()] {
    return std::make_shared<plat::SimulatedAdNetwork>(root);
  });
  plat::Assets::SetPackFetcher(std::make_shared<plat::HttpPackFetcher>());
  // The world and target templates the game scene instantiates by key; the quiz's question
  // mark first, so that the templates keep it.
  PtInterroQuiz::RegisterResource();
  WorldTemplates::RegisterAll();
  // The photo viewer's jigsaw layouts, instantiated by name.
  PuzzleLayouts::RegisterAll();
  scenes.LoadScene(kStartScene);
}
