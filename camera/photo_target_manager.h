#pragma once
// PhotoTargetManager: decides which targets a photo shows. Every visible registered target is
// drawn in a flat identity colour and everything else flat black, the main camera renders at a
// third of the screen size on white with fog off, and the pixels of each colour inside the
// centred viewfinder are counted. Depends on singleton.h, PhotoTarget, the save records
// (SavePhoto) and the render system.
//
// Sections: authored fields; registry; detection; classification; identity colours.

#include <cstdint>
#include <memory>
#include <vector>

#include "common/cible_definition_id.h"
#include "frame/core/singleton.h"
#include "platform/image/color.h"
#include "platform/runtime/ref.h"
#include "profiles/save_photo.h"

class PhotoTarget;

namespace plat {
class UiImage;
}  // namespace plat

class PhotoTargetManager : public Singleton<PhotoTargetManager> {
 public:
  // In the viewfinder: distance at most this.
  static constexpr float _distanceDansViseur = 0.3f;
  // Near the viewfinder: distance at most this...
  static constexpr float _distanceDansViseurExterne = 0.5f;
  // ...and at least this percent of the read-back.
  static constexpr float _percentVisibleMinimum = 0.5f;
  // A target covering no more than this percent of the read-back is left out.
  static constexpr float kPercentOnImageMinimum = 0.025f;
  // A quiz-marked target covering at least this percent can make the photo a quiz photo.
  static constexpr float kPercentForQuiz = 0.25f;
  // Targets that get distinct colours; the next code would be white, the background.
  static constexpr int kMaxCodedTargets = 51;

  // ---- authored fields ----
  // Shows the coded read-back (debugging).
  plat::UiImage* rawImage = nullptr;
  // Logs the measurements.
  bool _isDebug = false;

  // ---- registry ----
  void RegisterPhotoTarget(PhotoTarget* target);
  void UnRegisterPhotoTarget(PhotoTarget* target);
  // In registration order.
  std::vector<PhotoTarget*> RegisteredTargets() const;

  // ---- detection ----
  // Fills the photo's two target lists, mainCible and type (Photo or Quiz) from what the main
  // camera shows in the centred viewfinder of objectifWidth x objectifHeight screen pixels.
  std::shared_ptr<SavePhoto> DetectViewableTargets(std::shared_ptr<SavePhoto> savePhoto, int objectifWidth,
                                                   int objectifHeight);

  // ---- classification ----
  // The two channels that are 255 in the code are 255 in the pixel, and the third differs by
  // at most 2.
  static bool CompareRGB(plat::Color32 colorPixel, plat::Color32 colorTarget);
  static bool IsCibleDansViseur(const SavePhotoTarget& t);
  static bool IsAutreCible(const SavePhotoTarget& t);
  static bool IsValableForQuiz(const SavePhotoTarget& t);
  // The nearest target in the viewfinder; else the nearest near target that covers at least
  // as much as the best so far; else None.
  static CibleDefinitionID GetMainCible(const SavePhoto& savePhoto);

  // ---- identity colours ----
  // The colour of the k-th visible target (k from 0).
  static plat::Color32 IdentityColor(int k);
  // The k whose colour the pixel carries, or -1 (white, black, greys and every other colour).
  static int IdentityIndexOf(plat::Color32 pixel);

 private:
  std::vector<plat::Ref<PhotoTarget>> _listOfPhotoTargets;
};
