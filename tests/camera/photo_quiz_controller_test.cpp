// PhotoQuizController: the question screen built as the game scene builds it (the quiz engine on
// the shipped facts database, the board of six squares, the screen), driven as the photo viewer
// and a finger would: "OnToggleQuizDamierOnOff", "OnLaunchQuiz", then square and icon taps.
// Right answers remove their squares and the sixth wins the quiz before the screen hides; a
// wrong answer keeps the right icon in view while "rate1" is spoken and gives the square back;
// taps at the wrong moment are ignored; the guide replays the question; a target with nothing
// to ask leaves the board usable; counting questions offer three ascending numbers.

#include "camera/photo_quiz_controller.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "camera/carre_damier.h"
#include "camera/db_manager.h"
#include "camera/quiz_button.h"
#include "camera/quiz_damier_controller.h"
#include "camera/quiz_manager.h"
#include "common/world_menu_definition.h"
#include "frame/core/game_state_manager.h"
#include "frame/core/so_manager.h"
#include "game/sunny_controller.h"
#include "platform/audio/audio.h"
#include "platform/audio/audio_system.h"
#include "platform/image/image.h"
#include "platform/image/jpeg_codec.h"
#include "platform/input/touch_input.h"
#include "platform/runtime/file_util.h"
#include "platform/runtime/paths.h"
#include "platform/runtime/log.h"
#include "platform/runtime/random.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/screen.h"
#include "platform/ui/ui_image.h"
#include "profiles/preferences_manager.h"
#include "tests/game/world_fixture.h"

namespace {

using gametest::kStep;

class PhotoQuizControllerTest : public gametest::WorldFixture {
 protected:
  void SetUp() override {
    WorldFixture::SetUp();
    // Every sound and voice is a 0.2 s clip.
    testsupport::WriteFile(dir.Path() / "sounds" / "manifest.json", R"({"clips": {"*": 0.2}})");
    plat::Assets::SetAudioFolder((dir.Path() / "sounds").string());
    PreferencesManager* preferences = PreferencesManager::Instance();
    ASSERT_TRUE(rt.RunUntil([&] { return preferences->isPreferencesInitOk; }, 60, kStep));
    plat::Log::SetEnabled(true);
    auto world = std::make_shared<WorldMenuDefinition>();
    world->gameWorldID = GameWorldID::dino;
    GameStateManager::Instance()->SetCurrentWorldMenuDefinition(world);
    plat::Random::InitState(17);
    plat::Screen::Set(1024, 768);

    overlay = plat::Object::Create("Quiz");
    overlay->SetActive(false);
    PhotoQuizController::BuildGameQuiz(overlay);
    overlay->SetActive(true);
    screen = overlay->GetComponentInChildren<PhotoQuizController>();
    board = overlay->GetComponentInChildren<QuizDamierController>();
    ASSERT_NE(screen, nullptr);
    ASSERT_NE(board, nullptr);
    // The fixture's generated folder holds its own pictures: the shipped database is opened
    // from the build's.
    DBManager* facts = overlay->GetComponentInChildren<DBManager>();
    ASSERT_NE(facts, nullptr);
    ASSERT_TRUE(facts->Open(std::string(SAFARI_GENERATED_DIR) + "/facts/facts.db"));
    rt.Step(kStep);

    succeed = SOManager::Channel<IntGameEvent>("OnQuizSucceed");
    succeed->AddHandler(this, "probe", [this](const int& cible) {
      wins.push_back(cible);
      shownAtWin = screen->IsShown();
    });
    squareTapped = SOManager::Channel<GameObjectGameEvent>("OnBtCarreDamierClicked");
  }
  void TearDown() override {
    succeed->RemoveHandler(this, "probe");
    plat::Screen::Reset();
    WorldFixture::TearDown();
  }

