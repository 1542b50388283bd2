/*
 * Runs real programs through the child process helper and checks what comes back: the output, the
 * exit code, and whether the program started at all.
 */
#include "platform/runtime/child_process.h"

#include <gtest/gtest.h>

using plat::ChildProcess;

TEST(ChildProcessTest, ArgumentsReachTheProgramAsTheyAreWithNoShellInBetween) {
  // A shell would expand the variable, run the substitution and split at the semicolon.
  const auto run = ChildProcess::Run({"printf", "%s|", "a b", "$HOME", "$(echo x);rm -rf /"});
  EXPECT_TRUE(run.IsSuccess());
  // printf reuses its format for each leftover argument, so one bar follows each argument as the
  // program received it.
  EXPECT_EQ(run.output, "a b|$HOME|$(echo x);rm -rf /|");
}

TEST(ChildProcessTest, ExitCodesErrorsAndMissingPrograms) {
  EXPECT_TRUE(ChildProcess::Run({"true"}).IsSuccess());
  const auto failed = ChildProcess::Run({"false"});
  EXPECT_TRUE(failed.isStarted);
  EXPECT_EQ(failed.exitCode, 1);

  const auto quiet = ChildProcess::Run({"ls", "/no/such/folder"});
  EXPECT_NE(quiet.exitCode, 0);
  EXPECT_TRUE(quiet.output.empty());  // standard error not captured
  EXPECT_FALSE(ChildProcess::Run({"ls", "/no/such/folder"}, true).output.empty());

  // isStarted tells a program that cannot be found from one that ran and failed.
  const auto missing = ChildProcess::Run({"no-such-program-here"});
  EXPECT_FALSE(missing.isStarted);
  EXPECT_FALSE(missing.IsSuccess());
  EXPECT_FALSE(ChildProcess::Run({}).isStarted);
  EXPECT_TRUE(ChildProcess::IsOnPath("true"));
  EXPECT_FALSE(ChildProcess::IsOnPath("no-such-program-here"));
}
