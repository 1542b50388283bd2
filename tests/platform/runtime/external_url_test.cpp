// ExternalUrl: addresses handed to the system are logged and recorded in order; an empty one, a
// scheme outside http, https, mailto and the stores', or an address with spaces is refused; the
// desktop opener gets the address as one argument of its own argument vector.

#include "platform/runtime/external_url.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/runtime/log.h"
#include "tests/support/temp_dir.h"

namespace {

TEST(ExternalUrlTest, OpenedAddressesAreLoggedAndRecordedInOrderAnEmptyOneIsRefused) {
  // The list of opened addresses is shared by the whole process, so it is emptied before use.
  plat::ExternalUrl::ClearOpened();
  plat::LogCapture log;
  EXPECT_TRUE(plat::ExternalUrl::Open("market://details?id=com.orvane.brisko2dino"));
  EXPECT_FALSE(plat::ExternalUrl::Open(""));
  EXPECT_TRUE(plat::ExternalUrl::Open("https://www.orvane.com/"));
  EXPECT_EQ(plat::ExternalUrl::Opened(),
            (std::vector<std::string>{"market://details?id=com.orvane.brisko2dino", "https://www.orvane.com/"}));
  EXPECT_TRUE(log.Contains("market://details?id=com.orvane.brisko2dino"));
  EXPECT_TRUE(log.Contains("empty address"));
  plat::ExternalUrl::ClearOpened();
  EXPECT_TRUE(plat::ExternalUrl::Opened().empty());
}

TEST(ExternalUrlTest, OnlyTheAllowedSchemesOpen) {
  struct Case {
    std::string url;
    bool opens;
  };
  // The upper-case HTTPS entry shows that the scheme is matched without regard to case. /tmp/local
  // and -h have no scheme at all, and the last two have an allowed scheme but a space or a line
  // break further on.
  const std::vector<Case> cases = {
      {"http://127.0.0.1:8080/pages/news.html", true},
      {"HTTPS://www.orvane.com/", true},
      {"mailto:support@orvane.com?subject=a%20b", true},
      {"market://details?id=com.orvane.brisko2dino", true},
      {"itms-apps://itunes.apple.com/us/app/id1?mt=8&action=write-review", true},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"intent://x#Intent;end", false},
      {"/tmp/local", false},
      {"-h", false},
      {"https://www.orvane.com/a b", false},
      {"https://www.orvane.com/\n--help", false},
  };
  for (const Case& c : cases) {
    // Cleared for each case, so the count below is exactly 1 for an address that opened and 0 for
    // a refused one.
    plat::ExternalUrl::ClearOpened();
    plat::LogCapture log;
    EXPECT_EQ(plat::ExternalUrl::Open(c.url), c.opens) << c.url;
    EXPECT_EQ(plat::ExternalUrl::Opened().size(), c.opens ? 1u : 0u) << c.url;
    if (!c.opens) {
      EXPECT_TRUE(log.Contains("refusé")) << c.url;
    }
  }
  plat::ExternalUrl::ClearOpened();
}

TEST(ExternalUrlTest, TheDesktopOpenerGetsTheAddressAsOneArgument) {
  // The mailto address goes to xdg-email and the web address to xdg-open; shell characters need no
  // quoting because the address is one element of the vector.
  EXPECT_EQ(plat::ExternalUrl::OpenerArguments("mailto:a@b.c?subject=x"),
            (std::vector<std::string>{"xdg-email", "mailto:a@b.c?subject=x"}));
  EXPECT_EQ(plat::ExternalUrl::OpenerArguments("https://x.y/?a=1&b=$(id);`id`"),
            (std::vector<std::string>{"xdg-open", "https://x.y/?a=1&b=$(id);`id`"}));

  // A stub opener on PATH writes each argument it gets on a line of its own.
  testsupport::TempDir dir;
  const std::filesystem::path out = dir.Path() / "args.txt";
  for (const char* name : {"xdg-open", "xdg-email"}) {
    const std::filesystem::path stub = dir.Path() / name;
    // $0 comes first in the output, so the result also shows which of the two stubs was run.
    testsupport::WriteFile(stub, "#!/bin/sh\nfor a in \"$0\" \"$@\"; do echo \"$a\"; done > \"" + out.string() + "\"\n");
    std::filesystem::permissions(stub, std::filesystem::perms::owner_all);
  }
  // Copied into a string because setenv may invalidate the pointer that getenv returned.
  const std::string savedPath = std::getenv("PATH") ? std::getenv("PATH") : "";
  // The stub folder goes first so that its openers are found before installed ones.
  setenv("PATH", (dir.Str() + ":" + savedPath).c_str(), 1);

  struct Case {
    std::string url;
    std::string expected;
  };
  const std::vector<Case> cases = {
      {"https://x.y/?a=1&b=$(id);`id`", dir.Str() + "/xdg-open\nhttps://x.y/?a=1&b=$(id);`id`\n"},
      {"mailto:s@o.com?subject=a%20b&body=%3Chtml%3E", dir.Str() + "/xdg-email\nmailto:s@o.com?subject=a%20b&body=%3Chtml%3E\n"},
  };
  for (const Case& c : cases) {
    // Removed so that the output of the previous case cannot satisfy this one.
    std::filesystem::remove(out);
    const pid_t pid = plat::ExternalUrl::Spawn(plat::ExternalUrl::OpenerArguments(c.url));
    ASSERT_GT(pid, 0);
    int status = -1;
    // Waiting reaps the child and also makes sure the stub has finished writing before its output
    // is read.
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(testsupport::ReadFile(out), c.expected);
  }
  setenv("PATH", savedPath.c_str(), 1);

  plat::LogCapture log;
  // A program that does not exist is reported by Spawn itself as -1, not by a child that starts
  // and then exits with an error.
  EXPECT_EQ(plat::ExternalUrl::Spawn({"safari-no-such-opener"}), -1);
  EXPECT_TRUE(log.Contains("safari-no-such-opener"));
}

}  // namespace
