// album_photo_bench: how long the photo album of a large profile takes to open, from the scene's
// load to its first page drawn, and what it holds once open. Depends on the photo album
// (collection/albums), the photo viewer and the full-screen player (its overlays, as the scene
// catalogue builds them), the preference store, the render and interface renderers and Google
// Benchmark.
//
// The profile: five worlds of 200 photo entries each (every one a 700 x 450 JPEG file), the
// album of the first world opened, headless, 60 frames a simulated second. The goal is under
// 50 ms; the pictures are decoded for the tiles of the page only, so what the album holds
// does not grow with the profile.
//
//   BM_OpenPhotoAlbumToFirstPageDrawn  one iteration is one opening: the scene loaded, stepped
//                                      until every tile of the page shows its picture, then
//                                      the screen drawn once; counters: the frames it took
//                                      ("frames"), the tiles made ("tiles") and the pictures
//                                      held by them ("pictures").
//
//   album_photo_bench [benchmark options]

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "camera/photo_puzzle_controller.h"
#include "collection/albums/album_photo_scene.h"
#include "collection/albums/drag_and_drop_photo.h"
#include "collection/full_screen_video_controller.h"
#include "common/world_menu_definition.h"
#include "frame/core/game_state_manager.h"
#include "frame/core/so_manager.h"
#include "platform/image/image.h"
#include "platform/image/image_file.h"
#include "platform/render/camera_component.h"
#include "platform/render/render_system.h"
#include "platform/render/render_target.h"
#include "platform/runtime/device.h"
#include "platform/runtime/localization.h"
#include "platform/runtime/log.h"
#include "platform/runtime/object.h"
#include "platform/runtime/paths.h"
#include "platform/runtime/player_prefs.h"
#include "platform/runtime/runtime.h"
#include "platform/runtime/scene_manager.h"
#include "platform/ui/interface_renderer.h"
#include "platform/ui/screen.h"
#include "profiles/album_photo_utils.h"
#include "profiles/preferences_manager.h"

