// Child, the camera: at the photo step it taps the camera button the game awards (once the
// camera icon has flown onto it), picks the animal to photograph (the one nearest the middle
// of the screen), pans the camera's view with a finger on the pad until that animal sits in the
// middle of the frame, and presses the shutter. The camera then hands its photo to the viewer
// and closes; the child waits for the game to go on.
//
// The pad moves the view by half the finger's movement, in canvas units: the child measures
// how far the animal moved for the finger's pixels and corrects the next stroke by it.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "camera/app_photo_controller.h"
#include "camera/photo_puzzle_controller.h"
#include "game/cible_controller.h"
#include "platform/runtime/runtime.h"
#include "profiles/save_photo.h"
#include "tools/play/child.h"

namespace {

// Frames of one pan stroke; a stroke stays inside the pad (this share of its size from its
// middle), or the camera stops following the finger.
constexpr int kPanFrames = 10;
constexpr float kPanReach = 0.4f;
// The animal counts as framed when its middle lies this close to the pad's, as a share of the
// pad's half-size.
constexpr float kFramedShare = 0.2f;
// Strokes towards one animal before the child takes the photo as it is.
constexpr int kMaxPans = 16;
// Frames after the shutter before the camera is looked at again.
constexpr int kShutterFrames = 40;
// The photo viewer's quit button: it shows while the viewer is open.
constexpr const char* kViewerQuit = "BtQuitterQuiz";


std::string Describe(const SavePhoto& photo) {
  static const char* const kTypes[] = {"photo", "video", "quiz"};
  const int type = static_cast<int>(photo.type);
  std::string text = std::string(type >= 0 && type < 3 ? kTypes[type] : "entry") + " " + std::to_string(photo.id);
  if (photo.listeCiblesDansViseur && !photo.listeCiblesDansViseur->empty()) {
    text += " of";
    for (const SavePhotoTarget& seen : *photo.listeCiblesDansViseur) text += " " + std::string(ToString(seen.target));
  }
  if (photo.mainCible != CibleDefinitionID::None) text += ", mainly " + std::string(ToString(photo.mainCible));
  return text;
}

}  // namespace

bool Child::IsCameraShown() const {
  AppPhotoController* camera = FirstOfType<AppPhotoController>();
  return camera != nullptr && camera->IsShown();
}

void Child::NoteShot() {
  if (!_isShutterPressed || IsCameraShown()) return;
  // The camera closed after its shot: the photo went to the viewer.
  _isShutterPressed = false;
  ++_photosTaken;
  _photoStep = _lastStep;
  _isViewerAwaited = true;
  AppPhotoController* camera = FirstOfType<AppPhotoController>();
  if (camera != nullptr && camera->CurrentPhoto()) {
    Log("the camera took " + Describe(*camera->CurrentPhoto()));
    // A quiz step's photo that is no quiz photo: that animal's question mark was out of frame;
    // another marked animal next time.
    if (_lastStep == "Quiz" && camera->CurrentPhoto()->type != SavePhotoType::Quiz) _unframeable.insert(_photoTarget);
  }
}

bool Child::IsViewerShown() const { return ElementOnScreen(kViewerQuit).has_value(); }

void Child::ViewerFrame() {
  NoteShot();
  if (_isViewerAwaited) {
    _isViewerAwaited = false;
    Log("the viewer shows the photo");
  }
  if (IsQuizOpen()) {
    QuizFrame();
    return;
  }
  if (_lastStep == "Quiz" && !_isQuizWon) {
    PhotoPuzzleController* viewer = FirstOfType<PhotoPuzzleController>();
    if (viewer != nullptr && viewer->IsPhotoQuiz() && viewer->IsQuizEnded()) {
      _isQuizWon = true;
      Log("the quiz is won after " + std::to_string(_quizAnswers) + " answers");
    }
  }
  if (_lastStep == "Puzzle") {
    PuzzleFrame();
    return;
  }
  Tap(*ElementOnScreen(kViewerQuit), "the viewer's quit button");
}

