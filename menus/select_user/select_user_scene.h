#pragma once
// SelectUserScene: the profile picker loaded over the main menu when several profiles exist: a
// grid of the profiles (avatar and name); a tap hands the chosen one over in 2.5 s of chained
// tweens (the grid fades, the avatar flies to the corner icon, the shade fades, the profile
// becomes the active one and the menu lays out its carousel for it). The corner icon then
// shows the active profile; a tap on it brings the grid back the reverse way. Depends on the
// preference store (profiles, names, avatars), the run state, the event channels, the tweens
// (callbacks by name) and the interface elements it drives.
//
// Taps on the slots and on the corner icon are ignored while either animation runs.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "frame/core/game_event.h"
#include "platform/render/sprite.h"
#include "platform/runtime/math.h"
#include "platform/tween/tween_message_target.h"

namespace plat {
class CanvasGroup;
class Object;
class UiImage;
}  // namespace plat

class SelectUserScene : public plat::TweenMessageTarget {
 public:
  // ---- authored fields ----
  plat::Object* _canvasGO = nullptr;
  plat::Object* _fondGO = nullptr;
  plat::UiImage* _ombreUsersImage = nullptr;
  plat::CanvasGroup* _titreUsersCanvasGroup = nullptr;
  plat::CanvasGroup* _gridIconsCanvasGroup = nullptr;
  // The slots in grid order; each has a text child for the name.
  std::vector<plat::UiImage*> _multiuserIcons;
  std::vector<std::shared_ptr<const plat::Sprite>> _userSprites;
  // The corner icon: an image with a text child for the name.
  plat::Object* _iconeCurrentUserGO = nullptr;

  // ---- bound to the buttons ----
  void SelectUser(int indice);
  void ClickToDisplayUserSelection();

  // ---- channel handler ----
  void OnDisplaySelectUser();

  // ---- operations ----
  void UpdateMultiUserIcons();
  void Close(bool isDisableCanvas);
  void Show();

  // ---- state readers ----
  bool IsAnimationEncours() const { return _isAnimationEncours; }
  int CurrentIndiceSelected() const { return _currentIndiceSelected; }
  const std::vector<int32_t>& UsersList() const { return _usersList; }

  // Lays out the picker scene (call from the scene's builder) and returns its driver. Names a
  // finger looks for: "SelectUserSlot0".."SelectUserSlot4" and "SelectUserCurrentIcon".
  static SelectUserScene* BuildScene();

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;

 private:
  // ---- tween callbacks ----
  void OnEndFadeOutTitre();
  void OnEndMoveOutIcone();
  void OnEndFadeOutOmbre();
  void OnEndFadeInOmbre();
  void OnEndMoveInIcone();
  void OnEndFadeInTitre();

  void Fill();
  // The avatar of a profile, avatar 0 for an index outside the pictures.
  std::shared_ptr<const plat::Sprite> AvatarOf(int32_t userId) const;
  void ShowOnIcon(plat::Object* icon, int32_t userId) const;
  static plat::Vector3 WorldPositionOf(plat::Object* o);

  std::vector<int32_t> _usersList;
  plat::Vector3 _iconeCurrentUserPositionBackup;
  plat::Vector3 _iconeCurrentUserScaleBackup{1, 1, 1};
  float _ombreAlphaBackup = 1;
  bool _isAnimationEncours = false;
  int _currentIndiceSelected = 0;
  std::shared_ptr<VoidGameEvent> _OnDisplaySelectUser;
  std::shared_ptr<VoidGameEvent> _OnSelectUser;
  std::shared_ptr<VoidGameEvent> _OnPopupOpened;
  std::shared_ptr<VoidGameEvent> _OnPopupClosed;
};
