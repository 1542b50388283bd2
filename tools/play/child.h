#pragma once
// Child: plays the game the way a young child does, through the screen only. Each frame it
// looks at what the screen shows (where the buttons, cards and animals are, read from the open
// scenes and the main camera) and listens to what the guide says (the audio play journal), then
// makes at most one gesture with injected touches: a tap, a swipe, a finger dragging the world
// or the camera's view, or a shake of the device.
// Depends on the runtime, touch and device input, the interface and render modules, and the
// game's components it looks at (world cards, the card overlay and its recorder, the camera,
// targets, the world).
//
// Sections: what it plays; looking; hearing; gestures; the phases of a play (child.cpp); the
// card (child_card.cpp); the camera (child_photo.cpp); sunset and night (child_night.cpp); the
// videos and the finish (child_video.cpp).

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/runtime/log.h"
#include "platform/runtime/math.h"
#include "platform/runtime/runtime.h"

namespace plat {
class Object;
class Runtime;
}  // namespace plat

class BodyHeadController;
class CibleController;

// What to play, as given on the command line.
struct PlayGoal {
  // The world of the scenario ("dino") and the scenario's name ("dino_world2").
  std::string world;
  std::string scenario;
  // The step name to reach ("Video1"): the game logs "Step: <name>" when it begins. "Finish" is
  // reached once the finish has been played through and the replayed game has begun.
  std::string untilStep = "Finish";
  // The profile's difficulty (0 Easy, 1 Medium, 2 Hard), as the parent set it.
  int difficulty = 1;
  // After the mission's finish: back to the menu, the world's photo album, and free play from
  // it until the tablet has been seen; then back to the album.
  bool isFree = false;
};

class Child {
 public:
  // Simulated seconds a step may take to come before the play is given up (the puzzle step
  // holds five jigsaws, the largest of 42 pieces).
  static constexpr double kStepBudgetSeconds = 150.0;

  Child(plat::Runtime& runtime, PlayGoal goal);

  // Called before each frame: looks, listens, and makes at most one gesture.
  void Frame();
  // Hears the game's log: the steps it enters and the errors it reports.
  void OnLogLine(const plat::LogLine& line);

  bool IsDone() const { return _phase == Phase::Done; }
  bool IsFailed() const { return _phase == Phase::Failed; }
  const std::string& Reason() const { return _reason; }
  // What the child sees now while it plays the mission: "search", "card", "camera", "viewer",
  // "jigsaw", "sunset", "night", "quiz", "tablet" or "finish"; empty between them.
  std::string Moment() const;

 private:
  enum class Phase { WaitMenu, PickWorld, WaitGame, Quit, Play, OpenAlbum, FreeAlbum, Done, Failed };
  // Where the free play of --free stands.
  enum class Free { No, ToMenu, Album, Playing, Leaving };

  // ---- looking ----
  // The centre of an interface element on screen, when it is shown.
  std::optional<plat::Vector2> ElementOnScreen(const std::string& name) const;
  // Its rectangle on screen (x, y of the lower left corner, width, height), when it is shown.
  struct ScreenBox {
    float x = 0, y = 0, width = 0, height = 0;
    plat::Vector2 Centre() const { return {x + width * 0.5f, y + height * 0.5f}; }
  };
  std::optional<ScreenBox> BoxOnScreen(const std::string& name) const;
  // Where the camera shows the target's body, in screen pixels: its whole box, and the part of
  // it inside the screen (none when nothing of it shows).
  struct TargetView {
    plat::Vector2 centre;
    std::optional<plat::Vector2> shownCentre;
    float width = 0, height = 0;
    float shownWidth = 0, shownHeight = 0;
  };
  std::optional<TargetView> TargetOnScreen(const CibleController& target) const;
  // Where a finger can touch the part of the animal in view without pressing a button; none
  // when buttons cover all of it.
  std::optional<plat::Vector2> FreePointOf(const TargetView& view) const;
  CibleController* ShownTarget(const std::string& member) const;
  // The animals the world shows now (shown and not hidden), in the world's order.
  std::vector<CibleController*> ShownTargets() const;
  bool IsCardOpen() const;
  BodyHeadController* OpenCard() const;
  // The name of the world layout shown ("dino_world1"), empty before it is built.
  std::string WorldShown() const;
  int OpenZones() const;
  static std::string MemberOf(const CibleController& target);
  // The target a guide's voice names ("dino_trex" of "dino_trex1_fr"); empty for other clips.
  static std::string NamedIn(const std::string& voiceClip);

