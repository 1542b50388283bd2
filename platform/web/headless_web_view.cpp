/*
 * Loads a page as a single HTTP request whose completion handler stores the body and reports the
 * status. The address set by the last load decides the origin given to injected messages. It also
 * decides whether a tapped link loads here, goes outward or is refused.
 */
#include "platform/web/headless_web_view.h"

#include "platform/net/http.h"
#include "platform/runtime/log.h"

namespace plat {

void HeadlessWebView::Load(const std::string& url) {
  // IsLoading() reads this pointer, so clearing it first also leaves the view not loading when
  // there is no client.
  _request.reset();
  _text.clear();
  _url = url;
  HttpClient* client = Http::Client();
  if (client == nullptr) {
    Log::Error("Erreur: HeadlessWebView: pas de client HTTP pour " + url);
    Finished(0);
    return;
  }
  _request = client->Get(url, Http::RequestLimits());
  _request->OnDone([this](const HttpRequest& request) {
    // A connection failure has no status; a protocol error keeps the server's.
    const int status = request.IsConnectionError() ? 0 : static_cast<int>(request.StatusCode());
    if (request.Succeeded()) _text = request.Text();
    if (!request.Succeeded())
      Log::Warning("Attention: page non chargée " + _url + " : " +
                   (request.ErrorText().empty() ? HttpErrorName(request.Error()) : request.ErrorText()));
    // The request ends here; releasing it after the call keeps the reference valid.
    std::unique_ptr<HttpRequest> done = std::move(_request);
    // _request is already empty here, so a Load() made during this call keeps its new request.
    Finished(status);
  });
}

void HeadlessWebView::InjectMessage(std::map<std::string, std::string> args) {
  InjectMessageFrom(OriginOf(_url), std::move(args));
}

void HeadlessWebView::InjectMessageFrom(const std::string& origin, std::map<std::string, std::string> args) {
  WebViewMessage message;
  message.origin = origin;
  message.args = std::move(args);
  Deliver(message);
}

void HeadlessWebView::TapLink(const std::string& url) {
  const std::string origin = OriginOf(url);
  // Without the empty check, two addresses that have no host would compare as the same origin.
  if (!origin.empty() && origin == OriginOf(_url)) {
    Load(url);
    return;
  }
  if (origin.rfind("http://", 0) == 0 || origin.rfind("https://", 0) == 0) {
    LeaveBy(url);
    return;
  }
  Log::Warning("Attention: navigation refusée : " + url);
}

}  // namespace plat
