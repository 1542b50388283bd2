#pragma once
// TextLink: turns a tap on a link inside its text into a request to the parental gate.
// Depends on the interface's TextLabel (its links), PointerHandler (the tap) and SOManager
// (the string channel "OnAskParentalControlForUrl").
//
// A tap sends the authored _url when there is one, else the id of the link under the finger;
// a tap beside every link sends nothing.

#include <memory>
#include <string>

#include "frame/core/game_event.h"
#include "platform/runtime/component.h"
#include "platform/ui/pointer_handler.h"

namespace plat {
class TextLabel;
}

class TextLink : public plat::Component, public plat::PointerHandler {
 public:
  // An address sent for every link of the text; empty: each link's own id.
  std::string _url;
  plat::TextLabel* m_textLabel = nullptr;
  std::shared_ptr<StringGameEvent> _OnAskParentalControlForUrl;

  void OnPointerClick(const plat::PointerEvent& eventData) override;

 protected:
  void Awake() override;
  void Start() override;
};
