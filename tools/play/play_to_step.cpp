#include "tools/play/play_to_step.h"

#include <iostream>

#include "app/app_boot.h"
#include "app/app_loop.h"
#include "platform/desktop/frame_loop.h"
#include "platform/runtime/log.h"
#include "platform/runtime/runtime.h"
#include "tools/play/screen_shots.h"

namespace {

// The one error line an offline play expects: the online parameters cannot be fetched.
constexpr const char* kOfflineErrorPrefix = "CheckParamsOnline error: ";

}  // namespace

PlayToStep::PlayToStep(plat::FrameLoop& loop, plat::Runtime& runtime, const PlayGoal& goal, bool isOffline,
                       const std::function<void()>& afterBoot, const std::string& adsServer)
    : _loop(loop), _runtime(runtime), _goal(goal), _child(runtime, goal), _interstitials(runtime) {
  _heard = plat::Log::AddSink([this, isOffline](const plat::LogLine& line) {
    if (isOffline && line.level == plat::LogLevel::Error && line.text.rfind(kOfflineErrorPrefix, 0) == 0) return;
    _child.OnLogLine(line);
  });
  BootApplication(_runtime);
  if (afterBoot) afterBoot();
  ConfigureAdsForPlay(isOffline, adsServer);
  ConnectApplicationPaths(_loop, _runtime);
}

PlayToStep::~PlayToStep() { StopHearing(); }

void PlayToStep::Run(const std::function<void()>& afterFrame) {
  while (!_child.IsDone() && !_child.IsFailed()) {
    // In the background the window's loop steps nothing: the child waits with it, so that no
    // gesture is lost to a frame that never runs. An interstitial up is closed first.
    if (!_loop.IsPaused() && !_interstitials.Frame()) _child.Frame();
    if (!_loop.RunFrame(_runtime)) break;
    if (ScreenShots* shots = ScreenShots::Current()) shots->Frame(_child.Moment());
    if (afterFrame) afterFrame();
  }
}

bool PlayToStep::RunToStep(const std::string& next) {
  Run();
  StopHearing();
  if (!_child.IsDone()) {
    std::cout << "play: FAILED: "
              << (_child.IsFailed() ? _child.Reason() : "the play ended before step " + _goal.untilStep) << "\n";
    return false;
  }
  std::cout << "play: reached \"Step: " << _goal.untilStep << "\" in " << _goal.scenario << "; " << next << "\n";
  return true;
}

void PlayToStep::StopHearing() {
  if (_heard < 0) return;
  plat::Log::RemoveSink(_heard);
  _heard = -1;
}
