/*
 * Gathers key presses and typed text between frames; RunFrame then publishes each batch for one
 * frame.
 */
#include "platform/input/device_input.h"

#include "platform/input/runtime_service.h"

namespace plat {

DeviceInput::DeviceInput(Runtime&) {}

DeviceInput* DeviceInput::Current() {
  return RuntimeService<DeviceInput>("DeviceInput", FramePhase::Input);
}

void DeviceInput::PressKey(Key key) {
  _pressed.insert(key);
  _held.insert(key);
}

// Leaves _pressed alone, so a key pressed and released between two frames still reads as down.
void DeviceInput::ReleaseKey(Key key) { _held.erase(key); }

void DeviceInput::RunFrame() {
  _downThisFrame = std::move(_pressed);
  _pressed.clear();
  _typed = std::move(_typing);
  _typing.clear();
  if (GetKeyDown(Key::Back)) backKey.Raise();
}

}  // namespace plat
