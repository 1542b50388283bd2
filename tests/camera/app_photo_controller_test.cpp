// AppPhotoController: the game camera built as the game scene builds it, over a world content
// on a 1280 x 720 screen: the pan by half the finger's movement and its bounds, the tutorial
// once per run (never in free play), and the shutter: the photo file (a 700 x 450 baseline
// JPEG with a white 10-pixel border, decoded and checked), the album entry, the viewer's
// channel and the camera closing; a shot whose file or record cannot be written is not kept:
// no entry, no file, no viewer, and the camera stays open.

#include "camera/app_photo_controller.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>

#include "camera/photo_target.h"
#include "camera/photo_target_manager.h"
#include "game/cible_controller.h"
#include "common/world_menu_definition.h"
#include "frame/core/game_state_manager.h"
#include "frame/core/so_manager.h"
#include "platform/image/image_file.h"
#include "platform/image/jpeg_codec.h"
#include "platform/input/touch_input.h"
#include "platform/render/render_system.h"
#include "platform/render/render_target.h"
#include "platform/render/texture.h"
#include "platform/runtime/log.h"
#include "platform/ui/interface_renderer.h"
#include "platform/ui/screen.h"
#include "platform/runtime/file_faults.h"
#include "platform/runtime/paths.h"
#include "profiles/album_photo_utils.h"
#include "profiles/file_manager.h"
#include "profiles/preferences_manager.h"
#include "tests/game/world_fixture.h"

namespace {

using gametest::kStep;

class AppPhotoControllerTest : public gametest::WorldFixture {
 protected:
  void SetUp() override {
    WorldFixture::SetUp();
    plat::Screen::Set(1280, 720);
    auto* cam = camera->GetComponent<plat::CameraComponent>();
    cam->SetPixelSize(1280, 720);
    cam->SetOrthographicSize(360);
    preferences = PreferencesManager::Instance();
    ASSERT_TRUE(rt.RunUntil([&] { return preferences->isPreferencesInitOk; }, 60, kStep));
    plat::Log::SetEnabled(true);
    GameStateManager* state = GameStateManager::Instance();
    state->currentState = CurrentGameState::Jeu;
    state->isTutoAppPhotoDejaFait = false;
    auto world = std::make_shared<WorldMenuDefinition>();
    world->gameWorldID = GameWorldID::dino;
    state->SetCurrentWorldMenuDefinition(world);

    // The world's view is scaled like the canvas (pixels per reference unit), as in the game.
    const float k = 720.0f / 1536.0f;
    scrollView->GetTransform().SetLocalScale({k, k, 1});
    content->GetTransform().SetLocalScale({1.2f, 1.2f, 1.2f});

    // The viewfinder's corners drawn at build time, beside this test's own pictures.
    std::filesystem::copy_file(std::filesystem::path(SAFARI_GENERATED_DIR) / "sprites" / "viewfinder.png",
                               dir.Path() / "generated" / "sprites" / "viewfinder.png");
    overlay = plat::Object::Create("AppPhoto");
    overlay->SetActive(false);
    AppPhotoController::BuildGameCamera(overlay);
    controller = overlay->GetComponent<AppPhotoController>();
    controller->_contentViewport = content->GetRef();
    controller->_scrollRect = scrollView->GetRef();
    controller->_canvasContent = scrollView->GetRef();
    overlay->SetActive(true);

    toggle = SOManager::Channel<BoolGameEvent>("OnToggleAppPhotoOnOff");
    display = SOManager::Channel<SavePhotoGameEvent>("OnToggleDisplayPhotoOnOff");
    display->AddHandler(this, "probe", [this](const std::shared_ptr<SavePhoto>& p) { shown.push_back(p); });
    rt.Step(kStep);
  }
  void TearDown() override {
    plat::ClearFileFaults();
    display->RemoveHandler(this, "probe");
    plat::Screen::Reset();
    WorldFixture::TearDown();
  }
  void Open() {
    toggle->Raise(true);
    rt.StepFrames(2, kStep);  // the layout waits for the shown canvas
  }
  void Finger(plat::Vector2 down, plat::Vector2 to) {
    plat::TouchInput* touch = plat::TouchInput::Current();
    touch->FingerDown(0, down);
    rt.Step(kStep);
    touch->FingerMove(0, to);
    rt.Step(kStep);
    touch->FingerUp(0, to);
    rt.Step(kStep);
  }
  plat::Vector2 ContentPosition() const { return contentRect->AnchoredPosition(); }
  int AlbumSize() const { return static_cast<int>(preferences->GetPhotoListForWorld(GameWorldID::dino)->size()); }
  std::string PhotoPath(int32_t id) const {
    return AlbumPhotoUtils::GetSnapshotDirectoryForCurrentUser() + AlbumPhotoUtils::GetPhotoName(id, false);
  }
  void Shoot() {
    controller->btPhotoClick();
    rt.StepFrames(40, kStep);
  }

