// DesktopWebView on a display: a page of the local content server finishes with its status,
// an unreachable one with 0, and a page's message arrives with the page's origin. Skipped
// without a display (run it under xvfb-run).

#include "platform/webkit/desktop_web_view.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/content_server_process.h"
#include "tests/support/temp_dir.h"

namespace {

// Pumps the view until `done` or a guard of 30 s (a broken test must not hang).
template <class Done>
bool PumpUntil(plat::WebView& view, Done done) {
  const auto guard = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (!done() && std::chrono::steady_clock::now() < guard) view.Poll();
  return done();
}

TEST(DesktopWebViewTest, PagesFinishWithTheirStatusAndMessagesCarryTheirOrigin) {
  const char* display = std::getenv("DISPLAY");
  if (display == nullptr || *display == '\0') GTEST_SKIP() << "no display";
  std::unique_ptr<plat::WebView> view = plat::DesktopWebView::Create();
  if (!view) GTEST_SKIP() << "GTK did not start";
  testsupport::ContentServerProcess server;
  ASSERT_TRUE(server.Ok());

  std::optional<int> status;
  view->onPageFinished = [&](int code, const std::string&) { status = code; };
  std::vector<plat::WebViewMessage> messages;
  view->onMessage = [&](const plat::WebViewMessage& m) { messages.push_back(m); };
  view->SetBackgroundAlpha(0);
  view->Show();

  struct Case {
    std::string url;
    int expected;
  };
  for (const Case& c : {Case{server.Url("/pages/news.html"), 200}, Case{server.Url("/pages/none.html"), 404},
                        Case{"http://127.0.0.1:9/", 0}}) {
    status.reset();
    view->Load(c.url);
    ASSERT_TRUE(PumpUntil(*view, [&] { return status.has_value(); })) << c.url;
    EXPECT_EQ(*status, c.expected) << c.url;
  }

  // A page that sends a message as it loads, served from a folder of its own.
  testsupport::TempDir root;
  std::filesystem::create_directories(root.Path() / "pages");
  testsupport::WriteFile(root.Path() / "pages" / "post.html",
                         "<html><body><script>window.webkit.messageHandlers.safari.postMessage("
                         "{url: 'https://www.orvane.com/', rate: 1})</script></body></html>");
  testsupport::ContentServerProcess pages({"--root", root.Str()});
  ASSERT_TRUE(pages.Ok());
  view->Load(pages.Url("/pages/post.html"));
  ASSERT_TRUE(PumpUntil(*view, [&] { return !messages.empty(); }));
  EXPECT_EQ(messages[0].origin, pages.BaseUrl());
  EXPECT_EQ(messages[0].args, (std::map<std::string, std::string>{{"url", "https://www.orvane.com/"}, {"rate", "1"}}));
  view->Hide();
}

}  // namespace
