/*
 * Gives the caller a view of an HttpTransfer that the client shares. The getters read the transfer
 * directly, and the owner pointer set here lets the client reach the request for its callback
 * until the destructor clears it.
 */
#include "platform/net/http_request.h"

#include "platform/net/http_client.h"
#include "platform/net/http_transfer.h"

namespace plat {

HttpRequest::HttpRequest(std::shared_ptr<detail::HttpTransfer> transfer) : _transfer(std::move(transfer)) {
  _transfer->owner = this;
}

HttpRequest::~HttpRequest() {
  _transfer->owner = nullptr;
  _transfer->onDone = nullptr;
  // A finished transfer has already left the client, and a null client means that it has shut down
  // or let go; neither needs cancelling.
  if (!_transfer->done && _transfer->client) _transfer->client->Cancel(*_transfer);
}

bool HttpRequest::IsDone() const { return _transfer->done; }
// Both tests matter: error is None while a transfer runs, and a failed start sets error before
// done.
bool HttpRequest::Succeeded() const { return _transfer->done && _transfer->error == HttpError::None; }
HttpError HttpRequest::Error() const { return _transfer->error; }
const std::string& HttpRequest::ErrorText() const { return _transfer->errorText; }
long HttpRequest::StatusCode() const { return _transfer->status; }
float HttpRequest::Progress() const { return _transfer->Progress(); }
long long HttpRequest::BytesReceived() const { return _transfer->bytesReceived; }
long long HttpRequest::BytesExpected() const { return _transfer->bytesExpected; }
const std::string& HttpRequest::Text() const { return _transfer->body; }
const std::string& HttpRequest::Method() const { return _transfer->method; }
const std::string& HttpRequest::Url() const { return _transfer->url; }

void HttpRequest::OnDone(std::function<void(const HttpRequest&)> callback) {
  _transfer->onDone = std::move(callback);
}

}  // namespace plat
