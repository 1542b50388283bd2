/*
 * Takes pictures of the running game once a moment has settled and measures, in them and in the
 * live objects, whether a child can see what the guide asks for. Frame decides on which frame a
 * moment is ripe and hands over to Shoot, which captures the screen, saves it, runs that moment's
 * checks and then saves the two derived copies. Passes can also reach Shoot directly through
 * Current. Element boxes come in screen units and are scaled to the picture's pixels before a
 * pixel is read. A missed check ends in Fail, which counts each distinct message once.
 */
#include "tools/play/screen_shots.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <map>
#include <vector>

#include "common/cible_definition_id.h"
#include "frame/core/game_state_manager.h"
#include "game/cible_controller.h"
#include "game/sunny_controller.h"
#include "platform/audio/audio.h"
#include "platform/audio/audio_system.h"
#include "platform/desktop/screen_renderer.h"
#include "platform/image/image_file.h"
#include "platform/render/camera_component.h"
#include "platform/render/sprite_renderer.h"
#include "platform/runtime/object.h"
#include "platform/runtime/runtime.h"
#include "platform/runtime/time.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/screen.h"
#include "platform/ui/text_label.h"

namespace {

// How far a letter's pixel lies from its label's middle brightness, at least (0..255).
constexpr int kLetterContrast = 40;

// Points at the newest instance and owns nothing: whoever made the instance keeps it alive while
// others reach it through Current.
ScreenShots* g_current = nullptr;

// Frames a moment is given to settle (its fade-in, its opening) before it is shot.
const std::map<std::string, int>& SettleFrames() {
  // Counted from the first frame on which the moment is seen. A moment without an entry gets 60 in
  // Frame, but the "search" and "night" entries must stay: Frame reads those two with at(), which
  // throws on a missing key.
  static const std::map<std::string, int> frames = {
      {"search", 30}, {"card", 90},   {"camera", 60},  {"viewer", 90}, {"jigsaw", 60},
      {"sunset", 150}, {"night", 30}, {"quiz", 90},    {"tablet", 90}, {"finish", 150},
  };
  return frames;
}

// Weighted brightness in whole numbers. The weights add up to 1000, so the result stays within
// 0..255: white gives 255 and the grey {128, 128, 128} gives 128.
int Luma(plat::Color32 c) { return (299 * c.r + 587 * c.g + 114 * c.b) / 1000; }

// The target a voice names ("dino_trex" of "dino_trex1_fr"); empty for other clips.
std::string TargetNamed(const std::string& clip) {
  // Each "1_" is tried as the end of a target's name, and the first prefix that converts to a
  // target id wins. In "dino_trex1_fr" it is found at 9, which leaves "dino_trex"; a prefix that
  // is no target sends the search on to the next "1_".
  for (size_t at = clip.find("1_"); at != std::string::npos; at = clip.find("1_", at + 1)) {
    const std::string member = clip.substr(0, at);
    if (CibleDefinitionIDFromString(member)) return member;
  }
  return {};
}

// Looks at direct children only. A null parent gives null, so lookups can be chained without a
// test between them, as CheckBubblePicture does.
plat::Object* ChildNamed(plat::Object* parent, const std::string& name) {
  if (parent == nullptr) return nullptr;
  for (plat::Object* child : parent->Children())
    if (child->Name() == name) return child;
  return nullptr;
}

}  // namespace

ScreenShots::ScreenShots(std::string folder, std::string prefix) : _folder(std::move(folder)), _prefix(std::move(prefix)) {
  // Errors collected here are not acted upon; a folder that could not be made shows up when Shoot
  // fails to write into it.
  std::error_code ec;
  std::filesystem::create_directories(_folder + "/masked", ec);
  std::filesystem::create_directories(_folder + "/labels", ec);
  // The screens of an earlier play under the same name go first.
  for (const std::string& dir : {_folder, _folder + "/masked", _folder + "/labels"})
    for (const auto& entry : std::filesystem::directory_iterator(dir, ec)) {
      // Numbers are part of the file names, so a play that meets the moments in another order
      // would leave old pictures among the new ones. Both the prefix with its underscore and the
      // extension must match, which spares the pictures of passes with other prefixes in the same
      // folder.
      const std::string name = entry.path().filename().string();
      if (name.rfind(_prefix + "_", 0) == 0 && entry.path().extension() == ".png") std::filesystem::remove(entry.path(), ec);
    }
  g_current = this;
}

