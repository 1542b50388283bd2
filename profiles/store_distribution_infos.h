#pragma once
// StoreDistributionInfos: what the preference store knows of the store that distributed the
// app: the four authored strings of the distribution settings (a key, the store, a client id,
// a cloud project id), filled from their JSON text, and the store name and application id the
// store's configuration reads. Depends on nlohmann-json and the log (in its .cpp); kept by the
// preference store, requested by nothing in this system.

#include <string>

struct StoreDistributionInfos {
  std::string key;
  std::string store;
  std::string clientId;
  std::string cloudProjectId;

  std::string storeName = "googleplay";
  std::string appId;

  // Fills the four strings from a JSON object by field name ("key", "store", "clientId",
  // "cloudProjectId"); a field that is missing keeps its value, one that is not a string is
  // logged and kept, and a text that is not a JSON object is logged and changes nothing.
  void Load(const std::string& jsonString);
};
