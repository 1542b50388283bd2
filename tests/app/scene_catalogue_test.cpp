// The scene catalogue: which scenes report themselves ready once laid out. Only scenes the
// loading screen brings in as its target do; its stop-over scene and the overlays loaded on top
// of another scene never do, or they would announce a scene that is not there yet. The albums
// do once the profile is open.

#include "app/scene_catalogue.h"

#include <gtest/gtest.h>

#include <string>

#include "common/world_menu_definition.h"
#include "frame/core/game_state_manager.h"
#include "frame/scenes/scene_transition.h"
#include "platform/runtime/runtime.h"
#include "platform/runtime/scene_manager.h"
#include "tests/profiles/preferences_testing.h"

namespace {

TEST(SceneCatalogueTest, OnlyLoadingScreenTargetsReportThemselvesReady) {
  struct Case {
    std::string scene;
    plat::LoadSceneMode mode;
    bool isReady;
  };
  const Case cases[] = {
      {"EmptyScene", plat::LoadSceneMode::Single, false},
      {"SettingsScene", plat::LoadSceneMode::Additive, false},
      {"SelectUserScene", plat::LoadSceneMode::Additive, false},
      {"ZubAdsScene", plat::LoadSceneMode::Additive, false},
      {"Privacy", plat::LoadSceneMode::Single, true},
      {"SelectScene", plat::LoadSceneMode::Single, true},
  };
  for (const Case& c : cases) {
    plat::Runtime rt;
    RegisterScenes(rt.Scenes());
    rt.Scenes().LoadScene("EmptyScene");  // a scene to put the overlays on
    GameStateManager::Instance()->isNextSceneReady = false;
    ASSERT_NE(rt.Scenes().LoadScene(c.scene, c.mode), nullptr) << c.scene;
    rt.StepFrames(3);
    EXPECT_EQ(GameStateManager::Instance()->isNextSceneReady, c.isReady) << c.scene;
  }
}

// The albums are ready after their first page, which waits for the profile (and the card album
// for the world's target database).
class SceneCatalogueAlbumsTest : public prefstest::PreferencesTest {};

TEST_F(SceneCatalogueAlbumsTest, AlbumsReportThemselvesReadyOnceTheProfileIsOpen) {
  for (const std::string& path : {SceneTransition::AlbumCarteScenePath, SceneTransition::AlbumPhotoScenePath}) {
    ASSERT_NE(Launch(), nullptr);
    RegisterScenes(Rt().Scenes());
    auto world = std::make_shared<WorldMenuDefinition>();
    world->gameWorldID = GameWorldID::dino;
    GameStateManager::Instance()->SetCurrentWorldMenuDefinition(world);
    GameStateManager::Instance()->isNextSceneReady = false;
    ASSERT_NE(Rt().Scenes().LoadScene(path), nullptr) << path;
    EXPECT_TRUE(Rt().RunUntil([] { return GameStateManager::Instance()->isNextSceneReady; }, 300)) << path;
  }
}

}  // namespace
