// PhotoPuzzleController: the photo viewer built as the game scene builds it, on a 1280 x 720
// screen, over a photo file of the active profile, with the shipped jigsaw layouts. The clock
// steps 1/8 s, so a shake window is exactly four frames. Covered: shake windows to piece counts
// (taps and device shakes through the shake detector), the jigsaw solved by finger with the
// place sound and the completion help, the comment chosen and unlocked at each viewing, the quiz
// photo (board, quiz start, won quiz entering the album), the album viewing of a quiz photo,
// the guide's tap, closing, and a photo whose file is missing.

#include "camera/photo_puzzle_controller.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <vector>

#include "camera/app_photo_controller.h"
#include "camera/piece.h"
#include "camera/puzzle_layouts.h"
#include "common/world_menu_definition.h"
#include "frame/core/game_state_manager.h"
#include "frame/core/so_manager.h"
#include "frame/device/shake_detector.h"
#include "game/sunny_controller.h"
#include "platform/image/image_file.h"
#include "platform/input/device_input.h"
#include "platform/input/touch_input.h"
#include "platform/runtime/log.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/screen.h"
#include "platform/ui/ui_image.h"
#include "profiles/album_photo_utils.h"
#include "profiles/preferences_manager.h"
#include "tests/game/world_fixture.h"

namespace {

// 1/8 s is exact in binary: four frames make one shake window of 0.5 s.
constexpr double kTick = 0.125;
constexpr CibleDefinitionID kTarget = CibleDefinitionID::dino_iguanodon;
constexpr plat::Vector3 kShake{2.5f, 0.0f, -1.0f};
constexpr plat::Vector3 kRest{0.0f, 0.0f, -1.0f};

// A 700 x 450 photo: red grows to the right, green to the top.
plat::Image TestPhoto() {
  plat::Image image(AppPhotoController::kPhotoWidth, AppPhotoController::kPhotoHeight, plat::PixelFormat::RGB8);
  for (int y = 0; y < image.Height(); ++y)
    for (int x = 0; x < image.Width(); ++x)
      image.SetPixel(x, y,
                     {static_cast<std::uint8_t>(x * 255 / 699), static_cast<std::uint8_t>(y * 255 / 449), 90, 255});
  return image;
}

class PhotoPuzzleControllerTest : public gametest::WorldFixture {
 protected:
  void SetUp() override {
    WorldFixture::SetUp();
    testsupport::WriteFile(dir.Path() / "sounds" / "manifest.json", R"({"clips": {"*": 0.2}})");
    plat::Assets::SetAudioFolder((dir.Path() / "sounds").string());
    plat::Screen::Set(1280, 720);
    preferences = PreferencesManager::Instance();
    ASSERT_TRUE(rt.RunUntil([&] { return preferences->isPreferencesInitOk; }, 60, kTick));
    plat::Log::SetEnabled(true);
    state = GameStateManager::Instance();
    state->currentState = CurrentGameState::Jeu;
    state->currentGameStep = CurrentGameStep::Puzzle;
    state->isPremierPuzzleFait = false;
    state->isPremierQuizFait = false;
    auto world = std::make_shared<WorldMenuDefinition>();
    world->gameWorldID = GameWorldID::dino;
    state->SetCurrentWorldMenuDefinition(world);
    preferences->SetIsPuzzleUnlockedForWorld(GameWorldID::dino, true);

    auto db = std::make_shared<TargetDatabase>();
    definition = std::make_shared<CibleDefinition>();
    definition->id = kTarget;
    definition->idVariation = 1;
    definition->nbInfos = 3;
    db->dataAsArray.push_back(definition);
    targets->Use(db);

    ASSERT_EQ(PuzzleLayouts::RegisterAll(SAFARI_CONTENT_DIR), 5);
    // The pieces' masks drawn at build time, beside this test's own pictures.
    const std::filesystem::path drawn = std::filesystem::path(SAFARI_GENERATED_DIR) / "sprites";
    for (const auto& entry : std::filesystem::directory_iterator(drawn))
      if (entry.path().filename().string().rfind("Puzzle", 0) == 0)
        std::filesystem::copy_file(entry.path(), dir.Path() / "generated" / "sprites" / entry.path().filename());
    plat::Object::Create("ShakeDetector")->AddComponent<ShakeDetector>();

    overlay = plat::Object::Create("Photo");
    overlay->SetActive(false);
    PhotoPuzzleController::BuildGameViewer(overlay);
    viewer = overlay->GetComponent<PhotoPuzzleController>();
    overlay->SetActive(true);

    display = SOManager::Channel<SavePhotoGameEvent>("OnToggleDisplayPhotoOnOff");
    launch = SOManager::Channel<IntGameEvent>("OnLaunchPuzzle");
    launch->AddHandler(this, "probe", [this](const int& n) { launches.push_back(n); });
    damier = SOManager::Channel<BoolGameEvent>("OnToggleQuizDamierOnOff");
    damier->AddHandler(this, "probe", [this](const bool& on) { boards.push_back(on); });
    quiz = SOManager::Channel<IntGameEvent>("OnLaunchQuiz");
    quiz->AddHandler(this, "probe", [this](const int& cible) { quizzes.push_back(cible); });
    // Past the shake detector's first second, and the viewer's first frame (it starts closed).
    rt.StepFrames(10, kTick);
    boards.clear();
    // The target manager has followed the current world meanwhile: the test's targets again.
    targets->Use(db);

    std::string error;
    ASSERT_TRUE(AppPhotoController::WritePhoto(TestPhoto(), PhotoPath(1), error)) << error;
  }
  void TearDown() override {
    launch->RemoveHandler(this, "probe");
    damier->RemoveHandler(this, "probe");
    quiz->RemoveHandler(this, "probe");
    plat::Screen::Reset();
    WorldFixture::TearDown();
  }

