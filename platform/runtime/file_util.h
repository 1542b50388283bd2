#pragma once
// File helpers shared by the platform layer: whole-file reads and the ".tmp"-then-rename write.
// Depends on log.h for failure lines.

#include <optional>
#include <string>

namespace plat {

// Writes path + ".tmp", flushes it to disk, then renames it over path, so the target always
// holds either the old or the new bytes. Creates missing parent folders. False and a log line
// on failure (the ".tmp" is removed).
bool WriteFileAtomically(const std::string& path, const std::string& bytes);

// The whole file, or nothing (with a log line) when it cannot be read.
std::optional<std::string> ReadWholeFile(const std::string& path);

}  // namespace plat
