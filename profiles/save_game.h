#pragma once
// SaveGame: the whole save record of one profile (languages, difficulty, name, per-world
// tables, albums, found targets). Depends on the record types and common/ identifiers.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "common/cible_definition_id.h"
#include "common/game_world_id.h"
#include "profiles/preferences_difficulty_level.h"
#include "profiles/save_game_base.h"
#include "profiles/save_photo.h"
#include "profiles/save_table.h"
#include "profiles/stats_world.h"

using StringList = std::vector<std::string>;
using StringListPtr = std::shared_ptr<StringList>;
using CibleList = std::vector<CibleDefinitionID>;
using CibleListPtr = std::shared_ptr<CibleList>;

template <typename V>
using WorldTable = SaveTable<GameWorldID, V>;
template <typename V>
using WorldTablePtr = std::shared_ptr<WorldTable<V>>;
using CommentTable = SaveTable<std::string, int32_t>;
using CommentTablePtr = std::shared_ptr<CommentTable>;

class SaveGame : public SaveGameBase {
 public:
  // Makes this record a copy of the source: scalars copied; the lists and tables other than
  // the albums taken over (the same objects) when the source has them, else new empty ones;
  // the two album tables rebuilt with new lists of new entries (LoadFromSavePhoto). A source
  // that is no SaveGame gives the base half and defaults; no source gives a default record.
  void LoadFromSaveGame(const SaveGameBase* source) override;
  // Makes this record hold the source's values while keeping its own list and table objects,
  // whose contents are replaced, so whoever holds one of them (a screen's album list) still
  // holds this record's. Album entries are copied into new entries (LoadFromSavePhoto); a
  // world's album list that the source lacks stays in the table, emptied.
  void AssignKeepingContainers(const SaveGame& source);

  std::string languageForInstruction;
  std::string bakLanguageForInstruction;
  std::string languageForName;
  StringListPtr languageOrderForName = std::make_shared<StringList>();
  PreferencesDifficultyLevel difficultyLevel = PreferencesDifficultyLevel::Easy;
  std::string playerName;
  int32_t playerIconeId = 0;
  CommentTablePtr unlockedComments = std::make_shared<CommentTable>();
  WorldTablePtr<int32_t> lastWorldVariationPlayed = std::make_shared<WorldTable<int32_t>>();
  WorldTablePtr<StatsWorld> statsWorlds = std::make_shared<WorldTable<StatsWorld>>();
  WorldTablePtr<bool> isCameraUnlocked = std::make_shared<WorldTable<bool>>();
  WorldTablePtr<bool> isAlbumPhotoModified = std::make_shared<WorldTable<bool>>();
  WorldTablePtr<bool> isAlbumEditionUnlocked = std::make_shared<WorldTable<bool>>();
  WorldTablePtr<bool> isPuzzleUnlocked = std::make_shared<WorldTable<bool>>();
  WorldTablePtr<SavePhotoListPtr> albumPhotos = std::make_shared<WorldTable<SavePhotoListPtr>>();
  WorldTablePtr<SavePhotoListPtr> albumPhotosEnAttente =
      std::make_shared<WorldTable<SavePhotoListPtr>>();
  CibleListPtr unlockedTargetsList = std::make_shared<CibleList>();
  bool isTutoCarteDone = false;
};

using SaveGamePtr = std::shared_ptr<SaveGame>;
