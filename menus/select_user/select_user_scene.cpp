/*
 * Runs the profile picker as a chain of tweens in which each step's completion handler starts the
 * next. A choice fades out the title and grid, moves a stand-alone icon from the chosen slot to
 * its corner, fades the shadow, then changes the current profile and raises OnSelectUser;
 * reopening plays the steps in reverse. _isAnimationEncours is set when a chain starts and cleared
 * by its last step, and taps are ignored in between. _currentIndiceSelected indexes both
 * _usersList and _multiuserIcons, so the two must keep the same order.
 */
#include "menus/select_user/select_user_scene.h"

#include <algorithm>

#include "frame/core/game_state_manager.h"
#include "frame/core/so_manager.h"
#include "frame/screen/scene_layout.h"
#include "frame/screen/selectable_border_color.h"
#include "menus/profile_avatars.h"
#include "platform/runtime/log.h"
#include "platform/runtime/object.h"
#include "platform/tween/tweener.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text_label.h"
#include "platform/ui/ui_image.h"
#include "profiles/preferences_manager.h"

namespace {

// A choice takes 1 s of title fade, 1 s of icon move and 0.5 s of shadow fade, so the profile
// changes about 2.5 s after the tap; reopening takes as long.
constexpr float kTitreFadeSeconds = 1.0f;
constexpr float kIconeMoveSeconds = 1.0f;
constexpr float kOmbreFadeSeconds = 0.5f;
// The title's key in the interface table.
constexpr const char* kTitreKey = "Qui joue ?";

using scene_layout::InterfaceText;

// Writes to the first label found on the object or below it, and does nothing when there is none.
// The icon may still be switched off here: Start and SelectUser fill it before they show it.
void SetText(plat::Object* o, const std::string& text) {
  if (o == nullptr) return;
  if (plat::TextLabel* label = o->GetComponentInChildren<plat::TextLabel>(true)) label->text = text;
}

}  // namespace

// ---- hooks -----------------------------------------------------------------------------------

void SelectUserScene::Awake() {
  _OnDisplaySelectUser = SOManager::Channel<VoidGameEvent>("OnDisplaySelectUser");
  _OnSelectUser = SOManager::Channel<VoidGameEvent>("OnSelectUser");
  _OnPopupOpened = SOManager::Channel<VoidGameEvent>("OnPopupOpened");
  _OnPopupClosed = SOManager::Channel<VoidGameEvent>("OnPopupClosed");
  // The tweens call these handlers by name, so each string must match the one in the TweenArgs. A
  // mismatched "oncomplete" name would break the chain and leave _isAnimationEncours set, which
  // blocks further taps.
  On("ChangeTitreCanvasGroupAlpha", ValueHandler([this](float value) {
       if (_titreUsersCanvasGroup != nullptr) _titreUsersCanvasGroup->SetAlpha(value);
     }));
  On("ChangeGridIconsCanvasGroupAlpha", ValueHandler([this](float value) {
       if (_gridIconsCanvasGroup != nullptr) _gridIconsCanvasGroup->SetAlpha(value);
     }));
  On("OnEndFadeOutTitre", Handler([this] { OnEndFadeOutTitre(); }));
  On("OnEndMoveOutIcone", Handler([this] { OnEndMoveOutIcone(); }));
  On("OnEndFadeOutOmbre", Handler([this] { OnEndFadeOutOmbre(); }));
  On("OnEndFadeInOmbre", Handler([this] { OnEndFadeInOmbre(); }));
  On("OnEndMoveInIcone", Handler([this] { OnEndMoveInIcone(); }));
  On("OnEndFadeInTitre", Handler([this] { OnEndFadeInTitre(); }));
}

void SelectUserScene::OnEnable() {
  if (_OnDisplaySelectUser) _OnDisplaySelectUser->AddListener(this, &SelectUserScene::OnDisplaySelectUser);
}

void SelectUserScene::OnDisable() {
  if (_OnDisplaySelectUser) _OnDisplaySelectUser->RemoveListener(this, &SelectUserScene::OnDisplaySelectUser);
}

