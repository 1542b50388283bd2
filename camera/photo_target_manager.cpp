/*
 * Works out which targets a photo shows by tinting them with codes, rendering them with the main
 * camera and counting the pixels of each code. DetectViewableTargets drives the whole pass. It
 * takes the visible targets from the registry, and a target's place k in that list ties together
 * its colour, its pixel count and its measurements. The tints must go on before the render, and
 * they stay until the targets are restored near the end. The decor's blackout lasts only for the
 * render and read-back. The static colour and classification helpers keep no state of their own.
 */
#include "camera/photo_target_manager.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <string>

#include "camera/photo_target.h"
#include "platform/render/camera_component.h"
#include "platform/render/render_system.h"
#include "platform/render/render_target.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/texture.h"
#include "platform/runtime/log.h"
#include "platform/runtime/runtime.h"
#include "platform/ui/screen.h"
#include "platform/ui/ui_image.h"

namespace {

std::string ColorText(plat::Color32 c) {
  return "RGBA(" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) + ", " +
         std::to_string(c.a) + ")";
}

// Everything the camera draws that is not a coded target goes flat black for the detection
// render, so that no picture of the decor can carry a code; the tints come back afterwards.
class DecorBlackout {
 public:
  // The coded renderers are skipped, so their identity tints survive. Every other renderer found
  // has its state saved before it is changed, and keeps its own alpha so that its transparency
  // still applies in black.
  explicit DecorBlackout(const std::vector<plat::SpriteRenderer*>& coded) {
    if (!plat::Runtime::HasCurrent()) return;
    for (plat::SpriteRenderer* r : plat::Runtime::Current().FindObjectsOfType<plat::SpriteRenderer>()) {
      if (std::find(coded.begin(), coded.end(), r) != coded.end()) continue;
      _saved.push_back({r->RefAs<plat::SpriteRenderer>(), r->GetColor(), r->GetTintMode()});
      r->SetColor({0, 0, 0, r->GetColor().a});
      r->SetTintMode(plat::TintMode::Flat);
    }
  }
  // Runs when the render block ends, after the pixels have been read back. A renderer whose
  // reference now yields null is skipped.
  ~DecorBlackout() {
    for (const Saved& s : _saved)
      if (plat::SpriteRenderer* r = s.renderer.Get()) {
        r->SetColor(s.color);
        r->SetTintMode(s.mode);
      }
  }
  DecorBlackout(const DecorBlackout&) = delete;
  DecorBlackout& operator=(const DecorBlackout&) = delete;

 private:
  struct Saved {
    plat::Ref<plat::SpriteRenderer> renderer;
    plat::Color color;
    plat::TintMode mode;
  };
  std::vector<Saved> _saved;
};

// The main camera renders on white with fog off; its clear mode, background and the scene's
// fog come back afterwards.
bool RenderCoded(plat::CameraComponent& camera, plat::RenderTarget& target) {
  plat::RenderSystem* system = plat::RenderSystem::Current();
  // Leaves before any setting is touched, so a false result has nothing to put back.
  if (system == nullptr || target.Empty()) return false;
  const plat::ClearMode clearMode = camera.GetClearMode();
  const plat::Color background = camera.BackgroundColor();
  const bool fog = system->Fog();
  camera.SetClearMode(plat::ClearMode::SolidColor);
  // White cannot be mistaken for a code: its third channel is 255, while the codes stop at 240.
  camera.SetBackgroundColor({1, 1, 1, 1});
  system->SetFog(false);
  system->Render(camera, target);
  system->SetFog(fog);
  camera.SetClearMode(clearMode);
  camera.SetBackgroundColor(plat::ToColor(plat::ToColor32(background)));
  return true;
}

}  // namespace

// ---- registry ----------------------------------------------------------------------------

void PhotoTargetManager::RegisterPhotoTarget(PhotoTarget* target) {
  if (target == nullptr) return;
  // Duplicates are not filtered: a target registered twice holds two entries, and each
  // UnRegisterPhotoTarget call removes one.
  _listOfPhotoTargets.push_back(target->RefAs<PhotoTarget>());
}

