// CibleController: taps on the body by day and on the eyes at night, the lamp, the sound rule
// of its animations, the question mark; CameramanController's taps; the cameraman's horn.

#include "game/cible_controller.h"

#include <gtest/gtest.h>

#include "frame/audio/play_sounds.h"
#include "frame/core/game_state_manager.h"
#include "frame/core/so_manager.h"
#include "game/cameraman_controller.h"
#include "platform/input/touch_input.h"
#include "platform/runtime/resources.h"
#include "tests/game/world_fixture.h"

namespace {

using gametest::Anim;
using gametest::WorldFixture;

// Collects in `hits` the objects reported on the touch channel, so a test can check both how many
// taps counted and which object they named.
class CibleControllerTest : public WorldFixture {
 protected:
  void SetUp() override {
    WorldFixture::SetUp();
    WorldTemplates::RegisterAll(SAFARI_CONTENT_DIR);  // "yeux", "PtInterroQuiz", cameramen
    // Body 60 x 40 px, eyes 10 x 10 px; shown at scale 100, one world unit per pixel.
    WriteFrame("body", 60, 40, [](int, int) { return true; });
    // Centred on the origin, the body covers x from -30 to 30 and y from -20 to 20, the eyes only
    // -5 to 5 on both axes. The tap points in the tests rely on these sizes.
    WriteFrame("dino_trex_yeux", 10, 10, [](int, int) { return true; }, {255, 255, 0, 255});
    touched = SOManager::Channel<GameObjectGameEvent>("OnTouchCible");
    touched->AddHandler(this, "probe", [this](const plat::ObjectRef& o) { hits.push_back(o); });
    // Tests start from a daytime search with the guide silent, a state in which animation sounds
    // may play.
    GameStateManager::Instance()->currentGameStep = CurrentGameStep::SearchZone1;
    GameStateManager::Instance()->isSunnyTalking = false;
  }
  void TearDown() override {
    // The handler captures this fixture, so it must leave the channel before the fixture is
    // destroyed.
    touched->RemoveHandler(this, "probe");
    WorldFixture::TearDown();
  }
  // Builds a target by hand: the definition is set through the callback, then EndOfInstancing is
  // called once the renderer and controller are both on the object.
  CibleController* MakeCible(std::vector<AnimDefinitionAnimation> animations) {
    auto def = std::make_shared<CibleDefinition>();
    def->id = CibleDefinitionID::dino_trex;
    def->frames = {"body"};
    def->animations = std::move(animations);
    plat::Object* o = plat::Object::Create("dino_trex1");
    o->GetTransform().SetLocalScale({100, 100, 1});
    o->AddComponent<plat::SpriteRenderer>();
    auto* cible = o->AddComponentWith<CibleController>([&](CibleController& c) { c.cibleDefinition = def; });
    cible->EndOfInstancing();
    return cible;
  }
  // Taps the world point (the camera shows world (0, 0) at screen (400, 300)).
  int TapsCounted(plat::Vector2 world) {
    // Dropping earlier hits makes the result count this tap alone. The world point (25, -15), for
    // example, is tapped at screen (425, 285), and the step then lets the tap be handled. `hits`
    // stays filled for the caller to inspect.
    hits.clear();
    plat::TouchInput::Current()->Tap({400 + world.x, 300 + world.y});
    rt.Step(gametest::kStep);
    return static_cast<int>(hits.size());
  }

