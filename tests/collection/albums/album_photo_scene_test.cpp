// The photo album on the stepped clock: its pages for albums of every size, the moves of a tile
// as a table (onto an empty or a filled slot, onto another tile, onto the desk, onto its own
// slot, from the laid-aside list), the trash deleting exactly one entry and its files with the
// save read back in order, payloads that are not the album's, locked editing, the viewer and
// the player opened by a short press, drops refused while they show, and a real finger's drag.

#include "collection/albums/album_photo_scene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "collection/albums/drag_and_drop_photo.h"
#include "common/drag_and_drop_item.h"
#include "platform/input/touch_input.h"
#include "platform/runtime/log.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/screen.h"
#include "profiles/album_photo_utils.h"
#include "profiles/file_manager.h"
#include "tests/collection/video_fixture.h"

namespace {

namespace fs = std::filesystem;
constexpr GameWorldID kWorld = GameWorldID::dino;

class AlbumPhotoSceneTest : public videotest::VideoFixture {
 protected:
  void SetUp() override {
    VideoFixture::SetUp();
    drop = SOManager::Channel<DragAndDropItemGameEvent>("OnDragAndDropItem");
    trash = SOManager::Channel<GameObjectGameEvent>("OnDragAndDropItemToTrash");
    display = SOManager::Channel<SavePhotoGameEvent>("OnToggleDisplayPhotoOnOff");
    fullScreen = SOManager::Channel<IntGameEvent>("OnToggleFullScreenVideoOnOff");
    ASSERT_TRUE(drop && trash && display && fullScreen);
    display->AddHandler(this, "journal", [this](const std::shared_ptr<SavePhoto>& p) { shown.push_back(p ? p->id : -1); });
    fullScreen->AddHandler(this, "journal", [this](const int& id) { played.push_back(id); });
    Rt().Scenes().Register("AlbumPhotoTest", [](plat::Scene&) { AlbumPhotoScene::BuildScene({}); });
    Rt().Scenes().Register("Elsewhere", [](plat::Scene&) { plat::Object::Create("Elsewhere"); });
  }
  void TearDown() override {
    if (display) display->RemoveHandler(this, "journal");
    if (fullScreen) fullScreen->RemoveHandler(this, "journal");
    VideoFixture::TearDown();
  }

  // Photo entries with their two files ("" in the pattern: a gap), appended to the album.
  void Fill(const std::string& pattern) {
    SavePhotoListPtr album = store->GetPhotoListForWorld(kWorld);
    // Ids keep growing across the cases of a test: each filling numbers its photos from 1.
    if (album->empty()) base = store->GetNextIdPhoto() - 1;
    bool isFirst = album->empty();
    for (char c : pattern) {
      auto entry = std::make_shared<SavePhoto>();
      if (c == '_') {
        entry->isVide = true;
      } else {
        entry->id = isFirst ? base + 1 : store->GetNextIdPhoto();
        isFirst = false;
        WriteFiles(entry->id);
      }
      album->push_back(entry);
    }
    store->SavePreferences();
  }
  void FillPhotos(int n) { Fill(std::string(static_cast<size_t>(n), 'p')); }
  void WriteFiles(int id) {
    const std::string folder = AlbumPhotoUtils::GetSnapshotDirectoryForCurrentUser();
    fs::create_directories(folder);
    for (bool thumb : {true, false}) std::ofstream(folder + AlbumPhotoUtils::GetPhotoName(id, thumb)) << "x";
  }
  bool HasFile(int id) const {
    return fs::exists(AlbumPhotoUtils::GetSnapshotDirectoryForCurrentUser() +
                      AlbumPhotoUtils::GetPhotoName(id + base, false));
  }

  AlbumPhotoScene* Open() {
    GameStateManager::Instance()->isNextSceneReady = false;
    Rt().Scenes().LoadScene("AlbumPhotoTest");
    std::vector<AlbumPhotoScene*> found = Rt().FindObjectsOfType<AlbumPhotoScene>();
    scene = found.empty() ? nullptr : found.front();
    EXPECT_NE(scene, nullptr);
    if (scene == nullptr) return nullptr;
    EXPECT_TRUE(StepUntil([this] { return scene->IsOpened(); }, 200));
    EXPECT_TRUE(GameStateManager::Instance()->isNextSceneReady);
    Step(40);  // the tiles show their pictures, the cover fades out
    return scene;
  }