void PhotoTargetManager::UnRegisterPhotoTarget(PhotoTarget* target) {
  // Matches on the stored pointer instead of going through Get(). Erasing keeps the others in
  // order, which later decides their colours; a target that is not listed changes nothing.
  auto it = std::find_if(_listOfPhotoTargets.begin(), _listOfPhotoTargets.end(),
                         [target](const plat::Ref<PhotoTarget>& r) { return r.RawUnchecked() == target; });
  if (it != _listOfPhotoTargets.end()) _listOfPhotoTargets.erase(it);
}

// Entries whose reference yields null are left out of the result but stay in the list.
std::vector<PhotoTarget*> PhotoTargetManager::RegisteredTargets() const {
  std::vector<PhotoTarget*> out;
  for (const auto& r : _listOfPhotoTargets)
    if (PhotoTarget* t = r.Get()) out.push_back(t);
  return out;
}

// ---- identity colours --------------------------------------------------------------------

plat::Color32 PhotoTargetManager::IdentityColor(int k) {
  // Three groups of 17 codes, each varying one channel from 0 to 240 in steps of 15: green for k 0
  // to 16, blue for 17 to 33, red for 34 to 50. The +1 and +2 make each group restart at 0 after
  // the modulo: k = 17 gives 256 % 256 = 0, and k = 34 gives 512 % 256 = 0. k = 51 would give 767
  // % 256 = 255, which is white.
  if (k <= 16) return {255, static_cast<uint8_t>(15 * k), 255, 255};
  if (k <= 33) return {255, 255, static_cast<uint8_t>((15 * k + 1) % 256), 255};
  return {static_cast<uint8_t>((15 * k + 2) % 256), 255, 255, 255};
}

bool PhotoTargetManager::CompareRGB(plat::Color32 colorPixel, plat::Color32 colorTarget) {
  // Codes of a group lie 15 apart, so a tolerance of 2 cannot match two of them: a code with green
  // 30 accepts 28 to 32.
  auto near = [](uint8_t a, uint8_t b) { return std::abs(static_cast<int>(a) - static_cast<int>(b)) <= 2; };
  if (colorTarget.r == 255 && colorTarget.b == 255)
    return colorPixel.r == 255 && colorPixel.b == 255 && near(colorPixel.g, colorTarget.g);
  if (colorTarget.r == 255 && colorTarget.g == 255)
    return colorPixel.r == 255 && colorPixel.g == 255 && near(colorPixel.b, colorTarget.b);
  if (colorTarget.g == 255 && colorTarget.b == 255)
    return colorPixel.g == 255 && colorPixel.b == 255 && near(colorPixel.r, colorTarget.r);
  return false;
}

int PhotoTargetManager::IdentityIndexOf(plat::Color32 p) {
  // The coding channel is a multiple of 15 in each group; a pixel matches at most one code.
  int group = -1, value = 0;
  // Two channels must be exactly 255 to choose a group; the remaining one carries the value.
  if (p.r == 255 && p.b == 255) {
    group = 0;
    value = p.g;
  } else if (p.r == 255 && p.g == 255) {
    group = 1;
    value = p.b;
  } else if (p.g == 255 && p.b == 255) {
    group = 2;
    value = p.r;
  }
  if (group < 0) return -1;
  // Rounds to the nearest step, then CompareRGB rejects values too far from it. Pixel (255, 255,
  // 31) gives group 1, step 38 / 15 = 2 and k = 19, whose blue is 30, so it matches. A blue of 35
  // also gives step 2 but differs by 5, so the result is -1.
  const int step = (value + 7) / 15;
  // Values from 248 up, white included, give step 17, which would run into the next group's
  // numbers.
  if (step > 16) return -1;
  const int k = group * 17 + step;
  return CompareRGB(p, IdentityColor(k)) ? k : -1;
}

