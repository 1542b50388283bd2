// Save and load of a large profile: 5 worlds, 200 album entries each, 480 targets found.
// In memory (serialise, parse and map) and through FileManager (with the ".tmp", flush and
// rename of every save). The "bytes" counter is the size of the save file.

#include <benchmark/benchmark.h>

#include <filesystem>

#include "platform/runtime/paths.h"
#include "platform/serial/nrbf_reader.h"
#include "profiles/file_manager.h"
#include "profiles/save_file_format.h"

namespace {

// Builds the same record on every call, with no random values, so that different runs can be
// compared. Photo ids run on across the worlds, from 1 to 1000, and lastPhotoId ends on the last
// one given.
SaveGamePtr LargeProfile() {
  auto g = std::make_shared<SaveGame>();
  g->playerName = "Benchmark";
  g->languageForInstruction = g->languageForName = "fr";
  g->languageOrderForName->assign({"fr", "en"});
  const GameWorldID worlds[] = {GameWorldID::dino, GameWorldID::dinodeux, GameWorldID::dinotrois,
                                GameWorldID::dinoquatre, GameWorldID::dinocinq};
  int id = 0;
  for (int w = 0; w < 5; ++w) {
    const GameWorldID world = worlds[w];
    auto album = std::make_shared<SavePhotoList>();
    for (int i = 0; i < 200; ++i) {
      auto photo = std::make_shared<SavePhoto>();
      photo->id = ++id;
      // Each world has its own block of 100 target numbers and uses the first 24: w = 2 and i = 30
      // give 1000 + 200 + 30 % 24 = 1206.
      photo->mainCible = static_cast<CibleDefinitionID>(1000 + 100 * w + i % 24);
      // One, two or three targets in turn, so the lists vary in length: 67 + 2 * 67 + 3 * 66 = 399
      // per world.
      for (int t = 0; t < 1 + i % 3; ++t) {
        photo->listeCiblesDansViseur->push_back({static_cast<CibleDefinitionID>(1000 + 100 * w + (i + t) % 24),
                                                 50.0f + t, 40.0f, 12.5f * t});
      }
      // Five places further on, while t stops at 2, so this target is never one of those in
      // listeCiblesDansViseur.
      photo->listeAutresCibles->push_back({static_cast<CibleDefinitionID>(1000 + 100 * w + (i + 5) % 24), 5, 4, 300});
      album->push_back(photo);
    }
    g->albumPhotos->Set(world, album);
    g->albumPhotosEnAttente->Set(world, std::make_shared<SavePhotoList>());
    g->statsWorlds->Set(world, StatsWorld{10, 8, 2, 96, 4, 3});
    g->isCameraUnlocked->Set(world, true);
    g->isPuzzleUnlocked->Set(world, w % 2 == 0);
    g->lastWorldVariationPlayed->Set(world, w);
  }
  // Numbers 1000 to 1479 include each target used in the albums, whose highest is 1000 + 400 + 23
  // = 1423.
  for (int t = 0; t < 480; ++t) {
    g->unlockedTargetsList->push_back(static_cast<CibleDefinitionID>(1000 + t));
    g->unlockedComments->Set("dino_target" + std::to_string(t), t % 4);
  }
  g->lastPhotoId = id;
  return g;
}

void BM_WriteLargeProfile(benchmark::State& state) {
  const SaveGamePtr record = LargeProfile();
  std::size_t bytes = 0;
  for (auto _ : state) {
    std::vector<std::uint8_t> out = SaveFileFormat::Write(*record);
    bytes = out.size();
    benchmark::DoNotOptimize(out.data());
  }
  state.counters["bytes"] = static_cast<double>(bytes);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
}
BENCHMARK(BM_WriteLargeProfile);

void BM_ReadLargeProfile(benchmark::State& state) {
  // Serialised once before the loop, so only Read is timed.
  const std::vector<std::uint8_t> bytes = SaveFileFormat::Write(*LargeProfile());
  for (auto _ : state) {
    SaveGamePtr record = SaveFileFormat::Read(bytes);
    benchmark::DoNotOptimize(record.get());
  }
  state.counters["bytes"] = static_cast<double>(bytes.size());
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_ReadLargeProfile);

// The parse alone (the stream into a reused flat document), without mapping it onto records.
void BM_ParseLargeProfile(benchmark::State& state) {
  const std::vector<std::uint8_t> bytes = SaveFileFormat::Write(*LargeProfile());
  plat::NrbfDocument document;
  for (auto _ : state) {
    benchmark::DoNotOptimize(plat::NrbfReader::ReadDocument(bytes, document));
    benchmark::DoNotOptimize(document.Size());
  }
  // Every pass parses the same bytes, so the document left by the last one gives the count for
  // all.
  state.counters["nodes"] = static_cast<double>(document.Size());
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_ParseLargeProfile);

// Scoped data folder for the file benchmarks. Declare it before the FileManager: the path is then
// set before that is built and, as locals are destroyed in reverse order, the folder is removed
// after it is gone.
class DataFolder {
 public:
  DataFolder() {
    _path = std::filesystem::temp_directory_path() / "safari-save-bench";
    std::filesystem::create_directories(_path);
    plat::Paths::SetPersistentDataPath(_path.string());
  }
  ~DataFolder() { std::filesystem::remove_all(_path); }

 private:
  std::filesystem::path _path;
};

void BM_SaveLargeProfileToFile(benchmark::State& state) {
  DataFolder folder;
  FileManager files;
  const SaveGamePtr record = LargeProfile();
  // The same name each time: from the second pass on, the save replaces a file already there.
  for (auto _ : state) benchmark::DoNotOptimize(files.Save("user_1.save", *record));
}
BENCHMARK(BM_SaveLargeProfileToFile)->Unit(benchmark::kMillisecond);

void BM_LoadLargeProfileFromFile(benchmark::State& state) {
  DataFolder folder;
  FileManager files;
  // Written once, outside the timed loop, so that Load finds a file in a folder DataFolder has
  // just set up.
  files.Save("user_1.save", *LargeProfile());
  for (auto _ : state) {
    SaveGamePtr record = files.Load("user_1.save");
    benchmark::DoNotOptimize(record.get());
  }
}
BENCHMARK(BM_LoadLargeProfileFromFile)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
