// play_check: checks the photos a play left in its data folder against the profile's save.
//
//   play_check --photos [--least N] DATA
//
// The active profile (preferences.json, "currentUserId") keeps its photos in
// user_<id>/snapshots/photo_<id>.jpg: each must decode as a 700 x 450 JPEG with its 10-pixel
// border white, and the photo entries of the profile's album lists (user_<id>.save) must name
// exactly those files, one entry a file and one file an entry; at least N photos (default 1).
// Exit status: 0 when all holds, 1 with the reasons when not, 2 for a wrong command line.
// Depends on the save-file reader (profiles) and the image codecs (platform/image).

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <map>
#include <optional>
#include <set>
#include <span>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/image/image_file.h"
#include "platform/runtime/file_util.h"
#include "profiles/save_file_format.h"
#include "profiles/save_photo.h"

namespace {

namespace fs = std::filesystem;

constexpr int kPhotoWidth = 700;
constexpr int kPhotoHeight = 450;
constexpr int kBorder = 10;
// JPEG noise allowed on the white border (quality 90 rings a little next to a dark picture).
constexpr int kLeastBorderValue = 200;

int Usage(const std::string& why) {
  std::cerr << "play_check: " << why << "\nusage: play_check --photos [--least N] DATA\n";
  return 2;
}

std::optional<int> ActiveProfile(const fs::path& data) {
  std::optional<std::string> text = plat::ReadWholeFile((data / "preferences.json").string());
  if (!text) return std::nullopt;
  nlohmann::json prefs = nlohmann::json::parse(*text, nullptr, false);
  if (prefs.is_discarded() || !prefs.contains("currentUserId") || !prefs["currentUserId"].is_number_integer())
    return std::nullopt;
  return prefs["currentUserId"].get<int>();
}

// Whether every pixel of the border is (near) white.
// The id of a photo file's name ("photo_12.jpg" gives 12); none for any other name.
std::optional<int32_t> PhotoFileId(const std::string& name) {
  const std::string prefix = "photo_", suffix = ".jpg";
  if (name.size() <= prefix.size() + suffix.size() || name.compare(0, prefix.size(), prefix) != 0 ||
      name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0)
    return std::nullopt;
  const std::string digits = name.substr(prefix.size(), name.size() - prefix.size() - suffix.size());
  if (digits.size() > 9 || digits.find_first_not_of("0123456789") != std::string::npos) return std::nullopt;
  return static_cast<int32_t>(std::stol(digits));
}

bool IsBorderWhite(const plat::Image& picture) {
  for (int y = 0; y < picture.Height(); ++y)
    for (int x = 0; x < picture.Width(); ++x) {
      const bool isBorder = x < kBorder || x >= picture.Width() - kBorder || y < kBorder || y >= picture.Height() - kBorder;
      if (!isBorder) continue;
      const plat::Color32 c = picture.GetPixel(x, y);
      if (c.r < kLeastBorderValue || c.g < kLeastBorderValue || c.b < kLeastBorderValue) return false;
    }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  bool isPhotos = false;
  int least = 1;
  std::string dataPath;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--photos") {
      isPhotos = true;
    } else if (arg == "--least" && i + 1 < argc) {
      char* end = nullptr;
      least = static_cast<int>(std::strtol(argv[++i], &end, 10));
      if (end == argv[i] || *end != '\0' || least < 0) return Usage("--least takes a count");
    } else if (dataPath.empty() && arg.rfind("--", 0) != 0) {
      dataPath = arg;
    } else {
      return Usage("unknown option " + arg);
    }
  }
  if (!isPhotos || dataPath.empty()) return Usage("--photos and the data folder are needed");
  const fs::path data(dataPath);
  int failures = 0;
  auto fail = [&failures](const std::string& why) {
    std::cout << "play_check: FAILED: " << why << "\n";
    ++failures;
  };

  const std::optional<int> user = ActiveProfile(data);
  if (!user) {
    fail("no active profile in " + (data / "preferences.json").string());
    return 1;
  }
  const fs::path savePath = data / ("user_" + std::to_string(*user) + ".save");
  std::optional<std::string> bytes = plat::ReadWholeFile(savePath.string());
  std::string error;
  SaveGamePtr record =
      bytes ? SaveFileFormat::Read(std::span(reinterpret_cast<const std::uint8_t*>(bytes->data()), bytes->size()), &error)
            : nullptr;
  if (!record) {
    fail("the save " + savePath.string() + " cannot be read" + (error.empty() ? "" : ": " + error));
    return 1;
  }

  // The photo entries of every world's album list (a photo id is the profile's, unique).
  std::map<int32_t, std::string> entries;
  if (record->albumPhotos)
    for (const auto& [world, list] : *record->albumPhotos) {
      if (!list) continue;
      for (const SavePhotoPtr& photo : *list) {
        if (!photo || photo->type != SavePhotoType::Photo || photo->isVide) continue;
        if (!entries.emplace(photo->id, std::string(ToString(world))).second)
          fail("the album holds photo " + std::to_string(photo->id) + " twice");
      }
    }

  // The photo files of the profile's folder.
  const fs::path snapshots = data / ("user_" + std::to_string(*user)) / "snapshots";
  std::set<int32_t> files;
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(snapshots, ec)) {
    const std::string name = entry.path().filename().string();
    const std::optional<int32_t> id = PhotoFileId(name);
    if (!id) {
      if (entry.path().extension() == ".tmp") fail("a temporary file is left: " + entry.path().string());
      continue;
    }
    files.insert(*id);
    const plat::Image picture = plat::ImageFile::Load(entry.path().string());
    if (picture.Empty()) {
      fail(entry.path().string() + " does not decode");
      continue;
    }
    if (picture.Width() != kPhotoWidth || picture.Height() != kPhotoHeight) {
      fail(entry.path().string() + " is " + std::to_string(picture.Width()) + " x " + std::to_string(picture.Height()) +
           ", not 700 x 450");
      continue;
    }
    if (!IsBorderWhite(picture)) fail(entry.path().string() + " has no white border");
    std::cout << "play_check: " << entry.path().string() << ": 700 x 450\n";
  }
  for (const auto& [id, world] : entries)
    if (!files.count(id)) fail("the album of " + world + " holds photo " + std::to_string(id) + " but its file is missing");
  for (int32_t id : files)
    if (!entries.count(id)) fail("photo_" + std::to_string(id) + ".jpg has no album entry");
  if (static_cast<int>(files.size()) < least)
    fail(std::to_string(files.size()) + " photo(s) in " + snapshots.string() + ", fewer than " + std::to_string(least));
  if (failures == 0)
    std::cout << "play_check: " << files.size() << " photo(s), each with its album entry, in profile " << *user << "\n";
  return failures == 0 ? 0 : 1;
}
