#include "platform/text/rich_text.h"

#include <gtest/gtest.h>

#include "platform/runtime/log.h"

namespace {

using plat::LinkRun;
using plat::RichText;

TEST(RichTextTest, LinkTagsBecomeRuns) {
  struct Case {
    const char* source;
    std::u32string text;
    std::vector<LinkRun> links;
  };
  const Case cases[] = {
      {"plain", U"plain", {}},
      {"Go <link=\"site\">here</link>!", U"Go here!", {{"site", 3, 4}}},
      {"<link=bare>a</link><link='q'>bc</link>", U"abc", {{"bare", 0, 1}, {"q", 1, 2}}},
      // A new link closes the open one.
      {"<link=a>x<link=b>y</link>", U"xy", {{"a", 0, 1}, {"b", 1, 1}}},
      // A stray closing tag is dropped; other tags are shown as written.
      {"</link><b>bold</b>", U"<b>bold</b>", {}},
      // An empty id is kept: the caller's own address is then used.
      {"<link=\"\">x</link>", U"x", {{"", 0, 1}}},
      {"<link=\"\u00e9t\u00e9\">\u00e9</link>", U"\u00E9", {{"\u00e9t\u00e9", 0, 1}}},
  };
  for (const Case& c : cases) {
    const RichText rich = RichText::Parse(c.source);
    EXPECT_EQ(rich.text, c.text) << c.source;
    EXPECT_EQ(rich.links, c.links) << c.source;
  }
}

TEST(RichTextTest, MalformedTagsAreLoggedAndKept) {
  {
    plat::LogCapture log;
    const RichText rich = RichText::Parse("see <link=\"x\">this");
    EXPECT_EQ(rich.text, U"see this");
    EXPECT_EQ(rich.links, (std::vector<LinkRun>{{"x", 4, 4}}));
    EXPECT_TRUE(log.Contains("has no </link>"));
  }
  {
    plat::LogCapture log;
    const RichText rich = RichText::Parse("a <link=\"x\" b");
    EXPECT_EQ(rich.text, U"a <link=\"x\" b");
    EXPECT_TRUE(rich.links.empty());
    EXPECT_TRUE(log.Contains("unterminated"));
  }
}

}  // namespace
