// The local content server, exercised over real HTTP the way the game will talk to it.
#include <filesystem>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/net/http_client.h"
#include "platform/net/json_reader.h"
#include "platform/runtime/log.h"
#include "tests/platform/net/net_test_helpers.h"
#include "tests/support/content_server_process.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using nettest::PollUntilDone;

// The data folder in the source tree; the pack test compares served bytes with the files in it.
const fs::path kData = fs::path(SAFARI_CONTENT_DIR) / "server";

// The online-parameters reply as the game reads it.
struct Ad {
  int adsType = 0;
  std::string adsUrl;
  std::string adsClickUrl;
  int adsID = 0;
  int adsPosInQueue = -1;
  std::string adsBackgroundColor = "0,0,0";
  int adsCloseTimer = 30;
};

// The availability flags are integers because the reply carries them as 0 or 1, not as JSON
// booleans.
struct Params {
  int idNews = 0;
  int isGameAnimalAvailable = 0;
  int isGameDinoAvailable = 0;
  int isGameConteAvailable = 0;
  int isGamePetAvailable = 0;
  std::vector<Ad> zubAds;
};

// Handed to ReadList by ReadParams as the reader for one element of the ad list.
void ReadAd(plat::JsonReader& json, Ad& ad) {
  json.Read("adsType", ad.adsType);
  json.Read("adsUrl", ad.adsUrl);
  json.Read("adsClickUrl", ad.adsClickUrl);
  json.Read("adsID", ad.adsID);
  json.Read("adsPosInQueue", ad.adsPosInQueue);
  json.Read("adsBackgroundColor", ad.adsBackgroundColor);
  json.Read("adsCloseTimer", ad.adsCloseTimer);
}

// The mapping passed to JsonReader::MapOnto. The key texts are the contract with the server, so
// renaming a struct field is harmless while changing a key here breaks the reading.
void ReadParams(plat::JsonReader& json, Params& params) {
  json.Read("idNews", params.idNews);
  json.Read("isGameAnimalAvailable", params.isGameAnimalAvailable);
  json.Read("isGameDinoAvailable", params.isGameDinoAvailable);
  json.Read("isGameConteAvailable", params.isGameConteAvailable);
  json.Read("isGamePetAvailable", params.isGamePetAvailable);
  json.ReadList("zubAds", params.zubAds, ReadAd);
}

// Starting a server process is slow compared with a request, so the tests of this suite share one,
// started without arguments and so without test switches. Each test still gets its own client. A
// test that needs another data root or the switches starts a server of its own.
class ContentServerTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { _server = new testsupport::ContentServerProcess(); }
  static void TearDownTestSuite() {
    delete _server;
    _server = nullptr;
  }
  // A fatal failure in SetUp keeps the test body from running, so a server that did not start
  // gives this message and not a row of connection errors.
  void SetUp() override { ASSERT_TRUE(_server->Ok()) << "the content server did not start"; }

  // Runs a GET to its end and hands the request to the caller. It uses EXPECT because ASSERT needs
  // a function returning void; after a timeout the caller still receives the request and has to
  // check its outcome.
  std::unique_ptr<plat::HttpRequest> Fetch(const std::string& url) {
    auto request = _client.Get(url);
    EXPECT_TRUE(PollUntilDone(_client, *request)) << url;
    return request;
  }

  plat::HttpClient _client;
  static testsupport::ContentServerProcess* _server;
};

testsupport::ContentServerProcess* ContentServerTest::_server = nullptr;

