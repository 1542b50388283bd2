#pragma once
// ParentalControlCollider: a tap-able object that asks the parental gate for its destination,
// or, for Url, for its chosen address (GotoUrlCollider::ChooseUrl). Depends on the event
// channels and the address choice.

#include <memory>
#include <string>
#include <vector>

#include "frame/core/game_event.h"
#include "frame/screen/store_and_language_entries.h"
#include "platform/runtime/component.h"
#include "services/gate/parental_control_destination.h"

class ParentalControlCollider : public plat::Component {
 public:
  ParentalControlDestination _parentalControlDestination = ParentalControlDestination::Website;
  std::string _parentalControlDestinationUrl;
  bool _isAutomaticUrl = false;
  std::vector<StringByLanguageCode> _urlsTranslated;

  void OnClicked();

 protected:
  void Awake() override;

 private:
  std::shared_ptr<IntGameEvent> _OnAskParentalControl;
  std::shared_ptr<StringGameEvent> _OnAskParentalControlForUrl;
};
