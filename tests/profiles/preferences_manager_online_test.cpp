// The content-server side of PreferencesManager: the settings and their overrides, the address
// builder, and the online-parameters request against the local content server: the form it
// posts, what a good reply stores, and the failures that change nothing.

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/net/http.h"
#include "platform/runtime/device.h"
#include "platform/runtime/localization.h"
#include "platform/runtime/log.h"
#include "platform/runtime/object.h"
#include "platform/runtime/paths.h"
#include "platform/runtime/player_prefs.h"
#include "platform/runtime/random.h"
#include "platform/runtime/runtime.h"
#include "profiles/preferences_manager.h"
#include "services/statistics_usage_manager.h"
#include "services/zub_ads_manager.h"
#include "tests/platform/net/net_test_helpers.h"
#include "tests/profiles/online_test_helpers.h"
#include "tests/support/content_server_process.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using Pairs = std::vector<std::pair<std::string, std::string>>;

// Checks the addresses PreferencesManager builds, the settings it takes from the environment, and
// the parameters request it sends to a local content server. PreferencesOnlineTest redirects
// process-wide state in SetUp and puts it back in TearDown; ParamsOnlineTest adds one server
// process shared by its tests. RunCheckParamsOnline runs the request as a routine on a component
// and steps frames until it ends, after which the tests read PlayerPrefs and the ad list. Tests of
// stored values seed both beforehand, so that a missing write shows as clearly as an unwanted one.
class Owner : public plat::Component {};

// The order matters to the seeding helpers, which give even positions 1 and odd ones 0: animal 1,
// dino 0, conte 1, pet 0.
const char* const kAvailabilityKeys[] = {"isGameAnimalAvailable", "isGameDinoAvailable", "isGameConteAvailable",
                                         "isGamePetAvailable"};

// Keeps the order and any repeated names, which a map would lose; the form test compares the order
// of the fields too.
Pairs AsPairs(const nlohmann::json& list) {
  Pairs pairs;
  for (const auto& pair : list) pairs.emplace_back(pair[0].get<std::string>(), pair[1].get<std::string>());
  return pairs;
}

std::string ValueOf(const Pairs& pairs, const std::string& name) {
  for (const auto& [key, value] : pairs)
    if (key == name) return value;
  // A marker instead of an empty string, so that a missing parameter differs from one sent without
  // a value.
  return "<absent>";
}

class PreferencesOnlineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // TearDown restores these by position, so the order here and the indexes 0 to 3 there must
    // change together.
    _saved = {PreferencesManager::domainURL, PreferencesManager::localDomainURL, PreferencesManager::pathURL,
              PreferencesManager::mailTo};
    _savedData = plat::Paths::PersistentDataPath();
    plat::Paths::SetPersistentDataPath(_dir.Str());
    // The store is pointed at a file in the temporary directory before DeleteAll, so the clearing
    // applies to that file.
    plat::PlayerPrefs::SetStoragePath((_dir.Path() / "prefs.json").string());
    plat::PlayerPrefs::DeleteAll();
    SetDevice(false);
    plat::Localization::Configure({{"en", "English"}, {"fr", "Français"}, {"zh-Hans", "中文"}});
    plat::Localization::SetSelectedLocale("fr");
    // The statistics form reaches the request through the sink the app installs.
    PreferencesManagerBase::SetUsageStatistics(StatisticsUsageManager::PreferenceStoreSink());
    PreferencesManagerBase::SetCrossPromotion(ZubAdsManager::PreferenceStoreSink());
  }
  void TearDown() override {
    PreferencesManager::domainURL = _saved[0];
    PreferencesManager::localDomainURL = _saved[1];
    PreferencesManager::pathURL = _saved[2];
    PreferencesManager::mailTo = _saved[3];
    plat::PlayerPrefs::DeleteAll();
    plat::Paths::SetPersistentDataPath(_savedData);
    plat::Device::Reset();
    plat::Localization::Reset();
    // Undoes the short time limits set by the failure test, which would otherwise carry over to
    // later requests in the process.
    plat::Http::ResetLimits();
    StatisticsUsageManager::SetStatsWorldsProvider(nullptr);
    PreferencesManagerBase::SetUsageStatistics(nullptr);
    PreferencesManagerBase::SetCrossPromotion(nullptr);
  }

  static void SetDevice(bool debug) {
    // Starts from the current device information, so only the build kind and the package id
    // change.
    plat::DeviceInfo device = plat::Device::Info();
    device.isDebugBuild = debug;
    device.applicationIdentifier = "com.orvane.brisko2dino";
    plat::Device::Set(device);
  }

  testsupport::TempDir _dir;
  // Built with the fixture, before SetUp runs, and destroyed after TearDown, so the services are
  // there for both. As it is declared after _dir, it also goes before the directory does.
  plat::Runtime _rt;

 private:
  std::vector<std::string> _saved;
  std::string _savedData;
};

