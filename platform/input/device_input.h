#pragma once
// DeviceInput: the device's other inputs for one runtime: the accelerometer, the back key,
// the few keyboard keys of the developer tools and typed text. Depends on InputEvent and the
// runtime (a frame system at FramePhase::Input). Values are injected by the window or tests.
//
// A key pressed between two frames is "down" for the whole next frame (GetKeyDown) and held
// (GetKey) until released. The back key's event is raised in the input phase of that frame.

#include <set>
#include <string>

#include "platform/input/input_event.h"
#include "platform/runtime/math.h"

namespace plat {

class Runtime;

enum class Key { Back, Return, Backspace, H, F12 };

class DeviceInput {
 public:
  explicit DeviceInput(Runtime& runtime);
  static DeviceInput* Current();

  // In units of gravity; a device lying flat on its back reads (0, 0, -1).
  void SetAcceleration(Vector3 a) { _acceleration = a; }
  Vector3 Acceleration() const { return _acceleration; }

  void PressKey(Key key);
  void ReleaseKey(Key key);
  bool GetKeyDown(Key key) const { return _downThisFrame.count(key) != 0; }
  bool GetKey(Key key) const { return _held.count(key) != 0; }
  InputEvent<> backKey;

  // Text typed since the last frame (UTF-8), readable for the whole next frame.
  void TypeText(const std::string& utf8) { _typing += utf8; }
  const std::string& TypedText() const { return _typed; }
  // Whether a text entry has the keyboard (set by the focused field): the window then turns
  // the system's text input on, and letter keys type instead of acting as developer keys.
  void SetTextEntryActive(bool on) { _isTextEntryActive = on; }
  bool IsTextEntryActive() const { return _isTextEntryActive; }

  void RunFrame();

 private:
  Vector3 _acceleration{0, 0, -1};
  std::set<Key> _pressed, _downThisFrame, _held;
  std::string _typing, _typed;
  bool _isTextEntryActive = false;
};

}  // namespace plat
