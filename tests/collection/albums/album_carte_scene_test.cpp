// The card album on the stepped clock, over the dinosaur world's target database: its pages
// (card pages of eight, a partial last page, the gift page), found animals shown and the others'
// card backs with their silhouettes, a found card opening the big card, the answer to a card back in the word order of
// ja, ko and fr, the gift page's two states with the guide's line only when all are found, and
// a tap that cuts the help.

#include "collection/albums/album_carte_scene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "collection/body_head_controller.h"
#include "platform/input/touch_input.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_image.h"
#include "tests/collection/video_fixture.h"

namespace {

plat::RectTransform& RectOf(plat::Object& o) {
  if (plat::Canvas* canvas = plat::Canvas::Of(o)) canvas->ApplyScreen();
  return *o.GetComponent<plat::RectTransform>();
}

constexpr GameWorldID kWorld = GameWorldID::dino;

class AlbumCarteSceneTest : public videotest::VideoFixture {
 protected:
  void SetUp() override {
    VideoFixture::SetUp();
    open = SOManager::Channel<CibleDefinitionGameEvent>("OnBobbleHeadOpen");
    ASSERT_TRUE(open);
    open->AddHandler(this, "journal", [this](const std::shared_ptr<CibleDefinition>& d) {
      opened.push_back(d ? d->id : CibleDefinitionID::None);
    });
    Rt().Scenes().Register("AlbumCarteTest", [](plat::Scene&) { AlbumCarteScene::BuildScene(); });
    animals = TargetManager::Instance()->GetAllByWorldID(kWorld, true);
    ASSERT_GE(animals.size(), 8u);
    // The first visit's help is left out unless a test asks for it.
    GameStateManager::Instance()->isFirstSessionCardAlbumLaunch = false;
  }
  void TearDown() override {
    if (open) open->RemoveHandler(this, "journal");
    VideoFixture::TearDown();
  }

  AlbumCarteScene* Open() {
    GameStateManager::Instance()->isNextSceneReady = false;
    Rt().Scenes().LoadScene("AlbumCarteTest");
    std::vector<AlbumCarteScene*> found = Rt().FindObjectsOfType<AlbumCarteScene>();
    scene = found.empty() ? nullptr : found.front();
    EXPECT_NE(scene, nullptr);
    if (scene == nullptr) return nullptr;
    EXPECT_TRUE(StepUntil([this] { return scene->IsOpened(); }, 300));
    EXPECT_TRUE(GameStateManager::Instance()->isNextSceneReady);
    Step(10);
    return scene;
  }
  void FindAll() {
    for (const CibleDefinitionRef& d : animals) store->AddUnlockedTarget(d->id);
  }
  bool SaysWithin(const std::string& voice, int frames) {
    return StepUntil([&] {
      const std::vector<std::string> v = Voices();
      return std::find(v.begin(), v.end(), voice) != v.end();
    }, frames);
  }

