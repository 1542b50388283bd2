/*
 * Sends hand-made SDL events through DesktopInput and checks the fingers and keys that result. The
 * fixture's Runtime supplies the touch and device inputs that DesktopInput feeds, and finger
 * callbacks write what they receive into a journal. Tests generally send events, step the Runtime
 * and only then compare, as the results are read per frame. The mouse acts as finger 0 while touch
 * fingers count from 1.
 */
#include "platform/desktop/desktop_input.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/input/device_input.h"
#include "platform/input/touch_input.h"
#include "platform/runtime/runtime.h"

namespace plat {
namespace {

// The which field tells a real mouse, 0 here, from the mouse events SDL makes out of touches,
// which carry SDL_TOUCH_MOUSEID.
SDL_Event MouseButton(Uint32 type, int x, int y, Uint32 which = 0, Uint8 button = SDL_BUTTON_LEFT) {
  SDL_Event e{};
  e.type = type;
  e.button.which = which;
  e.button.button = button;
  e.button.x = x;
  e.button.y = y;
  return e;
}

SDL_Event MouseMotion(int x, int y, Uint32 which = 0) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.which = which;
  e.motion.x = x;
  e.motion.y = y;
  return e;
}

// Touch positions are fractions of the window from 0 to 1, unlike the whole window points of the
// mouse helpers.
SDL_Event Touch(Uint32 type, SDL_FingerID id, float x, float y) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.fingerId = id;
  e.tfinger.x = x;
  e.tfinger.y = y;
  return e;
}

SDL_Event KeyEvent(Uint32 type, SDL_Keycode key, bool repeat = false) {
  SDL_Event e{};
  e.type = type;
  e.key.keysym.sym = key;
  e.key.repeat = repeat ? 1 : 0;
  return e;
}

// Records what the touch input recognised, finger by finger, with screen positions.
class DesktopInputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A window of 640 x 360 points showing a screen of 1280 x 720 pixels.
    input.SetSizes(640, 360, 1280, 720);
    touch.fingerDown.Add([this](const Finger& f) { Note("down", f); });
    touch.fingerUp.Add([this](const Finger& f) { Note("up", f); });
    touch.fingerTap.Add([this](const Finger& f) { Note("tap", f); });
  }
  // Positions are cut to whole pixels, giving entries such as "down 0 201,619".
  void Note(const char* what, const Finger& f) {
    journal.push_back(std::string(what) + " " + std::to_string(f.index) + " " + std::to_string(static_cast<int>(f.screenPosition.x)) +
                      "," + std::to_string(static_cast<int>(f.screenPosition.y)));
  }
  void Send(const SDL_Event& e) { input.Handle(e, touch, device); }

  // Must stay ahead of the two references below: members are initialised in order of declaration,
  // and both Current() results are dereferenced at once.
  Runtime rt;
  TouchInput& touch = *TouchInput::Current();
  DeviceInput& device = *DeviceInput::Current();
  DesktopInput input;
  std::vector<std::string> journal;
};

TEST_F(DesktopInputTest, WindowPointsBecomeScreenPixelsFromTheBottomLeft) {
  struct Case {
    float x, y, sx, sy;
  };
  // Each window point covers 2 x 2 pixels and maps to the middle of them: x = (0 + 0.5) x 2 = 1,
  // and y = 720 - 1 = 719 because screen y runs upwards.
  const Case cases[] = {
      {0, 0, 1, 719},        // top-left point: the top-left pixel pair, y up
      {639, 359, 1279, 1},   // bottom-right point
      {320, 180, 641, 359},  // the middle
  };
  for (const Case& c : cases) {
    const Vector2 p = input.WindowToScreen(c.x, c.y);
    EXPECT_FLOAT_EQ(p.x, c.sx) << c.x << "," << c.y;
    EXPECT_FLOAT_EQ(p.y, c.sy) << c.x << "," << c.y;
  }
  // Touches get no half-point shift: 0.25 x 1280 = 320, and the top edge is the full 720.
  const Vector2 t = input.TouchToScreen(0.25f, 0.0f);
  EXPECT_FLOAT_EQ(t.x, 320);
  EXPECT_FLOAT_EQ(t.y, 720);
}

