/*
 * Shows the news page in a web view and turns what the page sends back into requests to the
 * parental gate, opening no address itself. Start hooks the callbacks and loads the page, Update
 * polls the view, and OnDestroy unhooks them. A page that loaded marks the news as seen; messages
 * are taken from the content server's origin only, and outward links go to the gate as addresses.
 */
#include "services/messages/web_view_manager.h"

#include "frame/core/so_manager.h"
#include "platform/runtime/log.h"
#include "platform/runtime/object.h"
#include "profiles/preferences_manager_base.h"
#include "services/gate/parental_control_destination.h"
#include "services/services_layout.h"

void WebViewManager::Awake() {
  _OnAskForRate = SOManager::Channel<BoolGameEvent>("OnAskForRate");
  _OnAskParentalControl = SOManager::Channel<IntGameEvent>("OnAskParentalControl");
  _OnAskParentalControlForUrl = SOManager::Channel<StringGameEvent>("OnAskParentalControlForUrl");
}

void WebViewManager::Start() {
  if (!_webView) return;
  const plat::Ref<WebViewManager> self = RefAs<WebViewManager>();
  // Hooked before Load, so no result is missed. Each callback goes through a Ref, and one that
  // arrives when the manager is gone does nothing.
  _webView->onPageFinished = [self](int statusCode, const std::string& url) {
    if (WebViewManager* m = self.Get()) m->OnPageFinished(statusCode, url);
  };
  _webView->onMessage = [self](const plat::WebViewMessage& message) {
    if (WebViewManager* m = self.Get()) m->OnMessage(message);
  };
  _webView->onOutwardLink = [self](const std::string& url) {
    if (WebViewManager* m = self.Get()) m->OnOutwardLink(url);
  };
  _webView->SetBackgroundAlpha(0);
  _webView->Load(PreferencesManagerBase::BuildDynamicURL(kNewsPage));
  _webView->Show();
}

void WebViewManager::Update() {
  if (_webView) _webView->Poll();
}

void WebViewManager::OnDestroy() {
  if (!_webView) return;
  // Unhooked before Hide, so nothing that hiding may trigger comes back to a manager being
  // destroyed.
  _webView->onPageFinished = nullptr;
  _webView->onMessage = nullptr;
  _webView->onOutwardLink = nullptr;
  _webView->Hide();
}

std::string WebViewManager::ContentServerOrigin() {
  return plat::WebView::OriginOf(PreferencesManagerBase::BuildDynamicURL(kNewsPage));
}

void WebViewManager::OnPageFinished(int statusCode, const std::string& url) {
  // The waiting sign goes whatever the status. Below, 200 to 299 counts as loaded; a 404 leaves
  // the stored news id as it was.
  if (_loadingGO) _loadingGO->SetActive(false);
  // Only a page that really loaded counts as the news seen.
  if (statusCode < 200 || statusCode >= 300) {
    plat::Log::Warning("Attention: page des nouveautés non chargée (" + std::to_string(statusCode) + ") : " + url);
    return;
  }
  PreferencesManagerBase::SetLastIdNews(PreferencesManagerBase::GetIdNews());
}

void WebViewManager::OnMessage(const plat::WebViewMessage& message) {
  if (message.args.empty()) return;
  // An empty origin is refused by itself, because it would equal a server origin that also came
  // out empty.
  if (message.origin.empty() || message.origin != ContentServerOrigin()) {
    plat::Log::Warning("Attention: message d'une page refusé, origine " +
                       (message.origin.empty() ? std::string("inconnue") : message.origin));
    return;
  }
  // An address wins over "rate" in the same message, and an empty address ends the handling too.
  if (const auto url = message.args.find("url"); url != message.args.end()) {
    if (url->second.empty()) return;
    plat::Log::Info("url = " + url->second);
    if (_OnAskParentalControlForUrl) _OnAskParentalControlForUrl->Raise(url->second);
    return;
  }
  if (message.args.count("rate") != 0 && _OnAskParentalControl)
    _OnAskParentalControl->Raise(static_cast<int>(ParentalControlDestination::Rating));
}

void WebViewManager::OnOutwardLink(const std::string& url) {
  plat::Log::Info("url = " + url);
  if (_OnAskParentalControlForUrl) _OnAskParentalControlForUrl->Raise(url);
}

void WebViewManager::Close() {
  // Hides the page at once; destroying the object then leads to OnDestroy, which unhooks the
  // callbacks.
  if (_webView) _webView->Hide();
  plat::Object::Destroy(&GetObject());
}

WebViewManager* WebViewManager::Build() {
  using namespace services_layout;
  plat::Object* root = plat::Object::Create("NewsPage");
  MakeCanvas(root, kPopupCanvasOrder - 10);
  Panel(root, "NewsFond", {0, 0}, {0, 0}, 0, 0, 0, 0.5f, true);
  plat::Object* loading = &Label(root, "NewsLoading", "...", {0, 0}, {400, 200}, 96)->GetObject();
  WebViewManager* manager = root->AddComponent<WebViewManager>();
  manager->_webView = plat::WebViews::Create();
  manager->_loadingGO = loading;
  const plat::Ref<WebViewManager> self = manager->RefAs<WebViewManager>();
  IconButton(root, "NewsBtClose", "bt_close", {900, 650}, {120, 120}, [self] {
    if (WebViewManager* m = self.Get()) m->Close();
  });
  return manager;
}
