// The spoken content: every voice key the game can ask for has a text in every instruction
// language (content/voices/<language>.json), the animals have their written names, the build
// has spoken the texts (a clip decodes, is not silent and is found in place of the manifest's
// tone), and speaking again after no change speaks nothing (tools/voice_gen's cache).

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <map>
#include <set>
#include <sqlite3.h>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/audio/audio_clip_provider.h"
#include "platform/audio/wav_file.h"
#include "platform/runtime/file_util.h"
#include "tests/support/run_program.h"
#include "tests/support/temp_dir.h"


namespace {

namespace fs = std::filesystem;

const fs::path kContent = SAFARI_CONTENT_DIR;
const fs::path kGenerated = SAFARI_GENERATED_DIR;
const std::vector<std::string> kLanguages = {"en", "es", "fr", "de", "pt", "it", "ru", "zh-Hans", "ko", "ja"};
// The quietest a spoken line may be (RMS on the -1..1 scale); the gain step brings lines to 0.1.
constexpr double kRmsFloor = 0.03;

std::string VoiceCode(const std::string& language) { return language == "zh-Hans" ? "cmn" : language; }

nlohmann::json ReadJson(const fs::path& path) {
  return nlohmann::json::parse(plat::ReadWholeFile(path.string()).value_or(""), nullptr, false);
}

// The ids of a table of the built facts database.
std::vector<int> Ids(const std::string& table) {
  std::vector<int> ids;
  sqlite3* db = nullptr;
  if (sqlite3_open_v2((kGenerated / "facts" / "facts.db").c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* statement = nullptr;
    const std::string sql = "SELECT id FROM " + table + " ORDER BY id";
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr) == SQLITE_OK) {
      while (sqlite3_step(statement) == SQLITE_ROW) ids.push_back(sqlite3_column_int(statement, 0));
    }
    sqlite3_finalize(statement);
  }
  sqlite3_close(db);
  return ids;
}

// Every bare key (without "_" + code) the game can ask for in a language, and the complete keys
// that only that language says.
struct AskedKeys {
  std::set<std::string> bare;
  std::set<std::string> complete;
};

AskedKeys KeysAskedFor(const std::string& language) {
  AskedKeys keys;
  // The guide's sentences, numbers and language names the manifest declares per language.
  const nlohmann::json manifest = ReadJson(kContent / "audio" / "manifest.json");
  for (const auto& [name, value] : manifest["clips"].items()) {
    const size_t at = name.find("_{lang}");
    if (at != std::string::npos) keys.bare.insert(name.substr(0, at));
  }
  // The quiz's questions: one wording per property and per comparison of the facts database.
  for (int id : Ids("propriete")) keys.bare.insert("quiz_propriete" + std::to_string(id));
  for (int id : Ids("comparaison")) keys.bare.insert("quiz_questioncompare" + std::to_string(id));
  for (const char* key : {"quiz_questionpropriete1", "quiz_questionobserve1", "quiz_questioncompte1", "quiz_estce"})
    keys.bare.insert(key);
  // The places the zones open on (world + "_" + the template's zone voice), else "nouvellezone".
  for (const auto& entry : fs::recursive_directory_iterator(kContent / "worlds")) {
    if (entry.path().extension() != ".json") continue;
    const nlohmann::json world = ReadJson(entry.path())["worldController"];
    for (const char* field : {"sonZoneGauche", "sonZoneCentre", "sonZoneDroite"}) {
      const std::string place = world.value(field, std::string());
      if (!place.empty()) keys.bare.insert(world.value("gameWorldID", std::string()) + "_" + place);
    }
  }
  // Every animal: its name with and without article, and each of its card's facts.
  for (const auto& entry : fs::directory_iterator(kContent / "targets")) {
    const nlohmann::json database = ReadJson(entry.path());
    for (const nlohmann::json& target : database["dataAsArray"]) {
      const std::string member = target["id"];
      keys.bare.insert(member + "1");
      keys.bare.insert(member + "1_noart");
      for (int k = 1; k <= target.value("nbInfos", 0); ++k) keys.bare.insert(member + "1_info" + std::to_string(k));
    }
  }
  // Word order of Japanese and Chinese: a particle, another opening, a counter.
  if (language == "ja")
    keys.complete = {"ja_tuasdebloque1suite_ja", "ja_quiz_particule_animal_ja", "ja_quiz_questionpropriete1b_ja"};
  if (language == "zh-Hans") keys.complete = {"zh_2siGe_cmn", "zh_classificateur_cmn"};
  return keys;
}

