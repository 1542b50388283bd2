/*
 * Maps JSON text onto plain structs through plat::JsonReader and checks good input, absent fields,
 * wrong types, broken text and values the caller refuses. Whole records go through Map, which
 * hands ReadSample to MapOnto; ReadSample passes ReadEntry on for the nested records. A failure is
 * judged from two sides: the target must keep its earlier contents, and a LogCapture, created
 * before the call it watches, must hold the reason.
 */
#include "platform/net/json_reader.h"

#include <gtest/gtest.h>

#include "platform/runtime/log.h"

namespace {

// The defaults "none" and -1 differ from empty and 0, so a field that was skipped can be told from
// one that was read as empty or zero.
struct Entry {
  int id = 0;
  std::string url = "none";
  int position = -1;
  bool operator==(const Entry&) const = default;
};

struct Sample {
  int count = 7;
  long long big = 0;
  bool flag = false;
  std::string name = "default";
  double ratio = 0.5;
  std::vector<int> ids;
  std::vector<std::string> tags;
  std::vector<Entry> entries;
  Entry main;
  // Compares member by member, so the check for an untouched record also covers fields added here
  // later.
  bool operator==(const Sample&) const = default;
};

void ReadEntry(plat::JsonReader& json, Entry& entry) {
  json.Read("id", entry.id);
  json.Read("url", entry.url);
  json.Read("position", entry.position);
}

// The results of the reads are ignored on purpose: after the first failure the later reads do
// nothing, and MapOnto returns the outcome. The order matters to the tests, since "name" is stored
// before "ratio", the lists and "main" are tried.
void ReadSample(plat::JsonReader& json, Sample& sample) {
  json.Read("count", sample.count);
  json.Read("big", sample.big);
  json.Read("flag", sample.flag);
  json.Read("name", sample.name);
  json.Read("ratio", sample.ratio);
  json.ReadList("ids", sample.ids);
  json.ReadList("tags", sample.tags);
  json.ReadList("entries", sample.entries, ReadEntry);
  json.ReadObject("main", sample.main, ReadEntry);
}

bool Map(std::string_view text, Sample& sample) {
  return plat::JsonReader::MapOnto(text, sample, ReadSample, "sample");
}

TEST(JsonReaderTest, ReadsEveryFieldOfAGoodObject) {
  Sample sample;
  // 5000000000 does not fit a 32-bit int, the whole number 2 must be accepted for a double, and
  // the key "unknown" must be passed over without an error.
  ASSERT_TRUE(Map(R"({"count": -3, "big": 5000000000, "flag": true, "name": "t\u00e9", "ratio": 2,
                      "ids": [1, 2], "tags": ["a", ""], "entries": [{"id": 4, "url": "u"}, {}],
                      "main": {"position": 9}, "unknown": [1, {"x": 2}]})",
                  sample));
  EXPECT_EQ(sample.count, -3);
  EXPECT_EQ(sample.big, 5000000000LL);
  EXPECT_TRUE(sample.flag);
  EXPECT_EQ(sample.name, "t\xC3\xA9");
  EXPECT_DOUBLE_EQ(sample.ratio, 2.0);
  EXPECT_EQ(sample.ids, (std::vector<int>{1, 2}));
  EXPECT_EQ(sample.tags, (std::vector<std::string>{"a", ""}));
  // Each list element starts from the record's defaults.
  EXPECT_EQ(sample.entries, (std::vector<Entry>{{4, "u", -1}, {0, "none", -1}}));
  EXPECT_EQ(sample.main, (Entry{0, "none", 9}));
}

TEST(JsonReaderTest, MissingAndNullFieldsKeepTheirValues) {
  Sample sample;
  sample.count = 11;
  sample.ids = {5};
  sample.entries = {{1, "kept", 2}};
  // A null field counts as absent, for a number as for a nested object; inside a list it is an
  // error, as the "tags" case of the next test shows.
  ASSERT_TRUE(Map(R"({"name": "only", "count": null, "main": null})", sample));
  EXPECT_EQ(sample.name, "only");
  EXPECT_EQ(sample.count, 11);
  EXPECT_EQ(sample.ids, (std::vector<int>{5}));
  EXPECT_EQ(sample.entries.size(), 1u);

  Sample empty;
  ASSERT_TRUE(Map("{}", empty));
  EXPECT_EQ(empty, Sample{});
}

