#pragma once
// File helpers shared by the platform layer: whole-file reads, the ".tmp"-then-rename write and
// its fresh temporary file, and keeping an unreadable file aside. Depends on log.h. Every
// open, read, write, fsync, rename and remove here goes through the fault seam of
// file_faults.h.

#include <cstddef>
#include <optional>
#include <string>

namespace plat {

// Opens a new file for writing at path (a ".tmp" file): whatever is left there (a file of an
// interrupted run, a link planted in its place) is removed first, then the file is created
// with O_EXCL and O_NOFOLLOW, so the write never goes through a link to somewhere else. The
// descriptor, or -1 with errno set (a folder in its place cannot be removed and fails).
int CreateFreshFile(const std::string& path);

// Writes the bytes as the whole new file at path (CreateFreshFile) and flushes them to disk.
// False with the reason in *error (the file is then removed).
bool WriteFreshFile(const std::string& path, const void* data, std::size_t size, std::string* error);

// Writes path + ".tmp", flushes it to disk, then renames it over path, so the target always
// holds either the old or the new bytes. Creates missing parent folders. False and a log line
// on failure (the ".tmp" is removed).
bool WriteFileAtomically(const std::string& path, const std::string& bytes);

// Moves a file that cannot be read out of the way: to path + ".bad", or, when that copy is
// already there, to path + ".bad.2", ".bad.3" ..., so no earlier copy is replaced. The name it
// was kept under, or nothing (with a log line) when it could not be moved.
std::optional<std::string> KeepAsideAsBad(const std::string& path);
// Whether candidate is one of the names KeepAsideAsBad gives the copies of path.
bool IsKeptAsideNameOf(const std::string& path, const std::string& candidate);

// The whole file, or nothing (with a log line) when it cannot be read; the reason in *error
// (ENOENT for a missing file, 0 on success).
std::optional<std::string> ReadWholeFile(const std::string& path, int* error = nullptr);

// rename(2); false with the errno in *error.
bool RenameFile(const std::string& from, const std::string& to, int* error = nullptr);
// Gives the file at from the name to, only when nothing has that name (link(2), which never
// replaces, then from is removed): false with EEXIST in *error when the name is taken, and
// from is then left for the caller to remove. Goes through the seam as a rename of from.
bool RenameExclusively(const std::string& from, const std::string& to, int* error = nullptr);
// unlink(2) of a file or link (never what a link points to); a missing file counts as removed.
// False with the errno in *error.
bool RemoveFile(const std::string& path, int* error = nullptr);

}  // namespace plat
