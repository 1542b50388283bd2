/*
 * Has the game make a photo or card book, then counts the pages of the finished PDF. RunBookPass
 * plays the mission to its step and, in the same runtime, calls PhotoBook or CardBook, which build
 * the gift page directly, wait through Frames and ask for the share. The share sheet records
 * instead of launching and is emptied before the mission, so that the final check can see whether
 * anything was offered.
 */
#include "tools/play/book_pass.h"

#include <filesystem>
#include <iostream>
#include <memory>
#include <set>

#include "app/app_boot.h"
#include "app/app_loop.h"
#include "collection/cadeau_pdf_bobble_head.h"
#include "collection/cadeau_pdf_photos.h"
#include "common/game_world_id.h"
#include "platform/desktop/frame_loop.h"
#include "platform/net/http.h"
#include "platform/net/http_client.h"
#include "platform/runtime/log.h"
#include "platform/runtime/object.h"
#include "platform/runtime/paths.h"
#include "platform/runtime/player_prefs.h"
#include "platform/runtime/runtime.h"
#include "platform/runtime/share_sheet.h"
#include "platform/ui/button.h"
#include "platform/ui/text_label.h"
#include "profiles/preferences_manager.h"
#include "profiles/preferences_manager_base.h"
#include "profiles/target_manager.h"
#include "tests/collection/book_testing.h"
#include "tests/support/content_server_process.h"
#include "tools/play/ads_pass.h"
#include "tools/play/play_to_step.h"

