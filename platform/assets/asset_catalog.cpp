#include "platform/assets/asset_catalog.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/assets/sha256.h"
#include "platform/runtime/log.h"
#include "platform/runtime/paths.h"

namespace plat {
namespace {

bool IsPattern(std::string_view s) { return s.find('*') != std::string_view::npos; }

bool IsValidPattern(std::string_view s) {
  return std::count(s.begin(), s.end(), '*') <= 1 && !s.empty();
}

// A key pattern's fixed part must be safe once the '*' is filled in.
bool IsSafeKeyPattern(std::string_view s) {
  if (!IsValidPattern(s)) return false;
  std::string filled(s);
  if (size_t star = filled.find('*'); star != std::string::npos) filled.replace(star, 1, "x");
  return IsSafeRelativePath(filled);
}

}  // namespace

bool MatchKeyPattern(std::string_view pattern, std::string_view key, std::string* star) {
  size_t at = pattern.find('*');
  if (at == std::string_view::npos) return pattern == key;
  std::string_view head = pattern.substr(0, at);
  std::string_view tail = pattern.substr(at + 1);
  if (key.size() < head.size() + tail.size() + 1) return false;
  if (!key.starts_with(head) || !key.ends_with(tail)) return false;
  if (star) *star = std::string(key.substr(head.size(), key.size() - head.size() - tail.size()));
  return true;
}

bool IsSafeRelativePath(std::string_view path) {
  if (path.empty()) return false;
  size_t start = 0;
  while (true) {
    size_t slash = path.find('/', start);
    std::string_view segment =
        path.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
    if (segment.empty() || segment == "." || segment == "..") return false;
    for (char c : segment) {
      bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                c == '_' || c == '-' || c == '.' || c == ' ';
      if (!ok) return false;
    }
    if (slash == std::string_view::npos) return true;
    start = slash + 1;
  }
}

std::string AssetCatalog::DefaultPath() { return Paths::ContentPath() + "/assets/catalog.json"; }

AssetCatalog AssetCatalog::Load(const std::string& path) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) {
    Log::Info("Assets: no catalogue at " + path + ", no content packs");
    return {};
  }
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  if (!in && !in.eof()) {
    Log::Error("Erreur: catalogue d'assets illisible : " + path);
    return {};
  }
  return Parse(text.str(), path);
}

AssetCatalog AssetCatalog::Parse(std::string_view text, const std::string& origin) {
  AssetCatalog catalog;
  nlohmann::json root = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (root.is_discarded() || !root.is_object()) {
    Log::Error("Erreur: catalogue d'assets " + origin + " : ce n'est pas un objet JSON");
    return catalog;
  }
  auto skip = [&origin](const std::string& what) {
    Log::Warning("Assets: " + origin + ": entry " + what + " skipped");
  };

  if (auto packs = root.find("packs"); packs != root.end()) {
    if (!packs->is_object()) {
      skip("\"packs\" (not an object)");
    } else {
      for (const auto& [name, value] : packs->items()) {
        PackInfo pack;
        pack.name = name;
        bool ok = value.is_object();
        if (ok) {
          auto file = value.find("file");
          auto size = value.find("size");
          auto keys = value.find("keys");
          ok = file != value.end() && file->is_string() && size != value.end() &&
               size->is_number_integer() && keys != value.end() && keys->is_array();
          if (ok) {
            pack.file = file->get<std::string>();
            pack.size = size->get<std::int64_t>();
            ok = IsSafeRelativePath(pack.file) && pack.size >= 0 && !name.empty();
          }
          // The digest a download is checked against: 64 hex digits when given.
          if (auto sha = value.find("sha256"); ok && sha != value.end()) {
            ok = sha->is_string() && Sha256::IsHexDigest(sha->get<std::string>());
            if (ok) {
              pack.sha256 = sha->get<std::string>();
              for (char& c : pack.sha256) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            }
          }
          if (ok) {
            for (const auto& key : *keys) {
              if (key.is_string() && IsSafeKeyPattern(key.get<std::string>()))
                pack.keys.push_back(key.get<std::string>());
              else
                skip("key " + key.dump() + " of pack \"" + name + "\"");
            }
          }
        }
        if (ok && std::any_of(catalog._packs.begin(), catalog._packs.end(),
                              [&](const PackInfo& p) { return p.file == pack.file; }))
          ok = false;  // two packs cannot share one cached copy
        if (!ok) {
          skip("pack \"" + name + "\" (needs a safe \"file\", a whole \"size\" >= 0, \"keys\", and a \"sha256\" of 64 hex digits when given)");
          continue;
        }
        catalog._packs.push_back(std::move(pack));
      }
    }
  }

  if (auto files = root.find("files"); files != root.end()) {
    if (!files->is_object()) {
      skip("\"files\" (not an object)");
    } else {
      for (const auto& [key, value] : files->items()) {
        bool ok = value.is_string() && IsSafeKeyPattern(key);
        if (ok) {
          const std::string path = value.get<std::string>();
          // A pattern's path must place the matched part; an exact key's path holds no '*'.
          ok = IsPattern(key) ? IsSafeKeyPattern(path) && IsPattern(path)
                              : !IsPattern(path) && IsSafeRelativePath(path);
        }
        if (!ok) {
          skip("file \"" + key + "\"");
          continue;
        }
        catalog._files.emplace_back(key, value.get<std::string>());
      }
      std::stable_sort(catalog._files.begin(), catalog._files.end(), [](const auto& a, const auto& b) {
        bool pa = IsPattern(a.first), pb = IsPattern(b.first);
        if (pa != pb) return !pa;
        return a.first.size() > b.first.size();
      });
    }
  }
  return catalog;
}

std::vector<const PackInfo*> AssetCatalog::PacksOfKey(std::string_view key) const {
  std::vector<const PackInfo*> out;
  for (const PackInfo& pack : _packs)
    if (std::any_of(pack.keys.begin(), pack.keys.end(),
                    [key](const std::string& pattern) { return MatchKeyPattern(pattern, key); }))
      out.push_back(&pack);
  return out;
}

std::optional<std::string> AssetCatalog::FileOfKey(std::string_view key) const {
  for (const auto& [pattern, path] : _files) {
    std::string star;
    if (!MatchKeyPattern(pattern, key, &star)) continue;
    std::string file = path;
    if (size_t at = file.find('*'); at != std::string::npos) file.replace(at, 1, star);
    if (IsSafeRelativePath(file)) return file;
    return std::nullopt;
  }
  if (IsSafeRelativePath(key)) return std::string(key);
  return std::nullopt;
}

}  // namespace plat