// Records the corner icon's resting position and scale and the shadow's full alpha before any
// tween alters them; the later chains use these values as their targets.
void SelectUserScene::Start() {
  if (_iconeCurrentUserGO != nullptr) {
    _iconeCurrentUserPositionBackup = WorldPositionOf(_iconeCurrentUserGO);
    _iconeCurrentUserScaleBackup = _iconeCurrentUserGO->GetTransform().LocalScale();
  }
  if (_ombreUsersImage != nullptr) _ombreAlphaBackup = _ombreUsersImage->color.a;
  Fill();
  GameStateManager* state = GameStateManager::Instance();
  PreferencesManager* prefs = PreferencesManager::Instance();
  // With at least two profiles and a choice already made, the picker skips its animation: the
  // corner icon shows the current profile and the rest closes. Otherwise the corner icon stays
  // hidden until a slot is tapped.
  if (_usersList.size() >= 2 && state != nullptr && state->isUserWasSelected && prefs != nullptr) {
    ShowOnIcon(_iconeCurrentUserGO, prefs->currentUserId);
    if (_iconeCurrentUserGO != nullptr) _iconeCurrentUserGO->SetActive(true);
    Close(false);
  } else if (_iconeCurrentUserGO != nullptr) {
    _iconeCurrentUserGO->SetActive(false);
  }
}

// ---- filling ---------------------------------------------------------------------------------

plat::Vector3 SelectUserScene::WorldPositionOf(plat::Object* o) {
  // World positions let the corner icon, a child of the canvas, line up with slots that are
  // children of the grid. The rect is synced first so that the position read is the laid-out one.
  // The object must not be null.
  if (auto* rect = o->GetComponent<plat::RectTransform>()) rect->Sync();
  return o->GetTransform().Position();
}

std::shared_ptr<const plat::Sprite> SelectUserScene::AvatarOf(int32_t userId) const {
  // An icon index outside the list falls back to the first avatar: with six pictures, both -1 and
  // 6 give picture 0. The result is null when no pictures were loaded, and can also be null for a
  // picture that was missing at load time.
  if (_userSprites.empty()) return nullptr;
  PreferencesManager* prefs = PreferencesManager::Instance();
  int32_t icon = prefs != nullptr ? prefs->GetPlayerIconId(userId) : 0;
  if (icon < 0 || icon >= static_cast<int32_t>(_userSprites.size())) icon = 0;
  return _userSprites[static_cast<size_t>(icon)];
}

void SelectUserScene::ShowOnIcon(plat::Object* icon, int32_t userId) const {
  if (icon == nullptr) return;
  if (auto* image = icon->GetComponent<plat::UiImage>()) image->sprite = AvatarOf(userId);
  PreferencesManager* prefs = PreferencesManager::Instance();
  // Without a preference store the name is blanked, so the label does not keep the previous
  // profile's name.
  SetText(icon, prefs != nullptr ? prefs->GetPlayerName(userId) : std::string());
}

// Shows the canvas, reloads the profile list and finds the current profile in it. If that id is
// not in the list, _currentIndiceSelected keeps its old value, so the code that uses it as an
// index checks its range first.
void SelectUserScene::Fill() {
  if (_canvasGO != nullptr) _canvasGO->SetActive(true);
  PreferencesManager* prefs = PreferencesManager::Instance();
  if (prefs == nullptr) return;
  _usersList = prefs->GetUsersList();
  const auto active = std::find(_usersList.begin(), _usersList.end(), prefs->currentUserId);
  if (active != _usersList.end()) _currentIndiceSelected = static_cast<int>(active - _usersList.begin());
  UpdateMultiUserIcons();
}

void SelectUserScene::OnDisplaySelectUser() { Fill(); }

// Pairs slot i with profile i: with three profiles, slots 0 to 2 are filled and shown while slots
// 3 and 4 are switched off. A null slot is skipped without shifting the others.
void SelectUserScene::UpdateMultiUserIcons() {
  for (size_t i = 0; i < _multiuserIcons.size(); ++i) {
    plat::UiImage* slot = _multiuserIcons[i];
    if (slot == nullptr) continue;
    const bool isShown = i < _usersList.size();
    slot->GetObject().SetActive(isShown);
    if (isShown) ShowOnIcon(&slot->GetObject(), _usersList[i]);
  }
}