// ---- classification ----------------------------------------------------------------------

bool PhotoTargetManager::IsCibleDansViseur(const SavePhotoTarget& t) {
  return t.centerToCameraCenterDistance <= _distanceDansViseur;
}

bool PhotoTargetManager::IsAutreCible(const SavePhotoTarget& t) {
  // Starts just past the viewfinder's limit, so a target never falls in both lists. At distance
  // 0.4, a target covering 0.3 percent is refused here, yet still passes IsValableForQuiz.
  return t.centerToCameraCenterDistance > _distanceDansViseur &&
         t.centerToCameraCenterDistance <= _distanceDansViseurExterne && t.percentVisibleOnImage >= _percentVisibleMinimum;
}

bool PhotoTargetManager::IsValableForQuiz(const SavePhotoTarget& t) { return t.percentVisibleOnImage >= kPercentForQuiz; }

CibleDefinitionID PhotoTargetManager::GetMainCible(const SavePhoto& savePhoto) {
  CibleDefinitionID best = CibleDefinitionID::None;
  // The comparison is strict, so a target at distance 1 is never chosen and the first of two
  // equally near targets wins.
  float bestDistance = 1.0f;
  if (savePhoto.listeCiblesDansViseur)
    for (const SavePhotoTarget& t : *savePhoto.listeCiblesDansViseur)
      if (t.centerToCameraCenterDistance < bestDistance) {
        bestDistance = t.centerToCameraCenterDistance;
        best = t.target;
      }
  if (best != CibleDefinitionID::None) return best;
  bestDistance = 1.0f;
  // A candidate must be nearer and cover at least as much as the current best, so list order
  // matters. With A at 0.45 covering 2 percent, then B at 0.40 covering 1 percent, A stays; with B
  // listed first, B stays.
  float bestPercent = 0.0f;
  if (savePhoto.listeAutresCibles)
    for (const SavePhotoTarget& t : *savePhoto.listeAutresCibles)
      if (t.centerToCameraCenterDistance < bestDistance && t.percentVisibleOnImage >= bestPercent) {
        bestDistance = t.centerToCameraCenterDistance;
        bestPercent = t.percentVisibleOnImage;
        best = t.target;
      }
  return best;
}

// ---- detection ---------------------------------------------------------------------------

