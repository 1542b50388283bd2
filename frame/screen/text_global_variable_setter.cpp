/*
 * Passes on the selected locale's name, not its code; with no locale selected, the variable is
 * left untouched and a warning logged.
 */
#include "frame/screen/text_global_variable_setter.h"

#include "platform/runtime/localization.h"
#include "platform/runtime/log.h"

void TextGlobalVariableSetter::Start() {
  const plat::Locale* locale = plat::Localization::SelectedLocale();
  if (!locale) {
    plat::Log::Warning("TextGlobalVariableSetter: no selected locale");
    return;
  }
  plat::Localization::SetGlobalLanguageVariable(locale->name);
}
