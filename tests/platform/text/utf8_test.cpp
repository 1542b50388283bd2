/*
 * Decodes UTF-8 into code points and encodes it back. Malformed input still yields text, with
 * U+FFFD in place of the bad bytes, while the return value reports the failure.
 */
#include "platform/text/utf8.h"

#include <gtest/gtest.h>

namespace {

TEST(Utf8Test, DecodesAndReplacesMalformedSequences) {
  struct Case {
    const char* name;
    std::string bytes;
    std::u32string expected;
    bool ok;
  };
  // A bad sequence collapses to a single replacement even when it spans several bytes, and
  // decoding resumes at the next good byte: E2 followed by "(" keeps the "(".
  const Case cases[] = {
      {"ascii", "abc", U"abc", true},
      {"two, three and four bytes", "\xC3\xA9\xE2\x82\xAC\xF0\x9F\xA6\x96", U"\u00E9\u20AC\U0001F996", true},
      {"stray continuation", "a\x80z", U"a\uFFFDz", false},
      {"truncated at the end", "a\xE2\x82", U"a\uFFFD", false},
      {"truncated before ascii", "\xE2(", U"\uFFFD(", false},
      {"overlong slash", "\xC0\xAF", U"\uFFFD", false},
      {"surrogate", "\xED\xA0\x80", U"\uFFFD", false},
      {"beyond U+10FFFF", "\xF4\x90\x80\x80", U"\uFFFD", false},
      {"invalid lead", "\xFF" "b", U"\uFFFDb", false},
  };
  for (const Case& c : cases) {
    std::u32string out;
    EXPECT_EQ(plat::Utf8::Decode(c.bytes, out), c.ok) << c.name;
    EXPECT_EQ(out, c.expected) << c.name;
  }
}

TEST(Utf8Test, EncodeRoundTrips) {
  const std::u32string text = U"Tyrannosaure \u00E9\u00E8 \u4E2D \U0001F996";
  std::u32string back;
  ASSERT_TRUE(plat::Utf8::Decode(plat::Utf8::Encode(text), back));
  EXPECT_EQ(back, text);
}

}  // namespace