  static std::string PhotoPath(int32_t id) {
    return AlbumPhotoUtils::GetSnapshotDirectoryForCurrentUser() + AlbumPhotoUtils::GetPhotoName(id, false);
  }
  std::shared_ptr<SavePhoto> Photo(int32_t id = 1, SavePhotoType type = SavePhotoType::Photo) {
    auto photo = std::make_shared<SavePhoto>();
    photo->id = id;
    photo->type = type;
    photo->mainCible = kTarget;
    return photo;
  }
  void Open(std::shared_ptr<SavePhoto> photo) {
    display->Raise(std::move(photo));
    rt.Step(kTick);
  }
  void Taps(int n) {
    for (int i = 0; i < n; ++i) plat::TouchInput::Current()->Tap({100.0f + 40.0f * static_cast<float>(i), 600});
  }
  // One frame of a hard shake of the device, then the device at rest again.
  void DeviceShake() {
    plat::DeviceInput::Current()->SetAcceleration(kShake);
    rt.Step(kTick);
    plat::DeviceInput::Current()->SetAcceleration(kRest);
  }
  // A window of four frames, these events in its first frames.
  void Window(int taps, bool isDeviceShake) {
    int frames = 0;
    if (taps > 0) {
      Taps(taps);
      rt.Step(kTick);
      ++frames;
    }
    if (isDeviceShake) {
      DeviceShake();
      ++frames;
    }
    rt.StepFrames(4 - frames, kTick);
  }
  int Plays(const std::string& key) const {
    int n = 0;
    for (const auto& record : plat::Audio::System()->Journal()) n += record.clipName == key ? 1 : 0;
    return n;
  }
  bool Spoken(const std::string& key) const { return Plays(key + "_en") > 0; }
  // Where the screen shows a point of the viewer's canvas.
  plat::Vector2 OnScreen(plat::Vector3 local) const {
    const plat::Vector3 p = viewer->CurrentPuzzle()->GetTransform().TransformPoint(local);
    return {p.x, p.y};
  }
  void Drag(plat::Vector2 from, plat::Vector2 to) {
    plat::TouchInput* touch = plat::TouchInput::Current();
    touch->FingerDown(0, from);
    rt.Step(kTick);
    touch->FingerMove(0, to);
    rt.Step(kTick);
    touch->FingerUp(0, to);
    rt.Step(kTick);
  }

