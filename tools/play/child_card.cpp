// Child, the animal card: the first time an animal's card opens, the child turns the dial up to
// its last reachable slot and down to the first, records a name on the microphone slot once in
// the play and plays it back, and, when the recorded animal's card opens again, deletes that
// recording (and records once more on the next new card, so that the play ends with one
// recording kept); a card that opens on a recording from an earlier play on the same profile
// has it played once, and the play goes on; then it closes the card.
//
// The dial shows five icons, the middle one the current slot: the one above it is hidden on the
// last reachable slot, the one below it on the first. The recorder panel shows on the
// microphone slot: its record button (blinking the first time), then its progress bar while it
// records, then its play and delete buttons.
#include <string>

#include "collection/body_head_controller.h"
#include "common/cible_definition_id.h"
#include "tools/play/child.h"

namespace {

// A swipe on the dial: its length in pixels and frames (a swipe is at least 50 px in 0.5 s).
constexpr float kSwipePixels = 90.0f;
constexpr int kSwipeFrames = 6;
// Frames after a swipe: the dial turns in 0.5 s, then says its new slot.
constexpr int kTurnFrames = 40;
// Frames given to the recording's playback before the next gesture.
constexpr int kPlaybackFrames = 150;
// Frames a recording (the guide's prompt and 2 s of capture) may take.
constexpr int kRecordingFrames = 60 * 20;
// Frames before a gesture that did nothing is made again.
constexpr int kRetryFrames = 20;
// Presses of the record button (ignored while it blinks) before the play is given up.
constexpr int kMaxRecordPresses = 30;

}  // namespace

void Child::CardFrame() {
  BodyHeadController* card = OpenCard();
  if (!_card) {
    CardVisit visit;
    visit.member = card != nullptr && card->CurrentCibleDefinition()
                       ? std::string(ToString(card->CurrentCibleDefinition()->id))
                       : _lastAsked;
    visit.isFirst = _found.insert(visit.member).second;
    if (visit.isFirst) ++_cardsPlayed;
    Log("the card of " + visit.member + " is open" +
        (visit.isFirst ? " (" + std::to_string(_found.size()) + " found)" : " again"));
    _card = visit;
  }
  if (card == nullptr) {
    CloseCard();
    return;
  }
  if (_card->isFirst) _card->slotsSeen.insert(card->CurrentIndex());
  if (RecorderFrame() || _phase == Phase::Failed) return;

  if (_card->isFirst && !_card->isTurnedDown) {
    if (card->IsBusy()) return;  // the card still says its first words: the dial does not turn yet
    const int maxSwipes = 3 * (card->MaxIndexMolette() + 1) + 10;
    if (_card->swipes > maxSwipes) {
      Fail("the dial of " + _card->member + " did not turn after " + std::to_string(_card->swipes) + " swipes (slot " +
           std::to_string(card->CurrentIndex()) + ")");
      return;
    }
    if (!_card->isTurnedUp) {
      if (ElementOnScreen("Drapeau3")) {
        SwipeDial(+1);
        return;
      }
      _card->isTurnedUp = true;
    }
    if (ElementOnScreen("Drapeau1")) {
      SwipeDial(-1);
      return;
    }
    _card->isTurnedDown = true;
    const int last = card->MaxIndexMolette();
    for (int slot = 0; slot <= last; ++slot)
      if (!_card->slotsSeen.count(slot)) {
        Fail("the dial of " + _card->member + " never showed slot " + std::to_string(slot) + " of 0.." +
             std::to_string(last));
        return;
      }
    Log("the dial of " + _card->member + " went through its " + std::to_string(last + 1) + " slots in " +
        std::to_string(_card->swipes) + " swipes");
  }
  CloseCard();
}