  PreferencesManager* preferences = nullptr;
  plat::Object* overlay = nullptr;
  AppPhotoController* controller = nullptr;
  std::shared_ptr<BoolGameEvent> toggle;
  std::shared_ptr<SavePhotoGameEvent> display;
  std::vector<std::shared_ptr<SavePhoto>> shown;
};

TEST_F(AppPhotoControllerTest, PansByHalfTheFingerWithinTheBounds) {
  Open();
  ASSERT_TRUE(controller->IsShown());
  ASSERT_TRUE(controller->IsBackgroundInit());
  EXPECT_EQ(controller->NbZonesEncours(), 1);
  // Pad 560 x 360 authored for a 577-unit frame shown 1536 units high: half pad 745.4 x 479.2.
  const float s = 1536.0f / 577.0f;
  EXPECT_NEAR(controller->MaxX(), 3072 * 1.2f * 0.5f - 280 * s, 0.01f);
  EXPECT_NEAR(controller->MinX(), -controller->MaxX(), 1e-4f);
  EXPECT_NEAR(controller->MaxY(), 768 - 180 * s, 0.01f);

  Finger({640, 360}, {740, 300});  // +100, -60 pixels inside the pad
  EXPECT_NEAR(ContentPosition().x, 50, 1e-3);
  EXPECT_NEAR(ContentPosition().y, -30, 1e-3);
  EXPECT_NEAR(content->GetTransform().LocalScale().x, 1.2f, 1e-6);  // the content's own scale stays

  Finger({400, 360}, {900, 360});  // +250 more
  EXPECT_NEAR(ContentPosition().x, 300, 1e-3);
  for (int i = 0; i < 10; ++i) Finger({300, 570}, {980, 150});
  EXPECT_NEAR(ContentPosition().x, controller->MaxX(), 1e-3);
  EXPECT_NEAR(ContentPosition().y, controller->MinY(), 1e-3);

  Finger({20, 360}, {620, 360});  // a press outside the pad does not pan
  EXPECT_NEAR(ContentPosition().x, controller->MaxX(), 1e-3);

  toggle->Raise(false);  // closing keeps x and puts y back to 0
  EXPECT_NEAR(ContentPosition().y, 0, 1e-6);
  EXPECT_NEAR(ContentPosition().x, controller->MaxX(), 1e-3);

  // A second zone widens the range at the next opening.
  contentRect->SetSizeWithCurrentAnchors(0, 6144);
  Open();
  EXPECT_EQ(controller->NbZonesEncours(), 2);
  EXPECT_NEAR(controller->MaxX(), 6144 * 1.2f * 0.5f - 280 * s, 0.01f);
}

TEST_F(AppPhotoControllerTest, TutorialOncePerRunAndNeverInFreePlay) {
  Open();
  EXPECT_TRUE(controller->IsTutoRunning());
  EXPECT_TRUE(GameStateManager::Instance()->isTutoAppPhotoDejaFait);
  toggle->Raise(false);
  EXPECT_FALSE(controller->IsTutoRunning());
  Open();
  EXPECT_FALSE(controller->IsTutoRunning());
  toggle->Raise(false);

  GameStateManager::Instance()->isTutoAppPhotoDejaFait = false;
  GameStateManager::Instance()->currentState = CurrentGameState::JeuLibre;
  Open();
  EXPECT_FALSE(controller->IsTutoRunning());
}

TEST_F(AppPhotoControllerTest, ShutterWritesTheBorderedPhotoAndClosesTheCamera) {
  Open();
  EXPECT_TRUE(controller->IsTutoRunning());
  const int before = AlbumSize();
  Shoot();
  EXPECT_FALSE(controller->IsTutoRunning());  // the shutter stops the tutorial
  EXPECT_FALSE(controller->IsShown());
  ASSERT_EQ(shown.size(), 1u);
  ASSERT_TRUE(shown[0]);
  EXPECT_EQ(shown[0]->type, SavePhotoType::Photo);
  EXPECT_EQ(AlbumSize(), before + 1);

  const std::string path = PhotoPath(shown[0]->id);
  EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));
  const std::vector<std::uint8_t> bytes = plat::ImageFile::ReadBytes(path);
  ASSERT_FALSE(bytes.empty());
  // Baseline: a SOF0 frame header and no progressive one.
  bool sof0 = false, sof2 = false;
  for (size_t i = 0; i + 1 < bytes.size(); ++i) {
    sof0 |= bytes[i] == 0xFF && bytes[i + 1] == 0xC0;
    sof2 |= bytes[i] == 0xFF && bytes[i + 1] == 0xC2;
  }
  EXPECT_TRUE(sof0);
  EXPECT_FALSE(sof2);
  const plat::Image photo = plat::JpegCodec::Decode(bytes);
  ASSERT_EQ(photo.Width(), 700);
  ASSERT_EQ(photo.Height(), 450);
  int darkBorder = 0;
  for (int y = 0; y < 450; ++y)
    for (int x = 0; x < 700; ++x) {
      if (x >= 10 && x < 690 && y >= 10 && y < 440) continue;
      const plat::Color32 p = photo.GetPixel(x, y);
      // JPEG blurs the inner edge a little.
      darkBorder += (p.r < 220 || p.g < 220 || p.b < 220) ? 1 : 0;
    }
  EXPECT_EQ(darkBorder, 0);
  // Inside: the camera's background.
  const plat::Color32 centre = photo.GetPixel(350, 225);
  EXPECT_LT(centre.r, 100);
  EXPECT_GT(centre.b, 80);
}