  std::shared_ptr<GameObjectGameEvent> touched;
  std::vector<plat::ObjectRef> hits;
};

// Follows one target through day, night, lamp on, lamp off and morning. What can be tapped must
// match what is visible at each stage.
TEST_F(CibleControllerTest, NightTapsCountTheEyesNotTheHiddenBody) {
  CibleController* cible = MakeCible({Anim("normal", 1, 1, {"normal"})});
  rt.Step(gametest::kStep);
  struct Tap {
    plat::Vector2 at;
    int counted;
  };
  // (2, 2) lies in both pictures, (25, -15) in the body only, and (40, 0) is beyond the body's
  // half width of 30.
  const plat::Vector2 onEyes{2, 2}, onBodyOnly{25, -15}, outside{40, 0};
  auto check = [&](const char* when, const std::vector<Tap>& taps) {
    for (const Tap& t : taps) EXPECT_EQ(TapsCounted(t.at), t.counted) << when << " at " << t.at.x << "," << t.at.y;
  };
  check("by day", {{onEyes, 1}, {onBodyOnly, 1}, {outside, 0}});

  auto night = SOManager::Channel<BoolGameEvent>("OnToggleModeNuitOnOff");
  auto lamp = SOManager::Channel<BoolGameEvent>("OnToggleLightOnOff");
  night->Raise(true);
  rt.StepFrames(2, gametest::kStep);
  ASSERT_NE(cible->GetYeux(), nullptr);
  EXPECT_FALSE(cible->GetSpriteRenderer()->Enabled());
  // The eyes take over the body's sorting order, so they stay at the same depth in the scene.
  EXPECT_EQ(cible->GetYeux()->GetComponent<plat::SpriteRenderer>()->SortingOrder(),
            cible->GetSpriteRenderer()->SortingOrder());
  check("at night, lamp off", {{onEyes, 1}, {onBodyOnly, 0}});
  // The last tap in the list was the one on the body only, and `hits` holds just that tap's
  // reports.
  EXPECT_EQ(hits.size(), 0u);

  lamp->Raise(true);
  check("in the lamp's light", {{onBodyOnly, 1}});
  // The lamp switches off the eyes' renderer but keeps their object, so they can return as soon as
  // the lamp goes out.
  EXPECT_FALSE(cible->GetYeux()->GetComponent<plat::SpriteRenderer>()->Enabled());
  lamp->Raise(false);
  check("lamp off again", {{onBodyOnly, 0}, {onEyes, 1}});

  // Set by hand to show that morning clears it along with the eyes.
  cible->isCurrentCibleForNightMode = true;
  night->Raise(false);
  rt.Step(gametest::kStep);
  EXPECT_EQ(cible->GetYeux(), nullptr);
  EXPECT_TRUE(cible->GetSpriteRenderer()->Enabled());
  EXPECT_FALSE(cible->isCurrentCibleForNightMode);
  check("morning", {{onBodyOnly, 1}});
}

// The lamp event is raised while the eyes are still loading, so they cannot receive it. They must
// take the lamp's current state when they arrive, or they would show on top of a lit body.
TEST_F(CibleControllerTest, EyesOrderedBeforeTheyArriveFollowTheLamp) {
  plat::Assets::SetLoadFrames(3);
  CibleController* cible = MakeCible({Anim("normal", 1, 1, {"normal"})});
  SOManager::Channel<BoolGameEvent>("OnToggleModeNuitOnOff")->Raise(true);
  SOManager::Channel<BoolGameEvent>("OnToggleLightOnOff")->Raise(true);  // before the eyes load
  EXPECT_TRUE(cible->GetSpriteRenderer()->Enabled());
  // Five frames outlast the three-frame load.
  rt.StepFrames(5, gametest::kStep);
  ASSERT_NE(cible->GetYeux(), nullptr);
  EXPECT_FALSE(cible->GetYeux()->GetComponent<plat::SpriteRenderer>()->Enabled());
}

TEST_F(CibleControllerTest, AnimationSoundsPlayOnlyWhenTheMomentAllows) {
  std::filesystem::create_directories(dir.Path() / "sounds");
  // The clip lasts 2 s, long enough to be still playing at the last check of this test.
  testsupport::WriteFile(dir.Path() / "sounds" / "manifest.json", R"({"clips": {"dino_trex1_*": 2.0}})");
  plat::Assets::SetAudioFolder((dir.Path() / "sounds").string());
  auto crie = Anim("crie", 1, 1, {"crie"});
  crie.sound = "cri";
  CibleController* cible = MakeCible({Anim("normal", 1, 1, {"normal"}), crie});
  GameStateManager* state = GameStateManager::Instance();

  struct Case {
    const char* what;
    std::function<void()> set;
    int plays;
  };
  // Each entry changes only what differs from a quiet day. The two night entries differ just in
  // whether this target is the one asked for.
  const std::vector<Case> cases = {
      {"the guide talks", [&] { state->isSunnyTalking = true; }, 0},
      {"the card is open", [&] { state->isBobbleHeadEncours = true; }, 0},
      {"at night, another target is asked for", [&] { state->currentGameStep = CurrentGameStep::Night; }, 0},
      {"at night, the target asked for",
       [&] {
         state->currentGameStep = CurrentGameStep::Night;
         cible->isCurrentCibleForNightMode = true;
       },
       1},
      {"by day", [] {}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Undoes the previous round. Sounds are stopped as well as the journal cleared, because a cry
    // still playing would keep the next one from starting and give a false 0.
    state->isSunnyTalking = false;
    state->isBobbleHeadEncours = false;
    state->currentGameStep = CurrentGameStep::SearchZone1;
    cible->isCurrentCibleForNightMode = false;
    plat::Audio::System()->ClearJournal();
    AudioManager::StopAllSounds(false, false);
    rt.Step(gametest::kStep);
    c.set();
    cible->ChangeToAction("crie");
    rt.StepFrames(3, gametest::kStep);
    EXPECT_EQ(Plays("dino_trex1_cri"), c.plays);
  }
  // Still playing (2 s): the same sound is not started again.
  cible->ChangeToAction("crie");
  rt.StepFrames(3, gametest::kStep);
  // The journal was last cleared at the start of the "by day" round, so this 1 is that round's
  // play and a restart would make it 2.
  EXPECT_EQ(Plays("dino_trex1_cri"), 1);
}

// The arrival honk is heard but not raised on the channel; later ones do both, hence the
// difference of one at the end.
TEST_F(CibleControllerTest, TheCameramanHonksAsHeArrivesThenNowAndThenWhileHeWaits) {
  plat::Assets::SetAudioFolder(std::string(SAFARI_CONTENT_DIR) + "/audio");
  auto klaxon = SOManager::Channel<BoolGameEvent>("OnKlaxonOnOff");
  ASSERT_NE(klaxon, nullptr);
  int honks = 0;
  // Only true is counted, so a raise of false does not disturb the comparison.
  klaxon->AddHandler(this, "probe", [&honks](bool on) { honks += on ? 1 : 0; });
  plat::Audio::System()->ClearJournal();
  auto load = plat::Assets::InstantiateAsync("cameraman1", plat::Object::Create("Plan1"));
  rt.StepFrames(5, gametest::kStep);
  ASSERT_NE(load->Result(), nullptr);
  EXPECT_NE(load->Result()->GetComponent<PlaySounds>(), nullptr);
  EXPECT_EQ(Plays("sfx_klaxon"), 1) << "as he arrives";
  EXPECT_EQ(honks, 0);
  // With the first 5 frames this makes 145 frames of 0.02 s, just under the shortest wait of 3 s.
  rt.StepFrames(140, gametest::kStep);  // 2.9 s: the next one comes 3 to 10 s later
  EXPECT_EQ(Plays("sfx_klaxon"), 1);
  // 505 frames pass the longest wait of 10 s, so a second honk is certain. Shorter waits can fit
  // more in, so the count has only a lower bound.
  rt.StepFrames(360, gametest::kStep);  // 10.1 s
  EXPECT_GE(Plays("sfx_klaxon"), 2);
  EXPECT_EQ(honks, Plays("sfx_klaxon") - 1) << "every later one tells the scene";
  // The handler refers to the local `honks` and must be gone before the test returns.
  klaxon->RemoveHandler(this, "probe");
}

// The mark must exist at once, without a frame in between, while its removal is checked after a
// step. The child count shows that it is really gone from the target and not merely forgotten by
// it.
TEST_F(CibleControllerTest, QuestionMarkComesAndGoes) {
  CibleController* cible = MakeCible({Anim("normal", 1, 1, {"normal"})});
  cible->SetQuizMode(true, true);
  plat::Object* mark = cible->GetPtInterro();
  ASSERT_NE(mark, nullptr);
  EXPECT_EQ(mark->Parent(), &cible->GetObject());
  EXPECT_EQ(mark->GetTransform().LocalPosition(), (plat::Vector3{0, 0, 0}));
  EXPECT_TRUE(cible->isQuizMode);
  cible->SetQuizMode(false, false);
  rt.Step(gametest::kStep);
  EXPECT_FALSE(cible->isQuizMode);
  EXPECT_EQ(cible->GetPtInterro(), nullptr);
  EXPECT_EQ(cible->GetObject().ChildCount(), 0);
}

TEST_F(CibleControllerTest, CameramanReportsTapsOnItsSprite) {
  plat::Object* parent = plat::Object::Create("Plan1");
  auto load = plat::Assets::InstantiateAsync("cameraman1", parent);
  rt.Step(gametest::kStep);
  ASSERT_NE(load->Result(), nullptr);
  auto* cameraman = load->Result()->GetComponent<CameramanController>();
  ASSERT_NE(cameraman, nullptr);
  // Generated pictures are not in this test's folder: give it one.
  cameraman->GetObject().GetTransform().SetLocalScale({100, 100, 1});
  cameraman->EndOfInstancing();
  plat::Assets::LoadAssetAsync<plat::Sprite>("body");
  // With the 60 x 40 picture at scale 100, the tap at (10, 10) falls inside, and x = 100 is well
  // beyond the half width of 30.
  cameraman->GetSpriteRenderer()->SetSprite(plat::Assets::LoadAssetAsync<plat::Sprite>("body")->Result());
  EXPECT_EQ(TapsCounted({10, 10}), 1);
  EXPECT_EQ(hits.front().Get(), &cameraman->GetObject());
  EXPECT_EQ(TapsCounted({100, 10}), 0);
}

}  // namespace
