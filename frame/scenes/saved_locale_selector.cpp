/*
 * Picks the start-up locale and, once localisation has started, writes the selected one back under
 * preferenceKey, where the next start finds it first.
 */
#include "frame/scenes/saved_locale_selector.h"

#include "platform/runtime/device.h"
#include "platform/runtime/player_prefs.h"
#include "platform/runtime/runtime.h"

const plat::Locale* SavedLocaleSelector::GetStartupLocale(const std::vector<plat::Locale>&) {
  if (plat::PlayerPrefs::HasKey(preferenceKey)) {
    std::string code = plat::PlayerPrefs::GetString(preferenceKey);
    // A stored code is final: the lookup's result is returned without trying the device language.
    // An empty code counts as no choice.
    if (!code.empty()) return plat::Localization::GetLocale(code);
  }
  const std::string& language = plat::Device::Info().systemLanguage;
  // All three Chinese names map to the one locale zh-Hans.
  if (language == "Chinese" || language == "ChineseSimplified" || language == "ChineseTraditional")
    return plat::Localization::GetLocale("zh-Hans");
  if (language == "Unknown") return nullptr;
  return plat::Localization::GetLocaleForSystemLanguage(language);
}

void SavedLocaleSelector::PostInitialization() {
  if (!plat::Runtime::HasCurrent()) return;  // only while the application runs
  if (const plat::Locale* locale = plat::Localization::SelectedLocale())
    plat::PlayerPrefs::SetString(preferenceKey, locale->code);
}
