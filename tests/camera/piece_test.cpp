// Piece: a jigsaw piece on an 800 x 600 screen (canvas scale 1, so a layout unit is a pixel):
// released less than 50 units from home in the plane it jumps exactly home (whatever its depth)
// and goes behind the loose pieces without its shadow, at 50 or more it stays; picked up it
// comes in front; it reports (piece, none) when picked up and (none, none) when released; a
// finger drags it at its on-screen place; and its picture is the photo under its rectangle cut
// by its mask.

#include "camera/piece.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "common/drag_and_drop_item.h"
#include "frame/core/so_manager.h"
#include "platform/image/image.h"
#include "platform/input/draggable.h"
#include "platform/input/touch_input.h"
#include "platform/render/texture.h"
#include "platform/runtime/object.h"
#include "platform/runtime/runtime.h"
#include "platform/tween/tweener.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/screen.h"
#include "platform/ui/ui_image.h"

namespace {

constexpr plat::Vector3 kHome{100, 50, 0};

std::shared_ptr<plat::Sprite> SpriteOf(const plat::Image& image) {
  return plat::Sprite::FromTexture(std::make_shared<plat::Texture>(image, plat::FilterMode::Nearest), {0.5f, 0.5f});
}

class PieceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    plat::Screen::Set(800, 600);
    plat::Object* canvasObject = plat::Object::Create("Canvas");
    canvasObject->AddComponent<plat::Canvas>();
    layout = plat::Object::Create("Layout", canvasObject);
    layout->AddComponent<plat::RectTransform>()->SetSizeDelta({400, 300});
    other = Make("Other", {-100, -50, 0});
    piece = Make("Piece", kHome);
    channel = SOManager::Channel<DragAndDropItemGameEvent>("OnDragAndDropItem");
    channel->AddHandler(this, "probe", [this](const std::shared_ptr<DragAndDropItem>& item) {
      reports.push_back({item->dragGO.Get(), item->dropGO.Get()});
    });
    rt.Step(1.0 / 60);
  }
  void TearDown() override {
    channel->RemoveHandler(this, "probe");
    plat::Screen::Reset();
  }
  Piece* Make(const std::string& name, plat::Vector3 home) {
    plat::Object* o = plat::Object::Create(name, layout);
    auto* rect = o->AddComponent<plat::RectTransform>();
    rect->SetSizeDelta({120, 100});
    rect->SetAnchoredPosition({home.x, home.y});
    auto* mask = o->AddComponent<plat::UiImage>();
    auto* group = o->AddComponent<plat::CanvasGroup>();
    plat::Object* shadow = plat::Object::Create("Ombre", o);
    auto* shadowImage = shadow->AddComponent<plat::UiImage>();
    o->AddComponent<plat::Draggable>();
    return o->AddComponentWith<Piece>([&](Piece& p) {
      p._mask = mask;
      p._ombre = shadowImage;
      p._canvasGroup = group;
    });
  }
  plat::Vector3 Position() const { return piece->GetTransform().LocalPosition(); }

  plat::Runtime rt;
  plat::Object* layout = nullptr;
  Piece* other = nullptr;
  Piece* piece = nullptr;
  std::shared_ptr<DragAndDropItemGameEvent> channel;
  struct Report {
    plat::Object* drag;
    plat::Object* drop;
  };
  std::vector<Report> reports;
};

TEST_F(PieceTest, ReleasedUnderFiftyUnitsFromHomeJumpsHome) {
  struct Case {
    plat::Vector3 offset;
    bool isSnapped;
  };
  const Case cases[] = {
      {{49, 0, 0}, true},       {{0, -49.9f, 0}, true}, {{29.9f, 40, 7}, true},  // 49.92 away, at another depth
      {{-5, 3, -30}, true},     {{50, 0, 0}, false},    {{30, -40, 0}, false},   // exactly 50
      {{0, 51, 0}, false},      {{-51, 0, 4}, false},
  };
  for (const Case& c : cases) {
    const plat::Vector3 at = kHome + c.offset;
    piece->GetTransform().SetLocalPosition(at);
    piece->Select();
    EXPECT_EQ(piece->GetObject().SiblingIndex(), 1) << "picked up: in front";
    EXPECT_TRUE(piece->_ombre->GetObject().ActiveSelf());
    piece->Deselect();
    EXPECT_EQ(piece->_ombre->GetObject().ActiveSelf(), !c.isSnapped) << "no shadow once home";
    if (c.isSnapped) {
      EXPECT_EQ(Position(), kHome) << c.offset.x << ", " << c.offset.y;
      EXPECT_TRUE(piece->isPieceBonnePlace());
      EXPECT_EQ(piece->GetObject().SiblingIndex(), 0) << "home: behind the loose pieces";
    } else {
      EXPECT_EQ(Position(), at) << c.offset.x << ", " << c.offset.y;
      EXPECT_FALSE(piece->isPieceBonnePlace());
      EXPECT_EQ(piece->GetObject().SiblingIndex(), 1);
    }
  }
  // Every pick-up reported the piece, every release nothing.
  ASSERT_EQ(reports.size(), 2 * std::size(cases));
  for (std::size_t i = 0; i < reports.size(); ++i) {
    EXPECT_EQ(reports[i].drag, i % 2 == 0 ? &piece->GetObject() : nullptr) << i;
    EXPECT_EQ(reports[i].drop, nullptr) << i;
  }
}

