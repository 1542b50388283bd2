/*
 * Checks the name lookup of an animation list: it gives the index of the first exact match, and -1
 * when nothing matches.
 */
#include "common/anim_definition.h"

#include <gtest/gtest.h>

namespace {

TEST(AnimDefinitionTest, FindsTheFirstAnimationWithExactlyThatName) {
  AnimDefinition definition;
  // "parle" is added twice, at indexes 1 and 3, so the duplicate must resolve to 1.
  for (const char* name : {"normal", "parle", "tourne", "parle"}) {
    AnimDefinitionAnimation animation;
    animation.actionName = name;
    definition.animations.push_back(animation);
  }
  EXPECT_EQ(definition.FindAnimationIndex("normal"), 0);
  EXPECT_EQ(definition.FindAnimationIndex("parle"), 1);
  EXPECT_EQ(definition.FindAnimationIndex("tourne"), 2);
  EXPECT_EQ(definition.FindAnimationIndex("Parle"), -1);
  EXPECT_EQ(definition.FindAnimationIndex("parle "), -1);
  EXPECT_EQ(definition.FindAnimationIndex(""), -1);
}

}  // namespace