// What the child sees: the world, then the interface over it.
plat::Image Screenshot() {
  plat::RenderTarget screen(1280, 720);
  plat::RenderSystem::Current()->RenderAll(screen);
  plat::InterfaceRenderer::Render(screen);
  return screen.ReadPixels({0, 0, 1280, 720}, plat::PixelFormat::RGB8);
}

// Pixels of the box (x0, y0) .. (x1, y1) whose three channels are all at least `level`.
int BrightPixels(const plat::Image& image, int x0, int y0, int x1, int y1, int level) {
  int bright = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) {
      const plat::Color32 p = image.GetPixel(x, y);
      bright += (p.r >= level && p.g >= level && p.b >= level) ? 1 : 0;
    }
  return bright;
}

// The open camera shows a viewfinder's corners around the framed area (the pad, 699 x 449
// pixels about the centre of this screen); the shutter flashes the framed area white, fading,
// and never shows it black.
TEST_F(AppPhotoControllerTest, TheViewfinderFramesTheShotAndTheShutterFlashesWhite) {
  Open();
  const plat::Image open = Screenshot();
  // The pad's top-left corner, where a bracket lies, and a box between the brackets and the
  // centre's small cross, where the world shows through.
  EXPECT_GT(BrightPixels(open, 291, 136, 400, 245, 235), 300);
  EXPECT_EQ(BrightPixels(open, 440, 240, 580, 320, 235), 0);

  controller->btPhotoClick();
  int white = 0, black = 0;
  double previous = 256;
  bool fading = true;
  for (int frame = 0; frame < 10; ++frame) {
    rt.Step(kStep);
    const plat::Color32 centre = Screenshot().GetPixel(640, 360);
    white += (centre.r > 240 && centre.g > 240 && centre.b > 240) ? 1 : 0;
    black += (centre.r < 40 && centre.g < 40 && centre.b < 40) ? 1 : 0;
    fading &= centre.g <= previous;
    previous = centre.g;
  }
  EXPECT_GE(white, 1);
  EXPECT_EQ(black, 0);
  EXPECT_TRUE(fading);
  rt.StepFrames(40, kStep);
  ASSERT_EQ(shown.size(), 1u);  // the photo is still taken and shown
}

