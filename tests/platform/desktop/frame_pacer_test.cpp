#include "platform/desktop/frame_pacer.h"

#include <gtest/gtest.h>

namespace plat {
namespace {

TEST(FramePacerTest, PeriodFromSyncCountTargetRateAndRefresh) {
  struct Case {
    int vSync, target, refresh;
    double period;
  };
  const Case cases[] = {
      {1, -1, 60, 1.0 / 60},   // the engine's start-up values: every refresh
      {2, -1, 60, 2.0 / 60},   // every second refresh
      {1, 30, 60, 1.0 / 30},   // a 30 fps level caps a synced 60 Hz display
      {1, 60, 144, 1.0 / 60},  // and a 60 fps one a 144 Hz display
      {1, 120, 60, 1.0 / 60},  // a cap above the synced rate changes nothing
      {0, 30, 60, 1.0 / 30},   // no sync: the target rate alone
      {0, -1, 60, 0.0},        // neither: unpaced
      {1, -1, 0, 1.0 / 60},    // an unknown refresh rate counts as 60 Hz
  };
  for (const Case& c : cases)
    EXPECT_DOUBLE_EQ(FramePacer::FramePeriod(c.vSync, c.target, c.refresh), c.period)
        << "vsync " << c.vSync << " target " << c.target << " refresh " << c.refresh;
}

TEST(FramePacerTest, FrameTimeIsCappedAndNeverNegative) {
  FramePacer pacer;
  pacer.Restart();
  const double first = pacer.BeginFrame(0.25);
  EXPECT_GE(first, 0.0);
  EXPECT_LE(first, 0.25);
  EXPECT_EQ(pacer.BeginFrame(0.0), 0.0);
}

}  // namespace
}  // namespace plat
