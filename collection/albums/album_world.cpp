/*
 * Picks the scenario for free play and hands it to the game scene through the shared run state.
 * StartFreePlay checks everything it needs before changing anything, then stores the variation,
 * fills the run state and asks for the scene change.
 */
#include "collection/albums/album_world.h"

#include <string>
#include <utility>

#include "frame/core/game_state_manager.h"
#include "frame/scenes/scene_transition.h"
#include "platform/runtime/log.h"
#include "profiles/preferences_manager.h"

namespace {

// Built on first use, so the lookup can be installed whatever the order in which other statics are
// initialised.
AlbumWorld::FirstDefinitionLookup& Lookup() {
  static AlbumWorld::FirstDefinitionLookup lookup;
  return lookup;
}

}  // namespace

void AlbumWorld::SetFirstDefinitionLookup(FirstDefinitionLookup lookup) { Lookup() = std::move(lookup); }

WorldMenuDefinitionRef AlbumWorld::FirstDefinition() { return Lookup() ? Lookup()() : nullptr; }

// With a count of 3, -1 (none played) gives 0, 0 gives 1, 2 wraps to 0 and -5 gives 0. A count of
// 0 also gives 0, which is no valid index, hence the empty check in StartFreePlay.
int32_t AlbumWorld::NextVariation(int32_t last, int32_t count) {
  if (last < -1 || last + 1 >= count) return 0;
  return last + 1;
}

bool AlbumWorld::StartFreePlay(CurrentGameState fromState) {
  GameStateManager* state = GameStateManager::Instance();
  PreferencesManager* prefs = PreferencesManager::Instance();
  if (state == nullptr || prefs == nullptr || !state->currentWorldMenuDefinition()) {
    plat::Log::Warning("Attention: partie libre impossible : aucun monde courant");
    return false;
  }
  const WorldMenuDefinition& world = *state->currentWorldMenuDefinition();
  if (world.worlds.empty()) {
    plat::Log::Error("Attention: le monde " + std::string(ToString(world.gameWorldID)) +
                     " n'a aucun scénario, l'album reste ouvert");
    return false;
  }
  const int32_t next = NextVariation(prefs->GetLastWorldVariationPlayedForWorld(world.gameWorldID),
                                     static_cast<int32_t>(world.worlds.size()));
  prefs->AddLastWorldVariationPlayedForWorld(world.gameWorldID, next);
  state->scenario = world.worlds[static_cast<size_t>(next)];
  state->currentState = CurrentGameState::JeuLibre;
  state->previousState = fromState;
  plat::Log::Info("Partie libre : " + std::string(ToString(world.gameWorldID)) + ", scénario " + state->scenario);
  if (SceneTransition* transition = SceneTransition::Instance())
    transition->Transition(SceneTransition::GameScenePath, false, false, false, true);
  return true;
}
