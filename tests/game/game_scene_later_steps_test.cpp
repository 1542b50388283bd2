// GameScene's quiz marks: the step Quiz marks the animals whose quiz is not solved yet first
// (in the new tint), never an animal without a quiz picture; a solved quiz takes its mark off
// and the marks are topped up to two, with quizzes already solved when no new one is left.
// The cameramen: the animals whose video is not found come first, then those found before (in
// the album or laid aside), each once a game, then the final cameraman who opens the tablet;
// the end guide's finish of a mission, and free play going straight to the finish.

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>

#include "camera/db_manager.h"
#include "camera/pt_interro_quiz.h"
#include "camera/quiz_manager.h"
#include "game/cameraman_controller.h"
#include "platform/audio/audio.h"
#include "platform/audio/audio_system.h"
#include "platform/ui/button.h"
#include "profiles/save_photo.h"
#include "tests/game/game_scene_fixture.h"

namespace {

using gametest::GameSceneFixture;
using gametest::Slot;
using S = CurrentGameStep;
using ID = CibleDefinitionID;

// Quiz pictures 1 to 3 (unsolved) and 4, 5 (solved) show visible animals; 6 shows one that is
// not in the world.
constexpr const char* kFacts = R"(
INSERT INTO module VALUES (1, 'dino');
INSERT INTO cible VALUES (1, 'brachiosaure', 1, 1), (2, 'euoplocephalus', 1, 1), (3, 'gallimimus', 1, 1),
  (4, 'iguanodon', 1, 1), (5, 'microraptor', 1, 1), (6, 'citipati', 1, 1);
INSERT INTO quizphoto VALUES (1, 1, 1), (2, 1, 2), (3, 1, 3), (4, 1, 4), (5, 1, 5), (6, 1, 6);
)";

class GameSceneQuizMarksTest : public GameSceneFixture {
 protected:
  void SetUp() override {
    GameSceneFixture::SetUp();
    PtInterroQuiz::RegisterResource();
    path = (dir.Path() / "facts.db").string();
    Exec(testsupport::ReadFile(std::filesystem::path(SAFARI_CONTENT_DIR) / "facts" / "00_schema.sql") +
         "DELETE FROM propriete; DELETE FROM comparaison;" + kFacts);
    plat::Object* engine = plat::Object::Create("QuizManager");
    DBManager* facts = engine->AddComponentWith<DBManager>([&](DBManager& d) { d._databaseFileName = path; });
    engine->AddComponentWith<QuizManager>([&](QuizManager& q) { q._dbManager = facts->RefAs<DBManager>(); });
    // As the application wires it: the marks come from the quiz engine.
    GameScene::SetPhotoQuizLookup(&QuizManager::PhotoQuizOfWorld);
    preferences->AddPhotoQuiz(ID::dino_iguanodon, 4, GameWorldID::dino);
    preferences->AddPhotoQuiz(ID::dino_microraptor, 5, GameWorldID::dino);
  }

  void Exec(const std::string& sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, ("BEGIN;" + sql + "COMMIT;").c_str(), nullptr, nullptr, nullptr), SQLITE_OK)
        << sqlite3_errmsg(db);
    sqlite3_close(db);
  }

  // A debug build jumping to the step Quiz with the twelve animals of the world placed.
  void StartQuiz() {
    plat::DeviceInfo info;
    info.isDebugBuild = true;
    plat::Device::Set(info);
    RegisterDinos(Ids(DinoWorld(4)));
    UseWorld(RegisterWorld(DinoWorld(4)));
    MakeScene([](GameScene& g) { g._debugSceneEtape = S::Quiz; });
    ASSERT_TRUE(RunUntil([&] { return Step() == S::Quiz; }, 10));
    ASSERT_TRUE(RunUntil([&] { return zoneManager->GetNbCiblesLoading() == 0; }, 2));
    Frames(2);
  }

  // The marked animals, with whether each mark is drawn as a new quiz.
  std::map<ID, bool> Marks() const {
    std::map<ID, bool> marks;
    for (CibleController* cible : zoneManager->GetCurrentCiblesVisibles()) {
      const auto quizMarks = cible->GetObject().GetComponentsInChildren<PtInterroQuiz>();
      EXPECT_EQ(quizMarks.size(), cible->isQuizMode ? 1u : 0u) << ToString(cible->cibleDefinition->id);
      if (cible->isQuizMode && !quizMarks.empty()) marks[cible->cibleDefinition->id] = quizMarks[0]->_isNew;
    }
    return marks;
  }

  void Solve(ID cible, int quizPhoto) {
    preferences->AddPhotoQuiz(cible, quizPhoto, GameWorldID::dino);
    SOManager::Channel<IntGameEvent>("OnQuizSucceed")->Raise(static_cast<int>(cible));
    Frames(2);  // the removed marks go at the end of the frame
  }

  std::string path;
};

