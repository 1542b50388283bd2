#include "game/game_scene_builder.h"

#include <map>
#include <utility>
#include <vector>

#include "common/anim_definition.h"
#include "frame/audio/audio_manager.h"
#include "frame/core/game_event.h"
#include "frame/core/so_manager.h"
#include "frame/screen/adjust_for_safe_area.h"
#include "frame/screen/scene_layout.h"
#include "common/cible_definition_id.h"
#include "common/game_world_id.h"
#include "game/addressable_sprite.h"
#include "game/blink_on_event.h"
#include "game/bulle_chiffre.h"
#include "game/bulle_image.h"
#include "game/bulle_texte.h"
#include "game/game_scene.h"
#include "game/night_eyes_overlay.h"
#include "game/sunny_controller.h"
#include "game/sunny_placement.h"
#include "game/zone_manager.h"
#include "platform/assets/assets.h"
#include "platform/assets/sprite_folder.h"
#include "platform/audio/audio_clip_provider.h"
#include "platform/render/camera_component.h"
#include "platform/render/sprite_renderer.h"
#include "platform/runtime/log.h"
#include "platform/runtime/object.h"
#include "platform/runtime/paths.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/canvas_scaler.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/screen.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/text_label.h"
#include "platform/ui/ui_image.h"

using namespace scene_layout;

