/*
 * Plays the photo album, the card album or both by touch and compares the result with the save on
 * disk. RunAlbumPass lets PlayToStep bring the mission to its step, returns to the main menu and
 * hands one AlbumPass to PhotoAlbum and CardAlbum. Their waits go through AlbumPass::RunFrame, so
 * network answers and interstitials are dealt with between gestures. Each album starts and, when
 * it succeeds, ends on the main menu, which lets the second follow the first; CheckSave then
 * judges the file. A failed check prints its reason through Fail and travels up as status 1.
 */
#include "tools/play/album_pass.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <iostream>
#include <optional>
#include <set>
#include <vector>

#include "app/app_boot.h"
#include "app/app_loop.h"
#include "collection/albums/album_carte_scene.h"
#include "collection/albums/album_photo_scene.h"
#include "collection/albums/drag_and_drop_photo.h"
#include "collection/body_head_controller.h"
#include "common/game_world_id.h"
#include "frame/core/game_state_manager.h"
#include "frame/scenes/loading_screen.h"
#include "frame/scenes/scene_transition.h"
#include "platform/desktop/frame_loop.h"
#include "platform/input/touch_input.h"
#include "platform/net/http.h"
#include "platform/net/http_client.h"
#include "platform/runtime/log.h"
#include "platform/runtime/object.h"
#include "platform/runtime/paths.h"
#include "platform/runtime/player_prefs.h"
#include "platform/runtime/runtime.h"
#include "platform/runtime/scene_manager.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/screen.h"
#include "profiles/album_photo_utils.h"
#include "profiles/file_manager.h"
#include "profiles/preferences_manager.h"
#include "tools/play/ads_pass.h"
#include "tools/play/screen_shots.h"
#include "tools/play/play_to_step.h"

namespace {

namespace fs = std::filesystem;

// Bounds the long waits, so that a scene that never gets ready ends the pass with a message
// instead of hanging it.
constexpr int kSceneFrames = 3600;

// Returns the 1 that callers pass on as their own status, so that a failed check is a single
// return statement.
int Fail(const std::string& why) {
  std::cout << "play: FAILED: " << why << "\n";
  return 1;
}

void Say(const std::string& what) { std::cout << "play: album: " << what << "\n"; }

// The child's eyes and finger: finds elements on the screen and makes gestures, running the frames
// each one needs. It holds references only, so the loop, the runtime and the closer must outlive
// it.
class AlbumPass {
 public:
  AlbumPass(plat::FrameLoop& loop, plat::Runtime& runtime, InterstitialCloser& interstitials)
      : _loop(loop), _runtime(runtime), _interstitials(interstitials) {}

  // Runs at most `frames` frames until done() holds. done() is asked before each frame, so a
  // condition that already holds costs none, and once more after the wait for an interstitial,
  // during which the state may have changed. The result is also false when RunFrame returns false.
  template <class Done>
  bool Frames(int frames, Done done) {
    for (int i = 0; i < frames && !done(); ++i) {
      if (!RunFrame()) return false;
    }
    // An interstitial up covers the screen: the child waits for it to close before its next
    // gesture, which would land on the ad.
    for (int i = 0; i < kSceneFrames && _interstitials.IsUp(); ++i) {
      if (!RunFrame()) return false;
    }
    return done();
  }
  bool RunFrame() {
    // Frames can pass much faster than the network answers; waiting briefly while a request is
    // active keeps a wait's frame limit from running out first.
    if (plat::HttpClient* client = plat::Http::Client(); client != nullptr && client->ActiveCount() > 0)
      client->WaitForActivity(5);
    // Comes before the frame, so that a tap on the close button is already there for this frame to
    // handle.
    _interstitials.Frame();
    return _loop.RunFrame(_runtime);
  }
  // The condition never holds, so the full count of frames runs. The result of Frames is false in
  // any case and is dropped.
  void Wait(int frames) { Frames(frames, [] { return false; }); }

