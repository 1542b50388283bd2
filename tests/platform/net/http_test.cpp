// plat::Http: one client per runtime, polled by the frame loop; and HttpPackFetcher, through
// which the asset system downloads content packs from the local content server.

#include "platform/net/http.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

#include "platform/assets/assets.h"
#include "platform/assets/sha256.h"
#include "platform/net/http_pack_fetcher.h"
#include "platform/runtime/log.h"
#include "tests/platform/assets/asset_fixture.h"
#include "tests/platform/net/net_test_helpers.h"
#include "tests/support/content_server_process.h"

namespace {

namespace fs = std::filesystem;

// Steps frames, waiting on the client's sockets in between (not a sleep), until done holds.
template <class Done>
bool StepUntil(plat::Runtime& rt, Done done) {
  const auto guard = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (!done() && std::chrono::steady_clock::now() < guard) {
    plat::Http::Client()->WaitForActivity(20);
    rt.Step(1.0 / 60.0);
  }
  return done();
}

class HttpTest : public testsupport::AssetFixture {
 protected:
  static void SetUpTestSuite() { _server = new testsupport::ContentServerProcess(); }
  static void TearDownTestSuite() {
    delete _server;
    _server = nullptr;
  }
  void SetUp() override {
    AssetFixture::SetUp();
    ASSERT_TRUE(_server->Ok()) << "the content server did not start";
  }

  static testsupport::ContentServerProcess* _server;
};

testsupport::ContentServerProcess* HttpTest::_server = nullptr;

TEST_F(HttpTest, EachRuntimeHasOneClientThatItsFramesPoll) {
  plat::HttpClient* client = plat::Http::Client();
  ASSERT_NE(client, nullptr);
  EXPECT_EQ(plat::Http::Client(), client);

  auto request = client->Get(_server->Url("/dl/packs/catalog.json"));
  ASSERT_TRUE(StepUntil(rt, [&] { return request->IsDone(); }));  // only the frames poll
  EXPECT_TRUE(request->Succeeded()) << request->ErrorText();
  EXPECT_EQ(client->ActiveCount(), 0);

  {
    plat::Runtime other;
    plat::HttpClient* second = plat::Http::Client();
    EXPECT_NE(second, nullptr);
    EXPECT_NE(second, client);
  }
  EXPECT_EQ(plat::Http::Client(), client);
}

TEST(HttpWithoutRuntimeTest, ThereIsNoClientWithoutARuntime) {
  plat::LogCapture log;
  EXPECT_EQ(plat::Http::Client(), nullptr);
  EXPECT_TRUE(log.Contains("no runtime"));
}

TEST_F(HttpTest, ContentPacksDownloadFromTheServerAndAMissingPackLeavesNothing) {
  const fs::path packs = fs::path(SAFARI_CONTENT_DIR) / "server" / "packs";
  const std::string fr = testsupport::ReadFile(packs / "lang" / "fr.pack");
  ASSERT_FALSE(fr.empty());
  WriteCatalog(R"({"packs": {
    "fr": {"file": "packs/lang/fr.pack", "size": )" + std::to_string(fr.size()) + R"(, "keys": ["fr"]},
    "xx": {"file": "packs/lang/xx.pack", "size": 10, "keys": ["xx"]}}})");
  plat::Assets::SetContentServerUrl(_server->Url("/dl/"));
  plat::Assets::SetPackFetcher(std::make_shared<plat::HttpPackFetcher>());

  auto download = plat::Assets::DownloadDependenciesAsync("fr");
  ASSERT_TRUE(StepUntil(rt, [&] { return download->IsDone(); }));
  EXPECT_TRUE(download->Succeeded()) << download->Error();
  EXPECT_EQ(testsupport::ReadFile(Data() / "asset-packs" / "packs" / "lang" / "fr.pack"), fr);

  auto missing = plat::Assets::DownloadDependenciesAsync("xx");
  ASSERT_TRUE(StepUntil(rt, [&] { return missing->IsDone(); }));
  EXPECT_FALSE(missing->Succeeded());
  EXPECT_NE(missing->Error().find("404"), std::string::npos) << missing->Error();
  EXPECT_FALSE(fs::exists(Data() / "asset-packs" / "packs" / "lang" / "xx.pack"));
  EXPECT_FALSE(fs::exists(Data() / "asset-packs" / "packs" / "lang" / "xx.pack.tmp"));
}

