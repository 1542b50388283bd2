// Shutter to file on a 1280 x 720 screen: the detection render (coded targets, black decor,
// the window it reads), the capture drawn straight at 700 x 450 with the white border, the
// JPEG encode (quality 90) of the target's rows and the write and rename; the path of screens
// where the frame is not the photo's size (capture at the frame's size, then the bilinear
// resize); and, in the same run, the peers' floor for the same stages: cairo drawing the same
// sprites into the frame's size, cairo scaling it to 700 x 450 with the border, libjpeg-turbo
// encoding the cairo rows as they lie (kept compressor and buffer) and a write and rename
// (plain, and flushed to the disk as ours is: fsync:1); and libjpeg-turbo's own `tjbench` on
// the same picture (4:2:0, quality 90).
// Each write is followed by the removal of its file, on both sides (a photo is never replaced).
//
// --one-core pins everything to one core (the renderer's bands then share it).

#include <benchmark/benchmark.h>
#include <cairo.h>
#include <fcntl.h>
#include <jpeglib.h>
#include <sched.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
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
#include "platform/image/jpeg_encoder.h"
#include "platform/render/camera_component.h"
#include "platform/render/render_system.h"
#include "platform/render/render_target.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/texture.h"
#include "platform/runtime/child_process.h"
#include "platform/runtime/heap_policy.h"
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

plat::Image PictureImage(int size, plat::Color32 colour, bool isRound) {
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
  return image;
}

// The same picture for cairo: premultiplied ARGB32, top row first.
cairo_surface_t* CairoPicture(const plat::Image& image) {
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, image.Width(), image.Height());
  unsigned char* data = cairo_image_surface_get_data(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  for (int y = 0; y < image.Height(); ++y) {
    auto* row = reinterpret_cast<uint32_t*>(data + static_cast<size_t>(y) * stride);
    for (int x = 0; x < image.Width(); ++x) {
      const plat::Color32 c = image.GetPixel(x, image.Height() - 1 - y);
      auto pre = [&](uint8_t v) { return static_cast<uint32_t>((v * c.a + 127) / 255); };
      row[x] = static_cast<uint32_t>(c.a) << 24 | pre(c.r) << 16 | pre(c.g) << 8 | pre(c.b);
    }
  }
  cairo_surface_mark_dirty(surface);
  return surface;
}

// A sprite as the scene places it: which picture, its centre in world units, its width.
struct Placed {
  int picture;
  float x, y, size;
};

// A game-like world: a background, decor and targets over the whole screen, a viewfinder.
struct Scene {
  plat::Runtime rt;
  plat::CameraComponent* camera = nullptr;
  PhotoTargetManager* manager = nullptr;
  std::vector<plat::Image> pictures;
  std::vector<Placed> placed;  // in drawing order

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
    std::vector<std::shared_ptr<const plat::Sprite>> sprites;
    auto picture = [&](int size, plat::Color32 colour, bool isRound) {
      pictures.push_back(PictureImage(size, colour, isRound));
      sprites.push_back(plat::Sprite::FromTexture(std::make_shared<plat::Texture>(pictures.back()), {0.5f, 0.5f}, 1.0f));
      return static_cast<int>(sprites.size()) - 1;
    };
    auto place = [&](int index, float x, float y, float size) {
      placed.push_back({index, x, y, size});
      const std::shared_ptr<const plat::Sprite>& sprite = sprites[static_cast<size_t>(index)];
      plat::Object* o = plat::Object::Create("Sprite");
      o->GetTransform().SetLocalPosition({x, y, 0});
      o->GetTransform().SetLocalScale({size / sprite->TextureRect().width, size / sprite->TextureRect().width, 1});
      auto* r = o->AddComponent<plat::SpriteRenderer>();
      r->SetSprite(sprite);
      r->SetSortingOrder(order++);
      return o;
    };
    place(picture(256, {90, 160, 220, 255}, false), 0, 0, 1600);
    const int decor = picture(256, {60, 140, 40, 255}, true);
    for (int i = 0; i < kDecor; ++i) place(decor, -560.0f + 59.0f * i, -200.0f + 37.0f * (i % 9), 300);
    const int body = picture(128, {200, 80, 40, 255}, true);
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

// The path of screens where the frame is not the photo's size: the capture at the frame's
// size with its read-back, then the bilinear resize and the border, into kept pictures.
void BM_Scaled_CaptureAtFrameSize(benchmark::State& state) {
  Scene& s = TheScene();
  plat::Image framed(1, 1, plat::PixelFormat::RGB8);
  for (auto _ : state) AppPhotoController::RenderFramedAreaInto(*s.camera, kPadWidth, kPadHeight, framed);
}
BENCHMARK(BM_Scaled_CaptureAtFrameSize)->MeasureProcessCPUTime()->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_Scaled_ResizeAndBorder(benchmark::State& state) {
  const plat::Image framed = Framed(TheScene());
  plat::Image photo;
  for (auto _ : state) AppPhotoController::MakePhotoPictureInto(framed, photo);
}
BENCHMARK(BM_Scaled_ResizeAndBorder)->MeasureProcessCPUTime()->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_CaptureAtPhotoSize(benchmark::State& state) {
  Scene& s = TheScene();
  plat::RenderTarget target;
  for (auto _ : state)
    if (!AppPhotoController::RenderPhotoInto(*s.camera, kPadWidth, kPadHeight, target)) state.SkipWithError("no photo");
}
BENCHMARK(BM_CaptureAtPhotoSize)->MeasureProcessCPUTime()->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_EncodeTarget(benchmark::State& state) {
  plat::RenderTarget target;
  AppPhotoController::RenderPhotoInto(*TheScene().camera, kPadWidth, kPadHeight, target);
  plat::JpegEncoder encoder;
  size_t bytes = 0;
  for (auto _ : state)
    bytes = encoder
                .Encode(reinterpret_cast<const uint8_t*>(target.Row(0)), target.Width(), target.Height(),
                        static_cast<size_t>(target.Width()) * 4, plat::PixelFormat::RGBA8, 90)
                .size();
  state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_EncodeTarget)->MeasureProcessCPUTime()->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_EncodeAndWrite(benchmark::State& state) {
  plat::RenderTarget target;
  AppPhotoController::RenderPhotoInto(*TheScene().camera, kPadWidth, kPadHeight, target);
  const std::string path = PhotoPath();
  std::filesystem::remove(path);
  std::string error;
  for (auto _ : state) {
    if (!AppPhotoController::WritePhoto(target, path, error)) state.SkipWithError(error.c_str());
    ::unlink(path.c_str());
  }
}
BENCHMARK(BM_EncodeAndWrite)->MeasureProcessCPUTime()->UseRealTime()->Unit(benchmark::kMillisecond);

long MinorFaults() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_minflt;
}

