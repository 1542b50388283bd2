// The video tablet and its thumbnails on the stepped clock, with the dinosaur world's ten videos
// and their generated stills: the grid and its height, found and dimmed thumbnails, a video
// laid aside in the album counting as found (and getting no second entry), the found state read
// again at each showing, the taps, and the spoken "not found" answer in both word orders.

#include "collection/tablet_controller.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "collection/albums/album_carte_scene.h"
#include "collection/thumb_video.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_image.h"
#include "tests/collection/video_fixture.h"

namespace {

constexpr CibleDefinitionID kBrachio = CibleDefinitionID::dino_brachiosaure;  // video 1
constexpr CibleDefinitionID kStego = CibleDefinitionID::dino_stegosaurus;    // video 3
constexpr CibleDefinitionID kTrex = CibleDefinitionID::dino_trex;            // video 4
constexpr CibleDefinitionID kRaptor = CibleDefinitionID::dino_velociraptor;  // video 6

class TabletControllerTest : public videotest::VideoFixture {
 protected:
  void SetUp() override {
    VideoFixture::SetUp();
    toggle = SOManager::Channel<BoolGameEvent>("OnToggleTabletOnOff");
    fullScreen = SOManager::Channel<IntGameEvent>("OnToggleFullScreenVideoOnOff");
    notFound = SOManager::Channel<IntGameEvent>("OnBtVideoNotFound");
    ASSERT_TRUE(toggle && fullScreen && notFound);
    fullScreen->AddHandler(this, "journal", [this](const int& id) { played.push_back(id); });
  }
  void TearDown() override {
    if (fullScreen) fullScreen->RemoveHandler(this, "journal");
    VideoFixture::TearDown();
  }
  void LoadTablet() {
    plat::Object* overlay = LoadOverlay("VideoList", [](plat::Object* o) { TabletController::BuildGameTablet(o); });
    ASSERT_NE(overlay, nullptr);
    tablet = overlay->GetComponentInChildren<TabletController>();
    ASSERT_NE(tablet, nullptr);
  }
  void Found(CibleDefinitionID id) {
    store->AddPhotoVideo(id, TargetManager::Instance()->GetByID(id)->videoID, GameWorldID::dino);
  }
  ThumbVideo* ThumbOf(CibleDefinitionID id) const {
    for (ThumbVideo* t : tablet->Thumbs())
      if (t->CibleID() == id) return t;
    return nullptr;
  }
  // The thumbnails in grid order: '1' found and bright with its replay icon, '0' dimmed.
  std::string Grid() const {
    std::string s;
    for (ThumbVideo* t : tablet->Thumbs()) {
      const bool bright = t->_imgPhoto->color.a == 1.0f && t->_iconeRejouerGO->ActiveSelf();
      const bool dimmed = t->_imgPhoto->color.a == ThumbVideo::kNotFoundAlpha && !t->_iconeRejouerGO->ActiveSelf();
      s += bright ? '1' : dimmed ? '0' : '?';
    }
    return s;
  }

