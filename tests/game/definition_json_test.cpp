/*
 * Feeds JSON to the readers for targets, slots and worlds, then compares the resulting structs and
 * the captured log. Reading is tolerant: a missing field silently keeps its default, while a bad
 * one keeps its default and logs an error with its path. The readers that take text return an
 * optional, empty when the text is not a JSON object; those that take parsed JSON return a struct
 * even then. Captures are opened before the call they observe, because the log is part of the
 * expected result.
 */
#include "game/definition_json.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "platform/runtime/log.h"

namespace {

using nlohmann::json;

// Each comparison adds 0 or 1, so warnings are left out of the count.
int ErrorCount(const plat::LogCapture& log) {
  int count = 0;
  for (const plat::LogLine& line : log.Lines()) count += line.level == plat::LogLevel::Error;
  return count;
}

// Apart from endFrame, which the second animation sets to 1, the first animation and the target
// use values that differ from the defaults checked elsewhere, so a skipped field shows up.
TEST(DefinitionJsonTest, CibleDefinitionReadsEveryField) {
  const json object = json::parse(R"({
    "frames": ["dino_trex1_01", "dino_trex1_02", "dino_trex1_03"],
    "animations": [
      {"actionName": "normal", "startFrame": 1, "endFrame": 3, "nextAction": ["normal", "crie"],
       "dxdy": [12.5, -3], "ds": 1.5, "delay": 0.08, "isFlip": true, "isCanNotStart": true,
       "sound": "rugit"},
      {"actionName": "crie", "startFrame": 3, "endFrame": 1}
    ],
    "id": "dino_trex", "gameWorldID": "dino", "idVariation": 2, "hasSound": true,
    "hasSoundVariation": true, "listeSoundsAnimVariation": ["rugit"],
    "isSoundSynchroWithAnimation": true, "isSimultaneousSounds": true, "nbInfos": 4,
    "isNomAuPluriel": true, "pluriel": 3, "bobbleAnchorPoint": {"x": 0.5, "y": 0.25},
    "hasBobbleHead": true, "videoID": 7
  })");
  plat::LogCapture log;
  const CibleDefinition d = CibleDefinitionFromJson(object);
  EXPECT_TRUE(log.Lines().empty());

  EXPECT_EQ(d.frames, (std::vector<std::string>{"dino_trex1_01", "dino_trex1_02", "dino_trex1_03"}));
  ASSERT_EQ(d.animations.size(), 2u);
  const AnimDefinitionAnimation& normal = d.animations[0];
  EXPECT_EQ(normal.actionName, "normal");
  EXPECT_EQ(normal.startFrame, 1);
  EXPECT_EQ(normal.endFrame, 3);
  EXPECT_EQ(normal.nextAction, (std::vector<std::string>{"normal", "crie"}));
  EXPECT_EQ(normal.dxdy, (plat::Vector2{12.5f, -3.0f}));
  EXPECT_FLOAT_EQ(normal.ds, 1.5f);
  EXPECT_FLOAT_EQ(normal.delay, 0.08f);
  EXPECT_TRUE(normal.isFlip);
  EXPECT_TRUE(normal.isCanNotStart);
  EXPECT_EQ(normal.sound, "rugit");
  // A start frame after the end frame is kept as written, without a log line or a swap.
  EXPECT_EQ(d.animations[1].startFrame, 3);
  EXPECT_EQ(d.animations[1].endFrame, 1);
  EXPECT_TRUE(d.animations[1].nextAction.empty());

  EXPECT_EQ(d.id, CibleDefinitionID::dino_trex);
  EXPECT_EQ(d.gameWorldID, GameWorldID::dino);
  EXPECT_EQ(d.idVariation, 2);
  EXPECT_TRUE(d.hasSound);
  EXPECT_TRUE(d.hasSoundVariation);
  EXPECT_EQ(d.listeSoundsAnimVariation, (std::vector<std::string>{"rugit"}));
  EXPECT_TRUE(d.isSoundSynchroWithAnimation);
  EXPECT_TRUE(d.isSimultaneousSounds);
  EXPECT_EQ(d.nbInfos, 4);
  EXPECT_TRUE(d.isNomAuPluriel);
  EXPECT_EQ(d.pluriel, 3);
  EXPECT_EQ(d.bobbleAnchorPoint, (plat::Vector2{0.5f, 0.25f}));
  EXPECT_TRUE(d.hasBobbleHead);
  EXPECT_EQ(d.videoID, 7);
}

