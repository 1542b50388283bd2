#pragma once
// HeadlessWebView: the web view of runs without a display. It fetches the page over HTTP with
// the runtime's client (the limits of small requests), reports page-finished with the real
// status, and takes the messages a page would send from the caller (tests, the player).
// Depends on web_view.h and the HTTP client.

#include <map>
#include <memory>
#include <string>

#include "platform/net/http_request.h"
#include "platform/web/web_view.h"

namespace plat {

class HeadlessWebView : public WebView {
 public:
  void Load(const std::string& url) override;
  void Show() override { _isVisible = true; }
  void Hide() override { _isVisible = false; }
  void SetBackgroundAlpha(float alpha) override { _backgroundAlpha = alpha; }

  float BackgroundAlpha() const { return _backgroundAlpha; }
  bool IsLoading() const { return _request != nullptr; }
  // The body of the page last loaded ("" while loading or after a failure).
  const std::string& Text() const { return _text; }

  // A message as the loaded page would send it: its origin is the page's.
  void InjectMessage(std::map<std::string, std::string> args);
  // A message from a page of another origin (a link that left the content server).
  void InjectMessageFrom(const std::string& origin, std::map<std::string, std::string> args);
  // A link of the loaded page the child taps: followed within the page's origin, otherwise
  // handed to onOutwardLink when it is a web address, and refused (logged) when it is not.
  void TapLink(const std::string& url);

 private:
  std::unique_ptr<HttpRequest> _request;
  std::string _text;
  float _backgroundAlpha = 1;
};

}  // namespace plat