ScreenShots::~ScreenShots() {
  // A later instance may have taken the place already, and its pointer must survive this one's
  // end.
  if (g_current == this) g_current = nullptr;
}

ScreenShots* ScreenShots::Current() { return g_current; }

void ScreenShots::Fail(const std::string& what) {
  // CheckGuide runs on each frame of the search, so one miss would come up again and again; the
  // set lets the same message count and print once. Messages that differ in a number or a name
  // count separately.
  if (!_reported.insert(what).second) return;
  ++_failures;
  std::cout << "[frame " << plat::Time::FrameCount() << "] [screens] FAILED: " << what << std::endl;
}

std::string ScreenShots::LastVoice() {
  plat::AudioSystem* audio = plat::Audio::System();
  if (audio == nullptr) return {};
  // Walked from the newest entry back, so sounds of other groups begun after the voice do not hide
  // it. The result does not tell whether the voice is still playing: CheckGuide and the search
  // shot test isSunnyTalking for that.
  const auto& journal = audio->Journal();
  for (auto it = journal.rbegin(); it != journal.rend(); ++it)
    if (it->groupName == "Voice") return it->clipName;
  return {};
}

namespace {

// The rectangle on screen of an interface element (x, y of its lower left corner).
std::optional<std::array<float, 4>> RectOf(plat::Object& o) {
  // An element that is inactive, has no enabled canvas or has no rectangle gives no box, which
  // callers treat as not shown.
  if (!o.ActiveInHierarchy()) return std::nullopt;
  const plat::Canvas* canvas = plat::Canvas::Of(o);
  if (canvas == nullptr || !canvas->Enabled()) return std::nullopt;
  auto* rect = o.GetComponent<plat::RectTransform>();
  if (rect == nullptr) return std::nullopt;
  rect->Sync();
  const auto corners = rect->WorldCorners();
  // Corners 0 and 2 are taken as opposite ones. The smaller coordinate and the absolute difference
  // keep the size positive for a mirrored element: corners at x 300 and 100 give x 100 and width
  // 200.
  const float x = std::min(corners[0].x, corners[2].x), y = std::min(corners[0].y, corners[2].y);
  return std::array<float, 4>{x, y, std::fabs(corners[2].x - corners[0].x), std::fabs(corners[2].y - corners[0].y)};
}

bool IsOnScreen(float x, float y, float w, float h) {
  // The centre alone decides, so an element partly cut off still counts. On a screen 1000 wide, x
  // 950 with width 80 has its centre at 990 and is on screen; with width 200 the centre is at 1050
  // and it is not.
  const float cx = x + w * 0.5f, cy = y + h * 0.5f;
  return cx >= 0 && cy >= 0 && cx <= static_cast<float>(plat::Screen::Width()) &&
         cy <= static_cast<float>(plat::Screen::Height());
}

}  // namespace

// Several elements may share a name; hidden ones and those centred off screen are passed over, and
// the first one left gives the box. Empty therefore means "not visible now", not "does not exist",
// which Frame uses to follow the lamp and its light.
std::optional<ScreenShots::Box> ScreenShots::ElementBox(const std::string& name) {
  for (plat::RectTransform* rect : plat::Runtime::Current().FindObjectsOfType<plat::RectTransform>()) {
    if (rect->GetObject().Name() != name) continue;
    std::optional<std::array<float, 4>> r = RectOf(rect->GetObject());
    if (r && IsOnScreen((*r)[0], (*r)[1], (*r)[2], (*r)[3])) return Box{(*r)[0], (*r)[1], (*r)[2], (*r)[3]};
  }
  return std::nullopt;
}

