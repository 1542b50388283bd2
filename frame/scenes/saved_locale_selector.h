#pragma once
// SavedLocaleSelector: the start-up locale from the stored choice, else the device language;
// stores the chosen locale once the localisation system has started. Depends on the
// platform's localisation, preference store and device facts.

#include <string>

#include "platform/runtime/localization.h"

class SavedLocaleSelector : public plat::IStartupLocaleSelector {
 public:
  std::string preferenceKey = "selected-locale";

  const plat::Locale* GetStartupLocale(const std::vector<plat::Locale>& available) override;
  void PostInitialization() override;
};
