#pragma once
// DesktopWebView: the web view of the desktop, on WebKitGTK: a full-screen window over the
// game's, pumped once a frame from the frame loop, with the page's messages received through
// window.webkit.messageHandlers.safari.postMessage({...}).
// Depends on WebKitGTK 4.1 and GTK 3 (in the .cpp only) and the web view interface.
//
// The page is kept in: an ephemeral web context (no cache, cookie or storage on disk), every
// navigation outside the loaded page's origin refused (a tapped link goes to onOutwardLink),
// no pop-up, no download. Only the top frame has the "safari" handler: a script of ours, in a
// script world of its own that the page cannot reach, passes on what the page's top frame
// posts, with that frame's origin; sub-frames have no handler at all.

#include <memory>
#include <string>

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
  void ReportOutwardLink(const std::string& url) { LeaveBy(url); }

 private:
  DesktopWebView();
  std::unique_ptr<Widgets> _widgets;
};

}  // namespace plat
