/*
 * Steps the asset registry frame by frame: a test writes content files or registers a template,
 * starts loads, steps the runtime and inspects the handles it got back. The registry is static
 * state shared by the whole process, so the fixture resets it and redirects its folders around
 * each test. Handles are the link between the two sides: a load that succeeds takes a hold on its
 * asset, and Release, or the loss of the handle's last pointer, gives that hold up. The tests
 * therefore read reference counts beside handle states, and keep a handle alive for as long as its
 * asset is needed.
 */
#include <gtest/gtest.h>

#include "platform/assets/assets.h"
#include "platform/runtime/log.h"
#include "platform/runtime/object.h"
#include "platform/runtime/time.h"
#include "tests/platform/assets/asset_fixture.h"

using namespace plat;

namespace {

using AssetsTest = testsupport::AssetFixture;

// Waits on a load in a routine and notes the frame in which the routine went on.
class Waiter : public Component {
 public:
  // Stays 0 while the routine is suspended, which the test reads as "not resumed yet".
  uint64_t resumedAt = 0;
  AsyncOperationStatus seen = AsyncOperationStatus::None;

  // The handle is taken by value so that the coroutine keeps its own share of it. The test passes
  // a temporary, and losing the last pointer to an operation would release the load being awaited.
  Routine Wait(std::shared_ptr<AssetOperation<AudioClip>> operation) {
    co_await operation;
    resumedAt = Time::FrameCount();
    seen = operation->Status();
  }
};

// A template that builds "<key>" with a child "body" under its parent, counting its builds.
Resources::Builder CountingBuilder(const std::string& name, int* builds) {
  // The name is copied into the builder, but the counter is held by pointer: it must outlive every
  // instantiation of the template.
  return [name, builds](Object* parent) {
    ++*builds;
    Object* root = Object::Create(name, parent);
    Object::Create("body", root);
    return root;
  };
}

}  // namespace

TEST_F(AssetsTest, LoadCompletesAfterTheConfiguredFramesAndNotBefore) {
  DeclareSounds({"cherche1_fr"});
  // Each round drops its handle at the end of the loop body, which unloads the clip, so the next
  // round starts a real load of the same key. With 3 frames the inner loop checks after steps 1
  // and 2, and the third step completes the load. With 0 the handle must be done on return, with
  // no step at all.
  for (int frames : {0, 1, 3}) {
    Assets::SetLoadFrames(frames);
    auto op = Assets::LoadAssetAsync<AudioClip>("cherche1_fr");
    for (int f = 1; f < frames; ++f) {
      rt.Step(1.0 / 60);
      ASSERT_FALSE(op->IsDone()) << frames << " frames, after " << f;
      EXPECT_EQ(op->Status(), AsyncOperationStatus::None);
      EXPECT_EQ(op->Result(), nullptr);
    }
    // For a delay of 1 the inner loop does not run, so this is the check that the load was still
    // pending after the call.
    if (frames > 0) {
      EXPECT_FALSE(op->IsDone());
      rt.Step(1.0 / 60);
    }
    ASSERT_TRUE(op->IsDone()) << frames << " frames";
    EXPECT_EQ(op->Status(), AsyncOperationStatus::Succeeded);
    ASSERT_NE(op->Result(), nullptr);
    EXPECT_EQ(op->Result()->Name(), "cherche1_fr");
    // DeclareSounds gives each clip a length of 1 second in the manifest.
    EXPECT_DOUBLE_EQ(op->Result()->Length(), 1.0);
  }
}

TEST_F(AssetsTest, ARoutineAwaitingALoadGoesOnInTheFrameItCompletes) {
  DeclareSounds({"bravo1"});
  Assets::SetLoadFrames(2);
  auto* waiter = Object::Create("waiter")->AddComponent<Waiter>();
  uint64_t startFrame = Time::FrameCount();
  waiter->StartRoutine(waiter->Wait(Assets::LoadAssetAsync<AudioClip>("bravo1")));
  rt.StepFrames(1);
  EXPECT_EQ(waiter->resumedAt, 0u);
  rt.StepFrames(1);
  // Resuming must not cost an extra frame: a load started in frame 10 with a delay of 2 has to
  // wake the routine in frame 12, not 13.
  EXPECT_EQ(waiter->resumedAt, startFrame + 2);
  EXPECT_EQ(waiter->seen, AsyncOperationStatus::Succeeded);
}