// Uses a temporary root so that the data can hold what the real file should not: an absent flag, a
// flag and an ad address of the wrong type, and keys outside the agreed set at both levels.
TEST(ContentServerParamsTest, RepliesWithTheDataFileFieldsOnlyAndNothingFromTheRequest) {
  testsupport::TempDir root;
  testsupport::WriteFile(root.Path() / "params.json", R"({
    "idNews": 5, "isGameAnimalAvailable": 1, "isGameDinoAvailable": 0, "isGamePetAvailable": "yes",
    "secret": "not for clients",
    "zubAds": [{"adsType": 1, "adsUrl": "{server}/pages/ad.html", "adsID": 9, "adsPosInQueue": 2,
                "adsBackgroundColor": "1,2,3", "adsCloseTimer": 12, "extra": 1},
               {"adsID": 10, "adsClickUrl": false}]})");
  testsupport::ContentServerProcess server({"--root", root.Str()});
  ASSERT_TRUE(server.Ok());
  plat::HttpClient client;
  // The markup in userid is bait: the search for "script" at the end proves that no form value is
  // copied into the reply.
  const plat::FormFields form = {{"world[0]", "dino"}, {"numberOfStartedGames[0]", "2"}, {"userid", "<script>x"}};
  auto request = client.PostForm(server.Url("/games/dl/params.php?action=getParams&nocache=42"), form);
  ASSERT_TRUE(PollUntilDone(client, *request));
  ASSERT_TRUE(request->Succeeded()) << request->ErrorText();

  Params params;
  ASSERT_TRUE(plat::JsonReader::MapOnto(request->Text(), params, ReadParams, "online parameters"));
  EXPECT_EQ(params.idNews, 5);
  EXPECT_EQ(params.isGameAnimalAvailable, 1);
  EXPECT_EQ(params.isGameDinoAvailable, 0);
  EXPECT_EQ(params.isGameConteAvailable, 0);  // absent from the data: sent as 0
  EXPECT_EQ(params.isGamePetAvailable, 0);    // wrong type in the data: left out, 0
  ASSERT_EQ(params.zubAds.size(), 2u);
  EXPECT_EQ(params.zubAds[0].adsType, 1);
  // The data says {server}; the reply must carry this server's actual base address, which is known
  // only once it runs.
  EXPECT_EQ(params.zubAds[0].adsUrl, server.BaseUrl() + "/pages/ad.html");
  EXPECT_EQ(params.zubAds[0].adsID, 9);
  EXPECT_EQ(params.zubAds[0].adsPosInQueue, 2);
  EXPECT_EQ(params.zubAds[0].adsBackgroundColor, "1,2,3");
  EXPECT_EQ(params.zubAds[0].adsCloseTimer, 12);
  EXPECT_EQ(params.zubAds[1].adsID, 10);
  EXPECT_EQ(params.zubAds[1].adsClickUrl, "");  // the bad value never reaches the client

  // The reply is parsed a second time without the mapping, because ReadParams looks only at the
  // keys it knows and would not reveal a leaked one.
  const nlohmann::json reply = nlohmann::json::parse(request->Text());
  EXPECT_FALSE(reply.contains("secret"));
  EXPECT_FALSE(reply["zubAds"][0].contains("extra"));
  EXPECT_EQ(request->Text().find("script"), std::string::npos);
}

TEST_F(ContentServerTest, ParamsPageAnswersUnderAnyPathPrefix) {
  // The page is recognised by the end of its path, so the same server answers whatever folders the
  // game's address puts in front.
  for (const std::string prefix : {"", "/dl", "/games/dino/v2/dl"}) {
    auto request = _client.PostForm(_server->Url(prefix + "/params.php?action=getParams&nocache=7"), {{"userid", "u"}});
    ASSERT_TRUE(PollUntilDone(_client, *request));
    ASSERT_TRUE(request->Succeeded()) << prefix << ": " << request->ErrorText();
    Params params;
    EXPECT_TRUE(plat::JsonReader::MapOnto(request->Text(), params, ReadParams, "online parameters")) << prefix;
    EXPECT_FALSE(params.zubAds.empty()) << prefix;
  }
}