// ---- closing ---------------------------------------------------------------------------------

void SelectUserScene::Close(bool isDisableCanvas) {
  // With true the whole canvas goes, corner icon included. With false only the backdrop, shadow,
  // title and grid go; the corner icon stays because tapping it is how the picker is reopened.
  if (isDisableCanvas) {
    if (_canvasGO != nullptr) _canvasGO->SetActive(false);
  } else {
    if (_fondGO != nullptr) _fondGO->SetActive(false);
    if (_ombreUsersImage != nullptr) _ombreUsersImage->GetObject().SetActive(false);
    if (_titreUsersCanvasGroup != nullptr) _titreUsersCanvasGroup->GetObject().SetActive(false);
    if (_gridIconsCanvasGroup != nullptr) _gridIconsCanvasGroup->GetObject().SetActive(false);
  }
  if (_OnPopupClosed) _OnPopupClosed->Raise();
}

// ---- choosing --------------------------------------------------------------------------------

void SelectUserScene::SelectUser(int indice) {
  // A second tap during the animation would start another chain over the first and could change
  // the index before OnEndFadeOutOmbre reads it.
  if (_isAnimationEncours) return;
  if (indice < 0 || indice >= static_cast<int>(_usersList.size())) {
    plat::Log::Warning("Attention: pas de profil à la place " + std::to_string(indice));
    return;
  }
  _currentIndiceSelected = indice;
  _isAnimationEncours = true;
  plat::Object* self = &GetObject();
  // The title and the grid fade side by side for the same time, but only the grid's tween has an
  // "oncomplete"; giving one to both would run the next step twice.
  plat::Tweener::ValueTo(self, plat::TweenArgs{{"from", 1.0f},
                                               {"to", 0.0f},
                                               {"easetype", "easeOutQuad"},
                                               {"time", kTitreFadeSeconds},
                                               {"onupdate", "ChangeTitreCanvasGroupAlpha"},
                                               {"onupdatetarget", self}});
  // The corner icon takes the chosen profile's look and the slot's place and scale before it is
  // shown. It lies outside the grid's canvas group, so it stays visible while the slots fade.
  if (_iconeCurrentUserGO != nullptr) {
    ShowOnIcon(_iconeCurrentUserGO, _usersList[static_cast<size_t>(indice)]);
    if (plat::UiImage* slot = _multiuserIcons.size() > static_cast<size_t>(indice)
                                  ? _multiuserIcons[static_cast<size_t>(indice)]
                                  : nullptr) {
      _iconeCurrentUserGO->GetTransform().SetPosition(WorldPositionOf(&slot->GetObject()));
      _iconeCurrentUserGO->GetTransform().SetLocalScale(slot->GetObject().GetTransform().LocalScale());
    }
    _iconeCurrentUserGO->SetActive(true);
  }
  plat::Tweener::ValueTo(self, plat::TweenArgs{{"from", 1.0f},
                                               {"to", 0.0f},
                                               {"easetype", "easeOutQuad"},
                                               {"time", kTitreFadeSeconds},
                                               {"onupdate", "ChangeGridIconsCanvasGroupAlpha"},
                                               {"onupdatetarget", self},
                                               {"oncomplete", "OnEndFadeOutTitre"},
                                               {"oncompletetarget", self}});
}

