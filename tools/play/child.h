#pragma once
// Child: plays the game the way a young child does, through the screen only. Each frame it
// looks at what the screen shows (where the buttons, cards and animals are, read from the open
// scenes and the main camera) and listens to what the guide says (the audio play journal), then
// makes at most one gesture with injected touches: a tap, or a finger dragging the world.
// Depends on the runtime, touch input, the interface and render modules, and the game's
// components it looks at (world cards, the card overlay, targets, the world).
//
// Sections: what it plays; looking; hearing; gestures; the phases of a play.

#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <set>
#include <string>

#include "platform/runtime/log.h"
#include "platform/runtime/math.h"

namespace plat {
class Object;
class Runtime;
}  // namespace plat

class CibleController;

// What to play, as given on the command line.
struct PlayGoal {
  // The world of the scenario ("dino") and the scenario's name ("dino_world2").
  std::string world;
  std::string scenario;
  // The step name to reach ("Photo"): the game logs "Step: <name>" when it begins.
  std::string untilStep = "Photo";
};

class Child {
 public:
  // Simulated seconds a step may take to come before the play is given up.
  static constexpr double kStepBudgetSeconds = 90.0;

  Child(plat::Runtime& runtime, PlayGoal goal);

  // Called before each frame: looks, listens, and makes at most one gesture.
  void Frame();
  // Hears the game's log: the steps it enters and the errors it reports.
  void OnLogLine(const plat::LogLine& line);

  bool IsDone() const { return _phase == Phase::Done; }
  bool IsFailed() const { return _phase == Phase::Failed; }
  const std::string& Reason() const { return _reason; }

 private:
  enum class Phase { WaitMenu, PickWorld, WaitGame, Quit, Play, Done, Failed };

  // ---- looking ----
  // The centre of an interface element on screen, when it is shown.
  std::optional<plat::Vector2> ElementOnScreen(const std::string& name) const;
  // Where the camera shows the target's body, in screen pixels: its whole box, and the part of
  // it inside the screen (none when nothing of it shows).
  struct TargetView {
    plat::Vector2 centre;
    std::optional<plat::Vector2> shownCentre;
    float width = 0;
    float shownWidth = 0, shownHeight = 0;
  };
  std::optional<TargetView> TargetOnScreen(const CibleController& target) const;
  // Where a finger can touch the part of the animal in view without pressing a button; none
  // when buttons cover all of it.
  std::optional<plat::Vector2> FreePointOf(const TargetView& view) const;
  CibleController* ShownTarget(const std::string& member) const;
  bool IsCardOpen() const;
  // The name of the world layout shown ("dino_world1"), empty before it is built.
  std::string WorldShown() const;
  int OpenZones() const;

  // ---- hearing ----
  // The target the guide named last in this game ("dino_trex"), and the voice it was named in;
  // empty when none.
  std::string LastAskedTarget(std::string* clip = nullptr) const;

  // ---- gestures ----
  void Tap(plat::Vector2 screen, const std::string& what);
  // A finger dragging the world by `dx` pixels (left when negative).
  void Drag(float dx);
  void Log(const std::string& text) const;

  // ---- phases ----
  void Fail(const std::string& reason);
  void Enter(Phase phase);
  void PlayFrame();
  void CheckZones();

  plat::Runtime& _runtime;
  PlayGoal _goal;
  Phase _phase = Phase::WaitMenu;
  std::string _reason;
  // Gestures in progress: one injection a frame.
  std::deque<std::function<void()>> _fingers;
  // Frames to wait before the next look (the screen settles after a gesture).
  int _waitFrames = 0;
  // Simulated time of the last step entered, and the steps seen.
  double _lastStepTime = 0;
  std::string _lastStep;
  std::set<std::string> _stepsSeen;
  int _quits = 0;
  // Animals found (cards opened) in this game and the zones open at each find.
  int _finds = 0;
  bool _isCardSeenOpen = false;
  int _zonesSeen = 0;
  std::string _lastAsked;
  // Drags made towards the animal asked for, and where it showed before the last one.
  int _drags = 0;
  float _xBeforeDrag = 0;
  // The audio clock when this game's world was picked: older voices belong to earlier games.
  double _gameAudioStart = 0;
};