TEST_F(GameSceneQuizMarksTest, UnsolvedQuizzesAreMarkedFirstAndSolvedOnesMoveTheMarks) {
  StartQuiz();
  ASSERT_EQ(zoneManager->GetNbCiblesVisibles(), 12);
  EXPECT_EQ(Marks(), (std::map<ID, bool>{{ID::dino_brachiosaure, true},
                                         {ID::dino_euoplocephalus, true},
                                         {ID::dino_gallimimus, true}}));

  // Two marks left: nothing is added.
  Solve(ID::dino_brachiosaure, 1);
  EXPECT_EQ(Marks(), (std::map<ID, bool>{{ID::dino_euoplocephalus, true}, {ID::dino_gallimimus, true}}));

  // One left: topped up to two with a quiz already solved (no new one is left).
  Solve(ID::dino_euoplocephalus, 2);
  const std::map<ID, bool> marks = Marks();
  ASSERT_EQ(marks.size(), 2u);
  EXPECT_EQ(marks.count(ID::dino_gallimimus), 1u);
  for (const auto& [id, isNew] : marks) {
    if (id == ID::dino_gallimimus) continue;
    EXPECT_FALSE(isNew);
    const std::set<ID> solved = {ID::dino_brachiosaure, ID::dino_euoplocephalus, ID::dino_iguanodon,
                                 ID::dino_microraptor};
    EXPECT_EQ(solved.count(id), 1u) << ToString(id);
  }
}

// The marks shuffle the world's visible list itself, not a copy of it: what walks that list
// afterwards (the cameramen) comes in a random order, not in the order the animals were placed.
TEST_F(GameSceneQuizMarksTest, TheMarksShuffleTheWorldsVisibleList) {
  StartQuiz();
  const std::vector<CibleController*> placed = zoneManager->GetCurrentCibles();
  const std::vector<CibleController*> visibles = zoneManager->GetCurrentCiblesVisibles();
  ASSERT_EQ(visibles.size(), 12u);
  EXPECT_EQ(std::set<CibleController*>(visibles.begin(), visibles.end()),
            std::set<CibleController*>(placed.begin(), placed.end()));
  // Twelve animals come back in placement order once in 479 001 600 draws.
  EXPECT_NE(visibles, placed);
}

TEST_F(GameSceneQuizMarksTest, AWorldWithoutQuizPicturesForItsAnimalsGetsNoMark) {
  Exec("DELETE FROM quizphoto WHERE numero < 6;");
  StartQuiz();
  EXPECT_TRUE(Marks().empty());
}

// ---- cameramen and finish -------------------------------------------------------------------

// Where an animal's video stands in the profile before the game.
enum class Video { NotFound, InAlbum, LaidAside };

// One animal of the cameraman table: its slot's cameraman, its video, and when its cameraman
// comes (1: with the videos not found, 2: after them, 0: never).
struct CamAnimal {
  ID id;
  int camID;
  int videoID;
  Video video;
  int offered;
};

constexpr int kFinal = 1000;

