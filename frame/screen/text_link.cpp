/*
 * Finds the link under a tap and raises its address on the channel fetched in Awake; nothing is
 * opened here.
 */
#include "frame/screen/text_link.h"

#include "frame/core/so_manager.h"
#include "platform/runtime/log.h"
#include "platform/runtime/object.h"
#include "platform/ui/text_label.h"

void TextLink::Awake() {
  _OnAskParentalControlForUrl = SOManager::Channel<StringGameEvent>("OnAskParentalControlForUrl");
}

void TextLink::Start() {
  m_textLabel = GetObject().GetComponent<plat::TextLabel>();
  if (!m_textLabel) plat::Log::Error("TextLink: no text on " + GetObject().Name());
}

void TextLink::OnPointerClick(const plat::PointerEvent& eventData) {
  if (!m_textLabel) return;
  const std::string linkId = m_textLabel->LinkAt(eventData.position);
  // Tested before _url is considered, so a tap on plain text sends nothing even when _url is set.
  if (linkId.empty()) return;
  // The tapped link's own id: a text with several links opens each one's address.
  const std::string& address = _url.empty() ? linkId : _url;
  if (_OnAskParentalControlForUrl) _OnAskParentalControlForUrl->Raise(address);
}
