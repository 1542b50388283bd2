// The news badge: hidden for the scene when the last news seen is the current one, else shown
// and checked again every 10 s, so that it goes at most 10 s after the news page was seen.

#include "menus/pastille_info_news.h"

#include <gtest/gtest.h>

#include "platform/runtime/object.h"
#include "profiles/preferences_manager_base.h"
#include "tests/profiles/preferences_testing.h"

namespace {

class PastilleInfoNewsTest : public prefstest::PreferencesTest {
 protected:
  void SetUp() override {
    PreferencesTest::SetUp();
    _rt = std::make_unique<plat::Runtime>();
  }
  PastilleInfoNews* Badge() {
    badge = plat::Object::Create("PastilleInfoNews");
    return badge->AddComponent<PastilleInfoNews>();
  }
  plat::Object* badge = nullptr;
};

TEST_F(PastilleInfoNewsTest, ShowsUntilTheNewsIsSeenAndGoesAtTheNextCheck) {
  struct Case {
    int idNews;
    int lastSeen;
    bool shown;
  };
  for (const Case& c : {Case{0, 0, false}, Case{3, 3, false}, Case{3, 2, true}, Case{1, 0, true}}) {
    PreferencesManagerBase::SetIdNews(c.idNews);
    PreferencesManagerBase::SetLastIdNews(c.lastSeen);
    PastilleInfoNews* news = Badge();
    Rt().StepFrames(1);
    EXPECT_EQ(badge->ActiveSelf(), c.shown) << c.idNews << " / " << c.lastSeen;
    EXPECT_EQ(news->_isOn, c.shown);
    plat::Object::Destroy(badge);
    Rt().StepFrames(1);
  }

  PreferencesManagerBase::SetIdNews(5);
  PreferencesManagerBase::SetLastIdNews(4);
  Badge();
  Rt().StepFrames(60 * 4);  // 4 s: the news page is opened and stores the id it showed
  PreferencesManagerBase::SetLastIdNews(5);
  Rt().StepFrames(60 * 6 - 2);  // just before the check at 10 s
  EXPECT_TRUE(badge->ActiveSelf());
  Rt().StepFrames(3);
  EXPECT_FALSE(badge->ActiveSelf());
}

}  // namespace