TEST(ShippedVoiceTexts, EveryKeyTheGameAsksForHasATextInEveryLanguage) {
  for (const std::string& language : kLanguages) {
    const nlohmann::json texts = ReadJson(kContent / "voices" / (language + ".json"));
    ASSERT_TRUE(texts.is_object() && texts["lines"].is_object()) << language;
    const nlohmann::json& lines = texts["lines"];
    EXPECT_FALSE(texts["voice"].value("espeak", std::string()).empty()) << language;
    const AskedKeys asked = KeysAskedFor(language);
    ASSERT_GT(asked.bare.size(), 500u) << "the list of asked keys is incomplete";
    std::vector<std::string> missing;
    for (const std::string& bare : asked.bare)
      if (!lines.contains(bare + "_" + VoiceCode(language))) missing.push_back(bare);
    for (const std::string& key : asked.complete)
      if (!lines.contains(key)) missing.push_back(key);
    EXPECT_TRUE(missing.empty()) << language << " lacks " << missing.size() << " keys, first "
                                 << (missing.empty() ? "" : missing.front());
    // No empty text, and no key of another language in this file.
    for (const auto& [key, text] : lines.items()) {
      EXPECT_TRUE(text.is_string() && !text.get<std::string>().empty()) << language << ": " << key;
      EXPECT_TRUE(key.ends_with("_" + VoiceCode(language))) << language << ": " << key;
    }
  }
}

// "bravoappphoto1" is said as the camera is won, before any photo exists: in every language it
// hails the camera (each line names it in its language's word), not a photo.
TEST(ShippedVoiceTexts, TheCameraRewardLineHailsTheCamera) {
  const std::map<std::string, std::string> camera = {
      {"en", "camera"},   {"fr", "appareil photo"},       {"es", "cámara"},      {"de", "Kamera"},
      {"it", "macchina fotografica"}, {"pt", "máquina fotográfica"}, {"ru", "фотоаппарат"},
      {"zh-Hans", "照相机"}, {"ja", "カメラ"},  {"ko", "카메라"},
  };
  ASSERT_EQ(camera.size(), kLanguages.size());
  for (const std::string& language : kLanguages) {
    const nlohmann::json texts = ReadJson(kContent / "voices" / (language + ".json"));
    const std::string text = texts["lines"].value("bravoappphoto1_" + VoiceCode(language), std::string());
    EXPECT_NE(text.find(camera.at(language)), std::string::npos) << language << ": " << text;
  }
}

TEST(ShippedVoiceTexts, EveryAnimalHasItsWrittenNameInEveryLanguage) {
  const nlohmann::json names = ReadJson(kContent / "strings" / "Name_strings.json");
  ASSERT_TRUE(names.is_object());
  for (const auto& entry : fs::directory_iterator(kContent / "targets")) {
    const nlohmann::json database = ReadJson(entry.path());
    for (const nlohmann::json& target : database["dataAsArray"]) {
      const std::string member = target["id"];
      for (const std::string& language : kLanguages) {
        ASSERT_TRUE(names.contains(member)) << member;
        EXPECT_FALSE(names[member].value(language, std::string()).empty()) << member << " in " << language;
      }
    }
  }
}

// The entries of a content pack: "safari-pack 1 <kind> <name>", then "<entry> <bytes>" lines
// each followed by that many bytes and a newline.
std::map<std::string, std::string> PackEntries(const std::string& pack) {
  std::map<std::string, std::string> entries;
  size_t at = pack.find('\n');
  while (at != std::string::npos && at + 1 < pack.size()) {
    const size_t end = pack.find('\n', at + 1);
    if (end == std::string::npos) break;
    const std::string line = pack.substr(at + 1, end - at - 1);
    const size_t space = line.rfind(' ');
    if (space == std::string::npos) break;
    const size_t count = std::stoul(line.substr(space + 1));
    entries[line.substr(0, space)] = pack.substr(end + 1, count);
    at = end + 1 + count;
  }
  return entries;
}

TEST(ShippedVoiceTexts, EachLanguagePackCarriesItsVoiceTexts) {
  for (const std::string& language : kLanguages) {
    const auto pack = plat::ReadWholeFile((kContent / "server" / "packs" / "lang" / (language + ".pack")).string());
    ASSERT_TRUE(pack) << language;
    const auto entries = PackEntries(*pack);
    ASSERT_TRUE(entries.contains("voices.json")) << language;
    EXPECT_EQ(entries.at("voices.json"), plat::ReadWholeFile((kContent / "voices" / (language + ".json")).string()))
        << language << ": the pack is older than the texts (tools/content_packs/make_content_packs.py)";
  }
}

double Rms(const plat::AudioClip& clip) {
  double sum = 0.0;
  for (int64_t i = 0; i < clip.FrameCount(); ++i) sum += std::pow(clip.Sample(i, 0), 2);
  return clip.FrameCount() > 0 ? std::sqrt(sum / static_cast<double>(clip.FrameCount())) : 0.0;
}

