/*
 * Translates SDL mouse, touch, key and text events into calls on TouchInput and DeviceInput.
 * Handle does the routing: pointer positions pass through WindowToScreen or TouchToScreen, which
 * rely on the sizes last given to SetSizes. The mouse state and the finger map remember what is
 * down, so repeated presses and stray moves or releases are dropped and ReleaseAll can lift
 * everything later. Handle only counts shakes; ApplyShake spends them, one per call.
 */
#include "platform/desktop/desktop_input.h"

#include <algorithm>
#include <set>

#include "platform/input/device_input.h"
#include "platform/input/touch_input.h"

namespace plat {
namespace {

// The runtime's key for an SDL key, if it has one.
bool KeyFor(SDL_Keycode code, Key& key) {
  switch (code) {
    case SDLK_ESCAPE:
    case SDLK_AC_BACK: key = Key::Back; return true;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: key = Key::Return; return true;
    case SDLK_BACKSPACE: key = Key::Backspace; return true;
    case SDLK_h: key = Key::H; return true;
    case SDLK_F12: key = Key::F12; return true;
    default: return false;
  }
}

}  // namespace

// Each size is held to at least 1, because WindowToScreen divides by the window's sides.
void DesktopInput::SetSizes(int windowWidth, int windowHeight, int screenWidth, int screenHeight) {
  _windowWidth = std::max(1, windowWidth);
  _windowHeight = std::max(1, windowHeight);
  _screenWidth = std::max(1, screenWidth);
  _screenHeight = std::max(1, screenHeight);
}

// The half point aims at the middle of the window point, and taking y from the height turns the
// axis upward. With a 1280 x 720 window and a 640 x 360 screen, the top-left point (0, 0) becomes
// (0.25, 359.75).
Vector2 DesktopInput::WindowToScreen(float x, float y) const {
  const float sx = static_cast<float>(_screenWidth) / static_cast<float>(_windowWidth);
  const float sy = static_cast<float>(_screenHeight) / static_cast<float>(_windowHeight);
  return {(x + 0.5f) * sx, (static_cast<float>(_windowHeight) - y - 0.5f) * sy};
}

// Clamping keeps a position outside the window on its border: x = 1.2 gives the full screen width,
// y = 0 the full height.
Vector2 DesktopInput::TouchToScreen(float x, float y) const {
  return {std::clamp(x, 0.0f, 1.0f) * static_cast<float>(_screenWidth),
          (1.0f - std::clamp(y, 0.0f, 1.0f)) * static_cast<float>(_screenHeight)};
}

// A known finger keeps its index; a new one gets the smallest free index, so with 1 and 3 in use
// the answer is 2. Nothing is reserved here: the SDL_FINGERDOWN case stores the index in _fingers.
int DesktopInput::FingerIndexFor(SDL_FingerID id) {
  if (auto it = _fingers.find(id); it != _fingers.end()) return it->second.first;
  std::set<int> used;
  for (const auto& [other, finger] : _fingers) used.insert(finger.first);
  int index = 1;  // 0 is the mouse
  while (used.count(index)) ++index;
  return index;
}

bool DesktopInput::Handle(const SDL_Event& event, TouchInput& touch, DeviceInput& device) {
  switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
      // A touch screen's own mouse copies are dropped: its fingers come as touches.
      if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) return true;
      if (_mouseDown) return true;
      _mouseDown = true;
      _mousePosition = WindowToScreen(static_cast<float>(event.button.x), static_cast<float>(event.button.y));
      touch.FingerDown(0, _mousePosition);
      return true;
    case SDL_MOUSEMOTION:
      if (event.motion.which == SDL_TOUCH_MOUSEID || !_mouseDown) return true;
      _mousePosition = WindowToScreen(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y));
      touch.FingerMove(0, _mousePosition);
      return true;
    case SDL_MOUSEBUTTONUP:
      if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) return true;
      if (!_mouseDown) return true;
      _mouseDown = false;
      _mousePosition = WindowToScreen(static_cast<float>(event.button.x), static_cast<float>(event.button.y));
      touch.FingerUp(0, _mousePosition);
      return true;
    case SDL_FINGERDOWN: {
      if (_fingers.count(event.tfinger.fingerId)) return true;
      const int index = FingerIndexFor(event.tfinger.fingerId);
      const Vector2 at = TouchToScreen(event.tfinger.x, event.tfinger.y);
      _fingers[event.tfinger.fingerId] = {index, at};
      touch.FingerDown(index, at);
      return true;
    }
    case SDL_FINGERMOTION: {
      auto it = _fingers.find(event.tfinger.fingerId);
      if (it == _fingers.end()) return true;
      it->second.second = TouchToScreen(event.tfinger.x, event.tfinger.y);
      touch.FingerMove(it->second.first, it->second.second);
      return true;
    }
    case SDL_FINGERUP: {
      auto it = _fingers.find(event.tfinger.fingerId);
      if (it == _fingers.end()) return true;
      // Copied first, as the erase invalidates the iterator; afterwards the index is free for
      // another finger.
      const int index = it->second.first;
      _fingers.erase(it);
      touch.FingerUp(index, TouchToScreen(event.tfinger.x, event.tfinger.y));
      return true;
    }
    case SDL_KEYDOWN: {
      if (event.key.keysym.sym == kShakeKey) {
        ++_pendingShakes;  // held down, the key repeats: the device keeps shaking
        return true;
      }
      Key key;
      if (!KeyFor(event.key.keysym.sym, key)) return true;
      // While a text entry has the keyboard, a letter is typed text, not a developer key.
      if (key == Key::H && device.IsTextEntryActive()) return true;
      // Only Backspace repeats while held (it keeps deleting).
      if (event.key.repeat && key != Key::Backspace) return true;
      device.PressKey(key);
      return true;
    }
    case SDL_KEYUP: {
      Key key;
      if (KeyFor(event.key.keysym.sym, key)) device.ReleaseKey(key);
      return true;
    }
    case SDL_TEXTINPUT:
      device.TypeText(event.text.text);
      return true;
    default:
      return false;
  }
}

// Touches end at their last known position, since no event brings a new one. With _fingers
// emptied, later motion or release events of those fingers find nothing and are ignored.
// _isShaking is left alone, so the next ApplyShake still puts the acceleration back at rest.
void DesktopInput::ReleaseAll(TouchInput& touch, DeviceInput& device) {
  if (_mouseDown) {
    _mouseDown = false;
    touch.FingerUp(0, _mousePosition);
  }
  for (const auto& [id, finger] : _fingers) touch.FingerUp(finger.first, finger.second);
  _fingers.clear();
  for (Key key : {Key::Back, Key::Return, Key::Backspace, Key::H, Key::F12})
    if (device.GetKey(key)) device.ReleaseKey(key);
  _pendingShakes = 0;
}

// Two pending shakes give 2.5 and then -2.5 on x over two calls, and the third call restores rest.
// The side carries over to the next series.
void DesktopInput::ApplyShake(DeviceInput& device) {
  if (_pendingShakes > 0) {
    --_pendingShakes;
    _isShaking = true;
    device.SetAcceleration({kShakeAcceleration * _shakeSide, 0.0f, -1.0f});
    _shakeSide = -_shakeSide;
  } else if (_isShaking) {
    _isShaking = false;
    device.SetAcceleration({0.0f, 0.0f, -1.0f});
  }
}

}  // namespace plat
