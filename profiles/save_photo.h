#pragma once
// SavePhoto: one album entry of a world (a photo, a quiz picture or a video), with the
// targets that were in the picture. Depends on save_photo_base.h and save_photo_target.h.

#include <memory>
#include <vector>

#include "common/cible_definition_id.h"
#include "profiles/save_photo_base.h"
#include "profiles/save_photo_target.h"

class SavePhoto : public SavePhotoBase {
 public:
  // Copies the scalars and takes over the source's two target lists (the same objects, not
  // copies); a list the source lacks becomes a new empty one. A source that is no SavePhoto
  // gives the base half and defaults; no source gives a default entry.
  void LoadFromSavePhoto(const SavePhotoBase* source) override;

  SavePhotoTargetListPtr listeCiblesDansViseur = std::make_shared<SavePhotoTargetList>();
  SavePhotoTargetListPtr listeAutresCibles = std::make_shared<SavePhotoTargetList>();
  CibleDefinitionID mainCible = CibleDefinitionID::None;
  int32_t externalPhotoID = 0;
  bool isVide = false;
  bool isEnAttente = false;
  float x = 0.0f;
  float y = 0.0f;
};

// An album list of a world: entries are shared with the screens that show them.
using SavePhotoPtr = std::shared_ptr<SavePhoto>;
using SavePhotoList = std::vector<SavePhotoPtr>;
using SavePhotoListPtr = std::shared_ptr<SavePhotoList>;
