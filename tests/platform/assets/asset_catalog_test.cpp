/*
 * Covers the asset catalogue from its smallest rule to whole files: matching a key against a
 * pattern, accepting a relative path, then parsing JSON that maps keys to packs and files.
 * Patterns carry the text matched by their star into the file name, and damaged input costs only
 * the entries concerned or, at worst, leaves an empty catalogue with a log line.
 */
#include <gtest/gtest.h>

#include "platform/assets/asset_catalog.h"
#include "platform/runtime/log.h"

using namespace plat;

// The star must take at least one character, so "*_fr" refuses "_fr" and "a*z" refuses "az". The
// text around it has to match to the very end of the key, which rules out "cherche1_fra".
TEST(KeyPatterns, OneStarStandsForOneOrMoreCharacters) {
  struct Case {
    const char* pattern;
    const char* key;
    bool match;
    const char* star;
  };
  const Case cases[] = {
      {"fr", "fr", true, ""},           {"fr", "fra", false, ""},
      {"*_fr", "cherche1_fr", true, "cherche1"}, {"*_fr", "_fr", false, ""},
      {"*_fr", "cherche1_fra", false, ""},        {"dino_*", "dino_video1_mp4", true, "video1_mp4"},
      {"dino_*", "dinodeux_video1_mp4", false, ""}, {"a*z", "abz", true, "b"},
      {"a*z", "az", false, ""},
  };
  for (const Case& c : cases) {
    std::string star;
    EXPECT_EQ(MatchKeyPattern(c.pattern, c.key, &star), c.match) << c.pattern << " / " << c.key;
    // The captured text is compared only after a match; its content after a failed one is not part
    // of the contract tested here.
    if (c.match) {
      EXPECT_EQ(star, c.star) << c.pattern << " / " << c.key;
    }
  }
}

TEST(KeyPatterns, SafeRelativePaths) {
  for (const char* ok : {"a", "videos/dino_video1.mp4", "packs/lang/zh-Hans.pack", "a b/c"})
    EXPECT_TRUE(IsSafeRelativePath(ok)) << ok;
  // Refused are absolute paths, "." and ".." segments, empty segments, a trailing slash,
  // backslashes and colons. Spaces and hyphens are allowed.
  for (const char* bad : {"", "/etc/passwd", "../x", "a/../b", "a//b", "a/", "./a", "a\\b", "a:b"})
    EXPECT_FALSE(IsSafeRelativePath(bad)) << bad;
}

TEST(AssetCatalogFile, FilesPreferExactKeysThenTheLongestPattern) {
  auto catalog = AssetCatalog::Parse(R"({"files": {
      "*_mp4": "videos/*.mp4",
      "dino_*_mp4": "dino/*.mp4",
      "intro_mp4": "intro.bin"}})", "test");
  struct Case {
    const char* key;
    const char* file;
  };
  // Both patterns match "dino_video1_mp4"; the longer one wins, its star takes "video1" and the
  // result is "dino/video1.mp4". "dinodeux_video1_mp4" lacks the "dino_" prefix and falls to the
  // general pattern. A key that matches nothing is its own file name.
  for (Case c : {Case{"intro_mp4", "intro.bin"}, Case{"dino_video1_mp4", "dino/video1.mp4"},
                 Case{"dinodeux_video1_mp4", "videos/dinodeux_video1.mp4"}, Case{"plain.txt", "plain.txt"}})
    EXPECT_EQ(catalog.FileOfKey(c.key).value_or("<none>"), c.file) << c.key;
  // That fallback still has to be a safe relative path, so this key gets no file.
  EXPECT_FALSE(catalog.FileOfKey("../x").has_value());
}

TEST(AssetCatalogFile, BadEntriesAreLoggedAndSkippedTheRestIsKept) {
  LogCapture log;
  auto catalog = AssetCatalog::Parse(R"({
    "packs": {
      "fr":      {"file": "packs/lang/fr.pack", "size": 20, "keys": ["fr", "*_fr", "**", 3],
                  "sha256": "BA7816BF8F01CFEA414140DE5DAE2223B00361A396177A9CB410FF61F20015AD"},
      "shortsha":{"file": "s.pack", "size": 1, "sha256": "ba7816bf", "keys": ["s"]},
      "numsha":  {"file": "m.pack", "size": 1, "sha256": 12, "keys": ["m"]},
      "climber": {"file": "../../etc/passwd", "size": 1, "keys": ["x"]},
      "negative":{"file": "n.pack", "size": -5, "keys": ["n"]},
      "float":   {"file": "f.pack", "size": 1.5, "keys": ["f"]},
      "twin":    {"file": "packs/lang/fr.pack", "size": 20, "keys": ["t"]},
      "nokeys":  {"file": "k.pack", "size": 1}
    },
    "files": {"*_mp4": "videos/fixed.mp4", "a_jpg": "pictures/*.jpg", "ok_jpg": "ok.jpg"},
    "notes": "ignored"})", "test");
  ASSERT_EQ(catalog.Packs().size(), 1u);
  EXPECT_EQ(catalog.Packs()[0].name, "fr");
  // Bad keys are removed one by one, and the pack survives with the valid ones.
  EXPECT_EQ(catalog.Packs()[0].keys, (std::vector<std::string>{"fr", "*_fr"}));
  // The digest is written in upper case in the input and kept in lower case.
  EXPECT_EQ(catalog.Packs()[0].sha256, "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
  EXPECT_EQ(catalog.PacksOfKey("cherche1_fr").size(), 1u);
  // This pack names the same file as "fr", and the first one to claim a file keeps it.
  EXPECT_TRUE(catalog.PacksOfKey("t").empty());
  EXPECT_EQ(catalog.FileOfKey("ok_jpg").value_or(""), "ok.jpg");
  EXPECT_EQ(catalog.FileOfKey("x_mp4").value_or(""), "x_mp4");  // the bad pattern is gone
  // Two bad keys in "fr", seven refused packs and two refused file patterns make eleven.
  EXPECT_GE(log.Count("skipped"), 11);
}

TEST(AssetCatalogFile, MissingOrDamagedFilesGiveAnEmptyCatalogue) {
  LogCapture log;
  EXPECT_TRUE(AssetCatalog::Load("/nonexistent/catalog.json").Packs().empty());
  EXPECT_TRUE(AssetCatalog::Parse("{not json", "broken").Packs().empty());
  EXPECT_TRUE(AssetCatalog::Parse("[1, 2]", "array").Packs().empty());
  EXPECT_EQ(log.Count("Erreur: catalogue d'assets"), 2);
}