// Boxes are not tested against the screen's edges here, so they can lie partly or wholly outside;
// Shoot cuts them to the picture before it touches pixels.
std::vector<ScreenShots::Box> ScreenShots::TextBoxes() {
  std::vector<Box> boxes;
  for (plat::TextLabel* label : plat::Runtime::Current().FindObjectsOfType<plat::TextLabel>()) {
    if (label->text.empty() || !label->IsActiveAndEnabled()) continue;
    if (std::optional<std::array<float, 4>> r = RectOf(label->GetObject())) boxes.push_back({(*r)[0], (*r)[1], (*r)[2], (*r)[3]});
  }
  return boxes;
}

void ScreenShots::CheckGuidesShown(const std::string& moment) {
  // The game's guide beside another one (the viewer's, the card's, the quiz's): twice.
  bool isGameGuideShown = false;
  int others = 0;
  for (SunnyController* guide : plat::Runtime::Current().FindObjectsOfType<SunnyController>()) {
    std::optional<std::array<float, 4>> r = RectOf(guide->GetObject());
    // A guide scaled down to nothing or centred off screen cannot be seen, so it counts on neither
    // side.
    if (!r || (*r)[2] <= 0 || (*r)[3] <= 0 || !IsOnScreen((*r)[0], (*r)[1], (*r)[2], (*r)[3])) continue;
    const plat::Canvas* canvas = plat::Canvas::Of(guide->GetObject());
    // The object's name alone is not enough to tell the game's guide from the others; its canvas
    // must be the game's as well. Two other guides without the game's one are no failure.
    if (guide->GetObject().Name() == "Sunny" && canvas != nullptr && canvas->GetObject().Name() == "GameCanvas")
      isGameGuideShown = true;
    else ++others;
  }
  if (isGameGuideShown && others > 0) Fail("the " + moment + " shows the game's guide beside another guide");
}

void ScreenShots::CheckBubblePicture() {
  plat::Object* bubble = ChildNamed(plat::Object::Find("SunnyRoot"), "BulleImage");
  plat::Object* picture = ChildNamed(bubble, "Picture");
  std::optional<std::array<float, 4>> frame = bubble ? RectOf(*bubble) : std::nullopt;
  std::optional<std::array<float, 4>> shown = picture ? RectOf(*picture) : std::nullopt;
  // A missing root, bubble or picture arrives here as an empty box, since ChildNamed passes null
  // along, so one test covers the whole chain and keeps the divisions below from running without
  // boxes.
  if (!frame || !shown || !IsOnScreen((*frame)[0], (*frame)[1], (*frame)[2], (*frame)[3])) {
    Fail("the guide asks for an animal with no picture bubble");
    return;
  }
  // The better filled direction counts, so a long thin animal is not held against its shape. In a
  // bubble of 200 by 100 a picture of 90 by 70 fills 0.45 across and 0.7 up: 0.7 is compared with
  // kBubbleFill and passes.
  const float fill = std::max((*shown)[2] / (*frame)[2], (*shown)[3] / (*frame)[3]);
  std::cout << "[screens] the asked animal's picture fills " << static_cast<int>(fill * 100) << " % of the bubble\n";
  if (fill < kBubbleFill)
    Fail("the asked animal's picture is small in the guide's bubble (" + std::to_string(static_cast<int>(fill * 100)) +
         " % of it)");
}

