/*
 * Reads the selected locale afresh on each call, caching nothing.
 */
#include "frame/screen/store_and_language_entries.h"

#include "platform/runtime/localization.h"

std::string SelectedLocaleCode() {
  const plat::Locale* locale = plat::Localization::SelectedLocale();
  return locale ? locale->code : std::string();
}
