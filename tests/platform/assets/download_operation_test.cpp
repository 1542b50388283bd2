/*
 * Runs pack downloads from a catalogue, through a fetcher fed with strings or a folder, into the
 * cache under the test's data folder. Install resets the registry and then supplies catalogue,
 * fetcher and server address, and tests with several cases call it again for each one. A test
 * starts a download, steps frames until the handle is done, then checks the handle, the log and
 * the files on disk. The size query serves as the probe of the cache: it gives the catalogue's
 * size until a valid copy is stored, and 0 from then on.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include <sys/stat.h>

#include "platform/assets/assets.h"
#include "platform/assets/in_process_pack_fetcher.h"
#include "platform/assets/sha256.h"
#include "platform/runtime/log.h"
#include "tests/platform/assets/asset_fixture.h"

using namespace plat;

namespace {

// Has no trailing slash, while Install gives the registry the address with one. The served URLs
// hold a single slash at the join, so doubling it would miss them.
constexpr const char* kServer = "http://content.test/dl";

class DownloadTest : public testsupport::AssetFixture {
 protected:
  // The base runs first, so the global paths already point at this test's folders when Install
  // resets the registry and writes the catalogue.
  void SetUp() override {
    AssetFixture::SetUp();
    Install();
  }
  // A fresh registry with the two packs and a fetcher that serves both.
  void Install() {
    // Reset clears memory only. Packs cached on disk outlive it, so a loop that calls Install
    // again still sees what an earlier case stored.
    Assets::Reset();
    WriteCatalog(R"({"packs": {
      "fr":   {"file": "packs/lang/fr.pack",   "size": 1000, "keys": ["fr", "*_fr"]},
      "dino": {"file": "packs/world/dino.pack", "size": 3000, "keys": ["dino", "dino_*"]}}})");
    // A fetch takes 4 frames, which the progress and cancel tests count on.
    fetcher = std::make_shared<InProcessPackFetcher>(4);
    fetcher->Serve(std::string(kServer) + "/packs/lang/fr.pack", FrPack());
    // The body must have exactly the catalogue's 3000 bytes, or the download would be discarded.
    fetcher->Serve(std::string(kServer) + "/packs/world/dino.pack", std::string(3000, 'd'));
    Assets::SetPackFetcher(fetcher);
    Assets::SetContentServerUrl(std::string(kServer) + "/");
  }

  // Steps one frame, so any download running at the same time advances too. It uses EXPECT because
  // gtest's ASSERT macros need a function returning void. A key in no pack succeeds with 0.
  std::int64_t SizeOf(const std::string& key) {
    auto op = Assets::GetDownloadSizeAsync(key);
    EXPECT_FALSE(op->IsDone());
    rt.StepFrames(1);
    EXPECT_TRUE(op->Succeeded()) << key;
    return op->Result();
  }
  std::filesystem::path Cached(const std::string& file) { return Data() / "asset-packs" / file; }
  // The French pack's bytes, of the catalogue's size.
  static std::string FrPack() { return "french voices" + std::string(1000 - 13, 'v'); }

  // Shared with the registry, so a Fail, Stall or Serve made after Install still reaches the
  // fetcher in use.
  std::shared_ptr<InProcessPackFetcher> fetcher;
};

}  // namespace

TEST_F(DownloadTest, SizesFollowTheCatalogueUntilThePacksAreCached) {
  struct Case {
    const char* key;
    std::int64_t size;
  };
  // "dino_cherche_fr" matches both "dino_*" and "*_fr", so the sizes add up: 3000 + 1000.
  // "dinodeux" lacks the underscore of the pattern and is not the plain key "dino", so it needs
  // nothing.
  for (Case c : {Case{"fr", 1000}, Case{"cherche1_fr", 1000}, Case{"dino", 3000},
                 Case{"dino_video1_mp4", 3000}, Case{"dino_cherche_fr", 4000},  // in both packs
                 Case{"dinodeux", 0}, Case{"en", 0}})
    EXPECT_EQ(SizeOf(c.key), c.size) << c.key;
}

TEST_F(DownloadTest, ADownloadCachesThePackAfterWhichItsSizeReadsZero) {
  auto op = Assets::DownloadDependenciesAsync("fr");
  std::vector<float> progress;
  // The bound of 20 ends the loop if the download hangs; the count of 4 below would then fail.
  while (!op->IsDone() && progress.size() < 20) {
    rt.StepFrames(1);
    progress.push_back(op->PercentComplete());
  }
  ASSERT_TRUE(op->Succeeded()) << op->Error();
  ASSERT_EQ(progress.size(), 4u);  // the fetch takes four frames
  EXPECT_FLOAT_EQ(progress[0], 0.25f);
  EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
  EXPECT_FLOAT_EQ(progress.back(), 1.0f);
  EXPECT_EQ(op->TotalBytes(), 1000);
  EXPECT_EQ(testsupport::ReadFile(Cached("packs/lang/fr.pack")), FrPack());
  // The temporary file beside the pack must be gone once the download has succeeded.
  EXPECT_FALSE(std::filesystem::exists(Cached("packs/lang/fr.pack.tmp")));

  EXPECT_EQ(SizeOf("fr"), 0);
  EXPECT_EQ(SizeOf("dino_cherche_fr"), 3000);  // only the world pack is left
  Assets::Reset();  // the cache is on disk, not in memory
  EXPECT_EQ(SizeOf("cherche1_fr"), 0);

  // Nothing left to fetch: succeeds at the next frame without asking the server.
  Assets::SetPackFetcher(fetcher);
  Assets::SetContentServerUrl(kServer);
  // Counted beforehand, since the fetcher is the one from the first download and has already
  // fetched once.
  int fetches = fetcher->FetchCount();
  auto again = Assets::DownloadDependenciesAsync("fr");
  rt.StepFrames(1);
  EXPECT_TRUE(again->Succeeded());
  EXPECT_EQ(fetcher->FetchCount(), fetches);
}

TEST_F(DownloadTest, AKeyInTwoPacksFetchesBothWithProgressOverTheirBytes) {
  fetcher->SetFrames(2);
  auto op = Assets::DownloadDependenciesAsync("dino_cherche_fr");
  // The second fetch starts in the very frame that ends the first, so two fetches of 2 frames take
  // 3 steps, not 4.
  rt.StepFrames(2);  // packs go in name order: "dino" (3000 of 4000 bytes) is in, "fr" half way
  EXPECT_FALSE(op->IsDone());
  EXPECT_EQ(op->DownloadedBytes(), 3000 + 1000 / 2);
  EXPECT_FLOAT_EQ(op->PercentComplete(), 3500.0f / 4000.0f);
  rt.StepFrames(1);
  ASSERT_TRUE(op->Succeeded()) << op->Error();
  EXPECT_EQ(fetcher->FetchCount(), 2);
  EXPECT_EQ(SizeOf("dino_cherche_fr"), 0);
}

TEST_F(DownloadTest, EveryFailureEndsFailedWithAnErrorAndCachesNothing) {
  struct Case {
    const char* name;
    // Runs after Install and spoils one thing in a setup that otherwise works.
    std::function<void()> arrange;
    const char* error;
  };
  const std::string frUrl = std::string(kServer) + "/packs/lang/fr.pack";
  const std::vector<Case> cases = {
      {"server error", [&] { fetcher->Fail(frUrl, "503 Service Unavailable"); }, "503"},
      {"not on that server", [] { Assets::SetContentServerUrl("http://elsewhere.test"); }, "404"},
      {"stalled", [&] { fetcher->Stall(frUrl); Assets::SetDownloadStallTimeout(1.0); }, "no progress"},
      {"no fetcher", [] { Assets::SetPackFetcher(nullptr); }, "fetcher"},
      {"no address", [] { Assets::SetContentServerUrl(""); }, "address"},
  };
  for (const Case& c : cases) {
    // Undoes the previous case: new fetcher, right address. Without it the failures would pile up
    // and hide each other.
    Install();
    c.arrange();
    LogCapture log;
    auto op = Assets::DownloadDependenciesAsync("cherche1_fr");
    // The limit has to leave room for the stalled case, which ends only when its timeout of 1
    // second has run out.
    ASSERT_TRUE(rt.RunUntil([&] { return op->IsDone(); }, 200)) << c.name << " never ended";
    EXPECT_EQ(op->Status(), AsyncOperationStatus::Failed) << c.name;
    EXPECT_NE(op->Error().find(c.error), std::string::npos) << c.name << ": " << op->Error();
    // The log names the key that was asked for, here one found through the pattern "*_fr", and not
    // the pack.
    EXPECT_TRUE(log.Contains("Erreur: téléchargement du contenu cherche1_fr")) << c.name;
    // A failed download must not read as complete to code that watches only the progress.
    EXPECT_LT(op->PercentComplete(), 1.0f) << c.name;
    EXPECT_FALSE(std::filesystem::exists(Cached("packs/lang/fr.pack"))) << c.name;
    EXPECT_EQ(SizeOf("fr"), 1000) << c.name;  // still to download
  }
}

TEST_F(DownloadTest, APackOfAnotherSizeThanTheCataloguesIsDiscarded) {
  const std::string frUrl = std::string(kServer) + "/packs/lang/fr.pack";
  struct Case {
    const char* what;
    std::string body;
    std::string error;
  };
  // Too few bytes are reported with the count received. One byte too many, 1001 against 1000, is
  // worded differently: the error gives just the limit that was passed.
  const std::vector<Case> cases = {
      {"a short body", FrPack().substr(0, 600), "received 600 bytes instead of 1000"},
      {"a page answered in its place", "<!DOCTYPE html><html><body>Maintenance</body></html>",
       "received 52 bytes instead of 1000"},
      {"a longer body", FrPack() + "x", "file larger than 1000 bytes"},
      {"an empty body", "", "received 0 bytes instead of 1000"},
  };
  for (const Case& c : cases) {
    Install();
    // Replaces the good body that Install has just served at the same URL.
    fetcher->Serve(frUrl, c.body);
    LogCapture log;
    auto op = Assets::DownloadDependenciesAsync("fr");
    ASSERT_TRUE(rt.RunUntil([&] { return op->IsDone(); }, 20)) << c.what;
    EXPECT_EQ(op->Status(), AsyncOperationStatus::Failed) << c.what;
    EXPECT_NE(op->Error().find(c.error), std::string::npos)
        << c.what << ": " << op->Error();
    EXPECT_TRUE(log.Contains("Erreur: téléchargement du contenu fr")) << c.what;
    EXPECT_FALSE(std::filesystem::exists(Cached("packs/lang/fr.pack"))) << c.what;
    EXPECT_EQ(SizeOf("fr"), 1000) << c.what;  // still to download
  }
  // A copy of the wrong size already in the cache is no pack: it is fetched again.
  Install();
  // 6 bytes where the catalogue says 1000: the cache is judged by the file's size, not by its mere
  // presence.
  Write(Cached("packs/lang/fr.pack"), "french");
  EXPECT_EQ(SizeOf("fr"), 1000);
  auto op = Assets::DownloadDependenciesAsync("fr");
  ASSERT_TRUE(rt.RunUntil([&] { return op->IsDone(); }, 20));
  EXPECT_TRUE(op->Succeeded()) << op->Error();
  EXPECT_EQ(testsupport::ReadFile(Cached("packs/lang/fr.pack")), FrPack());
}

TEST_F(DownloadTest, ReleasingARunningDownloadCancelsItAndLeavesNoFile) {
  auto op = Assets::DownloadDependenciesAsync("dino");
  // Two of the four frames, so the release falls in the middle of the fetch.
  rt.StepFrames(2);
  Assets::Release(op);
  EXPECT_EQ(op->Status(), AsyncOperationStatus::Failed);
  // Goes past the frame in which the fetch would have ended, so a late write of the pack would be
  // noticed.
  rt.StepFrames(5);
  EXPECT_FALSE(std::filesystem::exists(Cached("packs/world/dino.pack")));
}

TEST_F(DownloadTest, TheShippedCatalogueMatchesTheContentServersPacks) {
  // The authored catalogue of the repository against the stand-in server's folder.
  Assets::SetCatalogPath(std::string(SAFARI_CONTENT_DIR) + "/assets/catalog.json");
  const std::string serverRoot = std::string(SAFARI_CONTENT_DIR) + "/server";
  auto served = std::make_shared<InProcessPackFetcher>(1);
  served->ServeFolder(kServer, serverRoot);
  Assets::SetPackFetcher(served);
  for (const char* key : {"fr", "en", "zh-Hans", "dino", "dinocinq"}) {
    // Read before the download, because it falls to 0 once the packs are cached.
    std::int64_t size = SizeOf(key);
    auto op = Assets::DownloadDependenciesAsync(key);
    ASSERT_TRUE(rt.RunUntil([&] { return op->IsDone(); }, 20)) << key;
    ASSERT_TRUE(op->Succeeded()) << key << ": " << op->Error();
    EXPECT_EQ(op->TotalBytes(), size) << key;
    EXPECT_EQ(SizeOf(key), 0) << key;
  }
  const std::string frPack = serverRoot + "/packs/lang/fr.pack";
  EXPECT_EQ(testsupport::ReadFile(Cached("packs/lang/fr.pack")), testsupport::ReadFile(frPack));
  // Built by tools/content_packs with the size and digest the catalogue carries.
  const AssetCatalog shipped = AssetCatalog::Load(std::string(SAFARI_CONTENT_DIR) + "/assets/catalog.json");
  for (const PackInfo& pack : shipped.Packs()) {
    const std::string file = serverRoot + "/" + pack.file;
    // file_size throws if the file is missing, so a catalogue entry without its pack on the server
    // fails the test too.
    EXPECT_EQ(static_cast<std::int64_t>(std::filesystem::file_size(file)), pack.size) << pack.name;
    // An unreadable file gives "" instead of a digest. A readable one has a digest of 64 digits,
    // so each shipped pack must declare its own.
    EXPECT_EQ(Sha256::OfFile(file).value_or(""), pack.sha256) << pack.name;
  }
}

TEST_F(DownloadTest, APackWhoseDigestDiffersIsDiscardedAndReportedAsFailed) {
  const std::string frUrl = std::string(kServer) + "/packs/lang/fr.pack";
  // Set up by hand, because the catalogue written by Install carries no digests.
  Assets::Reset();
  WriteCatalog(R"({"packs": {"fr": {"file": "packs/lang/fr.pack", "size": 1000, "sha256": ")" +
               Sha256::OfBytes(FrPack()) + R"(", "keys": ["fr"]}}})");
  fetcher = std::make_shared<InProcessPackFetcher>(2);
  Assets::SetPackFetcher(fetcher);
  Assets::SetContentServerUrl(std::string(kServer) + "/");

  // The catalogue's size, other bytes.
  std::string other = FrPack();
  // One byte changed in the filler after the 13-byte head. The length stays 1000, so the size
  // check passes and only the digest can tell.
  other[500] = 'X';
  fetcher->Serve(frUrl, other);
  LogCapture log;
  auto op = Assets::DownloadDependenciesAsync("fr");
  ASSERT_TRUE(rt.RunUntil([&] { return op->IsDone(); }, 20));
  EXPECT_EQ(op->Status(), AsyncOperationStatus::Failed);
  EXPECT_NE(op->Error().find("SHA-256 " + Sha256::OfBytes(other) + " instead of " + Sha256::OfBytes(FrPack())),
            std::string::npos)
      << op->Error();
  EXPECT_TRUE(log.Contains("Erreur: téléchargement du contenu fr"));
  EXPECT_FALSE(std::filesystem::exists(Cached("packs/lang/fr.pack")));
  EXPECT_EQ(SizeOf("fr"), 1000);

  // The same registry and fetcher, now with the right body: a rejected pack must not block a later
  // attempt.
  fetcher->Serve(frUrl, FrPack());
  op = Assets::DownloadDependenciesAsync("fr");
  ASSERT_TRUE(rt.RunUntil([&] { return op->IsDone(); }, 20));
  EXPECT_TRUE(op->Succeeded()) << op->Error();
  EXPECT_EQ(SizeOf("fr"), 0);
}

TEST_F(DownloadTest, OddThingsInThePlaceOfTheCacheAreKeptAsideAndThePackIsDownloaded) {
  namespace fs = std::filesystem;
  struct Case {
    const char* name;
    const char* place;  // under "asset-packs/", empty for the folder itself
    // Both what is put in the way and what must be found again afterwards under the ".bad" name.
    fs::file_type kind;
  };
  for (const Case c : {Case{"a folder at the pack", "packs/lang/fr.pack", fs::file_type::directory},
                       Case{"a FIFO at the pack", "packs/lang/fr.pack", fs::file_type::fifo},
                       Case{"a link at the pack", "packs/lang/fr.pack", fs::file_type::symlink},
                       Case{"a FIFO at its folder", "packs/lang", fs::file_type::fifo},
                       Case{"a file at its folder", "packs", fs::file_type::regular},
                       Case{"a link to nowhere at the cache", "", fs::file_type::symlink}}) {
    SCOPED_TRACE(c.name);
    // Also clears the ".bad" leftovers of the case before. remove_all deletes a link itself and
    // does not follow it.
    fs::remove_all(Data() / "asset-packs");
    // Cached("") would end in a slash. Its parent would then be the cache folder itself, which the
    // next line would create, and ".bad" would land inside it.
    const fs::path place = *c.place ? Cached(c.place) : Data() / "asset-packs";
    fs::create_directories(place.parent_path());
    if (c.kind == fs::file_type::directory) {
      // A folder with content cannot be deleted by a plain remove.
      fs::create_directories(place / "inside");
    } else if (c.kind == fs::file_type::fifo) {
      // Opening a FIFO to read blocks until a writer comes, so code that opened it without looking
      // at its type first would hang the test.
      ASSERT_EQ(::mkfifo(place.c_str(), 0644), 0);
    } else if (c.kind == fs::file_type::regular) {
      testsupport::WriteFile(place, "not a folder");
    } else {
      // A link to a copy of the right size outside the cache, or to nothing at all.
      testsupport::WriteFile(Data() / "elsewhere.pack", FrPack());
      // The linked copy has the right size and bytes, so a check that followed the link would take
      // it for a cached pack and give 0 below.
      fs::create_symlink(*c.place ? Data() / "elsewhere.pack" : Data() / "nowhere", place);
    }
    Install();
    EXPECT_EQ(SizeOf("fr"), 1000);
    auto op = Assets::DownloadDependenciesAsync("fr");
    rt.RunUntil([&] { return op->IsDone(); }, 20);
    ASSERT_TRUE(op->Succeeded()) << op->Error();
    // symlink_status does not follow links, so this accepts only a real file at the pack's place.
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(Cached("packs/lang/fr.pack"))));
    EXPECT_EQ(testsupport::ReadFile(Cached("packs/lang/fr.pack")), FrPack());
    // The suffix goes on the thing that was in the way, not on the pack: a FIFO at "packs/lang"
    // ends up as "packs/lang.bad".
    EXPECT_EQ(fs::symlink_status(place.string() + ".bad").type(), c.kind);
    EXPECT_EQ(SizeOf("fr"), 0);
  }
}