  // What the viewer does for a quiz photo of the target.
  void OpenQuiz(CibleDefinitionID cible) {
    SOManager::Channel<BoolGameEvent>("OnToggleQuizDamierOnOff")->Raise(true);
    SOManager::Channel<IntGameEvent>("OnLaunchQuiz")->Raise(static_cast<int>(cible));
    rt.Step(kStep);
  }
  CarreDamier* Square(int i) const { return board->_arrCarreDamier[i]; }
  void Tap(CarreDamier* square) { squareTapped->Raise(square->GetObject().GetRef()); }
  bool RunUntil(const std::function<bool()>& condition, double seconds = 30) {
    return rt.RunUntil(condition, static_cast<int>(seconds / kStep), kStep);
  }
  void Seconds(double s) { rt.StepFrames(static_cast<int>(s / kStep + 0.5), kStep); }

  // The icon of the right (or a wrong) answer of the question on screen, as a finger finds it:
  // the animals by the names spoken, yes or no, the numbers by their value.
  struct Answer {
    plat::UiImage* icon;
    int index;
  };
  Answer AnswerOf(bool isRight) const {
    const QuizQuestion& q = *screen->CurrentQuizQuestion();
    switch (q.type) {
      case QuizQuestionType::Propriete1Item: {
        const int right = q.isBonneReponseVrai ? 0 : 1;
        const int i = isRight ? right : 1 - right;
        return {screen->_imgIconeYesNo[i], i};
      }
      case QuizQuestionType::Combien: {
        const auto& n = screen->ListeNombres();
        const int right = static_cast<int>(std::find(n.begin(), n.end(), q.nombreBonneReponse) - n.begin());
        const int i = isRight ? right : (right + 1) % 3;
        return {screen->_imgIconeCompte[i], i};
      }
      default: {
        const int right = q.cibleNameBonneReponse == q.cibleName1 ? 0 : 1;
        const int i = isRight ? right : 1 - right;
        return {screen->_imgIconeCible[i], i};
      }
    }
  }
  void Click(const Answer& a) {
    const QuizQuestionType type = screen->CurrentQuizQuestion()->type;
    if (type == QuizQuestionType::Propriete1Item)
      screen->OnIconeYesNoClicked(a.index);
    else if (type == QuizQuestionType::Combien)
      screen->OnIconeCompteClicked(a.index);
    else
      screen->OnIconeCibleClicked(a.index);
  }
  // Taps the square, waits for the question to be spoken and answers it.
  void AskAndAnswer(CarreDamier* square, bool isRight) {
    Tap(square);
    ASSERT_TRUE(screen->CurrentQuizQuestion().has_value());
    ASSERT_TRUE(RunUntil([&] { return screen->IsButtonsReady(); })) << "question never ready";
    Click(AnswerOf(isRight));
    ASSERT_TRUE(RunUntil([&] { return screen->IsCaseDamierClickable(); })) << "answer never ended";
  }

