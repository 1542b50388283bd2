#include "app/scene_catalogue.h"

#include "app/privacy_placeholder.h"
#include "camera/app_photo_controller.h"
#include "camera/photo_puzzle_controller.h"
#include "camera/photo_quiz_controller.h"
#include "collection/albums/album_carte_scene.h"
#include "collection/albums/album_photo_scene.h"
#include "collection/app_video_controller.h"
#include "collection/body_head_controller.h"
#include "collection/full_screen_video_controller.h"
#include "collection/tablet_controller.h"
#include "frame/scenes/online_services_manager.h"
#include "frame/scenes/sample_scene.h"
#include "frame/scenes/scene_transition.h"
#include "frame/scenes/start_app.h"
#include "game/game_scene_builder.h"
#include "menus/main_scene.h"
#include "menus/select_user/select_user_scene.h"
#include "menus/settings/settings_scene_builder.h"
#include "platform/runtime/object.h"
#include "platform/runtime/scene_manager.h"
#include "services/services_overlays.h"
#include "services/zub_ads_controller.h"

namespace {

// A scene whose driver comes later: a root object and the ready script. Only scenes that the
// loading screen brings in as its target report themselves ready.
void PlaceholderScene(plat::Scene& scene) {
  plat::Object* root = plat::Object::Create(scene.Name());
  root->AddComponent<SampleScene>();
}

// A scene that must never report readiness: the loading screen's stop-over between two scenes
// and the overlays loaded on top of another scene, which would otherwise announce the scene
// under them (or the one still loading) as ready.
void SilentScene(plat::Scene& scene) { plat::Object::Create(scene.Name()); }

}  // namespace

void RegisterScenes(plat::SceneManager& scenes) {
  scenes.Register(kStartScene, [](plat::Scene&) {
    plat::Object* root = plat::Object::Create("StartApp");
    root->AddComponent<StartApp>();
    root->AddComponent<OnlineServicesManager>();
  });
  scenes.Register(SceneTransition::MainScenePath, [](plat::Scene&) {
    MainScene::BuildScene();
    ServicesOverlays::BuildForMainMenu();
  });
  scenes.Register(SceneTransition::GameScenePath, [](plat::Scene&) {
    GameSceneBuilder::Overlays overlays;
    overlays.carteBobbleHead = &BodyHeadController::BuildGameCard;
    overlays.appPhoto = &AppPhotoController::BuildGameCamera;
    overlays.photo = &PhotoPuzzleController::BuildGameViewer;
    overlays.video = [](plat::Object* overlay) { AppVideoController::BuildGameVideo(overlay); };
    overlays.videoList = [](plat::Object* overlay) { TabletController::BuildGameTablet(overlay); };
    overlays.fullScreenVideo = [](plat::Object* overlay) { FullScreenVideoController::BuildFullScreenVideo(overlay); };
    overlays.quiz = &PhotoQuizController::BuildGameQuiz;
    GameSceneBuilder::Build(overlays);
  });
  // The albums' gift pages share their books through the parental gate.
  scenes.Register(SceneTransition::AlbumCarteScenePath, [](plat::Scene&) {
    AlbumCarteScene::BuildScene();
    ServicesOverlays::BuildForScene();
  });
  scenes.Register(SceneTransition::AlbumPhotoScenePath, [](plat::Scene&) {
    AlbumPhotoScene::Overlays overlays;
    overlays.photo = &PhotoPuzzleController::BuildGameViewer;
    overlays.fullScreenVideo = [](plat::Object* overlay) { FullScreenVideoController::BuildFullScreenVideo(overlay); };
    AlbumPhotoScene::BuildScene(overlays);
    ServicesOverlays::BuildForScene();
  });
  // The privacy notice is not built: its placeholder goes on to the main menu.
  scenes.Register("Privacy", [](plat::Scene& scene) {
    plat::Object::Create(scene.Name())->AddComponent<PrivacyPlaceholder>();
  });
  scenes.Register("SelectScene", PlaceholderScene);
  scenes.Register("SettingsScene", [](plat::Scene&) { SettingsSceneBuilder::Build(); });
  scenes.Register("SelectUserScene", [](plat::Scene&) { SelectUserScene::BuildScene(); });
  scenes.Register("EmptyScene", SilentScene);
  // The cross-promotion overlay: on top of the scene under it, which it never announces as ready.
  scenes.Register("ZubAdsScene", [](plat::Scene&) { ZubAdsController::BuildScene(); });
}