  // "1 2 _ 4": the ids of a list counted from this filling's first, "_" for a gap; "0" for an
  // entry of id 0 (quiz pictures, videos).
  std::string Ids(const SavePhotoListPtr& list) const {
    std::string s;
    if (!list) return s;
    for (const SavePhotoPtr& e : *list) {
      if (!s.empty()) s += ' ';
      s += e == nullptr || e->isVide ? std::string("_") : std::to_string(e->id == 0 ? 0 : e->id - base);
    }
    return s;
  }
  std::string Album() const { return Ids(scene->ListeSavePhotos()); }
  std::string Aside() const { return Ids(scene->ListeSavePhotosEnAttente()); }

  DragAndDropPhoto* Tile(int id) const {
    for (DragAndDropPhoto* t : scene->Tiles())
      if (t->GetCurrentSavePhoto() && t->GetCurrentSavePhoto()->id == id + base) return t;
    return nullptr;
  }
  plat::Object* Slot(int k) const {
    return scene->_listePhotoVidesGO.at(static_cast<size_t>(k));
  }
  void Raise(plat::Object* drag, plat::Object* target) {
    drop->Raise(std::make_shared<DragAndDropItem>(drag != nullptr ? drag->GetRef() : plat::ObjectRef(),
                                                  target != nullptr ? target->GetRef() : plat::ObjectRef()));
    Step(2);
  }
  // A finger pressing at `from`, held `holdFrames`, moved to `to` and lifted.
  void Press(plat::Vector2 from, plat::Vector2 to, int holdFrames) {
    plat::TouchInput* touch = plat::TouchInput::Current();
    touch->FingerDown(0, from);
    Step(holdFrames);
    for (int s = 1; s <= 5; ++s) {
      touch->FingerMove(0, from + (to - from) * (static_cast<float>(s) / 5.0f));
      Step(1);
    }
    Step(2);
    touch->FingerUp(0, to);
    Step(3);
  }
  static plat::Vector2 ScreenOf(plat::Object& o) {
    if (plat::Canvas* canvas = plat::Canvas::Of(o)) canvas->ApplyScreen();
    if (const auto* rect = o.GetComponent<plat::RectTransform>()) rect->Sync();
    const plat::Vector3 p = o.GetTransform().Position();
    return {p.x, p.y};
  }

