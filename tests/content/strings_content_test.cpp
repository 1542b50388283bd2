// The written texts: every key of a string table that the code asks for has its text in all ten
// languages, the worlds' titles name what lives in them, and an animal that stands alone is
// named in the singular in every language.

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <regex>
#include <set>
#include <string>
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

CodeKeys KeysInCode() {
  static const std::regex kConstant(R"re(constexpr const char\* k\w*(?:Key|Caption\w*)\s*=\s*"([^"]+)")re");
  static const std::regex kMessage(R"re(SetMessage\("([^"]+)")re");
  static const std::regex kInterface(R"re(\bInterface(?:Text)?\("([^"]+)"\))re");
  static const std::regex kInfo(R"re(\bInfoText\("([^"]+)"\))re");
  static const std::regex kSay(R"re(\bSay\("[^"]*",\s*"([^"]+)"\))re");
  static const std::regex kTips(R"re(_nbTips = (\d+);)re");
  CodeKeys keys;
  for (const char* layer : {"app", "frame", "game", "camera", "collection", "menus", "services", "profiles"}) {
    for (const auto& entry : fs::recursive_directory_iterator(kSources / layer)) {
      const std::string extension = entry.path().extension().string();
      if (extension != ".cpp" && extension != ".h") continue;
      if (entry.path().string().find("/bench/") != std::string::npos) continue;
      const std::string text = plat::ReadWholeFile(entry.path().string()).value_or("");
      for (const std::regex* shape : {&kConstant, &kMessage, &kInterface, &kSay}) {
        for (auto it = std::sregex_iterator(text.begin(), text.end(), *shape); it != std::sregex_iterator(); ++it)
          keys.interface.insert((*it)[1]);
      }
      for (auto it = std::sregex_iterator(text.begin(), text.end(), kInfo); it != std::sregex_iterator(); ++it)
        keys.info.insert((*it)[1]);
      // The loading screen's tips, "Tips" + 1 to its count.
      for (auto it = std::sregex_iterator(text.begin(), text.end(), kTips); it != std::sregex_iterator(); ++it)
        for (int k = 1; k <= std::stoi((*it)[1]); ++k) keys.interface.insert("Tips" + std::to_string(k));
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