  plat::Object* overlay = nullptr;
  PhotoQuizController* screen = nullptr;
  QuizDamierController* board = nullptr;
  std::shared_ptr<IntGameEvent> succeed;
  std::shared_ptr<GameObjectGameEvent> squareTapped;
  std::vector<int> wins;
  bool shownAtWin = false;
};

TEST_F(PhotoQuizControllerTest, SixRightAnswersRemoveTheSquaresAndWinTheQuiz) {
  OpenQuiz(CibleDefinitionID::dino_trex);
  EXPECT_FALSE(screen->IsShown());
  for (int i = 0; i < 6; ++i) {
    CarreDamier* square = Square(i);
    Tap(square);
    EXPECT_FALSE(square->isVisible);
    EXPECT_FALSE(screen->IsCaseDamierClickable());
    Seconds(0.6);
    EXPECT_TRUE(screen->IsShown()) << "shown after the mark's exit";
    ASSERT_TRUE(RunUntil([&] { return screen->IsButtonsReady(); })) << "square " << i;
    Click(AnswerOf(true));
    EXPECT_FALSE(screen->IsButtonsReady());
    ASSERT_TRUE(RunUntil([&] { return screen->IsCaseDamierClickable(); }));
    EXPECT_FALSE(screen->IsShown());
    EXPECT_FALSE(square->isVisible);
    Seconds(1.1);
    EXPECT_FALSE(square->GetObject().ActiveSelf()) << "a removed square fades out and goes";
    EXPECT_EQ(wins.size(), i == 5 ? 1u : 0u) << "after " << i + 1 << " right answers";
  }
  ASSERT_EQ(wins.size(), 1u);
  EXPECT_EQ(wins[0], static_cast<int>(CibleDefinitionID::dino_trex));
  EXPECT_TRUE(shownAtWin) << "the quiz is won before the screen hides";
}

TEST_F(PhotoQuizControllerTest, WrongAnswerKeepsTheRightIconAndGivesTheSquareBack) {
  OpenQuiz(CibleDefinitionID::dino_trex);
  CarreDamier* square = Square(0);
  Tap(square);
  ASSERT_TRUE(RunUntil([&] { return screen->IsButtonsReady(); }));
  const Answer right = AnswerOf(true);
  const Answer wrong = AnswerOf(false);
  plat::Audio::System()->ClearJournal();
  Click(wrong);
  Seconds(0.6);
  EXPECT_TRUE(screen->IsShown()) << "still saying the miss";
  EXPECT_TRUE(right.icon->GetObject().ActiveSelf()) << "the right icon stays in view";
  EXPECT_FALSE(wrong.icon->GetObject().ActiveSelf()) << "the wrong icon faded away";
  bool saidMiss = false;
  for (const auto& record : plat::Audio::System()->Journal()) saidMiss |= record.clipName.rfind("rate1", 0) == 0;
  EXPECT_TRUE(saidMiss);
  ASSERT_TRUE(RunUntil([&] { return screen->IsCaseDamierClickable(); }));
  EXPECT_FALSE(screen->IsShown());
  EXPECT_TRUE(square->isVisible) << "the question mark comes back";
  EXPECT_TRUE(square->GetObject().ActiveSelf());
  EXPECT_TRUE(wins.empty());
  // The same square can be tapped again.
  AskAndAnswer(square, true);
  Seconds(1.1);
  EXPECT_FALSE(square->GetObject().ActiveSelf());
}

TEST_F(PhotoQuizControllerTest, TapsAtTheWrongMomentAreIgnored) {
  OpenQuiz(CibleDefinitionID::dino_trex);
  Tap(Square(0));
  const QuizQuestion asked = *screen->CurrentQuizQuestion();
  // A second square while a question is open.
  Tap(Square(1));
  EXPECT_TRUE(Square(1)->isVisible);
  EXPECT_EQ(screen->CurrentQuizQuestion()->photoID, asked.photoID);
  // An icon while the question is being spoken.
  Seconds(1.6);
  ASSERT_FALSE(screen->IsButtonsReady());
  if (asked.type != QuizQuestionType::Bruit) {
    Click(AnswerOf(true));
    Seconds(0.1);
    EXPECT_TRUE(screen->IsShown());
    EXPECT_FALSE(screen->IsCaseDamierClickable());
  }
  ASSERT_TRUE(RunUntil([&] { return screen->IsButtonsReady(); }));
  Click(AnswerOf(true));
  ASSERT_TRUE(RunUntil([&] { return screen->IsCaseDamierClickable(); }));
  // A square already removed, and one whose mark is away.
  Tap(Square(0));
  EXPECT_TRUE(screen->IsCaseDamierClickable());
  Seconds(0.6);
  EXPECT_FALSE(screen->IsShown());
  Square(2)->isVisible = false;
  Tap(Square(2));
  EXPECT_TRUE(screen->IsCaseDamierClickable());
}

TEST_F(PhotoQuizControllerTest, GuideTapReplaysTheQuestionOnceSpoken) {
  OpenQuiz(CibleDefinitionID::dino_trex);
  Tap(Square(0));
  ASSERT_TRUE(RunUntil([&] { return screen->IsButtonsReady(); }));
  auto guideTapped = SOManager::Channel<GameObjectGameEvent>("OnBtSunnyClicked");
  // Another object than this screen's guide.
  guideTapped->Raise(Square(3)->GetObject().GetRef());
  EXPECT_TRUE(screen->IsButtonsReady());
  guideTapped->Raise(screen->_sunnyController->GetObject().GetRef());
  EXPECT_FALSE(screen->IsButtonsReady());
  ASSERT_TRUE(RunUntil([&] { return screen->IsButtonsReady(); }, 15));
  Click(AnswerOf(true));
  ASSERT_TRUE(RunUntil([&] { return screen->IsCaseDamierClickable(); }));
  EXPECT_FALSE(Square(0)->isVisible);
}

// A finger at the centre of an element on screen (interface units are screen pixels).
void FingerTap(plat::Object& element) {
  const auto corners = element.GetComponent<plat::RectTransform>()->WorldCorners();
  plat::TouchInput::Current()->Tap({(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2});
}

TEST_F(PhotoQuizControllerTest, AFingerPlaysTheQuizThroughTheSquaresIconsAndGuide) {
  OpenQuiz(CibleDefinitionID::dino_trex);
  rt.StepFrames(2, kStep);  // the layout reaches the screen
  // The bottom-left square, partly under where the hidden screen's guide stands.
  CarreDamier* square = nullptr;
  float left = 1e9f;
  for (int i = 0; i < 6; ++i) {
    const auto corners = Square(i)->GetObject().GetComponent<plat::RectTransform>()->WorldCorners();
    if (corners[0].y < 384 && corners[0].x < left) {
      left = corners[0].x;
      square = Square(i);
    }
  }
  ASSERT_NE(square, nullptr);
  FingerTap(square->GetObject());
  rt.Step(kStep);
  ASSERT_FALSE(square->isVisible) << "the square took the finger";
  ASSERT_TRUE(RunUntil([&] { return screen->IsButtonsReady(); }));
  FingerTap(screen->_sunnyController->GetObject());
  rt.Step(kStep);
  EXPECT_FALSE(screen->IsButtonsReady()) << "the guide replays the question";
  ASSERT_TRUE(RunUntil([&] { return screen->IsButtonsReady(); }));
  FingerTap(AnswerOf(true).icon->GetObject());
  rt.Step(kStep);
  EXPECT_FALSE(screen->IsButtonsReady()) << "the icon took the finger";
  ASSERT_TRUE(RunUntil([&] { return screen->IsCaseDamierClickable(); }));
  Seconds(1.1);
  EXPECT_FALSE(square->GetObject().ActiveSelf());
}

TEST_F(PhotoQuizControllerTest, NothingToAskLeavesTheBoardUsable) {
  plat::LogCapture log;
  // A quiz started for no animal has no detail photo to ask about.
  OpenQuiz(CibleDefinitionID::None);
  Tap(Square(0));
  EXPECT_TRUE(log.Contains("Pb quiz question!!"));
  EXPECT_FALSE(screen->CurrentQuizQuestion().has_value());
  EXPECT_TRUE(screen->IsCaseDamierClickable());
  Seconds(2.1);
  EXPECT_FALSE(screen->IsShown());
  EXPECT_TRUE(Square(0)->isVisible) << "the square keeps its question mark";
  EXPECT_TRUE(Square(0)->GetObject().ActiveSelf());
  // Once the right target is launched, the same square asks its question.
  OpenQuiz(CibleDefinitionID::dino_trex);
  AskAndAnswer(Square(0), true);
}

TEST_F(PhotoQuizControllerTest, ClosingTheViewerDropsAnOpenQuestionUnanswered) {
  OpenQuiz(CibleDefinitionID::dino_trex);
  QuizManager* quiz = QuizManager::Instance();
  for (bool isReady : {false, true}) {
    SCOPED_TRACE(isReady ? "question spoken" : "question being spoken");
    Tap(Square(0));
    if (isReady) {
      ASSERT_TRUE(RunUntil([&] { return screen->IsButtonsReady(); }));
    } else {
      Seconds(1.2);
    }
    SOManager::Channel<BoolGameEvent>("OnToggleQuizDamierOnOff")->Raise(false);
    EXPECT_FALSE(screen->IsShown());
    EXPECT_FALSE(screen->IsButtonsReady());
    EXPECT_TRUE(screen->IsCaseDamierClickable());
    Seconds(5);
    EXPECT_FALSE(screen->IsShown()) << "no routine brings it back";
    EXPECT_EQ(quiz->_nbBonnesReponses, 0);
    OpenQuiz(CibleDefinitionID::dino_trex);
  }
  AskAndAnswer(Square(0), true);
  EXPECT_EQ(quiz->_nbBonnesReponses, 1);
}

TEST_F(PhotoQuizControllerTest, WithoutItsQuestionPictureTheQuestionShowsTheQuizPicture) {
  OpenQuiz(CibleDefinitionID::dino_trex);
  Tap(Square(0));
  ASSERT_TRUE(RunUntil([&] { return screen->IsShown(); }));
  Seconds(0.2);
  EXPECT_FALSE(screen->_imgPhoto->GetObject().ActiveSelf()) << "no picture at all: nothing shown";
  ASSERT_TRUE(RunUntil([&] { return screen->IsButtonsReady(); }));
  Click(AnswerOf(false));
  ASSERT_TRUE(RunUntil([&] { return screen->IsCaseDamierClickable(); }));

  // The quiz picture of the T. rex (number 8 in the shipped facts).
  plat::Image picture(8, 4);
  const std::filesystem::path folder = std::filesystem::path(plat::Paths::GeneratedPath()) / "pictures";
  std::filesystem::create_directories(folder);
  const std::vector<std::uint8_t> bytes = plat::JpegCodec::Encode(picture);
  testsupport::WriteFile(folder / "dino_photoQuiz8.jpg", std::string(bytes.begin(), bytes.end()));
  Tap(Square(0));
  ASSERT_TRUE(RunUntil([&] { return screen->IsShown(); }));
  Seconds(0.2);
  ASSERT_TRUE(screen->_imgPhoto->GetObject().ActiveSelf());
  ASSERT_NE(screen->_imgPhoto->sprite, nullptr);
  EXPECT_EQ(screen->_imgPhoto->sprite->Name(), "dino_photoQuiz8_jpg");
  EXPECT_EQ(screen->_imgPhoto->sprite->Pivot().x, 0.0f);
}

TEST_F(PhotoQuizControllerTest, ADatabaseErrorLeavesTheBoardUsable) {
  plat::LogCapture log;
  overlay->GetComponentInChildren<DBManager>()->Close();
  OpenQuiz(CibleDefinitionID::dino_trex);
  Tap(Square(3));
  EXPECT_TRUE(log.Contains("Pb quiz question!!"));
  EXPECT_TRUE(screen->IsCaseDamierClickable());
  EXPECT_TRUE(Square(3)->isVisible);
  Seconds(1);
  EXPECT_FALSE(screen->IsShown());
}

TEST_F(PhotoQuizControllerTest, CountingQuestionsOfferThreeAscendingNumbers) {
  // Two of its secured detail photos show three animals or more.
  OpenQuiz(CibleDefinitionID::dino_lesothosaurus);
  int counted = 0;
  std::set<QuizQuestionType> kinds;
  for (int turn = 0; turn < 24 && counted < 3; ++turn) {
    CarreDamier* square = Square(turn % 6);
    Tap(square);
    ASSERT_TRUE(screen->CurrentQuizQuestion().has_value());
    const QuizQuestion q = *screen->CurrentQuizQuestion();
    kinds.insert(q.type);
    if (q.type == QuizQuestionType::Combien) {
      ++counted;
      const std::vector<int>& n = screen->ListeNombres();
      ASSERT_EQ(n.size(), 3u);
      EXPECT_TRUE(std::is_sorted(n.begin(), n.end()));
      EXPECT_EQ(std::set<int>(n.begin(), n.end()).size(), 3u);
      EXPECT_EQ(std::count(n.begin(), n.end(), q.nombreBonneReponse), 1);
      for (int v : n) EXPECT_TRUE(v >= 1 && v <= 10);
    }
    ASSERT_TRUE(RunUntil([&] { return screen->IsButtonsReady(); }));
    Click(AnswerOf(false));  // wrong answers keep the quiz going
    ASSERT_TRUE(RunUntil([&] { return screen->IsCaseDamierClickable(); }));
  }
  EXPECT_GT(counted, 0) << "no counting question came up in " << kinds.size() << " kinds";
}

}  // namespace
