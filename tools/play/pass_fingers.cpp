/*
 * Drives a running app through injected touches and typed text, and reports what was checked.
 * Finding an object, touching it and answering the parental gate all build on Frames, which runs
 * the loop so that the input can be handled. When the loop stops, Frames returns false, and Until
 * and Tap pass that on. Failed checks add up in one counter.
 */
#include "tools/play/pass_fingers.h"

#include <cstdio>
#include <iostream>
#include <utility>

#include "platform/desktop/frame_loop.h"
#include "platform/input/device_input.h"
#include "platform/input/touch_input.h"
#include "platform/net/http.h"
#include "platform/runtime/object.h"
#include "platform/runtime/runtime.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/screen.h"
#include "platform/ui/text_label.h"
#include "services/gate/parental_control_manager.h"

PassFingers::PassFingers(plat::FrameLoop& loop, plat::Runtime& runtime, std::string prefix)
    : _loop(loop), _rt(runtime), _prefix(std::move(prefix)) {}

// ---- frames and fingers ----------------------------------------------------------------------

bool PassFingers::Frames(int n) {
  for (int i = 0; i < n; ++i) {
    // Frames may run faster than real time, so active requests get a moment here; otherwise a
    // frame limit could run out before an answer arrives.
    if (plat::HttpClient* client = plat::Http::Client(); client && client->ActiveCount() > 0)
      client->WaitForActivity(5);
    if (!_loop.RunFrame(_rt)) return false;
  }
  return true;
}

// The condition is asked before each frame and again after the last, so one that already holds
// costs no frame.
bool PassFingers::Until(const std::function<bool()>& done, int maxFrames) {
  for (int i = 0; i < maxFrames && !done(); ++i)
    if (!Frames(1)) return false;
  return done();
}

plat::Object* PassFingers::Shown(const std::string& name) {
  for (plat::RectTransform* rect : plat::Runtime::Current().FindObjectsOfType<plat::RectTransform>()) {
    plat::Object& o = rect->GetObject();
    if (o.Name() != name || !o.ActiveInHierarchy()) continue;
    rect->Sync();
    const auto corners = rect->WorldCorners();
    // Only the horizontal centre counts: on a screen 1000 wide, a centre at 1200 is passed over
    // and the search continues for a namesake.
    const float x = (corners[0].x + corners[2].x) / 2;
    if (x > 0 && x < static_cast<float>(plat::Screen::Width())) return &o;
  }
  return nullptr;
}

// With edges at 100 and 300, across 0.25 gives x 150; the height is always the middle.
plat::Vector2 PassFingers::At(plat::Object* o, float across) {
  auto* rect = o->GetComponent<plat::RectTransform>();
  rect->Sync();
  const auto c = rect->WorldCorners();
  return {c[0].x + (c[2].x - c[0].x) * across, (c[0].y + c[2].y) / 2};
}

bool PassFingers::Tap(const std::string& name, float across) {
  plat::Object* o = Shown(name);
  if (o == nullptr) return Check(false, "\"" + name + "\" is on screen");
  plat::TouchInput::Current()->Tap(At(o, across));
  return Frames(3);
}

// ---- the gate --------------------------------------------------------------------------------

ParentalControlManager* PassFingers::Gate() {
  auto gates = plat::Runtime::Current().FindObjectsOfType<ParentalControlManager>();
  return gates.empty() ? nullptr : gates.front();
}

bool PassFingers::IsGateOpen() {
  ParentalControlManager* gate = Gate();
  return gate != nullptr && gate->IsOpen();
}

bool PassFingers::ReadGateQuestion(std::string& question, int& a, int& b) {
  question = Gate()->_txtOperation->text;
  if (std::sscanf(question.c_str(), "%d x %d =", &a, &b) != 2) return Check(false, "the question reads \"a x b =\"");
  return true;
}

// The field is tapped before typing so that it can take the text. The outcome is left for the
// caller to check.
void PassFingers::TypeGateAnswer(int answer) {
  Tap("ParentalControlInput");
  plat::DeviceInput::Current()->TypeText(std::to_string(answer));
  Frames(2);
  Tap("ParentalControlBtValider");
  Frames(12);
}

// ---- reporting -------------------------------------------------------------------------------

bool PassFingers::Check(bool ok, const std::string& what) {
  std::cout << _prefix << ": " << (ok ? "ok   " : "FAIL ") << what << "\n";
  if (!ok) ++_failures;
  return ok;
}

// Leaves the failure counter alone; the 1 can be returned directly as a failing status.
int PassFingers::Fail(const std::string& why) {
  std::cout << _prefix << ": FAILED: " << why << "\n";
  return 1;
}
