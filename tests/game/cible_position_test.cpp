/*
 * Checks how a slot's file name leads to a target id. The name first loses at most one trailing
 * digit, and the resulting reference is then matched exactly against the id names. A match is
 * silent; a failed one gives None and logs a single error.
 */
#include "game/cible_position.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/runtime/log.h"

namespace {

CiblePosition Slot(std::string file) {
  CiblePosition slot;
  slot.file = std::move(file);
  return slot;
}

// "dino_trex12" loses only the 2, "dino_trex2b" keeps its digit because a letter follows, and "7"
// becomes empty.
TEST(CiblePositionTest, ReferenceDropsOneTrailingDigitAtMost) {
  const struct {
    std::string file;
    std::string reference;
  } kCases[] = {
      {"dino_trex", "dino_trex"},
      {"dino_trex2", "dino_trex"},
      {"dino_trex0", "dino_trex"},
      {"dino_trex12", "dino_trex1"},
      {"dino_trex2b", "dino_trex2b"},
      {"7", ""},
      {"", ""},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.file);
    EXPECT_EQ(Slot(c.file).GetReference(), c.reference);
  }
}

TEST(CiblePositionTest, TrexWithOrWithoutVariationDigitIs1007) {
  plat::LogCapture log;
  for (const char* file : {"dino_trex", "dino_trex2"}) {
    SCOPED_TRACE(file);
    const CiblePosition slot = Slot(file);
    EXPECT_EQ(slot.GetReference(), "dino_trex");
    EXPECT_EQ(slot.GetCibleDefinitionID(), CibleDefinitionID::dino_trex);
    EXPECT_EQ(static_cast<int32_t>(slot.GetCibleDefinitionID()), 1007);
  }
  EXPECT_TRUE(log.Lines().empty());
}

// "dino_trex12" fails because its reference still ends in 1, and "Dino_trex2" because case counts.
TEST(CiblePositionTest, UnknownReferenceLogsAndGivesNone) {
  const struct {
    std::string file;
    std::string line;
  } kCases[] = {
      {"dino_trex12", "Attention: impossible de transformer dino_trex1en CibleDefinitionID !"},
      {"Dino_trex2", "Attention: impossible de transformer Dino_trexen CibleDefinitionID !"},
      {"", "Attention: impossible de transformer en CibleDefinitionID !"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.file);
    // A new capture per round keeps the count of one line separate from earlier rounds.
    plat::LogCapture log;
    EXPECT_EQ(Slot(c.file).GetCibleDefinitionID(), CibleDefinitionID::None);
    const std::vector<plat::LogLine> lines = log.Lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].level, plat::LogLevel::Error);
    EXPECT_EQ(lines[0].text, c.line);
  }
}

}  // namespace