// ---- addresses and settings ----------------------------------------------------------------

TEST_F(PreferencesOnlineTest, AddressesCarryTheAppLanguagePlatformAndStore) {
  PreferencesManager::domainURL = "https://content.example.test";
  PreferencesManager::localDomainURL = "http://dev.example.test/orvane";
  PreferencesManager::pathURL = "/brisko2dino/";
  const std::string tail = "&package=com.orvane.brisko2dino&lang=fr&pf=android&store=googleplay";
  struct Case {
    bool debug;
    std::string page;
    std::string expected;
  };
  // The common parameters start with "&". A page that already has a query takes them directly,
  // while "index.html" first gets a "?", which gives "index.html?&package=". A debug build
  // switches to the development domain and adds "&isDebug=1" at the end.
  const std::vector<Case> cases = {
      {false, "url.php?action=urlnews", "https://content.example.test/brisko2dino/url.php?action=urlnews" + tail},
      {false, "url.php?action=urlstorebygame&dest=pet",
       "https://content.example.test/brisko2dino/url.php?action=urlstorebygame&dest=pet" + tail},
      {false, "index.html", "https://content.example.test/brisko2dino/index.html?" + tail},
      {true, "url.php?action=urlnews", "http://dev.example.test/orvane/brisko2dino/url.php?action=urlnews" + tail + "&isDebug=1"},
      {true, "index.html", "http://dev.example.test/orvane/brisko2dino/index.html?" + tail + "&isDebug=1"},
  };
  for (const Case& c : cases) {
    SetDevice(c.debug);
    EXPECT_EQ(PreferencesManagerBase::BuildDynamicURL(c.page), c.expected) << c.page << (c.debug ? " (debug)" : "");
  }
  // The last case left the device in debug mode, which would select the other domain for the
  // checks below.
  SetDevice(false);
  EXPECT_EQ(PreferencesManagerBase::GetContentServerRoot(), "https://content.example.test/brisko2dino/");
  plat::Localization::SetSelectedLocale("zh-Hans");
  // The closing "&" in the searched text shows that the whole locale code was sent, not cut at
  // "zh".
  EXPECT_NE(PreferencesManagerBase::BuildDynamicURL("url.php?action=urlnews").find("&lang=zh-Hans&"), std::string::npos);
}