  // ---- hearing ----
  // The target the guide named last in this game ("dino_trex"), and the voice it was named in;
  // empty when none. `since`: only voices that started at or after that audio time.
  std::string LastAskedTarget(std::string* clip = nullptr, double since = 0) const;
  // The audio clock now (the start of the newest voice or sound heard).
  double AudioNow() const;

  // ---- gestures ----
  void Tap(plat::Vector2 screen, const std::string& what);
  // A finger dragging the world by `dx` pixels (left when negative).
  void Drag(float dx);
  // A finger going down at `from`, moving by `delta` over `frames` frames and lifting.
  void Stroke(plat::Vector2 from, plat::Vector2 delta, int frames);
  void Log(const std::string& text) const;

  // ---- phases (child.cpp) ----
  void Fail(const std::string& reason);
  void Enter(Phase phase);
  void PlayFrame();
  void SearchFrame();
  void CheckZones();
  bool CheckStepReached();

  // ---- the card (child_card.cpp) ----
  // Plays the open card: the first time an animal's card opens, every reachable slot of the
  // dial, the one recording of the play and its playback, and, on a later card of the recorded
  // animal, its deletion; then closes it.
  void CardFrame();
  // The recorder panel on the card's microphone slot; false when it made no gesture.
  bool RecorderFrame();
  void SwipeDial(int sens);
  void CloseCard();

  // ---- the camera (child_photo.cpp) ----
  // Opens the camera, pans its view onto the animal to photograph and presses the shutter.
  void PhotoFrame();
  // One pan of the camera's view by a finger on the pad; `dx`, `dy`: the view's movement wanted.
  void PanCamera(float dx, float dy);
  bool IsCameraShown() const;
  // The photo viewer, open on the photo the camera took.
  bool IsViewerShown() const;
  void ViewerFrame();
  // Counts the shot once the camera has closed on it.
  void NoteShot();

  // ---- the quiz (child_quiz.cpp) ----
  // The viewer shows a quiz photo whose quiz is not won yet.
  bool IsQuizOpen() const;
  // Taps a square of the board, then the right answer of its question.
  void QuizFrame();

  // ---- the jigsaw (child_puzzle.cpp) ----
  // In the viewer of the puzzle step: shakes for a jigsaw of each size and solves it.
  void PuzzleFrame();

  // ---- the videos and the finish (child_video.cpp) ----
  // The centre of the shown element `name` whose parent is `parent` (several players have a
  // "BtQuit").
  std::optional<plat::Vector2> ElementOnScreenIn(const std::string& parent, const std::string& name) const;
  bool IsVideoStep() const;
  // Plays the open video player or tablet; false when none is open.
  bool VideoPlayerFrame();
  // Taps the cameraman, and after the tablet the replay button.
  void CameramanFrame();
  void Watched(const std::string& what);
  // The step Finish played through: the replayed game has begun (or, with --free, free play has
  // been played and the album shows again).
  bool CheckFinishDone();
  // The menu's photo album button of the world, and the album's free play button.
  void OpenAlbumFrame();
  // The carousel swiped one stroke towards the goal's world: false until its card is centred on
  // a settled menu.
  bool CentreWorldCard();
  void FreeAlbumFrame();
  // Forgets the videos and the tablet of the game before.
  void ResetVideos();

