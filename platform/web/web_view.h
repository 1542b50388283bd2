#pragma once
// WebView: an embedded web view that shows one page over the whole screen, reports when the
// page has finished loading (with its HTTP status) and passes on the page's messages as
// key/value arguments. Depends on the standard library; the backends (headless over HTTP,
// desktop over WebKitGTK) implement it and WebViews picks the one of the run.
//
// A page sends a message as a flat JSON object, {"url": "..."} or {"rate": "1"}; every value
// arrives as text. Each message carries the origin of the page that sent it; only the page
// itself (the top frame) speaks, never a frame inside it.
//
// A page stays within the origin of the address given to Load: it cannot navigate anywhere
// else, open pop-ups or start downloads, and keeps no data once the view is gone. A link the
// child taps towards another address is not followed but handed to onOutwardLink, which the
// caller sends through the parental gate.

#include <functional>
#include <map>
#include <memory>
#include <string>

namespace plat {

struct WebViewMessage {
  // "scheme://host[:port]" of the page that sent it, in lower case.
  std::string origin;
  std::map<std::string, std::string> args;

  // The arguments of a flat JSON object (strings, numbers and booleans as text; anything
  // else is left out); none when the text is not a JSON object.
  static std::map<std::string, std::string> ArgsFromJson(const std::string& text);
};

class WebView {
 public:
  virtual ~WebView() = default;

  // Starts loading the page; the previous one is dropped.
  virtual void Load(const std::string& url) = 0;
  // Shown at once over the whole screen (no fade, no slide), no edge bounce.
  virtual void Show() = 0;
  virtual void Hide() = 0;
  // Background colour behind the page, alpha 0 for fully transparent.
  virtual void SetBackgroundAlpha(float alpha) = 0;
  // Advances the backend once a frame (events, transfers that are not polled elsewhere).
  virtual void Poll() {}

  bool IsVisible() const { return _isVisible; }
  const std::string& Url() const { return _url; }

  // The page has finished loading: its HTTP status, 0 when no answer came (unreachable,
  // timed out, refused).
  std::function<void(int statusCode, const std::string& url)> onPageFinished;
  std::function<void(const WebViewMessage& message)> onMessage;
  // A web address (http or https) of a link the child tapped that leaves the page's origin.
  std::function<void(const std::string& url)> onOutwardLink;

  // "scheme://host[:port]" of an address, in lower case, without the scheme's own port (80 for
  // http, 443 for https); "" when it has no host.
  static std::string OriginOf(const std::string& url);

 protected:
  void Deliver(const WebViewMessage& message) {
    if (onMessage) onMessage(message);
  }
  void Finished(int statusCode) {
    if (onPageFinished) onPageFinished(statusCode, _url);
  }
  void LeaveBy(const std::string& url) {
    if (onOutwardLink) onOutwardLink(url);
  }

  bool _isVisible = false;
  std::string _url;
};

// Which backend the run uses: the headless one unless the application installs another.
class WebViews {
 public:
  using Factory = std::function<std::unique_ptr<WebView>()>;
  static std::unique_ptr<WebView> Create();
  // nullptr: back to the headless backend.
  static void SetFactory(Factory factory);
};

}  // namespace plat