void SelectUserScene::OnEndFadeOutTitre() {
  plat::Object* self = &GetObject();
  // With no icon to move, the next step is called directly. Simply returning would end the chain
  // before the profile is changed and the animation flag cleared.
  if (_iconeCurrentUserGO == nullptr) {
    OnEndMoveOutIcone();
    return;
  }
  // Only the move reports completion; the scaling runs beside it for the same time, bringing the
  // icon back to the size recorded in Start.
  plat::Tweener::MoveTo(_iconeCurrentUserGO, plat::TweenArgs{{"position", _iconeCurrentUserPositionBackup},
                                                             {"easetype", "linear"},
                                                             {"time", kIconeMoveSeconds},
                                                             {"oncomplete", "OnEndMoveOutIcone"},
                                                             {"oncompletetarget", self}});
  plat::Tweener::ScaleTo(_iconeCurrentUserGO, plat::TweenArgs{{"scale", _iconeCurrentUserScaleBackup},
                                                              {"easetype", "linear"},
                                                              {"time", kIconeMoveSeconds}});
}

void SelectUserScene::OnEndMoveOutIcone() {
  plat::Object* self = &GetObject();
  if (_ombreUsersImage == nullptr) {
    OnEndFadeOutOmbre();
    return;
  }
  plat::Tweener::FadeTo(&_ombreUsersImage->GetObject(), plat::TweenArgs{{"alpha", 0.0f},
                                                                        {"easetype", "linear"},
                                                                        {"time", kOmbreFadeSeconds},
                                                                        {"oncomplete", "OnEndFadeOutOmbre"},
                                                                        {"oncompletetarget", self}});
}

// Last step of a choice. The profile and isUserWasSelected are updated before OnSelectUser is
// raised, so a listener that reads them sees the new choice. The index is checked again because
// Fill may have reloaded the list since the tap.
void SelectUserScene::OnEndFadeOutOmbre() {
  PreferencesManager* prefs = PreferencesManager::Instance();
  if (prefs != nullptr && _currentIndiceSelected >= 0 && _currentIndiceSelected < static_cast<int>(_usersList.size()))
    prefs->ChangeCurrentUser(_usersList[static_cast<size_t>(_currentIndiceSelected)]);
  _isAnimationEncours = false;
  if (GameStateManager* state = GameStateManager::Instance()) state->isUserWasSelected = true;
  if (_OnSelectUser) _OnSelectUser->Raise();
  Close(false);
}

// ---- reopening -------------------------------------------------------------------------------

void SelectUserScene::ClickToDisplayUserSelection() {
  // Show comes first and only starts the animation. The event then reaches this class's own
  // OnDisplaySelectUser, where Fill refreshes the list and the selected index while the shadow is
  // still fading in.
  if (_isAnimationEncours) return;
  Show();
  if (_OnDisplaySelectUser) _OnDisplaySelectUser->Raise();
}

void SelectUserScene::Show() {
  // Set before anything becomes visible, so slots that are active but still transparent do not
  // react to taps; OnEndFadeInTitre clears it.
  _isAnimationEncours = true;
  if (_OnPopupOpened) _OnPopupOpened->Raise();
  if (_fondGO != nullptr) _fondGO->SetActive(true);
  if (_ombreUsersImage != nullptr) {
    _ombreUsersImage->GetObject().SetActive(true);
    // The alphas are reset here because the picker may have been closed by Start without any fade.
    // The shadow would then still be at its full alpha and the title and grid fully opaque, and
    // all would appear at once.
    _ombreUsersImage->color.a = 0;
  }
  for (plat::CanvasGroup* group : {_titreUsersCanvasGroup, _gridIconsCanvasGroup}) {
    if (group == nullptr) continue;
    group->GetObject().SetActive(true);
    group->SetAlpha(0);
  }
  if (_ombreUsersImage == nullptr) {
    OnEndFadeInOmbre();
    return;
  }
  // Fades to the alpha recorded in Start, which is 0.5 with the layout made by BuildScene, and not
  // to full opacity.
  plat::Tweener::FadeTo(&_ombreUsersImage->GetObject(), plat::TweenArgs{{"alpha", _ombreAlphaBackup},
                                                                        {"easetype", "linear"},
                                                                        {"time", kOmbreFadeSeconds},
                                                                        {"oncomplete", "OnEndFadeInOmbre"},
                                                                        {"oncompletetarget", &GetObject()}});
}