std::shared_ptr<SavePhoto> PhotoTargetManager::DetectViewableTargets(std::shared_ptr<SavePhoto> savePhoto,
                                                                     int objectifWidth, int objectifHeight) {
  // Missing records are created, but existing lists are appended to, not cleared, and an existing
  // mainCible or type also carries over.
  if (!savePhoto) savePhoto = std::make_shared<SavePhoto>();
  if (!savePhoto->listeCiblesDansViseur) savePhoto->listeCiblesDansViseur = std::make_shared<SavePhotoTargetList>();
  if (!savePhoto->listeAutresCibles) savePhoto->listeAutresCibles = std::make_shared<SavePhotoTargetList>();
  plat::CameraComponent* camera = plat::CameraComponent::Main();
  // Nothing has been tinted yet, so this exit needs no restoring; the caller still gets two
  // non-null lists.
  if (camera == nullptr) {
    plat::Log::Error("Attention: PhotoTargetManager sans caméra principale, aucune cible détectée");
    return savePhoto;
  }

  // 1. The identity colours, in registration order over the targets a camera sees.
  std::vector<PhotoTarget*> coded;
  int leftOut = 0;
  for (PhotoTarget* t : RegisteredTargets()) {
    if (!t->IsVisibleForCamera()) continue;
    // Visible targets past the limit get no code, so the blackout turns them black like the decor.
    // With 53 visible, the last two registered are left out.
    if (static_cast<int>(coded.size()) >= kMaxCodedTargets) {
      ++leftOut;
      continue;
    }
    coded.push_back(t);
  }
  if (leftOut > 0)
    plat::Log::Warning("Attention: PhotoTargetManager ne distingue que " + std::to_string(kMaxCodedTargets) +
                       " cibles visibles, " + std::to_string(leftOut) + " cible(s) laissée(s) hors de la photo");
  std::vector<plat::SpriteRenderer*> codedRenderers;
  for (size_t k = 0; k < coded.size(); ++k) {
    coded[k]->ChangeTextureForPhotoDetection(IdentityColor(static_cast<int>(k)));
    codedRenderers.push_back(coded[k]->GetSpriteRenderer());
  }

  // 2-4. The coded render at a third of the screen and the read-back of the centred viewfinder.
  const int renderWidth = plat::Screen::Width() / 3;
  const int renderHeight = plat::Screen::Height() / 3;
  const int readWidth = objectifWidth / 3;
  const int readHeight = objectifHeight / 3;
  plat::Image readBack;
  {
    DecorBlackout blackout(codedRenderers);
    // On a 1920 x 1080 screen with a 600 x 600 viewfinder, the render is 640 x 360 and the window
    // 200 x 200, starting at left 220 and bottom 80.
    const int left = renderWidth / 2 - readWidth / 2;
    const int bottom = renderHeight / 2 - readHeight / 2;
    const bool isInside =
        left >= 0 && bottom >= 0 && left + readWidth <= renderWidth && bottom + readHeight <= renderHeight;
    const plat::Rect viewport = camera->GetCamera().viewport;
    const bool isFullScreen = viewport.x == 0 && viewport.y == 0 && viewport.width == 1 && viewport.height == 1;
    // The narrowed view assumes that the camera fills the whole screen; with a partial viewport
    // the full render below is used instead.
    if (readWidth > 0 && readHeight > 0 && isInside && isFullScreen && renderHeight > 0) {
      // Only the window that is read: a target of its size, the view keeping the third-size
      // screen's world units a pixel and centred on the window's centre (the same pixels).
      // The target is kept from shot to shot.
      static plat::RenderTarget target;
      if (target.Width() != readWidth || target.Height() != readHeight) target.Resize(readWidth, readHeight);
      const float orthographic = camera->OrthographicSize();
      // The orthographic size is half the view's height: size 5 over 360 pixels gives 10 / 360,
      // about 0.028 units a pixel.
      const float unitsPerPixel = 2.0f * orthographic / static_cast<float>(renderHeight);
      const plat::Vector3 position = camera->GetTransform().Position();
      // Corrects the half pixel lost in integer halving. A render 641 wide with a window 200 wide
      // has left = 220, so its centre is 220 + 100 - 320.5 = -0.5 pixel off.
      const float dx = (static_cast<float>(left) + readWidth * 0.5f - renderWidth * 0.5f) * unitsPerPixel;
      const float dy = (static_cast<float>(bottom) + readHeight * 0.5f - renderHeight * 0.5f) * unitsPerPixel;
      camera->SetOrthographicSize(orthographic * static_cast<float>(readHeight) / static_cast<float>(renderHeight));
      camera->GetTransform().SetPosition({position.x + dx, position.y + dy, position.z});
      const bool isRendered = RenderCoded(*camera, target);
      // Position and size go back whether or not the render succeeded, so the later measurements
      // see the camera's normal view.
      camera->GetTransform().SetPosition(position);
      camera->SetOrthographicSize(orthographic);
      if (isRendered) readBack = target.ReadPixels({0, 0, readWidth, readHeight}, plat::PixelFormat::RGB8);
    } else {
      plat::RenderTarget target(renderWidth, renderHeight);
      // When nothing is read, the read-back stays empty, every percentage becomes 0 and no target
      // is recorded.
      if (RenderCoded(*camera, target) && readWidth > 0 && readHeight > 0) {
        if (isInside)
          readBack = target.ReadPixels({left, bottom, readWidth, readHeight}, plat::PixelFormat::RGB8);
        else
          plat::Log::Error("Attention: PhotoTargetManager: viseur " + std::to_string(objectifWidth) + " x " +
                           std::to_string(objectifHeight) + " plus grand que l'écran, aucune cible détectée");
      }
    }
  }

  // One pass over the read-back counts every code.
  std::vector<int> counts(coded.size(), 0);
  const int pixels = readBack.Width() * readBack.Height();
  for (int y = 0; y < readBack.Height(); ++y) {
    const uint8_t* row = readBack.Row(y);
    for (int x = 0; x < readBack.Width(); ++x) {
      const int k = IdentityIndexOf({row[3 * x], row[3 * x + 1], row[3 * x + 2], 255});
      // A pixel may match a code that no target holds in this shot; with five targets only k 0 to
      // 4 are counted.
      if (k >= 0 && k < static_cast<int>(counts.size())) ++counts[k];
    }
  }

  // 5. The measurements and the three classifications, in registration order.
  std::map<CibleDefinitionID, int> tally;
  for (size_t k = 0; k < coded.size(); ++k) {
    PhotoTarget* t = coded[k];
    // Must come before the two getters below, which only return what this call stored.
    t->CheckTargetVisibility();
    const float bounds = t->GetPercentBoundVisible();
    // A box that misses the viewfinder has distance 0, which would otherwise pass for perfectly
    // centred.
    if (!(bounds > 0)) continue;
    const float onImage = pixels > 0 ? static_cast<float>(counts[k]) * 100.0f / static_cast<float>(pixels) : 0.0f;
    // In a 200 x 200 read-back, 10 pixels make exactly 0.025 percent and are refused; 11 pass.
    if (!(onImage > kPercentOnImageMinimum)) continue;
    const float distance = t->GetEcartAuCentre();
    if (_isDebug) {
      plat::Log::Info(std::string(ToString(t->target())) + " c: " + ColorText(IdentityColor(static_cast<int>(k))) +
                      " visibilité sur image: " + std::to_string(onImage) + "(nbPointsVisibles:" +
                      std::to_string(counts[k]) + ") visibilité bounds: " + std::to_string(bounds) +
                      " Ecart centre Target - centre Camera: " + std::to_string(distance));
      ++tally[t->target()];
    }
    const SavePhotoTarget record{t->target(), onImage, bounds, distance};
    const bool isQuiz = t->IsQuizMode();
    if (IsCibleDansViseur(record)) {
      savePhoto->listeCiblesDansViseur->push_back(record);
      if (isQuiz) {
        // A quiz target in the viewfinder replaces any earlier mainCible, so the last one in
        // registration order wins; those further out only fill an empty one.
        savePhoto->mainCible = record.target;
        savePhoto->type = SavePhotoType::Quiz;
      }
    } else if (IsAutreCible(record)) {
      savePhoto->listeAutresCibles->push_back(record);
      if (isQuiz) {
        if (savePhoto->mainCible == CibleDefinitionID::None) savePhoto->mainCible = record.target;
        savePhoto->type = SavePhotoType::Quiz;
      }
    } else if (isQuiz && savePhoto->mainCible == CibleDefinitionID::None && IsValableForQuiz(record)) {
      // Such a target is in neither list, yet becomes the photo's subject.
      savePhoto->mainCible = record.target;
      savePhoto->type = SavePhotoType::Quiz;
    }
  }

  // 6. The debug image shows the read-back; otherwise it is dropped here.
  if (rawImage != nullptr && !readBack.Empty())
    rawImage->sprite = plat::Sprite::FromTexture(std::make_shared<plat::Texture>(readBack));

  // 7-9.
  for (PhotoTarget* t : coded) t->RestoreTextureForPhotoDetection();
  if (_isDebug)
    for (const auto& [id, n] : tally) plat::Log::Info(std::string(ToString(id)) + " = " + std::to_string(n));
  // A quiz photo keeps the target chosen in the loop; otherwise mainCible is overwritten, with
  // None if both lists are empty.
  if (savePhoto->type == SavePhotoType::Photo) savePhoto->mainCible = GetMainCible(*savePhoto);
  return savePhoto;
}
