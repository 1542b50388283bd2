#pragma once
// TextLink: turns a tap on a link inside its text into a request to the parental gate.
// Depends on the interface's TextLabel (its links), PointerHandler (the tap) and SOManager
// (the string channel "OnAskParentalControlForUrl").
//
// With no authored _url, the first tapped link's id becomes the address and is kept, so every
// later tap sends that address whichever link is tapped.

#include <memory>
#include <string>

#include "frame/game_event.h"
#include "platform/runtime/component.h"
#include "platform/ui/pointer_handler.h"

namespace plat {
class TextLabel;
}

class TextLink : public plat::Component, public plat::PointerHandler {
 public:
  std::string _url;
  plat::TextLabel* m_textLabel = nullptr;
  std::shared_ptr<StringGameEvent> _OnAskParentalControlForUrl;

  void OnPointerClick(const plat::PointerEvent& eventData) override;

 protected:
  void Awake() override;
  void Start() override;
};
