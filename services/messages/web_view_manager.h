#pragma once
// WebViewManager: the news page: the content server's news page in the embedded web view, a
// spinner until it has loaded, and the news marked as read once it loaded with success.
// Depends on the platform's web view, the event channels (the page's messages go through the
// parental gate) and the preference store (the address, the news ids).
//
// Messages are taken only from pages of the content server's origin: "url" with an address
// asks the gate for it (the outside opener then applies its scheme allow-list), "rate" asks
// the gate for the rating. A link the child taps out of the content server's origin is not
// followed by the view: it asks the gate for that address, like "url".

#include <memory>
#include <string>

#include "frame/core/game_event.h"
#include "platform/runtime/component.h"
#include "platform/web/web_view.h"

class WebViewManager : public plat::Component {
 public:
  // ---- authored fields ----
  std::unique_ptr<plat::WebView> _webView;
  plat::Object* _loadingGO = nullptr;

  static constexpr const char* kNewsPage = "url.php?action=urlnews";

  void OnPageFinished(int statusCode, const std::string& url);
  void OnMessage(const plat::WebViewMessage& message);
  void OnOutwardLink(const std::string& url);
  // Bound to the page's close button: the view goes and the page's object with it.
  void Close();

  // "scheme://host[:port]" of the content server's pages.
  static std::string ContentServerOrigin();

  // A news page over the current scene, with a web view of the run's backend.
  static WebViewManager* Build();

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  std::shared_ptr<BoolGameEvent> _OnAskForRate;
  std::shared_ptr<IntGameEvent> _OnAskParentalControl;
  std::shared_ptr<StringGameEvent> _OnAskParentalControlForUrl;
};
