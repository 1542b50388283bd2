// The news page against the local content server: read only after a page that loaded (200),
// not after a 404 or an unreachable server; the page's messages accepted from the content
// server's origin (through the gate) and refused from any other; tapped links that leave the
// content server go through the gate.

#include "services/messages/web_view_manager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frame/core/so_manager.h"
#include "platform/runtime/log.h"
#include "platform/runtime/player_prefs.h"
#include "platform/web/headless_web_view.h"
#include "services/gate/parental_control_destination.h"
#include "tests/profiles/online_test_helpers.h"
#include "tests/profiles/preferences_testing.h"
#include "tests/support/content_server_process.h"
#include "tests/support/temp_dir.h"

namespace {

class WebViewManagerTest : public prefstest::PreferencesTest {
 protected:
  static void SetUpTestSuite() {
    _server = new testsupport::ContentServerProcess();
    // A server whose url.php knows no page: the news page answers 404.
    _emptyRoot = new testsupport::TempDir();
    testsupport::WriteFile(_emptyRoot->Path() / "urls.json", "{\"pages\": {}, \"stores\": {}}");
    _emptyServer = new testsupport::ContentServerProcess({"--root", _emptyRoot->Str()});
  }
  static void TearDownTestSuite() {
    delete _server;
    delete _emptyServer;
    delete _emptyRoot;
  }
  void SetUp() override {
    PreferencesTest::SetUp();
    ASSERT_TRUE(_server->Ok() && _emptyServer->Ok());
    store = Launch();
    ASSERT_NE(store, nullptr);
    PreferencesManager::SetIdNews(5);
    PreferencesManager::SetLastIdNews(2);
    SOManager::Channel<StringGameEvent>("OnAskParentalControlForUrl")->AddHandler(this, "probe", [this](const std::string& u) {
      asked.push_back(u);
    });
    SOManager::Channel<IntGameEvent>("OnAskParentalControl")->AddHandler(this, "probe", [this](int d) {
      asked.push_back(std::to_string(d));
    });
  }
  void TearDown() override {
    SOManager::Channel<StringGameEvent>("OnAskParentalControlForUrl")->RemoveHandler(this, "probe");
    SOManager::Channel<IntGameEvent>("OnAskParentalControl")->RemoveHandler(this, "probe");
    PreferencesTest::TearDown();
  }

  // The news page opened against the server at `base`, run until its page has finished.
  WebViewManager* OpenNews(const std::string& base) {
    // A debug build asks the development server.
    PreferencesManager::domainURL = base;
    PreferencesManager::localDomainURL = base;
    WebViewManager* page = WebViewManager::Build();
    view = dynamic_cast<plat::HeadlessWebView*>(page->_webView.get());
    EXPECT_NE(view, nullptr);
    Rt().StepFrames(1);
    EXPECT_TRUE(view->IsVisible());
    EXPECT_EQ(view->BackgroundAlpha(), 0.0f);
    EXPECT_TRUE(onlinetest::StepUntil(Rt(), [this] { return !view->IsLoading(); }));
    Rt().StepFrames(1);
    return page;
  }