TEST_F(AssetsTest, OneKeyNamesATemplateASoundAndASpriteList) {
  const std::string key = "dino_intro";
  int builds = 0;
  Assets::RegisterTemplate(key, CountingBuilder("intro", &builds));
  DeclareSounds({"dino_intro"});
  // Written in reverse name order and with different widths, so the checks can tell sorting by
  // name from order of creation, and "b" (4 wide) from "a" (2 wide).
  WritePng(Generated() / "sprites" / key / "b.png", 4, 2);
  WritePng(Generated() / "sprites" / key / "a.png", 2, 2);

  auto tpl = Assets::LoadAssetAsync<TemplateAsset>(key);
  auto sound = Assets::LoadAssetAsync<AudioClip>(key);
  auto list = Assets::LoadAssetAsync<SpriteList>(key);
  auto sprite = Assets::LoadAssetAsync<Sprite>(key);  // the fourth kind is not there
  rt.StepFrames(1);

  ASSERT_TRUE(tpl->Succeeded());
  ASSERT_TRUE(sound->Succeeded());
  ASSERT_TRUE(list->Succeeded());
  EXPECT_EQ(sprite->Status(), AsyncOperationStatus::Failed);

  EXPECT_EQ(sound->Result()->Name(), key);
  ASSERT_EQ(list->Result()->Size(), 2u);
  EXPECT_EQ(list->Result()->Sprites()[0]->Name(), "a");  // file-name order
  EXPECT_EQ(list->Result()->Find("b")->TextureRect().width, 4);
  EXPECT_EQ(builds, 0);  // loading a template builds nothing
  Object* instance = tpl->Result()->Instantiate(nullptr);
  ASSERT_NE(instance, nullptr);
  // The object's name comes from the builder, not from the key the template is registered under.
  EXPECT_EQ(instance->Name(), "intro");
  EXPECT_EQ(builds, 1);
  EXPECT_EQ(Assets::ReferenceCount<AudioClip>(key), 1);
  EXPECT_EQ(Assets::ReferenceCount<SpriteList>(key), 1);
  Assets::Release(sound);
  EXPECT_FALSE(Assets::IsLoaded<AudioClip>(key));
  EXPECT_TRUE(Assets::IsLoaded<SpriteList>(key));  // each kind is counted apart
}

TEST_F(AssetsTest, ReleaseCountsHoldersAndUnloadsWithTheLast) {
  DeclareSounds({"nuittombe1"});
  auto a = Assets::LoadAssetAsync<AudioClip>("nuittombe1");
  rt.StepFrames(1);
  auto b = Assets::LoadAssetAsync<AudioClip>("nuittombe1");
  rt.StepFrames(1);
  ASSERT_TRUE(a->Succeeded() && b->Succeeded());
  EXPECT_EQ(a->Result(), b->Result());  // a loaded key is shared, not loaded again
  EXPECT_EQ(Assets::ReferenceCount<AudioClip>("nuittombe1"), 2);
  // A weak pointer watches the clip without holding it, so its expiry further down shows that both
  // handles and the registry have let go.
  std::weak_ptr<const AudioClip> clip = a->Result();

  Assets::Release(a);
  // The released handle loses its result at once, even though b still keeps the clip loaded.
  EXPECT_EQ(a->Result(), nullptr);
  EXPECT_TRUE(a->IsReleased());
  EXPECT_EQ(Assets::ReferenceCount<AudioClip>("nuittombe1"), 1);
  {
    LogCapture log;
    Assets::Release(a);  // a second release must not take b's hold away
    EXPECT_TRUE(log.Contains("déjà libéré"));
  }
  EXPECT_EQ(Assets::ReferenceCount<AudioClip>("nuittombe1"), 1);
  EXPECT_NE(b->Result(), nullptr);

  Assets::Release(b);
  EXPECT_EQ(Assets::ReferenceCount<AudioClip>("nuittombe1"), 0);
  EXPECT_TRUE(clip.expired());  // really unloaded

  auto c = Assets::LoadAssetAsync<AudioClip>("nuittombe1");
  rt.StepFrames(1);
  EXPECT_TRUE(c->Succeeded());
  // The count starts again at 1 after the unload; nothing is left over from the first two holders.
  EXPECT_EQ(Assets::ReferenceCount<AudioClip>("nuittombe1"), 1);
  c.reset();  // the last pointer to an operation releases it
  EXPECT_EQ(Assets::ReferenceCount<AudioClip>("nuittombe1"), 0);
}

