/*
 * Keeps the string table names in public, writable fields with fixed defaults; the getters return
 * references to those fields, so a name that is changed later also shows through a reference
 * already held.
 */
#pragma once
// LocalizationManager: the names of the three string tables. Depends on singleton.h.

#include <string>

#include "frame/core/singleton.h"

class LocalizationManager : public Singleton<LocalizationManager> {
 public:
  std::string _interfaceTableReference = "Interface_strings";
  std::string _infoTableReference = "Info_strings";
  std::string _nameTableReference = "Name_strings";

  const std::string& GetInterfaceTableName() const { return _interfaceTableReference; }
  const std::string& GetInfoTableName() const { return _infoTableReference; }
  const std::string& GetNameTableName() const { return _nameTableReference; }
};
