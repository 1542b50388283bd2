#pragma once
// SODatabase: every event channel of the application, looked up by exact name. Depends on
// game_event.h; the authored list of channels is content/channels.json.

#include <memory>
#include <string>
#include <vector>

#include "frame/core/game_event.h"

class SODatabase {
 public:
  std::vector<std::shared_ptr<GameEventBase>> dataAsArray;
  // Folders of the channel assets in the authoring project; nothing reads them at run time.
  std::string DataObjectPath;
  std::string DataObjectPathBase;

  // The first channel named exactly id (ordinal, case-sensitive), or nothing with the line
  // "ATTENTION SODatabase id non trouvé :" + id.
  std::shared_ptr<GameEventBase> Get(const std::string& id) const;

  // The channel as the kind the caller expects; a channel of another kind counts as missing.
  template <class E>
  std::shared_ptr<E> GetAs(const std::string& id) const {
    auto channel = Get(id);
    if (!channel) return nullptr;
    if (channel->Kind() != E::kKind) {
      ReportWrongKind(id);
      return nullptr;
    }
    return std::static_pointer_cast<E>(channel);
  }

  // Builds the channels of a JSON list [{"name": ..., "kind": ...}]; kinds are "void", "bool",
  // "int", "string", "object", "message", "cibleDefinition", "savePhoto", "dragAndDropItem".
  // Malformed entries are logged and skipped.
  static std::shared_ptr<SODatabase> FromJson(const std::string& text);
  // The authored database under the content folder (empty, with a log line, when unreadable).
  static std::shared_ptr<SODatabase> LoadAuthored();

 private:
  static void ReportWrongKind(const std::string& id);
};