TEST_F(DesktopInputTest, MouseIsFingerZeroAndAClickIsATap) {
  Send(MouseButton(SDL_MOUSEBUTTONDOWN, 100, 50));
  Send(MouseButton(SDL_MOUSEBUTTONUP, 100, 50));
  Send(MouseButton(SDL_MOUSEBUTTONDOWN, 10, 10, 0, SDL_BUTTON_RIGHT));  // other buttons do nothing
  Send(MouseMotion(20, 20));  // moving with no button down is no finger
  rt.Step(1.0 / 60);
  // Press and release arrive within one frame and still give both events, with the tap after the
  // up. Point 100,50 becomes 201 and 720 - 101 = 619.
  EXPECT_EQ(journal, (std::vector<std::string>{"down 0 201,619", "up 0 201,619", "tap 0 201,619"}));
}

TEST_F(DesktopInputTest, DragFollowsTheMouseUntilRelease) {
  Send(MouseButton(SDL_MOUSEBUTTONDOWN, 100, 100));
  rt.Step(1.0 / 60);
  Send(MouseMotion(300, 100));
  rt.Step(1.0 / 60);
  ASSERT_EQ(touch.Fingers().size(), 1u);
  EXPECT_FLOAT_EQ(touch.Fingers()[0].screenPosition.x, 601);
  Send(MouseButton(SDL_MOUSEBUTTONUP, 300, 100));
  rt.Step(1.0 / 60);
  EXPECT_TRUE(touch.Fingers().empty());
  // 400 px in a frame: a swipe, not a tap.
  EXPECT_EQ(journal, (std::vector<std::string>{"down 0 201,519", "up 0 601,519"}));
}

TEST_F(DesktopInputTest, TouchFingersTakeTheirOwnIndexesAndTheirMouseCopiesAreDropped) {
  Send(Touch(SDL_FINGERDOWN, 77, 0.5f, 0.5f));
  // SDL's mouse copy of the first touch; if it were let through, a "down 0" would show in the
  // journal.
  Send(MouseButton(SDL_MOUSEBUTTONDOWN, 320, 180, SDL_TOUCH_MOUSEID));
  // The SDL ids are arbitrary; indexes go by order of arrival, so 77 gets 1 and 12 gets 2.
  Send(Touch(SDL_FINGERDOWN, 12, 0.25f, 0.5f));
  rt.Step(1.0 / 60);
  Send(Touch(SDL_FINGERUP, 77, 0.5f, 0.5f));
  Send(Touch(SDL_FINGERDOWN, 5, 0.75f, 0.5f));  // takes the freed index 1
  Send(Touch(SDL_FINGERUP, 999, 0.5f, 0.5f));   // never down: ignored
  rt.Step(1.0 / 60);
  EXPECT_EQ(journal, (std::vector<std::string>{"down 1 640,360", "down 2 320,360", "up 1 640,360", "tap 1 640,360",
                                               "down 1 960,360"}));
}

