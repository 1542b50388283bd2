/*
 * Copies four named text fields of a JSON object into the matching members, leaving a member alone
 * when its field is missing or of another type.
 */
#include "profiles/store_distribution_infos.h"

#include <nlohmann/json.hpp>

#include "platform/runtime/log.h"

void StoreDistributionInfos::Load(const std::string& jsonString) {
  // With exceptions off, text that fails to parse comes back as a discarded value, which
  // is_object() also rejects.
  const nlohmann::json root = nlohmann::json::parse(jsonString, nullptr, false);
  if (!root.is_object()) {
    plat::Log::Warning("Attention: StoreDistributionInfos : texte JSON illisible, rien n'est changé");
    return;
  }
  for (auto [name, field] : {std::pair<const char*, std::string*>{"key", &key}, {"store", &store},
                             {"clientId", &clientId}, {"cloudProjectId", &cloudProjectId}}) {
    auto value = root.find(name);
    if (value == root.end()) continue;
    if (!value->is_string()) {
      plat::Log::Warning(std::string("Attention: StoreDistributionInfos : le champ ") + name +
                         " n'est pas un texte, il est ignoré");
      continue;
    }
    *field = value->get<std::string>();
  }
}
