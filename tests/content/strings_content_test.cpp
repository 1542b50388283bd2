// The written texts: every key of a string table that the code asks for has its text in all ten
// languages, the worlds' titles name what lives in them, and an animal that stands alone is
// named in the singular in every language.

#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/runtime/file_util.h"

namespace {

namespace fs = std::filesystem;

const fs::path kContent = SAFARI_CONTENT_DIR;
const fs::path kSources = fs::path(SAFARI_CONTENT_DIR).parent_path();
const std::vector<std::string> kLanguages = {"en", "fr", "es", "de", "it", "pt", "ru", "zh-Hans", "ja", "ko"};

nlohmann::json ReadJson(const fs::path& path) {
  return nlohmann::json::parse(plat::ReadWholeFile(path.string()).value_or(""), nullptr, false);
}

std::string VoiceCode(const std::string& language) { return language == "zh-Hans" ? "cmn" : language; }

// The keys of the interface and info tables written in the screens' code, found by the shapes
// the code asks for them in: a named key constant (k...Key, k...Caption...), the loading
// screen's messages, the interface and info text helpers and the main menu's spoken help (its
// bubble text is the second argument).
struct CodeKeys {
  std::set<std::string> interface;
  std::set<std::string> info;
};

bool IsWordChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_'; }

// The text of the string literal opening at `at` (just after its quote), or none.
std::optional<std::string> Literal(const std::string& text, size_t at) {
  const size_t end = text.find('"', at);
  if (end == std::string::npos || text.find('\n', at) < end) return std::nullopt;
  return text.substr(at, end - at);
}

size_t SkipSpaces(const std::string& text, size_t at) {
  while (at < text.size() && std::isspace(static_cast<unsigned char>(text[at])) != 0) ++at;
  return at;
}

// Each first argument literal of a call of `name` ("name(\"...\""), the name standing alone;
// with `isWhole`, only a literal that is the whole argument list ("name(\"...\")").
std::vector<std::string> CallLiterals(const std::string& text, const std::string& name, bool isWhole) {
  std::vector<std::string> found;
  const std::string opening = name + "(\"";
  for (size_t at = text.find(opening); at != std::string::npos; at = text.find(opening, at + 1)) {
    if (at > 0 && IsWordChar(text[at - 1])) continue;
    const std::optional<std::string> key = Literal(text, at + opening.size());
    if (!key) continue;
    const size_t after = at + opening.size() + key->size() + 1;
    if (isWhole && (after >= text.size() || text[after] != ')')) continue;
    found.push_back(*key);
  }
  return found;
}

CodeKeys KeysInCode() {
  CodeKeys keys;
  for (const char* layer : {"app", "frame", "game", "camera", "collection", "menus", "services", "profiles"}) {
    for (const auto& entry : fs::recursive_directory_iterator(kSources / layer)) {
      const std::string extension = entry.path().extension().string();
      if (extension != ".cpp" && extension != ".h") continue;
      if (entry.path().string().find("/bench/") != std::string::npos) continue;
      const std::string text = plat::ReadWholeFile(entry.path().string()).value_or("");
      // Named key constants: constexpr const char* k...Key = "..." (or k...Caption...).
      const std::string constant = "constexpr const char* k";
      for (size_t at = text.find(constant); at != std::string::npos; at = text.find(constant, at + 1)) {
        size_t end = at + constant.size();
        while (end < text.size() && IsWordChar(text[end])) ++end;
        const std::string name = text.substr(at + constant.size() - 1, end - (at + constant.size() - 1));
        const bool isKey = name.ends_with("Key") || name.find("Caption") != std::string::npos;
        size_t value = SkipSpaces(text, end);
        if (!isKey || value >= text.size() || text[value] != '=') continue;
        value = SkipSpaces(text, value + 1);
        if (value >= text.size() || text[value] != '"') continue;
        if (std::optional<std::string> key = Literal(text, value + 1)) keys.interface.insert(*key);
      }
      for (const std::string& key : CallLiterals(text, "SetMessage", false)) keys.interface.insert(key);
      for (const char* call : {"Interface", "InterfaceText"})
        for (const std::string& key : CallLiterals(text, call, true)) keys.interface.insert(key);
      for (const std::string& key : CallLiterals(text, "InfoText", true)) keys.info.insert(key);
      // The main menu's spoken help: Say("voice", "bubble text").
      const std::string say = "Say(\"";
      for (size_t at = text.find(say); at != std::string::npos; at = text.find(say, at + 1)) {
        if (at > 0 && IsWordChar(text[at - 1])) continue;
        const size_t voiceEnd = text.find('"', at + say.size());
        if (voiceEnd == std::string::npos) continue;
        size_t next = SkipSpaces(text, voiceEnd + 1);
        if (next >= text.size() || text[next] != ',') continue;
        next = SkipSpaces(text, next + 1);
        if (next >= text.size() || text[next] != '"') continue;
        if (std::optional<std::string> key = Literal(text, next + 1)) keys.interface.insert(*key);
      }
      // The loading screen's tips, "Tips" + 1 to its count (_nbTips = N;).
      const std::string tips = "_nbTips = ";
      for (size_t at = text.find(tips); at != std::string::npos; at = text.find(tips, at + 1)) {
        int count = 0;
        for (size_t d = at + tips.size(); d < text.size() && std::isdigit(static_cast<unsigned char>(text[d])) != 0; ++d)
          count = count * 10 + (text[d] - '0');
        for (int k = 1; k <= count; ++k) keys.interface.insert("Tips" + std::to_string(k));
      }
    }
  }
  // The worlds' cards show their catalogue title from the info table.
  const nlohmann::json catalogue = ReadJson(kContent / "catalogue" / "world_menu_database.json");
  for (const nlohmann::json& menu : catalogue["worldMenus"])
    if (menu.contains("title")) keys.info.insert(menu["title"].get<std::string>());
  return keys;
}

// The languages a table's entry lacks.
std::vector<std::string> Missing(const nlohmann::json& table, const std::string& key) {
  std::vector<std::string> missing;
  if (!table.contains(key)) return kLanguages;
  for (const std::string& language : kLanguages) {
    const nlohmann::json& entry = table[key];
    if (!entry.contains(language) || !entry[language].is_string() || entry[language].get<std::string>().empty())
      missing.push_back(language);
  }
  return missing;
}

TEST(ShippedStrings, EveryKeyTheCodeAsksForHasATextInAllTenLanguages) {
  const CodeKeys keys = KeysInCode();
  // The scan finds what the screens show: the picker's title, settings labels, the captions, the
  // gate's title, a message window's text.
  for (const char* known : {"Qui joue ?", "Langue du jeu", "Qualité", "Facile: Mode nuit plus simple",
                            "Standard: Mode de jeu par défaut",
                            "Difficile: L'animal recherché n'apparaît pas en bulle", "Loading...", "Tips3",
                            "Touche moi si tu as besoin d'aide", "Download ({n} MB)", "Demande à un adulte",
                            "Tu aimes le jeu ?"})
    EXPECT_TRUE(keys.interface.count(known)) << "the scan of the code misses \"" << known << "\"";
  EXPECT_TRUE(keys.info.count("title_dinocinq"));

  const nlohmann::json interface = ReadJson(kContent / "strings" / "Interface_strings.json");
  const nlohmann::json info = ReadJson(kContent / "strings" / "Info_strings.json");
  ASSERT_TRUE(interface.is_object() && info.is_object());
  for (const auto& [table, json, asked] :
       {std::tuple{"Interface_strings", &interface, &keys.interface}, std::tuple{"Info_strings", &info, &keys.info}}) {
    for (const std::string& key : *asked) {
      const std::vector<std::string> missing = Missing(*json, key);
      EXPECT_TRUE(missing.empty()) << table << " \"" << key << "\" lacks " << missing.size() << " languages, first "
                                   << (missing.empty() ? "" : missing.front());
    }
  }
}

TEST(ShippedStrings, EveryEntryOfTheTablesHasAllTenLanguages) {
  for (const char* name : {"Interface_strings", "Info_strings", "Name_strings"}) {
    const nlohmann::json table = ReadJson(kContent / "strings" / (std::string(name) + ".json"));
    ASSERT_TRUE(table.is_object()) << name;
    for (const auto& [key, entry] : table.items()) {
      const std::vector<std::string> missing = Missing(table, key);
      EXPECT_TRUE(missing.empty()) << name << " \"" << key << "\" lacks " << missing.size() << " languages, first "
                                   << (missing.empty() ? "" : missing.front());
    }
  }
}

TEST(ShippedStrings, EachWorldsTitleNamesWhatLivesThere) {
  struct Title {
    const char* world;
    const char* en;
    const char* fr;
  };
  // The Ice-Age mammals live in dinodeux; dinocinq's dinosaurs in its marsh and plain.
  const Title titles[] = {
      {"dino", "The Dinosaur Valley", "La vallée des dinosaures"},
      {"dinodeux", "The Ice Age", "L'âge de glace"},
      {"dinotrois", "The Great Lake", "Le grand lac"},
      {"dinoquatre", "The Forest", "La forêt"},
      {"dinocinq", "The Great Marsh", "Le grand marais"},
  };
  const nlohmann::json info = ReadJson(kContent / "strings" / "Info_strings.json");
  const nlohmann::json catalogue = ReadJson(kContent / "catalogue" / "world_menu_database.json");
  for (const Title& t : titles) {
    SCOPED_TRACE(t.world);
    std::string key;
    for (const nlohmann::json& menu : catalogue["worldMenus"])
      if (menu.value("gameWorldID", std::string()) == t.world) key = menu.value("title", std::string());
    ASSERT_FALSE(key.empty());
    EXPECT_EQ(info[key].value("en", std::string()), t.en);
    EXPECT_EQ(info[key].value("fr", std::string()), t.fr);
  }
}

// Drops the first character (one UTF-8 code point): the case of a name's first letter differs
// between its written form and the spoken one.
std::string WithoutFirstLetter(const std::string& text) {
  size_t at = 1;
  while (at < text.size() && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80) ++at;
  return text.substr(std::min(at, text.size()));
}

TEST(ShippedStrings, AnAnimalThatStandsAloneIsNamedInTheSingular) {
  const nlohmann::json names = ReadJson(kContent / "strings" / "Name_strings.json");
  std::map<std::string, nlohmann::json> voices;
  for (const std::string& language : kLanguages) voices[language] = ReadJson(kContent / "voices" / (language + ".json"))["lines"];
  int alone = 0;
  for (const auto& entry : fs::directory_iterator(kContent / "targets")) {
    const nlohmann::json database = ReadJson(entry.path());
    for (const nlohmann::json& target : database["dataAsArray"]) {
      const std::string member = target["id"];
      const int pluriel = target.value("pluriel", 1);
      // A name said in the plural belongs to a target showing several animals.
      if (target.value("isNomAuPluriel", false)) {
        EXPECT_GT(pluriel, 1) << member << " is one animal named in the plural";
      }
      if (pluriel != 1) continue;
      ++alone;
      for (const std::string& language : kLanguages) {
        // The spoken name without article is the card's written name, the singular.
        const std::string spoken = voices[language].value(member + "1_noart_" + VoiceCode(language), std::string());
        const std::string written = names[member].value(language, std::string());
        ASSERT_FALSE(spoken.empty() || written.empty()) << member << " " << language;
        EXPECT_EQ(WithoutFirstLetter(spoken), WithoutFirstLetter(written)) << member << " " << language;
      }
    }
  }
  EXPECT_GT(alone, 100);
}

TEST(ShippedStrings, ASingularNameTakesASingularArticle) {
  // The articles of a plural in the languages that say one.
  const std::map<std::string, std::vector<std::string>> plural = {
      {"fr", {"les "}}, {"es", {"los ", "las "}}, {"de", {"die "}}, {"it", {"i ", "gli ", "le "}}, {"pt", {"os ", "as "}}};
  std::map<std::string, nlohmann::json> voices;
  for (const auto& [language, articles] : plural) voices[language] = ReadJson(kContent / "voices" / (language + ".json"))["lines"];
  for (const auto& entry : fs::directory_iterator(kContent / "targets")) {
    const nlohmann::json database = ReadJson(entry.path());
    for (const nlohmann::json& target : database["dataAsArray"]) {
      const std::string member = target["id"];
      const bool isPlural = target.value("isNomAuPluriel", false);
      for (const auto& [language, articles] : plural) {
        const std::string spoken = voices[language].value(member + "1_" + language, std::string());
        bool isPluralArticle = false;
        for (const std::string& article : articles) isPluralArticle |= spoken.rfind(article, 0) == 0;
        EXPECT_EQ(isPluralArticle, isPlural) << member << " " << language << ": \"" << spoken << "\"";
      }
    }
  }
}

}  // namespace
