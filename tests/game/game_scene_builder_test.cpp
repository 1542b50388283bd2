// The game scene's layout: every authored reference of the driver is filled, the overlays are
// built inactive, and the world lies under the screen as a child sees it: a finger dragging the
// scroll view carries the world with it one to one, and the main camera shows the world where
// the finger touches it; the corner buttons keep out of a notch.

#include "frame/screen/scene_layout.h"
#include "game/game_scene_builder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "frame/audio/audio_manager.h"
#include "frame/core/so_manager.h"
#include "frame/screen/adjust_for_safe_area.h"
#include "game/bulle_image.h"
#include "game/game_scene.h"
#include "game/sunny_controller.h"
#include "game/zone_manager.h"
#include "platform/input/touch_input.h"
#include "platform/render/camera_component.h"
#include "platform/render/sprite_renderer.h"
#include "platform/runtime/object.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/screen.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/ui_image.h"
#include "tests/profiles/preferences_testing.h"

namespace {

class GameSceneBuilderTest : public prefstest::PreferencesTest {
 protected:
  void SetUp() override {
    PreferencesTest::SetUp();
    ASSERT_NE(Launch(), nullptr);
    plat::Paths::SetGeneratedPath(SAFARI_GENERATED_DIR);
    plat::Object::Create("AudioManager")->AddComponent<AudioManager>();
    GameSceneBuilder::Overlays overlays;
    overlays.carteBobbleHead = [this](plat::Object* card) {
      cardWasInactive = !card->ActiveSelf();
      plat::Object::Create("CardFace", card);
    };
    game = GameSceneBuilder::Build(overlays);
  }

