/*
 * Loads an album entry in two steps: the base call sets id and type, then the fields of this class
 * come from the source or go back to their defaults.
 */
#include "profiles/save_photo.h"

void SavePhoto::LoadFromSavePhoto(const SavePhotoBase* source) {
  SavePhotoBase::LoadFromSavePhoto(source);
  const auto* photo = dynamic_cast<const SavePhoto*>(source);
  // Null here means either no source or a source of another class; the base call has already dealt
  // with both.
  if (photo == nullptr) {
    listeCiblesDansViseur = std::make_shared<SavePhotoTargetList>();
    listeAutresCibles = std::make_shared<SavePhotoTargetList>();
    mainCible = CibleDefinitionID::None;
    externalPhotoID = 0;
    isVide = false;
    isEnAttente = false;
    x = 0.0f;
    y = 0.0f;
    return;
  }
  mainCible = photo->mainCible;
  externalPhotoID = photo->externalPhotoID;
  isVide = photo->isVide;
  isEnAttente = photo->isEnAttente;
  x = photo->x;
  y = photo->y;
  listeCiblesDansViseur = photo->listeCiblesDansViseur ? photo->listeCiblesDansViseur
                                                       : std::make_shared<SavePhotoTargetList>();
  listeAutresCibles = photo->listeAutresCibles ? photo->listeAutresCibles
                                               : std::make_shared<SavePhotoTargetList>();
}