  // ---- sunset and night (child_night.cpp) ----
  void SunsetFrame();
  void NightFrame();
  // Goes for a shown animal (the named one when `member` is not empty, else the one nearest the
  // middle of the screen): taps it when it is in view, else drags the world towards it.
  // Waiting: the animal is out of the world's reach for now (it is left aside a while).
  enum class Reach { None, Tapped, Dragged, Waiting };
  Reach TapAnimal(const std::string& member, const std::string& why);

  // The first object of that type in the runtime, or none.
  template <class T>
  T* FirstOfType() const {
    std::vector<T*> all = _runtime.FindObjectsOfType<T>();
    return all.empty() ? nullptr : all.front();
  }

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
  int _worldTaps = 0;
  // Animals found (first card opened) in this game, and the zones open at each find.
  std::set<std::string> _found;
  bool _isCardSeenOpen = false;
  int _zonesSeen = 0;
  std::string _lastAsked;
  // Drags made towards the animal asked for, and where it showed before the last one.
  int _drags = 0;
  float _xBeforeDrag = 0;
  // The audio clock when this game's world was picked: older voices belong to earlier games.
  double _gameAudioStart = 0;

  // ---- the card being played ----
  struct CardVisit {
    std::string member;
    bool isFirst = false;     // the first time this animal's card opens
    bool isTurnedUp = false;  // the dial has been to its last reachable slot
    bool isTurnedDown = false;
    int swipes = 0;
    std::set<int> slotsSeen;
    int waitingSince = 0;  // frames spent waiting on the recorder
    int recordPresses = 0;
    bool isRecordedHere = false;
    bool isPlayedHere = false;
    bool isEarlierHeard = false;  // a recording from an earlier play, listened to
  };
  std::optional<CardVisit> _card;
  int _cardsPlayed = 0;
  // The play's recording: the animal recorded (empty when none lives), how many were made and
  // whether one was deleted.
  std::string _recorded;
  int _recordings = 0;
  bool _isRecordingDeleted = false;

  // ---- the camera ----
  std::string _photoTarget;
  int _photosTaken = 0;
  int _pans = 0;
  bool _isShutterPressed = false;
  bool _isViewerAwaited = false;
  // The step of the last photo taken: one photo a step.
  std::string _photoStep;
  // Animals whose question mark the camera could not frame.
  std::set<std::string> _unframeable;

  // ---- the quiz ----
  int _quizAnswers = 0;
  bool _isQuizWon = false;

  // ---- the jigsaw ----
  std::set<int> _puzzlesSolved;
  int _puzzlePieces = 0;
  int _puzzleWanted = 0;
  int _shakings = 0;
  std::map<int, int> _shakeCorrection;

  // ---- sunset and night ----
  int _nightTaps = 0;
  int _lampPresses = 0;
  std::string _nightAsked;
  bool _isWrongAnswerGiven = false;
  // The audio clock and the game's clock from which the next night request is listened for.
  double _nightAskedSince = 0;
  double _nightRequestClock = 0;
  // A night tap not yet seen taken: the animal tapped, whether on purpose the wrong one, the
  // audio clock at the tap and the frames since.
  struct NightPending {
    std::string member;
    bool isWrong = false;
    double audioTime = 0;
    int frames = 0;
  };
  std::optional<NightPending> _nightPending;
  // Animals the world could not bring into view, and when.
  std::map<std::string, double> _unreachable;
  int _outOfReachWaits = 0;
  bool _isSilenceTold = false;

  // ---- the videos and the finish ----
  int _videosWatched = 0;
  // When the open player was first seen (-1: none open).
  double _videoSince = -1;
  int _cameramanTaps = 0;
  int _cameramanDrags = 0;
  bool _isTabletSeen = false;
  bool _isFullScreenWatched = false;
  bool _isTabletClosed = false;
  // The end guide has said goodbye (the game logs the end of its finish).
  bool _isGoodbyeHeard = false;
  bool _isReplayTapped = false;
  Free _free = Free::No;
  int _albumTaps = 0;
};
