/*
 * Creates the overlay's objects in code and wires their controls to the drivers. Build makes the
 * canvas, the close control and the four tabs, then fills one page after another through the page
 * functions, which rely on small helpers that create, place and return a single control. Buttons
 * reach the tabs and the edited profile through event channels, while the other callbacks find
 * their driver through a reference checked at each call. The profile editor is switched on last,
 * once its controls are assigned.
 */
#include "menus/settings/settings_scene_builder.h"

#include <string>

#include "frame/core/so_manager.h"
#include "frame/screen/scene_layout.h"
#include "frame/screen/text_link.h"
#include "menus/profile_avatars.h"
#include "menus/settings/flag_drag_and_drop.h"
#include "menus/settings/settings_bt_menu_controller.h"
#include "menus/settings/settings_debug_manager.h"
#include "menus/settings/settings_language_for_name_manager.h"
#include "menus/settings/settings_scene.h"
#include "menus/settings/settings_scene_url.h"
#include "menus/settings/settings_user_manager.h"
#include "platform/input/draggable.h"
#include "platform/input/drop_target.h"
#include "platform/runtime/object.h"
#include "platform/ui/button.h"
#include "platform/ui/input_field.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/slider.h"
#include "platform/ui/text_label.h"
#include "platform/ui/toggle.h"
#include "platform/ui/ui_image.h"
#include "profiles/preferences_manager_base.h"
#include "services/settings_collider.h"