TEST_F(PreferencesOnlineTest, ServerSettingsTakeOverridesFromTheEnvironment) {
  struct Case {
    const char* variable;
    const char* value;
    std::string* setting;
    std::string expected;  // empty: the value is refused and the setting kept
  };
  const std::vector<Case> cases = {
      {"SAFARI_CONTENT_SERVER_URL", "http://127.0.0.1:8123/", &PreferencesManager::domainURL, "http://127.0.0.1:8123"},
      {"SAFARI_CONTENT_SERVER_URL", "ftp://127.0.0.1", &PreferencesManager::domainURL, ""},
      {"SAFARI_CONTENT_SERVER_URL", "https://", &PreferencesManager::domainURL, ""},
      {"SAFARI_DEV_CONTENT_SERVER_URL", "http://127.0.0.1:9/dev", &PreferencesManager::localDomainURL,
       "http://127.0.0.1:9/dev"},
      {"SAFARI_CONTENT_SERVER_PATH", "dl", &PreferencesManager::pathURL, "/dl/"},
      {"SAFARI_CONTENT_SERVER_PATH", "/a/b/", &PreferencesManager::pathURL, "/a/b/"},
      {"SAFARI_SUPPORT_MAIL", "help@example.test", &PreferencesManager::mailTo, "help@example.test"},
      {"SAFARI_SUPPORT_MAIL", "nobody", &PreferencesManager::mailTo, ""},
  };
  for (const Case& c : cases) {
    // Taken anew for each case: it is the expected value when the override is refused, and it is
    // put back at the end so that cases do not build on each other.
    const std::string before = *c.setting;
    plat::LogCapture log;
    ::setenv(c.variable, c.value, 1);
    PreferencesManager::LoadServerSettings();
    ::unsetenv(c.variable);
    EXPECT_EQ(*c.setting, c.expected.empty() ? before : c.expected) << c.variable << "=" << c.value;
    // The variable's name must appear in the log exactly when its value is refused; an accepted
    // override is not mentioned.
    EXPECT_EQ(log.Contains(c.variable), c.expected.empty()) << c.variable << "=" << c.value;
    *c.setting = before;
  }
  // Nothing set: nothing changes.
  const std::string domain = PreferencesManager::domainURL;
  PreferencesManager::LoadServerSettings();
  EXPECT_EQ(PreferencesManager::domainURL, domain);
}

TEST_F(PreferencesOnlineTest, EveryRequestDrawsItsOwnNocacheNumber) {
  std::set<int> drawn;
  for (int i = 0; i < 40; ++i) {
    plat::Random::InitState(7);  // the game's seeded source starting afresh has no say
    const std::string url = PreferencesManager::GetParamsOnlineURL();
    const std::string marker = "params.php?action=getParams&nocache=";
    const size_t at = url.find(marker);
    ASSERT_NE(at, std::string::npos) << url;
    // atoi stops at the first character that is not a digit, so whatever follows the number in the
    // address does no harm.
    const int n = std::atoi(url.c_str() + at + marker.size());
    EXPECT_GE(n, 1);
    EXPECT_LE(n, 999);
    drawn.insert(n);
  }
  // Asks only for more than one distinct value. In 40 even draws from 999 numbers a repeat is more
  // likely than not, so requiring them all to differ would fail at random.
  EXPECT_GT(drawn.size(), 1u);
}

// ---- the request against the local server -----------------------------------------------------

class ParamsOnlineTest : public PreferencesOnlineTest {
 protected:
  // Starting a process for each test would be slow, so one serves the whole suite. The switches it
  // is started with let a request choose a faulty answer.
  static void SetUpTestSuite() { _server = new testsupport::ContentServerProcess({"--test-switches"}); }
  static void TearDownTestSuite() {
    delete _server;
    _server = nullptr;
  }
  void SetUp() override {
    // The base set-up has to come first: it records the original domain and path, which UseServer
    // then overwrites. The other way round, TearDown would restore the test server's address.
    PreferencesOnlineTest::SetUp();
    ASSERT_TRUE(_server->Ok()) << "the content server did not start";
    UseServer(*_server, "/dl/");
  }

  static void UseServer(const testsupport::ContentServerProcess& server, const std::string& path) {
    // Setting domainURL is enough because SetDevice(false) in the base set-up keeps the
    // development domain out of use.
    PreferencesManager::domainURL = server.BaseUrl();
    PreferencesManager::pathURL = path;
  }

  // Values left by an earlier run.
  static void SeedEarlierValues() {
    // The two news numbers differ, so a change to either, or a copy of one into the other, can be
    // seen.
    plat::PlayerPrefs::SetInt("idNews", 7);
    plat::PlayerPrefs::SetInt("lastIdNews", 6);
    for (int i = 0; i < 4; ++i) plat::PlayerPrefs::SetInt(kAvailabilityKeys[i], i % 2 == 0 ? 1 : 0);
    ZubAdsParamsOnLine ad;
    ad.adsID = 42;
    ZubAdsManager::Instance()->SetZubAdsFromParamsOnLine({ad});
  }
  static void ExpectEarlierValues(const std::string& what) {
    // The fallback of -1 is never a seeded value, so a key that was deleted fails the check too.
    EXPECT_EQ(plat::PlayerPrefs::GetInt("idNews", -1), 7) << what;
    EXPECT_EQ(plat::PlayerPrefs::GetInt("lastIdNews", -1), 6) << what;
    for (int i = 0; i < 4; ++i)
      EXPECT_EQ(plat::PlayerPrefs::GetInt(kAvailabilityKeys[i], -1), i % 2 == 0 ? 1 : 0) << what << " " << kAvailabilityKeys[i];
    const auto& ads = ZubAdsManager::Instance()->GetZubAds();
    // Stops this helper before ads[0] is read from an empty list. It does not end the calling
    // test.
    ASSERT_EQ(ads.size(), 1u) << what;
    EXPECT_EQ(ads[0].adsID, 42) << what;
  }

