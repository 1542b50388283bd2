// ZoneManager: building a world, opening its zones in each order, the scroll edges, the zone
// music, placing slots (variation, plane, sorting, flip, rotation, the loading count), the lists,
// one cameraman at a time, hiding and showing, and scrolling locked while the camera is open.

#include "game/zone_manager.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "frame/core/so_manager.h"
#include "game/cameraman_controller.h"
#include "game/world_controller.h"
#include "platform/runtime/device.h"
#include "platform/runtime/log.h"
#include "platform/ui/text_label.h"
#include "tests/game/world_fixture.h"

namespace {

using gametest::Slot;
using gametest::WorldFixture;
constexpr float kScale = 1.2f;  // the test device is small: the template's scale factor applies

// Adds one small world and a way to scroll it to the shared scene. The tests build on the uneven
// contents of Data, so a change to a slot or a name there reaches several of them.
class ZoneManagerTest : public WorldFixture {
 protected:
  // The zones differ on purpose: left has two target slots and its own sound and music names,
  // centre has one slot and neither name, right has nothing at all. The counts 2, 1 and 0 are
  // checked by SlotsByZone, and their sum of 3 by the debug build case.
  WorldControllerData Data() {
    WorldControllerData d;
    d.gameWorldID = GameWorldID::dino;
    d.sonZoneGauche = "foret";
    d.musicZoneGauche = "foret";
    d.backgroundColor = {0.5f, 0.8f, 1.0f, 1.0f};
    d.ciblesZoneGauche = {Slot("dino_trex1"), Slot("dino_brachiosaure1", 2)};
    // No digit at the end of the file name, so the variation is drawn from the database when the
    // slot is placed.
    d.ciblesZoneCentre = {Slot("dino_trex")};
    CiblePosition cam1 = Slot("cameraman1");
    // LoadCameramanID looks a slot up by this id, not by its place in the list; 4 and 5 are the
    // two that exist and 99 is used as one that does not.
    cam1.id = 4;
    CiblePosition cam2 = Slot("cameraman2");
    cam2.id = 5;
    d.cameramenZoneAll = {cam1, cam2};
    return d;
  }
  // Registers the world again under the same key at each call, so a later Build starts from fresh
  // data. InitWorld asserts inside its own body, and a failure there returns from InitWorld only:
  // the calling test goes on.
  void Build(std::vector<ZoneID> order) { InitWorld(RegisterWorld(Data()), std::move(order)); }
  float WorldX() const { return zoneManager->GetWorldGO()->GetTransform().LocalPosition().x; }
  float ContentX() const { return content->GetTransform().LocalPosition().x; }
  // Puts the content so that the scroll's horizontal position is p.
  void ScrollTo(float p) {
    // The layout size leaves the scale out, so it is applied here. With two zones open, 6144
    // becomes 7372.8, of which 5324.8 is hidden.
    const float width = contentRect->Size().x * kScale;
    const float hidden = width - 2048.0f;
    // At p = 0 the left edge of the content lies on the left edge of the view, at -1024; at p = 1
    // the right edges meet. With one zone open and p = 0.2, x is -1024 + 1843.2 - 327.68 = 491.52.
    // The content has to be wider than the view for p to mean anything, and y and z go back to 0.
    content->GetTransform().SetLocalPosition({-1024.0f + width / 2 - p * hidden, 0, 0});
  }
};

// Looks at the state after Init and before any opening: the world is there, under the scroll
// content, but no zone has been shown.
TEST_F(ZoneManagerTest, InitBuildsTheTemplateInTheScrollContent) {
  Build({ZoneID::center, ZoneID::left, ZoneID::right});
  plat::Object* world = zoneManager->GetWorldGO();
  ASSERT_NE(world, nullptr);
  EXPECT_EQ(world->Parent(), content);
  EXPECT_EQ(world->GetTransform().LocalPosition(), (plat::Vector3{0, 320, 0}));
  EXPECT_NE(world->FindChild("Plan1"), nullptr);
  EXPECT_NE(world->FindChild("Plan2"), nullptr);
  EXPECT_EQ(backgroundRenderer->GetColor(), (plat::Color{0.5f, 0.8f, 1.0f, 1.0f}));
  EXPECT_FLOAT_EQ(content->GetTransform().LocalScale().x, kScale);
  // -1 means that no zone is open yet; the first DisplayNextZone moves on from here.
  EXPECT_EQ(zoneManager->CurrentZoneIndex(), -1);
}

// The content grows around its centre, so adding a zone on one side would shift what the player
// already sees. The table checks the two moves that cancel this out: the content goes one way and
// the template, its child, goes the other.
TEST_F(ZoneManagerTest, EachOpeningOrderGrowsTheContentAndShiftsTheTemplate) {
  struct Opening {
    // Width is the unscaled layout width, contentMove the change of the content's local x in this
    // opening, and templateX the template's resulting local x, which is measured inside the scaled
    // content.
    float width, contentMove, templateX;
    std::vector<ZoneID> open;
  };
  struct Case {
    std::vector<ZoneID> order;
    std::vector<Opening> openings;
  };
  // Half a zone on screen: 1536 x 1.2 = 1843.2, the distance the content moves when it grows by
  // one zone.
  const float h = 1536 * kScale;
  using Z = ZoneID;
  // In each second and third opening the two moves cancel on screen. For left then centre, the
  // template goes from 3072 to 1536, which is -1536 x 1.2 = -1843.2 on screen, while the content
  // moves by +1843.2. A new row must keep that sum at zero.
  const std::vector<Case> cases = {
      {{Z::left, Z::center, Z::right},
       {{3072, 0, 3072, {Z::left}}, {6144, h, 1536, {Z::left, Z::center}}, {9216, h, 0, {Z::left, Z::center, Z::right}}}},
      {{Z::right, Z::center, Z::left},
       {{3072, 0, -3072, {Z::right}}, {6144, -h, -1536, {Z::center, Z::right}}, {9216, -h, 0, {Z::left, Z::center, Z::right}}}},
      {{Z::center, Z::left, Z::right},
       {{3072, 0, 0, {Z::center}}, {6144, -h, 1536, {Z::left, Z::center}}, {9216, h, 0, {Z::left, Z::center, Z::right}}}},
      {{Z::center, Z::right, Z::left},
       {{3072, 0, 0, {Z::center}}, {6144, h, -1536, {Z::center, Z::right}}, {9216, -h, 0, {Z::left, Z::center, Z::right}}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(ToString(c.order[0])) + "," + std::string(ToString(c.order[1])));
    Build(c.order);
    contentRect->Sync();
    content->GetTransform().SetPosition({500, 40, 7});  // the first opening puts it back at x 0
    for (size_t i = 0; i < c.openings.size(); ++i) {
      // The first opening sets x to 0 whatever it was, so its move is counted from 0 and not from
      // the 500 set above. Later openings are relative to where the content stands.
      const float before = i == 0 ? 0.0f : ContentX();
      zoneManager->DisplayNextZone();
      const Opening& o = c.openings[i];
      EXPECT_FLOAT_EQ(contentRect->Size().x, o.width) << "opening " << i;
      EXPECT_NEAR(ContentX() - before, o.contentMove, 1e-2) << "opening " << i;
      // Height survives an opening, while the depth of 7 set above is put back to 0.
      EXPECT_FLOAT_EQ(content->GetTransform().LocalPosition().y, 40.0f);
      EXPECT_FLOAT_EQ(content->GetTransform().LocalPosition().z, 0.0f);
      EXPECT_FLOAT_EQ(WorldX(), o.templateX) << "opening " << i;
      // The list runs from left to right and not in opening order: right then centre gives centre,
      // right.
      EXPECT_EQ(zoneManager->CurrentZones(), o.open) << "opening " << i;
    }
    EXPECT_EQ(scroll->movementType, plat::MovementType::Clamped);
    plat::LogCapture log;
    zoneManager->DisplayNextZone();  // a fourth call opens nothing
    EXPECT_EQ(zoneManager->CurrentZones().size(), 3u);
    EXPECT_TRUE(log.Contains("n'a plus de zone"));
    plat::Object::Destroy(zoneManager->GetWorldGO());
    rt.Step(gametest::kStep);
    // A fresh manager for the next order.
    plat::Object::Destroy(&zoneManager->GetObject());
    zoneManager = plat::Object::Create("ZoneManager")->AddComponentWith<ZoneManager>([&](ZoneManager& z) {
      z._contentViewport = content->GetRef();
      z._scrollRect = scroll;
      z._backgroundRenderer = backgroundRenderer;
    });
    // Three openings left the content 9216 wide; the next order has to start from a single zone
    // again.
    contentRect->SetSizeDelta({3072, 1536});
  }
}

// An edge is elastic where a zone is still to come beyond it and clamped where the world ends, so
// the answer depends on the opening order, the number of zones open and the side the player is
// near.
TEST_F(ZoneManagerTest, ScrollEdgesBounceOnlyWhereTheNextZoneWillAppear) {
  using M = plat::MovementType;
  struct Case {
    const char* what;
    std::vector<ZoneID> order;
    int opened;
    // Horizontal scroll position from 0 at the left to 1 at the right. The values stay well to one
    // side, except for the last case, where all zones are open.
    float p;
    M expected;
  };
  const std::vector<Case> cases = {
      {"left alone, at its left", {ZoneID::left, ZoneID::center, ZoneID::right}, 1, 0.2f, M::Clamped},
      {"left alone, at its right", {ZoneID::left, ZoneID::center, ZoneID::right}, 1, 0.8f, M::Elastic},
      {"right alone, at its right", {ZoneID::right, ZoneID::center, ZoneID::left}, 1, 0.8f, M::Clamped},
      {"right alone, at its left", {ZoneID::right, ZoneID::center, ZoneID::left}, 1, 0.2f, M::Elastic},
      {"centre alone", {ZoneID::center, ZoneID::left, ZoneID::right}, 1, 0.1f, M::Elastic},
      {"centre and left, at the left", {ZoneID::center, ZoneID::left, ZoneID::right}, 2, 0.1f, M::Clamped},
      {"centre and left, at the right", {ZoneID::center, ZoneID::left, ZoneID::right}, 2, 0.9f, M::Elastic},
      {"centre and right, at the right", {ZoneID::center, ZoneID::right, ZoneID::left}, 2, 0.9f, M::Clamped},
      {"all three", {ZoneID::center, ZoneID::right, ZoneID::left}, 3, 0.5f, M::Clamped},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case needs a manager that has opened nothing, so the one from the fixture or from the
    // case before is stopped and replaced.
    zoneManager->StopAllRoutines();
    plat::Object::Destroy(&zoneManager->GetObject());
    contentRect->SetSizeDelta({3072, 1536});
    zoneManager = plat::Object::Create("ZoneManager")->AddComponentWith<ZoneManager>([&](ZoneManager& z) {
      z._contentViewport = content->GetRef();
      z._scrollRect = scroll;
    });
    Build(c.order);
    for (int i = 0; i < c.opened; ++i) zoneManager->DisplayNextZone();
    ScrollTo(c.p);
    // Checks the helper against the manager's own reading first, so that a wrong scale or width
    // shows up here and not as a puzzling movement type below.
    EXPECT_NEAR(zoneManager->HorizontalNormalizedPosition(), c.p, 1e-3);
    // The movement type is read after a frame has run with the new position.
    rt.Step(gametest::kStep);
    EXPECT_EQ(scroll->movementType, c.expected);
    plat::Object::Destroy(zoneManager->GetWorldGO());
  }
}

// One frame lasts 0.02 s, so the frame counts below place each look just before or just after a
// one-second check.
TEST_F(ZoneManagerTest, ZoneMusicIsCheckedOnceASecondAndNeverRestarted) {
  Build({ZoneID::center, ZoneID::left, ZoneID::right});
  // The key asked for is what counts here; whether a clip exists for it does not.
  EXPECT_EQ(zoneManager->GetMusicForZoneID(ZoneID::center), "dino_sound");
  // The zone's own name is added to the world's key. A zone without one uses the world's main
  // music, and for the zone sound a common key, as the right zone shows.
  EXPECT_EQ(zoneManager->GetMusicForZoneID(ZoneID::left), "dino_sound_foret");
  EXPECT_EQ(zoneManager->GetSoundForZoneID(ZoneID::left), "dino_foret");
  EXPECT_EQ(zoneManager->GetSoundForZoneID(ZoneID::right), "nouvellezone");

  zoneManager->DisplayNextZone();
  rt.Step(gametest::kStep);
  EXPECT_EQ(zoneManager->CurrentMusic(), "dino_sound");  // the first check plays at once

  zoneManager->DisplayNextZone();  // left opens to the left of the centre
  ScrollTo(0.1f);                  // the left zone is at the centre of the screen now
  rt.StepFrames(40, gametest::kStep);  // 0.8 s: not checked yet
  EXPECT_EQ(zoneManager->CurrentMusic(), "dino_sound");
  // 40 + 15 frames make 1.1 s since the first check, so the second one has now taken place.
  rt.StepFrames(15, gametest::kStep);
  EXPECT_EQ(zoneManager->CurrentMusic(), "dino_sound_foret");
  EXPECT_EQ(zoneManager->ZoneAuCentreEcran(), ZoneID::left);

  // Back and forth within one second: only what is centred at the check counts.
  ScrollTo(0.9f);
  // 0.4 s on the right takes the clock to about 1.5 s, short of the check due at about 2 s. By
  // then the left zone is centred again, so the music must not have changed.
  rt.StepFrames(20, gametest::kStep);
  ScrollTo(0.1f);
  rt.StepFrames(60, gametest::kStep);
  EXPECT_EQ(zoneManager->CurrentMusic(), "dino_sound_foret");
}

// Counts real starts in the audio journal, where the test above compares keys only. That needs
// clips that exist for the keys used.
TEST_F(ZoneManagerTest, SameMusicKeyIsNeverStartedTwice) {
  WorldControllerData d = Data();
  d.gameWorldID = GameWorldID::None;  // "None_sound": not a real world, but a key all the same
  InitWorld(RegisterWorld(d), {ZoneID::center, ZoneID::left, ZoneID::right});
  // The fixture's manifest covers test_* only. This pattern takes in both None_sound and
  // None_sound_foret, and the folder is set again once the file has been rewritten.
  testsupport::WriteFile(dir.Path() / "sounds" / "manifest.json", R"({"clips": {"None_sound*": 0.5}})");
  plat::Assets::SetAudioFolder((dir.Path() / "sounds").string());
  zoneManager->PlayBackgroundMusic(ZoneID::center);
  rt.StepFrames(3, gametest::kStep);
  zoneManager->PlayBackgroundMusic(ZoneID::right);  // same key: both zones use the main music
  zoneManager->PlayBackgroundMusic(ZoneID::center);
  rt.StepFrames(3, gametest::kStep);
  // Three requests for two zones, but one key between them, so one start.
  EXPECT_EQ(Plays("None_sound"), 1);
  // The left zone has its own music name, hence a different key and a new start. It is the latest
  // journal entry, which the loop and group checks below rely on.
  zoneManager->PlayBackgroundMusic(ZoneID::left);
  rt.StepFrames(3, gametest::kStep);
  EXPECT_EQ(Plays("None_sound_foret"), 1);
  EXPECT_TRUE(plat::Audio::System()->Journal().back().loop);
  EXPECT_EQ(plat::Audio::System()->Journal().back().groupName, "Ambiance");
}

// Places three slots one after the other and compares the resulting objects with what their slots
// ask for.
TEST_F(ZoneManagerTest, PlacesSlotsByTheirVariationPlaneOrderFlipAndRotation) {
  RegisterTargets({{CibleDefinitionID::dino_trex, 3}, {CibleDefinitionID::dino_brachiosaure, 1}});
  Build({ZoneID::center, ZoneID::left, ZoneID::right});
  // The table below holds pointers to this world's planes, so the world must be built before the
  // table is.
  plat::Object* world = zoneManager->GetWorldGO();

  struct Case {
    const char* what;
    CiblePosition slot;
    std::string placedAs;
    plat::Object* parent;
    int sortingOrder;
    plat::Vector3 scale;
    float rotation;
  };
  // Plan 1 adds 500 to the slot's z, so z 3 sorts at 503, in front of the back plane's slot with
  // the same z, which stays at 3.
  CiblePosition front = Slot("dino_trex2", 1, 3);
  front.position = {120, -40};
  CiblePosition back = Slot("dino_trex3", 2, 3);
  back.scale = 1.5f;
  // A flip makes the x scale negative: with a scale of 1.5 the result is -1.5, 1.5, 1.5.
  back.isFlip = true;
  // Slots count rotation clockwise and transforms the other way, so the sign is turned: 30 becomes
  // -30, and -10 becomes 10.
  back.rotation = 30;
  // Plan 7 has no plane of its own; the slot goes to Plan2 and keeps its z of 12 as sorting order.
  CiblePosition other = Slot("dino_brachiosaure1", 7, 12);
  other.rotation = -10;
  const std::vector<Case> cases = {
      {"front plane adds 500", front, "dino_trex2", world->FindChild("Plan1"), 503, {1, 1, 1}, 0},
      {"back plane, mirrored and turned clockwise", back, "dino_trex3", world->FindChild("Plan2"), 3, {-1.5f, 1.5f, 1.5f}, -30},
      {"any plan but 1 is the back plane", other, "dino_brachiosaure1", world->FindChild("Plan2"), 12, {1, 1, 1}, 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Place(c.slot);
    // The newest target is at the end of the list, and Place returns once the loading count is
    // back at 0, so this is the one just placed.
    CibleController* cible = zoneManager->GetCurrentCibles().back();
    plat::Object& o = cible->GetObject();
    EXPECT_EQ(o.Name(), c.placedAs);
    EXPECT_EQ(o.Parent(), c.parent);
    EXPECT_EQ(cible->GetSpriteRenderer()->SortingOrder(), c.sortingOrder);
    EXPECT_EQ(o.GetTransform().LocalScale(), c.scale);
    EXPECT_FLOAT_EQ(o.GetTransform().LocalRotation(), c.rotation);
    EXPECT_EQ(o.GetTransform().LocalPosition(), (plat::Vector3{c.slot.position.x, c.slot.position.y, 0}));
    EXPECT_TRUE(cible->IsInit());
  }
  EXPECT_EQ(zoneManager->GetNbCiblesVisibles(), 3);
  EXPECT_EQ(zoneManager->GetCibleVisibleByIndex(0)->GetObject().Name(), "dino_trex2");
  // Valid indexes are 0 to 2 here; one past the end gives null.
  EXPECT_EQ(zoneManager->GetCibleVisibleByIndex(3), nullptr);
}

// Also checks that the group and camera numbers of the slot reach the placed target.
TEST_F(ZoneManagerTest, SlotWithoutDigitDrawsAVariationFromTheDatabase) {
  RegisterTargets({{CibleDefinitionID::dino_trex, 3}});
  Build({ZoneID::center, ZoneID::left, ZoneID::right});
  std::set<std::string> placed;
  // Enough draws to see all three variations: if they are equally likely, the chance of missing
  // one in 30 draws is about 3 x (2/3)^30, or 1 in 64,000.
  for (int i = 0; i < 30; ++i) {
    CiblePosition slot = Slot("dino_trex");
    slot.groupID = 2;
    slot.camID = 1;
    Place(slot);
    CibleController* cible = zoneManager->GetCurrentCibles().back();
    placed.insert(cible->GetObject().Name());
    EXPECT_EQ(cible->groupID, 2);
    EXPECT_EQ(cible->camID, 1);
  }
  EXPECT_EQ(placed, (std::set<std::string>{"dino_trex1", "dino_trex2", "dino_trex3"}));
}

// Callers wait for the loading count to reach 0, so a placement that gives up without lowering it
// would keep them waiting until their time limit.
TEST_F(ZoneManagerTest, FailedPlacementsLeaveTheLoadingCountAtZero) {
  RegisterTargets({{CibleDefinitionID::dino_trex, 1}});
  Build({ZoneID::center, ZoneID::left, ZoneID::right});
  struct Case {
    const char* what;
    std::string file;
    const char* logged;
  };
  // The three names fail at different points: the first is no known id, the second is a known id
  // whose variation 7 has no template, and the third is a known id with no database entry, for
  // which variation 1 is tried and logged.
  const std::vector<Case> cases = {
      {"not a target", "dino_nothing", "Impossible de convertir file dino_nothing en enum CibleDefinitionID)"},
      {"no such template", "dino_trex7", "impossible d'instancier dino_trex7"},
      {"target missing from the database", "dino_stegosaurus", "la variation 1 est placée"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    plat::LogCapture log;
    zoneManager->StartRoutine(zoneManager->LoadCible(Slot(c.file), false));
    rt.StepFrames(3, gametest::kStep);
    EXPECT_EQ(zoneManager->GetNbCiblesLoading(), 0);
    EXPECT_TRUE(log.Contains(c.logged));
    EXPECT_TRUE(zoneManager->GetCurrentCibles().empty());
  }
  // A placement stopped half way (its owner's routines stopped) is not counted either.
  plat::Assets::SetLoadFrames(5);
  // With loading spread over 5 frames, the routine is still waiting when StartRoutine returns, so
  // the count can be seen at 1.
  zoneManager->StartRoutine(zoneManager->LoadCible(Slot("dino_trex1"), false));
  EXPECT_EQ(zoneManager->GetNbCiblesLoading(), 1);
  // The routine never reaches its end here, so the count has to come down when it is stopped and
  // not just when it finishes.
  zoneManager->StopAllRoutines();
  EXPECT_EQ(zoneManager->GetNbCiblesLoading(), 0);
}

// Loading a second cameraman replaces the first, and an unknown id leaves the present one in
// place.
TEST_F(ZoneManagerTest, OneCameramanAtATime) {
  Build({ZoneID::center, ZoneID::left, ZoneID::right});
  WorldTemplates::RegisterAll(SAFARI_CONTENT_DIR);  // the cameraman templates
  zoneManager->StartRoutine(zoneManager->LoadCameramanID(4));
  rt.StepFrames(3, gametest::kStep);
  CameramanController* first = zoneManager->GetCurrentCameraman();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->id, 4);
  EXPECT_EQ(first->GetObject().Name(), "cameraman1");

  zoneManager->StartRoutine(zoneManager->LoadCameramanID(5));
  rt.StepFrames(3, gametest::kStep);
  ASSERT_NE(zoneManager->GetCurrentCameraman(), nullptr);
  EXPECT_EQ(zoneManager->GetCurrentCameraman()->id, 5);
  // Counts the controllers in the scene, since a replaced cameraman could be gone from the manager
  // and still stand in the world.
  EXPECT_EQ(rt.FindObjectsOfType<CameramanController>().size(), 1u);

  zoneManager->StartRoutine(zoneManager->LoadCameramanID(99));  // no such slot: nothing
  rt.StepFrames(3, gametest::kStep);
  EXPECT_EQ(zoneManager->GetCurrentCameraman()->id, 5);

  zoneManager->RemoveCameraman();
  rt.Step(gametest::kStep);
  EXPECT_EQ(zoneManager->GetCurrentCameraman(), nullptr);
  EXPECT_TRUE(rt.FindObjectsOfType<CameramanController>().empty());
}

TEST_F(ZoneManagerTest, TheCameramansHornWavesShowFromItsFirstCall) {
  Build({ZoneID::center, ZoneID::left, ZoneID::right});
  WorldTemplates::RegisterAll(SAFARI_CONTENT_DIR);
  zoneManager->StartRoutine(zoneManager->LoadCameramanID(4));
  rt.StepFrames(3, gametest::kStep);
  CameramanController* cameraman = zoneManager->GetCurrentCameraman();
  ASSERT_NE(cameraman, nullptr);
  plat::Object* waves = cameraman->GetObject().FindChild("KlaxonWaves");
  ASSERT_NE(waves, nullptr);
  EXPECT_FALSE(waves->ActiveSelf());  // the horn on his arrival is not a call
  // The horn calls again within 3 to 10 s and raises the klaxon channel.
  rt.StepFrames(static_cast<int>(10.5f / gametest::kStep), gametest::kStep);
  EXPECT_TRUE(waves->ActiveSelf());
}

// Two lists are at work: the current targets keep their placement order and hold hidden ones too,
// while the visible list loses a target on hiding and takes it back at its end.
TEST_F(ZoneManagerTest, HiddenTargetsLeaveTheVisibleListAndComeBackInShowOrder) {
  RegisterTargets({{CibleDefinitionID::dino_trex, 1}, {CibleDefinitionID::dino_brachiosaure, 1}});
  Build({ZoneID::center, ZoneID::left, ZoneID::right});
  Place(Slot("dino_trex1"));
  Place(Slot("dino_brachiosaure1"));
  // A copy of the list, so the two pointers are picked by placement order whatever later happens
  // to the manager's own list.
  auto cibles = zoneManager->GetCurrentCibles();
  ASSERT_EQ(cibles.size(), 2u);
  CibleController* trex = cibles[0];
  CibleController* brachio = cibles[1];

  zoneManager->HideCible(trex);
  EXPECT_FALSE(trex->GetObject().ActiveSelf());
  EXPECT_EQ(zoneManager->GetCurrentCiblesVisibles(), (std::vector<CibleController*>{brachio}));
  zoneManager->ShowCible(trex);
  EXPECT_TRUE(trex->GetObject().ActiveSelf());
  EXPECT_EQ(zoneManager->GetCurrentCiblesVisibles(), (std::vector<CibleController*>{brachio, trex}));
  EXPECT_FLOAT_EQ(trex->GetSpriteRenderer()->GetColor().a, 0.0f);  // fading in again

  zoneManager->HideAllCibles();
  EXPECT_EQ(zoneManager->GetNbCiblesVisibles(), 0);
  zoneManager->ShowAllCibles();
  // Showing all goes through the targets in placement order, so trex is first again although it
  // was last before everything was hidden.
  EXPECT_EQ(zoneManager->GetCurrentCiblesVisibles(), (std::vector<CibleController*>{trex, brachio}));
  EXPECT_EQ(zoneManager->GetCurrentCibles().size(), 2u);
}

TEST_F(ZoneManagerTest, ScrollingIsLockedWhileTheCameraIsOpenAndZonesOpenByChannel) {
  Build({ZoneID::center, ZoneID::left, ZoneID::right});
  // In this test the name stands for the event channel and hides the fixture's camera.
  auto camera = SOManager::Channel<BoolGameEvent>("OnToggleAppPhotoOnOff");
  auto nextZone = SOManager::Channel<IntGameEvent>("OnDisplayNextZone");
  ASSERT_TRUE(camera && nextZone);
  camera->Raise(true);
  // No frame is stepped between raising and checking: the manager reacts within the call.
  EXPECT_FALSE(scroll->Enabled());
  camera->Raise(false);
  EXPECT_TRUE(scroll->Enabled());

  nextZone->Raise(42);  // the payload is ignored
  nextZone->Raise(0);
  // Two raises open two zones, centre and then left, listed from left to right.
  EXPECT_EQ(zoneManager->CurrentZones(), (std::vector<ZoneID>{ZoneID::left, ZoneID::center}));
}

// The lists are handed out by reference, so removing a slot from one changes what the next caller
// gets.
TEST_F(ZoneManagerTest, SlotsByZone) {
  EXPECT_TRUE(zoneManager->GetCiblesByZone(ZoneID::left).empty()) << "before the world is built";
  Build({ZoneID::center, ZoneID::left, ZoneID::right});
  EXPECT_EQ(zoneManager->GetCiblesByZone(ZoneID::left).size(), 2u);
  EXPECT_EQ(zoneManager->GetCiblesByZone(ZoneID::center).size(), 1u);
  EXPECT_TRUE(zoneManager->GetCiblesByZone(ZoneID::right).empty());
  // The placed template's own lists: what the game takes out of them stays out.
  zoneManager->GetCiblesByZone(ZoneID::left).pop_back();
  EXPECT_EQ(zoneManager->GetCiblesByZone(ZoneID::left).size(), 1u);
  EXPECT_EQ(zoneManager->GetWorldController()->Data().ciblesZoneGauche.size(), 1u);
}

// A world that cannot be built says so, instead of leaving its caller waiting.
TEST_F(ZoneManagerTest, InitThatCannotBuildTheWorldReportsTheFailure) {
  struct Case {
    const char* name;
    // Sets up the fault and returns the world key. It runs when its case is reached, so the one
    // that takes the content away from the shared manager does not disturb those before it; it has
    // to stay last.
    std::function<std::string()> prepare;
    const char* line;
  };
  const std::vector<Case> cases = {
      {"no template", [] { return std::string("Worlds/test/none"); }, "impossible d'instancier le monde"},
      {"no controller",
       [] {
         plat::Assets::RegisterTemplate("Worlds/test/bare", [](plat::Object* parent) {
           return plat::Object::Create("bare", parent);
         });
         return std::string("Worlds/test/bare");
       },
       "n'a pas de WorldController"},
      {"no scroll content",
       [this] {
         zoneManager->_contentViewport = plat::ObjectRef();
         return RegisterWorld(Data());
       },
       "sans contenu de scroll"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Captured afresh in each case and before prepare runs. All cases share one manager, so the
    // line found here is what ties a failure to its cause.
    plat::LogCapture log;
    const std::string key = c.prepare();
    // InitWorld cannot be used, since it asserts that the world gets built.
    zoneManager->StartRoutine(zoneManager->Init(key, {ZoneID::center, ZoneID::left, ZoneID::right}));
    ASSERT_TRUE(rt.RunUntil([&] { return zoneManager->isInitFailed(); }, 10, gametest::kStep));
    EXPECT_FALSE(zoneManager->isInitOk());
    EXPECT_TRUE(log.Contains(c.line));
  }
  // A later Init that builds the world clears the failure.
  zoneManager->_contentViewport = content->GetRef();
  InitWorld(RegisterWorld(Data()), {ZoneID::center, ZoneID::left, ZoneID::right});
  EXPECT_FALSE(zoneManager->isInitFailed());
}

// Both passes ask for the same debug switches; only the device's build kind differs, and the
// manager must drop the switches when it is not a debug build.
TEST_F(ZoneManagerTest, DebugSwitchesHoldOnlyInDebugBuilds) {
  WorldTemplates::RegisterAll(SAFARI_CONTENT_DIR);  // the cameraman templates
  // A debug build places targets during Init, so templates and database have to be there before
  // it. With a single trex variation, the centre slot without a digit can only become dino_trex1.
  RegisterTargets({{CibleDefinitionID::dino_trex, 1}, {CibleDefinitionID::dino_brachiosaure, 1}});
  const std::string key = RegisterWorld(Data());
  struct Case {
    bool isDebugBuild;
    ZoneID firstZone;   // the authored order is kept only in a debug build
    size_t placed;      // every target slot of the template is placed at once only then
    bool isTextShown;
  };
  const std::vector<Case> cases = {
      {false, ZoneID::center, 0, false},
      {true, ZoneID::right, 3, true},
  };
  // Puts the device back when the test's scope ends, also after an early return, so the changed
  // build kind does not leak into other tests.
  struct DeviceBack {
    ~DeviceBack() { plat::Device::Reset(); }
  } deviceBack;
  plat::Object* label = plat::Object::Create("DebugText");
  auto* debugText = label->AddComponent<plat::TextLabel>();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.isDebugBuild ? "debug build" : "release build");
    // Starts from the present device and changes one field, so the screen size, and with it the
    // 1.2 scale in the debug text, stays the same.
    plat::DeviceInfo info = plat::Device::Info();
    info.isDebugBuild = c.isDebugBuild;
    plat::Device::Set(info);
    // The label is shared by both passes, so text left by one must not count for the next.
    debugText->text.clear();
    plat::Object::Destroy(&zoneManager->GetObject());
    rt.Step(gametest::kStep);
    // Created after the device is set: the switches and the label are checked right below, before
    // any frame has run.
    zoneManager = plat::Object::Create("ZoneManager")->AddComponentWith<ZoneManager>([&](ZoneManager& z) {
      z._contentViewport = content->GetRef();
      z._scrollRect = scroll;
      z._backgroundRenderer = backgroundRenderer;
      z._debugText = debugText;
      z._isLoadAllForDebug = true;
      z._isLoadZoneForDebug = true;
      z._zoneStartOrder = {ZoneID::right, ZoneID::center, ZoneID::left};
    });
    EXPECT_EQ(zoneManager->_isLoadAllForDebug, c.isDebugBuild);
    EXPECT_EQ(zoneManager->_isLoadZoneForDebug, c.isDebugBuild);
    EXPECT_EQ(label->ActiveSelf(), c.isTextShown);

    InitWorld(key, {ZoneID::center, ZoneID::left, ZoneID::right});
    // Waits for the targets that a debug build starts placing by itself; in the release pass there
    // are none and the count is already 0.
    rt.RunUntil([&] { return zoneManager->GetNbCiblesLoading() == 0; }, 10, gametest::kStep);
    zoneManager->DisplayNextZone();
    // The order passed to InitWorld starts with centre and the one set on the manager with right,
    // so the first zone opened tells which of them was used.
    EXPECT_EQ(zoneManager->CurrentZones(), (std::vector<ZoneID>{c.firstZone}));
    EXPECT_EQ(zoneManager->GetCurrentCibles().size(), c.placed);
    EXPECT_EQ(zoneManager->GetCurrentCameraman() != nullptr, c.isDebugBuild);
    EXPECT_EQ(debugText->text, c.isDebugBuild ? key + " scale: 1.2" : "");
    plat::Object::Destroy(zoneManager->GetWorldGO());
  }
}

}  // namespace