void SelectUserScene::OnEndFadeInOmbre() {
  plat::Object* self = &GetObject();
  // A negative index falls back to slot 0. If that slot or the corner icon is missing, the move is
  // skipped and the title and grid fade in at once.
  const size_t slot = static_cast<size_t>(std::max(0, _currentIndiceSelected));
  if (_iconeCurrentUserGO == nullptr || slot >= _multiuserIcons.size() || _multiuserIcons[slot] == nullptr) {
    OnEndMoveInIcone();
    return;
  }
  plat::Object* target = &_multiuserIcons[slot]->GetObject();
  // The mirror of OnEndFadeOutTitre: the corner icon travels to the current profile's slot, whose
  // position is read now and not stored beforehand.
  plat::Tweener::MoveTo(_iconeCurrentUserGO, plat::TweenArgs{{"position", WorldPositionOf(target)},
                                                             {"easetype", "linear"},
                                                             {"time", kIconeMoveSeconds},
                                                             {"oncomplete", "OnEndMoveInIcone"},
                                                             {"oncompletetarget", self}});
  plat::Tweener::ScaleTo(_iconeCurrentUserGO, plat::TweenArgs{{"scale", target->GetTransform().LocalScale()},
                                                              {"easetype", "linear"},
                                                              {"time", kIconeMoveSeconds}});
}

void SelectUserScene::OnEndMoveInIcone() {
  plat::Object* self = &GetObject();
  plat::Tweener::ValueTo(self, plat::TweenArgs{{"from", 0.0f},
                                               {"to", 1.0f},
                                               {"easetype", "easeOutQuad"},
                                               {"time", kTitreFadeSeconds},
                                               {"onupdate", "ChangeTitreCanvasGroupAlpha"},
                                               {"onupdatetarget", self}});
  // As in SelectUser, only this second fade carries the "oncomplete", so the closing step runs
  // once.
  plat::Tweener::ValueTo(self, plat::TweenArgs{{"from", 0.0f},
                                               {"to", 1.0f},
                                               {"easetype", "easeOutQuad"},
                                               {"time", kTitreFadeSeconds},
                                               {"onupdate", "ChangeGridIconsCanvasGroupAlpha"},
                                               {"onupdatetarget", self},
                                               {"oncomplete", "OnEndFadeInTitre"},
                                               {"oncompletetarget", self}});
}

void SelectUserScene::OnEndFadeInTitre() {
  // The slot beneath is fully visible by now, so the travelling icon can go without leaving a gap.
  // It stays at the slot's position until SelectUser places it again.
  if (_iconeCurrentUserGO != nullptr) _iconeCurrentUserGO->SetActive(false);
  _isAnimationEncours = false;
}

// ---- layout ----------------------------------------------------------------------------------

namespace {

constexpr int kPickerCanvasOrder = 80;
constexpr float kSlotSize = 300.0f;
constexpr float kSlotSpacing = 360.0f;
constexpr int kSlots = 5;

using scene_layout::Place;
using scene_layout::Stretch;

void NameLabel(plat::Object* parent) {
  plat::Object* o = plat::Object::Create("Name", parent);
  // The label is kSlotSize + 60 = 360 units wide, the same as kSlotSpacing, so the names of
  // neighbouring slots meet without overlapping.
  Place(o, {0.5f, 0}, {0, -40}, {kSlotSize + 60, 70});
  auto* label = o->AddComponent<plat::TextLabel>();
  label->fontSize = 48;
  label->align = plat::TextAlign::Center;
  // Lets a touch on the name pass through the label instead of being taken by it.
  label->raycastTarget = false;
}

}  // namespace