namespace {

// ---- layout (canvas units of the 2048 x 1536 reference screen) -------------------------------

constexpr int kSettingsCanvasOrder = 100;
constexpr float kButton = 160.0f;
constexpr float kSlot = 180.0f;
// The language grids' own units: a tile 50 x 45, drawn three times larger.
constexpr float kGridScale = 3.0f;

using scene_layout::Place;
using scene_layout::Rect;
using scene_layout::Stretch;

// Groups controls under one object, so that a page or a part of it is shown or hidden with a
// single SetActive.
plat::Object* Panel(plat::Object* parent, const std::string& name) {
  plat::Object* o = plat::Object::Create(name, parent);
  Stretch(o);
  return o;
}

// An empty key leaves the sprite unset: the caller then tints the image as a plain box, or a
// driver gives it a picture later, as for the avatar. Touches are off unless asked for; the slider
// tracks, the toggle boxes, the name entry and the background ask, and the marks and pictures laid
// over them do not.
plat::UiImage* Image(plat::Object* parent, const std::string& name, const std::string& key, plat::Vector2 anchor,
                     plat::Vector2 position, plat::Vector2 size, bool takesTouches = false) {
  plat::Object* o = plat::Object::Create(name, parent);
  auto* image = o->AddComponent<plat::UiImage>();
  if (!key.empty()) image->sprite = scene_layout::Picture(key);
  image->raycastTarget = takesTouches;
  Place(o, anchor, position, size);
  return image;
}

// The labels' keys in the interface table.
constexpr const char* kMultiUserLabelKey = "Plusieurs joueurs";
constexpr const char* kFlagsForNameTitleKey = "Noms des animaux";
constexpr const char* kFlagsForInstructionTitleKey = "Langue du jeu";
constexpr const char* kQualityTitleKey = "Qualité";
constexpr const char* kHelpLinkKey = "Aide pour les parents";
constexpr const char* kModeLabelKey = "Deux animaux";

using scene_layout::InterfaceText;

plat::TextLabel* Label(plat::Object* parent, const std::string& name, const std::string& text, plat::Vector2 anchor,
                       plat::Vector2 position, plat::Vector2 size, float fontSize = 48) {
  plat::Object* o = plat::Object::Create(name, parent);
  Place(o, anchor, position, size);
  auto* label = o->AddComponent<plat::TextLabel>();
  label->text = text;
  label->fontSize = fontSize;
  label->raycastTarget = false;
  return label;
}

// The callback is taken by value and moved into the button's click event, so whatever it captures
// must stay valid for as long as the button can be clicked. Callers capture references, channels
// and numbers by value for that reason.
template <class F>
plat::Button* Button(plat::Object* parent, const std::string& name, const std::string& key, plat::Vector2 anchor,
                     plat::Vector2 position, plat::Vector2 size, F onClick) {
  plat::Button* button = scene_layout::MakeButton(parent, name, key, anchor, position, size);
  button->onClick.Add(button, std::move(onClick));
  return button;
}

// A horizontal slider with its fill and handle.
plat::Slider* Slider(plat::Object* parent, const std::string& name, plat::Vector2 anchor, plat::Vector2 position,
                     float maxValue) {
  // The track is the root of the control: it is the touch area and carries the Slider component,
  // with the fill and the handle as its children.
  plat::UiImage* track = Image(parent, name, "", anchor, position, {800, 80}, true);
  track->color = {0.25f, 0.25f, 0.3f, 1};
  plat::UiImage* fill = Image(&track->GetObject(), "Fill", "", {0, 0}, {0, 0}, {0, 0});
  // With the pivot on the left edge, the fill grows to the right as it widens instead of spreading
  // from its middle.
  Rect(&fill->GetObject())->SetPivot({0, 0.5f});
  fill->color = {0.4f, 0.8f, 0.4f, 1};
  plat::UiImage* handle = Image(&track->GetObject(), "Handle", "", {0, 0}, {0, 0}, {60, 0});
  auto* slider = track->GetObject().AddComponent<plat::Slider>();
  slider->minValue = 0;
  slider->maxValue = maxValue;
  // Whole numbers turn the maximum into a count of steps: 2 gives the three positions 0, 1 and 2.
  slider->wholeNumbers = true;
  slider->fill = fill->GetObject().GetRef();
  slider->handle = handle->GetObject().GetRef();
  slider->SetValue(0, false);
  return slider;
}

// The box takes the touches and holds the Toggle; the check mark covers the same 160 by 160 area
// but takes none, and is given to the toggle as the picture of its state.
plat::Toggle* Toggle(plat::Object* parent, const std::string& name, plat::Vector2 anchor, plat::Vector2 position) {
  plat::UiImage* box = Image(parent, name, "", anchor, position, {kButton, kButton}, true);
  box->color = {0.9f, 0.9f, 0.9f, 1};
  plat::UiImage* mark = Image(&box->GetObject(), "Check", "bt_check", {0.5f, 0.5f}, {0, 0}, {kButton, kButton});
  auto* toggle = box->GetObject().AddComponent<plat::Toggle>();
  toggle->checkMark = mark->GetObject().GetRef();
  return toggle;
}

// A missing channel makes the click do nothing.
void RaiseInt(const std::shared_ptr<IntGameEvent>& channel, int value) {
  if (channel) channel->Raise(value);
}

// ---- the pages -------------------------------------------------------------------------------

// The profile page's controls, handed to the editor, which sits outside the pages so that the
// language grids can rely on it whichever tab shows.
void BuildUserPage(plat::Object* page, SettingsUserManager& editor) {
  // The callbacks keep this reference instead of the editor's address and resolve it at each call,
  // so a control that outlives the editor does nothing.
  plat::Ref<SettingsUserManager> self = editor.RefAs<SettingsUserManager>();
  // Turns an editor method without parameters into a click callback. The outer lambda receives the
  // method pointer, and the inner one, which the button keeps, resolves the editor and calls that
  // method on it.
  auto call = [self](void (SettingsUserManager::*method)()) {
    return [self, method] {
      if (SettingsUserManager* e = self.Get()) (e->*method)();
    };
  };

  plat::Object* multiOn = Panel(page, "MultiUserOn");
  // A slot raises its position in the row, not a profile id; the editor looks the position up in
  // its own list. Going through the channel also lets the language grids follow the choice.
  const std::shared_ptr<IntGameEvent> forEditing = SOManager::Channel<IntGameEvent>("OnSelectUserForEditing");
  for (int i = 0; i < editor._maxUserSlots; ++i) {
    // Slots are 180 wide with a gap of 20, so they step by 200: slot 0 is centred at -480, slot 1
    // at -280 and slot 4 at 320.
    plat::Button* slot = Button(multiOn, "UserSlot" + std::to_string(i), "", {0.5f, 1},
                                {-480.0f + static_cast<float>(i) * (kSlot + 20.0f), -320}, {kSlot, kSlot},
                                [forEditing, i] { RaiseInt(forEditing, i); });
    // The order of these pushes matters: the editor draws the profile at place i of its list on
    // icon i.
    editor._multiuserIcons.push_back(slot->GetObject().GetComponent<plat::UiImage>());
  }
  // The editor keeps the images of the add and delete buttons because it only dims them at their
  // limits. They stay clickable, and the editor's methods refuse the click themselves.
  editor._multiuserBtAdd = Button(multiOn, "BtAddUser", "bt_add", {0.5f, 1}, {620, -320}, {kButton, kButton},
                                  call(&SettingsUserManager::CreateNewUser))
                               ->GetObject()
                               .GetComponent<plat::UiImage>();
  editor._multiuserBtDelete = Button(multiOn, "BtDeleteUser", "bt_trash", {0.5f, 1}, {820, -320}, {kButton, kButton},
                                     call(&SettingsUserManager::DeleteCurrentUser))
                                  ->GetObject()
                                  .GetComponent<plat::UiImage>();
  // This panel uses the same strip of the page as the slots, 320 below the top. The editor shows
  // one and hides the other, so switching the toggle on replaces it with the row of slots.
  plat::Object* multiOff = Panel(page, "MultiUserOff");
  Label(multiOff, "MultiUserLabel", InterfaceText(kMultiUserLabelKey), {0.5f, 1}, {-200, -320}, {600, 100});
  editor._multiuserToggle = Toggle(multiOff, "MultiUserToggle", {0.5f, 1}, {200, -320});
  editor._multiuserToggle->onValueChanged.Add(&editor, [self](bool isOn) {
    if (SettingsUserManager* e = self.Get()) e->MultiUserToggleChange(isOn);
  });
  editor._multiuserOnGO = multiOn;
  editor._multiuserOffGO = multiOff;

  editor._imagePlayerIcone = Image(page, "PlayerIcone", "", {0.5f, 0.5f}, {-500, 0}, {260, 260});
  editor._imageFlecheGauchePlayerIcone =
      Button(page, "BtIconeLeft", "bt_previous", {0.5f, 0.5f}, {-720, 0}, {kButton, kButton},
             call(&SettingsUserManager::OnPlayerIconLeftClick))
          ->GetObject()
          .GetComponent<plat::UiImage>();
  editor._imageFlecheDroitePlayerIcone =
      Button(page, "BtIconeRight", "bt_next", {0.5f, 0.5f}, {-280, 0}, {kButton, kButton},
             call(&SettingsUserManager::OnPlayerIconRightClick))
          ->GetObject()
          .GetComponent<plat::UiImage>();

  // The box is both the touch area and the entry; the label inside it only draws the text and lets
  // taps through to the box.
  plat::UiImage* nameBox = Image(page, "PlayerNameInput", "", {0.5f, 0.5f}, {300, 0}, {700, 120}, true);
  nameBox->color = {1, 1, 1, 1};
  plat::TextLabel* nameText = Label(&nameBox->GetObject(), "Text", "", {0.5f, 0.5f}, {0, 0}, {660, 100}, 60);
  nameText->color = {0, 0, 0, 1};
  editor._textPlayerName = nameBox->GetObject().AddComponent<plat::InputField>();
  editor._textPlayerName->textObject = nameText->GetObject().GetRef();
  editor._textPlayerName->characterLimit = 20;
  editor._textPlayerName->onValueChanged.Add(&editor, [self](const std::string& value) {
    if (SettingsUserManager* e = self.Get()) e->OnPlayerNameChange(value);
  });

  // The maximum of 2 must agree with the range 0 to 2 that OnDifficultyChange clamps to and with
  // the three captions it chooses from.
  editor._sliderDifficultyLevel = Slider(page, "DifficultySlider", {0.5f, 0.5f}, {0, -260}, 2);
  editor._sliderDifficultyLevel->onValueChanged.Add(&editor, [self](float value) {
    if (SettingsUserManager* e = self.Get()) e->OnDifficultyChange(value);
  });
  editor._textDifficultyLocalized = Label(page, "DifficultyCaption", "", {0.5f, 0.5f}, {0, -380}, {1400, 100});

  Button(page, "BtResetGame", "bt_replay", {0.5f, 0}, {0, 200}, {kButton, kButton},
         call(&SettingsUserManager::OnResetGame));
}

void BuildLanguagePage(plat::Object* page, const std::shared_ptr<LanguageFlagCollection>& flags) {
  // Both grids share one flag collection and one driver class; _isForName is what makes a grid
  // reorder name languages or choose the instruction language.
  for (bool isForName : {true, false}) {
    plat::Object* grid = plat::Object::Create(isForName ? "FlagsForName" : "FlagsForInstruction", page);
    plat::RectTransform* rect = Rect(grid);
    rect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    // The pivot is the top left corner, where the tile positions start. Five columns of 60 make
    // the width of 300; drawn three times larger that is 900, so a left edge at -450 centres the
    // grid on the page.
    rect->SetPivot({0, 1});
    rect->SetSizeDelta({300, 170});
    rect->SetAnchoredPosition({-450, isForName ? 380.0f : -60.0f});
    grid->GetTransform().SetLocalScale({kGridScale, kGridScale, 1});
    Label(page, isForName ? "FlagsForNameTitle" : "FlagsForInstructionTitle",
          InterfaceText(isForName ? kFlagsForNameTitleKey : kFlagsForInstructionTitleKey), {0.5f, 0.5f}, {0, isForName ? 470.0f : 30.0f},
          {1200, 80});
    grid->AddComponentWith<SettingsLanguageForNameManager>([&](SettingsLanguageForNameManager& m) {
      m._isForName = isForName;
      m._languageFlags = flags;
      // The tile's look stays in this builder, while the grid's driver decides how many tiles
      // there are and where they go.
      m._templateDragAndDropFlag = &SettingsSceneBuilder::MakeFlagTile;
    });
  }
}

void BuildLinksPage(plat::Object* page, SettingsScene& scene) {
  plat::Ref<SettingsScene> self = scene.RefAs<SettingsScene>();
  struct Link {
    const char* name;
    const char* key;
    SettingsSceneUrl url;
  };
  const Link links[] = {
      {"BtLinkWebsite", "bt_web", SettingsSceneUrl::Website},
      {"BtLinkRating", "bt_star", SettingsSceneUrl::Rating},
      {"BtLinkEmail", "bt_mail", SettingsSceneUrl::Email},
      {"BtLinkFacebook", "bt_people", SettingsSceneUrl::Facebook},
      {"BtLinkYoutube", "bt_video", SettingsSceneUrl::Youtube},
      {"BtLinkTiktok", "bt_music", SettingsSceneUrl::Tiktok},
  };
  // Six buttons with a step of 220 run from -550 to -550 + 5 * 220 = 550, which centres the row.
  float x = -550;
  for (const Link& link : links) {
    // The number is copied for the callback because the links array is local and gone by the time
    // a button is clicked.
    const int value = static_cast<int>(link.url);
    Button(page, link.name, link.key, {0.5f, 0.5f}, {x, 200}, {kButton, kButton}, [self, value] {
      if (SettingsScene* s = self.Get()) s->BtLinkClicked(value);
    });
    x += 220;
  }
  // The studio's help page for parents, as a link in a text: through the parental gate.
  plat::TextLabel* help = Label(page, "HelpLink",
                                "<link=\"" + PreferencesManagerBase::BuildDynamicURL("url.php?action=urlhelppagewebsite") +
                                    "\">" + InterfaceText(kHelpLinkKey) + "</link>",
                                {0.5f, 0.5f}, {0, 40}, {800, 80});
  help->align = plat::TextAlign::Center;
  // Label switches touches off, so they are switched on again here; otherwise the link in the text
  // could not be tapped.
  help->raycastTarget = true;
  help->GetObject().AddComponent<TextLink>();
  Label(page, "QualityTitle", InterfaceText(kQualityTitleKey), {0.5f, 0.5f}, {0, -100}, {800, 80});
  // The maximum of 0 is provisional: SettingsScene::Start replaces it with the device's. The
  // pointer must be assigned before Start runs, since Start returns at once when it finds no
  // slider.
  scene._sliderGameQuality = Slider(page, "QualitySlider", {0.5f, 0.5f}, {0, -220}, 0);
  scene._sliderGameQuality->onValueChanged.Add(&scene, [self](float value) {
    if (SettingsScene* s = self.Get()) s->UpdateSliderGame(value);
  });
}

void BuildDebugPage(plat::Object* page) {
  // The driver sits on the page itself. The page is inactive while it is being filled, so the
  // toggle can still be assigned after the component has been added.
  auto* debug = page->AddComponent<SettingsDebugManager>();
  plat::Ref<SettingsDebugManager> self = debug->RefAs<SettingsDebugManager>();
  Label(page, "ModeLabel", InterfaceText(kModeLabelKey), {0.5f, 0.5f}, {-250, 200}, {600, 80});
  debug->_toggleMode = Toggle(page, "ModeToggle", {0.5f, 0.5f}, {200, 200});
  debug->_toggleMode->onValueChanged.Add(debug, [self](bool isOn) {
    if (SettingsDebugManager* d = self.Get()) d->OnChangeToggleMode(isOn);
  });
  Button(page, "BtDebugAds", "bt_video", {0.5f, 0.5f}, {-150, -100}, {kButton, kButton}, [self] {
    if (SettingsDebugManager* d = self.Get()) d->OnDebugAds();
  });
  Button(page, "BtDebugZubAds", "bt_play", {0.5f, 0.5f}, {150, -100}, {kButton, kButton}, [self] {
    if (SettingsDebugManager* d = self.Get()) d->OnDebugZubAds();
  });
}

}  // namespace

