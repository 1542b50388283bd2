/*
 * Checks form escaping of single texts and the joining of whole field lists.
 */
#include "platform/net/form_encoding.h"

#include <gtest/gtest.h>

namespace {

TEST(FormEscapeTest, EscapesEverythingButUnreservedCharacters) {
  struct Case {
    std::string text;
    std::string escaped;
  };
  // Escaping works on bytes, so the two UTF-8 bytes of é give two escapes. The explicit length 3
  // keeps the zero byte, where a plain literal would end.
  const std::vector<Case> cases = {
      {"abcXYZ019-._~", "abcXYZ019-._~"},
      {"a b", "a+b"},
      {"a+b", "a%2Bb"},  // a literal plus must not read back as a space
      {"k=v&x", "k%3Dv%26x"},
      {"world[0]", "world%5B0%5D"},
      {"é", "%C3%A9"},
      {"%", "%25"},
      {"/?#", "%2F%3F%23"},
      {std::string("a\0b", 3), "a%00b"},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(plat::FormEscape(c.text), c.escaped) << c.text;
}

TEST(FormEncodeTest, KeepsFieldOrderAndEmptyValues) {
  const plat::FormFields fields = {{"world[0]", "dino"}, {"userid", "a b"}, {"empty", ""}, {"a", "1"}};
  EXPECT_EQ(plat::FormEncode(fields), "world%5B0%5D=dino&userid=a+b&empty=&a=1");
  EXPECT_EQ(plat::FormEncode({}), "");
}

}  // namespace
