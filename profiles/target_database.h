#pragma once
// TargetDatabase: one world's target definitions (one per target and variation), with the
// lookups by asset name and by id. Depends on game/cible_definition.h and its JSON reader;
// authored as JSON under content/targets/.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/cible_definition_id.h"
#include "common/cible_definition.h"

class TargetDatabase {
 public:
  // The definitions in authored order.
  std::vector<CibleDefinitionRef> dataAsArray;
  // The authoring folders the array was gathered from; not used at run time.
  std::vector<std::string> DataObjectPaths{"/_ImportProjets/Modeles/farm/"};

  // The definition whose asset name (AssetName) equals name; else nothing, with the line
  // "ATTENTION TargetDatabase NOM non trouvé :" + name.
  CibleDefinitionRef Get(const std::string& name) const;
  // The first definition of that target and variation; else nothing, with the line
  // "ATTENTION TargetDatabase ID non trouvé :" + the id's member name.
  CibleDefinitionRef GetByID(CibleDefinitionID id, int idVariation) const;
  const std::vector<CibleDefinitionRef>& GetAll() const { return dataAsArray; }
  // The lower-cased member name of id + "_info" + numInfo ("dino_trex_info2"); nothing when the
  // target has no first variation here.
  std::optional<std::string> GetStringVoiceInfo(CibleDefinitionID id, int numInfo) const;

  // A definition's asset name: its id's member name followed by its variation ("dino_trex1"),
  // the same name the world templates give a variation's slot.
  static std::string AssetName(const CibleDefinition& definition);

  // Format: {"DataObjectPaths": [...], "dataAsArray": [ {CibleDefinition fields}, ... ]}.
  // Text that does not parse, or is no object, is logged and gives nothing; bad fields and
  // elements are logged and skipped (origin names the source in log lines).
  static std::shared_ptr<TargetDatabase> FromJsonText(std::string_view text,
                                                      const std::string& origin);
};

using TargetDatabaseRef = std::shared_ptr<const TargetDatabase>;