  // Run on a component of the test: the store's own start-up is not part of these cases.
  void RunCheckParamsOnline() {
    auto* owner = plat::Object::Create("start-up")->AddComponent<Owner>();
    // The handle is what tells when the request is over, since the routine only advances while
    // frames are stepped.
    plat::RoutineHandle handle = owner->StartRoutine(PreferencesManager::CheckParamsOnline());
    // A failure here leaves only this helper; the calling test goes on to its own checks. It means
    // that the routine was still running when StepUntil gave up.
    ASSERT_TRUE(onlinetest::StepUntil(_rt, [&] { return !handle.IsRunning(); }));
  }

  static testsupport::ContentServerProcess* _server;
};

testsupport::ContentServerProcess* ParamsOnlineTest::_server = nullptr;

TEST_F(ParamsOnlineTest, TheFormCarriesTheCountersOfEachWorldInTableOrderThenTheInstallId) {
  // Twenty digits, too large for a 64-bit integer, so the id has to travel as text to arrive
  // unchanged.
  plat::PlayerPrefs::SetString("UniqueAppID", "63871234567890123442");
  auto table = std::make_shared<WorldTable<StatsWorld>>();
  // dinodeux is put in before dino, so the expected indexes, 0 for dinodeux and 1 for dino, show
  // that the form follows the table's own order. The six numbers of a world all reach the form, in
  // the order given here, which is why they mostly differ.
  table->Set(GameWorldID::dinodeux, StatsWorld{3, 1, 0, 12, 2, 1});
  table->Set(GameWorldID::dino, StatsWorld{5, 4, 2, 30, 6, 3});
  struct Case {
    const char* what;
    WorldTablePtr<StatsWorld> table;
    Pairs fields;
  };
  const std::vector<Case> cases = {
      {"no world played", nullptr, {{"userid", "63871234567890123442"}}},
      {"two worlds",
       table,
       {{"world[0]", "dinodeux"},
        {"numberOfStartedGames[0]", "3"},
        {"numberOfFinishedGames[0]", "1"},
        {"numberOfFreeGames[0]", "0"},
        {"numberOfFoundAnimals[0]", "12"},
        {"numberOfFoundQuiz[0]", "2"},
        {"numberOfFoundVideos[0]", "1"},
        {"world[1]", "dino"},
        {"numberOfStartedGames[1]", "5"},
        {"numberOfFinishedGames[1]", "4"},
        {"numberOfFreeGames[1]", "2"},
        {"numberOfFoundAnimals[1]", "30"},
        {"numberOfFoundQuiz[1]", "6"},
        {"numberOfFoundVideos[1]", "3"},
        {"userid", "63871234567890123442"}}},
  };
  plat::HttpClient client;
  for (const Case& c : cases) {
    // The lambda holds its own shared pointer to the table, so it stays valid after this pass of
    // the loop and until TearDown removes the provider.
    StatisticsUsageManager::SetStatsWorldsProvider([t = c.table] { return t; });
    // The server's echo switch answers with what arrived, in order.
    auto request = client.PostForm(PreferencesManager::GetParamsOnlineURL() + "&test=echo",
                                   PreferencesManager::GetParamsOnlineForm());
    ASSERT_TRUE(nettest::PollUntilDone(client, *request)) << c.what;
    ASSERT_TRUE(request->Succeeded()) << c.what << ": " << request->ErrorText();
    // With exceptions turned off, text that is not JSON gives a discarded value, which the
    // is_object check then reports together with the text.
    const nlohmann::json echo = nlohmann::json::parse(request->Text(), nullptr, false);
    ASSERT_TRUE(echo.is_object()) << request->Text();
    EXPECT_EQ(echo["method"], "POST") << c.what;
    EXPECT_EQ(echo["path"], "/dl/params.php") << c.what;
    EXPECT_EQ(AsPairs(echo["fields"]), c.fields) << c.what;
    const Pairs query = AsPairs(echo["query"]);
    EXPECT_EQ(ValueOf(query, "action"), "getParams");
    EXPECT_EQ(ValueOf(query, "package"), "com.orvane.brisko2dino");
    EXPECT_EQ(ValueOf(query, "lang"), "fr");
    EXPECT_EQ(ValueOf(query, "pf"), "android");
    EXPECT_EQ(ValueOf(query, "store"), "googleplay");
    EXPECT_EQ(ValueOf(query, "isDebug"), "<absent>");
  }
}

