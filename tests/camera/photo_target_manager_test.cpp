// PhotoTargetManager and PhotoTarget: the identity colours and CompareRGB, the three
// classifications at their thresholds, the main target of a photo, and detection on small
// hand-made scenes (a 900 x 600 screen, a 480 x 360 viewfinder whose half diagonal is 300
// pixels, one world unit a pixel): overlap, distance, image share, quiz marks, the decor.

#include "camera/photo_target_manager.h"

#include <gtest/gtest.h>

#include "camera/photo_target.h"
#include "frame/core/singleton.h"
#include "game/cible_controller.h"
#include "platform/render/texture.h"
#include "platform/runtime/log.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/screen.h"
#include "tests/game/sprite_fixture.h"

namespace {

using gametest::kStep;

// The parameters run distance then share, while the aggregate takes the share second and the
// distance last. The box overlap is fixed at 50, since the tests built on this helper vary only
// the other two values.
SavePhotoTarget Record(CibleDefinitionID id, float distance, float onImage) {
  return SavePhotoTarget{id, onImage, 50.0f, distance};
}

// Codes come in three runs of 17, each varying one channel in steps of 15 while the other two stay
// at 255: green for 0 to 16, blue for 17 to 33, red for 34 to 50. Index 18, for instance, gives
// (255, 255, 15). The six literal checks pin both ends of each run.
TEST(PhotoTargetManagerCodes, IdentityColoursAreDistinctAndReadBack) {
  EXPECT_EQ(PhotoTargetManager::IdentityColor(0), (plat::Color32{255, 0, 255, 255}));
  EXPECT_EQ(PhotoTargetManager::IdentityColor(16), (plat::Color32{255, 240, 255, 255}));
  EXPECT_EQ(PhotoTargetManager::IdentityColor(17), (plat::Color32{255, 255, 0, 255}));
  EXPECT_EQ(PhotoTargetManager::IdentityColor(33), (plat::Color32{255, 255, 240, 255}));
  EXPECT_EQ(PhotoTargetManager::IdentityColor(34), (plat::Color32{0, 255, 255, 255}));
  EXPECT_EQ(PhotoTargetManager::IdentityColor(50), (plat::Color32{240, 255, 255, 255}));
  for (int k = 0; k < PhotoTargetManager::kMaxCodedTargets; ++k) {
    const plat::Color32 code = PhotoTargetManager::IdentityColor(k);
    EXPECT_EQ(PhotoTargetManager::IdentityIndexOf(code), k);
    // Compares each code with every other, not just its neighbours, so a change of step or
    // tolerance that let two targets share pixels would fail here. With steps of 15, the last
    // value of a run, 240, also stays clear of the fixed 255.
    for (int j = 0; j < PhotoTargetManager::kMaxCodedTargets; ++j)
      EXPECT_EQ(PhotoTargetManager::CompareRGB(code, PhotoTargetManager::IdentityColor(j)), j == k) << k << " " << j;
  }
}

TEST(PhotoTargetManagerCodes, CompareRgbToleratesTwoOnTheCodingChannelOnly) {
  const plat::Color32 code = PhotoTargetManager::IdentityColor(2);  // (255, 30, 255)
  struct Case {
    plat::Color32 pixel;
    bool matches;
  };
  // Green 28 and 32 are exactly two away from 30 and match, while 27 and 33 are three away and do
  // not. A difference of one on red or blue already fails, and so does the code at half
  // brightness, (127, 15, 127).
  const Case cases[] = {
      {{255, 28, 255, 255}, true},  {{255, 32, 255, 255}, true},   {{255, 27, 255, 255}, false},
      {{255, 33, 255, 255}, false}, {{254, 30, 255, 255}, false},  {{255, 30, 254, 255}, false},
      {{255, 255, 255, 255}, false}, {{0, 0, 0, 255}, false},      {{127, 15, 127, 255}, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(PhotoTargetManager::CompareRGB(c.pixel, code), c.matches)
        << int(c.pixel.r) << "," << int(c.pixel.g) << "," << int(c.pixel.b);
  // White has all three channels at 255, so no channel carries a code. In the next check green 243
  // is three above 240, the highest code of its run, and must give -1 instead of being rounded to
  // index 16.
  EXPECT_EQ(PhotoTargetManager::IdentityIndexOf({255, 255, 255, 255}), -1);
  EXPECT_EQ(PhotoTargetManager::IdentityIndexOf({255, 243, 255, 255}), -1);
}

TEST(PhotoTargetManagerCodes, ClassificationsAtTheirThresholds) {
  struct Case {
    float distance, onImage;
    bool dansViseur, autre, quiz;
  };
  // Distance 0.3 still counts as in the viewfinder, even with a share of 0.01. The near class
  // needs a distance above 0.3 and up to 0.5 with a share of at least 0.5. The quiz class accepts
  // a share from 0.25 and has no cut at 0.5: the row at 0.5001 is no longer near but still valid
  // for a quiz.
  const Case cases[] = {
      {0.3f, 0.01f, true, false, false},  {0.3001f, 0.5f, false, true, true}, {0.5f, 0.5f, false, true, true},
      {0.5001f, 9.0f, false, false, true}, {0.4f, 0.4999f, false, false, true}, {0.4f, 0.25f, false, false, true},
      {0.4f, 0.2499f, false, false, false},
  };
  for (const Case& c : cases) {
    const SavePhotoTarget t = Record(CibleDefinitionID::dino_trex, c.distance, c.onImage);
    EXPECT_EQ(PhotoTargetManager::IsCibleDansViseur(t), c.dansViseur) << c.distance << " " << c.onImage;
    EXPECT_EQ(PhotoTargetManager::IsAutreCible(t), c.autre) << c.distance << " " << c.onImage;
    EXPECT_EQ(PhotoTargetManager::IsValableForQuiz(t), c.quiz) << c.distance << " " << c.onImage;
  }
}

// A target in the viewfinder beats the near list whatever that holds: in the tie case the near B
// at distance 0.0 with share 9 still loses to A. Among near targets a later one must win on both
// counts, so B at 0.40 replaces A at 0.45 with a share of 2 against 1, but not with 0.8 against 1.
TEST(PhotoTargetManagerCodes, MainTargetNearestInViewfinderThenNearTargetsCoveringMore) {
  const auto A = CibleDefinitionID::dino_trex, B = CibleDefinitionID::dino_triceratops;
  struct Case {
    const char* name;
    std::vector<SavePhotoTarget> dans, autres;
    CibleDefinitionID main;
  };
  const Case cases[] = {
      {"nearest in the viewfinder", {Record(A, 0.2f, 1), Record(B, 0.1f, 1)}, {}, B},
      {"a tie keeps the earlier", {Record(A, 0.2f, 1), Record(B, 0.2f, 9)}, {Record(B, 0.0f, 9)}, A},
      {"near: nearer and covering more", {}, {Record(A, 0.45f, 1), Record(B, 0.40f, 2)}, B},
      {"near: nearer but covering less", {}, {Record(A, 0.45f, 1), Record(B, 0.40f, 0.8f)}, A},
      {"nothing", {}, {}, CibleDefinitionID::None},
  };
  for (const Case& c : cases) {
    SavePhoto photo;
    *photo.listeCiblesDansViseur = c.dans;
    *photo.listeAutresCibles = c.autres;
    EXPECT_EQ(PhotoTargetManager::GetMainCible(photo), c.main) << c.name;
  }
}

// ---- detection on hand-made scenes ---------------------------------------------------------

class DetectionTest : public gametest::SpriteFixture {
 protected:
  // Must match both the pad built in SetUp and the size given to detection. Distances are
  // fractions of the half diagonal, so a target 120 pixels from the centre is at 120 / 300 = 0.4.
  static constexpr int kPadWidth = 480, kPadHeight = 360;

  void SetUp() override {
    SpriteFixture::SetUp();
    // The screen and the camera's pixel size are set to the same values, so that one world unit
    // stays one pixel in both the overlay and the rendered scene.
    plat::Screen::Set(900, 600);
    auto* cam = camera->GetComponent<plat::CameraComponent>();
    cam->SetPixelSize(900, 600);
    // The overlay canvas (no scaler: canvas units are pixels) and the viewfinder.
    plat::Object* overlay = plat::Object::Create("Overlay");
    overlay->AddComponent<plat::RectTransform>();
    overlay->AddComponent<plat::Canvas>()->ApplyScreen();
    plat::Object* pad = plat::Object::Create("Pad", overlay);
    // Nothing in the fixture hands the pad to the manager or to a target; the tag is what marks
    // this object as the viewfinder.
    pad->SetTag(PhotoTarget::kObjectifTag);
    pad->AddComponent<plat::RectTransform>()->SetSizeDelta({kPadWidth, kPadHeight});
    // A single white pixel at one pixel per unit makes an object's local scale its size on screen
    // in pixels, and lets the renderer's colour show unchanged.
    plat::Image white(1, 1);
    white.Fill({255, 255, 255, 255});
    square = plat::Sprite::FromTexture(std::make_shared<plat::Texture>(white, plat::FilterMode::Nearest), {0.5f, 0.5f}, 1.0f);
    manager = PhotoTargetManager::Instance();
  }
  void TearDown() override {
    // The screen size is global state and would otherwise carry over into the tests that run next.
    plat::Screen::Reset();
    SpriteFixture::TearDown();
  }

  // A target of w x h pixels centred at (x, y) from the screen's centre.
  PhotoTarget* AddTarget(CibleDefinitionID id, float x, float y, float w, float h, bool isQuiz = false) {
    auto def = std::make_shared<CibleDefinition>();
    def->id = id;
    plat::Object* o = plat::Object::Create(std::string(ToString(id)));
    o->GetTransform().SetLocalPosition({x, y, 0});
    o->GetTransform().SetLocalScale({w, h, 1});
    auto* renderer = o->AddComponent<plat::SpriteRenderer>();
    renderer->SetSprite(square);
    // Each new sprite is drawn above the earlier ones, so the order of the Add calls in a test
    // decides what covers what.
    renderer->SetSortingOrder(++order);
    auto* cible = o->AddComponentWith<CibleController>([&](CibleController& c) { c.cibleDefinition = def; });
    cible->isQuizMode = isQuiz;
    PhotoTarget::AddTo(*cible);
    return o->GetComponent<PhotoTarget>();
  }
  plat::SpriteRenderer* AddDecor(float x, float y, float w, float h, plat::Color color) {
    plat::Object* o = plat::Object::Create("Decor");
    o->GetTransform().SetLocalPosition({x, y, 0});
    o->GetTransform().SetLocalScale({w, h, 1});
    auto* renderer = o->AddComponent<plat::SpriteRenderer>();
    renderer->SetSprite(square);
    renderer->SetColor(color);
    renderer->SetSortingOrder(++order);
    return renderer;
  }
  std::shared_ptr<SavePhoto> Detect() {
    // Targets must be visible before detection, because the image share is counted from rendered
    // pixels. The photo passed in is new, so its lists hold only what this call finds.
    Show();
    return manager->DetectViewableTargets(std::make_shared<SavePhoto>(), kPadWidth, kPadHeight);
  }
  // The targets start hidden at alpha 0 (the world fades them in): shown at once here, then
  // one frame for the cameras to see them.
  void Show() {
    rt.Step(kStep);
    // Walks the manager's registry, so decor is left alone; AddDecor's sprites need no revealing.
    for (PhotoTarget* t : manager->RegisteredTargets()) {
      t->GetSpriteRenderer()->SetEnabled(true);
      t->GetObject().GetComponent<CibleController>()->ChangeAlphaColor(1.0f);
    }
    rt.Step(kStep);
  }
  // Keeps the order of the list, so comparing the result checks order as well as membership.
  static std::vector<CibleDefinitionID> Ids(const SavePhotoTargetList& list) {
    std::vector<CibleDefinitionID> ids;
    for (const auto& t : list) ids.push_back(t.target);
    return ids;
  }

  std::shared_ptr<const plat::Sprite> square;
  PhotoTargetManager* manager = nullptr;
  int order = 0;
};

TEST_F(DetectionTest, ListsByDistanceAndImageShare) {
  using ID = CibleDefinitionID;
  // Read-back: 160 x 120 = 19200 pixels, one for 3 x 3 screen pixels.
  AddTarget(ID::dino_trex, 84, 0, 30, 30);          // d 0.28, 100 px: in the viewfinder
  AddTarget(ID::dino_triceratops, 0, 120, 30, 30);      // d 0.40, 100 px (0.52 %): near
  AddTarget(ID::dino_iguanodon, -120, 0, 24, 24);       // d 0.40, 64 px (0.33 %): neither list
  AddTarget(ID::dino_stegosaurus, 165, 0, 30, 30);        // d 0.55: neither list
  AddTarget(ID::dino_microraptor, 0, -60, 6, 6);          // 4 px (0.021 %): left out
  AddTarget(ID::dino_velociraptor, 0, 60, 6, 9);          // 6 px (0.031 %): counted
  const auto photo = Detect();
  // The T. rex comes first although the velociraptor is nearer (60 / 300 = 0.2 against 0.28): the
  // list follows registration, and only the main target is chosen by distance.
  EXPECT_EQ(Ids(*photo->listeCiblesDansViseur), (std::vector<ID>{ID::dino_trex, ID::dino_velociraptor}));
  EXPECT_EQ(Ids(*photo->listeAutresCibles), (std::vector<ID>{ID::dino_triceratops}));
  EXPECT_EQ(photo->type, SavePhotoType::Photo);
  EXPECT_EQ(photo->mainCible, ID::dino_velociraptor);  // the nearer of the two in the viewfinder
  const SavePhotoTarget& trex = photo->listeCiblesDansViseur->at(0);
  // The first 100 is the pixel count and the second turns the ratio into a percentage: 30 x 30
  // screen pixels give 100 read-back pixels, or about 0.52 %.
  EXPECT_NEAR(trex.percentVisibleOnImage, 100 * 100.0f / 19200, 1e-4);
  EXPECT_NEAR(trex.centerToCameraCenterDistance, 0.28f, 1e-4);
  EXPECT_FLOAT_EQ(trex.percentVisibleBounds, 100.0f);
}

TEST_F(DetectionTest, BoxOverlapAndEdgeTouching) {
  // The viewfinder spans x in [-240, 240] from the centre.
  PhotoTarget* half = AddTarget(CibleDefinitionID::dino_trex, -240, 0, 30, 30);
  PhotoTarget* touching = AddTarget(CibleDefinitionID::dino_triceratops, -255, 90, 30, 30);
  // The overlap is measured by each target on its own, so this test reveals the targets and calls
  // the check directly, without a detection.
  Show();
  half->CheckTargetVisibility();
  touching->CheckTargetVisibility();
  // The box spans x from -255 to -225, so 15 of its 30 pixels lie inside the edge at -240.
  EXPECT_FLOAT_EQ(half->GetPercentBoundVisible(), 50.0f);
  // This box ends exactly at -240, and a shared edge counts as no overlap. The distance then reads
  // 0 although the target is far from the centre, so a 0 here must not be taken for a centred
  // target.
  EXPECT_FLOAT_EQ(touching->GetPercentBoundVisible(), 0.0f);
  EXPECT_FLOAT_EQ(touching->GetEcartAuCentre(), 0.0f);
}

TEST_F(DetectionTest, QuizMarks) {
  using ID = CibleDefinitionID;
  struct Case {
    const char* name;
    std::vector<std::tuple<ID, float, float, float, bool>> targets;  // id, x, size, y, quiz
    SavePhotoType type;
    ID main;
  };
  // Sizes give the shares: 24 x 24 is 64 read-back pixels (0.33 %), enough for a quiz but not for
  // the near list, while 12 x 12 is 16 pixels (0.08 %), below the quiz limit of 0.25.
  const Case cases[] = {
      {"two marked in the viewfinder: the later one",
       {{ID::dino_trex, 30, 30, 0, true}, {ID::dino_triceratops, -30, 30, 0, true}},
       SavePhotoType::Quiz, ID::dino_triceratops},
      {"marked at 0.4 with 0.33 %: in neither list, still the main target",
       {{ID::dino_trex, -120, 24, 0, true}}, SavePhotoType::Quiz, ID::dino_trex},
      {"marked near target does not replace one already chosen",
       {{ID::dino_trex, 60, 30, 0, true}, {ID::dino_triceratops, 0, 30, 120, true}}, SavePhotoType::Quiz, ID::dino_trex},
      {"marked but too small for a quiz", {{ID::dino_trex, -120, 12, 0, true}}, SavePhotoType::Photo, ID::None},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<plat::Object*> made;
    for (const auto& [id, x, size, y, quiz] : c.targets) made.push_back(&AddTarget(id, x, y, size, size, quiz)->GetObject());
    const auto photo = Detect();
    EXPECT_EQ(photo->type, c.type);
    EXPECT_EQ(photo->mainCible, c.main);
    // The manager is shared by all the cases, so a marked target left over from one would take
    // part in the detection of the next.
    for (plat::Object* o : made) plat::Object::Destroy(o);
    rt.Step(kStep);
  }
}

TEST_F(DetectionTest, DecorNeverCountsAndCoversTargets) {
  // A decor square of the first code's colour in the middle, and a target half under a decor
  // square in front of it.
  plat::SpriteRenderer* magenta = AddDecor(-60, 0, 30, 30, {1, 0, 1, 1});
  // This is the only registered target, so it gets code 0, the same magenta as the decor. If decor
  // kept its colour during detection, its 100 pixels would be added to the target's count.
  PhotoTarget* target = AddTarget(CibleDefinitionID::dino_trex, 60, 0, 30, 30);
  plat::SpriteRenderer* cover = AddDecor(60, 9, 30, 12, {0.2f, 0.8f, 0.1f, 1});
  const auto photo = Detect();
  ASSERT_EQ(photo->listeCiblesDansViseur->size(), 1u);
  // The cover spans y from 3 to 15 and the target from -15 to 15, which leaves 30 x 18 screen
  // pixels in view, or 60 read-back pixels.
  EXPECT_NEAR(photo->listeCiblesDansViseur->at(0).percentVisibleOnImage, 60 * 100.0f / 19200, 1e-4);
  // Every tint comes back.
  EXPECT_EQ(plat::ToColor32(magenta->GetColor()), (plat::Color32{255, 0, 255, 255}));
  EXPECT_EQ(magenta->GetTintMode(), plat::TintMode::Multiply);
  EXPECT_EQ(cover->GetTintMode(), plat::TintMode::Multiply);
  EXPECT_EQ(target->GetSpriteRenderer()->GetTintMode(), plat::TintMode::Multiply);
  EXPECT_EQ(plat::ToColor32(target->GetSpriteRenderer()->GetColor()), (plat::Color32{255, 255, 255, 255}));
}

TEST_F(DetectionTest, RegistryFollowsEnableAndBeyondFiftyOneTargetsTheRestIsLeftOut) {
  PhotoTarget* first = AddTarget(CibleDefinitionID::dino_trex, 0, 0, 6, 6);
  AddTarget(CibleDefinitionID::dino_triceratops, 0, 30, 6, 6);
  first->GetObject().SetActive(false);
  first->GetObject().SetActive(true);
  ASSERT_EQ(manager->RegisteredTargets().size(), 2u);
  EXPECT_EQ(manager->RegisteredTargets().back(), first);  // shown again: registered last

  PhotoTarget* last = nullptr;
  // Fifty more targets bring the total to 52, one above the limit. They stand edge to edge in two
  // rows inside the viewfinder, without overlapping, because the limit concerns visible targets
  // and a hidden one would not count.
  for (int i = 2; i < 52; ++i)
    last = AddTarget(CibleDefinitionID::dino_iguanodon, -210 + 12 * (i % 30), -150 + 30 * (i / 30), 12, 6);
  plat::LogCapture log;
  Detect();
  EXPECT_TRUE(log.Contains("ne distingue que 51 cibles visibles, 1 cible(s)"));
  // The target without a code must also end with its normal tint, like those that were coded.
  EXPECT_EQ(last->GetSpriteRenderer()->GetTintMode(), plat::TintMode::Multiply);
}

}  // namespace
