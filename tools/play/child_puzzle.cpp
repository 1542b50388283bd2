// Child, the jigsaw: in the photo viewer of the puzzle step, it shakes the device in as many
// half-second windows as the jigsaw it wants (2 for 4 pieces, 3 for 6, 4 for 12, 5 for 20, 6
// for 42), waits for the pieces to scatter, and drags each piece, the one on top where it
// puts its finger, onto its home; once every size has been solved it closes the viewer.
#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "camera/photo_puzzle_controller.h"
#include "camera/piece.h"
#include "platform/input/device_input.h"
#include "platform/input/touch_input.h"
#include "platform/runtime/object.h"
#include "platform/runtime/runtime.h"
#include "tools/play/child.h"

namespace {

struct Size {
  int pieces;
  int windows;  // shake windows that give it
};
constexpr Size kSizes[] = {{4, 2}, {6, 3}, {12, 4}, {20, 5}, {42, 6}};
// One jolt every half-second window (30 frames at 60 a second): a jolt a window.
constexpr int kJoltFrames = 30;
constexpr float kJoltG = 2.5f;
// Frames after the shaking: the quiet window, the count shown (1.5 s) and the scatter (1 s).
constexpr int kAfterShakeFrames = 200;
// Frames of one piece's drag.
constexpr int kPieceDragFrames = 8;
// Shakings before the play is given up on the sizes still missing.
constexpr int kMaxShakings = 16;

}  // namespace

void Child::PuzzleFrame() {
  std::vector<PhotoPuzzleController*> viewers = _runtime.FindObjectsOfType<PhotoPuzzleController>();
  PhotoPuzzleController* viewer = viewers.empty() ? nullptr : viewers.front();
  std::vector<Piece*> pieces = _runtime.FindObjectsOfType<Piece>();
  if (pieces.empty()) {
    if (_puzzlePieces > 0) {
      _puzzlesSolved.insert(_puzzlePieces);
      Log("the jigsaw of " + std::to_string(_puzzlePieces) + " pieces is solved (" +
          std::to_string(_puzzlesSolved.size()) + " of 5 sizes)");
      _puzzlePieces = 0;
    }
    if (_puzzlesSolved.size() == std::size(kSizes)) {
      Tap(*ElementOnScreen("BtQuitterQuiz"), "the viewer's quit button (every jigsaw solved)");
      return;
    }
    if (viewer == nullptr || !viewer->CanShake() || viewer->IsPuzzleEncours()) return;
    if (++_shakings > kMaxShakings) {
      Fail("the shakes never gave a jigsaw of every size (" + std::to_string(_puzzlesSolved.size()) + " of 5 solved)");
      return;
    }
    // The smallest size not solved yet; a shaking that gave another size is made one window
    // longer or shorter next time.
    int windows = 0, wanted = 0;
    for (const Size& size : kSizes)
      if (!_puzzlesSolved.count(size.pieces)) {
        wanted = size.pieces;
        windows = size.windows + _shakeCorrection[size.pieces];
        break;
      }
    _puzzleWanted = wanted;
    Log("shake the device in " + std::to_string(windows) + " half-seconds, for " + std::to_string(wanted) + " pieces");
    const int jolts = std::max(1, windows);
    for (int j = 0; j < jolts; ++j) {
      const float side = j % 2 == 0 ? 1.0f : -1.0f;
      _fingers.push_back([side] {
        if (plat::DeviceInput* device = plat::DeviceInput::Current()) device->SetAcceleration({kJoltG * side, 0, -1});
      });
      _fingers.push_back([] {
        if (plat::DeviceInput* device = plat::DeviceInput::Current()) device->SetAcceleration({0, 0, -1});
      });
      for (int rest = 2; rest < kJoltFrames && j + 1 < jolts; ++rest) _fingers.push_back([] {});
    }
    _waitFrames = kAfterShakeFrames;
    return;
  }

  const int count = static_cast<int>(pieces.size());
  if (count != _puzzlePieces) {
    _puzzlePieces = count;
    Log("a jigsaw of " + std::to_string(count) + " pieces" +
        (count == _puzzleWanted ? "" : " (not the " + std::to_string(_puzzleWanted) + " wanted)"));
    if (count != _puzzleWanted && _puzzleWanted > 0) {
      // Too many windows counted: one fewer next time; too few: one more.
      _shakeCorrection[_puzzleWanted] += count > _puzzleWanted ? -1 : 1;
    }
    _waitFrames = 60;  // the scatter
    return;
  }
  // The piece on top under the finger, of the first piece not home yet.
  plat::TouchInput* touch = plat::TouchInput::Current();
  if (touch == nullptr) return;
  for (Piece* piece : pieces) {
    if (piece->isPieceBonnePlace()) continue;
    const plat::Vector3 at = piece->GetTransform().Position();
    Piece* top = piece;
    for (plat::Object* o : touch->ObjectsAt({at.x, at.y}))
      if (Piece* under = o->GetComponent<Piece>()) {
        top = under;
        break;
      }
    if (top->isPieceBonnePlace()) continue;
    const plat::Vector3 from = top->GetTransform().Position();
    plat::Object* parent = top->GetObject().Parent();
    const plat::Vector3 home =
        parent != nullptr ? parent->GetTransform().TransformPoint(top->PositionOriginale()) : top->PositionOriginale();
    Stroke({from.x, from.y}, {home.x - from.x, home.y - from.y}, kPieceDragFrames);
    _waitFrames = 4;
    return;
  }
}
