// SpriteController through its decor subclass: frame sequences and pace, chaining, moves,
// resizes and mirrors, the shared frame corrections, pauses from the panels' channels, fades
// and both hit tests.

#include "game/sprite_controller.h"

#include <gtest/gtest.h>

#include "frame/core/game_event.h"
#include "frame/core/game_state_manager.h"
#include "frame/core/so_manager.h"
#include "game/objet_controller.h"
#include "platform/runtime/log.h"
#include "profiles/save_photo.h"
#include "tests/game/sprite_fixture.h"

namespace {

using gametest::Anim;
using gametest::Runs;
using gametest::SpriteFixture;

// Builds sprites from small generated pictures, steps a runtime by 0.02 s at a time and checks the
// frame, position, scale, alpha or pause state that results. The usual path is Definition() for
// pictures and animation records, Make() for an object that carries them, then a step to start the
// controller. Records number their frames from 1 while CurrentFrame() counts from 0, so startFrame
// 3 reads back as 2. Panel state is reached through named channels and GameStateManager, outside
// any one sprite, so a test that opens a panel also closes it.
class SpriteControllerTest : public SpriteFixture {
 protected:
  // The scale is set before the controller is added, because a negative x is how a test places a
  // sprite already mirrored. The renderer also comes first: a controller that finds neither
  // renderer nor image logs a warning. The object belongs to the runtime, so callers that loop
  // destroy it themselves.
  ObjetController* Make(AnimDefinitionRef def, const std::string& startAction, plat::Vector3 scale = {1, 1, 1},
                        const std::string& name = "decor") {
    plat::Object* o = plat::Object::Create(name);
    o->GetTransform().SetLocalScale(scale);
    o->AddComponent<plat::SpriteRenderer>();
    return o->AddComponentWith<ObjetController>([&](ObjetController& c) {
      c.animDefinition = std::move(def);
      c._startAction = startAction;
    });
  }
};

// Each case turns a recording into runs of equal frames, which checks order and pace together.
// With a 0.1 s delay and 0.02 s steps a frame lasts 5 steps; with 0.06 s it lasts 3.
TEST_F(SpriteControllerTest, PlaysFramesAtTheirPaceInEitherDirectionThenChains) {
  struct Case {
    int start, end;
    float delay;
    std::vector<int> shown;  // 0-based frames of the animation, in order
    int stepsPerFrame;
  };
  const std::vector<Case> cases = {
      {3, 5, 0.0f, {2, 3, 4}, 5},   // default rate 10: 0.1 s, reached on the fifth fixed step
      {5, 3, 0.0f, {4, 3, 2}, 5},   // backwards
      {3, 5, 0.06f, {2, 3, 4}, 3},  // own delay
      {2, 2, 0.0f, {1}, 5},         // a single frame is shown for one delay too
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("frames " + std::to_string(c.start) + " to " + std::to_string(c.end));
    // "b" rests on frame index 0, which no case lists in shown, so the change to "b" appears as a
    // run of its own. It names itself as successor and therefore stays there.
    auto def = Definition(5, {Anim("a", c.start, c.end, {"b"}, c.delay), Anim("b", 1, 1, {"b"})});
    ObjetController* sprite = Make(def, "a");
    rt.Step(gametest::kStep);  // started at its first frame, seen by the camera from the next
    ASSERT_TRUE(sprite->IsInit());
    EXPECT_EQ(sprite->CurrentActionName(), "a");
    EXPECT_EQ(sprite->Direction(), c.end < c.start ? -1 : 1);
    // Both ends of the range count: frames 3 to 5 are three pictures, so 0.3 s at the default
    // delay and 0.18 s at 0.06 s. The backwards case gives the same 0.3 s.
    EXPECT_NEAR(sprite->DurationCurrentAnimation(),
                sprite->FrameDelay() * static_cast<float>(c.shown.size()), 1e-6);

    // Two steps more than the animation needs let the recording reach "b". For frames 3 to 5 at 5
    // steps each, 17 steps are recorded and give runs of 4, 5, 5 and 3.
    const auto runs = Runs(RecordFrames(sprite, c.stepsPerFrame * static_cast<int>(c.shown.size()) + 2));
    ASSERT_EQ(runs.size(), c.shown.size() + 1);
    // The first picture is up before the first tick, so one of its steps precedes the record.
    for (size_t i = 0; i < c.shown.size(); ++i) {
      EXPECT_EQ(runs[i].first, c.shown[i]);
      EXPECT_EQ(runs[i].second, c.stepsPerFrame - (i == 0 ? 1 : 0)) << "frame " << c.shown[i];
    }
    EXPECT_EQ(runs.back().first, 0);  // chained to "b"
    EXPECT_EQ(sprite->CurrentActionName(), "b");
    EXPECT_EQ(sprite->GetSpriteRenderer()->GetSprite(), sprite->FrameSprite(0));
    plat::Object::Destroy(&sprite->GetObject());
  }
}

// FrameDelay() must report the default of 0.1 s although the record's own delay is 0, and the
// duration must use that value: 3 x 0.1 s.
TEST_F(SpriteControllerTest, DurationOfThreeFramesAtTheDefaultRateIsThreeTenths) {
  ObjetController* sprite = Make(Definition(5, {Anim("a", 3, 5, {"a"})}), "a");
  rt.Step(gametest::kStep);
  EXPECT_FLOAT_EQ(sprite->FrameDelay(), 0.1f);
  EXPECT_NEAR(sprite->DurationCurrentAnimation(), 0.3f, 1e-6);
}

TEST_F(SpriteControllerTest, ChangeToActionBeforeStartIsTheFirstAnimationAndAfterSwitchesAtOnce) {
  auto def = Definition(3, {Anim("normal", 1, 3, {"normal"}), Anim("crie", 2, 3, {"normal"})});
  ObjetController* sprite = Make(def, "");
  // No step has run yet, so the request has to be kept until the controller starts. "crie" begins
  // at frame 2, hence index 1 below.
  sprite->ChangeToAction("crie");
  rt.Step(gametest::kStep);
  EXPECT_EQ(sprite->CurrentActionName(), "crie");
  EXPECT_EQ(sprite->CurrentFrame(), 1);

  // No step is made between this call and the checks: once the sprite has started, the switch to
  // the new action and its first frame happens inside the call.
  sprite->ChangeToAction("normal");
  EXPECT_EQ(sprite->CurrentActionName(), "normal");
  EXPECT_EQ(sprite->CurrentFrame(), 0);
}

TEST_F(SpriteControllerTest, FirstAnimationIsNeverOneThatCannotStart) {
  auto def = Definition(2, {Anim("tourne", 1, 1, {"normal"}), Anim("normal", 1, 2, {"normal"}),
                            Anim("saute", 2, 2, {"normal"})});
  def->animations[0].isCanNotStart = true;
  def->animations[2].isCanNotStart = true;
  ObjetController* sprite = Make(def, "");
  // Reseeding gives the choice twenty different random states. Only index 1 may start, so a choice
  // that ignored the flag would have to land there twenty times to pass.
  for (int seed = 1; seed <= 20; ++seed) {
    plat::Random::InitState(static_cast<uint64_t>(seed));
    EXPECT_EQ(sprite->SelectFirstAnimation(), 1);
  }
}

// Index 0 is the last resort in two places: at the start when each animation is barred from
// starting, and at a chain when the successor's name matches no action. Both leave a message in
// the log instead of stopping the sprite.
TEST_F(SpriteControllerTest, NoStartableAnimationOrUnknownSuccessorFallsBackToTheFirst) {
  auto def = Definition(2, {Anim("a", 1, 2, {"nowhere"}), Anim("b", 2, 2, {"a"})});
  def->animations[0].isCanNotStart = true;
  def->animations[1].isCanNotStart = true;
  plat::LogCapture log;
  ObjetController* sprite = Make(def, "", {1, 1, 1}, "bush");
  rt.Step(gametest::kStep);
  EXPECT_EQ(sprite->CurrentAnimationIndex(), 0);
  EXPECT_TRUE(log.Contains("SpriteController ne trouve pas anim de départ f_0"));

  // The name in the message, "nowhere", comes from the nextAction list of the current animation,
  // index 0, whose successor cannot be found.
  EXPECT_EQ(sprite->SelectNextAnimation(""), 0);
  EXPECT_TRUE(log.Contains("SpriteController: Next action non trouvé: bush ->nowhere _currentAnimation:0"));
}

TEST_F(SpriteControllerTest, AnimationWithoutSuccessorsPlaysAgainWithARemark) {
  auto def = Definition(3, {Anim("seul", 1, 2, {}), Anim("autre", 3, 3, {"autre"})});
  plat::LogCapture log;
  ObjetController* sprite = Make(def, "seul");
  // "seul" lasts two frames, 0.2 s, so these 0.6 s bring it to its end at least twice. Each end
  // writes the remark again, which is why the count below is a minimum.
  const auto runs = Runs(RecordFrames(sprite, 30));
  EXPECT_EQ(sprite->CurrentActionName(), "seul");
  // Index 2 is the picture that only "autre" uses, so seeing it would mean the controller had left
  // "seul".
  for (const auto& run : runs) EXPECT_NE(run.first, 2) << "never drew the other animation";
  EXPECT_GE(log.Count("Remarque: aucune nextAction dans animation seul de decor"), 2);
}

TEST_F(SpriteControllerTest, MissingFramesAreCorrectedInTheSharedRecordOnce) {
  // Only three pictures exist, so both 7 and 9 lie past the end. Each is brought back to 3, the
  // last valid number, which leaves a one-frame animation.
  auto def = Definition(3, {Anim("a", 7, 9, {"a"})});
  plat::LogCapture log;
  ObjetController* first = Make(def, "a", {1, 1, 1}, "first");
  rt.Step(gametest::kStep);
  EXPECT_EQ(def->animations[0].endFrame, 3);
  EXPECT_EQ(def->animations[0].startFrame, 3);
  EXPECT_EQ(log.Count("Remarque: manque sprite endFrame dans animation a de first"), 1);
  EXPECT_EQ(log.Count("Remarque: manque sprite startFrame dans animation a de first"), 1);
  EXPECT_EQ(first->CurrentFrame(), 2);  // the last picture, a real one

  // The definition is held by shared pointer, so this sprite reads the record the first one
  // already corrected. The count of remarks stays at 2 for that reason, and a copy of the record
  // per sprite would raise it to 4.
  Make(def, "a", {1, 1, 1}, "second");
  rt.StepFrames(10, gametest::kStep);
  EXPECT_EQ(log.Count("Remarque: manque sprite"), 2) << "the second sprite finds the record corrected";
  EXPECT_FALSE(log.Contains("erreur sprite"));
}

TEST_F(SpriteControllerTest, MovesAndMirrorsFollowTheWayTheSpriteFaces) {
  struct Case {
    const char* what;
    plat::Vector3 placedScale;
    AnimDefinitionAnimation animation;
    float expectedX;       // local x after the animation
    float expectedScaleX;  // local x scale after it
    bool flippedAfter;
  };
  auto walk = Anim("marche", 1, 3, {"stop"});
  // The fractions show how the distance becomes whole: 30.7 ends as 30, so it is not rounded to
  // nearest, and -10.2 ends as -10, so it is not rounded down. Both are cut towards zero.
  walk.dxdy = {30.7f, -10.2f};
  auto turnAndWalk = walk;
  turnAndWalk.isFlip = true;
  auto grow = Anim("grandit", 1, 3, {"stop"});
  grow.ds = 2.0f;
  // The walk's x distance takes the sign of the side the sprite faces when the animation begins.
  // With isFlip in the same animation the mirror does not alter that walk: placed at scale -1 it
  // still goes to -30, and ends at scale 1.
  const std::vector<Case> cases = {
      {"walk facing right", {1, 1, 1}, walk, 30, 1, false},
      {"walk placed mirrored", {-1, 1, 1}, walk, -30, -1, true},
      {"turn and walk placed mirrored", {-1, 1, 1}, turnAndWalk, -30, 1, false},
      {"turn and walk facing right", {1, 1, 1}, turnAndWalk, 30, -1, true},
      {"resize placed mirrored", {-1.5f, 1.5f, 1.5f}, grow, 0, 3, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto def = Definition(3, {c.animation, Anim("stop", 1, 1, {"stop"})});
    ObjetController* sprite = Make(def, c.animation.actionName, c.placedScale);
    // "stop" follows itself, so the walk, the mirror or the resize is applied once and its result
    // stands still while the remaining steps run.
    rt.StepFrames(60, gametest::kStep);  // 1.2 s: the animation (0.3 s) and the mirror (0.5 s) are over
    const plat::Transform& t = sprite->GetTransform();
    EXPECT_FLOAT_EQ(t.LocalPosition().x, c.expectedX);
    // Mirroring concerns x alone, so the walks share the same y result whichever way they face.
    // The resize has no movement and skips the check.
    if (c.animation.dxdy.y != 0) {
      EXPECT_FLOAT_EQ(t.LocalPosition().y, -10.0f);
    }
    EXPECT_FLOAT_EQ(t.LocalScale().x, c.expectedScaleX);
    EXPECT_EQ(sprite->IsCurrentlyFlipped(), c.flippedAfter);
    plat::Object::Destroy(&sprite->GetObject());
  }
}

// Here the flip belongs to the animation before the walk, so the walk begins facing the new way
// and its 40 becomes -40. Compare the single animation that flips and walks at once, which keeps
// the old direction.
TEST_F(SpriteControllerTest, AfterATurnTheNextWalkGoesTheOtherWay) {
  auto turn = Anim("tourne", 1, 1, {"marche"});
  turn.isFlip = true;
  auto walk = Anim("marche", 1, 3, {"stop"});
  walk.dxdy = {40, 0};
  auto def = Definition(3, {turn, walk, Anim("stop", 1, 1, {"stop"})});
  ObjetController* sprite = Make(def, "tourne");
  rt.StepFrames(80, gametest::kStep);
  EXPECT_FLOAT_EQ(sprite->GetTransform().LocalScale().x, -1.0f);
  EXPECT_FLOAT_EQ(sprite->GetTransform().LocalPosition().x, -40.0f);
}

// An open photo is a non-null record and an open video a non-zero number; null and 0 close them.
// The two are remembered apart, so the sprite runs again only when both are closed.
TEST_F(SpriteControllerTest, PanelsPauseByWhatTheyCarry) {
  ObjetController* sprite = Make(Definition(3, {Anim("a", 1, 3, {"a"})}), "a");
  rt.Step(gametest::kStep);
  auto photo = SOManager::Channel<SavePhotoGameEvent>("OnToggleDisplayPhotoOnOff");
  auto video = SOManager::Channel<IntGameEvent>("OnToggleAppVideoOnOff");
  ASSERT_TRUE(photo && video);
  auto record = std::make_shared<SavePhoto>();

  struct Raise {
    const char* what;
    std::function<void()> raise;
    bool paused;
  };
  // The order matters, as each row starts from the state the previous one left. Raising the photo
  // open twice and closing it once must be enough, which rules out a plain count of openings.
  const std::vector<Raise> raises = {
      {"photo opens", [&] { photo->Raise(record); }, true},
      {"photo raised open again", [&] { photo->Raise(record); }, true},
      {"video opens over it", [&] { video->Raise(1007); }, true},
      {"photo closes, video still open", [&] { photo->Raise(nullptr); }, true},
      {"video closes", [&] { video->Raise(0); }, false},
      {"video closed again", [&] { video->Raise(0); }, false},
  };
  for (const Raise& r : raises) {
    r.raise();
    EXPECT_EQ(sprite->IsPaused(), r.paused) << r.what;
  }

  // Paused sprites keep their frame.
  photo->Raise(record);
  // The 20 steps that follow are 0.4 s, time for four frame changes. In a loop of three frames
  // that would end one frame further on, so an unpaused sprite could not pass by coming round to
  // the same index.
  const int frame = sprite->CurrentFrame();
  rt.StepFrames(20, gametest::kStep);
  EXPECT_EQ(sprite->CurrentFrame(), frame);
  photo->Raise(nullptr);
}

// A sprite made after the channel was raised has missed the event, so it has to learn of the open
// panel from the busy flags in GameStateManager. Later it must still hear the closing event like
// the sprites made earlier.
TEST_F(SpriteControllerTest, ASpriteMadeWhileAPanelIsOpenStartsPausedAndRunsWhenItCloses) {
  auto photo = SOManager::Channel<SavePhotoGameEvent>("OnToggleDisplayPhotoOnOff");
  auto video = SOManager::Channel<IntGameEvent>("OnToggleAppVideoOnOff");
  ASSERT_TRUE(photo && video);
  GameStateManager* state = GameStateManager::Instance();
  // The game scene sets the run state's busy flag and raises the panel's channel.
  struct Panel {
    const char* what;
    std::function<void(bool)> toggle;
  };
  const std::vector<Panel> panels = {
      {"photo viewer",
       [&](bool open) {
         // The flag is set before the channel is raised, so a listener that reads the run state
         // during the event finds it up to date. The video toggle keeps the same order.
         state->isPhotoEncours = open;
         photo->Raise(open ? std::make_shared<SavePhoto>() : nullptr);
       }},
      {"video panel",
       [&](bool open) {
         state->isVideoEncours = open;
         video->Raise(open ? 1007 : 0);
       }},
  };
  for (const Panel& panel : panels) {
    SCOPED_TRACE(panel.what);
    ObjetController* early = Make(Definition(3, {Anim("a", 1, 3, {"a"})}), "a");
    rt.Step(gametest::kStep);
    panel.toggle(true);
    // Made between opening and closing, with no step before the check below: the pause must hold
    // from creation, not from the first frame.
    ObjetController* late = Make(Definition(3, {Anim("a", 1, 3, {"a"})}), "a");
    EXPECT_TRUE(late->IsPaused());
    rt.StepFrames(20, gametest::kStep);
    // Being paused does not hold back the start. The sprite is initialised and shows its first
    // frame, and only the advance waits.
    EXPECT_TRUE(late->IsInit());
    EXPECT_EQ(late->CurrentFrame(), 0) << "it stands still like the others";
    EXPECT_TRUE(early->IsPaused());

    panel.toggle(false);
    EXPECT_FALSE(early->IsPaused());
    EXPECT_FALSE(late->IsPaused());
    rt.StepFrames(5, gametest::kStep);  // one frame delay
    EXPECT_EQ(late->CurrentFrame(), 1);
    plat::Object::Destroy(&early->GetObject());
    plat::Object::Destroy(&late->GetObject());
    rt.Step(gametest::kStep);
  }
}

// The camera shows 800 x 600 at orthographic size 300, so it sees x from -400 to 400 and 5000 is
// far outside. The 0.6 s recorded would otherwise hold several frame changes, yet a single run is
// expected.
TEST_F(SpriteControllerTest, SpritesOutOfSightDoNotAdvance) {
  ObjetController* sprite = Make(Definition(3, {Anim("a", 1, 3, {"a"})}), "a");
  sprite->GetTransform().SetLocalPosition({5000, 0, 0});
  const auto frames = RecordFrames(sprite, 30);
  EXPECT_EQ(Runs(frames).size(), 1u);
  EXPECT_FALSE(sprite->IsVisible());
}

TEST_F(SpriteControllerTest, FadeRunsTheAlphaFromZeroToItsEndKeepingTheColour) {
  ObjetController* sprite = Make(Definition(1, {Anim("a", 1, 1, {"a"})}), "a");
  sprite->GetSpriteRenderer()->SetColor({0.2f, 0.4f, 0.6f, 1.0f});
  rt.Step(gametest::kStep);
  sprite->FadeSprite(0, 1, 1);
  // Read without a step in between: the starting alpha is applied by the call itself, so the
  // sprite is not drawn opaque for one frame before the fade.
  EXPECT_FLOAT_EQ(sprite->GetSpriteRenderer()->GetColor().a, 0.0f);
  // 25 steps are 0.5 s, half of the fade. easeOutQuad gives 1 - 0.5 x 0.5 = 0.75 there, while a
  // linear fade would stand near 0.5.
  rt.StepFrames(25, gametest::kStep);
  const float half = sprite->GetSpriteRenderer()->GetColor().a;
  EXPECT_GT(half, 0.5f);  // easeOutQuad is past half way at half time
  EXPECT_LT(half, 1.0f);
  // Together with the first 25 this makes 1.1 s, a little past the end, where the alpha must rest
  // at exactly 1.
  rt.StepFrames(30, gametest::kStep);
  const plat::Color c = sprite->GetSpriteRenderer()->GetColor();
  EXPECT_FLOAT_EQ(c.a, 1.0f);
  EXPECT_FLOAT_EQ(c.r, 0.2f);
  EXPECT_FLOAT_EQ(c.b, 0.6f);
}

// The renderer is switched off as soon as the controller is added and switched on again by the
// first step, so no picture shows before the animation has chosen its frame.
TEST_F(SpriteControllerTest, DecorIsHiddenWhenMadeAndShownFromItsFirstFrame) {
  auto def = Definition(1, {Anim("a", 1, 1, {"a"})});
  plat::Object* o = plat::Object::Create("decor");
  o->AddComponent<plat::SpriteRenderer>();
  auto* sprite = o->AddComponentWith<ObjetController>([&](ObjetController& c) { c.animDefinition = def; });
  EXPECT_FALSE(sprite->GetSpriteRenderer()->Enabled());
  rt.Step(gametest::kStep);
  EXPECT_TRUE(sprite->GetSpriteRenderer()->Enabled());
  EXPECT_TRUE(sprite->IsInit());
}

TEST_F(SpriteControllerTest, NeitherRendererNorImageIsLogged) {
  plat::LogCapture log;
  plat::Object* o = plat::Object::Create("nothing");
  o->AddComponentWith<ObjetController>(
      [&](ObjetController& c) { c.animDefinition = Definition(1, {Anim("a", 1, 1, {"a"})}); });
  rt.Step(gametest::kStep);
  EXPECT_TRUE(log.Contains("Attention: ni spriteRenderer ni image !!!"));
}

TEST_F(SpriteControllerTest, HitTestsAgainstBoundsAndOpaquePixels) {
  // 40 x 40 picture opaque in its left quarter only (x < 10); pivot at the centre, 100 px per
  // unit, shown at scale 100: one world unit per pixel, world x from -20 to 20.
  WriteFrame("half", 40, 40, [](int x, int) { return x < 10; });
  // Built by hand because Definition() writes pictures that are opaque all over, which would leave
  // nothing to tell the two hit tests apart.
  auto def = std::make_shared<AnimDefinition>();
  def->frames = {"half"};
  def->animations = {Anim("a", 1, 1, {"a"})};
  ObjetController* sprite = Make(def, "a", {100, 100, 1});
  sprite->_detectionRadius = 3;
  rt.Step(gametest::kStep);
  const plat::SpriteRenderer& r = *sprite->GetSpriteRenderer();

  struct Point {
    plat::Vector2 p;
    bool inBounds, onOpaque;
  };
  const std::vector<Point> points = {
      {{-15, 0}, true, true},    // in the opaque quarter
      {{-8, 5}, true, true},     // 2 px right of it: within the radius
      {{-5, 5}, true, false},    // 5 px right of it
      {{15, -15}, true, false},  // transparent corner
      {{20, 20}, true, false},   // the far corner: bounds include edges
      {{20.5f, 0}, false, false},
  };
  // Bounds look only at the rectangle, while the opaque test also reads pixels within
  // _detectionRadius. World x -8 is pixel 12, and the opaque part ends at 10, so a radius of 3
  // reaches it; world x -5 is pixel 15, too far away.
  for (const Point& pt : points) {
    EXPECT_EQ(SpriteController::IsTouchInSpriteBounds(pt.p, r), pt.inBounds) << pt.p.x << "," << pt.p.y;
    EXPECT_EQ(sprite->IsTouchOnOpaquePixel(pt.p.x, pt.p.y), pt.onOpaque) << pt.p.x << "," << pt.p.y;
  }
}

}  // namespace
