/*
 * Answers the two GET pages of the simulated ad network from adnet.json, which is read again for
 * each request, so an edited file counts from the next request on. Both handlers test in the same
 * order: the data file first (500), then the caller's code (400), then the content asked for. A
 * single counter, shared through a pointer the ad handler holds, is the state that lives on
 * between requests.
 */
#include "tools/content_server/ad_network_routes.h"

#include <atomic>
#include <fstream>
#include <memory>
#include <string>
#include <sstream>

#include <nlohmann/json.hpp>

#include "tools/content_server/form_text.h"

namespace contentserver {

namespace {

// A missing file, broken text and a value that is not an object all come back as JSON null: parse
// runs without exceptions and its discarded result fails is_object. Callers therefore need one
// is_object test.
nlohmann::json ReadAdNetworkData(const std::filesystem::path& root) {
  std::ifstream in(root / "adnet.json", std::ios::binary);
  if (!in) return nullptr;
  std::ostringstream text;
  text << in.rdbuf();
  nlohmann::json data = nlohmann::json::parse(text.str(), nullptr, false);
  return data.is_object() ? data : nlohmann::json();
}

// Whether `text` is exactly `length` characters, each one of `allowed`.
bool IsCode(const std::string& text, size_t length, const char* allowed) {
  return text.size() == length && text.find_first_not_of(allowed) == std::string::npos;
}

void Reply(httplib::Response& res, int status, const nlohmann::json& body) {
  res.status = status;
  res.set_header("Cache-Control", "no-store");
  res.set_content(body.dump(), "application/json; charset=utf-8");
}

}  // namespace

void AddAdNetworkRoutes(httplib::Server& server, const std::filesystem::path& root) {
  server.Get(R"((.*/)?adnet/init)", [root](const httplib::Request& req, httplib::Response& res) {
    const FieldList query = ParseFields(QueryOf(req.target));
    const nlohmann::json data = ReadAdNetworkData(root);
    if (!data.is_object()) return Reply(res, 500, {{"error", "ad network data unavailable"}});
    if (!IsCode(FieldValue(query, "appKey"), 9, "0123456789abcdef")) return Reply(res, 400, {{"error", "bad application key"}});
    Reply(res, 200, {{"config", data.value("config", std::string("simulated"))}});
  });

  // The rotation of each format's creatives, shared by every request.
  auto next = std::make_shared<std::atomic<unsigned>>(0);
  server.Get(R"((.*/)?adnet/ad)", [root, next](const httplib::Request& req, httplib::Response& res) {
    const FieldList query = ParseFields(QueryOf(req.target));
    const nlohmann::json data = ReadAdNetworkData(root);
    if (!data.is_object()) return Reply(res, 500, {{"error", "ad network data unavailable"}});
    if (!IsCode(FieldValue(query, "unit"), 16, "0123456789abcdefghijklmnopqrstuvwxyz")) return Reply(res, 400, {{"error", "bad ad unit"}});
    const std::string format = FieldValue(query, "format");
    const nlohmann::json formats = data.value("formats", nlohmann::json::object());
    // The contains test comes first because operator[] on a const object needs the key to exist.
    if (!formats.contains(format) || !formats[format].is_object()) return Reply(res, 404, {{"error", "unknown format"}});
    const nlohmann::json& entry = formats[format];
    const nlohmann::json creatives = entry.value("creatives", nlohmann::json::array());
    // The emptiness test also protects the modulo below from a division by zero.
    if (!creatives.is_array() || creatives.empty() || !creatives[0].is_string()) {
      res.status = 204;
      return;
    }
    // fetch_add gives requests on different threads different numbers: with 3 creatives, counts 0,
    // 1, 2, 3 pick 0, 1, 2, 0. A request for another format moves the same counter on.
    const unsigned index = next->fetch_add(1) % creatives.size();
    // Only the first creative is known to be a string here, so a later one of another type gets a
    // fixed id.
    nlohmann::json ad = {{"adId", creatives[index].is_string() ? creatives[index].get<std::string>() : "creative"},
                         {"duration", entry.value("duration", 5.0)}};
    if (entry.contains("reward") && entry["reward"].is_string()) ad["reward"] = entry["reward"];
    Reply(res, 200, ad);
  });
}

}  // namespace contentserver