TEST_F(PieceTest, AFingerDragsThePieceWhereTheScreenShowsIt) {
  plat::TouchInput* touch = plat::TouchInput::Current();
  // The canvas is centred on the screen at scale 1: home (100, 50) shows at (500, 350).
  touch->FingerDown(0, {500, 350});
  rt.Step(1.0 / 60);
  ASSERT_TRUE(piece->IsSelected());
  touch->FingerMove(0, {700, 250});
  rt.Step(1.0 / 60);
  touch->FingerUp(0, {700, 250});
  rt.Step(1.0 / 60);
  EXPECT_EQ(Position(), (plat::Vector3{300, -50, 0}));

  touch->FingerDown(0, {700, 250});
  rt.Step(1.0 / 60);
  touch->FingerMove(0, {530, 320});  // released 30 x 30 from home
  rt.Step(1.0 / 60);
  touch->FingerUp(0, {530, 320});
  rt.Step(1.0 / 60);
  EXPECT_EQ(Position(), kHome);
  EXPECT_FALSE(other->IsSelected());
}

TEST_F(PieceTest, TakenInHandItStopsBeingScattered) {
  plat::Tweener::MoveTo(&piece->GetObject(), plat::TweenArgs{{"position", plat::Vector3{-300, -200, 0}},
                                                             {"islocal", true},
                                                             {"time", 1.0f}});
  rt.StepFrames(10, 1.0 / 60);
  piece->Select();
  const plat::Vector3 held = Position();
  rt.StepFrames(10, 1.0 / 60);
  EXPECT_EQ(Position(), held);
}

TEST(PieceCutTest, ThePictureIsThePhotoUnderThePieceCutByTheMask) {
  plat::Runtime rt;
  // A 4 x 2 photo: column x, row y has red 10 x + 1, green 100 y + 1.
  plat::Image photo(4, 2);
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 4; ++x)
      photo.SetPixel(x, y, {static_cast<std::uint8_t>(10 * x + 1), static_cast<std::uint8_t>(100 * y + 1), 7, 255});
  // A 3 x 2 mask: the top-right texel transparent, the bottom-left half covered.
  plat::Image mask(3, 2);
  mask.Fill({255, 255, 255, 255});
  mask.SetPixel(2, 1, {255, 255, 255, 0});
  mask.SetPixel(0, 0, {255, 255, 255, 128});
  // The piece spans photo columns 2 to 4 (the last one beyond the photo's right edge).
  const auto picture = Piece::CutPicture(*SpriteOf(photo), {0.5f, 0.0f, 0.75f, 1.0f}, SpriteOf(mask).get());
  ASSERT_TRUE(picture);
  const plat::Texture& t = *picture->GetTexture();
  ASSERT_EQ(t.Width(), 3);
  ASSERT_EQ(t.Height(), 2);
  // Half covered: the photo's (21, 1, 7) at alpha 128, kept premultiplied.
  EXPECT_EQ(t.PremultipliedRow(0)[0], (plat::Color32{11, 1, 4, 128}));
  EXPECT_EQ(t.GetPixel(1, 0), (plat::Color32{31, 1, 7, 255}));
  EXPECT_EQ(t.GetPixel(0, 1), (plat::Color32{21, 101, 7, 255}));
  EXPECT_EQ(t.GetPixel(1, 1), (plat::Color32{31, 101, 7, 255}));
  EXPECT_EQ(t.GetPixel(2, 0).a, 0) << "beyond the photo";
  EXPECT_EQ(t.GetPixel(2, 1).a, 0) << "outside the mask";

  // Without a mask: the rectangle under the piece at the photo's resolution.
  const auto plain = Piece::CutPicture(*SpriteOf(photo), {0.25f, 0.5f, 0.5f, 0.5f}, nullptr);
  ASSERT_TRUE(plain);
  ASSERT_EQ(plain->GetTexture()->Width(), 2);
  ASSERT_EQ(plain->GetTexture()->Height(), 1);
  EXPECT_EQ(plain->GetTexture()->GetPixel(0, 0), (plat::Color32{11, 101, 7, 255}));
  EXPECT_EQ(plain->GetTexture()->GetPixel(1, 0), (plat::Color32{21, 101, 7, 255}));
}

}  // namespace