namespace {

// ---- layout constants (canvas units of the reference screen) --------------------------------

constexpr int kGameCanvasOrder = 0;
// The night's darkness lies over the world and under the game's buttons and guide.
constexpr int kLightCanvasOrder = -1;
constexpr float kCornerButton = 200.0f;
// The lamp's glow, around the button, to this many times its size.
constexpr float kLampGlowSize = 1.9f;
constexpr float kMargin = 140.0f;
// The world's background sits behind every layer of the world template.
constexpr int kBackgroundOrder = -30000;

// Sound keys of the scene's effects (content/audio/manifest.json).
constexpr const char* kSoundTouch = "sfx_touch";
constexpr const char* kSoundFinal = "sfx_final";
constexpr const char* kSoundLight = "sfx_light";
constexpr const char* kSoundBad = "sfx_bad";

// An image that never takes touches (icons, effects, the night).
plat::UiImage* Icon(plat::Object* parent, const std::string& name, const std::string& key,
                       plat::Vector2 anchor, plat::Vector2 position, plat::Vector2 size) {
  plat::Object* o = plat::Object::Create(name, parent);
  auto* image = o->AddComponent<plat::UiImage>();
  image->sprite = key.empty() ? nullptr : scene_layout::Picture(key);
  image->raycastTarget = false;
  Place(o, anchor, position, size);
  return image;
}

BulleSprites Pictures(std::initializer_list<const char*> keys) {
  BulleSprites list;
  for (const char* key : keys)
    if (auto sprite = scene_layout::Picture(key)) list.push_back(sprite);
  return list;
}

plat::AudioClipPtr Clip(plat::AudioClipProvider& sounds, const std::string& key) {
  plat::AudioClipPtr clip = sounds.Get(key);
  if (!clip) plat::Log::Warning("Remarque: son de la scène de jeu introuvable : " + key);
  return clip;
}

// A button that raises a channel without payload.
void RaiseOnClick(plat::Button* button, const std::string& channel) {
  std::shared_ptr<VoidGameEvent> event = SOManager::Channel<VoidGameEvent>(channel);
  button->onClick.Add(button, [event] {
    if (event) event->Raise();
  });
}

void RaiseOnClick(plat::Button* button, const std::string& channel, bool value) {
  std::shared_ptr<BoolGameEvent> event = SOManager::Channel<BoolGameEvent>(channel);
  button->onClick.Add(button, [event, value] {
    if (event) event->Raise(value);
  });
}


// A guide with its three bubbles; a tap on it raises "OnBtSunnyClicked" with its object. The
// text bubble draws on its own canvas of order bubbleOrder.
SunnyController* MakeGuide(plat::Object* canvas, const std::string& name, plat::Vector2 anchor,
                           plat::Vector2 position, int bubbleOrder) {
  plat::Object* root = plat::Object::Create(name + "Root", canvas);
  Place(root, anchor, position, {420, 420});

  plat::Object* texteObject = plat::Object::Create("BulleTexte", root);
  Place(texteObject, {0.5f, 0.5f}, {420, 330}, {600, 240});
  auto* texteCanvas = texteObject->AddComponent<plat::Canvas>();
  texteCanvas->sortingOrder = bubbleOrder;
  auto* texteFrame = texteObject->AddComponent<plat::UiImage>();
  texteFrame->sprite = scene_layout::Picture("bubble_text");
  texteFrame->raycastTarget = false;
  plat::Object* label = plat::Object::Create("Label", texteObject);
  Stretch(label);
  // Dark text inside the bubble's body, above its tail.
  Rect(label)->SetSizeDelta({-60, -80});
  Rect(label)->SetAnchoredPosition({0, 20});
  auto* texteLabel = label->AddComponent<plat::TextLabel>();
  texteLabel->raycastTarget = false;
  texteLabel->color = {0.12f, 0.2f, 0.36f, 1};
  texteLabel->fontSize = 48;
  texteLabel->align = plat::TextAlign::Center;
  texteLabel->verticalAlign = plat::TextVerticalAlign::Middle;
  auto* texte = texteObject->AddComponentWith<BulleTexte>([&](BulleTexte& t) {
    t._canvas = texteCanvas;
    t._textLabel = texteLabel;
  });

  plat::Object* imageObject = plat::Object::Create("BulleImage", root);
  auto* frame = imageObject->AddComponent<plat::UiImage>();
  frame->sprite = scene_layout::Picture("bubble_picture");
  frame->raycastTarget = false;
  Place(imageObject, {0.5f, 0.5f}, {420, 280}, {360, 360});
  auto* group = imageObject->AddComponent<plat::CanvasGroup>();
  plat::UiImage* inside = Icon(imageObject, "Picture", "", {0.5f, 0.5f}, {0, 0}, {300, 300});
  auto* image = imageObject->AddComponentWith<BulleImage>([&](BulleImage& i) {
    i._bulleImage = frame;
    i._imageInBulleImage = inside;
    i._canvasGroup = group;
    // Parked well outside the reference screen: the default spot is inside this canvas.
    i._hidePosition = plat::Vector3{10.0f * scene_layout::kReferenceWidth, 10.0f * scene_layout::kReferenceHeight, 0};
  });

  plat::Object* chiffreObject = plat::Object::Create("BulleChiffre", root);
  Place(chiffreObject, {0.5f, 0.5f}, {420, 280}, {300, 300});
  auto* chiffreImage = chiffreObject->AddComponent<plat::UiImage>();
  chiffreImage->raycastTarget = false;
  plat::Object* number = plat::Object::Create("Number", chiffreObject);
  Stretch(number);
  auto* chiffreLabel = number->AddComponent<plat::TextLabel>();
  chiffreLabel->raycastTarget = false;
  chiffreLabel->fontSize = 160;
  chiffreLabel->align = plat::TextAlign::Center;
  // The number bubble's component sits beside its image, so hiding the image keeps it alive.
  auto* chiffre = plat::Object::Create("BulleChiffreCtl", root)->AddComponentWith<BulleChiffre>([&](BulleChiffre& c) {
    c._bulleImage = chiffreImage;
    c._textLabel = chiffreLabel;
  });

  plat::Object* guide = plat::Object::Create(name, root);
  Stretch(guide);
  guide->AddComponent<plat::UiImage>();
  auto* button = guide->AddComponent<plat::Button>();
  std::shared_ptr<GameObjectGameEvent> clicked = SOManager::Channel<GameObjectGameEvent>("OnBtSunnyClicked");
  plat::ObjectRef self = guide->GetRef();
  button->onClick.Add(button, [clicked, self] {
    if (clicked) clicked->Raise(self);
  });
  return guide->AddComponentWith<SunnyController>([&](SunnyController& s) {
    s.animDefinition = GameSceneBuilder::GuideDefinition();
    s._bulleTexte = texte;
    s._bulleImage = image;
    s._bulleChiffre = chiffre;
  });
}

// The animal card's figure of every target: "<target>1b_body" and "<target>1b_head", each a
// sprite of the picture of the same key. The game loads them ahead of the taps; the card shows
// them.
void RegisterFigures() {
  for (GameWorldID world : {GameWorldID::dino, GameWorldID::dinodeux, GameWorldID::dinotrois,
                            GameWorldID::dinoquatre, GameWorldID::dinocinq}) {
    for (CibleDefinitionID id : CibleDefinitionIDsOfWorld(world)) {
      for (const char* part : {"1b_body", "1b_head"}) {
        const std::string key = std::string(ToString(id)) + part;
        // The card is an interface canvas, drawn over the world: its figure is an interface
        // picture of the generated art filling its part's rect.
        plat::Assets::RegisterTemplate(key, [key](plat::Object* parent) {
          plat::Object* o = plat::Object::Create(key, parent);
          plat::RectTransform* rect = Rect(o);
          const plat::RectTransform* area = parent != nullptr ? parent->GetComponent<plat::RectTransform>() : nullptr;
          rect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
          rect->SetSizeDelta(area != nullptr ? plat::Vector2{area->GetRect().width, area->GetRect().height}
                                             : plat::Vector2{256, 256});
          auto* image = o->AddComponent<plat::UiImage>();
          image->raycastTarget = false;
          image->sprite = Picture(key);
          return o;
        });
      }
    }
  }
}

// Keeps the top of the world (its sky, where the flying animals are) at the top of the screen
// when the world is shown larger than the screen's height (the zoom the world takes on a small
// screen): the larger world then overflows at the bottom, where the ground is, and every
// animal stays within the screen's height.
class WorldViewFit : public plat::Component {
 public:
  plat::ObjectRef _content;
  float _screenScale = 1.0f;