TEST_F(AssetsTest, ReleasingAPendingLoadEndsItAtOnceAndTakesNoHold) {
  DeclareSounds({"aidecarte1"});
  Assets::SetLoadFrames(3);
  auto op = Assets::LoadAssetAsync<AudioClip>("aidecarte1");
  rt.StepFrames(1);
  Assets::Release(op);
  EXPECT_TRUE(op->IsDone());  // a routine waiting on it goes on
  EXPECT_EQ(op->Status(), AsyncOperationStatus::Failed);
  // Five more frames go past the delay of 3, so a load that went on behind the release would show
  // up as a result or a count.
  rt.StepFrames(5);
  EXPECT_EQ(op->Result(), nullptr);
  EXPECT_EQ(Assets::ReferenceCount<AudioClip>("aidecarte1"), 0);
}

TEST_F(AssetsTest, UnknownKeysFailWithALogLineForEveryKind) {
  struct Case {
    const char* name;
    // Returns the common base, because the kinds of load give handles of different types and one
    // loop checks them all.
    std::function<std::shared_ptr<AssetOperationBase>()> load;
  };
  const std::vector<Case> cases = {
      {"template", [] { return Assets::LoadAssetAsync<TemplateAsset>("tunaspastrouve"); }},
      {"sound", [] { return Assets::LoadAssetAsync<AudioClip>("tunaspastrouve"); }},
      {"sprite", [] { return Assets::LoadAssetAsync<Sprite>("tunaspastrouve"); }},
      {"sprite list", [] { return Assets::LoadAssetAsync<SpriteList>("tunaspastrouve"); }},
      {"bytes", [] { return Assets::LoadBytesAsync("tunaspastrouve"); }},
      {"instance", [] { return Assets::InstantiateAsync("tunaspastrouve"); }},
  };
  for (const Case& c : cases) {
    // A new capture for each case keeps the count below to the lines of one load. Exactly 1 also
    // catches a kind that reports the same miss twice.
    LogCapture log;
    auto op = c.load();
    rt.StepFrames(1);
    ASSERT_TRUE(op->IsDone()) << c.name;
    EXPECT_EQ(op->Status(), AsyncOperationStatus::Failed) << c.name;
    EXPECT_NE(op->Error().find("tunaspastrouve"), std::string::npos) << c.name << ": " << op->Error();
    EXPECT_EQ(log.Count("Remarque: asset introuvable : tunaspastrouve"), 1) << c.name;
  }
}

TEST_F(AssetsTest, InstantiateBuildsUnderTheParentAfterTheFrames) {
  int builds = 0;
  Assets::RegisterTemplate("Ankylo1", CountingBuilder("Ankylo", &builds));
  Assets::SetLoadFrames(2);
  Object* plan = Object::Create("Plan1");

  auto op = Assets::InstantiateAsync("Ankylo1", plan);
  rt.StepFrames(1);
  EXPECT_FALSE(op->IsDone());
  // The builder must not run early: half way through the delay nothing has been built under the
  // parent.
  EXPECT_EQ(builds, 0);
  rt.StepFrames(1);
  ASSERT_TRUE(op->Succeeded()) << op->Error();
  Object* instance = op->Result();
  ASSERT_NE(instance, nullptr);
  EXPECT_EQ(instance->Parent(), plan);
  EXPECT_NE(instance->FindChild("body"), nullptr);
  EXPECT_EQ(plan->ChildCount(), 1);
  // The handle's hold is on the template, not on the object built from it.
  EXPECT_EQ(Assets::ReferenceCount<TemplateAsset>("Ankylo1"), 1);

  // The instance is a scene object: releasing the handle keeps it, destroying it empties Result.
  Assets::Release(op);
  EXPECT_EQ(Assets::ReferenceCount<TemplateAsset>("Ankylo1"), 0);
  EXPECT_EQ(plan->ChildCount(), 1);
  auto second = Assets::InstantiateAsync("Ankylo1", plan);
  rt.StepFrames(2);
  ASSERT_TRUE(second->Succeeded());
  // The handle is not released here, so the null result read a frame later comes from the object's
  // destruction alone.
  Object::Destroy(second->Result());
  rt.StepFrames(1);
  EXPECT_EQ(second->Result(), nullptr);
  // One build for each instantiation: the second call does not reuse the first object.
  EXPECT_EQ(builds, 2);
}

TEST_F(AssetsTest, InstantiateUnderAParentDestroyedMeanwhileFailsAndBuildsNothing) {
  int builds = 0;
  Assets::RegisterTemplate("yeux", CountingBuilder("yeux", &builds));
  Assets::SetLoadFrames(2);
  Object* target = Object::Create("target");
  auto op = Assets::InstantiateAsync("yeux", target);
  // The parent goes away while the load is pending. The operation has to notice this when it
  // completes, instead of handing a dead parent to the builder, and must leave no hold on the
  // template.
  Object::Destroy(target);
  rt.StepFrames(2);
  EXPECT_EQ(op->Status(), AsyncOperationStatus::Failed);
  EXPECT_EQ(builds, 0);
  EXPECT_EQ(Assets::ReferenceCount<TemplateAsset>("yeux"), 0);
}