bool Child::RecorderFrame() {
  if (!ElementOnScreen("AudioRecorder")) return false;
  const std::optional<plat::Vector2> record = ElementOnScreen("BtMicrophoneRecord");
  const std::optional<plat::Vector2> play = ElementOnScreen("BtMicrophoneLecture");
  const std::optional<plat::Vector2> erase = ElementOnScreen("BtMicrophoneEfface");
  const bool isRecording = ElementOnScreen("BarreEnreg").has_value();
  CardVisit& visit = *_card;

  if (isRecording || (visit.recordPresses > 0 && !visit.isRecordedHere && !play)) {
    if (++visit.waitingSince > kRecordingFrames) {
      Fail("the recording of " + visit.member + " did not end");
      return true;
    }
    if (isRecording && visit.waitingSince == 1) Log("the recorder records " + visit.member);
    // A press that the blinking tutorial ignored: the record button is pressed again.
    if (!isRecording && record && visit.waitingSince > kRetryFrames) {
      if (++visit.recordPresses > kMaxRecordPresses) {
        Fail("the record button of " + visit.member + " never started a recording");
        return true;
      }
      visit.waitingSince = 0;
      Tap(*record, "the record button again");
    }
    return true;
  }
  if (visit.recordPresses > 0 && !visit.isRecordedHere && play) {
    visit.isRecordedHere = true;
    _recorded = visit.member;
    ++_recordings;
    Log("recorded the name of " + visit.member + " (" + std::to_string(_recordings) + " recording(s) in this play)");
  }
  if (visit.isRecordedHere && !visit.isPlayedHere && play) {
    visit.isPlayedHere = true;
    Tap(*play, "the play button of the recording");
    _waitFrames = kPlaybackFrames;
    return true;
  }
  // A later card of the recorded animal opens on its recording: it is deleted.
  if (!visit.isFirst && visit.member == _recorded && !_isRecordingDeleted && erase) {
    _isRecordingDeleted = true;
    _recorded.clear();
    Tap(*erase, "the delete button of the recording of " + visit.member);
    return true;
  }
  // A recording made in an earlier play on this profile: the card opens on it, with its play
  // and delete buttons and no record button. The child listens to it once and plays on.
  if (!visit.isRecordedHere && visit.recordPresses == 0 && play && !record) {
    if (visit.isEarlierHeard) return false;
    visit.isEarlierHeard = true;
    Tap(*play, "the play button of an earlier recording of " + visit.member);
    _waitFrames = kPlaybackFrames;
    return true;
  }
  // The play's recording, made on the first new card that offers it (once more after the
  // deletion).
  const bool wantsRecording = visit.isFirst && _recorded.empty() && visit.recordPresses == 0 &&
                              (_recordings == 0 || (_isRecordingDeleted && _recordings == 1));
  if (wantsRecording) {
    if (record) {
      ++visit.recordPresses;
      visit.waitingSince = 0;
      Tap(*record, "the record button for " + visit.member);
    }
    // Else the button blinks (hidden for now) or the panel is still being shown.
    return true;
  }
  return false;
}

void Child::SwipeDial(int sens) {
  std::optional<ScreenBox> dial = BoxOnScreen("Molette");
  if (!dial) {
    _waitFrames = kRetryFrames;
    return;
  }
  ++_card->swipes;
  const plat::Vector2 from = dial->Centre();
  Stroke(from, {0, kSwipePixels * static_cast<float>(sens)}, kSwipeFrames);
  _waitFrames = kTurnFrames;
  Log(std::string("swipe the dial ") + (sens > 0 ? "up" : "down") + " at (" + std::to_string(static_cast<int>(from.x)) +
      ", " + std::to_string(static_cast<int>(from.y)) + ")");
}

void Child::CloseCard() {
  BodyHeadController* card = OpenCard();
  // A busy card refuses to close: the child waits for it to finish speaking.
  if (card != nullptr && card->IsBusy()) return;
  std::optional<plat::Vector2> close = ElementOnScreen("BtClose");
  if (close) Tap(*close, "the card's close button");
}
