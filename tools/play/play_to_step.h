#pragma once
// PlayToStep: the play every run of the player starts with: the application booted, the child
// playing the goal's scenario up to its step, an interstitial up closed first on every frame,
// and the log heard by the child (offline, the expected failed request for the online
// parameters left out). The album and book passes go on from there with the same runtime.
// Depends on the app's boot, the child (tools/play/child.h), the ads' set-up and interstitial
// closer (tools/play/ads_pass.h) and the frame loop.

#include <functional>
#include <string>

#include "tools/play/ads_pass.h"
#include "tools/play/child.h"

namespace plat {
class FrameLoop;
class Runtime;
}  // namespace plat

class PlayToStep {
 public:
  // Boots the application: afterBoot runs once it has booted; adsServer is the address the ads
  // are asked from.
  PlayToStep(plat::FrameLoop& loop, plat::Runtime& runtime, const PlayGoal& goal, bool isOffline,
             const std::function<void()>& afterBoot, const std::string& adsServer);
  ~PlayToStep();
  PlayToStep(const PlayToStep&) = delete;
  PlayToStep& operator=(const PlayToStep&) = delete;

  // Plays until the child is done or has failed, or the loop stops; afterFrame runs after each
  // frame the loop ran.
  void Run(const std::function<void()>& afterFrame = {});
  // Run, the log no longer heard, then the outcome printed: "reached" the step (then `next`,
  // what the pass goes on with) or why not. Whether the step was reached.
  bool RunToStep(const std::string& next);
  // The child no longer hears the log (at once after the play, or after what the caller still
  // wants it to hear).
  void StopHearing();

  Child& GetChild() { return _child; }
  InterstitialCloser& Interstitials() { return _interstitials; }

 private:
  plat::FrameLoop& _loop;
  plat::Runtime& _runtime;
  const PlayGoal _goal;
  Child _child;
  int _heard = -1;
  InterstitialCloser _interstitials;
};
