// Shutter to file on a 1280 x 720 screen: the detection render (coded targets, black decor,
// a third of the screen), the capture render with its crop, the bilinear resize to 700 x 450
// with the white border, the JPEG encode (quality 90) and the write; and, in the same run,
// libjpeg-turbo's own `tjbench` encoding the same 700 x 450 picture (4:2:0, quality 90).
//
// Everything runs pinned to one core (the renderer's bands and the resize's threads share it).

#include <benchmark/benchmark.h>
#include <sched.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "camera/app_photo_controller.h"
#include "camera/photo_target.h"
#include "camera/photo_target_manager.h"
#include "game/cible_controller.h"
#include "platform/image/image.h"
#include "platform/image/jpeg_codec.h"
#include "platform/render/camera_component.h"
#include "platform/render/render_system.h"
#include "platform/render/render_target.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/texture.h"
#include "platform/runtime/child_process.h"
#include "platform/runtime/log.h"
#include "platform/runtime/object.h"
#include "platform/runtime/runtime.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/screen.h"

namespace {

constexpr int kScreenWidth = 1280, kScreenHeight = 720;
// The pad at 720 lines (what the camera's layout gives): 698 x 449 screen pixels.
constexpr int kPadWidth = 698, kPadHeight = 449;
constexpr int kDecor = 20, kTargets = 24;

std::shared_ptr<const plat::Sprite> Picture(int size, plat::Color32 colour, bool isRound) {
  plat::Image image(size, size);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      const float dx = (x + 0.5f) / size - 0.5f, dy = (y + 0.5f) / size - 0.5f;
      const float r = dx * dx + dy * dy;
      plat::Color32 c = colour;
      c.r = static_cast<uint8_t>(colour.r * (0.6f + 0.4f * x / size));
      c.a = !isRound ? 255 : (r < 0.2f ? 255 : (r < 0.25f ? 128 : 0));
      image.SetPixel(x, y, c);
    }
  return plat::Sprite::FromTexture(std::make_shared<plat::Texture>(image), {0.5f, 0.5f}, 1.0f);
}

// A game-like world: a background, decor and targets over the whole screen, a viewfinder.
struct Scene {
  plat::Runtime rt;
  plat::CameraComponent* camera = nullptr;
  PhotoTargetManager* manager = nullptr;

  Scene() {
    plat::Log::SetEnabled(false);
    plat::Screen::Set(kScreenWidth, kScreenHeight);
    plat::Object* cam = plat::Object::Create("Main Camera");
    cam->SetTag(plat::CameraComponent::kMainCameraTag);
    camera = cam->AddComponentWith<plat::CameraComponent>([](plat::CameraComponent& c) {
      c.SetOrthographicSize(kScreenHeight / 2.0f);
      c.SetPixelSize(kScreenWidth, kScreenHeight);
    });
    plat::Object* overlay = plat::Object::Create("Overlay");
    overlay->AddComponent<plat::RectTransform>();
    overlay->AddComponent<plat::Canvas>()->ApplyScreen();
    plat::Object* pad = plat::Object::Create("Pad", overlay);
    pad->SetTag(PhotoTarget::kObjectifTag);
    pad->AddComponent<plat::RectTransform>()->SetSizeDelta({kPadWidth, kPadHeight});

    int order = 0;
    auto place = [&](const std::shared_ptr<const plat::Sprite>& sprite, float x, float y, float size) {
      plat::Object* o = plat::Object::Create("Sprite");
      o->GetTransform().SetLocalPosition({x, y, 0});
      o->GetTransform().SetLocalScale({size / sprite->TextureRect().width, size / sprite->TextureRect().width, 1});
      auto* r = o->AddComponent<plat::SpriteRenderer>();
      r->SetSprite(sprite);
      r->SetSortingOrder(order++);
      return o;
    };
    place(Picture(256, {90, 160, 220, 255}, false), 0, 0, 1600);
    const auto decor = Picture(256, {60, 140, 40, 255}, true);
    for (int i = 0; i < kDecor; ++i) place(decor, -560.0f + 59.0f * i, -200.0f + 37.0f * (i % 9), 300);
    const auto body = Picture(128, {200, 80, 40, 255}, true);
    for (int i = 0; i < kTargets; ++i) {
      plat::Object* o = place(body, -600.0f + 52.0f * i, -300.0f + 27.0f * (i % 20), 180);
      auto def = std::make_shared<CibleDefinition>();
      def->id = CibleDefinitionID::dino_trex;
      auto* cible = o->AddComponentWith<CibleController>([&](CibleController& c) { c.cibleDefinition = def; });
      PhotoTarget::AddTo(*cible);
    }
    rt.Step(0.02);
    for (auto* r : rt.FindObjectsOfType<plat::SpriteRenderer>()) {
      r->SetEnabled(true);
      r->SetColor({1, 1, 1, 1});
    }
    rt.Step(0.02);
    manager = PhotoTargetManager::Instance();
  }
};

Scene& TheScene() {
  static Scene scene;
  return scene;
}

void PinToOneCore() {
  cpu_set_t set;
  CPU_ZERO(&set);
  if (sched_getaffinity(0, sizeof(set), &set) != 0) return;
  for (int c = 0; c < CPU_SETSIZE; ++c)
    if (CPU_ISSET(c, &set)) {
      CPU_ZERO(&set);
      CPU_SET(c, &set);
      sched_setaffinity(0, sizeof(set), &set);
      return;
    }
}

plat::Image Framed(Scene& s) {
  return AppPhotoController::RenderFramedArea(*s.camera, kPadWidth, kPadHeight);
}