void Child::PhotoFrame() {
  if (!IsCameraShown()) {
    if (_isShutterPressed) {
      NoteShot();
      return;
    }
    // One photo a step (in the quiz step, until a quiz photo has been won).
    const bool isPhotoWanted = _photoStep != _lastStep || (_lastStep == "Quiz" && !_isQuizWon);
    if (_isViewerAwaited || !isPhotoWanted) return;  // the game goes on by itself
    // The camera icon flies onto its button: the button is tapped once it has landed.
    if (ElementOnScreen("BtAppPhotoEffet")) return;
    std::optional<plat::Vector2> button = ElementOnScreen("BtAppPhoto");
    if (!button) return;
    Tap(*button, "the camera button");
    _pans = 0;
    _photoTarget.clear();
    return;
  }
  if (_isShutterPressed) return;

  std::optional<ScreenBox> pad = BoxOnScreen("Pad");
  if (!pad) return;
  const plat::Vector2 middle = pad->Centre();
  // The animal to photograph: the one nearest the middle of the frame.
  CibleController* target = _photoTarget.empty() ? nullptr : ShownTarget(_photoTarget);
  if (target == nullptr) {
    float best = 0;
    for (CibleController* shown : ShownTargets()) {
      // In the quiz step, only an animal with a question mark.
      if (_lastStep == "Quiz" && (!shown->isQuizMode || _unframeable.count(MemberOf(*shown)))) continue;
      std::optional<TargetView> view = TargetOnScreen(*shown);
      if (!view) continue;
      const float distance = std::hypot(view->centre.x - middle.x, view->centre.y - middle.y);
      if (target == nullptr || distance < best) {
        target = shown;
        best = distance;
      }
    }
    if (target == nullptr) {
      _unframeable.clear();  // every marked animal missed once: each is tried again
      return;
    }
    _photoTarget = MemberOf(*target);
    _pans = 0;
    Log("the camera is open: the child frames " + _photoTarget);
  }
  std::optional<TargetView> view = TargetOnScreen(*target);
  if (!view) return;
  const float dx = middle.x - view->centre.x, dy = middle.y - view->centre.y;
  const bool isFramed = std::fabs(dx) <= pad->width * 0.5f * kFramedShare &&
                        std::fabs(dy) <= pad->height * 0.5f * kFramedShare;
  const bool isStuck = _pans > 0 && std::fabs(view->centre.x - _xBeforeDrag) < 1.0f &&
                       std::fabs(dx) > pad->width * 0.5f * kFramedShare * 0.5f && std::fabs(dy) < pad->height;
  if (isFramed || _pans >= kMaxPans || isStuck) {
    std::optional<plat::Vector2> shutter = ElementOnScreen("BtDeclencheur");
    if (!shutter) return;
    if (!isFramed)
      Log(_photoTarget + " is as near the middle of the frame as the camera goes (" +
          std::to_string(static_cast<int>(dx)) + ", " + std::to_string(static_cast<int>(dy)) + " px off)");
    Tap(*shutter, "the shutter");
    _isShutterPressed = true;
    _waitFrames = kShutterFrames;
    return;
  }
  ++_pans;
  _xBeforeDrag = view->centre.x;
  // The view follows half the finger's movement (in canvas units, so the screen moves less on
  // a smaller screen): a stroke twice the gap, held inside the pad; the next one corrects it.
  PanCamera(std::clamp(2.0f * dx, -pad->width * 2 * kPanReach, pad->width * 2 * kPanReach),
            std::clamp(2.0f * dy, -pad->height * 2 * kPanReach, pad->height * 2 * kPanReach));
}

void Child::PanCamera(float dx, float dy) {
  std::optional<ScreenBox> pad = BoxOnScreen("Pad");
  if (!pad) return;
  const plat::Vector2 middle = pad->Centre();
  const plat::Vector2 from{middle.x - dx * 0.5f, middle.y - dy * 0.5f};
  Log("pan the camera by (" + std::to_string(static_cast<int>(dx)) + ", " + std::to_string(static_cast<int>(dy)) +
      ") px towards " + _photoTarget);
  Stroke(from, {dx, dy}, kPanFrames);
}