  std::shared_ptr<BoolGameEvent> toggle;
  std::shared_ptr<IntGameEvent> fullScreen;
  std::shared_ptr<IntGameEvent> notFound;
  std::vector<int> played;
  TabletController* tablet = nullptr;
};

TEST_F(TabletControllerTest, GridHoldsEveryVideoOfTheWorldFoundOnesBright) {
  Found(kBrachio);
  Found(kStego);
  Found(kRaptor);
  LoadTablet();
  EXPECT_FALSE(tablet->IsOpen());
  toggle->Raise(true);
  EXPECT_TRUE(tablet->IsOpen());
  ASSERT_EQ(tablet->Thumbs().size(), 10u);
  // Database order: brachiosaure, spinosaurus, stegosaurus, trex, triceratops, velociraptor, ...
  EXPECT_EQ(Grid(), "1010010000");
  plat::RectTransform* content = tablet->_gridTransform->ParentRect();
  ASSERT_NE(content, nullptr);
  EXPECT_FLOAT_EQ(content->Size().y, 2 * 175.0f);
  // The stills load once the thumbnails have had their first frame.
  Step(3);
  for (ThumbVideo* t : tablet->Thumbs()) {
    ASSERT_NE(t->SpritePhoto(), nullptr);
    EXPECT_EQ(t->SpritePhoto()->GetTexture()->Width(), 320);
    EXPECT_EQ(t->_imgPhoto->sprite, t->SpritePhoto());
  }
  // Taps: a found video plays full screen; another one is answered by the voice.
  ThumbOf(kStego)->BtClicked();
  EXPECT_EQ(played, std::vector<int>{static_cast<int>(kStego)});
  ThumbOf(kTrex)->BtClicked();
  EXPECT_EQ(played.size(), 1u);
  EXPECT_TRUE(tablet->IsNotFoundSpeaking());

  tablet->BtQuitClicked();
  EXPECT_FALSE(tablet->IsOpen());
}

TEST_F(TabletControllerTest, FoundStateIsReadAgainAtEachShowing) {
  LoadTablet();
  toggle->Raise(true);
  EXPECT_EQ(Grid(), "0000000000");
  toggle->Raise(false);
  Found(kTrex);  // watched through a cameraman meanwhile
  toggle->Raise(true);
  EXPECT_EQ(tablet->Thumbs().size(), 10u);  // the grid is not built twice
  EXPECT_EQ(Grid(), "0001000000");
}

TEST_F(TabletControllerTest, AVideoLaidAsideInTheAlbumCountsAsFoundAndIsNotAddedAgain) {
  Found(kTrex);
  // The child lays the video's tile aside in the photo album.
  SavePhotoList videos = store->GetVideoListForWorld(GameWorldID::dino);
  ASSERT_EQ(videos.size(), 1u);
  SavePhotoPtr entry = videos.front();
  SavePhotoList& album = *store->GetPhotoListForWorld(GameWorldID::dino);
  album.erase(std::find(album.begin(), album.end(), entry));
  entry->isEnAttente = true;
  store->AddPhotoEnAttente(entry, GameWorldID::dino);
  ASSERT_EQ(VideoEntries(GameWorldID::dino), 0);

  Found(kTrex);  // the cameraman's video watched again
  EXPECT_EQ(VideoEntries(GameWorldID::dino), 0);
  EXPECT_EQ(store->GetPhotoListEnAttenteForWorld(GameWorldID::dino)->size(), 1u);

  LoadTablet();
  toggle->Raise(true);
  EXPECT_EQ(Grid(), "0001000000");
}

TEST_F(TabletControllerTest, NotFoundAnswerFollowsTheInstructionLanguage) {
  // The name is said in the first name language, with or without its article by that
  // language, as the card album says it; the order of the two voices follows the instruction.
  struct Case {
    const char* instruction;
    const char* name;
    std::vector<std::string> voices;
  };
  const std::vector<Case> cases = {
      {"fr", "fr", {"tunaspastrouve_fr", "dino_trex1_fr"}},
      {"ko", "ko", {"dino_trex1_noart_ko", "tunaspastrouve_ko"}},
      {"ru", "en", {"tunaspastrouve_ru", "dino_trex1_en"}},
      {"en", "ru", {"tunaspastrouve_en", "dino_trex1_noart_ru"}},
      {"ja", "ko", {"dino_trex1_noart_ko", "tunaspastrouve_ja"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.instruction) + " / " + c.name);
    store->SetLanguageForInstructionForUserId(user, c.instruction);
    store->SetLanguageOrderForNameForUserId(user, {c.name, c.instruction});
    LoadTablet();
    toggle->Raise(true);
    plat::Audio::System()->ClearJournal();
    notFound->Raise(static_cast<int>(kTrex));
    ASSERT_TRUE(StepUntil([&] { return !tablet->IsNotFoundSpeaking(); }, 600));
    EXPECT_EQ(Voices(), c.voices);
    EXPECT_EQ(AlbumCarteScene::NotFoundVoiceKeys(kTrex, c.instruction, c.name), c.voices);
  }
}

TEST_F(TabletControllerTest, ASecondDimmedTapCutsTheFirstAnswer) {
  LoadTablet();
  toggle->Raise(true);
  plat::Audio::System()->ClearJournal();
  notFound->Raise(static_cast<int>(kTrex));
  Step(2);
  notFound->Raise(static_cast<int>(kStego));
  ASSERT_TRUE(StepUntil([&] { return !tablet->IsNotFoundSpeaking(); }, 600));
  // The T. rex's name never comes: its answer was cut after its first voice.
  EXPECT_EQ(Voices(), (std::vector<std::string>{"tunaspastrouve_fr", "tunaspastrouve_fr", "dino_stegosaurus1_fr"}));
  // Id 0 only stops what is said.
  notFound->Raise(0);
  EXPECT_FALSE(tablet->IsNotFoundSpeaking());
}

}  // namespace
