#pragma once
// CibleDefinition: the definition of one target and variation, an animation asset with the
// target's identity, sounds, facts and card. Depends on anim_definition.h and common/ ids.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "common/cible_definition_id.h"
#include "common/game_world_id.h"
#include "common/anim_definition.h"
#include "platform/runtime/math.h"

// Authored and shared by reference (CibleDefinitionRef); the code reads it and never writes it
// apart from the frame corrections of the sprite animation.
struct CibleDefinition : AnimDefinition {
  CibleDefinitionID id = CibleDefinitionID::None;
  GameWorldID gameWorldID = GameWorldID::None;
  // Which variation of the target this is, numbered from 1; each has its own template and frames.
  int32_t idVariation = 1;
  // The target has a sound of its own.
  bool hasSound = false;
  // With idVariation above 1: the variation's own sound (name + variation) instead of name + "1".
  bool hasSoundVariation = false;
  // Animation sounds that exist separately for this variation (name + variation + "_" + sound).
  std::vector<std::string> listeSoundsAnimVariation;
  // The target's sound is played by its animations.
  bool isSoundSynchroWithAnimation = false;
  // With the previous flag: the target's own sound may still play apart from its animations.
  bool isSimultaneousSounds = false;
  // Number of spoken facts (fact voices 1 to nbInfos).
  int32_t nbInfos = 1;
  // The name is said in the plural.
  bool isNomAuPluriel = false;
  // How many animals the target shows; the sunset and night counts add this per target.
  int32_t pluriel = 1;
  // Anchor point of the card figure.
  plat::Vector2 bobbleAnchorPoint;
  bool hasBobbleHead = false;
  // Number of the target's video, 0 for none.
  int32_t videoID = 0;

  friend bool operator==(const CibleDefinition&, const CibleDefinition&) = default;
};

using CibleDefinitionRef = std::shared_ptr<CibleDefinition>;