void BM_ShutterToFile(benchmark::State& state) {
  Scene& s = TheScene();
  const std::string path = PhotoPath();
  std::filesystem::remove(path);
  std::string error;
  // The target kept from shot to shot, as the controller keeps it.
  plat::RenderTarget target;
  const long faults = MinorFaults();
  for (auto _ : state) {
    auto photo = s.manager->DetectViewableTargets(std::make_shared<SavePhoto>(), kPadWidth - 20, kPadHeight - 20);
    benchmark::DoNotOptimize(photo);
    if (!AppPhotoController::RenderPhotoInto(*s.camera, kPadWidth, kPadHeight, target) ||
        !AppPhotoController::WritePhoto(target, path, error))
      state.SkipWithError(error.c_str());
    ::unlink(path.c_str());
  }
  state.counters["faults_per_shot"] =
      benchmark::Counter(static_cast<double>(MinorFaults() - faults), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_ShutterToFile)->MeasureProcessCPUTime()->UseRealTime()->Unit(benchmark::kMillisecond);

// ---- the peers' floor ------------------------------------------------------------------------

// The scene's pictures for cairo, and the kept surfaces of the frame and the photo.
struct CairoScene {
  std::vector<cairo_surface_t*> pictures;
  cairo_surface_t* frame = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kPadWidth, kPadHeight);
  cairo_surface_t* photo = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 700, 450);
  CairoScene() {
    for (const plat::Image& image : TheScene().pictures) pictures.push_back(CairoPicture(image));
  }
};

CairoScene& TheCairoScene() {
  static CairoScene scene;
  return scene;
}

// The frame's 698 x 449 pixels: world (0, 0) at the screen's centre, one unit a pixel, the
// frame's left at x = -349 and its top at y = 225 (cairo's rows go down).
void CairoCapture(CairoScene& c) {
  cairo_t* cr = cairo_create(c.frame);
  cairo_set_source_rgb(cr, 0, 0, 0);
  cairo_paint(cr);
  for (const Placed& p : TheScene().placed) {
    cairo_surface_t* picture = c.pictures[static_cast<size_t>(p.picture)];
    const int w = cairo_image_surface_get_width(picture), h = cairo_image_surface_get_height(picture);
    cairo_save(cr);
    cairo_translate(cr, p.x + kPadWidth / 2, (kPadHeight + 1) / 2 - p.y);
    cairo_scale(cr, p.size / w, p.size / w);
    cairo_translate(cr, -w / 2.0, -h / 2.0);
    cairo_set_source_surface(cr, picture, 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_BILINEAR);
    cairo_paint(cr);
    cairo_restore(cr);
  }
  cairo_destroy(cr);
  cairo_surface_flush(c.frame);
}

void CairoResizeAndBorder(CairoScene& c) {
  cairo_t* cr = cairo_create(c.photo);
  cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
  cairo_save(cr);
  cairo_scale(cr, 700.0 / kPadWidth, 450.0 / kPadHeight);
  cairo_set_source_surface(cr, c.frame, 0, 0);
  cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_BILINEAR);
  cairo_pattern_set_extend(cairo_get_source(cr), CAIRO_EXTEND_PAD);
  cairo_paint(cr);
  cairo_restore(cr);
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_rectangle(cr, 0, 0, 700, 10);
  cairo_rectangle(cr, 0, 440, 700, 10);
  cairo_rectangle(cr, 0, 10, 10, 430);
  cairo_rectangle(cr, 690, 10, 10, 430);
  cairo_fill(cr);
  cairo_destroy(cr);
  cairo_surface_flush(c.photo);
}

