#pragma once
// BulleImage: the guide's picture bubble: one picture or a cycle of pictures, dimmed at night
// unless told otherwise. Depends on the interface image and group opacity it draws through,
// the routines (the picture cycle) and the event channels (lamp and night mode).

#include <memory>
#include <vector>

#include "frame/core/game_event.h"
#include "platform/render/sprite.h"
#include "platform/runtime/component.h"
#include "platform/runtime/math.h"
#include "platform/runtime/routine.h"

namespace plat {
class CanvasGroup;
class UiImage;
}  // namespace plat

using BulleSprites = std::vector<std::shared_ptr<const plat::Sprite>>;

class BulleImage : public plat::Component {
 public:
  // Seconds each picture of a cycle stays shown.
  static constexpr double kPictureTime = 0.5;

  // ---- authored fields ----
  // The bubble's frame image; moving its object moves the bubble (this object when unset).
  plat::UiImage* _bulleImage = nullptr;
  // The picture inside.
  plat::UiImage* _imageInBulleImage = nullptr;
  // Group opacity used for night dimming; may be absent.
  plat::CanvasGroup* _canvasGroup = nullptr;
  // Where a hidden bubble is parked, off-screen.
  plat::Vector3 _hidePosition{1000, 1000, 0};
  // The opacity of a dimmed bubble.
  float _alphaLightOff = 0.005f;

  // ---- operations ----
  // Shows sprites[0] at `scale`; two pictures or more cycle, kPictureTime each (`speedAnim`
  // is not used). A cycle still running from an earlier call is stopped first.
  void ShowBulle(const BulleSprites& sprites, float speedAnim, float scale, bool isLoop, bool isIgnoreNight);
  void HideBulle();
  // The bubble's place moves (its guide changed sides); a shown bubble goes there at once.
  void MoveBackupPosition(plat::Vector3 position);

  // ---- state readers ----
  bool IsCycling() const { return _coroutineAnim.IsRunning(); }
  bool IsLoop() const { return _isLoop; }
  bool IsNight() const { return _isNight; }
  bool IsIgnoreNight() const { return _isIgnoreNight; }
  plat::Vector3 BackupPosition() const { return _backupPosition; }

 protected:
  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  plat::Object& BubbleObject() const;
  void ShowPicture(const std::shared_ptr<const plat::Sprite>& sprite);
  void StopCycle();
  plat::Routine Cycle(BulleSprites sprites);
  void OnToggleLightOnOff(bool isOn);
  void OnToggleModeNuitOnOff(bool isOn);

  plat::RoutineHandle _coroutineAnim;
  bool _isLoop = false;
  bool _isNight = false;
  bool _isIgnoreNight = true;
  plat::Vector3 _backupPosition{0, 0, 0};

  std::shared_ptr<BoolGameEvent> _OnToggleLightOnOff;
  std::shared_ptr<BoolGameEvent> _OnToggleModeNuitOnOff;
};