TEST_F(AssetsTest, BytesOfPackagedFilesThroughTheCatalogue) {
  // The text matched by the star is put into the path: "dino_video1_mp4" gives
  // "videos/dino_video1.mp4". "intro_mp4" fits both the pattern and its own entry, and only
  // special/intro.bin exists, so choosing the pattern would fail.
  WriteCatalog(R"({"files": {"*_mp4": "videos/*.mp4", "intro_mp4": "special/intro.bin",
                             "*_jpg": "pictures/*.jpg"}})");
  // The length is passed because the data starts with a zero byte, at which a plain C string would
  // end.
  const std::string video("\x00\x01mp4\xff", 6);
  Write(Content() / "videos" / "dino_video1.mp4", video);
  Write(Content() / "special" / "intro.bin", "exact wins");
  // Lies under the generated folder, so a catalogue path has to be looked up there as well as
  // under content.
  Write(Generated() / "pictures" / "dino_photoQuiz2.jpg", "from generated");
  Write(Content() / "raw.txt", "a key names its own file");
  struct Case {
    const char* key;
    std::string bytes;
  };
  for (const Case& c : {Case{"dino_video1_mp4", video}, Case{"intro_mp4", "exact wins"},
                        Case{"dino_photoQuiz2_jpg", "from generated"}, Case{"raw.txt", "a key names its own file"}}) {
    auto op = Assets::LoadBytesAsync(c.key);
    rt.StepFrames(1);
    ASSERT_TRUE(op->Succeeded()) << c.key << ": " << op->Error();
    EXPECT_EQ(op->Result()->Text(), c.bytes) << c.key;
    EXPECT_EQ(op->Result()->Size(), c.bytes.size()) << c.key;
  }
  // A pattern match without a file, a path that climbs out of the folder, and an absolute path.
  // The second leads to an existing file once its dots are followed, so it fails for its form and
  // not for a missing file.
  for (const char* key : {"dino_video9_mp4", "../content/raw.txt", "/etc/passwd"}) {
    auto op = Assets::LoadBytesAsync(key);
    rt.StepFrames(1);
    EXPECT_EQ(op->Status(), AsyncOperationStatus::Failed) << key;
  }
}

TEST_F(AssetsTest, AnAuthoredReferenceReusesItsLoadUntilReleased) {
  DeclareSounds({"menu_music"});
  AssetReference ref("menu_music");
  auto first = Assets::LoadAssetAsync<AudioClip>(ref);
  auto again = Assets::LoadAssetAsync<AudioClip>(ref);
  // The reference hands out the operation it already has, even while that is pending, so two loads
  // through it count as one hold.
  EXPECT_EQ(first, again);
  rt.StepFrames(1);
  EXPECT_EQ(Assets::ReferenceCount<AudioClip>("menu_music"), 1);
  first.reset();
  again.reset();
  EXPECT_EQ(Assets::ReferenceCount<AudioClip>("menu_music"), 1);  // the reference still holds it
  Assets::Release(ref);
  // Release empties the reference, which is why the second release below finds nothing to give up
  // and only logs.
  EXPECT_FALSE(ref.OperationHandleIsValid());
  EXPECT_EQ(Assets::ReferenceCount<AudioClip>("menu_music"), 0);
  LogCapture log;
  Assets::Release(ref);
  EXPECT_TRUE(log.Contains("déjà libéré"));
}

TEST_F(AssetsTest, HasKeyLooksAtEverySourceAndThePacks) {
  // The pack is declared but neither served nor cached: a key counts as known before its content
  // is downloaded.
  WriteCatalog(R"({"packs": {"fr": {"file": "packs/lang/fr.pack", "size": 20, "keys": ["fr"]}}})");
  DeclareSounds({"bravo1"});
  Assets::RegisterTemplate("world", [](Object* parent) { return Object::Create("w", parent); });
  WritePng(Generated() / "sprites" / "bt_home.png", 2, 2);
  for (const char* key : {"bravo1", "world", "bt_home", "fr"}) EXPECT_TRUE(Assets::HasKey(key)) << key;
  EXPECT_FALSE(Assets::HasKey("nothing"));
}