TEST(SpokenVoices, ALineOfEachLanguageDecodesAndIsNotSilent) {
  for (const std::string& language : kLanguages) {
    for (const std::string& bare : {std::string("bonjour"), std::string("dino_trex1"), std::string("dino_trex1_info1")}) {
      const std::string key = bare + "_" + VoiceCode(language);
      plat::AudioClipPtr clip = plat::WavFile::Read((kGenerated / "voices" / (key + ".wav")).string());
      ASSERT_TRUE(clip) << key << ": not spoken by the build";
      EXPECT_GT(clip->Length(), 0.3) << key;
      EXPECT_GT(Rms(*clip), kRmsFloor) << key;
    }
  }
}

TEST(SpokenVoices, TheSpokenLineIsFoundInPlaceOfTheManifestTone) {
  plat::AudioClipProvider sounds(plat::AudioClipProvider::DefaultFolder(), plat::AudioClipProvider::DefaultVoiceFolder());
  plat::AudioClipProvider tonesOnly(plat::AudioClipProvider::DefaultFolder());
  for (const char* key : {"cherche1_fr", "dino_trex1_ja", "5_cmn"}) {
    plat::AudioClipPtr spoken = sounds.Get(key);
    plat::AudioClipPtr tone = tonesOnly.Get(key);
    ASSERT_TRUE(spoken && tone) << key;
    // espeak-ng speaks at 22050 Hz; the manifest's tones are made at the provider's own rate.
    EXPECT_EQ(spoken->SampleRate(), 22050) << key;
    EXPECT_EQ(tone->SampleRate(), plat::AudioClipProvider::kSynthRate) << key;
  }
}

// ---- the cache ---------------------------------------------------------------------------

// Runs voice_gen and gives what it printed.
std::string RunVoiceGen(const fs::path& generated, const fs::path& texts, int* exitCode) {
  return testsupport::RunProgram({SAFARI_VOICE_GEN, generated.string(), texts.string()}, exitCode);
}

void WriteTexts(const fs::path& folder, const std::string& lines) {
  fs::create_directories(folder);
  testsupport::WriteFile(folder / "fr.json",
                         R"({"voice": {"espeak": "fr", "pitch": 62, "rate": 140}, "lines": {)" + lines + "}}");
}

TEST(SpokenVoices, ARunWithoutChangesSpeaksNothingAndAChangedLineAloneIsSpokenAgain) {
  testsupport::TempDir dir;
  const fs::path texts = dir.Path() / "texts";
  const fs::path generated = dir.Path() / "generated";
  struct Step {
    const char* lines;
    const char* printed;  // the start of voice_gen's summary
  };
  const std::vector<Step> steps = {
      {R"("bonjour_fr": "Bonjour !", "regarde_fr": "Regarde !")", "voice_gen: 2 spoken, 0 kept, 0 removed, 0 failed"},
      {R"("bonjour_fr": "Bonjour !", "regarde_fr": "Regarde !")", "voice_gen: 0 spoken, 2 kept, 0 removed, 0 failed"},
      {R"("bonjour_fr": "Salut !", "regarde_fr": "Regarde !")", "voice_gen: 1 spoken, 1 kept, 0 removed, 0 failed"},
      {R"("bonjour_fr": "Salut !")", "voice_gen: 0 spoken, 1 kept, 1 removed, 0 failed"},
  };
  for (const Step& step : steps) {
    WriteTexts(texts, step.lines);
    int exitCode = -1;
    const std::string printed = RunVoiceGen(generated, texts, &exitCode);
    EXPECT_EQ(exitCode, 0) << printed;
    EXPECT_TRUE(printed.starts_with(step.printed)) << printed;
  }
  EXPECT_TRUE(fs::exists(generated / "voices" / "bonjour_fr.wav"));
  EXPECT_FALSE(fs::exists(generated / "voices" / "regarde_fr.wav"));
}

TEST(SpokenVoices, AnEmptyTextIsRefusedAndTheOtherLinesAreStillSpoken) {
  testsupport::TempDir dir;
  WriteTexts(dir.Path() / "texts", R"("bonjour_fr": "Bonjour !", "regarde_fr": "")");
  int exitCode = -1;
  const std::string printed = RunVoiceGen(dir.Path() / "generated", dir.Path() / "texts", &exitCode);
  EXPECT_EQ(exitCode, 1) << printed;
  EXPECT_TRUE(printed.starts_with("voice_gen: 1 spoken")) << printed;
  EXPECT_TRUE(fs::exists(dir.Path() / "generated" / "voices" / "bonjour_fr.wav"));
}

TEST(SpokenVoices, TheBuildsOwnVoicesAreUpToDate) {
  int exitCode = -1;
  const std::string printed = RunVoiceGen(kGenerated, kContent / "voices", &exitCode);
  EXPECT_EQ(exitCode, 0) << printed;
  EXPECT_TRUE(printed.starts_with("voice_gen: 0 spoken")) << printed;
}

}  // namespace