 protected:
  void LateUpdate() override {
    plat::Object* content = _content.Get();
    if (content == nullptr) return;
    const float zoom = content->GetTransform().LocalScale().y;
    const float y = -(zoom - 1.0f) * scene_layout::kReferenceHeight * 0.5f * _screenScale;
    plat::Transform& t = GetTransform();
    if (t.LocalPosition().y != y) t.SetLocalPosition({t.LocalPosition().x, y, t.LocalPosition().z});
  }
};

plat::Object* MakeOverlay(const std::string& name, const GameSceneBuilder::OverlayBuilder& fill) {
  plat::Object* overlay = plat::Object::Create(name);
  overlay->SetActive(false);
  if (fill) fill(overlay);
  return overlay;
}

}  // namespace

// ---- the guide and the card figures -------------------------------------------------------------------

void GameSceneBuilder::RegisterCardFigures() { RegisterFigures(); }

SunnyController* GameSceneBuilder::MakeGuide(plat::Object* canvas, const std::string& name, plat::Vector2 anchor,
                                             plat::Vector2 position, int bubbleOrder) {
  return ::MakeGuide(canvas, name, anchor, position, bubbleOrder);
}

// The guide's frames "sunny_0".."sunny_5": two for each of its three actions.
AnimDefinitionRef GameSceneBuilder::GuideDefinition() {
  auto def = std::make_shared<AnimDefinition>();
  for (int f = 0; f < 6; ++f) def->frames.push_back("sunny_" + std::to_string(f));
  auto anim = [](const char* name, int start, float delay) {
    AnimDefinitionAnimation a;
    a.actionName = name;
    a.startFrame = start;
    a.endFrame = start + 1;
    a.delay = delay;
    a.nextAction = {name};
    return a;
  };
  def->animations = {anim("normal", 1, 0.4f), anim("parle", 3, 0.15f), anim("tourne", 5, 0.2f)};
  return def;
}