  // ---- looking ----
  static std::optional<plat::Vector2> CentreOf(plat::Object* o) {
    // An element hidden by itself or through a parent has no place to tap.
    if (o == nullptr || !o->ActiveInHierarchy()) return std::nullopt;
    // The canvas takes the screen's size first and the rectangle is synced after it; corners read
    // without these steps could belong to an earlier layout.
    if (plat::Canvas* canvas = plat::Canvas::Of(*o)) canvas->ApplyScreen();
    const auto* rect = o->GetComponent<plat::RectTransform>();
    if (rect == nullptr) return std::nullopt;
    rect->Sync();
    const auto corners = rect->WorldCorners();
    return plat::Vector2{(corners[0].x + corners[2].x) * 0.5f, (corners[0].y + corners[2].y) * 0.5f};
  }
  // The shown element of that name nearest the screen's centre (the centred world card's).
  std::optional<plat::Vector2> Element(const std::string& name) const {
    // The same name may occur several times, over all loaded scenes, so the match nearest the
    // middle in x wins. On a screen 1000 wide, candidates at x = 480 and x = 900 lie 20 and 400
    // away, and the first is taken.
    std::optional<plat::Vector2> best;
    const float cx = static_cast<float>(plat::Screen::Width()) * 0.5f;
    for (int k = 0; k < _runtime.Scenes().SceneCount(); ++k)
      if (plat::Scene* scene = _runtime.Scenes().GetSceneAt(k))
        for (plat::Object* root : scene->RootObjects()) Collect(root, name, cx, best);
    return best;
  }
  // Walks the tree depth first and keeps the nearest match so far in `best`. An inactive object
  // ends its branch, since nothing below it can be shown.
  static void Collect(plat::Object* o, const std::string& name, float cx, std::optional<plat::Vector2>& best) {
    if (!o->ActiveInHierarchy()) return;
    if (o->Name() == name) {
      std::optional<plat::Vector2> c = CentreOf(o);
      const float w = static_cast<float>(plat::Screen::Width());
      // Centres beyond the left or right edge are refused; the height is not looked at. The
      // comparison is strict, so the first of two equally near matches stays.
      if (c && c->x >= 0 && c->x <= w && (!best || std::abs(c->x - cx) < std::abs(best->x - cx))) best = c;
    }
    for (plat::Object* child : o->Children()) Collect(child, name, cx, best);
  }
  // The active path alone is not enough: the next scene must be flagged ready and the loading
  // screen must be able to quit, or a tap could come before the scene can take it.
  bool IsOn(const std::string& path) const {
    plat::Scene* active = _runtime.Scenes().ActiveScene();
    return active != nullptr && active->Path() == path && GameStateManager::Instance()->isNextSceneReady &&
           LoadingScreen::IsInstanceExist() && LoadingScreen::Instance()->CanQuitNow();
  }

  // ---- gestures ----
  void Tap(plat::Vector2 at) {
    // Touch input must exist by now. The three frames after the tap let it be handled before the
    // caller looks at its effect.
    plat::TouchInput::Current()->Tap(at);
    Wait(3);
  }
  // True means that a tap was made, not that it had an effect; callers check the outcome
  // themselves.
  bool TapElement(const std::string& name) {
    std::optional<plat::Vector2> at = Element(name);
    if (!at) return false;
    Tap(*at);
    return true;
  }
  // A finger held long enough to lift the tile, then moved to `to` and lifted.
  void Drag(plat::Vector2 from, plat::Vector2 to) {
    plat::TouchInput* touch = plat::TouchInput::Current();
    touch->FingerDown(0, from);
    Wait(20);
    // Ten moves of a tenth of the way, one frame each, so that the game sees a finger travelling
    // rather than jumping: from x = 100 to x = 600 it passes 150, 200 and so on up to 600.
    for (int s = 1; s <= 10; ++s) {
      touch->FingerMove(0, from + (to - from) * (static_cast<float>(s) / 10.0f));
      Wait(1);
    }
    // The finger rests on the target before it lifts, and the frames after the lift let the drop
    // take effect before the lists are read.
    Wait(3);
    touch->FingerUp(0, to);
    Wait(5);
  }

  // Back to the main menu from the scene shown by its quit button, tapped again while the
  // scene stays.
  bool QuitToMenu() {
    // Up to 30 rounds of at most 120 frames each, not counting waits for interstitials. A round in
    // which the button is not shown yet simply passes, which is why the result of TapElement is
    // ignored.
    for (int attempt = 0; attempt < 30 && !IsOn(SceneTransition::MainScenePath); ++attempt) {
      // Once the main scene is active but not ready, there is nothing left to quit, so the round
      // only waits.
      if (_runtime.Scenes().ActiveScene() != nullptr &&
          _runtime.Scenes().ActiveScene()->Path() != SceneTransition::MainScenePath)
        TapElement("BtQuitter");
      Frames(120, [this] { return IsOn(SceneTransition::MainScenePath); });
    }
    // After the last tap the menu still gets the long limit to become ready; this wait alone
    // decides the result.
    return Frames(kSceneFrames, [this] { return IsOn(SceneTransition::MainScenePath); });
  }

