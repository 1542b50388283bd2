#include "game/blink_on_event.h"

#include "frame/core/so_manager.h"
#include "platform/runtime/object.h"
#include "platform/ui/rect_transform.h"

// An interface element's transform follows its layout: bring the layout in before moving it.
static void SyncLayout(plat::Object& object) {
  if (auto* rect = object.GetComponent<plat::RectTransform>()) rect->Sync();
}

void BlinkOnEvent::Awake() { _OnBtBlink = SOManager::Channel<StringGameEvent>("OnBtBlink"); }

void BlinkOnEvent::OnEnable() {
  if (_OnBtBlink) _OnBtBlink->AddListener(this, &BlinkOnEvent::OnBtBlink);
}

void BlinkOnEvent::OnDisable() {
  if (_OnBtBlink) _OnBtBlink->RemoveListener(this, &BlinkOnEvent::OnBtBlink);
  // A blink cut short by the deactivation must not leave the object off-screen.
  if (_isParked) GetTransform().SetLocalPosition(_restPosition);
  _isParked = false;
  _blinksRunning = 0;
}

void BlinkOnEvent::OnBtBlink(std::string name) {
  if (name != GetObject().Name()) return;
  SyncLayout(GetObject());
  if (_blinksRunning == 0) _restPosition = GetTransform().LocalPosition();
  StartRoutine(Blink());
}

plat::Routine BlinkOnEvent::Blink() {
  ++_blinksRunning;
  for (int32_t i = 0; i < _NombreBlink; ++i) {
    GetTransform().SetLocalPosition(kParkPosition);
    _isParked = true;
    co_await plat::WaitForSeconds(kHalfBlink);
    GetTransform().SetLocalPosition(_restPosition);
    _isParked = false;
    co_await plat::WaitForSeconds(kHalfBlink);
  }
  if (_blinksRunning > 0) --_blinksRunning;
}