// A wrong action sent by POST gets exactly 400. A GET with the right action must fail too, but
// only as a protocol error, with no particular status required.
TEST_F(ContentServerTest, ParamsPageRefusesOtherActionsAndMethods) {
  auto otherAction = _client.PostForm(_server->Url("/dl/params.php?action=setParams"), {});
  auto get = _client.Get(_server->Url("/dl/params.php?action=getParams"));
  ASSERT_TRUE(PollUntilDone(_client, *otherAction));
  ASSERT_TRUE(PollUntilDone(_client, *get));
  EXPECT_EQ(otherAction->StatusCode(), 400);
  EXPECT_TRUE(get->IsProtocolError());
}

TEST_F(ContentServerTest, UrlPagesLeadToTheirPage) {
  struct Case {
    std::string query;
    std::string title;
  };
  const std::vector<Case> cases = {
      {"action=urlwebsite", "The studio's website"},
      {"action=urlnewsletter", "Newsletter"},
      {"action=urlhelppagewebsite", "Help"},
      {"action=urlfacebook", "Facebook page"},
      {"action=urlyoutube", "YouTube channel"},
      {"action=urltiktok", "TikTok"},
      {"action=urlnews", "News"},
      {"action=urlstorebygame&dest=animal", "Store: animals edition"},
      {"action=urlstorebygame&dest=pet", "Store: pets edition"},
  };
  // The page title identifies which page was finally delivered; a success status alone would also
  // pass for the wrong page.
  for (const Case& c : cases) {
    // With the fields the address builder appends.
    auto request = Fetch(_server->Url("/games/dl/url.php?" + c.query + "&package=app&lang=fr&pf=android&store=googleplay"));
    ASSERT_TRUE(request->Succeeded()) << c.query << ": " << request->ErrorText();
    EXPECT_NE(request->Text().find("<title>" + c.title + "</title>"), std::string::npos) << c.query;
  }
}

TEST_F(ContentServerTest, UnknownPagesAndUnsafeNamesAreRefused) {
  struct Case {
    std::string path;
    long status;
  };
  // In these paths %2F is an encoded slash and %2E an encoded dot, so they try to climb out of a
  // folder after decoding. A card book module with such characters is refused as a bad request,
  // 400, while a well-formed but unknown name is 404. The pack and page paths give 404 in both
  // situations.
  const std::vector<Case> cases = {
      {"/dl/url.php?action=nothing", 404},
      {"/dl/url.php?action=urlstorebygame&dest=marovek", 404},
      {"/dl/url.php?action=urlstorebygame", 404},
      {"/dl/url.php?action=getCardBook&module=..%2Fparams", 400},
      {"/dl/url.php?action=getCardBook&module=farm", 404},
      {"/dl/packs/lang/%2E%2E%2Fparams.pack", 404},
      {"/dl/packs/other/fr.pack", 404},
      {"/dl/pages/..%2Furls.html", 404},
  };
  for (const Case& c : cases) {
    auto request = Fetch(_server->Url(c.path));
    // The exact status is compared and not just the failure, so a 400 that turns into a 404 shows
    // up here.
    EXPECT_EQ(request->StatusCode(), c.status) << c.path;
    EXPECT_TRUE(request->IsProtocolError()) << c.path;
  }
}

TEST_F(ContentServerTest, CardBookComesInTheAskedLanguageOrTheWorldsDefault) {
  struct Case {
    std::string query;
    std::string file;
  };
  // An unknown language and a missing one both fall back to the file without a language suffix;
  // only a known one selects the suffixed book.
  const std::vector<Case> cases = {
      {"module=dino&lang=fr", "dino_cardBook_fr.pdf"},
      {"module=dino&lang=xx", "dino_cardBook.pdf"},
      {"module=dinodeux", "dinodeux_cardBook.pdf"},
  };
  // Serving its own data folder, the server hands out the books the build wrote.
  const fs::path books = fs::path(SAFARI_GENERATED_DIR) / "cardbooks";
  testsupport::TempDir dir;
  for (const Case& c : cases) {
    // The cases reuse one target path, so each download has to replace the book left by the case
    // before it.
    const fs::path target = dir.Path() / "book.pdf";
    auto request = _client.DownloadToFile(_server->Url("/dl/url.php?action=getCardBook&" + c.query), target.string());
    ASSERT_TRUE(PollUntilDone(_client, *request));
    ASSERT_TRUE(request->Succeeded()) << c.query << ": " << request->ErrorText();
    // Comparing whole files catches a book that is cut short or altered on the way as well as a
    // wrong choice of file.
    EXPECT_EQ(testsupport::ReadFile(target), testsupport::ReadFile(books / c.file)) << c.query;
  }
}