TEST_F(ParamsOnlineTest, AGoodReplyStoresTheNewsTheEditionsAndTheAdList) {
  SeedEarlierValues();
  plat::LogCapture log;
  RunCheckParamsOnline();
  EXPECT_FALSE(log.Contains("CheckParamsOnline error"));
  // content/server/params.json
  EXPECT_EQ(plat::PlayerPrefs::GetInt("idNews", -1), 2);
  EXPECT_EQ(plat::PlayerPrefs::GetInt("lastIdNews", -1), 6);  // the badge shows until the page is seen
  // The seeded values were 1, 0, 1, 0 for animal, dino, conte and pet. Expecting 1, 1, 0, 1 means
  // that three of the four must really have been written, in both directions.
  EXPECT_EQ(plat::PlayerPrefs::GetInt("isGameAnimalAvailable", -1), 1);
  EXPECT_EQ(plat::PlayerPrefs::GetInt("isGameDinoAvailable", -1), 1);
  EXPECT_EQ(plat::PlayerPrefs::GetInt("isGameConteAvailable", -1), 0);
  EXPECT_EQ(plat::PlayerPrefs::GetInt("isGamePetAvailable", -1), 1);
  EXPECT_TRUE(PreferencesManager::isGamesAvailableOnStore(GameID::pet));
  EXPECT_FALSE(PreferencesManager::isGamesAvailableOnStore(GameID::conte));
  const auto& ads = ZubAdsManager::Instance()->GetZubAds();
  // The reply's list replaces the seeded one: ad 42 is gone, not joined by two more.
  ASSERT_EQ(ads.size(), 2u);
  EXPECT_EQ(ads[0].adsID, 1);
  EXPECT_EQ(ads[0].adsType, ZubAdsParamsOnLineType::HTML);
  EXPECT_EQ(ads[0].adsUrl, _server->BaseUrl() + "/pages/ad_animal.html");
  EXPECT_EQ(ads[0].adsClickUrl, _server->BaseUrl() + "/url.php?action=urlstorebygame&dest=animal");
  EXPECT_EQ(ads[0].adsPosInQueue, -1);
  EXPECT_EQ(ads[0].adsBackgroundColor, "12,80,40");
  EXPECT_EQ(ads[0].adsCloseTimer, 10);
  EXPECT_EQ(ads[1].adsID, 2);
  EXPECT_EQ(ads[1].adsPosInQueue, 3);
  EXPECT_EQ(ads[1].adsCloseTimer, 30);
}

