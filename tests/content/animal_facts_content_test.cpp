// The animals' spoken facts: each card says three facts (its size against a thing a child knows,
// its own feature with what it ate, where and when it lived), in every instruction language; the
// animal table's "facts" agree with the animal's size and with the diet of its fact sheet; and no
// fact sentence is said of two animals unless it is the same fact (the same size, or the same
// place and time).

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/runtime/file_util.h"

namespace {

namespace fs = std::filesystem;

const fs::path kContent = SAFARI_CONTENT_DIR;
const std::vector<std::string> kLanguages = {"en", "fr", "es", "de", "it", "pt", "ru", "zh-Hans", "ja", "ko"};

nlohmann::json ReadJson(const fs::path& path) {
  return nlohmann::json::parse(plat::ReadWholeFile(path.string()).value_or(""), nullptr, false);
}

// The length in metres of each thing an animal is measured against.
const std::map<std::string, double> kThings = {{"banana", 0.2}, {"cat", 0.5},          {"dog", 1.0}, {"grownup", 1.7},
                                               {"bed", 2.0},    {"car", 4.0},          {"elephant", 6.5},
                                               {"fire_engine", 9.0}, {"bus", 12.0},    {"two_buses", 24.0}};
// The diet of the fact sheets each food belongs to (none: only for a sheet that does not say).
const std::map<std::string, std::optional<std::string>> kFoods = {
    {"treetops", "plants"},       {"ferns", "plants"},           {"tough_plants", "plants"},
    {"leaves_twigs", "plants"},   {"seeds_nuts", "plants"},      {"leaves_fruit_seeds", "plants"},
    {"grass", "plants"},          {"leaves_bushes", "plants"},   {"pulled_branches", "plants"},
    {"fruit_leaves", "plants"},   {"water_plants", "plants"},    {"rotting_plants", "plants"},
    {"roots", "plants"},          {"big_dinosaurs", "meat"},     {"dinosaurs", "meat"},
    {"small_animals", "meat"},    {"ground_animals", "meat"},    {"chased_animals", "meat"},
    {"big_mammals", "meat"},      {"other_animals", "meat"},     {"amphibians", "meat"},
    {"pond_animals", "meat"},     {"sea_reptiles", "meat"},      {"whales", "meat"},
    {"river_fish", "fish"},       {"sea_fish", "fish"},          {"flying_fish", "fish"},
    {"termites", "insects"},      {"flying_insects", "insects"}, {"bugs", "insects"},
    {"shells", "shellfish"},      {"jellyfish", std::nullopt},   {"small_fish", std::nullopt},
    {"plants_small_animals", "omni"}, {"plants_fish", "omni"},   {"roots_meat", "omni"},
    {"meat_berries", "omni"},     {"hunted_gathered", "omni"}};

// Every fact sheet's columns ("<world>_<name>" -> column -> its text), absent where the sheet
// does not say.
using Sheets = std::map<std::string, std::map<std::string, std::optional<std::string>>>;

Sheets ReadSheets() {
  Sheets sheets;
  sqlite3* db = nullptr;
  sqlite3_open(":memory:", &db);
  std::vector<fs::path> files;
  for (const auto& entry : fs::directory_iterator(kContent / "facts"))
    if (entry.path().extension() == ".sql") files.push_back(entry.path());
  std::sort(files.begin(), files.end());
  for (const fs::path& file : files)
    if (sqlite3_exec(db, plat::ReadWholeFile(file.string()).value_or("").c_str(), nullptr, nullptr, nullptr) != SQLITE_OK)
      ADD_FAILURE() << file << ": " << sqlite3_errmsg(db);
  sqlite3_stmt* rows = nullptr;
  if (sqlite3_prepare_v2(db, "SELECT m.name AS world, f.* FROM fiche f JOIN module m ON m.id = f.module_id", -1, &rows,
                         nullptr) == SQLITE_OK)
    while (sqlite3_step(rows) == SQLITE_ROW) {
      std::map<std::string, std::optional<std::string>> columns;
      for (int c = 0; c < sqlite3_column_count(rows); ++c) {
        const auto* text = sqlite3_column_text(rows, c);
        columns[sqlite3_column_name(rows, c)] =
            text ? std::optional<std::string>(reinterpret_cast<const char*>(text)) : std::nullopt;
      }
      sheets[*columns["world"] + "_" + *columns["name"]] = columns;
    }
  sqlite3_finalize(rows);
  sqlite3_close(db);
  return sheets;
}

TEST(AnimalFacts, TheTablesFactsAgreeWithTheAnimalsSizeAndItsSheet) {
  const nlohmann::json table = ReadJson(kContent / "animals" / "animals.json");
  ASSERT_TRUE(table.contains("worlds"));
  const Sheets sheets = ReadSheets();
  std::map<std::string, std::string> features;  // feature -> the animal that has it
  int animals = 0;
  for (const auto& [world, members] : table["worlds"].items())
    for (const auto& [name, record] : members.items()) {
      const std::string member = world + "_" + name;
      SCOPED_TRACE(member);
      ++animals;
      ASSERT_TRUE(record.contains("facts") && record["facts"].is_object());
      const nlohmann::json& facts = record["facts"];
      const std::string size = facts.value("size", ""), feature = facts.value("feature", ""), food = facts.value("food", "");
      EXPECT_FALSE(facts.value("where", "").empty());
      // As long as the thing: the length the card says (in whole metres from 2 m up, as a
      // child hears it) between 0.7 and 1.45 times the thing's.
      ASSERT_TRUE(kThings.count(size)) << size;
      const double length = record["length_m"].get<double>();
      const double said = length >= 2 ? std::floor(length + 0.5) : length;
      const double ratio = said / kThings.at(size);
      EXPECT_TRUE(ratio >= 0.7 && ratio <= 1.45) << length << " m against a " << size;
      // What it ate is of the diet its sheet gives.
      ASSERT_TRUE(kFoods.count(food)) << food;
      ASSERT_TRUE(sheets.count(member)) << "no fact sheet";
      if (const auto& diet = sheets.at(member).at("diet")) {
        EXPECT_EQ(kFoods.at(food), diet) << food;
      }
      // Its feature is its own.
      ASSERT_FALSE(feature.empty());
      EXPECT_TRUE(features.emplace(feature, member).second) << feature << " is also " << features[feature] << "'s";
    }
  EXPECT_EQ(animals, 120);
}

TEST(AnimalFacts, EveryCardSaysThreeFactsOfItsOwnInEveryLanguage) {
  const nlohmann::json table = ReadJson(kContent / "animals" / "animals.json");
  std::vector<std::string> members;
  for (const auto& entry : fs::directory_iterator(kContent / "targets")) {
    const nlohmann::json targets = ReadJson(entry.path());
    for (const nlohmann::json& target : targets["dataAsArray"]) {
      const std::string id = target.value("id", "");
      EXPECT_EQ(target.value("nbInfos", 0), 3) << id;
      members.push_back(id);
    }
  }
  ASSERT_EQ(members.size(), 120u);
  auto fact = [&](const std::string& member, const char* key) {
    const std::string world = member.substr(0, member.find('_'));
    return table["worlds"][world][member.substr(world.size() + 1)]["facts"].value(key, std::string());
  };
  for (const std::string& language : kLanguages) {
    SCOPED_TRACE(language);
    const std::string code = language == "zh-Hans" ? "cmn" : language;
    const nlohmann::json lines = ReadJson(kContent / "voices" / (language + ".json"))["lines"];
    ASSERT_TRUE(lines.is_object());
    // Each text of the k-th fact with the animals that say it.
    std::map<std::string, std::vector<std::string>> said[3];
    for (const std::string& member : members) {
      std::set<std::string> own;
      for (int k = 1; k <= 3; ++k) {
        const std::string key = member + "1_info" + std::to_string(k) + "_" + code;
        const std::string text = lines.value(key, "");
        EXPECT_GE(text.size(), 10u) << key;
        EXPECT_EQ(text.find_first_of("{}[]|"), std::string::npos) << key << ": " << text;
        own.insert(text);
        said[k - 1][text].push_back(member);
      }
      EXPECT_EQ(own.size(), 3u) << member << " says one fact twice";
    }
    // The feature and food: never another animal's.
    for (const auto& [text, who] : said[1]) EXPECT_EQ(who.size(), 1u) << who.front() << " and " << who.back() << ": " << text;
    // The size and the place and time: only when it is the same.
    for (const auto& [text, who] : said[0])
      for (const std::string& other : who) EXPECT_EQ(fact(other, "size"), fact(who.front(), "size")) << text;
    for (const auto& [text, who] : said[2])
      for (const std::string& other : who) EXPECT_EQ(fact(other, "where"), fact(who.front(), "where")) << text;
  }
}

TEST(AnimalFacts, WhatACardSaysAnAnimalHadItsSheetDoesNotDeny) {
  // The words of the English feature line and the sheet's column they speak of: a line that
  // says the animal had it meets no 0 on its sheet, one that says it had none ("no horns") no 1.
  const std::vector<std::pair<std::string, std::string>> words = {
      {"horn", "horns"},   {"sail on its back", "sail"}, {"feather", "feathers"}, {"beak", "beak"},
      {"fur", "fur"},      {"woolly", "fur"},            {"tusk", "tusks"},       {"crest", "crest"},
      {"frill", "frill"},  {"armour", "armour"},         {"long neck", "long_neck"}, {"swam", "water"},
      {"flying", "flies"}, {"sea turtle", "water"}};
  const Sheets sheets = ReadSheets();
  const nlohmann::json lines = ReadJson(kContent / "voices" / "en.json")["lines"];
  ASSERT_EQ(sheets.size(), 120u);
  for (const auto& [member, sheet] : sheets) {
    SCOPED_TRACE(member);
    std::string feature = lines.value(member + "1_info2_en", "");
    feature = feature.substr(0, feature.find(". "));  // the feature, before what it ate
    std::transform(feature.begin(), feature.end(), feature.begin(), [](unsigned char c) { return std::tolower(c); });
    for (const auto& [word, column] : words) {
      if (feature.find(word) == std::string::npos) continue;
      const bool denied = feature.find("no " + word) != std::string::npos || feature.find("no big " + word) != std::string::npos;
      EXPECT_NE(sheet.at(column), std::optional<std::string>(denied ? "1" : "0")) << column << ": " << feature;
    }
    if (feature.find("not a dinosaur") != std::string::npos) {
      EXPECT_EQ(sheet.at("dinosaur"), std::optional<std::string>("0")) << feature;
    }
  }
}

}  // namespace
