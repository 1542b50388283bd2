// video_gen: writes the world videos and their stills at build time.
//   video_gen <generated folder> <targets folder> <worlds folder>
// For every first-variation target with a video (videoID above 0) in the target databases
// (<targets folder>/*.json): "<generated>/videos/<world>_video<N>.mp4", the film of that animal
// in its world (animal_film.h: 1280 x 720, 25 pictures a second, 9 s; it walks, flies or swims
// in, eats, calls, turns round and sets off back, drawn from its own frames over the background
// pictures of the zone a world template (<worlds folder>/<world>/*.json) puts it in, with that
// zone's ambience and its call), and its still "<generated>/pictures/<world>_video<N>.jpg" (the
// film's own picture of the animal calling, 320 x 180); then the benchmark clip
// "<generated>/videos/bench_1920x1080.mp4" (1920 x 1080, 4 s, finely textured like filmed
// footage, no sound) and the list "<generated>/videos/videos.json".
// The frames, backgrounds and sounds are read as files from the generated folder's sprites/
// and sounds/, so a film follows its pictures and sounds when they are drawn or made again.
// Its cache (videos/index.json) keeps each clip's digest of what it is made from: a rerun
// encodes only the clips whose inputs changed. Clips are encoded a few at a time
// (SAFARI_JOBS, else up to four).
// Depends on the clip encoder (FFmpeg), the animal film, the PNG and JPEG codecs, the WAV
// reader and nlohmann_json.

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/audio/audio_clip.h"
#include "platform/audio/wav_file.h"
#include "platform/image/image_file.h"
#include "platform/image/jpeg_codec.h"
#include "platform/runtime/file_util.h"
#include "tools/video_gen/animal_film.h"
#include "tools/video_gen/clip_encoder.h"

namespace fs = std::filesystem;

namespace {

constexpr int kFilmWidth = 1280, kFilmHeight = 720, kFilmRate = 25, kFilmFrames = 225;
constexpr int kSoundRate = 44100;
constexpr int kStillShrink = 4;  // the still, 320 x 180: a thumbnail of the tablet and the cameraman
// Changed whenever the way a film is made changes, so every film is made again.
constexpr const char* kFilmRecipe = "animal film 3: 1280x720 25/s 225 pictures, walk eat call turn, the animal half the view, still 320x180";

struct WorldVideo {
  std::string world;
  std::string target;  // "dino_trex"
  int number = 0;
  bool flies = false;
  std::vector<std::string> frames;
};

nlohmann::json ReadJson(const fs::path& file) {
  std::ifstream in(file);
  return nlohmann::json::parse(in, nullptr, false);
}

std::vector<fs::path> JsonFiles(const fs::path& folder) {
  std::vector<fs::path> files;
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(folder, ec))
    if (entry.path().extension() == ".json") files.push_back(entry.path());
  std::sort(files.begin(), files.end());
  return files;
}

std::vector<WorldVideo> ReadVideos(const fs::path& targets) {
  std::vector<WorldVideo> videos;
  for (const fs::path& file : JsonFiles(targets)) {
    const nlohmann::json doc = ReadJson(file);
    if (doc.is_discarded() || !doc.contains("dataAsArray") || !doc["dataAsArray"].is_array()) {
      std::fprintf(stderr, "video_gen: %s: not a target database, skipped\n", file.c_str());
      continue;
    }
    for (const auto& target : doc["dataAsArray"]) {
      if (!target.is_object()) continue;
      const int variation = target.value("idVariation", 1);
      const int video = target.value("videoID", 0);
      if (variation != 1 || video <= 0) continue;
      WorldVideo v{target.value("gameWorldID", std::string()), target.value("id", std::string()), video, false, {}};
      if (target.contains("frames") && target["frames"].is_array())
        for (const auto& frame : target["frames"])
          if (frame.is_string()) v.frames.push_back(frame.get<std::string>());
      if (target.contains("animations") && target["animations"].is_array())
        for (const auto& animation : target["animations"])
          if (animation.is_object() && animation.value("actionName", std::string()) == "vole") v.flies = true;
      videos.push_back(std::move(v));
    }
  }
  return videos;
}

// Where a world template puts the target: its far background, its zone's background and its
// zone's ambience (the pictures' and the sound's keys).
struct Place {
  std::string far, zone, ambience;
};