  std::shared_ptr<CibleDefinitionGameEvent> open;
  std::vector<CibleDefinitionID> opened;
  std::vector<CibleDefinitionRef> animals;
  AlbumCarteScene* scene = nullptr;
};

TEST_F(AlbumCarteSceneTest, PageCountIsTheCardPagesThenTheGiftPage) {
  struct Case {
    size_t animals;
    int32_t pages;
  };
  for (const Case& c : std::vector<Case>{{0, 1}, {8, 2}, {9, 3}, {24, 4}, {32, 5}})
    EXPECT_EQ(AlbumCarteScene::PageCount(c.animals, 8), c.pages) << c.animals;
}

TEST_F(AlbumCarteSceneTest, FoundAnimalsShowTheirCardTheOthersTheBack) {
  store->AddUnlockedTarget(animals[0]->id);
  store->AddUnlockedTarget(animals[5]->id);
  ASSERT_NE(Open(), nullptr);
  EXPECT_EQ(scene->NbPages(), static_cast<int32_t>((animals.size() + 7) / 8) + 1);
  ASSERT_EQ(scene->_arrCartes.size(), 8u);
  for (int k = 0; k < 8; ++k) {
    BodyHeadController* card = scene->_arrCartes[static_cast<size_t>(k)];
    const bool isFound = k == 0 || k == 5;
    EXPECT_EQ(card->_gameCardGODos->ActiveSelf(), !isFound) << k;
    EXPECT_EQ(card->CurrentCibleDefinition() != nullptr, isFound) << k;
  }
  EXPECT_FALSE(scene->_btPreviousGO->ActiveSelf());
  EXPECT_TRUE(scene->_btNextGO->ActiveSelf());
  // A finger on a found card opens the big card on that animal, after a page turn too (the
  // cards are reset then); a card back does not.
  scene->OnBtNextPageClicked();
  Step(2);
  scene->OnBtPreviousClicked();
  Step(10);
  for (int k : {5, 1}) {
    const auto corners = RectOf(*scene->_arrCartes[static_cast<size_t>(k)]->_gameCardGO).WorldCorners();
    plat::TouchInput::Current()->Tap({(corners[0].x + corners[2].x) * 0.5f, (corners[0].y + corners[2].y) * 0.5f});
    Step(3);
  }
  EXPECT_EQ(opened, (std::vector<CibleDefinitionID>{animals[5]->id}));
  // The found list is only read.
  EXPECT_EQ(store->GetUnlockedTargetsList()->size(), 2u);
}

// The back of a card not yet found shows that animal's silhouette; a found card shows none,
// and the silhouettes follow the page.
TEST_F(AlbumCarteSceneTest, ACardNotYetFoundShowsItsAnimalsSilhouette) {
  store->AddUnlockedTarget(animals[2]->id);
  ASSERT_NE(Open(), nullptr);
  const auto silhouetteOf = [this](int k) { return scene->_arrCartes[static_cast<size_t>(k)]->_silhouetteImage; };
  for (int k = 0; k < 8; ++k) {
    SCOPED_TRACE(k);
    plat::UiImage* silhouette = silhouetteOf(k);
    ASSERT_NE(silhouette, nullptr);
    if (k == 2) {
      EXPECT_FALSE(scene->_arrCartes[2]->_gameCardGODos->ActiveSelf());
      continue;
    }
    EXPECT_TRUE(silhouette->GetObject().ActiveInHierarchy());
    ASSERT_NE(silhouette->sprite, nullptr);
    EXPECT_EQ(silhouette->sprite->Name(), std::string(ToString(animals[static_cast<size_t>(k)]->id)) + "1_silhouette");
  }
  scene->OnBtNextPageClicked();
  Step(10);
  ASSERT_NE(silhouetteOf(0)->sprite, nullptr);
  EXPECT_EQ(silhouetteOf(0)->sprite->Name(), std::string(ToString(animals[8]->id)) + "1_silhouette");
}

TEST_F(AlbumCarteSceneTest, ACardBackIsAnsweredInTheWordOrderOfTheLanguage) {
  const std::string trex(ToString(animals[0]->id));
  struct Case {
    const char* instruction;
    std::vector<std::string> voices;
  };
  const std::vector<Case> cases = {
      {"fr", {"tunaspastrouve_fr", trex + "1_fr"}},
      {"ja", {trex + "1_ja", "tunaspastrouve_ja"}},
      {"ko", {trex + "1_noart_ko", "tunaspastrouve_ko"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.instruction);
    store->SetLanguageForInstructionForUserId(user, c.instruction);
    store->SetLanguageOrderForNameForUserId(user, {c.instruction});
    ASSERT_NE(Open(), nullptr);
    plat::Audio::System()->ClearJournal();
    scene->OnBtCarteClick(0);
    ASSERT_TRUE(StepUntil([this] { return !scene->IsHelpRunning(); }, 1500));
    EXPECT_EQ(Voices(), c.voices);
  }
}

TEST_F(AlbumCarteSceneTest, TheGiftPageOffersTheBookOnlyWhenAllAreFound) {
  for (bool isAllFound : {false, true}) {
    SCOPED_TRACE(isAllFound);
    if (isAllFound) FindAll();
    ASSERT_NE(Open(), nullptr);
    EXPECT_EQ(scene->IsAllUnlocked(), isAllFound);
    // The first visit after all were found plays the help: a page turn cuts it.
    plat::Audio::System()->ClearJournal();
    for (int p = 1; p < scene->NbPages(); ++p) scene->OnBtNextPageClicked();
    Step(2);
    ASSERT_EQ(scene->CurrentPage(), scene->NbPages() - 1);
    EXPECT_EQ(scene->_canvasCadeauOK->ActiveSelf(), isAllFound);
    EXPECT_EQ(scene->_canvasCadeauKO->ActiveSelf(), !isAllFound);
    for (BodyHeadController* card : scene->_arrCartes) EXPECT_FALSE(card->GetObject().ActiveSelf());
    EXPECT_EQ(SaysWithin("aidealbumcarte6_fr", 400), isAllFound);
  }
  const std::vector<GameWorldID>& done = GameStateManager::Instance()->isTutoCarteAllFoundDoneForWorld;
  EXPECT_EQ(std::count(done.begin(), done.end(), kWorld), 1);
}

TEST_F(AlbumCarteSceneTest, TheFirstVisitPlaysTheHelpAndATapCutsIt) {
  GameStateManager::Instance()->isFirstSessionCardAlbumLaunch = true;
  plat::Audio::System()->ClearJournal();
  ASSERT_NE(Open(), nullptr);
  EXPECT_FALSE(GameStateManager::Instance()->isFirstSessionCardAlbumLaunch);
  ASSERT_TRUE(SaysWithin("aidealbumcarte1_fr", 400));
  EXPECT_TRUE(scene->IsHelpRunning());
  scene->OnBtCarteClick(0);  // a card back: its answer replaces the help
  ASSERT_TRUE(StepUntil([this] { return !scene->IsHelpRunning(); }, 1500));
  const std::vector<std::string> v = Voices();
  EXPECT_EQ(std::count(v.begin(), v.end(), "aidealbumcarte2_fr"), 0);
  EXPECT_EQ(v.back(), std::string(ToString(animals[0]->id)) + "1_fr");
}

}  // namespace
