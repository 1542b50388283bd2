/*
 * The constructor reads the previous run's digests once, IsCurrent checks against that snapshot
 * and the disk, and Write replaces the file without touching the snapshot, so a later IsCurrent
 * still compares with the previous run.
 */
#include "tools/clip_index/clip_index.h"

#include <system_error>
#include <utility>

#include <nlohmann/json.hpp>

#include "platform/runtime/file_util.h"

namespace fs = std::filesystem;

ClipIndex::ClipIndex(const fs::path& folder, std::string format)
    : _folder(folder), _path(folder / "index.json"), _format(std::move(format)) {
  std::error_code ec;
  fs::create_directories(_folder, ec);
  // A missing file becomes empty text, and with exceptions off bad text parses to a discarded
  // value, which is no object, so both leave the index empty.
  const nlohmann::json root = nlohmann::json::parse(plat::ReadWholeFile(_path.string()).value_or(""), nullptr, false);
  if (!root.is_object() || root.value("format", std::string()) != _format) return;
  const auto clips = root.find("clips");
  if (clips == root.end() || !clips->is_object()) return;
  for (const auto& [key, digest] : clips->items())
    if (digest.is_string()) _old[key] = digest.get<std::string>();
}

bool ClipIndex::IsCurrent(const std::string& key, const std::string& digest) const {
  std::error_code ec;
  auto it = _old.find(key);
  return it != _old.end() && it->second == digest && fs::is_regular_file(_folder / (key + ".wav"), ec);
}

bool ClipIndex::Write(const Digests& clips, bool isNewlineEnded) const {
  const nlohmann::json index = {{"format", _format}, {"clips", clips}};
  return plat::WriteFileAtomically(_path.string(), index.dump(1) + (isNewlineEnded ? "\n" : ""));
}