 private:
  plat::FrameLoop& _loop;
  plat::Runtime& _runtime;
  InterstitialCloser& _interstitials;
};

// Writes a list as text that can be compared and printed: p and the id for a photo, v or q and the
// external id for a video or another type, _ for an empty slot. Empty slots at the end are
// dropped, so lists that differ only in trailing padding compare equal: photo 3, empty, video 7,
// empty gives "p3 _ v7". A null list reads like an empty one.
std::string Ids(const SavePhotoListPtr& list) {
  std::string s;
  if (!list) return s;
  std::vector<SavePhotoPtr> entries(list->begin(), list->end());
  while (!entries.empty() && (!entries.back() || entries.back()->isVide)) entries.pop_back();
  for (const SavePhotoPtr& e : entries) {
    if (!s.empty()) s += ' ';
    if (!e || e->isVide) s += '_';
    else if (e->type == SavePhotoType::Photo) s += "p" + std::to_string(e->id);
    else s += (e->type == SavePhotoType::Video ? "v" : "q") + std::to_string(e->externalPhotoID);
  }
  return s;
}

// Null while no such scene is loaded, so the opening waits call it anew on each frame. The pointer
// must not be used after the scene has been left.
AlbumPhotoScene* PhotoScene(plat::Runtime& runtime) {
  std::vector<AlbumPhotoScene*> found = runtime.FindObjectsOfType<AlbumPhotoScene>();
  return found.empty() ? nullptr : found.front();
}

AlbumCarteScene* CarteScene(plat::Runtime& runtime) {
  std::vector<AlbumCarteScene*> found = runtime.FindObjectsOfType<AlbumCarteScene>();
  return found.empty() ? nullptr : found.front();
}

// The save on disk against what the album showed last, and the photo files of the folder
// against the photo entries of every list.
int CheckSave(GameWorldID world, const std::string& album, const std::string& aside) {
  // Loads the file itself instead of asking the store in memory, so that what was really written
  // is judged. Callers come here after quitting to the menu. `album` and `aside` are texts made by
  // Ids, which makes the comparison cover order and inner gaps as well as content.
  PreferencesManager* store = PreferencesManager::Instance();
  const int32_t user = store->currentUserId;
  const std::string path = plat::Paths::PersistentDataPath() + "/user_" + std::to_string(user) + ".save";
  SaveGamePtr saved = FileManager::Instance()->Load(path);
  if (!saved) return Fail("the save file " + path + " cannot be read");
  const std::string savedAlbum = Ids(saved->albumPhotos->Get(world, nullptr));
  const std::string savedAside = Ids(saved->albumPhotosEnAttente->Get(world, nullptr));
  std::cout << "play: album: the save holds [" << savedAlbum << "] and laid aside [" << savedAside << "]\n";
  if (savedAlbum != album) return Fail("the save's album [" + savedAlbum + "] is not the one shown [" + album + "]");
  if (savedAside != aside) return Fail("the save's laid-aside list [" + savedAside + "] is not [" + aside + "]");
  // The folder belongs to the user, not to one world, so the lists of all worlds count, laid-aside
  // ones included. Being a set, it asks for one file when two entries name the same photo.
  std::set<std::string> wanted;
  for (const auto* table : {saved->albumPhotos.get(), saved->albumPhotosEnAttente.get()})
    for (const auto& [w, list] : *table)
      if (list)
        for (const SavePhotoPtr& e : *list)
          if (e && !e->isVide && e->type == SavePhotoType::Photo) wanted.insert(AlbumPhotoUtils::GetPhotoName(e->id, false));
  std::set<std::string> files;
  // With an error code, a folder that cannot be opened yields no files instead of an exception.
  // That passes when no photo is wanted and fails the comparison otherwise.
  std::error_code ec;
  const fs::path folder = AlbumPhotoUtils::GetSnapshotDirectoryForUser(user);
  for (const auto& f : fs::directory_iterator(folder, ec))
    if (f.path().extension() == ".jpg") files.insert(f.path().filename().string());
  // Equality works both ways: a photo entry without its file fails, and so does a .jpg left over
  // from an entry that is gone.
  if (files != wanted) {
    std::string list;
    for (const std::string& f : files) list += " " + f;
    return Fail("the photo files (" + list + " ) are not those of the album's entries");
  }
  std::cout << "play: album: " << files.size() << " photo files, one per photo entry\n";
  return 0;
}

// The main menu must be on screen. Every step depends on the one before it, so the first that
// fails ends the pass, possibly with the album still open.
int PhotoAlbum(AlbumPass& pass, plat::Runtime& runtime, GameWorldID world) {
  if (!pass.TapElement("BtAlbum")) return Fail("the main menu shows no photo album button");
  if (!pass.Frames(kSceneFrames, [&] {
        AlbumPhotoScene* s = PhotoScene(runtime);
        return s != nullptr && s->IsOpened();
      }))
    return Fail("the photo album did not open");
  pass.Wait(90);  // the cover fades out, the tiles show their pictures
  if (ScreenShots* shots = ScreenShots::Current()) shots->Shoot("album_photos");
  AlbumPhotoScene* scene = PhotoScene(runtime);
  Say(std::to_string(scene->ListeSavePhotos()->size()) + " entries, " + std::to_string(scene->NbPages()) + " pages");
  // Starting on page 0, NbPages - 1 taps reach the last page: with 4 pages, p runs from 1 to 3. A
  // failure names p - 1, the page on which the button was missing.
  for (int p = 1; p < scene->NbPages(); ++p)
    if (!pass.TapElement("BtNext")) return Fail("no next-page button on page " + std::to_string(p - 1));
  if (scene->CurrentPage() != scene->NbPages() - 1) return Fail("the pages did not turn to the gift page");
  while (scene->CurrentPage() > 0)
    if (!pass.TapElement("BtPrevious")) return Fail("no previous-page button");
  pass.Wait(10);
  std::vector<DragAndDropPhoto*> tiles = scene->Tiles();
  if (tiles.empty()) return Fail("the album's first page shows no tile");
  // A short press on a photo opens it in the viewer, whose close button brings the page back.
  for (DragAndDropPhoto* tile : tiles) {
    // Only the first photo on the page is tried. If the page holds none, the viewer step is passed
    // over without failing.
    if (tile->GetCurrentSavePhoto()->type != SavePhotoType::Photo) continue;
    std::optional<plat::Vector2> at = AlbumPass::CentreOf(&tile->GetObject());
    if (!at) return Fail("a photo tile is not on screen");
    pass.Tap(*at);
    if (!pass.Frames(120, [&] { return scene->IsPhotoOrVideoDisplayed(); }))
      return Fail("a short press on photo " + std::to_string(tile->GetCurrentSavePhoto()->id) + " opened no viewer");
    Say("photo " + std::to_string(tile->GetCurrentSavePhoto()->id) + " opened in the viewer");
    pass.Wait(60);
    // The viewer may not react to the first tap, so the button is tapped again, up to ten times
    // with 30 frames between. The check after the loop decides.
    for (int attempt = 0; attempt < 10 && scene->IsPhotoOrVideoDisplayed(); ++attempt) {
      pass.TapElement("BtQuitterQuiz");
      pass.Wait(30);
    }
    if (scene->IsPhotoOrVideoDisplayed()) return Fail("the viewer did not close");
    break;
  }
  pass.Wait(30);
  // The tiles are asked for again, as those fetched before the viewer opened may no longer be the
  // page's.
  tiles = scene->Tiles();
  const std::string before = Ids(scene->ListeSavePhotos());
  std::optional<plat::Vector2> from = AlbumPass::CentreOf(&tiles.front()->GetObject());
  // The last slot is as far from the first tile as the page allows, so a drop there is a clear
  // change of order.
  std::optional<plat::Vector2> slot = AlbumPass::CentreOf(scene->_listePhotoVidesGO.back());
  if (!from || !slot) return Fail("the first tile or the last slot is not on screen");
  pass.Drag(*from, *slot);
  const std::string moved = Ids(scene->ListeSavePhotos());
  // The same drag serves both cases: with editing locked the text of the list must stay as it was,
  // with editing open it must differ.
  if (!scene->IsDragAndDrop()) {
    Say("editing still locked: the drag moved nothing");
    if (moved != before) return Fail("a drag moved an entry while editing is locked");
  } else {
    Say("dragged to the last slot: [" + moved + "]");
    if (moved == before) return Fail("the drag to the last slot moved nothing");
    tiles = scene->Tiles();
    if (tiles.empty()) return Fail("no tile left to throw away");
    DragAndDropPhoto* thrown = tiles.front();
    // The entry is kept apart from its tile, so that it can still be looked for in the list after
    // the drop, when the tile may be gone.
    const SavePhotoPtr entry = thrown->GetCurrentSavePhoto();
    std::optional<plat::Vector2> at = AlbumPass::CentreOf(&thrown->GetObject());
    // The trash is reached 60 in from the right edge at y = 60: on a screen 1920 wide the finger
    // lifts at (1860, 60).
    const plat::Vector2 corner{static_cast<float>(plat::Screen::Width()) - 60.0f, 60.0f};
    pass.Drag(*at, corner);
    const SavePhotoListPtr album = scene->ListeSavePhotos();
    if (std::find(album->begin(), album->end(), entry) != album->end()) return Fail("the trash kept its entry");
    Say("thrown away: [" + Ids(album) + "]");
  }
  // Taken as text before quitting, because the scene that owns these lists is left by the next
  // step.
  const std::string shownAlbum = Ids(scene->ListeSavePhotos());
  const std::string shownAside = Ids(scene->ListeSavePhotosEnAttente());
  if (!pass.QuitToMenu()) return Fail("the photo album did not go back to the main menu");
  return CheckSave(world, shownAlbum, shownAside);
}

int CardAlbum(AlbumPass& pass, plat::Runtime& runtime, GameWorldID world) {
  // Counted before the visit and compared after it: looking at cards must neither add a found
  // animal nor lose one.
  const size_t found = PreferencesManager::Instance()->GetUnlockedTargetsList()->size();
  if (!pass.TapElement("BtCard")) return Fail("the main menu shows no card album button");
  if (!pass.Frames(kSceneFrames, [&] {
        AlbumCarteScene* s = CarteScene(runtime);
        return s != nullptr && s->IsOpened();
      }))
    return Fail("the card album did not open");
  pass.Wait(90);
  if (ScreenShots* shots = ScreenShots::Current()) shots->Shoot("album_cards");
  AlbumCarteScene* scene = CarteScene(runtime);
  Say(std::to_string(scene->ListeCibleDefinition().size()) + " animals, " + std::to_string(scene->NbPages()) + " pages");
  for (int p = 1; p < scene->NbPages(); ++p)
    if (!pass.TapElement("BtNext")) return Fail("no next-page button on page " + std::to_string(p - 1));
  while (scene->CurrentPage() > 0)
    if (!pass.TapElement("BtPrevious")) return Fail("no previous-page button");
  pass.Wait(10);
  BodyHeadController* card = nullptr;
  // The last page is left out of the search: with 5 pages, pages 0 to 3 are looked at, turning one
  // page whenever no card was found.
  for (int page = 0; page < scene->NbPages() - 1 && card == nullptr; ++page) {
    // An active card with a definition belongs to a found animal. The loop does not stop at the
    // first, so the last one on the page is used.
    for (BodyHeadController* c : scene->_arrCartes)
      if (c->GetObject().ActiveSelf() && c->CurrentCibleDefinition()) card = c;
    if (card == nullptr && !pass.TapElement("BtNext")) break;
  }
  if (card == nullptr) return Fail("no found animal's card in the album");
  pass.Wait(10);
  std::optional<plat::Vector2> at = AlbumPass::CentreOf(card->_gameCardGO);
  if (!at) return Fail("the found card is not on screen");
  BodyHeadController* big = nullptr;
  // Besides answering, this leaves the open card in `big` for the steps below. All controllers are
  // searched, since the one that opens need not be the one tapped. Once set, `big` is not cleared.
  auto isOpen = [&] {
    for (BodyHeadController* c : runtime.FindObjectsOfType<BodyHeadController>())
      if (c->IsOpen()) big = c;
    return big != nullptr;
  };
  // A tap while the guide still speaks its help cuts the help and opens the card.
  for (int attempt = 0; attempt < 5 && !isOpen(); ++attempt) {
    // The names of the objects under the finger are printed so that, if the card stays shut, the
    // log tells what may have taken the tap.
    std::string under;
    for (plat::Object* o : plat::TouchInput::Current()->ObjectsAt(*at)) under += " " + o->Name();
    Say("tapping the card of " + std::string(ToString(card->CurrentCibleDefinition()->id)) + " at (" +
        std::to_string(static_cast<int>(at->x)) + ", " + std::to_string(static_cast<int>(at->y)) + "), under it:" + under);
    pass.Tap(*at);
    pass.Frames(120, isOpen);
  }
  if (!isOpen()) return Fail("the big card did not open on the found animal");
  // The card is given time to finish what it is doing before the close button is tried.
  if (!pass.Frames(kSceneFrames, [&] { return !big->IsBusy(); })) return Fail("the big card stayed busy");
  Say(std::string("opened the card of ") + std::string(ToString(big->CurrentCibleDefinition()->id)));
  pass.Wait(60);
  // The big card's own close button (the small cards carry one too, hidden under their cover).
  plat::Object* close = nullptr;
  std::vector<plat::Object*> todo{&big->GetObject()};
  // Walks the big card's tree with a stack, hidden children included, until the first match.
  // Whether the button can be tapped is left to CentreOf.
  while (!todo.empty() && close == nullptr) {
    plat::Object* o = todo.back();
    todo.pop_back();
    if (o->Name() == "BtClose") close = o;
    for (plat::Object* child : o->Children()) todo.push_back(child);
  }
  // The centre is read anew for each try, and no tap is made while the button is hidden. With no
  // button found the loop is skipped, and the check below reports the card still open.
  for (int attempt = 0; attempt < 20 && big->IsOpen() && close != nullptr; ++attempt) {
    if (std::optional<plat::Vector2> c = AlbumPass::CentreOf(close)) pass.Tap(*c);
    pass.Wait(60);
  }
  if (big->IsOpen()) return Fail("the big card did not close");
  if (!pass.QuitToMenu()) return Fail("the card album did not go back to the main menu");
  if (PreferencesManager::Instance()->GetUnlockedTargetsList()->size() != found)
    return Fail("the card album changed the found animals");
  // This pass edits no photo, so the store's own lists are what the file must hold.
  PreferencesManager* store = PreferencesManager::Instance();
  return CheckSave(world, Ids(store->GetPhotoListForWorld(world)), Ids(store->GetPhotoListEnAttenteForWorld(world)));
}

}  // namespace