// A double tap on the shutter takes one photo: the presses during the flash and the capture
// are ignored, so no photo is written that the viewer never shows. The next opening shoots again.
TEST_F(AppPhotoControllerTest, ADoubleTapOnTheShutterTakesOnePhoto) {
  Open();
  const int before = AlbumSize();
  controller->btPhotoClick();
  rt.StepFrames(3, kStep);
  controller->btPhotoClick();  // during the flash
  rt.StepFrames(12, kStep);
  controller->btPhotoClick();  // after the flash
  rt.StepFrames(40, kStep);
  ASSERT_EQ(shown.size(), 1u);
  ASSERT_TRUE(shown[0]);
  EXPECT_EQ(AlbumSize(), before + 1);
  EXPECT_TRUE(std::filesystem::exists(PhotoPath(shown[0]->id)));
  EXPECT_FALSE(std::filesystem::exists(PhotoPath(shown[0]->id + 1)));
  EXPECT_FALSE(controller->IsShown());

  Open();
  Shoot();
  ASSERT_EQ(shown.size(), 2u);
  ASSERT_TRUE(shown[1]);
  EXPECT_EQ(shown[1]->id, shown[0]->id + 1);
  EXPECT_EQ(AlbumSize(), before + 2);
}

TEST_F(AppPhotoControllerTest, FailedWriteKeepsNothingShowsNothingAndLeavesTheCameraOpen) {
  // A file where the snapshots folder should be.
  std::string folder = AlbumPhotoUtils::GetSnapshotDirectoryForCurrentUser();
  folder.pop_back();
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(std::filesystem::path(folder).parent_path());
  testsupport::WriteFile(folder, "not a folder");
  Open();
  const int before = AlbumSize();
  plat::LogCapture log;
  Shoot();
  EXPECT_TRUE(log.Contains("AppPhotoController:: Failed to save snapshot '"));
  EXPECT_EQ(AlbumSize(), before);
  // Not shown as taken: no viewer, and the camera stays for another try.
  EXPECT_TRUE(shown.empty());
  EXPECT_TRUE(controller->IsShown());
}

TEST_F(AppPhotoControllerTest, APhotoWhoseRecordCannotBeWrittenIsNotKeptAndTheNextOneIs) {
  // The record cannot be written: a full disk, or a folder that cannot be removed in the way of
  // the save file's ".tmp".
  const std::string saveTmp = plat::Paths::PersistentDataPath() + "/user_" +
                              std::to_string(preferences->currentUserId) + ".save.tmp";
  for (const bool isDiskFull : {true, false}) {
    SCOPED_TRACE(isDiskFull ? "full disk" : "folder in the way");
    if (isDiskFull) {
      plat::FailFileOp(plat::FileOp::Write, ".save.tmp", 1, ENOSPC, true);
    } else {
      std::filesystem::create_directories(saveTmp + "/stuck");
    }
    shown.clear();
    Open();
    const int before = AlbumSize();
    const int32_t firstId = preferences->currentSaveGame->lastPhotoId + 1;
    Shoot();
    EXPECT_TRUE(shown.empty());
    EXPECT_TRUE(controller->IsShown());
    EXPECT_EQ(AlbumSize(), before);
    EXPECT_FALSE(std::filesystem::exists(PhotoPath(firstId)));  // no file left without its entry

    plat::ClearFileFaults();
    std::filesystem::remove_all(saveTmp);
    Shoot();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0]->id, firstId + 1);  // ids are never given twice
    EXPECT_FALSE(controller->IsShown());
    EXPECT_EQ(AlbumSize(), before + 1);
    EXPECT_TRUE(std::filesystem::exists(PhotoPath(firstId + 1)));
    const SaveGamePtr saved =
        FileManager::Instance()->Load(PreferencesManagerBase::SaveFileName(preferences->currentUserId));
    ASSERT_NE(saved, nullptr);
    const SavePhotoListPtr list = saved->albumPhotos->Get(GameWorldID::dino, nullptr);
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->size(), static_cast<size_t>(before + 1));
    EXPECT_EQ(list->back()->id, firstId + 1);
  }
}