FlagDragAndDrop* SettingsSceneBuilder::MakeFlagTile(plat::Object* grid) {
  plat::Object* tile = plat::Object::Create("Flag", grid);
  plat::RectTransform* rect = Rect(tile);
  // Anchored to the grid's top left corner, so a position such as (25, -25) counts right and down
  // from there.
  rect->SetAnchors({0, 1}, {0, 1});
  rect->SetSizeDelta({54, 49});
  auto* border = tile->AddComponent<plat::UiImage>();  // the tile's touch area
  border->color = {1, 1, 1, 1};
  // The picture is smaller than the tile, so the border shows around it: (54 - 48) / 2 = 3 units
  // at each side and (49 - 32) / 2 = 8.5 above and below.
  plat::UiImage* picture = Image(tile, "Picture", "", {0.5f, 0.5f}, {0, 0}, {48, 32});
  // A tile is both the thing dragged and the place where another is dropped, which reordering the
  // name grid needs. The instruction grid's tiles have both parts too, since the template is
  // shared.
  tile->AddComponent<plat::Draggable>();
  tile->AddComponent<plat::DropTarget>();
  return tile->AddComponentWith<FlagDragAndDrop>([&](FlagDragAndDrop& f) {
    f._borderFlag = border;
    f._imageFlag = picture;
    f._spriteBorderOff = nullptr;  // a plain white frame
    f._spriteBorderOn = scene_layout::Picture("flag_tile_on");
    f._spriteBorderNotDownloaded = scene_layout::Picture("flag_tile_locked");
  });
}