class GameSceneCameramanTest : public GameSceneFixture {
 protected:
  void SetUp() override {
    GameSceneFixture::SetUp();
    plat::Assets::RegisterTemplate("dino_cameraman1", [this](plat::Object* parent) {
      plat::Object* o = plat::Object::Create("dino_cameraman1", parent);
      o->AddComponent<plat::SpriteRenderer>();
      o->AddComponentWith<CameramanController>([&](CameramanController& c) {
        c.animDefinition = Definition(1, {gametest::Anim("normal", 0, 0, {"normal"})}, "cam");
      });
      return o;
    });
    SOManager::Channel<IntGameEvent>("OnToggleAppVideoOnOff")->AddHandler(this, "probe", [this](int id) {
      if (id != 0) videos.push_back(static_cast<ID>(id));
    });
    SOManager::Channel<BoolGameEvent>("OnToggleTabletOnOff")->AddHandler(this, "probe", [this](bool isOn) {
      if (isOn) ++tablets;
    });
    SOManager::Channel<CibleDefinitionGameEvent>("OnBobbleHeadOpen")->AddHandler(
        this, "probe", [this](const std::shared_ptr<CibleDefinition>&) { ++cards; });
    SOManager::Channel<StringGameEvent>("OnBtBlink")->AddHandler(this, "probe", [this](const std::string& name) {
      blinks.push_back(name + "@" + std::to_string(Voices("finjeu") + Voices("byebye")));
    });
    GameScene::SetFinishedWorldReporter([this](GameWorldID world) { finished.push_back(world); });
  }
  void TearDown() override {
    SOManager::Channel<IntGameEvent>("OnToggleAppVideoOnOff")->RemoveHandler(this, "probe");
    SOManager::Channel<BoolGameEvent>("OnToggleTabletOnOff")->RemoveHandler(this, "probe");
    SOManager::Channel<CibleDefinitionGameEvent>("OnBobbleHeadOpen")->RemoveHandler(this, "probe");
    SOManager::Channel<StringGameEvent>("OnBtBlink")->RemoveHandler(this, "probe");
    GameSceneFixture::TearDown();
  }

  // The world of twelve animals, the table's with their cameramen (only the slots in `slots` exist
  // in the template), their videos in the profile; a debug build jumps to `step`.
  void Start(const std::vector<CamAnimal>& table, std::vector<int> slots, S step) {
    WorldControllerData data = DinoWorld(4);
    for (auto* zone : {&data.ciblesZoneGauche, &data.ciblesZoneCentre, &data.ciblesZoneDroite})
      for (CiblePosition& slot : *zone)
        for (const CamAnimal& a : table)
          if (slot.GetCibleDefinitionID() == a.id) slot.camID = a.camID;
    for (int id : slots) {
      CiblePosition cam = Slot("dino_cameraman1");
      cam.id = id;
      data.cameramenZoneAll.push_back(cam);
    }
    RegisterDinos(Ids(data), [&table](CibleDefinition& d) {
      for (const CamAnimal& a : table)
        if (a.id == d.id) d.videoID = a.videoID;
    });
    for (const CamAnimal& a : table) {
      if (a.video == Video::InAlbum) preferences->AddPhotoVideo(a.id, a.videoID, GameWorldID::dino);
      if (a.video == Video::LaidAside) {
        auto entry = std::make_shared<SavePhoto>();
        entry->type = SavePhotoType::Video;
        entry->mainCible = a.id;
        entry->externalPhotoID = a.videoID;
        preferences->AddPhotoEnAttente(entry, GameWorldID::dino);
      }
    }
    plat::DeviceInfo info;
    info.isDebugBuild = true;
    plat::Device::Set(info);
    UseWorld(RegisterWorld(std::move(data)));
    MakeScene([&](GameScene& g) {
      g._debugSceneEtape = step;
      AuthorEnd(g);
    });
  }

  // The end guide, the quit button and its replay picture.
  void AuthorEnd(GameScene& g) {
    auto def = std::make_shared<AnimDefinition>();
    def->animations = {gametest::Anim("normal", 0, 0, {"normal"}), gametest::Anim("parle", 0, 0, {"parle"})};
    plat::Object* guide = plat::Object::Create("SunnyFin", canvas);
    guide->AddComponent<plat::UiImage>();
    g._sunnyControllerFin = guide->AddComponentWith<SunnyController>([&](SunnyController& s) {
      s.animDefinition = def;
      s._bulleTexte = bubbles.texte;
      s._bulleImage = bubbles.image;
      s._bulleChiffre = bubbles.chiffre;
    });
    endGuide = guide;
    quitButton = plat::Object::Create("BtQuitter", canvas);
    quitImage = quitButton->AddComponent<plat::UiImage>();
    replayPicture = gametest::Picture(3, 3);
    g._btQuitterGO = quitButton;
    g._spriteBtRejouer = replayPicture;
    cameraPress = cameraButton->AddComponent<plat::Button>();
  }

