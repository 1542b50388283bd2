/*
 * Checks the rules that turn ids, language codes and positions into clip keys and playback
 * settings, mostly as tables of inputs with the expected result. The key tests work on plain
 * values, while the position tests need a runtime because they move a real object. The last test
 * joins the key builders to the default sound content and looks up the keys they produce, so a
 * change to a naming rule or to the content can make it fail.
 */
#include "frame/audio/game_utils.h"

#include <gtest/gtest.h>

#include "common/game_world_id.h"
#include "platform/audio/audio_clip_provider.h"
#include "platform/runtime/object.h"
#include "platform/runtime/random.h"
#include "platform/runtime/runtime.h"

namespace {

TEST(GameUtilsTest, VoiceKeysForEveryVoiceTypeWriteChineseAsCmn) {
  struct Case {
    const char* id;
    const char* code;
    VoiceType type;
    int number;
    const char* key;
  };
  // Names and comments put a 1 after the id, while instructions use the id as it stands. The
  // number shows only in comments: dino_tricera, de, Comment, 3 gives dino_tricera1_info3_de,
  // whereas the 2 passed with debloquecomment leaves no trace in its key.
  const Case cases[] = {
      {"dino_tricera", "fr", VoiceType::Name, 1, "dino_tricera1_fr"},
      {"dino_tricera", "ja", VoiceType::NameNoArt, 1, "dino_tricera1_noart_ja"},
      {"dino_tricera", "de", VoiceType::Comment, 3, "dino_tricera1_info3_de"},
      {"dino_tricera", "en", VoiceType::Comment, 12, "dino_tricera1_info12_en"},
      {"cherche1", "zh-Hans", VoiceType::Instruction, 1, "cherche1_cmn"},
      {"cherche1", "fr", VoiceType::Instruction, 1, "cherche1_fr"},
      {"debloquecomment", "zh-Hans", VoiceType::InstructionForPersonnageOrAnimal, 2, "debloquecomment_cmn"},
      {"dino_tricera", "zh-Hans", VoiceType::Name, 1, "dino_tricera1_cmn"},
      {"dino_tricera", "zh-Hans", VoiceType::Comment, 2, "dino_tricera1_info2_cmn"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(GameUtils::GetFileNameForVoice(c.id, c.code, c.type, c.number), c.key) << c.key;
  // Only the exact code is rewritten.
  EXPECT_EQ(GameUtils::VoiceLanguageCode("zh-Hant"), "zh-Hant");
  EXPECT_EQ(GameUtils::GetFileNameForVoice("x", "en", static_cast<VoiceType>(9), 1), "");
}

TEST(GameUtilsTest, TargetSoundKeysFollowTheVariation) {
  CibleDefinition def;
  def.id = CibleDefinitionID::dino_brachiosaure;
  // Only sounds in this list use the target's own variation number; others, such as mange, stay on
  // variation 1.
  def.listeSoundsAnimVariation = {"marche"};
  struct Case {
    bool hasSound;
    int variation;
    bool hasSoundVariation;
    const char* main;
    const char* marche;  // a sound that exists per variation
    const char* mange;   // one that does not
  };
  // The main sound takes the variation number only when hasSoundVariation is set, otherwise 1.
  // Variation 2 without it gives dino_brachiosaure1 as the main sound but still
  // dino_brachiosaure2_marche, since the list alone decides for the other sounds. The first row
  // shows that those sounds do not depend on hasSound either.
  const Case cases[] = {
      {false, 1, false, "", "dino_brachiosaure1_marche", "dino_brachiosaure1_mange"},
      {true, 1, true, "dino_brachiosaure1", "dino_brachiosaure1_marche", "dino_brachiosaure1_mange"},
      {true, 2, false, "dino_brachiosaure1", "dino_brachiosaure2_marche", "dino_brachiosaure1_mange"},
      {true, 3, true, "dino_brachiosaure3", "dino_brachiosaure3_marche", "dino_brachiosaure1_mange"},
  };
  for (const Case& c : cases) {
    // def is shared by the rows, so each row sets all three fields and nothing carries over from
    // the one before.
    def.hasSound = c.hasSound;
    def.idVariation = c.variation;
    def.hasSoundVariation = c.hasSoundVariation;
    EXPECT_EQ(GameUtils::GetSoundFileForCible(def), c.main) << c.variation;
    EXPECT_EQ(GameUtils::GetOtherSoundFileForCible(def, "marche"), c.marche) << c.variation;
    EXPECT_EQ(GameUtils::GetOtherSoundFileForCible(def, "mange"), c.mange) << c.variation;
  }
}

TEST(GameUtilsTest, PositionRulesAtTheirStrictBoundaries) {
  plat::Runtime rt;
  plat::Object* target = plat::Object::Create("Target");
  struct Case {
    float x;
    float pan;
    float volume;  // non-ambient
  };
  // Pan is 0 up to 240 either side of the centre, then fully left or right with nothing between.
  // Volume is 1 up to 500, 0.6 up to 1000, 0.3 up to 2000, 0.15 up to 3000 and 0.08 beyond. A
  // value on a limit belongs to the nearer band: 1000 gives 0.6 and 1001 gives 0.3.
  const Case cases[] = {
      {0, 0, 1},         {240, 0, 1},        {-240, 0, 1},       {240.5f, 1, 1},    {-240.5f, -1, 1},
      {500, 1, 1},       {-500, -1, 1},      {501, 1, 0.6f},     {1000, 1, 0.6f},   {-1000, -1, 0.6f},
      {1001, 1, 0.3f},   {2000, 1, 0.3f},    {-2001, -1, 0.15f}, {3000, 1, 0.15f},  {3000.5f, 1, 0.08f},
      {-9000, -1, 0.08f},
  };
  for (const Case& c : cases) {
    // The height stays at 40 throughout, so the expected values follow from x and its sign alone.
    target->GetTransform().SetPosition({c.x, 40, 0});
    AudioProperties p = GameUtils::GetSoundOptionsSelonPositionForCible(target, false);
    EXPECT_FLOAT_EQ(p.panStereo, c.pan) << c.x;
    EXPECT_FLOAT_EQ(p.volume, c.volume) << c.x;
    EXPECT_FLOAT_EQ(p.pitch, 1.0f) << c.x;
  }
}

TEST(GameUtilsTest, AmbientSoundsDrawPitchAndCentralVolume) {
  plat::Runtime rt;
  // A fixed seed makes the fifty draws the same on each run, so the test cannot fail now and then
  // by chance.
  plat::Random::InitState(7);
  plat::Object* target = plat::Object::Create("Target");
  bool pitchVaried = false;
  for (int i = 0; i < 50; ++i) {
    // 500 is the last x that counts as central. A sound that is not ambient gets volume 1 here; an
    // ambient one draws between 0.6 and 0.9.
    target->GetTransform().SetPosition({500, 0, 0});
    AudioProperties centre = GameUtils::GetSoundOptionsSelonPositionForCible(target, true);
    EXPECT_GE(centre.volume, 0.6f);
    EXPECT_LE(centre.volume, 0.9f);
    EXPECT_GE(centre.pitch, 0.7f);
    EXPECT_LE(centre.pitch, 1.4f);
    // A pitch stuck at 1 would satisfy the range checks above, so at least one draw has to differ.
    pitchVaried = pitchVaried || centre.pitch != 1.0f;
    target->GetTransform().SetPosition({-1500, 0, 0});
    EXPECT_FLOAT_EQ(GameUtils::GetSoundOptionsSelonPositionForCible(target, true).volume, 0.3f)
        << "far away the ambient volume is the fixed one";
  }
  EXPECT_TRUE(pitchVaried);
}

// The shipped sound manifest answers every key the game builds for this edition, in every
// instruction language.
TEST(GameUtilsTest, ContentHasAClipForEveryKeyOfTheEditionInEveryLanguage) {
  // Uses the default content folder, not a small test manifest, so the result depends on the real
  // sound data.
  plat::AudioClipProvider content(plat::AudioClipProvider::DefaultFolder());
  const char* languages[] = {"en", "es", "fr", "de", "pt", "it", "ru", "zh-Hans", "ko", "ja"};
  const GameWorldID worlds[] = {GameWorldID::dino, GameWorldID::dinodeux, GameWorldID::dinotrois,
                                GameWorldID::dinoquatre, GameWorldID::dinocinq};
  const char* guide[] = {"cherche1", "cherche2", "cherche3", "bravo1", "bravo4", "tuasdebloque1", "nouvellezone",
                         "tunaspastrouve", "finjeu3", "byebye", "applause", "aidealbumphoto7", "rate1"};
  // Gaps are collected instead of failing one by one, so a single run reports how many keys lack a
  // clip and names the first.
  std::vector<std::string> missing;
  auto check = [&](const std::string& key) {
    if (!content.Has(key)) missing.push_back(key);
  };
  for (const char* code : languages) {
    for (const char* id : guide) check(GameUtils::GetFileNameForVoice(id, code, VoiceType::Instruction, 1));
    check(GameUtils::GetFileNameForVoice("debloquecomment", code, VoiceType::InstructionForPersonnageOrAnimal, 1));
    for (GameWorldID world : worlds)
      for (CibleDefinitionID id : CibleDefinitionIDsOfWorld(world)) {
        std::string name(ToString(id));
        check(GameUtils::GetFileNameForVoice(name, code, VoiceType::Name, 1));
        check(GameUtils::GetFileNameForVoice(name, code, VoiceType::NameNoArt, 1));
        // Comments are looked up by number 3 only; other numbers are not covered here.
        check(GameUtils::GetFileNameForVoice(name, code, VoiceType::Comment, 3));
      }
  }
  // These keys have no language part, so one pass outside the language loop is enough.
  for (GameWorldID world : worlds)
    for (CibleDefinitionID id : CibleDefinitionIDsOfWorld(world)) {
      CibleDefinition def;
      def.id = id;
      // Without hasSound the main sound gets no key, and there would be nothing to look up.
      def.hasSound = true;
      check(GameUtils::GetSoundFileForCible(def));
      check(GameUtils::GetOtherSoundFileForCible(def, "marche"));
    }
  // The streamed message is evaluated only when the expectation fails, so front() is not called on
  // an empty list.
  EXPECT_TRUE(missing.empty()) << missing.size() << " keys without a clip, first " << missing.front();
  // Also guards the test itself: content that answered any key at all would leave the list of gaps
  // empty.
  EXPECT_FALSE(content.Has("cherche1_zh-Hans")) << "Chinese voices are written cmn";
}

}  // namespace
