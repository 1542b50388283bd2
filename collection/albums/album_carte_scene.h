#pragma once
// AlbumCarteScene: the card album: the current world's animals as small animal cards, eight to
// a page (a found animal shows its figure and name, one not yet found the card back), the big
// animal card opened over the page by a tap on a found animal, the guide's answer to a tap on a
// card back, the gift page with the card book, and free play of the world's next variation.
// Depends on the animal cards (BodyHeadController), the target database, the preference store
// (found targets, languages, camera flag), the run state, the guide, the voice keys, the audio
// manager, the addressable bubble pictures, the event channels, the scene transition, tweens
// and the UI.
//
// Sections: authored fields; bound to the scene; state readers; building; hooks; private.
//
// Card k of page p shows animal p·8 + k of the world's first variations; the last page is the
// gift page. A world whose count is no multiple of 8 gets a last card page partly filled, its
// other cards hidden.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "common/cible_definition.h"
#include "common/cible_definition_id.h"
#include "common/game_world_id.h"
#include "collection/albums/album_scene.h"
#include "frame/core/game_event.h"
#include "game/bulle_image.h"
#include "platform/runtime/routine.h"

class BodyHeadController;

namespace plat {
class Object;
}  // namespace plat

class AlbumCarteScene : public AlbumScene {
 public:
  // ---- authored fields ----
  // The page's small cards, in page order.
  std::vector<BodyHeadController*> _arrCartes;
  // The big card, shown once the first page is laid out.
  plat::Object* _mainBobbleHeadGO = nullptr;
  BulleSprites _arrSpritesForAide1;
  BulleSprites _arrSpritesForAide4;
  int32_t _nbCartesParPage = 8;

  // ---- bound to the scene ----
  void OnBtCarteClick(int indiceCarte);

  // ---- state readers ----
  // count / perPage card pages (one more for a partial last page), then the gift page.
  static int32_t PageCount(size_t animalCount, int32_t perPage);
  // The voice keys of the answer to a card back, in the order said: the name first when the
  // instruction language puts it first ("ja", "ko"). The name's article form follows the
  // language the name is spoken in.
  static std::vector<std::string> NotFoundVoiceKeys(CibleDefinitionID id, const std::string& instruction,
                                                    const std::string& nameLanguage);
  bool IsAllUnlocked() const { return _isAllUnlocked; }
  const std::vector<CibleDefinitionRef>& ListeCibleDefinition() const { return _listeCibleDefinition; }
  // The animal card k of the page shows (none: a card back or no card).
  CibleDefinitionRef AnimalOfCard(int indiceCarte) const;

  // ---- building ----
  static AlbumCarteScene* BuildScene();

 protected:
  void Awake() override;
  void Start() override;
  CurrentGameState AlbumState() const override { return CurrentGameState::AlbumCarte; }
  void ChangePage(int32_t page) override;

 private:
  plat::Routine Opening();
  bool IsFound(const CibleDefinitionRef& definition) const;
  plat::Routine CarteNotFound(CibleDefinitionID id);
  plat::Routine Tuto1();
  plat::Routine Tuto2();

  std::vector<CibleDefinitionRef> _listeCibleDefinition;
  std::vector<CibleDefinitionID> _unlockedTargetsList;
  bool _isAllUnlocked = false;
  std::string _languageForInstruction;

  std::shared_ptr<CibleDefinitionGameEvent> _OnBobbleHeadOpen;
};
