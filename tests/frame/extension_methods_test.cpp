/*
 * Checks the list and array forms of Shuffle by how many random numbers they draw and from which
 * ranges, as well as by the resulting order. The generator is shared, so each test seeds it first;
 * seeding also sets the draw count back to zero.
 */
#include <gtest/gtest.h>

#include "frame/extension_methods.h"
#include "platform/runtime/random.h"

using plat::Random;

TEST(Shuffle, ShortListsDrawNothingAOneElementArrayDrawsOnce) {
  Random::InitState(1);
  std::vector<int> empty, one{7};
  ExtensionMethods::Shuffle(empty);
  ExtensionMethods::Shuffle(one);
  EXPECT_EQ(Random::DrawCount(), 0u);
  EXPECT_EQ(one, std::vector<int>{7});
  std::array<int, 1> array{5};
  ExtensionMethods::Shuffle(array);
  EXPECT_EQ(Random::DrawCount(), 1u);
  EXPECT_EQ(array[0], 5);
}

TEST(Shuffle, ListAndArrayFollowTheirOwnDrawPatterns) {
  const std::vector<int> start{0, 1, 2, 3, 4};
  // Replays the draws with the same seed to compute the expected orders by hand.
  Random::InitState(99);
  std::vector<int> expectedList = start;
  // The list draws from the places not yet settled, i to 4, and skips the last one, so n elements
  // cost n - 1 draws.
  for (int i = 0; i < 4; ++i) std::swap(expectedList[i], expectedList[Random::Range(i, 5)]);
  Random::InitState(99);
  std::vector<int> list = start;
  ExtensionMethods::Shuffle(list);
  EXPECT_EQ(list, expectedList);
  EXPECT_EQ(Random::DrawCount(), 4u);

  Random::InitState(99);
  std::array<int, 5> expectedArray{0, 1, 2, 3, 4};
  // The array draws from all five places at every step, so n elements cost n draws.
  for (int i = 0; i < 5; ++i) std::swap(expectedArray[Random::Range(0, 5)], expectedArray[i]);
  Random::InitState(99);
  std::array<int, 5> array{0, 1, 2, 3, 4};
  ExtensionMethods::Shuffle(array);
  EXPECT_EQ(array, expectedArray);
  EXPECT_EQ(Random::DrawCount(), 5u);
}

TEST(Shuffle, KeepsEveryElement) {
  Random::InitState(5);
  std::vector<std::string> words{"a", "b", "c", "d", "e", "f"};
  ExtensionMethods::Shuffle(words);
  std::sort(words.begin(), words.end());
  EXPECT_EQ(words, (std::vector<std::string>{"a", "b", "c", "d", "e", "f"}));
}