// Absence is not an error: an empty object equals a default-constructed struct and logs nothing.
TEST(DefinitionJsonTest, MissingFieldsKeepTheDefaults) {
  plat::LogCapture log;
  EXPECT_EQ(CibleDefinitionFromJson(json::object()), CibleDefinition{});
  EXPECT_EQ(WorldControllerDataFromJson(json::object()), WorldControllerData{});
  EXPECT_EQ(CiblePositionFromJson(json::object()), CiblePosition{});
  EXPECT_TRUE(log.Lines().empty());

  // An id may be given as a number as well as by name; 1007 is dino_trex. The braces build a JSON
  // object because each inner pair starts with a string.
  const CibleDefinition partial = CibleDefinitionFromJson(json{{"id", 1007}, {"pluriel", 2}});
  EXPECT_EQ(partial.id, CibleDefinitionID::dino_trex);
  EXPECT_EQ(partial.pluriel, 2);
  EXPECT_EQ(partial.idVariation, 1);
  EXPECT_EQ(partial.nbInfos, 1);
}

// Each bad field must log exactly one error and leave the whole struct at its defaults. Nothing is
// converted: "2" is no number, 1 is no bool and true is no id. 3000000000 is refused because it
// exceeds the 32-bit maximum of 2147483647. Names are case-sensitive, and an explicit null counts
// as a wrong type, not as a missing field.
TEST(DefinitionJsonTest, WrongTypesAreLoggedAndKeepTheDefault) {
  const struct {
    json fields;
    std::string field;  // named in the log line
  } kCases[] = {
      {{{"idVariation", "2"}}, "CibleDefinition.idVariation"},
      {{{"nbInfos", 1.5}}, "CibleDefinition.nbInfos"},
      {{{"pluriel", 3000000000LL}}, "CibleDefinition.pluriel"},
      {{{"hasSound", 1}}, "CibleDefinition.hasSound"},
      {{{"frames", "dino_trex1_01"}}, "CibleDefinition.frames"},
      {{{"animations", json::object()}}, "CibleDefinition.animations"},
      {{{"bobbleAnchorPoint", {0.5}}}, "CibleDefinition.bobbleAnchorPoint"},
      {{{"bobbleAnchorPoint", {{"x", 1}, {"z", 2}}}}, "CibleDefinition.bobbleAnchorPoint"},
      {{{"id", "dino_Trex"}}, "CibleDefinition.id"},
      {{{"id", 1024}}, "CibleDefinition.id"},
      {{{"id", true}}, "CibleDefinition.id"},
      {{{"gameWorldID", "Dino"}}, "CibleDefinition.gameWorldID"},
      {{{"gameWorldID", 7}}, "CibleDefinition.gameWorldID"},
      {{{"videoID", nullptr}}, "CibleDefinition.videoID"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.fields.dump());
    plat::LogCapture log;
    EXPECT_EQ(CibleDefinitionFromJson(c.fields), CibleDefinition{});
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].level, plat::LogLevel::Error);
    EXPECT_TRUE(log.Contains(c.field)) << log.Lines()[0].text;
  }
}

// Only the value matters, so 3.0 passes as 3, whereas 1.5 is refused as nbInfos.
TEST(DefinitionJsonTest, WholeNumbersWrittenAsDecimalsAreAccepted) {
  plat::LogCapture log;
  const CibleDefinition d = CibleDefinitionFromJson(json{{"nbInfos", 3.0}, {"id", 1007.0}});
  EXPECT_EQ(d.nbInfos, 3);
  EXPECT_EQ(d.id, CibleDefinitionID::dino_trex);
  EXPECT_TRUE(log.Lines().empty());
}

