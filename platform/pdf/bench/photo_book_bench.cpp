// Photo book writing: a booklet of N album photos (700 x 450 JPEG files) laid out as the photo
// album's gift page lays it (twelve turned photos a sheet with a caption each, two covers and
// eleven fold dashes), written to a file. Reports the time per book and the peak resident
// memory of the run ("peak_MB", from VmHWM after resetting it), which should not grow with the
// number of photos: photos are read from their files only while the document is written.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/image/image.h"
#include "platform/image/image_file.h"
#include "platform/pdf/pdf_document.h"
#include "platform/runtime/log.h"

namespace {

namespace fs = std::filesystem;

constexpr float kCells[12][2] = {{198, 579}, {0, 579},   {198, 868}, {0, 868},   {432, 868}, {630, 868},
                                 {432, 579}, {630, 579}, {432, 289}, {630, 289}, {432, 0},   {630, 0}};

fs::path Folder() {
  static const fs::path folder = [] {
    const fs::path f = fs::temp_directory_path() / "safari-photo-book-bench";
    fs::create_directories(f);
    return f;
  }();
  return folder;
}

// Distinct photos, written once.
std::vector<std::string> Photos(int n) {
  std::vector<std::string> paths;
  for (int i = 0; i < n; ++i) {
    const fs::path path = Folder() / ("photo_" + std::to_string(i) + ".jpg");
    if (!fs::exists(path)) {
      plat::Image image(700, 450, plat::PixelFormat::RGB8);
      std::vector<plat::Color32> pixels(700 * 450);
      for (int p = 0; p < 700 * 450; ++p)
        pixels[p] = plat::Color32{static_cast<uint8_t>(i * 7 + p % 700), static_cast<uint8_t>(p / 700), 120, 255};
      plat::ImageFile::SaveJpeg(plat::Image::FromPixels32(700, 450, pixels), path.string());
    }
    paths.push_back(path.string());
  }
  const fs::path cover = Folder() / "cover.png";
  if (!fs::exists(cover)) {
    std::vector<plat::Color32> pixels(360 * 252, plat::Color32{240, 230, 200, 255});
    plat::ImageFile::SavePng(plat::Image::FromPixels32(360, 252, pixels), cover.string());
  }
  return paths;
}

void ResetPeak() { std::ofstream("/proc/self/clear_refs") << "5"; }

double PeakMegabytes() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind("VmHWM:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
  return 0;
}

void BM_PhotoBook(benchmark::State& state) {
  plat::Log::SetEnabled(false);
  const int n = static_cast<int>(state.range(0));
  const std::vector<std::string> photos = Photos(n);
  const std::string cover = (Folder() / "cover.png").string();
  double peak = 0;
  for (auto _ : state) {
    ResetPeak();
    plat::PdfDocument pdf;
    pdf.Create();
    for (int i = 0; i < n; ++i) {
      const int slot = i % 12;
      if (slot == 0) {
        pdf.AddPage(792, 1120);
        pdf.DrawImageFile(cover, 0, 0, 360, 252);
        pdf.DrawImageFile(cover, 0, 289, 360, 252);
        for (int d = 0; d < 11; ++d) pdf.DrawImageFile(cover, 396, 260.0f + 60.0f * d, 1, 30);
      }
      const auto turn = slot >= 4 ? plat::PdfDocument::Turn::CounterClockwise : plat::PdfDocument::Turn::Clockwise;
      pdf.DrawImageFile(photos[i], kCells[slot][0], kCells[slot][1], 162, 252, turn);
      pdf.DrawCaption("Tyrannosaure", "fr", kCells[slot][0], kCells[slot][1], 162, 252, 9, turn);
    }
    if (!pdf.Save(Folder().string(), "book.pdf")) state.SkipWithError("the book was not written");
    peak = std::max(peak, PeakMegabytes());
  }
  state.counters["peak_MB"] = peak;
  state.counters["book_MB"] = static_cast<double>(fs::file_size(Folder() / "book.pdf")) / (1 << 20);
}

}  // namespace

BENCHMARK(BM_PhotoBook)->Arg(20)->Arg(200)->Unit(benchmark::kMillisecond)->Iterations(3);

BENCHMARK_MAIN();