TEST(AppPhotoControllerPicture, AnyFramedSizeGivesSevenHundredByFourHundredFiftyWithTheBorder) {
  for (const auto& [w, h] : {std::pair{698, 449}, std::pair{31, 17}, std::pair{2000, 300}}) {
    plat::Image framed(w, h, plat::PixelFormat::RGB8);
    framed.Fill({10, 20, 30, 255});
    const plat::Image photo = AppPhotoController::MakePhotoPicture(framed);
    ASSERT_EQ(photo.Width(), 700);
    ASSERT_EQ(photo.Height(), 450);
    EXPECT_EQ(photo.Format(), plat::PixelFormat::RGB8);
    for (const auto& [x, y] : {std::pair{0, 0}, std::pair{9, 200}, std::pair{690, 5}, std::pair{300, 440}, std::pair{699, 449}})
      EXPECT_EQ(photo.GetPixel(x, y), (plat::Color32{255, 255, 255, 255})) << x << "," << y;
    for (const auto& [x, y] : {std::pair{10, 10}, std::pair{689, 439}, std::pair{350, 225}})
      EXPECT_EQ(photo.GetPixel(x, y), (plat::Color32{10, 20, 30, 255})) << x << "," << y;
  }
}

}  // namespace

namespace {

TEST_F(AppPhotoControllerTest, FramedAreaIsTheCropOfTheWholeScreen) {
  // Pictures across the frame's edges, off the pixel grid, bilinear and with soft edges.
  plat::Image picture(37, 23);
  for (int y = 0; y < 23; ++y)
    for (int x = 0; x < 37; ++x)
      picture.SetPixel(x, y, {static_cast<uint8_t>(x * 7), static_cast<uint8_t>(y * 11), 90,
                              static_cast<uint8_t>((x + y) % 5 == 0 ? 128 : 255)});
  auto sprite = plat::Sprite::FromTexture(std::make_shared<plat::Texture>(picture), {0.5f, 0.5f}, 1.0f);
  const plat::Vector2 places[] = {{-349.3f, 10.7f}, {0.2f, 224.6f}, {120.5f, -230.1f}, {17.0f, 3.0f}};
  for (const plat::Vector2& p : places) {
    plat::Object* o = plat::Object::Create("Picture");
    o->GetTransform().SetLocalPosition({p.x, p.y, 0});
    o->GetTransform().SetLocalScale({5.3f, 4.1f, 1});
    o->AddComponent<plat::SpriteRenderer>()->SetSprite(sprite);
  }
  plat::CameraComponent* cam = camera->GetComponent<plat::CameraComponent>();
  for (const auto& [w, h] : {std::pair{698, 449}, std::pair{700, 450}, std::pair{1280, 720}}) {
    plat::RenderTarget screen(1280, 720);
    plat::RenderSystem::Current()->Render(*cam, screen);
    const plat::Image crop = screen.ReadPixels({640 - w / 2, 360 - h / 2, w, h}, plat::PixelFormat::RGB8);
    const plat::Image framed = AppPhotoController::RenderFramedArea(*cam, w, h);
    ASSERT_EQ(framed.Width(), w);
    ASSERT_EQ(framed.Height(), h);
    int differing = 0;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) differing += framed.GetPixel(x, y) == crop.GetPixel(x, y) ? 0 : 1;
    EXPECT_EQ(differing, 0) << w << " x " << h;
  }
  EXPECT_EQ(cam->OrthographicSize(), 360.0f);  // the camera is given back as it was
  EXPECT_EQ(camera->GetTransform().Position().x, 0.0f);
}