TEST_F(ParamsOnlineTest, NoNewsClearsTheLastShownNewsAndAReplyWithoutAdsEmptiesTheList) {
  testsupport::TempDir root;
  // The reply leaves out three of the editions and the ad list, to show what absence does to
  // values stored earlier.
  testsupport::WriteFile(root.Path() / "params.json", R"({"idNews": 0, "isGameDinoAvailable": 1})");
  // A second server with its own root, because the shared one answers with the regular parameters.
  // It is local to the test and ends with it.
  testsupport::ContentServerProcess server({"--root", root.Str()});
  ASSERT_TRUE(server.Ok());
  UseServer(server, "/dl/");
  SeedEarlierValues();
  RunCheckParamsOnline();
  EXPECT_EQ(plat::PlayerPrefs::GetInt("idNews", -1), 0);
  // An idNews of 0 also sets lastIdNews back from 6 to 0, whereas the reply with real news, in the
  // test above, leaves it at 6.
  EXPECT_EQ(plat::PlayerPrefs::GetInt("lastIdNews", -1), 0);
  // Seeded as 1 and missing from the reply, so it is overwritten with the default of 0. In an
  // accepted reply, a missing field does not keep the stored value.
  EXPECT_EQ(plat::PlayerPrefs::GetInt("isGameAnimalAvailable", -1), 0);
  EXPECT_EQ(plat::PlayerPrefs::GetInt("isGameDinoAvailable", -1), 1);
  EXPECT_TRUE(ZubAdsManager::Instance()->GetZubAds().empty());
}

TEST_F(ParamsOnlineTest, FailuresLogAndLeaveEveryValueAsItWas) {
  struct Case {
    const char* what;
    std::string domain;  // empty: the test server
    // Appended to the package id: the address is not escaped, so this drives the server's
    // test switches through the real request.
    std::string serverSwitch;
    std::string reply;  // not empty: applied as the reply without a request
    std::string logged;
    std::string notLogged;
  };
  // The cases fail at different stages: the status line, the JSON text, the connection, the time
  // limit and the field types. Each must log the common error prefix and store nothing.
  const std::vector<Case> cases = {
      {"HTTP 500", "", "&test=500", "", "CheckParamsOnline error: HTTP/1.1 500 Internal Server Error", ""},
      {"malformed JSON", "", "&test=malformed", "", "CheckParamsOnline error: the reply could not be read", ""},
      {"refused connection", "http://127.0.0.1:" + std::to_string(nettest::ClosedPort()), "", "",
       "CheckParamsOnline error: ", ""},
      // Without the time limit the server would answer 503 after 8 s.
      {"stalled server", "", "&test=stall&ms=8000", "", "CheckParamsOnline error: ", "503"},
      {"wrong field type", "", "", R"({"idNews": "3", "isGameDinoAvailable": 0, "zubAds": []})",
       "\"idNews\" should be an integer", ""},
      {"wrong type in an ad", "", "", R"({"idNews": 3, "zubAds": [{"adsID": 1, "adsCloseTimer": "10"}]})",
       "adsCloseTimer", ""},
  };
  // Both limits lie well below the 8000 ms the stalled server waits, so the client gives up first.
  // The 503 must then be missing from the log, which proves that the limit ended the request and
  // not the server's late answer.
  plat::Http::RequestLimits().stallTimeoutMs = 500;
  plat::Http::RequestLimits().totalTimeoutMs = 1500;
  for (const Case& c : cases) {
    // Seeded again for each case, so values changed by one failure cannot spoil the check of the
    // next.
    SeedEarlierValues();
    PreferencesManager::domainURL = c.domain.empty() ? _server->BaseUrl() : c.domain;
    plat::DeviceInfo device = plat::Device::Info();
    // With "&test=500" the address contains "&package=com.orvane.brisko2dino&test=500&lang=fr", so
    // the server sees a parameter of its own after the package.
    device.applicationIdentifier = "com.orvane.brisko2dino" + c.serverSwitch;
    plat::Device::Set(device);
    plat::LogCapture log;
    if (c.reply.empty()) {
      RunCheckParamsOnline();
    } else {
      // Type errors are given straight to the function that applies a reply, so no server has to
      // produce them; the error prefix must be the same as for a real request.
      EXPECT_FALSE(PreferencesManager::ApplyParamsOnline(c.reply)) << c.what;
      EXPECT_TRUE(log.Contains("CheckParamsOnline error: ")) << c.what;
    }
    EXPECT_TRUE(log.Contains(c.logged)) << c.what;
    if (!c.notLogged.empty()) {
      EXPECT_FALSE(log.Contains(c.notLogged)) << c.what;
    }
    // Run after every case, whichever way it failed, since an unchanged store is the one result
    // they share.
    ExpectEarlierValues(c.what);
  }
}

}  // namespace
