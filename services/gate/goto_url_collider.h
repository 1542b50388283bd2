#pragma once
// GotoUrlCollider: a tap-able object that opens its address outside the app without the
// gate, and ChooseUrl, the address choice it shares with ParentalControlCollider: the
// translation of the selected locale, else the plain address; a content-server page is built
// into its full address. Depends on the preference store's address builder and the locale.

#include <string>
#include <vector>

#include "frame/screen/store_and_language_entries.h"
#include "platform/runtime/component.h"

class GotoUrlCollider : public plat::Component {
 public:
  std::string _destinationUrl;
  bool _isAutomaticUrl = false;  // the address is a page of the content server
  std::vector<StringByLanguageCode> _urlsTranslated;

  void OnClicked();

  // "" when neither the translations nor the plain address give one.
  static std::string ChooseUrl(const std::string& url, bool isAutomaticUrl,
                               const std::vector<StringByLanguageCode>& urlsTranslated);
};
