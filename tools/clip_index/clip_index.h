#pragma once
// ClipIndex: the cache of a folder of generated clips (index.json): the digest of what made each
// clip, under the generator's format, so that a rerun makes only the clips whose sources
// changed. Shared by audio_gen and voice_gen. Depends on nlohmann-json and the file helpers.

#include <filesystem>
#include <map>
#include <string>

class ClipIndex {
 public:
  using Digests = std::map<std::string, std::string>;

  // The index of `folder` (made when missing); empty when its file is missing, unreadable or
  // of another format than `format`.
  ClipIndex(const std::filesystem::path& folder, std::string format);

  // Whether `key`.wav is in the folder and was made from these sources.
  bool IsCurrent(const std::string& key, const std::string& digest) const;
  // Writes the clips made or kept in this run as the folder's index (through ".tmp").
  bool Write(const Digests& clips, bool isNewlineEnded) const;
  const std::filesystem::path& Path() const { return _path; }

 private:
  std::filesystem::path _folder;
  std::filesystem::path _path;
  std::string _format;
  Digests _old;
};