  GameScene* game = nullptr;
  bool cardWasInactive = false;
};

TEST_F(GameSceneBuilderTest, FillsEveryAuthoredReferenceOfTheDriver) {
  ASSERT_NE(game, nullptr);
  ASSERT_NE(game->_zoneManager, nullptr);
  EXPECT_TRUE(game->_zoneManager->_contentViewport.IsAlive());
  ASSERT_NE(game->_zoneManager->_scrollRect, nullptr);
  EXPECT_EQ(game->_zoneManager->_scrollRect->content.Get(), game->_zoneManager->_contentViewport.Get());
  EXPECT_FALSE(game->_zoneManager->_scrollRect->vertical);
  EXPECT_NE(game->_zoneManager->_backgroundRenderer, nullptr);
  EXPECT_NE(game->_audioMixer, nullptr);

  // The overlays are built asleep (the driver wakes them when it starts); the card got its
  // builder, the others are empty objects of their own.
  EXPECT_TRUE(cardWasInactive);
  std::set<plat::Object*> overlays;
  for (plat::Object* overlay : {game->_carteBobbleHeadGO, game->_appPhotoGO, game->_photoGO, game->_quizGO,
                                game->_videoGO, game->_videoListGO, game->_fullScreenVideoGO}) {
    ASSERT_NE(overlay, nullptr);
    overlays.insert(overlay);
  }
  EXPECT_EQ(overlays.size(), 7u);
  EXPECT_NE(game->_carteBobbleHeadGO->FindChild("CardFace"), nullptr);

  for (plat::Object* o : {game->_flecheZoneGO, game->_btQuitterGO, game->_btAppPhotoGO, game->_btAppPhotoProgressGO,
                          game->_btAppPhotoEffetGO, game->_btAppPhotoEffetPuzzleGO, game->_btAppPhotoEffetParticleGO,
                          game->_btLampeGO, game->_ChiffreFinalEffetGO})
    EXPECT_NE(o, nullptr);
  // The camera button's name is the one its blink is asked for by; the gauge is a filled image.
  EXPECT_EQ(game->_btAppPhotoGO->Name(), "BtAppPhoto");
  auto* gauge = game->_btAppPhotoProgressGO->GetComponent<plat::UiImage>();
  ASSERT_NE(gauge, nullptr);
  EXPECT_NE(gauge->fillMethod, plat::FillMethod::None);

  for (SunnyController* guide : {game->_sunnyController, game->_sunnyControllerFin}) {
    ASSERT_NE(guide, nullptr);
    EXPECT_NE(guide->_bulleTexte, nullptr);
    EXPECT_NE(guide->_bulleImage, nullptr);
    EXPECT_NE(guide->_bulleChiffre, nullptr);
  }
  EXPECT_NE(game->_sunnyController, game->_sunnyControllerFin);
  EXPECT_NE(game->_lightCanvas, nullptr);
  EXPECT_NE(game->_lightLampe, nullptr);
  EXPECT_NE(game->_lightNuit, nullptr);
  EXPECT_FALSE(game->_lightNuit->raycastTarget) << "the night never stops a tap";

  // Sounds and pictures come from the placeholder content.
  for (const plat::AudioClipPtr& clip : {game->_effetTouchSon, game->_effetSonFinal, game->_effetSonLight,
                                         game->_effetSonBad})
    EXPECT_TRUE(clip);
  EXPECT_TRUE(game->_spriteBtRejouer);
  for (const BulleSprites* list : {&game->_arrSpritesSunnySayPhoto, &game->_arrSpritesSunnySayNuitTombe,
                                   &game->_arrSpritesSunnySayPuzzle, &game->_arrSpritesSunnySayCameraman})
    EXPECT_FALSE(list->empty());
}

// The night's darkness is a deep blue veil: at its deepest (0.995) it covers under two fifths
// of the world, whose night pictures stay faintly visible through it, and it is not black.
TEST_F(GameSceneBuilderTest, TheNightsDarknessIsABlueVeilTheWorldShowsThrough) {
  ASSERT_NE(game->_lightNuit, nullptr);
  ASSERT_NE(game->_lightNuit->sprite, nullptr);
  const plat::Texture* veil = game->_lightNuit->sprite->GetTexture();
  ASSERT_NE(veil, nullptr);
  const plat::Color tint = game->_lightNuit->color;
  for (int y = 0; y < veil->Height(); ++y)
    for (int x = 0; x < veil->Width(); ++x) {
      const plat::Color32 c = veil->GetPixel(x, y);
      EXPECT_LT(c.a / 255.0f * 0.995f, 0.4f);
      EXPECT_GT(c.a, 40);
      EXPECT_GT(c.b * tint.b, c.r * tint.r + 20);
      EXPECT_GT(c.b * tint.b, c.g * tint.g + 10);
    }
}

// Each button the game asks to blink blinks: the camera button, the lamp at nightfall and the
// replay button at the finish. A blink first parks the button off-screen.
TEST_F(GameSceneBuilderTest, TheButtonsTheGameBlinksBlink) {
  ASSERT_NE(game, nullptr);
  auto blink = SOManager::Channel<StringGameEvent>("OnBtBlink");
  for (plat::Object* button : {game->_btAppPhotoGO, game->_btLampeGO, game->_btQuitterGO}) {
    ASSERT_NE(button, nullptr);
    SCOPED_TRACE(button->Name());
    button->SetActive(true);
    const plat::Vector3 rest = button->GetTransform().LocalPosition();
    blink->Raise(button->Name());
    const plat::Vector3 parked = button->GetTransform().LocalPosition();
    EXPECT_EQ(parked.x, 1000.0f);
    EXPECT_EQ(parked.y, 1000.0f);
    EXPECT_NE(rest.x, parked.x);
  }
}

TEST_F(GameSceneBuilderTest, TheWorldFollowsTheFingerAndShowsWhereItIsTouched) {
  plat::Object* content = game->_zoneManager->_contentViewport.Get();
  ASSERT_NE(content, nullptr);
  // A world wider than the screen, with a marker in it.
  content->GetComponent<plat::RectTransform>()->SetSizeDelta({3 * ZoneManager::kZoneWidth, 1536});
  plat::Object* marker = plat::Object::Create("Marker", content);
  auto* renderer = marker->AddComponent<plat::SpriteRenderer>();
  renderer->SetSprite(plat::Graphic::WhiteSprite());
  marker->GetTransform().SetLocalPosition({300, -200, 0});
  marker->GetTransform().SetLocalScale({100, 100, 1});
  Rt().StepFrames(2);

  plat::CameraComponent* camera = plat::CameraComponent::Main();
  ASSERT_NE(camera, nullptr);
  auto markerOnScreen = [&] {
    const plat::Rect b = renderer->Bounds();
    return camera->WorldToScreenPoint({b.x + b.width / 2, b.y + b.height / 2});
  };
  const plat::Vector2 before = markerOnScreen();
  const float w = static_cast<float>(plat::Screen::Width()), h = static_cast<float>(plat::Screen::Height());
  ASSERT_GT(before.x, 0);
  ASSERT_LT(before.x, w);
  // The screen's scale: a reference-screen unit of the world is ScreenScale() pixels.
  EXPECT_NEAR(before.x - w / 2, 300 * scene_layout::ScreenScale(), 1.0f);

  struct Case {
    float dx;
  };
  for (const Case& c : {Case{-400}, Case{250}}) {
    const plat::Vector2 start = markerOnScreen();
    plat::TouchInput* touch = plat::TouchInput::Current();
    const plat::Vector2 from{w / 2, h / 2};
    touch->FingerDown(0, from);
    Rt().StepFrames(1);
    for (int i = 1; i <= 8; ++i) {
      touch->FingerMove(0, {from.x + c.dx * static_cast<float>(i) / 8, from.y});
      Rt().StepFrames(1);
    }
    touch->FingerUp(0, {from.x + c.dx, from.y});
    Rt().StepFrames(1);
    const plat::Vector2 after = markerOnScreen();
    EXPECT_NEAR(after.x - start.x, c.dx, 1.0f) << "drag " << c.dx;
    EXPECT_NEAR(after.y, start.y, 0.5f);
  }

  // Where the screen shows the marker, the camera finds it under the finger.
  const plat::Vector2 touched = camera->ScreenToWorldPoint(markerOnScreen());
  EXPECT_TRUE(renderer->Bounds().Contains(touched));
}

TEST_F(GameSceneBuilderTest, AZoomedWorldKeepsItsTopAtTheTopOfTheScreen) {
  plat::Object* content = game->_zoneManager->_contentViewport.Get();
  ASSERT_NE(content, nullptr);
  auto* rect = content->GetComponent<plat::RectTransform>();
  plat::CameraComponent* camera = plat::CameraComponent::Main();
  ASSERT_NE(camera, nullptr);
  const float h = static_cast<float>(plat::Screen::Height());
  struct Case {
    float zoom;
  };
  for (const Case& c : {Case{1.0f}, Case{1.2f}, Case{1.5f}}) {
    content->GetTransform().SetLocalScale({c.zoom, c.zoom, c.zoom});
    Rt().StepFrames(1);
    rect->Sync();
    const auto corners = rect->WorldCorners();
    EXPECT_NEAR(camera->WorldToScreenPoint({corners[1].x, corners[1].y}).y, h, 1.0f) << "zoom " << c.zoom;
    EXPECT_LE(camera->WorldToScreenPoint({corners[0].x, corners[0].y}).y, 1.0f) << "zoom " << c.zoom;
  }
}

}  // namespace