// Runs on each frame of the search, before any settling, because the guide may cover the animal
// for a short while only. It works on the live boxes and needs no picture.
void ScreenShots::CheckGuide() {
  GameStateManager* state = GameStateManager::IsInstanceLive() ? GameStateManager::Instance() : nullptr;
  if (state == nullptr || !state->isSunnyTalking) return;
  const std::string asked = TargetNamed(LastVoice());
  if (asked.empty()) return;
  plat::CameraComponent* camera = plat::CameraComponent::Main();
  if (camera == nullptr) return;
  plat::Object* root = plat::Object::Find("SunnyRoot");
  for (CibleController* target : plat::Runtime::Current().FindObjectsOfType<CibleController>()) {
    // More than one target can carry the asked id; each visible one is held against the guide and
    // the bubble.
    if (!target->cibleDefinition || ToString(target->cibleDefinition->id) != asked) continue;
    const plat::SpriteRenderer* renderer = target->GetSpriteRenderer();
    if (renderer == nullptr || !renderer->IsActiveAndEnabled() || renderer->Bounds().IsEmpty()) continue;
    const plat::Rect bounds = renderer->Bounds();
    // The sprite's bounds are in world units and the guide's in screen units, so the two corners
    // go through the camera first. Which corner ends up lower or further left is left open by the
    // min and fabs below.
    const plat::Vector2 lo = camera->WorldToScreenPoint({bounds.x, bounds.y});
    const plat::Vector2 hi = camera->WorldToScreenPoint({bounds.XMax(), bounds.YMax()});
    const Box animal{std::min(lo.x, hi.x), std::min(lo.y, hi.y), std::fabs(hi.x - lo.x), std::fabs(hi.y - lo.y)};
    for (const char* part : {"Sunny", "BulleImage"}) {
      plat::Object* o = ChildNamed(root, part);
      std::optional<std::array<float, 4>> r = o ? RectOf(*o) : std::nullopt;
      // A part whose horizontal scale is zero or less is treated as not showing, and so cannot
      // cover anything.
      if (!r || !IsOnScreen((*r)[0], (*r)[1], (*r)[2], (*r)[3]) || o->GetTransform().LocalScale().x <= 0) continue;
      const Box box{(*r)[0], (*r)[1], (*r)[2], (*r)[3]};
      // The comparison is strict: a bubble that ends at x 400 does not cover an animal that begins
      // at 400, while one pixel more does.
      if (box.Overlaps(animal))
        Fail(std::string(part == std::string("Sunny") ? "the guide" : "the guide's picture bubble") + " covers " +
             asked + ", the animal it asks for");
    }
  }
}

namespace {

// Takes a box in screen units and gives the highest brightness inside it, cut to the picture. With
// no pixel left the result is -1, which is below any brightness limit, so a box outside the
// picture fails its check.
int BrightestIn(const plat::Image& screen, float x, float y, float width, float height) {
  // The picture can have another size than the screen's units. With 1600 pixels for 800 units the
  // factor is 2, and a box at x 100 of width 50 covers the columns 200 to 299, the upper bound
  // being left out.
  const float sx = static_cast<float>(screen.Width()) / static_cast<float>(plat::Screen::Width());
  const float sy = static_cast<float>(screen.Height()) / static_cast<float>(plat::Screen::Height());
  int best = -1;
  const int x0 = std::max(0, static_cast<int>(x * sx)), x1 = std::min(screen.Width(), static_cast<int>((x + width) * sx));
  const int y0 = std::max(0, static_cast<int>(y * sy)), y1 = std::min(screen.Height(), static_cast<int>((y + height) * sy));
  for (int py = y0; py < y1; ++py)
    for (int px = x0; px < x1; ++px) best = std::max(best, Luma(screen.GetPixel(px, py)));
  return best;
}

}  // namespace

// Finds the eyes by the name of their sprite object and reports them under their parent's name.
// Disabled or empty sprites and those centred outside the screen are left out; without a main
// camera the list is empty.
std::vector<std::pair<std::string, ScreenShots::Box>> ScreenShots::EyesInView() {
  std::vector<std::pair<std::string, Box>> eyes;
  plat::CameraComponent* camera = plat::CameraComponent::Main();
  if (camera == nullptr) return eyes;
  for (plat::SpriteRenderer* renderer : plat::Runtime::Current().FindObjectsOfType<plat::SpriteRenderer>()) {
    if (renderer->GetObject().Name() != "yeux" || !renderer->IsActiveAndEnabled()) continue;
    const plat::Rect bounds = renderer->Bounds();
    if (bounds.IsEmpty()) continue;
    const plat::Vector2 lo = camera->WorldToScreenPoint({bounds.x, bounds.y});
    const plat::Vector2 hi = camera->WorldToScreenPoint({bounds.XMax(), bounds.YMax()});
    const Box box{std::min(lo.x, hi.x), std::min(lo.y, hi.y), std::fabs(hi.x - lo.x), std::fabs(hi.y - lo.y)};
    if (!IsOnScreen(box.x, box.y, box.width, box.height)) continue;
    const plat::Object* animal = renderer->GetObject().Parent();
    eyes.emplace_back(animal ? animal->Name() : std::string("?"), box);
  }
  return eyes;
}

