/*
 * Compares the two stored news ids at start, then again on a frame timer while the badge is on,
 * and switches the object off when they match.
 */
#include "menus/pastille_info_news.h"

#include "platform/runtime/object.h"
#include "platform/runtime/time.h"
#include "profiles/preferences_manager_base.h"

void PastilleInfoNews::Start() { CheckStatus(); }

void PastilleInfoNews::CheckStatus() {
  if (PreferencesManagerBase::GetLastIdNews() == PreferencesManagerBase::GetIdNews()) {
    _isOn = false;
    GetObject().SetActive(false);
    return;
  }
  _isOn = true;
}

void PastilleInfoNews::Update() {
  _deltaTime += static_cast<float>(plat::Time::DeltaTime());
  if (_isOn && _deltaTime > _timeRecheck) {
    _deltaTime = 0;
    CheckStatus();
  }
}
