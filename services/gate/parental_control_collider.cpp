/*
 * Turns a tap into a request to the parental gate: a chosen address goes out as text on one
 * channel, a bare destination as its number on another.
 */
#include "services/gate/parental_control_collider.h"

#include "frame/core/so_manager.h"
#include "services/gate/goto_url_collider.h"

void ParentalControlCollider::Awake() {
  _OnAskParentalControl = SOManager::Channel<IntGameEvent>("OnAskParentalControl");
  _OnAskParentalControlForUrl = SOManager::Channel<StringGameEvent>("OnAskParentalControlForUrl");
}

void ParentalControlCollider::OnClicked() {
  if (_parentalControlDestination != ParentalControlDestination::Url) {
    if (_OnAskParentalControl) _OnAskParentalControl->Raise(static_cast<int>(_parentalControlDestination));
    return;
  }
  // With neither an address nor translations the number 13 goes out, and passing the gate then
  // opens nothing.
  if (_parentalControlDestinationUrl.empty() && _urlsTranslated.empty()) {
    if (_OnAskParentalControl) _OnAskParentalControl->Raise(static_cast<int>(ParentalControlDestination::Url));
    return;
  }
  const std::string url =
      GotoUrlCollider::ChooseUrl(_parentalControlDestinationUrl, _isAutomaticUrl, _urlsTranslated);
  // Translations may be listed yet give no address; the tap then asks nothing.
  if (url.empty()) return;
  if (_OnAskParentalControlForUrl) _OnAskParentalControlForUrl->Raise(url);
}