// The boxes come from the live scene and the brightness from the picture, so both must belong to
// the same frame.
void ScreenShots::CheckEyes(const plat::Image& screen) {
  for (const auto& [animal, box] : EyesInView()) {
    const int luma = BrightestIn(screen, box.x, box.y, box.width, box.height);
    std::cout << "[screens] eyes of " << animal << ": brightest pixel " << luma << "\n";
    if (luma < kBrightLuma)
      Fail("the eyes of " + animal + " do not glow (" + std::to_string(luma) + " < " + std::to_string(kBrightLuma) + ")");
  }
}

void ScreenShots::CheckNight(const plat::Image& screen) {
  if (std::optional<Box> lamp = ElementBox("BtLampe")) {
    const int luma = BrightestIn(screen, lamp->x, lamp->y, lamp->width, lamp->height);
    std::cout << "[screens] the lamp button's brightest pixel: " << luma << "\n";
    if (luma < kBrightLuma)
      Fail("the lamp button is dark (" + std::to_string(luma) + " < " + std::to_string(kBrightLuma) +
           ") while the guide asks for it");
    // Its glow: the ring around it, out to a third of its size beyond its edge, on screen.
    const float sx = static_cast<float>(screen.Width()) / static_cast<float>(plat::Screen::Width());
    const float sy = static_cast<float>(screen.Height()) / static_cast<float>(plat::Screen::Height());
    const float cx = (lamp->x + lamp->width * 0.5f) * sx, cy = (lamp->y + lamp->height * 0.5f) * sy;
    // Both radii come from the button's width, also for the vertical direction. A button 100
    // pixels wide has its edge 50 from the centre, and the ring runs from 52.5 to 67.5; the gap of
    // 2.5 keeps the button's own edge out of the mean.
    const float inner = lamp->width * 0.5f * sx * 1.05f, outer = lamp->width * 0.5f * sx * 1.35f;
    long sum = 0, n = 0;
    for (int y = static_cast<int>(cy - outer); y <= static_cast<int>(cy + outer); ++y)
      for (int x = static_cast<int>(cx - outer); x <= static_cast<int>(cx + outer); ++x) {
        // The larger of the two distances makes the ring square, not round.
        const float d = std::max(std::fabs(x - cx), std::fabs(y - cy));
        // Pixels beyond the picture are skipped and not counted, so a button near the screen's
        // edge is judged by the part of its ring that shows.
        if (d < inner || d > outer || !screen.Contains(x, y)) continue;
        sum += Luma(screen.GetPixel(x, y));
        ++n;
      }
    const int glow = n > 0 ? static_cast<int>(sum / n) : 0;
    std::cout << "[screens] the lamp button's glow around it: " << glow << "\n";
    if (glow < kGlowLuma)
      Fail("the lamp button does not glow (around it " + std::to_string(glow) + " < " + std::to_string(kGlowLuma) + ")");
  } else {
    Fail("no lamp button while the guide asks for it");
  }
  // The eyes in view now; with none in view (the animals left stand elsewhere in the world),
  // the first eyes the child brings into view are checked.
  _isEyesCheckPending = EyesInView().empty();
  // While the flag is set, Failures() counts one more; Frame clears it when it takes the
  // "night_eyes" shot.
  if (!_isEyesCheckPending) CheckEyes(screen);
}