std::optional<Place> PlaceOf(const fs::path& worlds, const WorldVideo& video) {
  const char* zones[] = {"Gauche", "Centre", "Droite"};
  for (const fs::path& file : JsonFiles(worlds / video.world)) {
    const nlohmann::json doc = ReadJson(file);
    if (!doc.is_object() || !doc.contains("worldController") || !doc.contains("layers") || !doc["layers"].is_array()) continue;
    const nlohmann::json& controller = doc["worldController"];
    for (int z = 0; z < 3; ++z) {
      const std::string list = std::string("ciblesZone") + zones[z];
      if (!controller.contains(list) || !controller[list].is_array()) continue;
      const bool here = std::any_of(controller[list].begin(), controller[list].end(),
                                    [&](const nlohmann::json& c) { return c.is_object() && c.value("file", std::string()) == video.target; });
      if (!here) continue;
      Place place;
      for (const auto& layer : doc["layers"]) {
        if (!layer.is_object() || !layer.contains("pictures") || !layer["pictures"].is_array() || layer["pictures"].empty()) continue;
        const auto& pictures = layer["pictures"];
        // The far picture is the first parallax layer's (a later one, in front, is left out).
        if (layer.value("parallax", false)) {
          if (place.far.empty()) place.far = pictures[0].value("sprite", std::string());
        }
        else if (pictures.size() == 3)
          place.zone = pictures[static_cast<size_t>(z)].value("sprite", std::string());
      }
      const std::string sound = controller.value(std::string("sonZone") + zones[z], std::string());
      place.ambience = video.world + "_sound" + (sound.empty() ? std::string() : "_" + sound);
      return place;
    }
  }
  return std::nullopt;
}

// A target no template places (its film is still offered with its world's others) is filmed
// in the middle zone of the world's first template.
std::optional<Place> MiddleOf(const fs::path& worlds, const std::string& world) {
  for (const fs::path& file : JsonFiles(worlds / world)) {
    const nlohmann::json doc = ReadJson(file);
    if (!doc.is_object() || !doc.contains("worldController") || !doc.contains("layers") || !doc["layers"].is_array()) continue;
    Place place;
    for (const auto& layer : doc["layers"]) {
      if (!layer.is_object() || !layer.contains("pictures") || !layer["pictures"].is_array() || layer["pictures"].empty()) continue;
      const auto& pictures = layer["pictures"];
      if (layer.value("parallax", false)) {
        if (place.far.empty()) place.far = pictures[0].value("sprite", std::string());
      }
      else if (pictures.size() == 3)
        place.zone = pictures[1].value("sprite", std::string());
    }
    const std::string sound = doc["worldController"].value("sonZoneCentre", std::string());
    place.ambience = world + "_sound" + (sound.empty() ? std::string() : "_" + sound);
    return place;
  }
  return std::nullopt;
}

// FNV-1a, 64 bits, over the recipe and every input file's bytes.
struct Digest {
  uint64_t h = 1469598103934665603ull;
  void Add(const std::string& bytes) {
    for (unsigned char c : bytes) h = (h ^ c) * 1099511628211ull;
    h = (h ^ 0xff) * 1099511628211ull;  // the end of each part
  }
  std::string Hex() const {
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(h));
    return text;
  }
};

std::vector<float> MonoOf(const plat::AudioClipPtr& clip, int* rate) {
  std::vector<float> mono;
  if (!clip) return mono;
  *rate = clip->SampleRate();
  mono.resize(static_cast<size_t>(clip->FrameCount()));
  for (int64_t i = 0; i < clip->FrameCount(); ++i) {
    float sum = 0;
    for (int c = 0; c < clip->Channels(); ++c) sum += clip->Sample(i, c);
    mono[static_cast<size_t>(i)] = sum / static_cast<float>(clip->Channels());
  }
  return mono;
}

// A film to make: its name, its inputs' files and their digest.
struct Job {
  WorldVideo video;
  Place place;
  std::string name;
  std::vector<fs::path> frames;
  fs::path far, zone, call, ambience;
  double pivotX = 0.5, pivotY = 0.25;
  std::string digest;
};

// `picture` (RGB8) made `by` times smaller, each pixel the mean of the block it stands for.
plat::Image Shrunk(const plat::Image& picture, int by) {
  const int w = picture.Width() / by, h = picture.Height() / by;
  plat::Image small(w, h, plat::PixelFormat::RGB8);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      int r = 0, g = 0, b = 0;
      for (int dy = 0; dy < by; ++dy)
        for (int dx = 0; dx < by; ++dx) {
          const plat::Color32 c = picture.GetPixel(x * by + dx, y * by + dy);
          r += c.r;
          g += c.g;
          b += c.b;
        }
      const int n = by * by;
      small.SetPixel(x, y, {static_cast<uint8_t>(r / n), static_cast<uint8_t>(g / n), static_cast<uint8_t>(b / n), 255});
    }
  return small;
}