  static testsupport::ContentServerProcess* _server;
  static testsupport::ContentServerProcess* _emptyServer;
  static testsupport::TempDir* _emptyRoot;
  PreferencesManager* store = nullptr;
  plat::HeadlessWebView* view = nullptr;
  std::vector<std::string> asked;
};

testsupport::ContentServerProcess* WebViewManagerTest::_server = nullptr;
testsupport::ContentServerProcess* WebViewManagerTest::_emptyServer = nullptr;
testsupport::TempDir* WebViewManagerTest::_emptyRoot = nullptr;

TEST_F(WebViewManagerTest, TheNewsIsReadOnlyAfterItsPageLoaded) {
  struct Case {
    const char* what;
    std::string base;
    bool isRead;
  };
  const std::vector<Case> cases = {
      {"404", _emptyServer->BaseUrl(), false},
      {"unreachable", "http://127.0.0.1:9", false},
      {"200", _server->BaseUrl(), true},
  };
  for (const Case& c : cases) {
    plat::LogCapture log;
    WebViewManager* page = OpenNews(c.base);
    // The spinner goes whatever the outcome.
    EXPECT_FALSE(page->_loadingGO->ActiveSelf()) << c.what;
    EXPECT_EQ(PreferencesManager::GetLastIdNews(), c.isRead ? 5 : 2) << c.what;
    EXPECT_EQ(log.Contains("page des nouveautés non chargée"), !c.isRead) << c.what;
    if (c.isRead) {
      EXPECT_NE(view->Text().find("News"), std::string::npos);
    }
    page->Close();
    Rt().StepFrames(1);
  }
}

TEST_F(WebViewManagerTest, MessagesAreTakenOnlyFromTheContentServersPages) {
  OpenNews(_server->BaseUrl());
  view->InjectMessage({{"url", "https://www.orvane.com/shop"}});
  view->InjectMessage({{"url", ""}});
  view->InjectMessage({{"rate", "1"}});
  view->InjectMessage({});
  EXPECT_EQ(asked, (std::vector<std::string>{"https://www.orvane.com/shop",
                                             std::to_string(static_cast<int>(ParentalControlDestination::Rating))}));
  asked.clear();
  plat::LogCapture log;
  for (const std::string& origin : {std::string("https://evil.example"), std::string("http://127.0.0.1:1"), std::string()})
    view->InjectMessageFrom(origin, {{"url", "https://evil.example/"}, {"rate", "1"}});
  EXPECT_TRUE(asked.empty());
  EXPECT_EQ(log.Count("message d'une page refusé"), 3);
}

// A link the child taps out of the content server's origin asks the gate for its address; one
// within the origin is followed by the view and asks nothing; one that is no web address is
// refused.
TEST_F(WebViewManagerTest, TappedLinksOutOfTheContentServerGoThroughTheGate) {
  OpenNews(_server->BaseUrl());
  view->TapLink("https://www.orvane.com/shop?from=news");
  EXPECT_EQ(asked, std::vector<std::string>{"https://www.orvane.com/shop?from=news"});
  asked.clear();
  plat::LogCapture log;
  view->TapLink("file:///etc/passwd");
  EXPECT_TRUE(log.Contains("navigation refusée : file:///etc/passwd"));
  view->TapLink(_server->Url("/pages/help.html"));
  EXPECT_TRUE(view->IsLoading());
  EXPECT_EQ(view->Url(), _server->Url("/pages/help.html"));
  EXPECT_TRUE(asked.empty());
}

TEST(WebViewTest, OriginsAndMessageArguments) {
  struct Case {
    std::string url;
    std::string origin;
  };
  const std::vector<Case> cases = {
      {"http://127.0.0.1:8080/brisko2dino/url.php?action=urlnews", "http://127.0.0.1:8080"},
      {"HTTPS://WWW.Orvane.com", "https://www.orvane.com"},
      {"https://user@www.orvane.com/x", "https://www.orvane.com"},
      {"https://www.orvane.com@evil.example/x", "https://evil.example"},
      {"http://127.0.0.1:80/news", "http://127.0.0.1"},
      {"https://www.orvane.com:443", "https://www.orvane.com"},
      {"https://www.orvane.com:4430/", "https://www.orvane.com:4430"},
      {"http://[::1]:8080/", "http://[::1]:8080"},
      {"mailto:a@b.c", ""},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(plat::WebView::OriginOf(c.url), c.origin) << c.url;
  EXPECT_EQ(plat::WebViewMessage::ArgsFromJson(R"({"url":"https://x.y/","rate":1,"close":true,"n":null})"),
            (std::map<std::string, std::string>{{"url", "https://x.y/"}, {"rate", "1"}, {"close", "true"}}));
  EXPECT_TRUE(plat::WebViewMessage::ArgsFromJson("url=x").empty());
  EXPECT_TRUE(plat::WebViewMessage::ArgsFromJson("[1]").empty());
}

}  // namespace
