/*
 * Feeds fingers and keys straight into the input services and checks which events come out, in
 * what order and in which frame. The touch tests share a fixture that owns a Runtime, reaches the
 * TouchInput belonging to it, and builds boxes whose callbacks write short texts into one journal.
 * A test queues input, steps the runtime so that it is handled, then compares the whole journal,
 * so a missing, extra or misplaced event fails alike. The last two tests make their own Runtime,
 * for the key state and for what Current() returns when runtimes nest.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/input/collider_2d.h"
#include "platform/input/device_input.h"
#include "platform/input/draggable.h"
#include "platform/input/drop_target.h"
#include "platform/input/selectable.h"
#include "platform/input/touch_input.h"
#include "platform/runtime/runtime.h"
#include "platform/runtime/time.h"

using namespace plat;

namespace {

// A world target that, like the game's animals, hears every tap and tests its own bounds.
class TapProbe : public Component {
 public:
  // The vector is borrowed, so several probes can write into one list and their order shows.
  explicit TapProbe(std::vector<std::string>* out) : _out(out) {}

 protected:
  // The event is global, so the handler itself filters by asking the object's collider about the
  // finger's screen position. The frame number goes into the entry so that a test can tell whether
  // two objects heard the tap in the same frame.
  void OnEnable() override {
    _id = TouchInput::Current()->fingerTap.Add(this, [this](const Finger& f) {
      if (GetObject().GetComponent<Collider2D>()->HitsScreenPoint(f.screenPosition))
        _out->push_back(GetObject().Name() + "@" + std::to_string(Time::FrameCount()));
    });
  }
  // The id kept from Add is what takes this handler off again; a disabled probe hears no more
  // taps.
  void OnDisable() override { TouchInput::Current()->fingerTap.Remove(_id); }

 private:
  std::vector<std::string>* _out;
  int _id = 0;
};

class TouchTest : public ::testing::Test {
 protected:
  // Must stay declared before input: members are initialised in order, and input's initialiser
  // asks for the current TouchInput, which comes with a runtime.
  Runtime rt;
  TouchInput& input = *TouchInput::Current();
  std::vector<std::string> journal;

  // A box collider of size w x h centred at (x, y).
  Object* Box(const std::string& name, float x, float y, float w, float h, int order = 0) {
    // The order argument decides which of several overlapping boxes is on top; with equal orders
    // the one created later wins.
    Object* o = rt.CreateObject(name);
    o->GetTransform().SetPosition({x, y, 0});
    auto* c = o->AddComponent<Collider2D>();
    c->size = {w, h};
    c->sortingOrder = order;
    return o;
  }
  // Journals selection and deselection under the object's name, so entries from several items can
  // be told apart in one list.
  Selectable* Item(Object* o) {
    auto* s = o->AddComponent<Selectable>();
    s->selected.Add([this, o](Selectable&) { journal.push_back(o->Name() + ".selected"); });
    s->deselected.Add([this, o](Selectable&) { journal.push_back(o->Name() + ".deselected"); });
    return s;
  }
};

}  // namespace

TEST_F(TouchTest, OneTapOverTwoObjectsIsReportedByBothInTheSameFrame) {
  // A camera 10 units high over 100 x 100 pixels: 10 pixels per unit, (0, 0) at the centre.
  Camera cam;
  cam.orthographicSize = 5;
  cam.pixelWidth = cam.pixelHeight = 100;
  input.SetCamera(cam);
  // a spans -2 to 2 on both axes, b spans -1 to 3 and far spans -4.5 to -3.5, so far is the probe
  // that has to stay silent.
  Object* a = Box("a", 0, 0, 4, 4);
  Object* b = Box("b", 1, 1, 4, 4);
  Object* far = Box("far", -4, -4, 1, 1);
  for (Object* o : {a, b, far}) o->AddComponent<TapProbe>(&journal);
  // This is frame 1. The tap queued after it is handled by the next step, hence the 2 in both
  // expected entries.
  rt.Step(0.02);
  input.Tap({60, 60});  // world (1, 1): inside a and b
  rt.Step(0.02);
  EXPECT_EQ(journal, (std::vector<std::string>{"a@2", "b@2"}));
  EXPECT_EQ(input.ObjectsAt({60, 60}), (std::vector<Object*>{b, a}));  // later object on top
}

TEST_F(TouchTest, TapsAndSwipesFollowTheDocumentedThresholds) {
  std::vector<std::string> seen;
  input.fingerTap.Add([&](const Finger&) { seen.push_back("tap"); });
  input.fingerSwipe.Add([&](const Finger&, Vector2 d) {
    const char* names[] = {"left", "right", "up", "down"};
    // The names are indexed by the enum value, so their order has to match that of the direction
    // enum.
    seen.push_back(std::string("swipe ") + names[static_cast<int>(DirectionOf(d))]);
  });
  struct Case {
    Vector2 to;
    int framesHeld;  // of 0.1 s
    const char* expected;
  };
  // Each finger starts at (100, 100). The rows place the tap limits between 10 and 30 px and
  // between 0.1 and 0.4 s; a swipe passes with 60 px in 0.3 s but not with 100 px in 0.6 s. Screen
  // y grows upwards: 190 is up.
  const Case cases[] = {
      {{110, 100}, 1, "tap"},           // 10 px in 0.1 s
      {{100, 100}, 4, ""},              // held too long for a tap
      {{30, 110}, 2, "swipe left"},     // 70 px in 0.2 s
      {{110, 190}, 2, "swipe up"},
      {{100, 40}, 3, "swipe down"},
      {{200, 100}, 6, ""},              // too slow for a swipe
      {{130, 100}, 1, ""},              // 30 px: neither
  };
  for (const Case& c : cases) {
    seen.clear();
    input.FingerDown(0, {100, 100});
    // This step is the first held frame and StepFrames adds the rest: for 4 frames, 1 + 3 steps of
    // 0.1 s pass before the release.
    rt.Step(0.1);
    input.FingerMove(0, c.to);
    rt.StepFrames(c.framesHeld - 1, 0.1);
    input.FingerUp(0, c.to);
    rt.Step(0.1);
    // An expected text that starts with its terminating zero means that no event may come at all.
    EXPECT_EQ(seen, c.expected[0] ? std::vector<std::string>{c.expected}
                                  : std::vector<std::string>{})
        << "to " << c.to.x << "," << c.to.y << " held " << c.framesHeld;
  }
}

TEST_F(TouchTest, DragAndDropCallbacksComeInTheDocumentedOrder) {
  Object* tile = Box("tile", 10, 10, 10, 10);
  Object* slot = Box("slot", 50, 10, 10, 10);
  Item(tile);
  auto* drag = tile->AddComponent<Draggable>();
  auto* drop = slot->AddComponent<DropTarget>();
  drag->dragged.Add([&](Vector2 d) { journal.push_back("tile.dragged " + std::to_string(int(d.x))); });
  drag->droppedOn.Add([&](Object* o) { journal.push_back("tile.droppedOn " + o->Name()); });
  drop->received.Add([&](Object* o) { journal.push_back("slot.received " + o->Name()); });
  input.fingerUp.Add([&](const Finger&) { journal.push_back("fingerUp"); });

  // No camera is set here, and one pixel counts as one unit. The finger grabs the tile 2 units
  // right of its centre and keeps that offset, so ending at (52, 12) puts the tile at (50, 12).
  // Both moves are queued before one step, yet each is reported, with 32 - 12 = 20 and 52 - 32 =
  // 20.
  input.FingerDown(0, {12, 10});
  input.FingerMove(0, {32, 10});
  input.FingerMove(0, {52, 12});
  input.FingerUp(0, {52, 12});
  rt.Step(0.02);
  EXPECT_EQ(journal, (std::vector<std::string>{"tile.selected", "tile.dragged 20",
                                               "tile.dragged 20", "fingerUp",
                                               "tile.droppedOn slot", "slot.received tile",
                                               "tile.deselected"}));
  EXPECT_EQ(tile->GetTransform().Position(), (Vector3{50, 12, 0}));  // followed the finger

  // Released over nothing: no drop, still deselected. A disabled drop target takes nothing.
  journal.clear();
  // The next touch is at (50, 12), the tile's new centre but also inside the slot's box, so the
  // slot is switched off first.
  drop->SetEnabled(false);
  input.FingerDown(0, {50, 12});
  input.FingerUp(0, {50, 12});
  rt.Step(0.02);
  EXPECT_EQ(journal, (std::vector<std::string>{"tile.selected", "fingerUp", "tile.deselected"}));
}

TEST_F(TouchTest, AFingerSelectsOnlyTheTopmostItemAndAnUndraggableItemStays) {
  Object* low = Box("low", 0, 0, 10, 10, 1);
  Object* high = Box("high", 0, 0, 10, 10, 5);
  Object* later = Box("later", 0, 0, 10, 10, 1);  // later in the scene but a lower order
  for (Object* o : {low, high, later}) Item(o);
  // With its Draggable disabled the item can still be selected, but the 4 pixel move must leave
  // its position alone.
  high->AddComponent<Draggable>()->SetEnabled(false);
  input.FingerDown(0, {0, 0});
  input.FingerMove(0, {4, 0});
  input.FingerUp(0, {4, 0});
  rt.Step(0.02);
  EXPECT_EQ(journal, (std::vector<std::string>{"high.selected", "high.deselected"}));
  EXPECT_EQ(high->GetTransform().Position(), (Vector3{0, 0, 0}));
}

TEST(DeviceInput, KeysAreDownForOneFrameAndTheBackKeyRaisesItsEvent) {
  Runtime rt;
  DeviceInput& dev = *DeviceInput::Current();
  int backs = 0;
  dev.backKey.Add([&] { ++backs; });
  // F12 stays held while Back is pressed and released before any frame runs. The short press must
  // not get lost: in the next frame GetKeyDown reports Back although GetKey already says it is up.
  dev.PressKey(Key::F12);
  dev.PressKey(Key::Back);
  dev.ReleaseKey(Key::Back);
  EXPECT_FALSE(dev.GetKeyDown(Key::F12));  // not before the next frame
  rt.Step(0.02);
  EXPECT_TRUE(dev.GetKeyDown(Key::F12));
  EXPECT_TRUE(dev.GetKey(Key::F12));
  EXPECT_TRUE(dev.GetKeyDown(Key::Back));
  EXPECT_FALSE(dev.GetKey(Key::Back));
  EXPECT_EQ(backs, 1);
  rt.Step(0.02);
  EXPECT_FALSE(dev.GetKeyDown(Key::F12));
  EXPECT_TRUE(dev.GetKey(Key::F12));
  // The event belongs to the press, so a second frame must not raise it again.
  EXPECT_EQ(backs, 1);
  EXPECT_EQ(dev.Acceleration(), (Vector3{0, 0, -1}));
}

TEST(TouchInputService, EachRuntimeHasItsOwn) {
  Runtime outer;
  TouchInput* a = TouchInput::Current();
  {
    Runtime inner;
    // A new Runtime takes over as the current one, and its end brings back the outer service. Code
    // that keeps the pointer from Current() therefore stays with the runtime it asked under.
    EXPECT_NE(TouchInput::Current(), a);
  }
  EXPECT_EQ(TouchInput::Current(), a);
}