bool MakeFilm(const Job& job, const fs::path& generated) {
  videogen::FilmInputs in;
  for (const fs::path& file : job.frames) in.frames.push_back(plat::ImageFile::Load(file.string()));
  in.pivotX = job.pivotX;
  in.pivotY = job.pivotY;
  in.flies = job.video.flies;
  in.far = plat::ImageFile::Load(job.far.string());
  in.zone = plat::ImageFile::Load(job.zone.string());
  in.call = MonoOf(plat::WavFile::Read(job.call.string()), &in.callRate);
  in.ambience = MonoOf(plat::WavFile::Read(job.ambience.string()), &in.ambienceRate);
  const videogen::AnimalFilm film(std::move(in), kFilmWidth, kFilmHeight, kFilmRate, kFilmFrames);
  videogen::ClipSpec spec;
  spec.width = kFilmWidth;
  spec.height = kFilmHeight;
  spec.frameRate = kFilmRate;
  spec.frames = kFilmFrames;
  spec.sampleRate = kSoundRate;
  spec.bitRate = 2500000;
  spec.draw = [&film](int n, std::vector<uint8_t>& rgb) { film.Draw(n, rgb); };
  spec.sound = film.Sound(kSoundRate);
  spec.stillFrame = film.StillFrame();
  plat::Image still;
  if (!videogen::EncodeClip((generated / "videos" / (job.name + ".mp4")).string(), spec, &still)) return false;
  const std::vector<uint8_t> jpeg = plat::JpegCodec::Encode(Shrunk(still, kStillShrink));
  const fs::path picture = generated / "pictures" / (job.name + ".jpg");
  if (jpeg.empty() || !plat::WriteFileAtomically(picture.string(), std::string(jpeg.begin(), jpeg.end()))) {
    std::fprintf(stderr, "video_gen: %s: the still was not written\n", picture.c_str());
    return false;
  }
  return true;
}

