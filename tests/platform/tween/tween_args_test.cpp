/*
 * Builds an argument table from mixed value kinds and reads it back through typed getters, each
 * given a fallback where one is needed.
 */
#include <gtest/gtest.h>

#include "platform/runtime/log.h"
#include "platform/runtime/runtime.h"
#include "platform/tween/tween_args.h"

using namespace plat;

TEST(TweenArgs, KeysIgnoreCaseNumbersBecomeFloatsAndWrongKindsFallBack) {
  Runtime rt;
  Object* o = rt.CreateObject("o");
  TweenArgs args{{"easeType", "linear"}, {"time", 2}, {"delay", 0.5}, {"islocal", true},
                 {"position", Vector3{1, 2, 3}}, {"oncompletetarget", o}};
  EXPECT_EQ(args.String("easetype"), "linear");
  EXPECT_EQ(args.Float("TIME", 0), 2.0f);
  EXPECT_EQ(args.Float("delay", 0), 0.5f);
  EXPECT_TRUE(args.Bool("isLocal", false));
  EXPECT_EQ(args.Vector("position"), (Vector3{1, 2, 3}));
  EXPECT_EQ(args.ObjectArg("oncompletetarget"), o);

  args.Set("Time", 3);  // replaces, does not add
  // Still the six keys given above, because "Time" and "time" are the same key.
  EXPECT_EQ(args.Keys().size(), 6u);
  EXPECT_EQ(args.Float("time", 0), 3.0f);

  LogCapture log;
  EXPECT_EQ(args.Float("easetype", 7), 7.0f);
  EXPECT_EQ(log.Count("\"easetype\" is not a number"), 1);
  // An absent key falls back silently, unlike one of the wrong kind, so the log still holds one
  // line.
  EXPECT_EQ(args.Float("missing", 4), 4.0f);
  EXPECT_EQ(log.Lines().size(), 1u);
}