  int Voices(const std::string& prefix) const {
    int n = 0;
    for (const auto& record : plat::Audio::System()->Journal()) n += record.clipName.rfind(prefix, 0) == 0 ? 1 : 0;
    return n;
  }
  CameramanController* Cameraman() const { return zoneManager->GetCurrentCameraman(); }
  bool IsBusy() const { return GameStateManager::Instance()->isVideoEncours; }

  // Waits for a cameraman, taps him and returns his slot id (-1 when none came).
  int TapCameraman() {
    if (!RunUntil([&] { return Cameraman() != nullptr && !IsBusy(); }, 5)) return -1;
    const int id = Cameraman()->id;
    Tap(&Cameraman()->GetObject());
    Frames(3);
    return id;
  }
  void CloseVideo() {
    SOManager::Channel<IntGameEvent>("OnToggleAppVideoOnOff")->Raise(0);
    Frames(1);
  }
  bool IsFinishDone() const { return log.Contains("fin du jeu terminée"); }

  plat::LogCapture log;
  std::vector<ID> videos;
  int tablets = 0;
  int cards = 0;
  std::vector<std::string> blinks;
  std::vector<GameWorldID> finished;
  plat::Object* endGuide = nullptr;
  plat::Object* quitButton = nullptr;
  plat::UiImage* quitImage = nullptr;
  std::shared_ptr<const plat::Sprite> replayPicture;
  plat::Button* cameraPress = nullptr;
};

// The videos not found come first, then the ones found before (in the album or laid aside);
// a slot missing from the template and an animal without cameraman never bring one; the final
// cameraman opens the tablet and stays.
TEST_F(GameSceneCameramanTest, CameramenComeUnfoundVideosFirstThenTheFinalOne) {
  const std::vector<CamAnimal> table = {
      {ID::dino_brachiosaure, 1, 1, Video::NotFound, 1}, {ID::dino_euoplocephalus, 2, 2, Video::InAlbum, 2},
      {ID::dino_gallimimus, 3, 3, Video::LaidAside, 2},  {ID::dino_iguanodon, 7, 4, Video::NotFound, 0},
      {ID::dino_microraptor, 0, 5, Video::NotFound, 0},  {ID::dino_spinosaurus, 5, 6, Video::NotFound, 1},
  };
  Start(table, {1, 2, 3, 5, kFinal}, S::Video1);
  ASSERT_TRUE(RunUntil([&] { return Step() == S::Video1; }, 10));

  // Video1 and Video2: one cameraman each, the step goes on when his video closes.
  for (S next : {S::Video2, S::Finish}) {
    ASSERT_NE(TapCameraman(), -1);
    EXPECT_EQ(Cameraman(), nullptr) << "a tapped cameraman leaves";
    CloseVideo();
    EXPECT_EQ(Step(), next);
  }
  // Finish: the end guide first (taps refused), then one cameraman after another.
  ASSERT_TRUE(RunUntil([&] { return IsFinishDone(); }, 20));
  std::vector<int> slotsTapped;
  for (int k = 0; k < 4 && (slotsTapped.empty() || slotsTapped.back() != kFinal); ++k) {
    slotsTapped.push_back(TapCameraman());
    if (slotsTapped.back() != kFinal) CloseVideo();
  }
  ASSERT_EQ(slotsTapped, (std::vector<int>{slotsTapped[0], slotsTapped[1], kFinal}));
  ASSERT_EQ(videos.size(), 4u);
  for (const CamAnimal& a : table) {
    SCOPED_TRACE(std::string(ToString(a.id)));
    const auto at = std::find(videos.begin(), videos.end(), a.id);
    if (a.offered == 0) {
      EXPECT_EQ(at, videos.end());
      continue;
    }
    ASSERT_NE(at, videos.end());
    EXPECT_EQ(std::count(videos.begin(), videos.end(), a.id), 1) << "offered once a game";
    const int position = static_cast<int>(at - videos.begin());
    EXPECT_EQ(position < 2 ? 1 : 2, a.offered);
  }
  EXPECT_EQ(tablets, 1);
  EXPECT_NE(Cameraman(), nullptr) << "the final cameraman stays";
  EXPECT_EQ(Cameraman()->id, kFinal);
  // Tapped again, he opens the tablet again.
  SOManager::Channel<BoolGameEvent>("OnToggleTabletOnOff")->Raise(false);
  Seconds(0.6);
  EXPECT_EQ(TapCameraman(), kFinal);
  EXPECT_EQ(tablets, 2);
  EXPECT_EQ(videos.size(), 4u);
}