SettingsScene* SettingsSceneBuilder::Build() {
  plat::Object* canvas = plat::Object::Create("SettingsCanvas");
  scene_layout::MakeCanvas(canvas, kSettingsCanvasOrder);
  // Created first, so the later children of the canvas are drawn over it. It takes touches over
  // the whole screen, which keeps them from reaching the scene below.
  plat::UiImage* background = Image(canvas, "SettingsBackground", "", {0.5f, 0.5f}, {0, 0}, {0, 0}, true);
  Stretch(&background->GetObject());
  background->color = {0.1f, 0.12f, 0.2f, 0.95f};

  // Made before the pages, because the links page hands it the quality slider and binds its
  // buttons to it.
  auto* scene = plat::Object::Create("SettingsScene")->AddComponent<SettingsScene>();

  plat::Button* close = scene_layout::MakeButton(canvas, "SettingsBtClose", "bt_close", {1, 1}, {-120, -120},
                                                 {kButton, kButton});
  auto* closer = close->GetObject().AddComponent<SettingsCollider>();
  plat::Ref<SettingsCollider> closerRef = closer->RefAs<SettingsCollider>();
  close->onClick.Add(close, [closerRef] {
    if (SettingsCollider* c = closerRef.Get()) c->OnClicked(false);
  });

  const char* pageNames[] = {"SettingsPanelUser", "SettingsPanelLanguages", "SettingsPanelLinks",
                             "SettingsPanelDebug"};
  const char* tabPictures[] = {"bt_home", "bt_sound_on", "bt_settings", "bt_lock"};
  std::vector<plat::Object*> pages;
  const std::shared_ptr<IntGameEvent> tabsChannel = SOManager::Channel<IntGameEvent>("OnSettingsBtMenuClicked");
  // The index ties a tab together: it selects the page name and the picture, is the number raised
  // on the channel, and is the controller's _idMenu. A new tab needs an entry at the same place in
  // both arrays and a higher loop bound.
  for (int i = 0; i < 4; ++i) {
    plat::Object* page = Panel(canvas, pageNames[i]);
    // Only the first page starts active, in step with _isOnAtStart below; the two conditions must
    // change together.
    page->SetActive(i == 0);
    pages.push_back(page);
    plat::Button* tab = Button(canvas, "SettingsTab" + std::to_string(i), tabPictures[i], {0, 1},
                               {200.0f + static_cast<float>(i) * 220.0f, -120}, {kButton, kButton},
                               [tabsChannel, i] { RaiseInt(tabsChannel, i); });
    // Two strips 12 units high lie on the same spot at the button's lower edge, grey for off and
    // yellow for on; the tab's controller receives both.
    plat::UiImage* off = Image(&tab->GetObject(), "Off", "", {0.5f, 0}, {0, -10}, {kButton, 12});
    off->color = {0.5f, 0.5f, 0.5f, 1};
    plat::UiImage* on = Image(&tab->GetObject(), "On", "", {0.5f, 0}, {0, -10}, {kButton, 12});
    on->color = {1, 0.8f, 0.2f, 1};
    tab->GetObject().AddComponentWith<SettingsBtMenuController>([&](SettingsBtMenuController& c) {
      c._backgroundOffGO = &off->GetObject();
      c._backgroundOnGO = &on->GetObject();
      c._panelGO = page;
      c._isOnAtStart = i == 0;
      c._isMenuDebug = i == 3;
      c._idMenu = i;
    });
  }

  BuildLanguagePage(pages[1], LanguageFlagCollection::LoadAuthored());
  BuildLinksPage(pages[2], *scene);
  BuildDebugPage(pages[3]);
  // Wired before it wakes: its start reads the controls.
  plat::Object* editorObject = plat::Object::Create("SettingsUserManager");
  editorObject->SetActive(false);
  auto* editor = editorObject->AddComponentWith<SettingsUserManager>(
      [](SettingsUserManager& e) { e._userSprites = ProfileAvatars::Load(); });
  BuildUserPage(pages[0], *editor);
  // Enabling starts the editor's loading routine, which does not wait when the preferences are
  // already there, so the profile page must be complete by now.
  editorObject->SetActive(true);
  return scene;
}
