#pragma once
// The reply of the online-parameters page, built from the server's data file.
// Depends on nlohmann-json; only known fields of the right type are copied out.

#include <string>

#include <nlohmann/json.hpp>

namespace contentserver {

// `data` is the parsed params.json. The reply holds idNews, the four availability values
// and the "zubAds" list; "{server}" in the ads' text fields becomes serverAddress
// (e.g. "http://127.0.0.1:8080"). Nothing of the request is copied into the reply.
nlohmann::json BuildParamsReply(const nlohmann::json& data, const std::string& serverAddress);

}  // namespace contentserver