  PreferencesManager* preferences = nullptr;
  GameStateManager* state = nullptr;
  CibleDefinitionRef definition;
  plat::Object* overlay = nullptr;
  PhotoPuzzleController* viewer = nullptr;
  std::shared_ptr<SavePhotoGameEvent> display;
  std::shared_ptr<IntGameEvent> launch;
  std::shared_ptr<BoolGameEvent> damier;
  std::shared_ptr<IntGameEvent> quiz;
  std::vector<int> launches;
  std::vector<bool> boards;
  std::vector<int> quizzes;
};

TEST_F(PhotoPuzzleControllerTest, ShakeWindowsGiveThePieceCount) {
  // What one window holds.
  struct Shakes {
    int taps;
    bool isDeviceShake;
  };
  struct Case {
    const char* what;
    std::vector<Shakes> windows;
    std::vector<int> launches;
  };
  const Case cases[] = {
      {"four taps: 2", {{4, false}}, {4}},
      {"three taps: 1.5, nothing, and the total starts again", {{3, false}, {0, false}, {4, false}}, {4}},
      {"six taps: 3", {{6, false}}, {6}},
      {"eight taps: 4", {{8, false}}, {12}},
      {"ten taps: exactly 5", {{10, false}}, {20}},
      {"eleven taps: 5.5", {{11, false}}, {42}},
      {"taps over two windows add up", {{4, false}, {4, false}}, {12}},
      {"device shakes in three windows: 3", {{0, true}, {0, true}, {0, true}}, {6}},
      {"device shakes in two windows: 2", {{0, true}, {0, true}}, {4}},
      {"one device shake: 1", {{0, true}}, {}},
      {"taps then a device shake in a window: 1 + 1", {{2, true}}, {4}},
  };
  for (const Case& c : cases) {
    Open(Photo());
    ASSERT_TRUE(viewer->CanShake()) << c.what;
    launches.clear();
    for (const Shakes& w : c.windows) Window(w.taps, w.isDeviceShake);
    // Quiet windows: the first one after some activity makes the jigsaw.
    for (int i = 0; i < 3 && launches.empty(); ++i) Window(0, false);
    EXPECT_EQ(launches, c.launches) << c.what;
    display->Raise(nullptr);
    rt.Step(kTick);
  }
}

TEST_F(PhotoPuzzleControllerTest, AFingerSolvesTheJigsawPieceByPiece) {
  Open(Photo());
  rt.StepFrames(20, kTick);  // the help ends
  Window(4, false);
  Window(0, false);
  ASSERT_EQ(launches, std::vector<int>{4});
  EXPECT_FALSE(viewer->CanShake());
  EXPECT_TRUE(viewer->IsPuzzleEncours());
  EXPECT_TRUE(Spoken("4pieces"));
  EXPECT_EQ(Plays("sfx_puzzle"), 1);
  rt.StepFrames(22, kTick);  // 1.5 s of the count, then the 1 s scatter
  ASSERT_NE(viewer->CurrentPuzzle(), nullptr);
  EXPECT_EQ(viewer->CurrentPuzzle()->Name(), "Puzzle4Pieces");
  EXPECT_TRUE(viewer->CanShake()) << "a new shake total replaces the jigsaw";
  std::vector<Piece*> pieces = viewer->Pieces();
  ASSERT_EQ(pieces.size(), 4u);
  // Scattered over the canvas (2731 x 1536 units), each showing its part of the photo.
  for (Piece* piece : pieces) {
    const plat::Vector3 p = piece->GetTransform().LocalPosition();
    EXPECT_LE(std::abs(p.x), (2730.67f - 20) / 2 + 0.01f);
    EXPECT_LE(std::abs(p.y), (1536.0f - 20) / 2 + 0.01f);
    EXPECT_FALSE(piece->isPieceBonnePlace());
    ASSERT_TRUE(piece->_photo->sprite);
    EXPECT_EQ(piece->_photo->sprite->GetTexture()->Width(), 450);
  }

  const int placed = Plays("sfx_piece");
  // The pieces go with the finished jigsaw: they are watched through references.
  std::vector<plat::Ref<Piece>> refs;
  for (Piece* p : pieces) refs.push_back(p->RefAs<Piece>());
  auto loose = [&] {
    for (const plat::Ref<Piece>& p : refs)
      if (p.Get() != nullptr && !p->isPieceBonnePlace()) return p.Get();
    return static_cast<Piece*>(nullptr);
  };
  int moves = 0;
  for (; moves < 8 && viewer->CurrentPuzzle() != nullptr && loose() != nullptr; ++moves) {
    plat::TouchInput* touch = plat::TouchInput::Current();
    // A finger down at a loose piece's centre takes the topmost piece there (loose pieces lie
    // over placed ones, the last picked up on top), which is then dragged home.
    const plat::Vector2 at = OnScreen(loose()->GetTransform().LocalPosition());
    touch->FingerDown(0, at);
    rt.Step(kTick);
    Piece* held = nullptr;
    for (Piece* p : pieces)
      if (p->IsSelected()) held = p;
    ASSERT_NE(held, nullptr) << "move " << moves;
    ASSERT_FALSE(held->isPieceBonnePlace());
    for (Piece* p : pieces) {
      if (p != held && !p->isPieceBonnePlace()) {
        EXPECT_EQ(p->_canvasGroup->alpha, 0.0f) << "only the dragged piece and the placed ones show";
      }
    }
    const plat::Vector2 grip = at - OnScreen(held->GetTransform().LocalPosition());
    const plat::Vector2 to = OnScreen(held->PositionOriginale()) + grip + plat::Vector2{8, -5};  // a little off
    const bool isLast =
        std::count_if(pieces.begin(), pieces.end(), [](Piece* p) { return !p->isPieceBonnePlace(); }) == 1;
    touch->FingerMove(0, to);
    rt.Step(kTick);
    touch->FingerUp(0, to);
    if (isLast) {
      // Released in this frame; the finished jigsaw goes at the frame's end.
      rt.Step(kTick);
      break;
    }
    rt.Step(kTick);
    EXPECT_TRUE(held->isPieceBonnePlace()) << "piece " << held->numPiece();
    for (Piece* p : pieces) EXPECT_EQ(p->_canvasGroup->alpha, 1.0f);
  }
  EXPECT_EQ(moves, 3) << "four pieces, four moves";
  EXPECT_EQ(Plays("sfx_piece"), placed + 4) << "one place sound per piece landing home";
  // The last piece home ends the jigsaw: the photo back, the congratulations and the help.
  EXPECT_TRUE(state->isPremierPuzzleFait);
  EXPECT_EQ(viewer->CurrentPuzzle(), nullptr);
  EXPECT_TRUE(viewer->_imgPhoto->GetObject().ActiveSelf());
  rt.StepFrames(40, kTick);
  EXPECT_TRUE(Spoken("bravo1"));
  EXPECT_TRUE(Spoken("aidepuzzle2"));
  EXPECT_TRUE(Spoken("reessaye"));
  EXPECT_FALSE(viewer->IsPuzzleEncours());
  EXPECT_TRUE(viewer->CanShake());
}

TEST_F(PhotoPuzzleControllerTest, EachViewingOutsideTheAlbumUnlocksTheNextComment) {
  struct Case {
    const char* what;
    bool isAlbum;
    int stored;
    int nbInfos;
    int minComment, maxComment;
    int storedAfter;
  };
  const Case cases[] = {
      {"first viewing", false, 0, 3, 1, 1, 1},
      {"next comment", false, 2, 3, 3, 3, 3},
      {"all unlocked: one of them at random", false, 3, 3, 1, 3, 3},
      {"album: the last unlocked", true, 2, 3, 2, 2, 2},
      {"album before any comment: none", true, 0, 3, 0, 0, 0},
      {"a target without comments: none", false, 0, 0, 0, 0, 0},
      {"a stored count beyond the comments: never one it lacks", false, 9, 3, 1, 3, 9},
  };
  for (const Case& c : cases) {
    state->currentState = c.isAlbum ? CurrentGameState::AlbumPhoto : CurrentGameState::Jeu;
    definition->nbInfos = c.nbInfos;
    preferences->AddUnlockedComments(kTarget, c.stored);
    for (int run = 0; run < 5; ++run) {
      preferences->AddUnlockedComments(kTarget, c.stored);
      Open(Photo());
      EXPECT_GE(viewer->CurrentComment(), c.minComment) << c.what;
      EXPECT_LE(viewer->CurrentComment(), c.maxComment) << c.what;
      EXPECT_EQ(preferences->GetUnlockedCommentsForCible(kTarget), c.storedAfter) << c.what;
      display->Raise(nullptr);
      rt.Step(kTick);
    }
  }
  // The comment is spoken by the viewer's guide.
  state->currentState = CurrentGameState::Jeu;
  definition->nbInfos = 3;
  preferences->AddUnlockedComments(kTarget, 1);
  Open(Photo());
  rt.StepFrames(12, kTick);
  EXPECT_GT(Plays("dino_iguanodon1_info2_en"), 0);
}

// A square tapped before the help has begun (it waits a second) starts the quiz's question: the
// help that would send the child to a square is not spoken over it any more.
TEST_F(PhotoPuzzleControllerTest, ASquareTappedBeforeTheHelpKeepsTheHelpSilent) {
  Open(Photo(0, SavePhotoType::Quiz));
  rt.StepFrames(2, kTick);
  SOManager::Channel<GameObjectGameEvent>("OnBtCarreDamierClicked")->Raise(plat::ObjectRef());
  rt.StepFrames(40, kTick);
  EXPECT_FALSE(Spoken("quiz2"));
  EXPECT_FALSE(Spoken("touchecase"));
  // A tap on the guide still asks for the help.
  SOManager::Channel<GameObjectGameEvent>("OnBtSunnyClicked")->Raise(viewer->_sunnyController->GetObject().GetRef());
  rt.StepFrames(20, kTick);
  EXPECT_TRUE(Spoken("touchecase"));
}

TEST_F(PhotoPuzzleControllerTest, AQuizPhotoOpensTheBoardAndEntersTheAlbumWhenWon) {
  const auto before = preferences->GetPhotoListForWorld(GameWorldID::dino)->size();
  Open(Photo(0, SavePhotoType::Quiz));
  EXPECT_EQ(boards, std::vector<bool>{true});
  EXPECT_EQ(quizzes, std::vector<int>{static_cast<int>(kTarget)});
  EXPECT_FALSE(viewer->CanShake());
  EXPECT_EQ(viewer->CurrentComment(), 0) << "no comment before the quiz is won";
  rt.StepFrames(20, kTick);
  EXPECT_TRUE(Spoken("quiz2"));
  EXPECT_TRUE(Spoken("touchecase"));
  EXPECT_FALSE(Spoken("aidepuzzle1"));

  SOManager::Channel<IntGameEvent>("OnQuizSucceed")->Raise(static_cast<int>(kTarget));
  EXPECT_TRUE(viewer->IsQuizEnded());
  EXPECT_TRUE(state->isPremierQuizFait);
  const auto album = preferences->GetPhotoListForWorld(GameWorldID::dino);
  ASSERT_EQ(album->size(), before + 1);
  EXPECT_EQ(album->back()->type, SavePhotoType::Quiz);
  EXPECT_EQ(album->back()->mainCible, kTarget);
  EXPECT_EQ(album->back()->externalPhotoID, viewer->CurrentQuizPhotoID());
  EXPECT_EQ(Plays("sfx_applause"), 1);
  rt.StepFrames(12, kTick);  // the applause (1.2 s)
  EXPECT_TRUE(viewer->CanShake()) << "shaking comes on with the won quiz";
  rt.StepFrames(40, kTick);
  EXPECT_TRUE(Spoken("aidepuzzle1"));
  EXPECT_TRUE(Spoken("aidephoto5"));
  // A second success (the same quiz) adds nothing more.
  SOManager::Channel<IntGameEvent>("OnQuizSucceed")->Raise(static_cast<int>(kTarget));
  EXPECT_EQ(preferences->GetPhotoListForWorld(GameWorldID::dino)->size(), before + 1);
}

TEST_F(PhotoPuzzleControllerTest, TheAlbumShowsAQuizPictureByItsNumberWithoutTheBoard) {
  std::filesystem::create_directories(dir.Path() / "generated" / "pictures");
  const std::filesystem::path picture = dir.Path() / "generated" / "pictures" / "dino_photoQuiz4.jpg";
  ASSERT_TRUE(plat::ImageFile::SaveJpeg(TestPhoto(), picture.string()));
  state->currentState = CurrentGameState::AlbumPhoto;
  auto photo = Photo(0, SavePhotoType::Quiz);
  photo->externalPhotoID = 4;
  Open(photo);
  rt.Step(kTick);
  EXPECT_TRUE(boards.empty());
  EXPECT_TRUE(quizzes.empty());
  EXPECT_EQ(viewer->CurrentQuizPhotoID(), 4);
  ASSERT_TRUE(viewer->PhotoSprite());
  EXPECT_EQ(viewer->PhotoSprite()->GetTexture()->Width(), 700);
  EXPECT_TRUE(viewer->CanShake()) << "the album offers the jigsaw of a won quiz picture";
}

TEST_F(PhotoPuzzleControllerTest, AGuideTapRestartsTheHelpExceptDuringAJigsaw) {
  plat::ObjectRef guide = viewer->_sunnyController->GetObject().GetRef();
  auto tapped = SOManager::Channel<GameObjectGameEvent>("OnBtSunnyClicked");
  Open(Photo());
  rt.StepFrames(40, kTick);
  EXPECT_FALSE(viewer->IsTutoRunning());
  tapped->Raise(plat::ObjectRef());  // another guide
  EXPECT_FALSE(viewer->IsTutoRunning());
  tapped->Raise(guide);
  EXPECT_TRUE(viewer->IsTutoRunning());

  Window(4, false);
  Window(0, false);
  ASSERT_TRUE(viewer->IsPuzzleEncours());
  EXPECT_FALSE(viewer->IsTutoRunning()) << "the jigsaw stops the help";
  tapped->Raise(guide);
  EXPECT_FALSE(viewer->IsTutoRunning());
}

TEST_F(PhotoPuzzleControllerTest, QuittingClosesEverythingAndTheNextPhotoStartsAfresh) {
  Open(Photo());
  Window(4, false);
  Window(0, false);
  rt.StepFrames(22, kTick);
  ASSERT_NE(viewer->CurrentPuzzle(), nullptr);
  boards.clear();
  viewer->BtQuitClicked();
  EXPECT_FALSE(viewer->IsShown());
  EXPECT_EQ(viewer->CurrentPuzzle(), nullptr);
  EXPECT_EQ(viewer->CurrentPhoto(), nullptr);
  EXPECT_FALSE(viewer->CanShake());
  EXPECT_EQ(boards, std::vector<bool>{false});
  rt.Step(kTick);
  EXPECT_TRUE(viewer->Pieces().empty());

  // The unfinished jigsaw does not keep the guide deaf.
  Open(Photo());
  EXPECT_FALSE(viewer->IsPuzzleEncours());
  rt.StepFrames(40, kTick);
  SOManager::Channel<GameObjectGameEvent>("OnBtSunnyClicked")->Raise(viewer->_sunnyController->GetObject().GetRef());
  EXPECT_TRUE(viewer->IsTutoRunning());
}

TEST_F(PhotoPuzzleControllerTest, AMissingPhotoFileShowsAPanelAndCutsNoJigsaw) {
  plat::LogCapture log;
  Open(Photo(77));
  EXPECT_TRUE(log.Contains("Fichier photo id 77 n'existe pas !!!"));
  EXPECT_TRUE(viewer->IsShown());
  EXPECT_FALSE(viewer->PhotoSprite());
  Window(4, false);
  Window(0, false);
  EXPECT_EQ(launches, std::vector<int>{4});
  rt.StepFrames(12, kTick);
  EXPECT_EQ(viewer->CurrentPuzzle(), nullptr);
  EXPECT_FALSE(viewer->IsPuzzleEncours());
}

}  // namespace
