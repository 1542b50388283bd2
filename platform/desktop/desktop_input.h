#pragma once
// DesktopInput: turns the window's SDL events into the runtime's injected inputs: the mouse as
// finger 0 (press, drag, release), touch-screen fingers as 1, 2, ..., Escape as the back key,
// Return, Backspace, H (not while a text entry has the keyboard) and F12 as themselves, typed
// text, and F2 as a shake of the device.
// Depends on SDL2's event records, TouchInput and DeviceInput.
//
// Positions: SDL gives window points from the top-left corner; the runtime takes screen pixels
// from the bottom-left corner, y up, at the screen's size (which the window may scale).

#include <SDL.h>

#include <cstdint>
#include <map>

#include "platform/runtime/math.h"

namespace plat {

class TouchInput;
class DeviceInput;

class DesktopInput {
 public:
  static constexpr SDL_Keycode kShakeKey = SDLK_F2;
  // The acceleration of one shake, in units of gravity, felt for one frame (the detector
  // compares each reading with its slow average).
  static constexpr float kShakeAcceleration = 2.5f;

  // The window's size in points and the screen's in pixels.
  void SetSizes(int windowWidth, int windowHeight, int screenWidth, int screenHeight);
  // A window point (pixel centre at x + 0.5) to screen pixels.
  Vector2 WindowToScreen(float x, float y) const;
  // A touch position, 0..1 across the window from its top-left corner, to screen pixels.
  Vector2 TouchToScreen(float x, float y) const;

  // Hands one event to the inputs; false when it is not an input event.
  bool Handle(const SDL_Event& event, TouchInput& touch, DeviceInput& device);
  // Lifts every finger and key still down where it was (the window lost the focus).
  void ReleaseAll(TouchInput& touch, DeviceInput& device);
  // Before a frame: a pending shake becomes that frame's acceleration, alternating sides; the
  // frame after the last one is at rest again. Nothing else touches the acceleration.
  void ApplyShake(DeviceInput& device);

 private:
  int FingerIndexFor(SDL_FingerID id);

  int _windowWidth = 1, _windowHeight = 1;
  int _screenWidth = 1, _screenHeight = 1;
  bool _mouseDown = false;
  Vector2 _mousePosition;
  std::map<SDL_FingerID, std::pair<int, Vector2>> _fingers;  // finger index and last position
  int _pendingShakes = 0;
  bool _isShaking = false;
  float _shakeSide = 1.0f;
};

}  // namespace plat