// A content server of its own, serving the packs written below its root.
class HostilePackTest : public testsupport::AssetFixture {
 protected:
  fs::path ServerRoot() const { return dir.Path() / "server"; }
  fs::path Cached() const { return Data() / "asset-packs" / "packs" / "lang" / "fr.pack"; }
  // The catalogue announces a 45,229-byte French pack with the digest of `expected`.
  void Announce(const std::string& expected) {
    WriteCatalog(R"({"packs": {"fr": {"file": "packs/lang/fr.pack", "size": 45229, "sha256": ")" +
                 plat::Sha256::OfBytes(expected) + R"(", "keys": ["fr"]}}})");
  }
  std::unique_ptr<testsupport::ContentServerProcess> Serve(const std::string& pack) {
    Write(ServerRoot() / "packs" / "lang" / "fr.pack", pack);
    auto server = std::make_unique<testsupport::ContentServerProcess>(
        std::vector<std::string>{"--root", ServerRoot().string()});
    plat::Assets::SetContentServerUrl(server->Url("/dl/"));
    return server;
  }
};

TEST_F(HostilePackTest, APackLargerThanTheCataloguesSizeIsRefusedBeforeItFillsTheDisk) {
  const std::string pack(45229, 'p');
  Announce(pack);
  auto server = Serve(std::string(16 << 20, 'Z'));
  ASSERT_TRUE(server->Ok());
  plat::Assets::SetPackFetcher(std::make_shared<plat::HttpPackFetcher>());
  auto download = plat::Assets::DownloadDependenciesAsync("fr");
  ASSERT_TRUE(StepUntil(rt, [&] { return download->IsDone(); }));
  EXPECT_FALSE(download->Succeeded());
  EXPECT_NE(download->Error().find("larger than 45229 bytes"), std::string::npos) << download->Error();
  for (const char* suffix : {"", ".tmp", ".download", ".download.tmp"})
    EXPECT_FALSE(fs::exists(Cached().string() + suffix)) << suffix;
}

TEST_F(HostilePackTest, APackOfTheWrongDigestNeverReachesTheCacheEvenIfTheGameStopsAfterItsTransfer) {
  const std::string pack(45229, 'p');
  std::string other = pack;
  other[20000] = 'X';
  Announce(pack);
  auto server = Serve(other);
  ASSERT_TRUE(server->Ok());
  // A client of the test's own: the transfer runs to its end while the download is not polled,
  // the way a game killed right after the last byte leaves things.
  plat::HttpClient client;
  plat::Assets::SetPackFetcher(std::make_shared<plat::HttpPackFetcher>(&client));
  auto download = plat::Assets::DownloadDependenciesAsync("fr");
  rt.Step(1.0 / 60.0);
  ASSERT_EQ(client.ActiveCount(), 1);
  ASSERT_TRUE(nettest::PollUntil(client, [&] { return client.ActiveCount() == 0; }));
  EXPECT_FALSE(fs::exists(Cached())) << "an unchecked pack is in the cache";

  // Once polled, the download reports the digest and keeps nothing.
  ASSERT_TRUE(StepUntil(rt, [&] {
    client.WaitForActivity(20);
    client.Poll();
    return download->IsDone();
  }));
  EXPECT_FALSE(download->Succeeded());
  EXPECT_NE(download->Error().find("SHA-256 " + plat::Sha256::OfBytes(other) + " instead of " +
                                   plat::Sha256::OfBytes(pack)),
            std::string::npos)
      << download->Error();
  EXPECT_FALSE(fs::exists(Cached()));
  EXPECT_FALSE(fs::exists(Cached().string() + ".download"));

  // The right bytes go through and land in the cache.
  Write(ServerRoot() / "packs" / "lang" / "fr.pack", pack);
  auto again = plat::Assets::DownloadDependenciesAsync("fr");
  ASSERT_TRUE(StepUntil(rt, [&] {
    client.WaitForActivity(20);
    client.Poll();
    return again->IsDone();
  }));
  EXPECT_TRUE(again->Succeeded()) << again->Error();
  EXPECT_EQ(testsupport::ReadFile(Cached()), pack);
}

TEST_F(HostilePackTest, APackServerThatDripsIsCutByTheDownloadsMinimumRate) {
  Announce(std::string(45229, 'p'));
  testsupport::ContentServerProcess server({"--test-switches"});
  ASSERT_TRUE(server.Ok());
  // The pack's address lands in the query of a server that sends a byte every 200 ms.
  plat::Assets::SetContentServerUrl(server.Url("/dl/pack?test=drip&ms=200&count=10000&file="));
  plat::Assets::SetPackFetcher(std::make_shared<plat::HttpPackFetcher>());
  plat::Http::DownloadLimits().lowSpeedBytesPerSecond = 1000;
  plat::Http::DownloadLimits().lowSpeedSeconds = 1;
  auto download = plat::Assets::DownloadDependenciesAsync("fr");
  const bool done = StepUntil(rt, [&] { return download->IsDone(); });
  plat::Http::ResetLimits();
  ASSERT_TRUE(done);
  EXPECT_FALSE(download->Succeeded());
  // Cut by libcurl's rate limit, not by the download's own one-minute watch.
  EXPECT_NE(download->Error().find("too slow"), std::string::npos) << download->Error();
  EXPECT_FALSE(fs::exists(Cached()));
}

}  // namespace
