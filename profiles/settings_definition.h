#pragma once
// SettingsDefinition: the application's level of the quality ladder. Depends on
// settings_definition_base.h, which holds every field.

#include <memory>
#include <vector>

#include "profiles/settings_definition_base.h"

class SettingsDefinition : public SettingsDefinitionBase {};

using SettingsDefinitionPtr = std::shared_ptr<SettingsDefinition>;