SelectUserScene* SelectUserScene::BuildScene() {
  plat::Object* canvas = plat::Object::Create("SelectUserCanvas");
  scene_layout::MakeCanvas(canvas, kPickerCanvasOrder);

  plat::Object* fond = plat::Object::Create("SelectUserFond", canvas);
  Stretch(fond);
  auto* fondImage = fond->AddComponent<plat::UiImage>();
  fondImage->color = {0.15f, 0.3f, 0.2f, 0.6f};  // takes the touches meant for the menu below

  plat::Object* ombre = plat::Object::Create("SelectUserOmbre", canvas);
  Stretch(ombre);
  auto* ombreImage = ombre->AddComponent<plat::UiImage>();
  ombreImage->color = {0, 0, 0, 0.5f};
  // The shadow covers the whole screen for looks only; the backdrop is the one that takes the
  // touches.
  ombreImage->raycastTarget = false;

  plat::Object* titre = plat::Object::Create("SelectUserTitre", canvas);
  Place(titre, {0.5f, 1}, {0, -200}, {1200, 120});
  auto* titreGroup = titre->AddComponent<plat::CanvasGroup>();
  auto* titreLabel = titre->AddComponent<plat::TextLabel>();
  titreLabel->text = InterfaceText(kTitreKey);
  titreLabel->fontSize = 90;
  titreLabel->align = plat::TextAlign::Center;
  titreLabel->raycastTarget = false;

  plat::Object* grid = plat::Object::Create("SelectUserGrid", canvas);
  Stretch(grid);
  auto* gridGroup = grid->AddComponent<plat::CanvasGroup>();

  SelectUserScene* picker = nullptr;
  plat::Object* root = plat::Object::Create("SelectUserScene");
  root->SetActive(false);  // wired before it wakes
  picker = root->AddComponentWith<SelectUserScene>([&](SelectUserScene& s) {
    s._canvasGO = canvas;
    s._fondGO = fond;
    s._ombreUsersImage = ombreImage;
    s._titreUsersCanvasGroup = titreGroup;
    s._gridIconsCanvasGroup = gridGroup;
    s._userSprites = ProfileAvatars::Load();
  });
  // The click handlers hold this reference and not a raw pointer, so a tap that arrives after the
  // picker is destroyed finds nothing and does nothing.
  plat::Ref<SelectUserScene> self = picker->RefAs<SelectUserScene>();
  // Centres the row: -0.5 * 360 * 4 = -720, so the five slots sit at -720, -360, 0, 360 and 720,
  // with 60 units between two 300-unit slots.
  const float first = -0.5f * kSlotSpacing * static_cast<float>(kSlots - 1);
  for (int i = 0; i < kSlots; ++i) {
    plat::Button* slot =
        scene_layout::MakeButton(grid, "SelectUserSlot" + std::to_string(i), "bt_star", {0.5f, 0.5f},
                                 {first + kSlotSpacing * static_cast<float>(i), 0}, {kSlotSize, kSlotSize});
    NameLabel(&slot->GetObject());
    // Held by a finger, the profile lights up green and comes over its neighbours.
    slot->GetObject().AddComponentWith<SelectableBorderColor>([&slot](SelectableBorderColor& b) {
      b._borderImage = slot->GetObject().GetComponent<plat::UiImage>();
    });
    // The loop index is captured by value and becomes the index into _usersList, so it must equal
    // the slot's place in _multiuserIcons.
    slot->onClick.Add(slot, [self, i] {
      if (SelectUserScene* s = self.Get()) s->SelectUser(i);
    });
    picker->_multiuserIcons.push_back(slot->GetObject().GetComponent<plat::UiImage>());
  }
  // Parented to the canvas and not to the grid, so that neither the grid's fade nor its switching
  // off in Close affects it.
  plat::Button* icon =
      scene_layout::MakeButton(canvas, "SelectUserCurrentIcon", "bt_star", {0, 1}, {160, -160}, {200, 200});
  // Start records this 0.8 as the resting scale, so the 200-unit icon rests at 160 units and
  // returns to that after each choice.
  icon->GetObject().GetTransform().SetLocalScale({0.8f, 0.8f, 1});
  NameLabel(&icon->GetObject());
  icon->onClick.Add(icon, [self] {
    if (SelectUserScene* s = self.Get()) s->ClickToDisplayUserSelection();
  });
  picker->_iconeCurrentUserGO = &icon->GetObject();
  // Done last: Awake and OnEnable then run with the slots and the corner icon already in place,
  // ready for Start to measure and fill.
  root->SetActive(true);
  return picker;
}
