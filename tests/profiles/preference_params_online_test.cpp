// PreferenceParamsOnline: reading the parameters reply by field name; missing fields keep their
// defaults, and a malformed or mistyped reply is refused whole.

#include "profiles/preference_params_online.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/runtime/log.h"

namespace {

// Feeds literal replies to PreferenceParamsOnline::FromJson and compares the fields that result.
// One test reads a partial reply into a fresh object; the other starts from Sample(), whose values
// differ from the defaults, and expects each bad reply to leave it equal to a new Sample(). With
// default values instead, an object that had been reset could pass for one left alone.
PreferenceParamsOnline Sample() {
  PreferenceParamsOnline params;
  params.idNews = 7;
  params.isGameDinoAvailable = 1;
  ZubAdsParamsOnLine ad;
  ad.adsID = 42;
  params.zubAds = {ad};
  return params;
}

TEST(PreferenceParamsOnlineTest, FieldsAreReadByNameAndMissingOnesKeepTheirDefaults) {
  PreferenceParamsOnline params;
  ASSERT_TRUE(PreferenceParamsOnline::FromJson(R"({
      "idNews": 3, "isGameAnimalAvailable": 1, "isGamePetAvailable": 2, "somethingNew": "ignored",
      "zubAds": [{"adsType": 1, "adsUrl": "http://a/v.mp4", "adsClickUrl": "http://a/store", "adsID": 5,
                  "adsPosInQueue": 4, "adsBackgroundColor": "1,2,3", "adsCloseTimer": 12},
                 {"adsID": 6}]})",
                                               params));
  EXPECT_EQ(params.idNews, 3);
  EXPECT_EQ(params.isGameAnimalAvailable, 1);
  // Absent from the reply, so it keeps its default of 0, while the unknown "somethingNew" is
  // skipped without failing the read.
  EXPECT_EQ(params.isGameDinoAvailable, 0);
  EXPECT_EQ(params.isGameConteAvailable, 0);
  EXPECT_EQ(params.isGamePetAvailable, 2);
  ASSERT_EQ(params.zubAds.size(), 2u);
  const ZubAdsParamsOnLine& video = params.zubAds[0];
  EXPECT_EQ(video.adsType, ZubAdsParamsOnLineType::Video);
  EXPECT_EQ(video.adsUrl, "http://a/v.mp4");
  EXPECT_EQ(video.adsClickUrl, "http://a/store");
  EXPECT_EQ(video.adsID, 5);
  EXPECT_EQ(video.adsPosInQueue, 4);
  EXPECT_EQ(video.adsBackgroundColor, "1,2,3");
  EXPECT_EQ(video.adsCloseTimer, 12);
  ZubAdsParamsOnLine defaults;
  defaults.adsID = 6;
  EXPECT_EQ(params.zubAds[1], defaults);  // HTML, no addresses, -1, "0,0,0", 30 s
}

TEST(PreferenceParamsOnlineTest, UnreadableRepliesChangeNothingAndSayWhy) {
  struct Case {
    const char* text;
    const char* logged;
  };
  // Several replies hold a valid idNews of 3 ahead of the fault. A reader that stored fields as it
  // went would leave 3 where Sample() has 7, so these cases prove that nothing is applied until
  // the whole reply has been accepted.
  const std::vector<Case> cases = {
      {R"({"idNews": 3, "zubAds": [{"adsID": )", "online parameters"},
      {"", "online parameters"},
      {R"([1, 2])", "online parameters"},
      {R"({"idNews": "3"})", "\"idNews\" should be an integer"},
      {R"({"idNews": 3, "isGameDinoAvailable": true})", "isGameDinoAvailable"},
      {R"({"idNews": 3, "zubAds": {"adsID": 1}})", "\"zubAds\" should be a list"},
      {R"({"idNews": 3, "zubAds": [{"adsID": 1}, 5]})", "zubAds[1]"},
      {R"({"idNews": 3, "zubAds": [{"adsID": "1"}]})", "adsID"},
      {R"({"idNews": 3, "zubAds": [{"adsType": 7}]})", "unknown ad type 7"},
      {R"({"idNews": 99999999999})", "out of range"},
  };
  for (const Case& c : cases) {
    plat::LogCapture log;
    PreferenceParamsOnline params = Sample();
    EXPECT_FALSE(PreferenceParamsOnline::FromJson(c.text, params)) << c.text;
    EXPECT_EQ(params, Sample()) << c.text;
    // The logged text must point to the fault, by field name or by list position such as
    // zubAds[1].
    EXPECT_TRUE(log.Contains(c.logged)) << c.text;
  }
}

}  // namespace
