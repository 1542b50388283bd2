#pragma once
// Paths: where the application keeps its private data and finds its content.
// Depends on nothing; the executable and the tests set them at start.

#include <string>

namespace plat {

class Paths {
 public:
  // The app's private data folder (save files, photos, books). No trailing slash.
  static const std::string& PersistentDataPath();
  static void SetPersistentDataPath(std::string path);

  // The authored content folder (content/ in the source tree unless set).
  static const std::string& ContentPath();
  static void SetContentPath(std::string path);

  // Content generated at build time (placeholder pictures and sounds).
  static const std::string& GeneratedPath();
  static void SetGeneratedPath(std::string path);
};

}  // namespace plat