// The templates place many animals on the same two cameraman slots: each cameraman brings the
// video of the animal he came for, so every cameraman of a game offers a different video.
TEST_F(GameSceneCameramanTest, EachCameramanBringsTheVideoOfTheAnimalHeCameFor) {
  const std::vector<CamAnimal> table = {
      {ID::dino_brachiosaure, 1, 1, Video::NotFound, 1}, {ID::dino_euoplocephalus, 2, 2, Video::NotFound, 1},
      {ID::dino_gallimimus, 1, 3, Video::NotFound, 1},   {ID::dino_iguanodon, 2, 4, Video::NotFound, 1},
      {ID::dino_microraptor, 1, 5, Video::NotFound, 1},
  };
  Start(table, {1, 2, kFinal}, S::Video1);
  ASSERT_TRUE(RunUntil([&] { return Step() == S::Video1; }, 10));
  for (int k = 0; k < 2; ++k) {
    ASSERT_NE(TapCameraman(), -1);
    CloseVideo();
  }
  ASSERT_TRUE(RunUntil([&] { return IsFinishDone(); }, 20));
  for (int k = 0; k < 8 && TapCameraman() != kFinal; ++k) CloseVideo();
  EXPECT_EQ(tablets, 1);
  // Five cameramen, five videos, each animal's once.
  EXPECT_EQ(videos.size(), 5u);
  EXPECT_EQ(std::set<ID>(videos.begin(), videos.end()), (std::set<ID>{ID::dino_brachiosaure, ID::dino_euoplocephalus, ID::dino_gallimimus,
                                     ID::dino_iguanodon, ID::dino_microraptor}));
}

// With no cameraman left at Video1 the game goes at once to the finish with the final cameraman.
TEST_F(GameSceneCameramanTest, NoCameramanLeftGoesToTheFinishWithTheFinalOne) {
  Start({{ID::dino_brachiosaure, 1, 1, Video::InAlbum, 2}}, {kFinal}, S::Video1);
  ASSERT_TRUE(RunUntil([&] { return Step() == S::Video1; }, 10));
  ASSERT_TRUE(RunUntil([&] { return Step() == S::Finish; }, 1));
  EXPECT_TRUE(log.Contains("cameraman final placé"));
  ASSERT_TRUE(RunUntil([&] { return IsFinishDone(); }, 20));
  EXPECT_EQ(TapCameraman(), kFinal);
  EXPECT_EQ(tablets, 1);
  EXPECT_TRUE(videos.empty());
}

// A video laid aside counts as found: its animal's cameraman waits until the unfound ones came.
TEST_F(GameSceneCameramanTest, AVideoLaidAsideCountsAsFound) {
  Start({{ID::dino_brachiosaure, 1, 1, Video::LaidAside, 2}, {ID::dino_euoplocephalus, 2, 2, Video::NotFound, 1}},
        {1, 2, kFinal}, S::Video1);
  ASSERT_TRUE(RunUntil([&] { return Step() == S::Video1; }, 10));
  EXPECT_EQ(TapCameraman(), 2);
  CloseVideo();
  EXPECT_EQ(TapCameraman(), 1);
  EXPECT_EQ(videos, (std::vector<ID>{ID::dino_euoplocephalus, ID::dino_brachiosaure}));
}