// An element of the wrong type is dropped, but an object with one bad field stays and only that
// field falls back to its default.
TEST(DefinitionJsonTest, BadListElementsAreLeftOutAndTheRestKept) {
  plat::LogCapture log;
  const CibleDefinition d = CibleDefinitionFromJson(json::parse(R"({
    "listeSoundsAnimVariation": ["rugit", 3, "mange"],
    "animations": [{"actionName": "normal"}, "crie", {"actionName": "crie", "endFrame": "4"}]
  })"));
  EXPECT_EQ(d.listeSoundsAnimVariation, (std::vector<std::string>{"rugit", "mange"}));
  ASSERT_EQ(d.animations.size(), 2u);
  EXPECT_EQ(d.animations[1].actionName, "crie");
  // "4" is text, so the default 1 remains.
  EXPECT_EQ(d.animations[1].endFrame, 1);
  EXPECT_EQ(ErrorCount(log), 3);
  EXPECT_TRUE(log.Contains("CibleDefinition.listeSoundsAnimVariation[1]"));
  EXPECT_TRUE(log.Contains("CibleDefinition.animations[1]"));
  // Paths count positions in the JSON, not in the result: this animation is number 2 in the source
  // but ends up at index 1 because "crie" was dropped.
  EXPECT_TRUE(log.Contains("CibleDefinition.animations[2].endFrame"));
}

// A misspelt key gives a warning rather than an error. The field it was meant for keeps its
// default, 1.
TEST(DefinitionJsonTest, UnknownFieldsAreRemarkedAndIgnored) {
  plat::LogCapture log;
  const CibleDefinition d = CibleDefinitionFromJson(json{{"idVariaton", 2}, {"nbInfos", 2}});
  EXPECT_EQ(d.idVariation, 1);
  EXPECT_EQ(d.nbInfos, 2);
  const std::vector<plat::LogLine> lines = log.Lines();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].level, plat::LogLevel::Warning);
  EXPECT_EQ(lines[0].text, "Remarque: champ inconnu CibleDefinition.idVariaton ignoré");
}

TEST(DefinitionJsonTest, WorldTemplateReadsZonesSlotsAndColour) {
  const std::optional<WorldControllerData> world = WorldControllerDataFromJsonText(R"({
    "gameWorldID": 100,
    "sonZoneGauche": "volcan", "sonZoneCentre": "", "sonZoneDroite": "lac",
    "musicZoneGauche": "volcan", "musicZoneDroite": "lac",
    "ciblesZoneGauche": [
      {"file": "dino_trex2", "position": [1.5, -2], "scale": 0.8, "rotation": 15, "z": 4,
       "isFlip": true, "groupID": 2, "camID": 1001, "id": 11, "plan": 1}
    ],
    "ciblesZoneCentre": [{"file": "dino_gallimimus"}, {"file": "dino_iguanodon"}],
    "cameramenZoneAll": [{"file": "cameraman", "id": 1000}],
    "backgroundColor": [0.2, 0.4, 0.6],
    "scaleFactor": 1.5
  })");
  // The checks below dereference the optional, so the test must stop here if it is empty.
  ASSERT_TRUE(world.has_value());
  EXPECT_EQ(world->gameWorldID, GameWorldID::dino);
  EXPECT_EQ(world->sonZoneGauche, "volcan");
  EXPECT_EQ(world->sonZoneDroite, "lac");
  // This field is absent from the text, unlike sonZoneCentre, which is present but empty.
  EXPECT_EQ(world->musicZoneCentre, "");
  EXPECT_EQ(world->musicZoneDroite, "lac");
  ASSERT_EQ(world->ciblesZoneGauche.size(), 1u);
  const CiblePosition& trex = world->ciblesZoneGauche[0];
  EXPECT_EQ(trex.file, "dino_trex2");
  // The slot keeps "dino_trex2" as its file; the digit is dropped only when the id is looked up.
  EXPECT_EQ(trex.GetCibleDefinitionID(), CibleDefinitionID::dino_trex);
  EXPECT_EQ(trex.position, (plat::Vector2{1.5f, -2.0f}));
  EXPECT_FLOAT_EQ(trex.scale, 0.8f);
  EXPECT_FLOAT_EQ(trex.rotation, 15.0f);
  EXPECT_EQ(trex.z, 4);
  EXPECT_TRUE(trex.isFlip);
  EXPECT_EQ(trex.groupID, 2);
  EXPECT_EQ(trex.camID, 1001);
  EXPECT_EQ(trex.id, 11);
  EXPECT_EQ(trex.plan, 1);
  ASSERT_EQ(world->ciblesZoneCentre.size(), 2u);
  EXPECT_EQ(world->ciblesZoneCentre[1].file, "dino_iguanodon");
  EXPECT_TRUE(world->ciblesZoneDroite.empty());
  ASSERT_EQ(world->cameramenZoneAll.size(), 1u);
  EXPECT_EQ(world->cameramenZoneAll[0].id, 1000);
  // Three components are enough for a colour, and alpha then becomes 1.
  EXPECT_EQ(world->backgroundColor, (plat::Color{0.2f, 0.4f, 0.6f, 1.0f}));
  EXPECT_FLOAT_EQ(world->scaleFactor, 1.5f);
}