namespace {

namespace fs = std::filesystem;

// The frames a book may take: composition on the clock, or a download on the network.
constexpr int kBookFrames = 3600;

int Fail(const std::string& why) {
  std::cout << "play: FAILED: " << why << "\n";
  return 1;
}

// Runs frames until done() holds, at most kBookFrames, waits out an interstitial within the same
// limit and asks done() again. The closer is made anew on each call, so nothing it remembers
// passes from one wait to the next.
template <class Done>
bool Frames(plat::FrameLoop& loop, plat::Runtime& runtime, Done done) {
  InterstitialCloser interstitials(runtime);
  auto frame = [&] {
    // Gives an active download time to move on; otherwise the frame limit could be used up before
    // the network answers.
    if (plat::HttpClient* client = plat::Http::Client(); client != nullptr && client->ActiveCount() > 0)
      client->WaitForActivity(5);
    interstitials.Frame();
    return loop.RunFrame(runtime);
  };
  for (int i = 0; i < kBookFrames && !done(); ++i) {
    if (!frame()) return false;
  }
  // An interstitial up covers the gift page: the child closes it before it taps again.
  for (int i = 0; i < kBookFrames && InterstitialCloser::IsUp(); ++i) {
    if (!frame()) return false;
  }
  return done();
}

int PhotoBook(plat::FrameLoop& loop, plat::Runtime& runtime, GameWorldID world) {
  PreferencesManagerBase* store = PreferencesManagerBase::Instance();
  const auto list = store->GetPhotoListForWorld(world);
  const int entries = list ? static_cast<int>(list->size()) : 0;
  if (entries == 0) return Fail("the mission left no album entry for a photo book");
  // Leaving the game writes the album as changed; the gift page starts from there.
  store->SetIsAlbumPhotoModifiedForWorld(world, true);
  CadeauPdfPhotos* page = CadeauPdfPhotos::BuildGiftPage(nullptr);
  plat::Object* creation = page->_colDroiteCreationGO;
  plat::Object* share = page->_colDroitePartageGO;
  page->GetObject().SetActive(true);
  // The wait ends in two ways: the share column appears, or creation has stopped and its column is
  // hidden. The second avoids running to the limit after a failure; IsBookReady below tells the
  // two apart.
  if (!Frames(loop, runtime, [&] { return share->ActiveSelf() || (!page->IsCreationEncours() && !creation->ActiveSelf()); }))
    return Fail("the photo book was still being made after " + std::to_string(kBookFrames) + " frames");
  if (!page->IsBookReady()) return Fail("the photo book was not written");
  page->OnAskForShare(true);
  const std::string book = page->FilePath() + page->FileName();
  const int pages = booktest::PageCount(book);
  // Division rounded up, so a last page that is only partly filled counts: if a page held 4
  // entries, 9 would need (9 + 3) / 4 = 3 pages.
  const int wanted = (entries + CadeauPdfPhotos::kEntriesPerPage - 1) / CadeauPdfPhotos::kEntriesPerPage;
  std::cout << "play: photo book " << book << ": " << entries << " entries, " << pages << " pages\n";
  if (pages != wanted) return Fail("pdfinfo reads " + std::to_string(pages) + " pages, not " + std::to_string(wanted));
  if (plat::ShareSheet::Shared().empty()) return Fail("the photo book was not offered to share");
  return 0;
}

int CardBook(plat::FrameLoop& loop, plat::Runtime& runtime, GameWorldID world, bool isOffline) {
  // A mission played offline still gets its card book: from a local content server started now.
  std::unique_ptr<testsupport::ContentServerProcess> server;
  // The pointer is declared outside this block so that the server lives until the function
  // returns, past the download. Both addresses are replaced before the gift page is built.
  if (isOffline) {
    server = std::make_unique<testsupport::ContentServerProcess>();
    if (!server->Ok()) return Fail("the local content server did not start for the card book");
    PreferencesManager::domainURL = server->BaseUrl();
    PreferencesManager::localDomainURL = server->BaseUrl();
    std::cout << "play: card book from the local content server at " << server->BaseUrl() << "\n";
  }
  CadeauPdfBobbleHead* page = CadeauPdfBobbleHead::BuildGiftPage(nullptr);
  plat::TextLabel* label = page->_strTelechargementEncours;
  page->GetObject().SetActive(true);
  // The condition holds at once, so frames run only if an interstitial is up: it must be gone
  // before the button is used.
  if (!Frames(loop, runtime, [] { return true; })) return Fail("the card album's gift page did not open");
  // The child taps the download button.
  page->_btDownloadGO->GetComponent<plat::Button>()->onClick.Raise();
  // A download that failed has also stopped, so readiness is asked separately, and the page's
  // label goes into the message.
  if (!Frames(loop, runtime, [&] { return !page->IsDownloading(); }))
    return Fail("the card book was still downloading after " + std::to_string(kBookFrames) + " frames");
  if (!page->IsBookReady()) return Fail("the card book was not downloaded: " + label->text);
  page->OnAskForShare(true);
  const int pages = booktest::PageCount(page->FilePath());
  std::cout << "play: card book of " << ToString(world) << " " << page->FilePath() << ": " << pages << " pages\n";
  // One page per animal card of the world: the world's targets, each variation counted once.
  std::set<CibleDefinitionID> cards;
  if (TargetManager* targets = TargetManager::Instance())
    for (const CibleDefinitionRef& target : targets->GetAll())
      if (target) cards.insert(target->id);
  if (pages != static_cast<int>(cards.size()))
    return Fail("pdfinfo reads " + std::to_string(pages) + " pages, not " + std::to_string(cards.size()));
  if (plat::ShareSheet::Shared().empty()) return Fail("the card book was not offered to share");
  return 0;
}

}  // namespace

int RunBookPass(plat::FrameLoop& loop, const PlayGoal& goal, const std::string& kind, bool isOffline,
                const std::function<void()>& afterBoot) {
  // Unlike the album pass, this one makes a single kind per run; both arguments are checked before
  // the mission is played.
  if (kind != "photos" && kind != "cards") return Fail("--book takes photos or cards");
  const std::optional<GameWorldID> world = GameWorldIDFromString(goal.world);
  if (!world) return Fail("no world named " + goal.world);
  plat::ShareSheet::SetLauncher(plat::ShareSheet::Launcher::Record);
  plat::ShareSheet::ClearShared();
  // Remains 1 if the mission never reaches its step.
  int status = 1;
  {
    plat::Runtime runtime;
    PlayToStep play(loop, runtime, goal, isOffline, afterBoot, PreferencesManager::domainURL);
    if (play.RunToStep(std::string("the ") + (kind == "photos" ? "photo" : "card") + " book")) {
      status = kind == "photos" ? PhotoBook(loop, runtime, *world) : CardBook(loop, runtime, *world, isOffline);
    }
    // Saved whatever the outcome, while the runtime still exists.
    plat::PlayerPrefs::Save();
  }
  if (status == 0) std::cout << "play: the " << kind << " book is made and reads back\n";
  return status;
}
