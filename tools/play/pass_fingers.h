#pragma once
// PassFingers: the clock and the fingers a pass of the player drives the booted application
// with: frames (the network's answers waited for on each), waits for a condition, the element of
// a name on screen, taps on it, the parental gate's question and its answer, and the pass's
// checks printed under its name. Depends on the frame loop, the runtime, the touch and device
// input, the HTTP client and the parental gate.

#include <functional>
#include <string>

#include "platform/runtime/math.h"

class ParentalControlManager;

namespace plat {
class FrameLoop;
class Object;
class Runtime;
}  // namespace plat

class PassFingers {
 public:
  // prefix names the pass in its printed lines ("gate", "settings").
  PassFingers(plat::FrameLoop& loop, plat::Runtime& runtime, std::string prefix);

  // ---- frames and fingers ----
  // n frames; false once the loop has stopped.
  bool Frames(int n);
  // Frames until done holds, at most maxFrames; whether it holds.
  bool Until(const std::function<bool()>& done, int maxFrames);
  // The active object of that name whose centre is on screen (of several cards, the centred one's).
  static plat::Object* Shown(const std::string& name);
  // The point at `across` (0 the left edge, 1 the right) of the element, halfway up.
  static plat::Vector2 At(plat::Object* o, float across);
  // A tap at `across` of the named element, then three frames; a check that it is on screen.
  bool Tap(const std::string& name, float across = 0.5f);

  // ---- the gate ----
  static ParentalControlManager* Gate();
  static bool IsGateOpen();
  // The numbers of the gate's question "a x b ="; false (a failed check) when it reads otherwise.
  bool ReadGateQuestion(std::string& question, int& a, int& b);
  // Types the answer into the gate and presses OK.
  void TypeGateAnswer(int answer);

  // ---- reporting ----
  bool Check(bool ok, const std::string& what);
  int Fail(const std::string& why);
  int Failures() const { return _failures; }

 protected:
  plat::FrameLoop& _loop;
  plat::Runtime& _rt;

 private:
  std::string _prefix;
  int _failures = 0;
};
