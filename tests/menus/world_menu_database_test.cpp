/*
 * Reads world menu records out of JSON and checks both the values that come out and what is logged
 * on the way. Two tests convert a single entry, and the last one passes a whole catalogue through
 * WorldMenuDatabase::FromJsonText. A LogCapture is alive during the conversions, so a silently
 * accepted value can be told from a rejected one.
 */
#include "menus/world_menu_database.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "common/world_menu_definition.h"
#include "platform/runtime/log.h"

namespace {

using nlohmann::json;

TEST(WorldMenuDatabaseReading, EveryFieldOfAnEntry) {
  plat::LogCapture log;
  const WorldMenuDefinition entry = WorldMenuDefinitionFromJson(json::parse(R"({
    "gameWorldID": "dinodeux", "isDemo": true, "sprite": "worldmenu_dinodeux",
    "strSound": "worldmenu_dinodeux_sfx", "title": "title_dinodeux", "externalGameID": "pet",
    "externalGameNotLocked": true,
    "worlds": ["Worlds/dinodeux/dinodeux_world1", "Worlds/dinodeux/dinodeux_world2"]})"));
  EXPECT_TRUE(log.Lines().empty());
  WorldMenuDefinition expected;
  expected.gameWorldID = GameWorldID::dinodeux;
  expected.isDemo = true;
  expected.sprite = "worldmenu_dinodeux";
  expected.strSound = "worldmenu_dinodeux_sfx";
  expected.title = "title_dinodeux";
  expected.externalGameID = GameID::pet;
  expected.externalGameNotLocked = true;
  expected.worlds = {"Worlds/dinodeux/dinodeux_world1", "Worlds/dinodeux/dinodeux_world2"};
  EXPECT_EQ(entry, expected);
  // An object without fields is a valid entry and leaves the record at its defaults.
  EXPECT_EQ(WorldMenuDefinitionFromJson(json::object()), WorldMenuDefinition{});
}

TEST(WorldMenuDatabaseReading, GameIDByNameOrNumberAndBadValuesKeepTheDefault) {
  struct Case {
    const char* field;
    GameID expected;
    bool logged;
  };
  // Each field is a raw JSON fragment, so quotes inside it make a string and a bare 3 is a number.
  // Names are case-sensitive: "marovek" is read, "Marovek" is logged and leaves None. The number 3
  // gives conte, while 9, a boolean and a fraction are refused.
  const Case cases[] = {
      {R"("marovek")", GameID::marovek, false}, {"3", GameID::conte, false},
      {R"("Marovek")", GameID::None, true},     {"9", GameID::None, true},
      {"true", GameID::None, true},             {"2.5", GameID::None, true},
  };
  for (const Case& c : cases) {
    // A fresh capture for each case keeps the lines of a refused value from counting against the
    // next one.
    plat::LogCapture log;
    const WorldMenuDefinition entry = WorldMenuDefinitionFromJson(
        json::parse(std::string(R"({"externalGameID": )") + c.field + "}"));
    EXPECT_EQ(entry.externalGameID, c.expected) << c.field;
    EXPECT_EQ(!log.Lines().empty(), c.logged) << c.field;
  }
}

TEST(WorldMenuDatabaseReading, ACatalogueKeepsItsOrderAndSkipsWhatIsNotAnEntry) {
  plat::LogCapture log;
  // The bare 7 is dropped without leaving a gap, so the fourth array element becomes
  // worldMenus[2]. An unknown field costs only a log line, and its entry stays.
  const auto database = WorldMenuDatabase::FromJsonText(R"({
    "currentGameID": "dino",
    "worldMenus": [{"gameWorldID": "dino"}, 7, {"gameWorldID": "dinotrois", "isDemo": true},
                   {"externalGameID": "animal", "colour": "red"}]})",
                                                        "test");
  ASSERT_NE(database, nullptr);
  EXPECT_EQ(database->currentGameID, GameID::dino);
  ASSERT_EQ(database->worldMenus.size(), 3u);
  EXPECT_EQ(database->worldMenus[0]->gameWorldID, GameWorldID::dino);
  EXPECT_EQ(database->worldMenus[1]->gameWorldID, GameWorldID::dinotrois);
  EXPECT_EQ(database->worldMenus[2]->externalGameID, GameID::animal);
  EXPECT_EQ(log.Lines().size(), 2u);  // the number, and the unknown field
  EXPECT_TRUE(log.Contains("colour"));

  // Text that is cut off, or whose root is an array, yields no database at all, and the log names
  // the source passed as second argument.
  for (const char* bad : {"", "[1, 2]", "{\"currentGameID\": "}) {
    plat::LogCapture badLog;
    EXPECT_EQ(WorldMenuDatabase::FromJsonText(bad, "bad.json"), nullptr) << bad;
    EXPECT_TRUE(badLog.Contains("bad.json")) << bad;
  }
}

}  // namespace
