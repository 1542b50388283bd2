// Child, sunset and night. While the sun sets the child taps the animals one after another,
// the one nearest the middle of the screen first, until the night falls. In the night it
// lights the lamp before each tap (the animals show only their eyes in the dark) and taps an
// animal: on Medium and Hard the guide asks for one ("ecoute1": listen, then the animal's call;
// or, for an animal without a call, its name), and the child answers once wrongly (another
// animal) and from then on with the animal it heard; on Easy, where nothing is asked, any
// animal counts.
#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "common/cible_definition_id.h"
#include "game/cible_controller.h"
#include "platform/audio/audio.h"
#include "platform/audio/audio_system.h"
#include "platform/runtime/time.h"
#include "platform/ui/screen.h"
#include "tools/play/child.h"

namespace {

// Frames between two taps at sunset (a tap is handled two frames later, then counted aloud).
constexpr int kSunsetTapFrames = 30;
// Seconds without a request after the night's opening or the last answer, before the child
// takes it that nothing is asked (Easy).
constexpr double kNoRequestSeconds = 8.0;
// Drags towards one animal before another is chosen, and the time it is left aside.
constexpr int kMaxDragsTowards = 8;
constexpr double kUnreachableSeconds = 5.0;
constexpr int kComeBackFrames = 60;
constexpr float kLeastDragPixels = 40.0f;
// Waits for animals out of reach before the play is given up.
constexpr int kMaxOutOfReachWaits = 20;
constexpr const char* kVoiceGroup = "Voice";
constexpr const char* kListenVoice = "ecoute1";
// Frames a night tap is given to be taken before it is made again.
constexpr int kTapTakenFrames = 45;

// The target whose call a clip is ("dino_trex" of "dino_trex1" or "dino_trex2_sound1"): the
// longest start of the name that is a target's; empty for other clips.
std::string TargetCalling(const std::string& clip) {
  for (size_t length = clip.size(); length > 0; --length) {
    const std::string member = clip.substr(0, length);
    if (CibleDefinitionIDFromString(member)) return member;
  }
  return {};
}

}  // namespace

Child::Reach Child::TapAnimal(const std::string& member, const std::string& why) {
  CibleController* target = member.empty() ? nullptr : ShownTarget(member);
  const float w = static_cast<float>(plat::Screen::Width()), h = static_cast<float>(plat::Screen::Height());
  if (member.empty()) {
    // The animal nearest the middle of the screen, of those the world can bring in.
    const double now = plat::Time::UnscaledTime();
    std::erase_if(_unreachable, [now](const auto& entry) { return now - entry.second > kUnreachableSeconds; });
    float best = 0;
    for (CibleController* shown : ShownTargets()) {
      if (_unreachable.count(MemberOf(*shown))) continue;
      std::optional<TargetView> view = TargetOnScreen(*shown);
      if (!view) continue;
      const float distance = std::hypot(view->centre.x - w * 0.5f, view->centre.y - h * 0.5f);
      if (target == nullptr || distance < best) {
        target = shown;
        best = distance;
      }
    }
  }
  if (target == nullptr) {
    if (!member.empty() && member != _lastAsked) Log(member + " does not show");
    if (!member.empty()) _lastAsked = member;
    return Reach::None;
  }
  const std::string name = MemberOf(*target);
  std::optional<TargetView> view = TargetOnScreen(*target);
  if (!view) {
    if (name != _lastAsked) Log(name + " shows no picture");
    _lastAsked = name;
    return Reach::None;
  }
  if (name != _lastAsked) _drags = 0;
  _lastAsked = name;
  if (view->shownCentre && view->shownWidth >= 3.0f && view->shownHeight >= 3.0f) {
    if (std::optional<plat::Vector2> at = FreePointOf(*view)) {
      _drags = 0;
      Tap(*at, name + " " + why);
      return Reach::Tapped;
    }
  }
  // In the middle of the screen and still not to be tapped (too little of it shows, or a
  // button covers it): dragging would not help.
  const bool isAcross = std::fabs(w * 0.5f - view->centre.x) < kLeastDragPixels;
  if (isAcross || ++_drags > kMaxDragsTowards) {
    // It walked off the world's edge, say: another one now, this one again a while later.
    Log("the world brings " + name + " no nearer (at " + std::to_string(static_cast<int>(view->centre.x)) + ", " +
        std::to_string(static_cast<int>(view->centre.y)) + "): the child waits for it to come back");
    _unreachable[name] = plat::Time::UnscaledTime();
    _drags = 0;
    _waitFrames = kComeBackFrames;
    if (++_outOfReachWaits > kMaxOutOfReachWaits) {
      Fail("the animal " + name + " stays out of the world's reach at (" + std::to_string(static_cast<int>(view->centre.x)) +
           ", " + std::to_string(static_cast<int>(view->centre.y)) + "): the screen is " +
           std::to_string(static_cast<int>(w)) + " x " + std::to_string(static_cast<int>(h)));
      return Reach::None;
    }
    return Reach::Waiting;
  }
  Drag(std::clamp(w * 0.5f - view->centre.x, -w * 0.6f, w * 0.6f));
  return Reach::Dragged;
}

