/*
 * Builds the event channels from JSON text and finds them again by name with a linear search in
 * authored order. LoadAuthored reads the file and passes it to FromJson, which checks each entry
 * and has MakeChannel create the matching channel class. A bad entry costs only itself; the rest
 * of the list still loads.
 */
#include "frame/core/so_database.h"

#include <nlohmann/json.hpp>

#include "platform/runtime/file_util.h"
#include "platform/runtime/log.h"
#include "platform/runtime/paths.h"

std::shared_ptr<GameEventBase> SODatabase::Get(const std::string& id) const {
  for (auto& channel : dataAsArray)
    if (channel && channel->Name() == id) return channel;
  plat::Log::Error("ATTENTION SODatabase id non trouvé :" + id);
  return nullptr;
}

void SODatabase::ReportWrongKind(const std::string& id) {
  plat::Log::Error("ATTENTION SODatabase type de canal inattendu pour :" + id);
}

namespace {

// Kind strings must match exactly, so "Bool" gives null, which FromJson logs and skips. A new
// channel kind needs a line here as well as its enum value and alias.
std::shared_ptr<GameEventBase> MakeChannel(const std::string& kind, const std::string& name) {
  if (kind == "void") return std::make_shared<VoidGameEvent>(name);
  if (kind == "bool") return std::make_shared<BoolGameEvent>(name);
  if (kind == "int") return std::make_shared<IntGameEvent>(name);
  if (kind == "string") return std::make_shared<StringGameEvent>(name);
  if (kind == "object") return std::make_shared<GameObjectGameEvent>(name);
  if (kind == "message") return std::make_shared<MessageGameEvent>(name);
  if (kind == "cibleDefinition") return std::make_shared<CibleDefinitionGameEvent>(name);
  if (kind == "savePhoto") return std::make_shared<SavePhotoGameEvent>(name);
  if (kind == "dragAndDropItem") return std::make_shared<DragAndDropItemGameEvent>(name);
  return nullptr;
}

}  // namespace

std::shared_ptr<SODatabase> SODatabase::FromJson(const std::string& text) {
  auto db = std::make_shared<SODatabase>();
  // With exceptions turned off, invalid text yields a discarded value that is neither object nor
  // array, so it ends in the error branch below.
  auto json = nlohmann::json::parse(text, nullptr, false);
  if (json.is_object()) {
    if (json.contains("DataObjectPath") && json["DataObjectPath"].is_string())
      db->DataObjectPath = json["DataObjectPath"].get<std::string>();
    if (json.contains("DataObjectPathBase") && json["DataObjectPathBase"].is_string())
      db->DataObjectPathBase = json["DataObjectPathBase"].get<std::string>();
    // Replaces the root with its list, so an object holding "channels" and a bare array share the
    // loop below. The path fields must be read before this, as the root is gone afterwards.
    json = json.contains("channels") ? json["channels"] : nlohmann::json();
  }
  if (!json.is_array()) {
    plat::Log::Error("Erreur: base des canaux illisible");
    return db;
  }
  for (auto& entry : json) {
    // The type checks come before the get calls below, which would throw on a non-string value.
    if (!entry.is_object() || !entry.contains("name") || !entry["name"].is_string() || !entry.contains("kind") ||
        !entry["kind"].is_string()) {
      plat::Log::Error("Erreur: canal mal décrit dans la base : " + entry.dump());
      continue;
    }
    auto channel = MakeChannel(entry["kind"].get<std::string>(), entry["name"].get<std::string>());
    if (!channel) {
      plat::Log::Error("Erreur: type de canal inconnu : " + entry.dump());
      continue;
    }
    // Names are not checked for duplicates: if two entries share one, both are stored but Get
    // returns the earlier.
    db->dataAsArray.push_back(std::move(channel));
  }
  return db;
}

std::shared_ptr<SODatabase> SODatabase::LoadAuthored() {
  std::string path = plat::Paths::ContentPath() + "/channels.json";
  auto text = plat::ReadWholeFile(path);
  if (!text) return std::make_shared<SODatabase>();
  return FromJson(*text);
}