  std::shared_ptr<DragAndDropItemGameEvent> drop;
  std::shared_ptr<GameObjectGameEvent> trash;
  std::shared_ptr<SavePhotoGameEvent> display;
  std::shared_ptr<IntGameEvent> fullScreen;
  std::vector<int> shown;
  std::vector<int> played;
  AlbumPhotoScene* scene = nullptr;
  int base = 0;
};

TEST_F(AlbumPhotoSceneTest, PageCountCountsEveryEntryThenTheGiftPage) {
  struct Case {
    size_t album, aside;
    int32_t pages;
  };
  for (const Case& c : std::vector<Case>{{0, 0, 2}, {1, 0, 2}, {4, 0, 2}, {5, 0, 3}, {3, 2, 3}, {8, 0, 3},
                                         {9, 0, 4}, {200, 0, 51}})
    EXPECT_EQ(AlbumPhotoScene::PageCount(c.album, c.aside, 4), c.pages) << c.album << "+" << c.aside;
}

TEST_F(AlbumPhotoSceneTest, PagesShowTheirEntriesAndTheGiftPageLast) {
  struct Case {
    int entries;
    int32_t pages;
    size_t firstPageTiles;
    size_t lastCardPageTiles;
  };
  for (const Case& c : std::vector<Case>{{0, 2, 0, 0}, {1, 2, 1, 1}, {8, 3, 4, 4}, {9, 4, 4, 1}, {200, 51, 4, 4}}) {
    store->GetPhotoListForWorld(kWorld)->clear();
    FillPhotos(c.entries);
    ASSERT_NE(Open(), nullptr);
    EXPECT_EQ(scene->NbPages(), c.pages) << c.entries;
    EXPECT_EQ(scene->Tiles().size(), c.firstPageTiles) << c.entries;
    EXPECT_FALSE(scene->_btPreviousGO->ActiveSelf());
    for (int p = 1; p < c.pages - 1; ++p) scene->OnBtNextPageClicked();
    Step(2);
    EXPECT_EQ(scene->Tiles().size(), c.lastCardPageTiles) << c.entries;
    scene->OnBtNextPageClicked();
    Step(2);
    EXPECT_EQ(scene->CurrentPage(), c.pages - 1);
    EXPECT_TRUE(scene->Tiles().empty());
    EXPECT_FALSE(scene->_btNextGO->ActiveSelf());
    // Editing opens at 12 entries: the gift page offers the book, else the locked gift.
    EXPECT_EQ(scene->_canvasCadeauOK->ActiveSelf(), c.entries >= 12) << c.entries;
    EXPECT_EQ(scene->_canvasCadeauKO->ActiveSelf(), c.entries < 12) << c.entries;
  }
}

TEST_F(AlbumPhotoSceneTest, DropsMoveEntriesBetweenSlotsTilesAndTheDesk) {
  // Ids 1..12 with a gap at slot 3 of page 0; every case starts from a fresh copy.
  enum class Target { Slot, Tile, Desk };
  struct Case {
    const char* name;
    int dragged;  // id of the tile dragged (after the set-up moves)
    Target target;
    int slotOrTile;  // slot index, or the id of the target tile
    bool layAsideFirst;  // the dragged tile is first released on the desk
    const char* album;
    const char* aside;
  };
  const std::vector<Case> cases = {
      {"to an empty slot", 1, Target::Slot, 3, false, "_ 2 3 1 4 5 6 7 8 9 10 11", ""},
      {"to a filled slot: swapped", 1, Target::Slot, 1, false, "2 1 3 _ 4 5 6 7 8 9 10 11", ""},
      {"onto another tile", 3, Target::Tile, 1, false, "3 2 1 _ 4 5 6 7 8 9 10 11", ""},
      {"onto its own slot", 2, Target::Slot, 1, false, "1 2 3 _ 4 5 6 7 8 9 10 11", ""},
      {"onto the desk", 2, Target::Desk, 0, false, "1 _ 3 _ 4 5 6 7 8 9 10 11", "2"},
      {"laid aside, onto a tile", 2, Target::Tile, 3, true, "1 _ 2 _ 4 5 6 7 8 9 10 11", "3"},
      {"laid aside, onto an empty slot", 2, Target::Slot, 3, true, "1 _ 3 2 4 5 6 7 8 9 10 11", ""},
      {"laid aside, onto a filled slot", 2, Target::Slot, 0, true, "2 _ 3 _ 4 5 6 7 8 9 10 11", "1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    store->GetPhotoListForWorld(kWorld)->clear();
    store->GetPhotoListEnAttenteForWorld(kWorld)->clear();
    Fill("ppp_pppppppp");
    ASSERT_NE(Open(), nullptr);
    ASSERT_TRUE(scene->IsDragAndDrop());
    DragAndDropPhoto* dragged = Tile(c.dragged);
    ASSERT_NE(dragged, nullptr);
    if (c.layAsideFirst) {
      dragged->GetTransform().SetPosition({300, 900, 0});
      Raise(&dragged->GetObject(), nullptr);
      ASSERT_EQ(Aside(), std::to_string(c.dragged));
    }
    const plat::Vector3 draggedHome = dragged->GetOriginalPosition();
    plat::Object* target = nullptr;
    DragAndDropPhoto* targetTile = c.target == Target::Tile ? Tile(c.slotOrTile) : nullptr;
    if (c.target == Target::Slot) target = Slot(c.slotOrTile);
    if (targetTile != nullptr) target = &targetTile->GetObject();
    const plat::Vector3 targetHome = targetTile != nullptr ? targetTile->GetOriginalPosition() : plat::Vector3{};
    if (c.target == Target::Desk) dragged->GetTransform().SetPosition({500, 800, 0});
    Raise(&dragged->GetObject(), target);
    EXPECT_EQ(Album(), c.album);
    EXPECT_EQ(Aside(), c.aside);
    if (targetTile != nullptr) {
      // The two tiles change places on screen too.
      EXPECT_EQ(dragged->GetOriginalPosition(), targetHome);
      EXPECT_EQ(targetTile->GetOriginalPosition(), draggedHome);
    }
    // A laid-aside tile is shrunk; a placed one is full size.
    for (DragAndDropPhoto* t : scene->Tiles())
      EXPECT_EQ(t->GetTransform().LocalScale().x, t->GetCurrentSavePhoto()->isEnAttente ? 0.3f : 1.0f);
    // Every real entry is in exactly one list, and written at once.
    SaveGamePtr saved = FromFile(user);
    EXPECT_EQ(Ids(saved->albumPhotos->Get(kWorld, nullptr)), c.album);
    EXPECT_EQ(Ids(saved->albumPhotosEnAttente->Get(kWorld, nullptr)), c.aside);
    EXPECT_TRUE(store->GetIsAlbumPhotoModifiedForWorld(kWorld));
  }
}

TEST_F(AlbumPhotoSceneTest, ADropOnAnEmptySlotBeyondTheListPadsItWithGaps) {
  FillPhotos(12);
  // Two entries laid aside on the desk: 14 entries, four card pages.
  for (int k = 0; k < 2; ++k) {
    auto entry = std::make_shared<SavePhoto>();
    entry->id = store->GetNextIdPhoto();
    entry->isEnAttente = true;
    entry->x = 300.0f + 200.0f * static_cast<float>(k);
    entry->y = 900.0f;
    WriteFiles(entry->id);
    store->GetPhotoListEnAttenteForWorld(kWorld)->push_back(entry);
  }
  store->SavePreferences();
  ASSERT_NE(Open(), nullptr);
  ASSERT_EQ(scene->NbPages(), 5);
  for (int p = 0; p < 3; ++p) scene->OnBtNextPageClicked();
  Step(2);
  ASSERT_EQ(scene->CurrentPage(), 3);
  // The laid-aside tiles stay on the desk across pages.
  ASSERT_NE(Tile(13), nullptr);
  Raise(&Tile(13)->GetObject(), Slot(2));
  EXPECT_EQ(Album(), "1 2 3 4 5 6 7 8 9 10 11 12 _ _ 13");
  EXPECT_EQ(Aside(), "14");
  EXPECT_EQ(Tile(13)->GetTransform().LocalScale().x, 1.0f);
}

TEST_F(AlbumPhotoSceneTest, TrashDeletesExactlyThatEntryAndItsFiles) {
  Fill("ppppp_pppppp");
  // A quiz and a video entry, both with id 0: only the very entry thrown goes.
  auto quiz = std::make_shared<SavePhoto>();
  quiz->type = SavePhotoType::Quiz;
  quiz->externalPhotoID = 2;
  auto video = std::make_shared<SavePhoto>();
  video->type = SavePhotoType::Video;
  video->externalPhotoID = 4;
  video->mainCible = CibleDefinitionID::dino_trex;
  store->GetPhotoListForWorld(kWorld)->insert(store->GetPhotoListForWorld(kWorld)->begin() + 1, quiz);
  store->GetPhotoListForWorld(kWorld)->insert(store->GetPhotoListForWorld(kWorld)->begin() + 2, video);
  store->SavePreferences();
  ASSERT_NE(Open(), nullptr);
  EXPECT_EQ(Album(), "1 0 0 2 3 4 5 _ 6 7 8 9 10 11");

  trash->Raise(Tile(1)->GetObject().GetRef());
  Step(2);
  EXPECT_EQ(Album(), "_ 0 0 2 3 4 5 _ 6 7 8 9 10 11");
  EXPECT_FALSE(HasFile(1));
  EXPECT_TRUE(HasFile(2));
  // The quiz tile (slot 1) goes, the video of the same id stays.
  DragAndDropPhoto* quizTile = nullptr;
  for (DragAndDropPhoto* t : scene->Tiles())
    if (t->GetCurrentSavePhoto() == quiz) quizTile = t;
  ASSERT_NE(quizTile, nullptr);
  trash->Raise(quizTile->GetObject().GetRef());
  Step(2);
  EXPECT_EQ(Album(), "_ _ 0 2 3 4 5 _ 6 7 8 9 10 11");
  EXPECT_EQ(scene->ListeSavePhotos()->at(2), video);
  EXPECT_EQ(scene->Tiles().size(), 2u);

  // The save read back holds the rest, in order, gaps kept.
  SaveGamePtr saved = FromFile(user);
  const SavePhotoListPtr album = saved->albumPhotos->Get(kWorld, nullptr);
  EXPECT_EQ(Ids(album), "_ _ 0 2 3 4 5 _ 6 7 8 9 10 11");
  EXPECT_EQ(album->at(2)->type, SavePhotoType::Video);
  for (int id = 2; id <= 11; ++id) EXPECT_TRUE(HasFile(id)) << id;
}

TEST_F(AlbumPhotoSceneTest, LeavingTrimsOnlyTheTrailingGaps) {
  FillPhotos(12);
  ASSERT_NE(Open(), nullptr);
  for (int p = 0; p < 2; ++p) scene->OnBtNextPageClicked();
  Step(2);
  for (int id : {11, 12, 9}) {
    ASSERT_NE(Tile(id), nullptr) << id;
    trash->Raise(Tile(id)->GetObject().GetRef());
    Step(2);
  }
  EXPECT_EQ(Album(), "1 2 3 4 5 6 7 8 _ 10 _ _");
  SavePhotoListPtr album = store->GetPhotoListForWorld(kWorld);
  Rt().Scenes().LoadScene("Elsewhere");
  Step(2);
  EXPECT_EQ(Ids(album), "1 2 3 4 5 6 7 8 _ 10");
}

TEST_F(AlbumPhotoSceneTest, PayloadsThatAreNotTheAlbumsChangeNothing) {
  FillPhotos(12);
  ASSERT_NE(Open(), nullptr);
  const std::string before = Album();
  Raise(nullptr, nullptr);                    // a jigsaw piece's release
  Raise(scene->_poubelleGO, nullptr);  // an object that is no tile
  Raise(nullptr, Slot(0));
  EXPECT_EQ(Album(), before);
  EXPECT_EQ(Aside(), "");
  // While the viewer shows a photo, drops and the trash are refused.
  display->Raise(scene->ListeSavePhotos()->front());
  EXPECT_TRUE(scene->IsPhotoOrVideoDisplayed());
  Raise(&Tile(1)->GetObject(), Slot(3));
  trash->Raise(Tile(2)->GetObject().GetRef());
  Step(2);
  EXPECT_EQ(Album(), before);
  display->Raise(nullptr);
  EXPECT_FALSE(scene->IsPhotoOrVideoDisplayed());
}

TEST_F(AlbumPhotoSceneTest, ElevenEntriesKeepEditingLockedButTapsOpen) {
  FillPhotos(11);
  ASSERT_NE(Open(), nullptr);
  EXPECT_FALSE(scene->IsDragAndDrop());
  EXPECT_FALSE(scene->_poubelleGO->ActiveSelf());
  DragAndDropPhoto* one = Tile(1);
  const plat::Vector2 at = ScreenOf(one->GetObject());
  Press(at, at + plat::Vector2{0, -300}, 20);
  EXPECT_EQ(Album(), "1 2 3 4 5 6 7 8 9 10 11");
  EXPECT_EQ(ScreenOf(one->GetObject()), at);
  // A short press opens the photo viewer.
  plat::TouchInput::Current()->Tap(at);
  Step(3);
  EXPECT_EQ(shown, (std::vector<int>{1}));
  EXPECT_FALSE(store->GetIsAlbumEditionUnlockedForWorld(kWorld));
}

TEST_F(AlbumPhotoSceneTest, TwelveEntriesUnlockEditingForGood) {
  FillPhotos(12);
  ASSERT_NE(Open(), nullptr);
  EXPECT_TRUE(scene->IsDragAndDrop());
  EXPECT_TRUE(store->GetIsAlbumEditionUnlockedForWorld(kWorld));
  EXPECT_TRUE(scene->_poubelleGO->ActiveSelf());
  const std::vector<GameWorldID>& done = GameStateManager::Instance()->isTutoAlbumPhotoEditionForWorld;
  EXPECT_EQ(std::count(done.begin(), done.end(), kWorld), 1);
}

TEST_F(AlbumPhotoSceneTest, AFingerDragsATileToAnotherSlotThenIntoTheTrash) {
  Fill("pp_ppppppppp");
  ASSERT_NE(Open(), nullptr);
  DragAndDropPhoto* one = Tile(1);
  ASSERT_NE(one, nullptr);
  const plat::Vector2 slot2 = ScreenOf(*Slot(2));
  Press(ScreenOf(one->GetObject()), slot2, 15);
  EXPECT_EQ(Album().substr(0, 5), "_ 2 1");
  EXPECT_EQ(ScreenOf(one->GetObject()), slot2);
  // Into the bottom-right corner: the entry and its file are gone, a gap stays.
  const plat::Vector2 corner{static_cast<float>(plat::Screen::Width()) - 60.0f, 60.0f};
  Press(slot2, corner, 15);
  EXPECT_EQ(Album().substr(0, 5), "_ 2 _");
  EXPECT_FALSE(HasFile(1));
  EXPECT_EQ(Tile(1), nullptr);
}

TEST_F(AlbumPhotoSceneTest, AShortPressOnAVideoOpensThePlayerWhichRefusesDrops) {
  FillPhotos(12);
  auto video = std::make_shared<SavePhoto>();
  video->type = SavePhotoType::Video;
  video->externalPhotoID = 4;
  video->mainCible = CibleDefinitionID::dino_trex;
  (*store->GetPhotoListForWorld(kWorld))[1] = video;
  store->SavePreferences();
  ASSERT_NE(Open(), nullptr);
  DragAndDropPhoto* tile = nullptr;
  for (DragAndDropPhoto* t : scene->Tiles())
    if (t->GetCurrentSavePhoto() == video) tile = t;
  ASSERT_NE(tile, nullptr);
  plat::TouchInput::Current()->Tap(ScreenOf(tile->GetObject()));
  Step(3);
  EXPECT_EQ(played, (std::vector<int>{static_cast<int>(CibleDefinitionID::dino_trex)}));
  EXPECT_TRUE(scene->IsPhotoOrVideoDisplayed());
  const std::string before = Album();
  Raise(&Tile(1)->GetObject(), Slot(3));
  EXPECT_EQ(Album(), before);
  fullScreen->Raise(0);
  EXPECT_FALSE(scene->IsPhotoOrVideoDisplayed());
}

TEST_F(AlbumPhotoSceneTest, TheHelpExplainsEditingOnceItIsOpenAndTheGiftPageHasItsOwn) {
  struct Case {
    int entries;
    const char* firstVoice;
  };
  for (const Case& c : std::vector<Case>{{4, "aidealbumphoto1_fr"}, {12, "aidealbumphoto4_fr"}}) {
    SCOPED_TRACE(c.entries);
    store->GetPhotoListForWorld(kWorld)->clear();
    FillPhotos(c.entries);
    GameStateManager::Instance()->isFirstSessionPhotoAlbumLaunch = true;
    plat::Audio::System()->ClearJournal();
    ASSERT_NE(Open(), nullptr);
    ASSERT_TRUE(StepUntil([] { return !Voices().empty(); }, 300));
    EXPECT_EQ(Voices().front(), c.firstVoice);
    EXPECT_FALSE(GameStateManager::Instance()->isFirstSessionPhotoAlbumLaunch);
    // A page turn cuts the help; the gift page speaks only once editing is open.
    while (scene->CurrentPage() < scene->NbPages() - 1) scene->OnBtNextPageClicked();
    EXPECT_FALSE(scene->IsHelpRunning() && c.entries < 12);
    plat::Audio::System()->ClearJournal();
    Step(200);
    const std::vector<std::string> v = Voices();
    EXPECT_EQ(std::count(v.begin(), v.end(), "aidealbumphoto7_fr"), c.entries >= 12 ? 1 : 0);
  }
}

TEST_F(AlbumPhotoSceneTest, ThePhotoBookIsComposedWhenTheGiftPageShowsNotWhenTheAlbumOpens) {
  FillPhotos(12);
  store->SetIsAlbumPhotoModifiedForWorld(kWorld, true);
  int composed = 0;
  const int sink = plat::Log::AddSink([&composed](const plat::LogLine& line) {
    if (line.text.rfind("===Callback===document créé", 0) == 0) ++composed;
  });
  const fs::path book = fs::path(FileManager::Instance()->defaultPath()) /
                        ("dino_photoBook_user" + std::to_string(store->currentUserId) + ".pdf");
  ASSERT_NE(Open(), nullptr);
  Step(120);
  EXPECT_EQ(composed, 0) << "the book was composed while the album opened on its first page";
  EXPECT_FALSE(fs::exists(book));
  // Paging through to the gift page offers the book: it is made then, once.
  while (scene->CurrentPage() < scene->NbPages() - 1) {
    scene->OnBtNextPageClicked();
    Step(2);
  }
  ASSERT_TRUE(scene->_canvasCadeauOK->ActiveSelf());
  EXPECT_TRUE(StepUntil([&] { return fs::exists(book); }, 600));
  EXPECT_EQ(composed, 1);
  plat::Log::RemoveSink(sink);
}

}  // namespace
