/*
 * Turns the authored JSON list of languages into an ordered collection with a sprite per entry,
 * and answers lookups on it. LoadAuthored reads the file and hands its text and a sprite folder to
 * FromJson, which does the parsing. Each failure path still returns a collection, possibly empty,
 * so callers get an object rather than null.
 */
#include "frame/core/language_flag_collection.h"

#include <optional>

#include <nlohmann/json.hpp>

#include "common/json_fields.h"
#include "platform/assets/sprite_folder.h"
#include "platform/runtime/file_util.h"
#include "platform/runtime/log.h"
#include "platform/runtime/paths.h"

const LanguageFlag* LanguageFlagCollection::Find(std::string_view code) const {
  // FromJson keeps repeated codes, so the first in display order wins here while Codes lists both.
  // The returned pointer aims into the vector and dangles once languageFlags is resized or the
  // collection is gone.
  for (const LanguageFlag& entry : languageFlags)
    if (entry.code == code) return &entry;
  return nullptr;
}

std::vector<std::string> LanguageFlagCollection::Codes() const {
  std::vector<std::string> codes;
  codes.reserve(languageFlags.size());
  for (const LanguageFlag& entry : languageFlags) codes.push_back(entry.code);
  return codes;
}

std::shared_ptr<LanguageFlagCollection> LanguageFlagCollection::FromJson(std::string_view text,
                                                                         const std::string& origin,
                                                                         const plat::SpriteFolder& pictures) {
  auto collection = std::make_shared<LanguageFlagCollection>();
  std::optional<nlohmann::json> root = JsonFields::ParseObject(text, origin);
  if (!root) return collection;
  const auto list = root->find("languageFlags");
  if (list == root->end() || !list->is_array()) {
    plat::Log::Error("Erreur: " + origin + " : pas de liste \"languageFlags\"");
    return collection;
  }
  for (std::size_t i = 0; i < list->size(); ++i) {
    // The index is the position in the authored list, so the second entry is reported as
    // ".languageFlags[1]" even if the first was skipped.
    const std::string context = origin + ".languageFlags[" + std::to_string(i) + "]";
    JsonFields fields((*list)[i], context);
    LanguageFlag entry;
    std::string pictureKey;
    fields.Read("code", entry.code);
    fields.Read("flag", pictureKey);
    // Comes after both reads, so that "code" and "flag" already count as read.
    fields.WarnUnreadKeys();
    if (entry.code.empty()) {
      plat::Log::Error("Erreur: " + context + " sans code de langue, ignoré");
      continue;
    }
    if (!pictureKey.empty()) entry.flag = pictures.LoadSprite(pictureKey);
    // Reached both for an entry with no picture key and for a key whose sprite did not load;
    // either way the language is kept with a null flag.
    if (!entry.flag)
      plat::Log::Warning("Attention: drapeau introuvable pour la langue " + entry.code + " : \"" + pictureKey + "\"");
    collection->languageFlags.push_back(std::move(entry));
  }
  return collection;
}

std::string LanguageFlagCollection::AuthoredPath() {
  return plat::Paths::ContentPath() + "/settings/language_flags.json";
}

std::shared_ptr<LanguageFlagCollection> LanguageFlagCollection::LoadAuthored() {
  const std::string path = AuthoredPath();
  const std::optional<std::string> text = plat::ReadWholeFile(path);
  if (!text) {
    plat::Log::Error("Erreur: collection des drapeaux illisible : " + path);
    return std::make_shared<LanguageFlagCollection>();
  }
  const plat::SpriteFolder pictures(plat::Paths::GeneratedPath());
  return FromJson(*text, path, pictures);
}
