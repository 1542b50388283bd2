#pragma once
// The simulated ad network's pages of the content server: its start and its ads. Depends on
// cpp-httplib (routes) and nlohmann-json (the data file adnet.json and the replies).
//
//   GET <prefix>adnet/init?appKey=<key>          {"config": ...}; 400 for a key that is not
//                                                 9 lowercase hexadecimal characters
//   GET <prefix>adnet/ad?format=<f>&unit=<id>    {"adId", "duration", "reward"} of the format's
//                                                 next creative in rotation; 400 for a unit id that
//                                                 is not 16 lowercase letters and digits, 204 (no
//                                                 fill) for a format without creatives

#include <filesystem>

#include <httplib.h>

namespace contentserver {

void AddAdNetworkRoutes(httplib::Server& server, const std::filesystem::path& root);

}  // namespace contentserver