TEST(JsonReaderTest, AWrongTypeAnywhereLeavesTheRecordUntouchedAndSaysWhere) {
  struct Case {
    const char* text;
    const char* logged;  // part of the log line naming the field
  };
  // 3000000000 is above the int maximum of 2147483647 and must be refused, not wrapped. List
  // indexes count from zero, so "ids[1]" is the "2". An element of the wrong kind is named by its
  // list, while a bad field inside an element is named after the path sample.entries[1].
  const std::vector<Case> cases = {
      {R"({"name": "changed", "count": "3"})", "\"count\" should be an integer, found string"},
      {R"({"name": "changed", "count": 1.5})", "\"count\""},
      {R"({"name": "changed", "count": 3000000000})", "\"count\" refused: integer out of range"},
      {R"({"name": "changed", "flag": 1})", "\"flag\" should be true or false"},
      {R"({"name": 5})", "\"name\" should be a string, found number"},
      {R"({"name": "changed", "ratio": "x"})", "\"ratio\""},
      {R"({"name": "changed", "ids": [1, "2"]})", "\"ids[1]\""},
      {R"({"name": "changed", "ids": 1})", "\"ids\" should be a list"},
      {R"({"name": "changed", "tags": [null]})", "\"tags[0]\""},
      {R"({"name": "changed", "entries": [{"id": 1}, 3]})", "\"entries[1]\" should be an object"},
      {R"({"name": "changed", "entries": [{"id": 1}, {"url": false}]})", "sample.entries[1]: \"url\""},
      {R"({"name": "changed", "main": {"id": "x"}})", "sample.main: \"id\""},
      {R"({"name": "changed", "main": []})", "\"main\" should be an object"},
  };
  for (const Case& c : cases) {
    plat::LogCapture log;
    Sample sample;
    // Neither the default nor the "changed" of the input, so both a reset and a half-finished
    // write would show.
    sample.name = "before";
    sample.entries = {{1, "kept", 2}};
    const Sample original = sample;
    EXPECT_FALSE(Map(c.text, sample)) << c.text;
    EXPECT_EQ(sample, original) << c.text;
    EXPECT_TRUE(log.Contains(c.logged)) << c.text;
    // A failure inside a nested record must not be logged again by the readers around it.
    EXPECT_EQ(log.Count("JSON sample"), 1) << "one line per failure: " << c.text;
  }
}

TEST(JsonReaderTest, MalformedOrNonObjectTextChangesNothing) {
  struct Case {
    const char* text;
    const char* logged;
  };
  const std::vector<Case> cases = {
      {"", "malformed"},
      {"{", "malformed"},
      {R"({"count": 1,})", "malformed"},
      {R"({"idNews": 3, "zubAds": [{"adsID": )", "malformed"},
      {"not json", "malformed"},
      {"\"\xFF\"", "malformed"},  // not UTF-8
      {"[1, 2]", "not an object"},
      {"42", "not an object"},
      {"null", "not an object"},
  };
  for (const Case& c : cases) {
    plat::LogCapture log;
    Sample sample;
    // Differs from the default 7 and from the 1 in the text with the trailing comma.
    sample.count = 99;
    EXPECT_FALSE(Map(c.text, sample)) << c.text;
    EXPECT_EQ(sample.count, 99) << c.text;
    EXPECT_TRUE(log.Contains(c.logged)) << c.text;
  }
}

TEST(JsonReaderTest, AfterAFailureLaterReadsDoNothing) {
  const nlohmann::json object = nlohmann::json::parse(R"({"a": "x", "b": 2})");
  plat::LogCapture log;
  plat::JsonReader json(object, "probe");
  int a = 0;
  int b = 0;
  // "a" holds a string, so reading it into an int fails; "b" holds a good 2, yet b must stay 0.
  EXPECT_FALSE(json.Read("a", a));
  EXPECT_FALSE(json.Read("b", b));
  EXPECT_EQ(b, 0);
  EXPECT_FALSE(json.Ok());
  EXPECT_EQ(log.Count("JSON probe"), 1);
}

TEST(JsonReaderTest, ACallerCanRejectAValueItRead) {
  struct Colour {
    int kind = 0;
  };
  const auto readColour = [](plat::JsonReader& json, Colour& colour) {
    json.Read("kind", colour.kind);
    if (colour.kind < 0 || colour.kind > 1) json.Reject("kind", "not a known kind");
  };
  plat::LogCapture log;
  Colour colour;
  EXPECT_FALSE(plat::JsonReader::MapOnto(R"({"kind": 5})", colour, readColour, "ad"));
  // The 5 had already been read when Reject was called, and still must not reach the caller's
  // record.
  EXPECT_EQ(colour.kind, 0);
  EXPECT_TRUE(log.Contains("JSON ad: \"kind\" refused: not a known kind"));
  EXPECT_TRUE(plat::JsonReader::MapOnto(R"({"kind": 1})", colour, readColour, "ad"));
  EXPECT_EQ(colour.kind, 1);
}

}  // namespace