TEST_F(AppPhotoControllerTest, APhotoDrawnStraightAtItsSizeShowsWhatTheScaledOneShows) {
  plat::CameraComponent* cam = camera->GetComponent<plat::CameraComponent>();
  struct Size {
    int width, height;
    bool isStraight;
  };
  for (const Size c : {Size{698, 449, true}, Size{700, 450, true}, Size{694, 446, true}, Size{693, 449, false},
                       Size{698, 445, false}, Size{1047, 673, false}, Size{350, 225, false}})
    EXPECT_EQ(AppPhotoController::IsDrawnAtPhotoSize(*cam, c.width, c.height), c.isStraight)
        << c.width << " x " << c.height;

  // Hard-edged, striped pictures off the pixel grid, where a shifted or stretched view shows.
  plat::Image picture(40, 40);
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 40; ++x)
      picture.SetPixel(x, y, {static_cast<uint8_t>((x / 4) % 2 ? 230 : 20), static_cast<uint8_t>(y * 6), 90, 255});
  auto sprite = plat::Sprite::FromTexture(std::make_shared<plat::Texture>(picture), {0.5f, 0.5f}, 1.0f);
  for (const plat::Vector2& p : {plat::Vector2{-300.3f, 150.7f}, plat::Vector2{0.2f, 0.6f}, plat::Vector2{280.5f, -170.1f}}) {
    plat::Object* o = plat::Object::Create("Picture");
    o->GetTransform().SetLocalPosition({p.x, p.y, 0});
    o->GetTransform().SetLocalScale({3.3f, 2.1f, 1});
    o->AddComponent<plat::SpriteRenderer>()->SetSprite(sprite);
  }
  const plat::Image scaled = AppPhotoController::MakePhotoPicture(AppPhotoController::RenderFramedArea(*cam, 698, 449));
  plat::RenderTarget target;
  ASSERT_TRUE(AppPhotoController::RenderPhotoInto(*cam, 698, 449, target));
  const plat::Image straight = target.ReadPixels({0, 0, 700, 450});
  ASSERT_EQ(straight.Width(), scaled.Width());
  ASSERT_EQ(straight.Height(), scaled.Height());
  long total = 0;
  int worst = 0, far = 0;
  for (int y = 0; y < 450; ++y)
    for (int x = 0; x < 700; ++x) {
      const plat::Color32 a = straight.GetPixel(x, y), b = scaled.GetPixel(x, y);
      const int d = std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
      total += d;
      worst = std::max(worst, d);
      far += d > 64 ? 1 : 0;
    }
  EXPECT_LT(static_cast<double>(total) / (700 * 450), 1.0);  // levels, on average
  // Only along the stripes' hard edges, moved by less than half a pixel.
  EXPECT_LT(far, 600);
  EXPECT_LE(worst, 160);
  EXPECT_EQ(straight.GetPixel(5, 200), (plat::Color32{255, 255, 255, 255}));
  EXPECT_EQ(straight.GetPixel(695, 447), (plat::Color32{255, 255, 255, 255}));
  EXPECT_EQ(cam->OrthographicSize(), 360.0f);  // the camera is given back as it was
}

}  // namespace

namespace {

TEST_F(AppPhotoControllerTest, QuizShotUsesAnIdWritesNothingAndStillShowsTheViewer) {
  plat::Image white(1, 1);
  white.Fill({255, 255, 255, 255});
  auto def = std::make_shared<CibleDefinition>();
  def->id = CibleDefinitionID::dino_trex;
  plat::Object* o = plat::Object::Create("dino_trex1");
  o->GetTransform().SetLocalScale({120, 120, 1});
  auto* renderer = o->AddComponent<plat::SpriteRenderer>();
  renderer->SetSprite(plat::Sprite::FromTexture(std::make_shared<plat::Texture>(white), {0.5f, 0.5f}, 1.0f));
  auto* cible = o->AddComponentWith<CibleController>([&](CibleController& c) { c.cibleDefinition = def; });
  cible->isQuizMode = true;
  ASSERT_NE(o->GetComponent<PhotoTarget>(), nullptr);  // the camera's builder tags every target
  rt.Step(kStep);
  renderer->SetEnabled(true);
  cible->ChangeAlphaColor(1.0f);
  Open();

  const int before = AlbumSize();
  Shoot();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0]->type, SavePhotoType::Quiz);
  EXPECT_EQ(shown[0]->mainCible, CibleDefinitionID::dino_trex);
  EXPECT_FALSE(std::filesystem::exists(PhotoPath(shown[0]->id)));
  EXPECT_EQ(AlbumSize(), before);
  EXPECT_FALSE(controller->IsShown());
  EXPECT_EQ(preferences->GetNextIdPhoto(), shown[0]->id + 1);  // the quiz shot used its id
}

}  // namespace