void ScreenShots::CheckLamp(const plat::Image& screen) {
  // Four patches in the screen's corners, beside the corner buttons.
  const int w = screen.Width(), h = screen.Height();
  // In a picture of 1000 by 700 each patch is 100 by 100, with its left edge at 120 or 780 and its
  // first row at 35 or 565. The second values subtract the patch's own size, which keeps the four
  // patches symmetrical and inside the picture.
  const int pw = w / 10, ph = h / 7;
  const int xs[] = {w * 12 / 100, w - w * 12 / 100 - pw}, ys[] = {h / 20, h - h / 20 - ph};
  long sum = 0, n = 0;
  for (int px : xs)
    for (int py : ys)
      for (int y = py; y < py + ph; ++y)
        for (int x = px; x < px + pw; ++x) {
          sum += Luma(screen.GetPixel(x, y));
          ++n;
        }
  // One mean over the four patches together, so the limit applies to the outer parts as a whole
  // and not to each corner.
  const int mean = n > 0 ? static_cast<int>(sum / n) : 0;
  std::cout << "[screens] with the lamp lit, the mean of the screen's outer parts: " << mean << "\n";
  if (mean > kLampCornerLuma)
    Fail("the lamp lights the whole world as by day (the outer parts' mean " + std::to_string(mean) + " > " +
         std::to_string(kLampCornerLuma) + ")");
}

void ScreenShots::Shoot(const std::string& moment) {
  // The moment is marked before anything is written. Frame may ask for it on each later frame, and
  // a failed write is not tried again.
  if (!_shot.insert(moment).second) return;
  plat::Image screen = plat::ScreenRenderer::Capture();
  char number[16];
  std::snprintf(number, sizeof number, "%02d", ++_count);
  const std::string name = _prefix + "_" + number + "_" + moment + ".png";
  // Without the picture on disk the moment's checks and both copies are dropped as well; the
  // failure itself is counted.
  if (!plat::ImageFile::SavePng(screen, _folder + "/" + name)) {
    Fail("the screen could not be written to " + _folder + "/" + name);
    return;
  }
  std::cout << "[frame " << plat::Time::FrameCount() << "] [screens] " << moment << ": " << _folder << "/" << name
            << std::endl;
  // The checks mix live objects with the captured picture, so they run at once, before another
  // frame can move anything.
  CheckGuidesShown(moment);
  if (moment == "search") CheckBubblePicture();
  if (moment == "night") CheckNight(screen);
  if (moment == "night_lamp") CheckLamp(screen);
  if (moment == "night_eyes") CheckEyes(screen);
  // The copy for the word check: every text label of the interface painted over.
  plat::Image masked = screen;
  const float sx = static_cast<float>(screen.Width()) / static_cast<float>(plat::Screen::Width());
  const float sy = static_cast<float>(screen.Height()) / static_cast<float>(plat::Screen::Height());
  for (const Box& b : TextBoxes()) {
    // Rounded outwards, with two pixels more on each side, so that soft letter edges do not peep
    // out. A label from 10.4 to 30.6 at scale 1 is painted from column 8 up to, but not including,
    // 33.
    const int x0 = std::max(0, static_cast<int>(std::floor(b.x * sx)) - 2);
    const int x1 = std::min(screen.Width(), static_cast<int>(std::ceil((b.x + b.width) * sx)) + 2);
    const int y0 = std::max(0, static_cast<int>(std::floor(b.y * sy)) - 2);
    const int y1 = std::min(screen.Height(), static_cast<int>(std::ceil((b.y + b.height) * sy)) + 2);
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) masked.SetPixel(x, y, {128, 128, 128, 255});
  }
  if (!plat::ImageFile::SavePng(masked, _folder + "/masked/" + name)) Fail("the masked copy of " + name + " could not be written");
  // The copy for the reader's own check: the text labels alone, each as dark print on white
  // (a pixel far from its label's middle brightness is of the letters, light or dark ones).
  plat::Image labels(screen.Width(), screen.Height());
  for (int y = 0; y < labels.Height(); ++y)
    for (int x = 0; x < labels.Width(); ++x) labels.SetPixel(x, y, {255, 255, 255, 255});
  const auto luma = [](plat::Color32 c) { return (c.r * 299 + c.g * 587 + c.b * 114) / 1000; };
  for (const Box& b : TextBoxes()) {
    // No margin here, unlike the masked copy: pixels from around the label would shift its middle
    // brightness.
    const int x0 = std::max(0, static_cast<int>(std::floor(b.x * sx)));
    const int x1 = std::min(screen.Width(), static_cast<int>(std::ceil((b.x + b.width) * sx)));
    const int y0 = std::max(0, static_cast<int>(std::floor(b.y * sy)));
    const int y1 = std::min(screen.Height(), static_cast<int>(std::ceil((b.y + b.height) * sy)));
    // A label wholly outside the picture leaves no pixels, and the middle of an empty list must
    // not be read.
    if (x1 <= x0 || y1 <= y0) continue;
    std::vector<int> lumas;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) lumas.push_back(luma(screen.GetPixel(x, y)));
    // Puts the median in the middle place without sorting the rest. Where letters cover less than
    // half of the box the median is the background's brightness: on a background of 100, letters
    // of 250 differ by 150 and turn black, while a soft edge pixel of 130 differs by 30 and stays
    // white.
    std::nth_element(lumas.begin(), lumas.begin() + static_cast<std::ptrdiff_t>(lumas.size() / 2), lumas.end());
    const int middle = lumas[lumas.size() / 2];
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x)
        if (std::abs(luma(screen.GetPixel(x, y)) - middle) > kLetterContrast) labels.SetPixel(x, y, {0, 0, 0, 255});
  }
  if (!plat::ImageFile::SavePng(labels, _folder + "/labels/" + name)) Fail("the labels' copy of " + name + " could not be written");
}