// libjpeg-turbo with its compressor and output buffer kept, the cairo rows taken as they lie.
struct PeerEncoder {
  jpeg_compress_struct cinfo{};
  jpeg_error_mgr errors{};
  unsigned char* buffer = nullptr;
  unsigned long capacity = 1 << 20;
  std::vector<JSAMPROW> rows;
  PeerEncoder() {
    cinfo.err = jpeg_std_error(&errors);
    jpeg_create_compress(&cinfo);
    buffer = static_cast<unsigned char*>(std::malloc(capacity));
  }
  // The bytes' count; they lie in `buffer`.
  unsigned long Encode(cairo_surface_t* surface) {
    unsigned char* out = buffer;
    unsigned long size = capacity;
    jpeg_mem_dest(&cinfo, &out, &size);
    cinfo.image_width = static_cast<JDIMENSION>(cairo_image_surface_get_width(surface));
    cinfo.image_height = static_cast<JDIMENSION>(cairo_image_surface_get_height(surface));
    cinfo.input_components = 4;
    cinfo.in_color_space = JCS_EXT_BGRX;
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, 90, TRUE);
    unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    rows.resize(cinfo.image_height);
    for (JDIMENSION y = 0; y < cinfo.image_height; ++y) rows[y] = data + static_cast<size_t>(y) * stride;
    jpeg_start_compress(&cinfo, TRUE);
    jpeg_write_scanlines(&cinfo, rows.data(), cinfo.image_height);
    jpeg_finish_compress(&cinfo);
    return size;  // a picture never outgrows the megabyte kept
  }
};

// A plain write and rename; with isFlushed, the file flushed to the disk before its rename, as
// ours does (its wait is the disk's, not the processor's).
bool PeerWrite(const unsigned char* bytes, unsigned long size, const std::string& path, bool isFlushed) {
  const std::string tmp = path + ".tmp";
  const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  bool isWritten = ::write(fd, bytes, size) == static_cast<ssize_t>(size);
  if (isFlushed) isWritten = ::fsync(fd) == 0 && isWritten;
  return ::close(fd) == 0 && isWritten && ::rename(tmp.c_str(), path.c_str()) == 0;
}

void BM_Peer_CairoCapture(benchmark::State& state) {
  CairoScene& c = TheCairoScene();
  for (auto _ : state) CairoCapture(c);
}
BENCHMARK(BM_Peer_CairoCapture)->MeasureProcessCPUTime()->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_Peer_CairoResizeAndBorder(benchmark::State& state) {
  CairoScene& c = TheCairoScene();
  CairoCapture(c);
  for (auto _ : state) CairoResizeAndBorder(c);
}
BENCHMARK(BM_Peer_CairoResizeAndBorder)->MeasureProcessCPUTime()->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_Peer_Encode(benchmark::State& state) {
  CairoScene& c = TheCairoScene();
  CairoCapture(c);
  CairoResizeAndBorder(c);
  PeerEncoder encoder;
  unsigned long bytes = 0;
  for (auto _ : state) bytes = encoder.Encode(c.photo);
  state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_Peer_Encode)->MeasureProcessCPUTime()->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_Peer_EncodeAndWrite(benchmark::State& state) {
  CairoScene& c = TheCairoScene();
  CairoCapture(c);
  CairoResizeAndBorder(c);
  PeerEncoder encoder;
  const std::string path = PhotoPath() + ".peer.jpg";
  for (auto _ : state) {
    if (!PeerWrite(encoder.buffer, encoder.Encode(c.photo), path, state.range(0) != 0))
      state.SkipWithError("write failed");
    ::unlink(path.c_str());
  }
}
BENCHMARK(BM_Peer_EncodeAndWrite)
    ->ArgName("fsync")
    ->Arg(0)
    ->Arg(1)
    ->MeasureProcessCPUTime()
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

// Capture, resize, encode, write and rename: the floor the shutter is held against (it has no
// detection render).
void BM_Peer_ShutterFloor(benchmark::State& state) {
  CairoScene& c = TheCairoScene();
  PeerEncoder encoder;
  const std::string path = PhotoPath() + ".peer.jpg";
  for (auto _ : state) {
    CairoCapture(c);
    CairoResizeAndBorder(c);
    if (!PeerWrite(encoder.buffer, encoder.Encode(c.photo), path, state.range(0) != 0))
      state.SkipWithError("write failed");
    ::unlink(path.c_str());
  }
}
BENCHMARK(BM_Peer_ShutterFloor)
    ->ArgName("fsync")
    ->Arg(0)
    ->Arg(1)
    ->MeasureProcessCPUTime()
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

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
  plat::HeapPolicy::ReturnLargeBlocks();  // as the game boots: a block mapped per shot would show in the faults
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