int Jobs() {
  const char* jobs = std::getenv("SAFARI_JOBS");
  const int asked = jobs ? std::atoi(jobs) : 0;
  if (asked > 0) return asked;
  return static_cast<int>(std::clamp(std::thread::hardware_concurrency(), 1u, 4u));
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: video_gen <generated folder> <targets folder> <worlds folder>\n");
    return 2;
  }
  const fs::path generated = argv[1];
  const fs::path worlds = argv[3];
  const fs::path sprites = generated / "sprites", sounds = generated / "sounds";
  std::error_code ec;
  fs::create_directories(generated / "videos", ec);
  fs::create_directories(generated / "pictures", ec);

  // The frames' pivots, from the pictures' manifest.
  std::map<std::string, std::pair<double, double>> pivots;
  const nlohmann::json manifest = ReadJson(sprites / "manifest.json");
  if (manifest.is_array())
    for (const auto& entry : manifest)
      if (entry.is_object() && entry.contains("pivot") && entry["pivot"].is_array() && entry["pivot"].size() == 2)
        pivots[entry.value("key", std::string())] = {entry["pivot"][0].get<double>(), entry["pivot"][1].get<double>()};

  const nlohmann::json oldIndex = ReadJson(generated / "videos" / "index.json");
  nlohmann::json index = nlohmann::json::object();
  nlohmann::json list = nlohmann::json::array();
  int failures = 0;
  std::vector<Job> jobs;
  for (const WorldVideo& video : ReadVideos(argv[2])) {
    Job job;
    job.video = video;
    job.name = video.world + "_video" + std::to_string(video.number);
    std::optional<Place> place = PlaceOf(worlds, video);
    if (!place) place = MiddleOf(worlds, video.world);
    if (!place || video.frames.empty()) {
      std::fprintf(stderr, "video_gen: %s: no world template for %s, or no frames\n", job.name.c_str(), video.target.c_str());
      ++failures;
      continue;
    }
    job.place = *place;
    for (const std::string& frame : video.frames) job.frames.push_back(sprites / (frame + ".png"));
    if (const auto pivot = pivots.find(video.frames.front()); pivot != pivots.end()) {
      job.pivotX = pivot->second.first;
      job.pivotY = pivot->second.second;
    }
    job.far = sprites / (place->far + ".png");
    job.zone = sprites / (place->zone + ".png");
    job.call = sounds / (video.target + "1_crie.wav");
    if (!fs::exists(job.call, ec)) job.call = sounds / (video.target + "1.wav");
    job.ambience = sounds / (place->ambience + ".wav");
    if (!fs::exists(job.ambience, ec)) job.ambience = sounds / (video.world + "_sound.wav");  // the world's own
    Digest digest;
    digest.Add(kFilmRecipe);
    digest.Add(std::to_string(job.pivotX) + " " + std::to_string(job.pivotY) + (video.flies ? " flies" : ""));
    std::vector<fs::path> inputs = job.frames;
    for (const fs::path& file : {job.far, job.zone, job.call, job.ambience}) inputs.push_back(file);
    for (const fs::path& file : inputs) {
      const std::optional<std::string> bytes = plat::ReadWholeFile(file.string());
      if (!bytes && file != job.call) std::fprintf(stderr, "video_gen: %s: %s missing, left out\n", job.name.c_str(), file.c_str());
      digest.Add(bytes.value_or(""));
    }
    job.digest = digest.Hex();
    index[job.name] = job.digest;
    list.push_back({{"key", job.name + "_mp4"}, {"still", job.name + "_jpg"}, {"frames", kFilmFrames}, {"frameRate", kFilmRate},
                    {"width", kFilmWidth}, {"height", kFilmHeight}, {"target", video.target}});
    const bool kept = oldIndex.is_object() && oldIndex.value(job.name, std::string()) == job.digest &&
                      fs::is_regular_file(generated / "videos" / (job.name + ".mp4"), ec) &&
                      fs::is_regular_file(generated / "pictures" / (job.name + ".jpg"), ec);
    if (!kept) jobs.push_back(std::move(job));
  }
  const size_t kept = list.size() - jobs.size();

  // The films, a few at a time.
  std::atomic<size_t> next{0};
  std::atomic<int> failed{0};
  std::mutex printing;
  auto work = [&] {
    for (size_t i = next++; i < jobs.size(); i = next++) {
      const bool ok = MakeFilm(jobs[i], generated);
      if (!ok) ++failed;
      std::lock_guard<std::mutex> lock(printing);
      if (!ok) std::fprintf(stderr, "video_gen: %s failed\n", jobs[i].name.c_str());
    }
  };
  std::vector<std::thread> workers;
  for (int t = 0; t < std::min<int>(Jobs(), static_cast<int>(jobs.size())); ++t) workers.emplace_back(work);
  for (std::thread& worker : workers) worker.join();
  failures += failed;
  // A failed film is made again next time.
  for (const Job& job : jobs)
    if (!fs::is_regular_file(generated / "videos" / (job.name + ".mp4"), ec)) index.erase(job.name);

  // The benchmark clip, made once for its recipe.
  videogen::ClipSpec bench;
  bench.width = 1920;
  bench.height = 1080;
  bench.frames = 100;
  bench.hasSound = false;
  bench.bitRate = 8000000;
  bench.isDetailed = true;
  bench.seed = 0x6265u;
  const std::string benchDigest = "bench 1920x1080 100 detailed 1";
  const fs::path benchClip = generated / "videos" / "bench_1920x1080.mp4";
  if (!(oldIndex.is_object() && oldIndex.value("bench_1920x1080", std::string()) == benchDigest && fs::is_regular_file(benchClip, ec))) {
    if (!videogen::EncodeClip(benchClip.string(), bench, nullptr)) ++failures;
  }
  if (fs::is_regular_file(benchClip, ec)) index["bench_1920x1080"] = benchDigest;
  list.push_back({{"key", "bench_1920x1080_mp4"}, {"frames", bench.frames}, {"frameRate", bench.frameRate},
                  {"width", bench.width}, {"height", bench.height}});

  if (!plat::WriteFileAtomically((generated / "videos" / "index.json").string(), index.dump(1) + "\n")) ++failures;
  if (failures > 0) {
    std::fprintf(stderr, "video_gen: %d clip(s) failed\n", failures);
    return 1;
  }
  if (!plat::WriteFileAtomically((generated / "videos" / "videos.json").string(), list.dump(2) + "\n")) return 1;
  std::printf("video_gen: %zu films made, %zu kept, in %s\n", jobs.size(), kept, (generated / "videos").c_str());
  return 0;
}