TEST_F(DesktopInputTest, KeysTextAndReleaseOnFocusLoss) {
  int backs = 0;
  device.backKey.Add([&] { ++backs; });
  Send(KeyEvent(SDL_KEYDOWN, SDLK_ESCAPE));
  Send(KeyEvent(SDL_KEYDOWN, SDLK_ESCAPE, true));  // auto-repeat is not a second press
  SDL_Event text{};
  text.type = SDL_TEXTINPUT;
  // The copy is bounded by the event's fixed text array. The accented letter takes more than one
  // byte in UTF-8, so text has to pass through unbroken.
  SDL_strlcpy(text.text.text, "Léa", sizeof(text.text.text));
  Send(text);
  Send(KeyEvent(SDL_KEYDOWN, SDLK_BACKSPACE));
  rt.Step(1.0 / 60);
  EXPECT_EQ(backs, 1);
  EXPECT_EQ(device.TypedText(), "Léa");
  EXPECT_TRUE(device.GetKeyDown(Key::Backspace));
  Send(KeyEvent(SDL_KEYDOWN, SDLK_BACKSPACE, true));  // Backspace repeats while held
  Send(MouseButton(SDL_MOUSEBUTTONDOWN, 10, 10));
  rt.Step(1.0 / 60);
  EXPECT_TRUE(device.GetKeyDown(Key::Backspace));
  EXPECT_TRUE(device.GetKey(Key::Back));

  // No key-up or button-up was sent, so ReleaseAll alone has to let go of Escape, Backspace and
  // the mouse finger.
  input.ReleaseAll(touch, device);
  rt.Step(1.0 / 60);
  EXPECT_FALSE(device.GetKey(Key::Back));
  EXPECT_FALSE(device.GetKey(Key::Backspace));
  EXPECT_TRUE(touch.Fingers().empty());
  // The finger goes up where it last was, 10.5 x 2 = 21 and 720 - 21 = 699. Only this entry
  // matters, hence the search.
  EXPECT_NE(std::find(journal.begin(), journal.end(), "up 0 21,699"), journal.end());
}

TEST_F(DesktopInputTest, ALetterIsADeveloperKeyOnlyWhileNoTextEntryHasTheKeyboard) {
  Send(KeyEvent(SDL_KEYDOWN, SDLK_h));
  rt.Step(1.0 / 60);
  EXPECT_TRUE(device.GetKeyDown(Key::H));
  // Released before text entry begins, so the next press is a new one and its absence cannot be
  // put down to a key still held.
  Send(KeyEvent(SDL_KEYUP, SDLK_h));
  device.SetTextEntryActive(true);  // a name being typed
  Send(KeyEvent(SDL_KEYDOWN, SDLK_h));
  SDL_Event text{};
  text.type = SDL_TEXTINPUT;
  SDL_strlcpy(text.text.text, "h", sizeof(text.text.text));
  Send(text);
  Send(KeyEvent(SDL_KEYDOWN, SDLK_RETURN));
  rt.Step(1.0 / 60);
  EXPECT_FALSE(device.GetKeyDown(Key::H));
  EXPECT_EQ(device.TypedText(), "h");
  EXPECT_TRUE(device.GetKeyDown(Key::Return));  // still ends the edit
}

TEST_F(DesktopInputTest, ShakeKeyGivesOneSpikePerPressThenRest) {
  const Vector3 rest{0, 0, -1};
  input.ApplyShake(device);
  EXPECT_EQ(device.Acceleration().x, rest.x);  // no shake: left alone
  device.SetAcceleration({0.1f, 0.2f, -0.9f});
  input.ApplyShake(device);
  EXPECT_FLOAT_EQ(device.Acceleration().x, 0.1f);  // what another source set stays

  // The press and its auto-repeat both come before the first ApplyShake, so a repeat counted as a
  // second shake would show in the three readings.
  Send(KeyEvent(SDL_KEYDOWN, DesktopInput::kShakeKey));
  Send(KeyEvent(SDL_KEYDOWN, DesktopInput::kShakeKey, true));
  std::vector<float> xs;
  for (int i = 0; i < 3; ++i) {
    input.ApplyShake(device);
    xs.push_back(device.Acceleration().x);
  }
  // Each ApplyShake call moves the shake on by one reading: up, down, then rest. The rest also
  // replaces the acceleration set earlier by hand, so z is back at -1.
  EXPECT_EQ(xs, (std::vector<float>{DesktopInput::kShakeAcceleration, -DesktopInput::kShakeAcceleration, 0.0f}));
  EXPECT_FLOAT_EQ(device.Acceleration().z, -1.0f);
}

}  // namespace
}  // namespace plat