// ---- building --------------------------------------------------------------------------------

GameScene* GameSceneBuilder::Build(const Overlays& overlays) {
  RegisterCardFigures();
  const float scale = ScreenScale();
  const float screenWidth = static_cast<float>(plat::Screen::Width());
  const float screenHeight = static_cast<float>(plat::Screen::Height());

  // The main camera looks at the world around the origin, one world unit a pixel.
  plat::Object* cameraObject = plat::Object::Create("Main Camera");
  cameraObject->SetTag(plat::CameraComponent::kMainCameraTag);
  cameraObject->AddComponentWith<plat::CameraComponent>([&](plat::CameraComponent& c) {
    c.SetOrthographicSize(screenHeight * 0.5f);
  });
  cameraObject->GetTransform().SetPosition({0, 0, -10});

  // The world's view: the screen in reference units, centred on the camera.
  plat::Object* world = plat::Object::Create("World");
  plat::RectTransform* worldRect = Rect(world);
  worldRect->SetSizeDelta({screenWidth / scale, screenHeight / scale});
  worldRect->SetAnchoredPosition({0, 0});
  world->GetTransform().SetLocalScale({scale, scale, 1});
  plat::Object* background = plat::Object::Create("Background", world);
  auto* backgroundRenderer = background->AddComponent<plat::SpriteRenderer>();
  backgroundRenderer->SetSprite(plat::Graphic::WhiteSprite());
  backgroundRenderer->SetSortingOrder(kBackgroundOrder);
  // Twice the screen's height: the view moves down when the world is zoomed (WorldViewFit).
  background->GetTransform().SetLocalScale({screenWidth / scale, 2 * screenHeight / scale, 1});
  plat::Object* content = plat::Object::Create("Content", world);
  plat::RectTransform* contentRect = Rect(content);
  contentRect->SetSizeDelta({ZoneManager::kZoneWidth, kReferenceHeight});
  contentRect->SetAnchoredPosition({0, 0});
  world->AddComponentWith<WorldViewFit>([&](WorldViewFit& f) {
    f._content = content->GetRef();
    f._screenScale = scale;
  });

  // The interface.
  plat::Object* canvasObject = plat::Object::Create("GameCanvas");
  MakeCanvas(canvasObject, kGameCanvasOrder);

  // The scroll view catches the drags over the whole screen, under every button.
  plat::Object* scrollObject = plat::Object::Create("ScrollView", canvasObject);
  Stretch(scrollObject);
  auto* scrollImage = scrollObject->AddComponent<plat::UiImage>();
  scrollImage->color = {1, 1, 1, 0};
  auto* scroll = scrollObject->AddComponentWith<plat::ScrollRect>([&](plat::ScrollRect& s) {
    s.content = content->GetRef();
    s.viewport = world->GetRef();
    s.horizontal = true;
    s.vertical = false;
  });

  plat::Button* quit = MakeButton(canvasObject, "BtQuitter", "bt_home", {0, 1}, {kMargin, -kMargin},
                                  {kCornerButton, kCornerButton});
  RaiseOnClick(quit, "OnBtQuitClicked");
  // Blinks at the finish, once it has become the replay button.
  quit->GetObject().AddComponent<BlinkOnEvent>();

  plat::Button* camera = MakeButton(canvasObject, "BtAppPhoto", "bt_camera", {1, 0}, {-kMargin - 40, kMargin + 40},
                                    {kCornerButton + 80, kCornerButton + 80});
  RaiseOnClick(camera, "OnToggleAppPhotoOnOff", true);
  camera->GetObject().AddComponent<BlinkOnEvent>();
  plat::UiImage* gauge = Icon(&camera->GetObject(), "BtAppPhotoProgress", "", {0.5f, 0.0f}, {0, 20}, {240, 24});
  gauge->color = {0.25f, 0.75f, 0.3f, 1.0f};
  gauge->fillMethod = plat::FillMethod::Horizontal;
  gauge->fillAmount = 0.0f;

  plat::Button* lamp = MakeButton(canvasObject, "BtLampe", "bt_lamp", {0, 0}, {kMargin, kMargin},
                                  {kCornerButton, kCornerButton});
  RaiseOnClick(lamp, "OnToggleLightOnOff", true);
  // It glows in the night (it shows only then), and blinks with its glow.
  Icon(&lamp->GetObject(), "BtLampeGlow", "bt_lamp_glow", {0.5f, 0.5f}, {0, 0},
       {kCornerButton * kLampGlowSize, kCornerButton * kLampGlowSize});
  // Blinks when the night begins.
  lamp->GetObject().AddComponent<BlinkOnEvent>();
  // The corner buttons keep out of a notch.
  for (plat::Button* corner : {quit, camera, lamp}) corner->GetObject().AddComponent<AdjustForSafeArea>();

  // The arrow is authored pointing left; the zone opening mirrors it.
  plat::UiImage* arrow = Icon(canvasObject, "FlecheZone", "bt_previous", {0.5f, 0.5f}, {0, 0}, {300, 300});
  plat::UiImage* cameraEffect = Icon(canvasObject, "BtAppPhotoEffet", "bt_camera", {0.5f, 0.5f}, {0, 0}, {640, 640});
  plat::UiImage* puzzleEffect =
      Icon(canvasObject, "BtAppPhotoEffetPuzzle", "bt_puzzle", {0.5f, 0.5f}, {0, 0}, {640, 640});
  plat::UiImage* particles = Icon(canvasObject, "BtAppPhotoEffetParticle", "fx_sparkles", {0.5f, 0.5f}, {0, 0}, {900, 900});

  plat::Object* countObject = plat::Object::Create("ChiffreFinalEffet", canvasObject);
  Place(countObject, {0.5f, 0.5f}, {0, 0}, {700, 500});
  auto* count = countObject->AddComponent<plat::TextLabel>();
  count->raycastTarget = false;
  count->fontSize = 360;
  count->align = plat::TextAlign::Center;
  countObject->AddComponent<plat::CanvasGroup>();

  SunnyController* guide =
      MakeGuide(canvasObject, "Sunny", {0, 0}, {kMargin + 360, kMargin + 160}, kGameCanvasOrder + 1);
  SunnyPlacement* guidePlacement =
      guide->GetObject().Parent()->AddComponentWith<SunnyPlacement>([&](SunnyPlacement& p) {
        p._guide = guide;
        p._bulleImage = guide->_bulleImage;
      });
  SunnyController* guideFin = MakeGuide(canvasObject, "SunnyFin", {0.5f, 0.5f}, {-300, 0}, kGameCanvasOrder + 1);

  // The night: darkness over the world and the lamp's pool of light, never in the way of taps.
  plat::Object* lightObject = plat::Object::Create("LightCanvas");
  plat::Canvas* lightCanvas = MakeCanvas(lightObject, kLightCanvasOrder);
  // The darkness is a deep blue veil, partly transparent: the world's night pictures under it
  // stay faintly visible.
  plat::UiImage* lightNuit = Icon(lightObject, "LightNuit", "light_nuit", {0.5f, 0.5f}, {0, 0}, {0, 0});
  Stretch(&lightNuit->GetObject());
  if (lightNuit->sprite == nullptr) lightNuit->color = {0.04f, 0.06f, 0.19f, 1.0f};
  // The lamp's light: its pool in the middle, the night around it.
  plat::UiImage* lightLampe = Icon(lightObject, "LightLampe", "light_lampe", {0.5f, 0.5f}, {0, 0}, {0, 0});
  Stretch(&lightLampe->GetObject());
  // The animals' eyes, over the darkness.
  plat::Object* eyesObject = plat::Object::Create("NightEyes", lightObject);
  Stretch(eyesObject);
  eyesObject->AddComponentWith<NightEyesOverlay>([&](NightEyesOverlay& n) { n._darkness = lightNuit->GetObject().GetRef(); });

  plat::Object* card = MakeOverlay("CarteBobbleHead", overlays.carteBobbleHead);
  plat::Object* appPhoto = MakeOverlay("AppPhoto", overlays.appPhoto);
  plat::Object* photo = MakeOverlay("Photo", overlays.photo);
  plat::Object* quiz = MakeOverlay("Quiz", overlays.quiz);
  plat::Object* video = MakeOverlay("Video", overlays.video);
  plat::Object* videoList = MakeOverlay("VideoList", overlays.videoList);
  plat::Object* fullScreenVideo = MakeOverlay("FullScreenVideo", overlays.fullScreenVideo);

  ZoneManager* zones = plat::Object::Create("ZoneManager")->AddComponentWith<ZoneManager>([&](ZoneManager& z) {
    z._contentViewport = content->GetRef();
    z._scrollRect = scroll;
    z._backgroundRenderer = backgroundRenderer;
  });

  plat::AudioClipProvider& sounds = plat::Assets::Sounds();
  return plat::Object::Create("GameScene")->AddComponentWith<GameScene>([&](GameScene& g) {
    g._zoneManager = zones;
    g._carteBobbleHeadGO = card;
    g._audioMixer = AudioManager::GetAudioMixer();
    g._appPhotoGO = appPhoto;
    g._photoGO = photo;
    g._quizGO = quiz;
    g._videoGO = video;
    g._videoListGO = videoList;
    g._fullScreenVideoGO = fullScreenVideo;
    g._flecheZoneGO = &arrow->GetObject();
    g._effetTouchSon = Clip(sounds, kSoundTouch);
    g._sunnyController = guide;
    g._sunnyControllerFin = guideFin;
    g._sunnyPlacement = guidePlacement;
    g._btQuitterGO = &quit->GetObject();
    g._spriteBtRejouer = Picture("bt_replay");
    g._btAppPhotoGO = &camera->GetObject();
    g._btAppPhotoProgressGO = &gauge->GetObject();
    g._effetSonFinal = Clip(sounds, kSoundFinal);
    g._btAppPhotoEffetGO = &cameraEffect->GetObject();
    g._btAppPhotoEffetPuzzleGO = &puzzleEffect->GetObject();
    g._btAppPhotoEffetParticleGO = &particles->GetObject();
    g._arrSpritesSunnySayPhoto = Pictures({"bt_camera", "bt_shutter"});
    g._arrSpritesSunnySayNuitTombe = Pictures({"bt_lamp"});
    g._arrSpritesSunnySayNuitTombeTouch = Pictures({"bt_lamp", "bt_check"});
    g._arrSpritesSunnySayNuitNoire = Pictures({"yeux"});
    g._arrSpritesSunnySayPuzzle = Pictures({"bt_puzzle"});
    g._arrSpritesSunnySayQuiz = Pictures({"PtInterroQuiz"});
    g._arrSpritesSunnySayQuiz2 = Pictures({"bt_camera"});
    g._arrSpritesSunnySayCameraman = Pictures({"cameraman1_0", "cameraman1_1"});
    g._lightCanvas = lightCanvas;
    g._lightLampe = lightLampe;
    g._lightNuit = lightNuit;
    g._btLampeGO = &lamp->GetObject();
    g._effetSonLight = Clip(sounds, kSoundLight);
    g._effetSonBad = Clip(sounds, kSoundBad);
    g._ChiffreFinalEffetGO = countObject;
  });
}