void Child::SunsetFrame() {
  // Taps during the dusk and the guide's announcement are refused: the child taps on anyway.
  if (TapAnimal("", "at sunset") != Reach::Tapped) return;
  ++_nightTaps;
  _waitFrames = std::max(_waitFrames, kSunsetTapFrames);
}

void Child::NightFrame() {
  std::optional<plat::Vector2> lamp = ElementOnScreen("BtLampe");
  if (!lamp) return;
  plat::AudioSystem* audio = plat::Audio::System();
  if (audio == nullptr) return;
  const double now = plat::Time::UnscaledTime();
  if (_nightAskedSince <= 0) {
    _nightAskedSince = AudioNow();
    _nightRequestClock = now;
    Log("the night has fallen: the child listens");
  }

  // What the guide asked since the last answer: a name, or "listen" and then a call. The call
  // to answer is that of a shown animal, the one heard most often (the hint comes back every
  // few seconds; another animal may call once).
  std::string asked;
  bool isListen = false;
  std::map<std::string, int> calls;
  const auto& journal = audio->Journal();
  for (const auto& entry : journal) {
    if (entry.startTime < _nightAskedSince) continue;
    if (entry.groupName == kVoiceGroup) {
      if (entry.clipName.rfind(kListenVoice, 0) == 0) {
        isListen = true;
        calls.clear();
        asked.clear();
        continue;
      }
      // A name: a request as by day (an animal without a call), which replaces a listen.
      std::string named = NamedIn(entry.clipName);
      if (!named.empty()) {
        asked = named;
        isListen = false;
        calls.clear();
      }
    } else if (isListen) {
      const std::string caller = TargetCalling(entry.clipName);
      if (!caller.empty() && ShownTarget(caller) != nullptr) ++calls[caller];
    }
  }
  int most = 0;
  if (isListen) asked.clear();
  for (const auto& [caller, count] : calls)
    if (count > most) {
      asked = caller;
      most = count;
    }
  const bool isAsking = isListen || !asked.empty();
  if (isListen && asked.empty()) {
    // Listening for the call; a long silence is told once, with what was heard.
    if (now - _nightRequestClock > kNoRequestSeconds * 2 && !_isSilenceTold) {
      _isSilenceTold = true;
      std::string heard;
      for (const auto& entry : journal)
        if (entry.startTime >= _nightAskedSince) heard += " " + entry.clipName + " (" + entry.groupName + ")";
      Log("the guide said to listen, but no shown animal calls; heard:" + heard);
    }
    return;
  }
  // On Easy nothing is asked; on Medium and Hard the child waits for the request a while.
  if (!isAsking && _goal.difficulty > 0 && now - _nightRequestClock < kNoRequestSeconds) return;

  // The last tap: taken (a wrong animal makes the guide say "rate..."; a right one hides the
  // animal), or refused (the guide was still asking): then the child taps again.
  if (_nightPending) {
    NightPending& pending = *_nightPending;
    bool isTaken = false;
    if (pending.isWrong) {
      for (const auto& entry : journal)
        if (entry.startTime >= pending.audioTime && entry.groupName == kVoiceGroup && entry.clipName.rfind("rate", 0) == 0)
          isTaken = true;
    } else {
      isTaken = ShownTarget(pending.member) == nullptr;
    }
    if (isTaken) {
      if (pending.isWrong) {
        _isWrongAnswerGiven = true;
        Log("the guide heard the wrong answer " + pending.member);
      }
      ++_nightTaps;
      _outOfReachWaits = 0;
      _isSilenceTold = false;
      _nightAskedSince = pending.audioTime;
      _nightRequestClock = now;
      _nightPending.reset();
      return;
    }
    if (++pending.frames < kTapTakenFrames) return;
    _nightPending.reset();  // refused: tapped again below
  }

  // Light first: in the dark only the eyes show.
  if (!ElementOnScreen("LightLampe")) {
    ++_lampPresses;
    Tap(*lamp, "the lamp");
    return;
  }
  if (isAsking && asked != _nightAsked) {
    _nightAsked = asked;
    Log(std::string("the guide asks for a night animal: ") + (isListen ? "its call is " : "its name is ") + asked);
  }
  std::string answer = isAsking ? asked : std::string();
  std::string why = isAsking ? "(the animal asked for)" : "(any animal: nothing is asked)";
  bool isWrong = false;
  if (isAsking && !_isWrongAnswerGiven) {
    // Once, another animal than the one asked for.
    for (CibleController* shown : ShownTargets())
      if (MemberOf(*shown) != asked && TargetOnScreen(*shown)) {
        answer = MemberOf(*shown);
        why = "(not the animal asked for, on purpose)";
        isWrong = true;
        break;
      }
  }
  const double audioTime = AudioNow();
  const Reach reach = TapAnimal(answer, why);
  if (reach == Reach::None && answer.empty() && ShownTargets().empty()) {
    Fail("no animal shows in the night");
    return;
  }
  if (reach == Reach::Tapped) {
    std::string tapped = answer;
    if (tapped.empty()) tapped = _lastAsked;
    _nightPending = NightPending{tapped, isWrong, audioTime, 0};
  }
}