void ScreenShots::Frame(const std::string& moment) {
  if (moment == "search") CheckGuide();
  // An empty moment resets the count too, so a moment that comes back after a gap has to settle
  // anew. The count is 1 on a moment's first frame, which puts a limit of 30 on its thirtieth.
  if (moment != _moment) {
    _moment = moment;
    _frames = 0;
  }
  ++_frames;
  if (moment.empty()) return;
  if (moment == "night") {
    // The flag is set by the "night" shot further down, so this can happen on a later frame at the
    // earliest. It is cleared before the shot because from then on CheckEyes decides whether a
    // failure counts.
    if (_isEyesCheckPending && ElementBox("LightNuit") && !EyesInView().empty()) {
      _isEyesCheckPending = false;
      Shoot("night_eyes");
    }
    // While the guide asks for the lamp, and the lamp button shows between its blinks.
    if (!HasShot("night") && _frames >= SettleFrames().at("night") && LastVoice().rfind("nuit2", 0) == 0 &&
        ElementBox("BtLampe"))
      Shoot("night");
    if (!HasShot("night_lamp") && ElementBox("LightLampe")) {
      // The lamp's light a moment after it was switched on.
      if (++_lampFrames >= 20) Shoot("night_lamp");
    } else {
      // Twenty frames in a row are needed: one frame without the light starts the count again.
      _lampFrames = 0;
    }
    return;
  }
  if (moment == "search") {
    GameStateManager* state = GameStateManager::IsInstanceLive() ? GameStateManager::Instance() : nullptr;
    // Waits for a voice that names a target, because Shoot then checks the bubble's picture of the
    // asked animal and would report a miss if nothing had been asked yet.
    if (_frames >= SettleFrames().at("search") && state && state->isSunnyTalking && !TargetNamed(LastVoice()).empty())
      Shoot("search");
    return;
  }
  auto settle = SettleFrames().find(moment);
  // The condition stays true on the frames that follow; Shoot itself turns the repeats away.
  if (_frames >= (settle != SettleFrames().end() ? settle->second : 60)) Shoot(moment);
}