namespace {

namespace fs = std::filesystem;

constexpr double kFrame = 1.0 / 60.0;
constexpr int kEntriesPerWorld = 200;
constexpr const char* kScene = "AlbumPhotoBench";
const GameWorldID kWorlds[] = {GameWorldID::dino, GameWorldID::dinodeux, GameWorldID::dinotrois,
                               GameWorldID::dinoquatre, GameWorldID::dinocinq};

fs::path g_data;
std::unique_ptr<plat::Runtime> g_runtime;

// A data folder with the large profile, and the runtime with its preference store ready.
bool Prepare() {
  g_data = fs::temp_directory_path() / ("album_photo_bench_" + std::to_string(getpid()));
  fs::remove_all(g_data);
  fs::create_directories(g_data);
  plat::Paths::SetPersistentDataPath(g_data.string());
  plat::PlayerPrefs::SetStoragePath((g_data / "prefs.json").string());
  plat::DeviceInfo device;
  device.screenWidth = 2400;
  device.screenHeight = 1080;
  device.systemMemorySizeMB = 4096;
  device.graphicsTier = 3;
  plat::Device::Set(device);
  // No online exchange: the parameters request fails at once on a closed port.
  PreferencesManager::domainURL = "http://127.0.0.1:9";
  PreferencesManager::localDomainURL = "http://127.0.0.1:9";
  plat::Log::SetEnabled(false);
  g_runtime = std::make_unique<plat::Runtime>();
  plat::Localization::Configure({{"fr", "Français"}}, 0);
  plat::Localization::AddStartupSelector(std::make_shared<plat::SpecificLocaleSelector>("fr"));
  PreferencesManager* store = PreferencesManager::Instance();
  if (store == nullptr || !g_runtime->RunUntil([store] { return store->isPreferencesInitOk; }, 600)) return false;
  plat::Object* persistent = plat::Object::Create("Persistent");
  persistent->DontDestroyOnLoad();
  persistent->AddComponent<SOManager>();

  // One 700 x 450 photo, written once per entry.
  plat::Image photo(700, 450);
  for (int y = 0; y < 450; ++y)
    for (int x = 0; x < 700; ++x)
      photo.SetPixel(x, y, {static_cast<uint8_t>(x % 256), static_cast<uint8_t>(y % 256), 128, 255});
  const std::string folder = AlbumPhotoUtils::GetSnapshotDirectoryForCurrentUser();
  fs::create_directories(folder);
  const fs::path first = fs::path(folder) / "first.jpg";
  if (!plat::ImageFile::SaveJpeg(photo, first.string())) return false;
  for (GameWorldID world : kWorlds) {
    SavePhotoListPtr album = store->GetPhotoListForWorld(world);
    for (int k = 0; k < kEntriesPerWorld; ++k) {
      auto entry = std::make_shared<SavePhoto>();
      entry->id = store->GetNextIdPhoto();
      fs::copy_file(first, fs::path(folder) / AlbumPhotoUtils::GetPhotoName(entry->id, false));
      album->push_back(entry);
    }
  }
  store->SavePreferences();
  auto current = std::make_shared<WorldMenuDefinition>();
  current->gameWorldID = kWorlds[0];
  GameStateManager::Instance()->SetCurrentWorldMenuDefinition(current);
  g_runtime->Scenes().Register(kScene, [](plat::Scene&) {
    AlbumPhotoScene::Overlays overlays;
    overlays.photo = &PhotoPuzzleController::BuildGameViewer;
    overlays.fullScreenVideo = [](plat::Object* o) { FullScreenVideoController::BuildFullScreenVideo(o); };
    AlbumPhotoScene::BuildScene(overlays);
  });
  g_runtime->Scenes().Register("EmptyScene", [](plat::Scene&) { plat::Object::Create("Empty"); });
  return true;
}

AlbumPhotoScene* FindScene() {
  std::vector<AlbumPhotoScene*> found = g_runtime->FindObjectsOfType<AlbumPhotoScene>();
  return found.empty() ? nullptr : found.front();
}

bool IsPageShown(const AlbumPhotoScene& scene) {
  if (!scene.IsOpened()) return false;
  for (const DragAndDropPhoto* tile : scene.Tiles())
    if (!tile->SpritePhoto()) return false;
  return true;
}

void BM_OpenPhotoAlbumToFirstPageDrawn(benchmark::State& state) {
  plat::RenderTarget screen(plat::Screen::Width(), plat::Screen::Height());
  int frames = 0;
  size_t tiles = 0;
  size_t pictures = 0;
  for (auto _ : state) {
    GameStateManager* run = GameStateManager::Instance();
    run->isFirstSessionPhotoAlbumLaunch = false;
    run->isNextSceneReady = false;
    g_runtime->Scenes().LoadScene(kScene);
    frames = 0;
    AlbumPhotoScene* scene = FindScene();
    while (scene != nullptr && !IsPageShown(*scene) && frames < 600) {
      g_runtime->Step(kFrame);
      ++frames;
    }
    if (scene == nullptr || frames >= 600) {
      state.SkipWithError("the album's first page never showed");
      break;
    }
    plat::RenderSystem::Current()->RenderAll(screen);
    plat::InterfaceRenderer::Render(screen);
    tiles = scene->Tiles().size();
    pictures = 0;
    for (const DragAndDropPhoto* tile : scene->Tiles())
      if (tile->SpritePhoto()) ++pictures;
    state.PauseTiming();
    g_runtime->Scenes().LoadScene("EmptyScene");
    g_runtime->Step(kFrame);
    state.ResumeTiming();
  }
  state.counters["frames"] = frames;
  state.counters["tiles"] = static_cast<double>(tiles);
  state.counters["pictures"] = static_cast<double>(pictures);
}
BENCHMARK(BM_OpenPhotoAlbumToFirstPageDrawn)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (!Prepare()) {
    std::cerr << "album_photo_bench: the large profile could not be prepared\n";
    return 1;
  }
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  g_runtime.reset();
  fs::remove_all(g_data);
  return 0;
}