int RunAlbumPass(plat::FrameLoop& loop, const PlayGoal& goal, const std::string& kind, bool isOffline,
                 const std::function<void()>& afterBoot) {
  // The arguments are checked before the runtime exists, so that a wrong word fails at once and
  // not after a whole mission.
  if (kind != "photos" && kind != "cards" && kind != "both") return Fail("--album takes photos, cards or both");
  const std::optional<GameWorldID> world = GameWorldIDFromString(goal.world);
  if (!world) return Fail("no world named " + goal.world);
  // Stays 1 unless an album sets it, so a mission that does not reach its step counts as a
  // failure.
  int status = 1;
  {
    plat::Runtime runtime;
    PlayToStep play(loop, runtime, goal, isOffline, afterBoot, PreferencesManager::domainURL);
    if (play.RunToStep(std::string("the ") +
                       (kind == "photos" ? "photo" : kind == "cards" ? "card" : "photo and card") + " album")) {
      // Shares the closer already used during the mission, so an interstitial that is up at this
      // moment keeps its state.
      AlbumPass pass(loop, runtime, play.Interstitials());
      if (!pass.QuitToMenu()) {
        status = Fail("the game did not go back to the main menu");
      } else {
        if (ScreenShots* shots = ScreenShots::Current()) {
          pass.Wait(60);
          shots->Shoot("menu");
        }
        // For cards alone the photo part counts as passed. With both, the card album is played
        // only after the photo album has returned 0.
        status = kind == "cards" ? 0 : PhotoAlbum(pass, runtime, *world);
        if (status == 0 && kind != "photos") status = CardAlbum(pass, runtime, *world);
      }
    }
    // Runs on failure too, and inside the block, while the runtime is still alive.
    plat::PlayerPrefs::Save();
  }
  if (status == 0) std::cout << "play: the " << kind << " album was played and the save holds what it showed\n";
  return status;
}
