#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "frame/core/extension_methods.h"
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

TEST(Shuffle, ListAndArrayGiveTheOrdersOfTheirDraws) {
  // The seeded source's draws, the fixed input of both shuffles.
  Random::InitState(42);
  std::vector<int> fromI;
  for (int i = 0; i < 4; ++i) fromI.push_back(Random::Range(i, 5));
  Random::InitState(42);
  std::vector<int> fromZero;
  for (int i = 0; i < 5; ++i) fromZero.push_back(Random::Range(0, 5));
  ASSERT_EQ(fromI, (std::vector<int>{2, 3, 4, 4}));
  ASSERT_EQ(fromZero, (std::vector<int>{2, 2, 4, 3, 1}));

  // List: i = 0..3 swaps with j = 2, 3, 4, 4:
  // abcde -> cbade -> cdabe -> cdeba -> cdeab.
  Random::InitState(42);
  std::vector<char> list{'a', 'b', 'c', 'd', 'e'};
  ExtensionMethods::Shuffle(list);
  EXPECT_EQ(list, (std::vector<char>{'c', 'd', 'e', 'a', 'b'}));
  EXPECT_EQ(Random::DrawCount(), 4u);

  // Array: i = 0..4 swaps with j = 2, 2, 4, 3, 1, drawn from the whole array:
  // abcde -> cbade -> cabde -> caedb -> caedb -> cbeda.
  Random::InitState(42);
  std::array<char, 5> array{'a', 'b', 'c', 'd', 'e'};
  ExtensionMethods::Shuffle(array);
  EXPECT_EQ(array, (std::array<char, 5>{'c', 'b', 'e', 'd', 'a'}));
  EXPECT_EQ(Random::DrawCount(), 5u);
}

TEST(Shuffle, KeepsEveryElement) {
  Random::InitState(5);
  std::vector<std::string> words{"a", "b", "c", "d", "e", "f"};
  ExtensionMethods::Shuffle(words);
  std::sort(words.begin(), words.end());
  EXPECT_EQ(words, (std::vector<std::string>{"a", "b", "c", "d", "e", "f"}));
}