namespace {

TEST_F(AppPhotoControllerTest, TheShutterButtonTakesTheTapOverTheFrame) {
  Open();
  // The shutter sits 340, -90 canvas units from the centre of a 577-unit frame, scaled with it.
  const float s = 1536.0f / 577.0f * (720.0f / 1536.0f);
  plat::TouchInput::Current()->Tap({640 + 340 * s, 360 - 90 * s});
  rt.StepFrames(40, kStep);
  EXPECT_EQ(shown.size(), 1u);
  EXPECT_FALSE(controller->IsShown());
}

}  // namespace

namespace {

TEST_F(AppPhotoControllerTest, HoldToZoomWithinItsRangeAndOnlyWhileOnTheButton) {
  Open();
  const float s = 1536.0f / 577.0f * (720.0f / 1536.0f);
  const plat::Vector2 plus{640 - 340 * s, 360 + 60 * s}, minus{640 - 340 * s, 360 - 60 * s};
  plat::TouchInput* touch = plat::TouchInput::Current();
  touch->FingerDown(0, plus);
  rt.StepFrames(10, kStep);
  const float zoomed = controller->Zoom();
  EXPECT_GT(zoomed, 1.1f);
  EXPECT_NEAR(controller->MaxX(), 3072 * 1.2f * 0.5f - 280 * 1536.0f / 577.0f / zoomed, 0.05f);
  touch->FingerMove(0, {640, 360});  // slides off: the zoom stops, and does not resume on return
  rt.StepFrames(3, kStep);
  const float held = controller->Zoom();
  EXPECT_NEAR(held, zoomed + 0.02f, 0.021f);  // at most the frame of the slide
  touch->FingerMove(0, plus);
  rt.StepFrames(5, kStep);
  EXPECT_FLOAT_EQ(controller->Zoom(), held);
  touch->FingerUp(0, plus);
  rt.Step(kStep);

  touch->FingerDown(0, plus);
  rt.StepFrames(200, kStep);
  EXPECT_FLOAT_EQ(controller->Zoom(), 3.0f);
  touch->FingerUp(0, plus);
  touch->FingerDown(0, minus);
  rt.StepFrames(300, kStep);
  EXPECT_NEAR(controller->Zoom(), 360 * 1536.0f / 577.0f / 1536.0f, 1e-4);  // the pad's height fits
  touch->FingerUp(0, minus);
  rt.Step(kStep);
  toggle->Raise(false);
  EXPECT_FLOAT_EQ(controller->Zoom(), 1.0f);
}

}  // namespace

namespace {

plat::Image PlainPhoto(std::uint8_t shade) {
  plat::Image image(AppPhotoController::kPhotoWidth, AppPhotoController::kPhotoHeight, plat::PixelFormat::RGB8);
  for (int y = 0; y < image.Height(); ++y)
    for (int x = 0; x < image.Width(); ++x) image.SetPixel(x, y, {shade, 80, 40, 255});
  return image;
}

}  // namespace

TEST(AppPhotoControllerFile, APhotoNeverGoesThroughALinkNorReplacesAPhoto) {
  namespace fs = std::filesystem;
  testsupport::TempDir dir;
  const fs::path snapshots = dir.Path() / "snapshots";
  fs::create_directories(snapshots);
  const fs::path sentinel = dir.Path() / "sentinel";
  testsupport::WriteFile(sentinel, "not a photo");
  const std::string path = (snapshots / "photo_1.jpg").string();
  fs::create_symlink(sentinel, path + ".tmp");

  std::string error;
  ASSERT_TRUE(AppPhotoController::WritePhoto(PlainPhoto(10), path, error)) << error;
  EXPECT_EQ(testsupport::ReadFile(sentinel), "not a photo");
  EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(path)));
  EXPECT_FALSE(fs::exists(fs::symlink_status(path + ".tmp")));
  const std::string first = testsupport::ReadFile(path);
  EXPECT_FALSE(plat::ImageFile::Load(path).Empty());

  // The name is taken: the photo there stays, the new one is not written.
  EXPECT_FALSE(AppPhotoController::WritePhoto(PlainPhoto(200), path, error));
  EXPECT_EQ(error, "a file of that name is already there");
  EXPECT_TRUE(testsupport::ReadFile(path) == first);
  EXPECT_FALSE(fs::exists(fs::symlink_status(path + ".tmp")));
}
