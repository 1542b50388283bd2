/*
 * Loads the database on first request, then hands every caller the same one, so raisers and
 * listeners meet on the same channels.
 */
#include "frame/core/so_manager.h"

std::shared_ptr<SODatabase> SOManager::GetSODB() {
  if (!_SODB) _SODB = SODatabase::LoadAuthored();
  return _SODB;
}
