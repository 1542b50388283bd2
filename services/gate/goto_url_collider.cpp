/*
 * On a click, picks the address for the selected language, completes it if it is marked automatic,
 * and opens it outside the application.
 */
#include "services/gate/goto_url_collider.h"

#include "platform/runtime/external_url.h"
#include "profiles/preferences_manager_base.h"

std::string GotoUrlCollider::ChooseUrl(const std::string& url, bool isAutomaticUrl,
                                       const std::vector<StringByLanguageCode>& urlsTranslated) {
  // The default address stays when no entry has the selected language; with duplicates the first
  // entry wins.
  std::string chosen = url;
  const std::string code = SelectedLocaleCode();
  for (const StringByLanguageCode& entry : urlsTranslated) {
    if (entry.languageCode == code) {
      chosen = entry.value;
      break;
    }
  }
  if (chosen.empty()) return "";
  return isAutomaticUrl ? PreferencesManagerBase::BuildDynamicURL(chosen) : chosen;
}

void GotoUrlCollider::OnClicked() {
  const std::string url = ChooseUrl(_destinationUrl, _isAutomaticUrl, _urlsTranslated);
  if (url.empty()) return;
  plat::ExternalUrl::Open(url);
}