std::string PhotoPath() {
  const auto folder = std::filesystem::temp_directory_path() / "photo_pipeline_bench";
  std::filesystem::create_directories(folder);
  return (folder / "photo_1.jpg").string();
}

void BM_DetectionRender(benchmark::State& state) {
  Scene& s = TheScene();
  size_t found = 0;
  for (auto _ : state) {
    auto photo = s.manager->DetectViewableTargets(std::make_shared<SavePhoto>(), kPadWidth - 20, kPadHeight - 20);
    found = photo->listeCiblesDansViseur->size() + photo->listeAutresCibles->size();
    benchmark::DoNotOptimize(photo);
  }
  state.counters["targets_found"] = static_cast<double>(found);
}
BENCHMARK(BM_DetectionRender)->MeasureProcessCPUTime()->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_CaptureRenderAndCrop(benchmark::State& state) {
  Scene& s = TheScene();
  for (auto _ : state) benchmark::DoNotOptimize(Framed(s));
}
BENCHMARK(BM_CaptureRenderAndCrop)->MeasureProcessCPUTime()->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_ResizeAndBorder(benchmark::State& state) {
  const plat::Image framed = Framed(TheScene());
  for (auto _ : state) benchmark::DoNotOptimize(AppPhotoController::MakePhotoPicture(framed));
}
BENCHMARK(BM_ResizeAndBorder)->MeasureProcessCPUTime()->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_EncodeAndWrite(benchmark::State& state) {
  const plat::Image photo = AppPhotoController::MakePhotoPicture(Framed(TheScene()));
  const std::string path = PhotoPath();
  std::string error;
  for (auto _ : state)
    if (!AppPhotoController::WritePhoto(photo, path, error)) state.SkipWithError(error.c_str());
}
BENCHMARK(BM_EncodeAndWrite)->MeasureProcessCPUTime()->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_EncodeOnly(benchmark::State& state) {
  const plat::Image photo = AppPhotoController::MakePhotoPicture(Framed(TheScene()));
  for (auto _ : state) benchmark::DoNotOptimize(plat::JpegCodec::Encode(photo, 90));
}
BENCHMARK(BM_EncodeOnly)->MeasureProcessCPUTime()->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_ShutterToFile(benchmark::State& state) {
  Scene& s = TheScene();
  const std::string path = PhotoPath();
  std::string error;
  // The pictures kept from shot to shot, as the controller keeps them.
  plat::Image framed(1, 1, plat::PixelFormat::RGB8);
  plat::Image picture;
  for (auto _ : state) {
    auto photo = s.manager->DetectViewableTargets(std::make_shared<SavePhoto>(), kPadWidth - 20, kPadHeight - 20);
    benchmark::DoNotOptimize(photo);
    AppPhotoController::RenderFramedAreaInto(*s.camera, kPadWidth, kPadHeight, framed);
    AppPhotoController::MakePhotoPictureInto(framed, picture);
    if (!AppPhotoController::WritePhoto(picture, path, error)) state.SkipWithError(error.c_str());
  }
}
BENCHMARK(BM_ShutterToFile)->MeasureProcessCPUTime()->UseRealTime()->Unit(benchmark::kMillisecond);

// libjpeg-turbo's tjbench on the same 700 x 450 picture (written as a PPM), its compression
// speed turned into milliseconds a picture. Skipped when tjbench is not installed.
void BM_Tjbench_Encode700x450(benchmark::State& state) {
  const plat::Image photo = AppPhotoController::MakePhotoPicture(Framed(TheScene()));
  const auto ppm = std::filesystem::temp_directory_path() / "photo_pipeline_bench" / "photo.ppm";
  std::filesystem::create_directories(ppm.parent_path());
  {
    std::ofstream out(ppm, std::ios::binary);
    out << "P6 " << photo.Width() << " " << photo.Height() << " 255\n";
    for (int y = photo.Height() - 1; y >= 0; --y)
      out.write(reinterpret_cast<const char*>(photo.Row(y)), static_cast<std::streamsize>(photo.Stride()));
  }
  double mpixels = 0;
  for (auto _ : state) {
    const plat::ChildProcessResult run = plat::ChildProcess::Run(
        {"tjbench", ppm.string(), "90", "-subsamp", "420", "-benchtime", "1", "-warmup", "0.2", "-quiet", "-nowrite"});
    if (!run.isStarted) {
      state.SkipWithError("tjbench could not be started");
      break;
    }
    std::istringstream lines(run.output);
    std::string line;
    std::string last;
    while (std::getline(lines, line))
      if (line.find("4:2:0") != std::string::npos) last = line;
    std::istringstream fields(last);
    std::string f[6];
    for (auto& x : f) fields >> x;  // format, (TD), subsampling, quality, width, height
    fields >> mpixels;
    if (!(mpixels > 0)) {
      state.SkipWithError("tjbench gave no figure (is libjpeg-turbo-progs installed?)");
      break;
    }
  }
  if (mpixels > 0) {
    state.counters["tjbench_Mpixel_per_s"] = mpixels;
    state.counters["tjbench_ms_per_picture"] = 700.0 * 450.0 / (mpixels * 1e6) * 1e3;
  }
}
BENCHMARK(BM_Tjbench_Encode700x450)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  // --one-core: pinned to one core (the render bands and the resize rows then share it).
  for (int i = 1; i < argc; ++i)
    if (std::string(argv[i]) == "--one-core") {
      PinToOneCore();
      for (int j = i; j + 1 < argc; ++j) argv[j] = argv[j + 1];
      --argc;
      break;
    }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