TEST_F(ContentServerTest, PacksAreServedPerLanguageAndPerWorldWithACatalogueOfSizes) {
  auto catalogue = Fetch(_server->Url("/dl/packs/catalog.json"));
  ASSERT_TRUE(catalogue->Succeeded()) << catalogue->ErrorText();
  // Parsing with exceptions off turns malformed text into a discarded value, so the next assertion
  // fails and prints the text instead of the test ending in an exception.
  const nlohmann::json sizes = nlohmann::json::parse(catalogue->Text(), nullptr, false);
  ASSERT_TRUE(sizes.is_object()) << catalogue->Text();
  for (const std::string kind : {"lang", "world"}) {
    ASSERT_TRUE(sizes[kind].is_object()) << kind;
    EXPECT_FALSE(sizes[kind].empty()) << kind;
  }
  // The catalogue has two levels, kind then name, and each entry holds a size in bytes. The loop
  // below reads it as sizes["lang"]["fr"], for example.
  EXPECT_TRUE(sizes["lang"].contains("zh-Hans"));
  EXPECT_TRUE(sizes["world"].contains("dino"));

  for (const auto& [kind, name] : std::vector<std::pair<std::string, std::string>>{{"lang", "fr"}, {"lang", "zh-Hans"},
                                                                                   {"world", "dinotrois"}}) {
    // The catalogue was fetched under /dl and the packs come from /games/dl, so the path prefix
    // must not matter here either.
    auto pack = Fetch(_server->Url("/games/dl/packs/" + kind + "/" + name + ".pack"));
    ASSERT_TRUE(pack->Succeeded()) << name << ": " << pack->ErrorText();
    EXPECT_EQ(pack->Text(), testsupport::ReadFile(kData / "packs" / kind / (name + ".pack"))) << name;
    // The announced size has to equal the bytes really delivered, otherwise a size shown or
    // checked before the download would be wrong.
    EXPECT_EQ(sizes[kind][name], pack->Text().size()) << name;
    EXPECT_FLOAT_EQ(pack->Progress(), 1.0f);
  }
}

TEST_F(ContentServerTest, TestSwitchesAreIgnoredUnlessTurnedOn) {
  // The shared server runs without --test-switches, so test=500 must be an ordinary ignored field.
  // The next test turns the switches on and sees one take effect.
  auto request = Fetch(_server->Url("/dl/url.php?action=urlnews&test=500"));
  EXPECT_TRUE(request->Succeeded()) << request->ErrorText();
}

TEST(ContentServerSwitchesTest, MalformedJsonFromTheServerChangesNothing) {
  testsupport::ContentServerProcess server({"--test-switches"});
  ASSERT_TRUE(server.Ok());
  plat::HttpClient client;
  auto request = client.PostForm(server.Url("/dl/params.php?action=getParams&test=malformed"), {{"userid", "u"}});
  ASSERT_TRUE(PollUntilDone(client, *request));
  ASSERT_TRUE(request->Succeeded()) << "the transfer itself works";
  // Capturing starts after the transfer, so the entry looked for below comes from the mapping.
  plat::LogCapture log;
  Params params;
  // 77 differs from the default 0, so the check below notices both a value taken from the broken
  // reply and a reset to the default.
  params.idNews = 77;
  EXPECT_FALSE(plat::JsonReader::MapOnto(request->Text(), params, ReadParams, "online parameters"));
  EXPECT_EQ(params.idNews, 77);
  EXPECT_TRUE(log.Contains("JSON online parameters: malformed text"));
}

}  // namespace
