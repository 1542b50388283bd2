/*
 * Builds the online-parameters reply by copying a fixed list of fields out of the parsed data,
 * each checked for its type. Wrong types are logged and passed over, so one bad value does not
 * cost the rest of the reply. Adding a field means adding its name to the table of its type.
 */
#include "tools/content_server/params_reply.h"

#include <iostream>

namespace contentserver {

namespace {

constexpr const char* kIntFields[] = {"idNews", "isGameAnimalAvailable", "isGameDinoAvailable", "isGameConteAvailable",
                                      "isGamePetAvailable"};
constexpr const char* kAdIntFields[] = {"adsType", "adsID", "adsPosInQueue", "adsCloseTimer"};
constexpr const char* kAdTextFields[] = {"adsUrl", "adsClickUrl", "adsBackgroundColor"};

std::string Expand(std::string text, const std::string& serverAddress) {
  static const std::string kToken = "{server}";
  for (size_t at = text.find(kToken); at != std::string::npos; at = text.find(kToken, at + serverAddress.size())) {
    text.replace(at, kToken.size(), serverAddress);
  }
  return text;
}

void Skip(const std::string& where, const char* field) {
  std::cerr << "content_server: params data: " << where << "\"" << field << "\" has the wrong type, left out\n";
}

}  // namespace

nlohmann::json BuildParamsReply(const nlohmann::json& data, const std::string& serverAddress) {
  nlohmann::json reply = nlohmann::json::object();
  for (const char* field : kIntFields) {
    // Set before the lookup, so a missing or mistyped number is still sent, as 0. Fields of an ad
    // are left out instead.
    reply[field] = 0;
    const auto it = data.find(field);
    if (it == data.end()) continue;
    // True only for whole numbers: 1.0, true and "1" are refused.
    if (it->is_number_integer()) {
      reply[field] = *it;
    } else {
      Skip("", field);
    }
  }
  reply["zubAds"] = nlohmann::json::array();
  const auto ads = data.find("zubAds");
  if (ads == data.end() || !ads->is_array()) return reply;
  for (const auto& ad : *ads) {
    if (!ad.is_object()) continue;
    nlohmann::json entry = nlohmann::json::object();
    for (const char* field : kAdIntFields) {
      const auto it = ad.find(field);
      if (it == ad.end()) continue;
      if (it->is_number_integer()) {
        entry[field] = *it;
      } else {
        Skip("ad ", field);
      }
    }
    for (const char* field : kAdTextFields) {
      const auto it = ad.find(field);
      if (it == ad.end()) continue;
      if (it->is_string()) {
        entry[field] = Expand(it->get<std::string>(), serverAddress);
      } else {
        Skip("ad ", field);
      }
    }
    reply["zubAds"].push_back(std::move(entry));
  }
  return reply;
}

}  // namespace contentserver
