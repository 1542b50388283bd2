#pragma once
// DesktopWebView: the web view of the desktop, on WebKitGTK: a full-screen window over the
// game's, pumped once a frame from the frame loop, with the page's messages received through
// the script message handler "safari" (window.webkit.messageHandlers.safari.postMessage({...})).
// Depends on WebKitGTK 4.1 and GTK 3 (in the .cpp only) and the web view interface.

#include <memory>

#include "platform/web/web_view.h"

namespace plat {

class DesktopWebView : public WebView {
 public:
  // nullptr (logged) when GTK cannot start, for instance without a display.
  static std::unique_ptr<WebView> Create();
  ~DesktopWebView() override;

  void Load(const std::string& url) override;
  void Show() override;
  void Hide() override;
  void SetBackgroundAlpha(float alpha) override;
  void Poll() override;

  // The GTK side: its widgets, and the calls its signal handlers make.
  struct Widgets;
  void ReportFinished(int statusCode) { Finished(statusCode); }
  void ReportMessage(const WebViewMessage& message) { Deliver(message); }

 private:
  DesktopWebView();
  std::unique_ptr<Widgets> _widgets;
};

}  // namespace plat