namespace {

// The corner buttons keep out of a notch: a notch on the left moves the two left buttons half
// their width inside the safe area; the right one, and every button once the notch is gone, stay
// where they are laid out.
TEST_F(GameSceneBuilderTest, TheCornerButtonsKeepOutOfANotch) {
  // Shown, as the game shows them at their steps.
  std::map<std::string, plat::RectTransform*> adjusted;
  for (plat::Object* button : {game->_btQuitterGO, game->_btLampeGO, game->_btAppPhotoGO}) {
    ASSERT_NE(button, nullptr);
    EXPECT_NE(button->GetComponent<AdjustForSafeArea>(), nullptr) << button->Name();
    button->SetActive(true);
    adjusted[button->Name()] = button->GetComponent<plat::RectTransform>();
  }
  auto rect = [&](const char* name) { return adjusted[name]; };
  for (const char* name : {"BtQuitter", "BtLampe", "BtAppPhoto"}) ASSERT_NE(rect(name), nullptr) << name;
  Rt().StepFrames(2);
  EXPECT_FLOAT_EQ(rect("BtQuitter")->AnchoredPosition().x, 140.0f) << "no notch: as laid out";
  const float width = static_cast<float>(plat::Screen::Width()), height = static_cast<float>(plat::Screen::Height());
  plat::Screen::SetSafeArea({80, 0, width - 80, height});
  Rt().StepFrames(1);
  EXPECT_FLOAT_EQ(rect("BtQuitter")->AnchoredPosition().x, 80 + 100.0f);
  EXPECT_FLOAT_EQ(rect("BtQuitter")->AnchoredPosition().y, -140.0f);
  EXPECT_FLOAT_EQ(rect("BtLampe")->AnchoredPosition().x, 80 + 100.0f);
  EXPECT_FLOAT_EQ(rect("BtAppPhoto")->AnchoredPosition().x, -180.0f) << "the notch is not on its side";
  plat::Screen::SetSafeArea({0, 0, width, height});
  Rt().StepFrames(1);
  EXPECT_FLOAT_EQ(rect("BtQuitter")->AnchoredPosition().x, 140.0f);
  EXPECT_FLOAT_EQ(rect("BtLampe")->AnchoredPosition().x, 140.0f);
}

}  // namespace