// Four faults give four errors: a bad z, a slot that is a number, a red of 1.5 and a text scale.
// The slot with the bad z stays with z 0, while the number 12 is left out.
TEST(DefinitionJsonTest, WorldTemplateFaultsNameTheSlot) {
  plat::LogCapture log;
  const WorldControllerData world = WorldControllerDataFromJson(json::parse(R"({
    "ciblesZoneCentre": [{"file": "dino_trex"}, {"file": "dino_gallimimus", "z": "haut"}, 12],
    "backgroundColor": {"r": 1.5, "g": 0, "b": 0},
    "scaleFactor": "grand"
  })"));
  ASSERT_EQ(world.ciblesZoneCentre.size(), 2u);
  EXPECT_EQ(world.ciblesZoneCentre[1].z, 0);
  // One component out of range rejects the whole colour, so green and blue do not become 0 either.
  EXPECT_EQ(world.backgroundColor, (plat::Color{1.0f, 1.0f, 1.0f, 1.0f}));
  EXPECT_FLOAT_EQ(world.scaleFactor, 1.2f);
  EXPECT_EQ(ErrorCount(log), 4);
  EXPECT_TRUE(log.Contains("WorldControllerData.ciblesZoneCentre[1].z"));
  EXPECT_TRUE(log.Contains("WorldControllerData.ciblesZoneCentre[2]"));
  EXPECT_TRUE(log.Contains("WorldControllerData.backgroundColor"));
  EXPECT_TRUE(log.Contains("WorldControllerData.scaleFactor"));
}

// Whole numbers are accepted as components, and a missing alpha reads as 1 while an explicit 0 is
// kept.
TEST(DefinitionJsonTest, ColourAcceptsArraysAndObjects) {
  const struct {
    json colour;
    plat::Color expected;
  } kCases[] = {
      {json::array({0.1, 0.2, 0.3, 0.4}), {0.1f, 0.2f, 0.3f, 0.4f}},
      {json{{"r", 0}, {"g", 1}, {"b", 0.5}}, {0.0f, 1.0f, 0.5f, 1.0f}},
      {json{{"r", 0}, {"g", 1}, {"b", 0.5}, {"a", 0}}, {0.0f, 1.0f, 0.5f, 0.0f}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.colour.dump());
    plat::LogCapture log;
    EXPECT_EQ(WorldControllerDataFromJson(json{{"backgroundColor", c.colour}}).backgroundColor,
              c.expected);
    EXPECT_TRUE(log.Lines().empty());
  }
}

// Truncated and empty text count as unreadable. Text that parses to something other than an object
// gets a different message, which names the type found.
TEST(DefinitionJsonTest, TextThatIsNoObjectGivesNothing) {
  const struct {
    std::string text;
    std::string line;
  } kCases[] = {
      {"{\"id\": \"dino_trex\",", "Erreur: JSON illisible pour CibleDefinition"},
      {"", "Erreur: JSON illisible pour CibleDefinition"},
      {"[1, 2]", "Erreur: JSON de CibleDefinition : un objet attendu, array trouvé"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.text);
    plat::LogCapture log;
    EXPECT_FALSE(CibleDefinitionFromJsonText(c.text).has_value());
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].text, c.line);
  }
  plat::LogCapture log;
  // "null" is valid JSON, so this is refused for its type and not as a parse error.
  EXPECT_FALSE(WorldControllerDataFromJsonText("null").has_value());
  EXPECT_TRUE(log.Contains("WorldControllerData"));
}

// Given an already parsed array, the reader still returns a usable default struct, with one error
// to tell it from an empty object.
TEST(DefinitionJsonTest, ObjectReaderGivesDefaultsForANonObject) {
  plat::LogCapture log;
  EXPECT_EQ(CibleDefinitionFromJson(json::array({1, 2})), CibleDefinition{});
  EXPECT_EQ(ErrorCount(log), 1);
  EXPECT_TRUE(log.Contains("CibleDefinition n'est pas un objet JSON"));
}

}  // namespace
