#pragma once
// CiblePosition: one slot of a world template (what goes there, where, how it is drawn).
// Depends on common/cible_definition_id.h to name the target and on the log for bad names.

#include <cstdint>
#include <string>

#include "common/cible_definition_id.h"
#include "platform/runtime/math.h"

struct CiblePosition {
  // Template key: a CibleDefinitionID name alone (a random variation is drawn when placed) or
  // followed by one variation digit.
  std::string file;
  // Local position in its plane.
  plat::Vector2 position;
  // Uniform scale; the x scale is negated when isFlip is set.
  float scale = 1.0f;
  // Degrees; the placed object turns by -rotation about the depth axis.
  float rotation = 0.0f;
  // Drawing order inside the plane; 500 is added on plane 1.
  int32_t z = 0;
  bool isFlip = false;
  // Companion group, 0 for none.
  int32_t groupID = 0;
  // The cameraman slot that goes with this target, 0 for none.
  int32_t camID = 0;
  // The slot's own number; cameraman slots are looked up by it.
  int32_t id = 0;
  // 1 for the front plane "Plan1", any other value for the back plane "Plan2".
  int32_t plan = 0;

  friend bool operator==(const CiblePosition&, const CiblePosition&) = default;

  // file without its last character when that is a decimal digit (one digit at most).
  std::string GetReference() const;
  // The member named by the reference; logs and gives None when there is none.
  CibleDefinitionID GetCibleDefinitionID() const;
};