// A cameraman whom no placed animal goes with any more opens nothing and leaves; his video step
// goes on all the same, so the game does not wait for a video that never comes.
TEST_F(GameSceneCameramanTest, ACameramanWithoutHisAnimalStillEndsHisStep) {
  Start({{ID::dino_brachiosaure, 1, 1, Video::NotFound, 1}}, {1, kFinal}, S::Video1);
  ASSERT_TRUE(RunUntil([&] { return Step() == S::Video1 && Cameraman() != nullptr; }, 10));
  for (CibleController* cible : zoneManager->GetCurrentCibles()) cible->camID = 0;
  EXPECT_EQ(TapCameraman(), 1);
  EXPECT_TRUE(videos.empty());
  EXPECT_TRUE(log.Contains("aucun animal placé pour le cameraman 1"));
  // On to Video2, and with no animal left to offer, to the finish.
  EXPECT_TRUE(log.Contains("Step: Video2"));
  EXPECT_EQ(Step(), S::Finish);
}

// The end guide's four speeches in order, the camera button blinking as "finjeu2" begins and
// the quit button as "finjeu3" begins; taps on animals refused until "byebye" ends; the quit
// button shows the replay picture; the finished game is counted once.
TEST_F(GameSceneCameramanTest, TheFinishSpeaksInOrderAndRefusesTapsUntilTheGoodbye) {
  Start({}, {kFinal}, S::Finish);
  ASSERT_TRUE(RunUntil([&] { return Step() == S::Finish; }, 10));
  Frames(2);
  EXPECT_TRUE(endGuide->ActiveSelf());
  EXPECT_FALSE(cameraPress->interactable);
  EXPECT_EQ(sunny->GetObject().GetTransform().LocalScale().x, 0.0f);
  // A tap on an animal during the speeches opens no card.
  ASSERT_TRUE(RunUntil([&] { return Voices("finjeu1") == 1; }, 5));
  EXPECT_EQ(quitImage->sprite, replayPicture);
  Tap(&zoneManager->GetCibleVisibleByIndex(0)->GetObject());
  ASSERT_TRUE(RunUntil([&] { return IsFinishDone(); }, 20));
  EXPECT_EQ(cards, 0);
  std::vector<std::string> voices;
  for (const auto& record : plat::Audio::System()->Journal())
    if (record.clipName.rfind("finjeu", 0) == 0 || record.clipName.rfind("byebye", 0) == 0)
      voices.push_back(record.clipName.substr(0, record.clipName.find('_')));
  EXPECT_EQ(voices, (std::vector<std::string>{"finjeu1", "finjeu2", "finjeu3", "byebye"}));
  EXPECT_EQ(blinks, (std::vector<std::string>{"BtAppPhoto@1", "BtQuitter@2"}));
  EXPECT_TRUE(cameraPress->interactable);
  EXPECT_EQ(finished, std::vector<GameWorldID>{GameWorldID::dino});
  // Taps are taken again.
  Seconds(1);
  Tap(&zoneManager->GetCibleVisibleByIndex(0)->GetObject());
  Frames(3);
  EXPECT_EQ(cards, 1);
}

// Free play goes from Init straight to the finish: marks, the first cameraman, no end guide
// and no finished game counted.
TEST_F(GameSceneCameramanTest, FreePlayGoesStraightToTheFinishWithACameraman) {
  GameStateManager::Instance()->currentState = CurrentGameState::JeuLibre;
  Start({{ID::dino_brachiosaure, 1, 1, Video::NotFound, 1}}, {1, kFinal}, S::SearchZone1);
  ASSERT_TRUE(RunUntil([&] { return Cameraman() != nullptr; }, 10));
  EXPECT_EQ(Step(), S::Finish);
  EXPECT_EQ(zoneManager->CurrentZones().size(), 3u);
  Seconds(8);
  EXPECT_FALSE(log.Contains("fin du jeu"));
  EXPECT_FALSE(endGuide->ActiveSelf());
  EXPECT_EQ(TapCameraman(), 1);
  EXPECT_EQ(videos, std::vector<ID>{ID::dino_brachiosaure});
  CloseVideo();
  EXPECT_EQ(Step(), S::Finish);
  EXPECT_EQ(TapCameraman(), kFinal);
  EXPECT_EQ(tablets, 1);
  EXPECT_TRUE(finished.empty());
}

}  // namespace
