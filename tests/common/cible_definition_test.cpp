/*
 * Checks the values a target definition starts with, and that a definition also held through the
 * animation handle type stays one shared record, so a change made through either handle is seen by
 * both.
 */
#include "common/cible_definition.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

TEST(CibleDefinitionTest, NewDefinitionHasTheCodeDefaults) {
  const CibleDefinition definition;
  EXPECT_EQ(definition.idVariation, 1);
  EXPECT_EQ(definition.nbInfos, 1);
  EXPECT_EQ(definition.pluriel, 1);
  EXPECT_TRUE(definition.listeSoundsAnimVariation.empty());
  // The extra parentheses keep the comma inside the braces from splitting the macro's arguments.
  EXPECT_EQ(definition.bobbleAnchorPoint, (plat::Vector2{0.0f, 0.0f}));
  EXPECT_EQ(definition.id, CibleDefinitionID::None);
  EXPECT_EQ(definition.gameWorldID, GameWorldID::None);
  EXPECT_EQ(definition.videoID, 0);
  // The flags are joined with ||, so a single one that starts out true fails the check.
  EXPECT_FALSE(definition.hasSound || definition.hasSoundVariation ||
               definition.isSoundSynchroWithAnimation || definition.isSimultaneousSounds ||
               definition.isNomAuPluriel || definition.hasBobbleHead);
  EXPECT_TRUE(definition.frames.empty());
  EXPECT_TRUE(definition.animations.empty());
}

TEST(CibleDefinitionTest, SpritesSeeFrameCorrectionsThroughTheSharedRecord) {
  const CibleDefinitionRef definition = std::make_shared<CibleDefinition>();
  definition->animations.emplace_back();
  definition->animations[0].endFrame = 9;
  const AnimDefinitionRef asAnimation = definition;  // how a sprite holds it
  // Overwrites the 9 set above; had the conversion copied the record, definition would still hold
  // 9.
  asAnimation->animations[0].endFrame = 4;
  EXPECT_EQ(definition->animations[0].endFrame, 4);
}

}  // namespace
