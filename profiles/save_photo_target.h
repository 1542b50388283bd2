#pragma once
// SavePhotoTarget: one target seen in a photo, as the viewfinder detection measured it.
// Depends on common/cible_definition_id.h for the target identifier.

#include <memory>
#include <vector>

#include "common/cible_definition_id.h"

struct SavePhotoTarget {
  CibleDefinitionID target = CibleDefinitionID::None;
  float percentVisibleOnImage = 0.0f;
  float percentVisibleBounds = 0.0f;
  float centerToCameraCenterDistance = 0.0f;

  friend bool operator==(const SavePhotoTarget&, const SavePhotoTarget&) = default;
};

// The target lists of an album entry are shared objects: two entries may hold the same list.
using SavePhotoTargetList = std::vector<SavePhotoTarget>;
using SavePhotoTargetListPtr = std::shared_ptr<SavePhotoTargetList>;
