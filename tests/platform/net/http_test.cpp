// plat::Http: one client per runtime, polled by the frame loop; and HttpPackFetcher, through
// which the asset system downloads content packs from the local content server.

#include "platform/net/http.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

#include "platform/assets/assets.h"
#include "platform/net/http_pack_fetcher.h"
#include "platform/runtime/log.h"
#include "tests/platform/assets/asset_fixture.h"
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

}  // namespace
