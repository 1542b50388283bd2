#pragma once
// File helpers shared by the platform layer: whole-file reads, the ".tmp"-then-rename write and
// its fresh temporary file, and keeping an unreadable file aside. Depends on log.h. Every
// open, read, write, fsync, rename and remove here goes through the fault seam of
// file_faults.h.
//
// Every file the application writes goes through ReplaceFile, or through its streaming form
// (BeginReplacement, CommitReplacement) for a writer that cannot hold the whole file: path +
// ".tmp" is made afresh (CreateFreshFile), written, flushed to disk and renamed over path, and
// the folder is flushed too, so the target holds the old bytes or the new ones and nothing is
// ever written through a link or a leftover at the ".tmp" name.

#include <cstddef>
#include <cstdio>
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

// Writes the bytes as path + ".tmp" (WriteFreshFile), renames it over path and flushes the
// folder. False with the reason in *error (the ".tmp" removed, path as it was); logs nothing.
bool ReplaceFile(const std::string& path, const void* data, std::size_t size, std::string* error);

// The streaming form of ReplaceFile: path + ".tmp" made afresh (CreateFreshFile) and opened for
// writing, or nullptr with errno set.
std::FILE* BeginReplacement(const std::string& path);
// Ends a replacement begun by BeginReplacement (file may be nullptr when it was never opened):
// flushes the stream to disk, closes it, renames path + ".tmp" over path and flushes the
// folder. False with the reason in *error when anything failed, including an earlier write
// error of the stream; the ".tmp" is then removed and path left as it was.
bool CommitReplacement(std::FILE* file, const std::string& path, std::string* error);
// Ends a replacement without keeping it: closes the stream (when open) and removes the ".tmp".
void AbandonReplacement(std::FILE* file, const std::string& path);

// ReplaceFile after creating the missing parent folders; false and a log line on failure.
bool WriteFileAtomically(const std::string& path, const std::string& bytes);

// Moves a file that cannot be read out of the way: to path + ".bad", or, when that copy is
// already there, to path + ".bad.2", ".bad.3" ..., so no earlier copy is replaced. The name it
// was kept under, or nothing (with a log line) when it could not be moved.
std::optional<std::string> KeepAsideAsBad(const std::string& path);
// Whether candidate is one of the names KeepAsideAsBad gives the copies of path.
bool IsKeptAsideNameOf(const std::string& path, const std::string& candidate);

// The whole file, or nothing (with a log line) when it cannot be read or is no regular file
// (a folder, a FIFO, a device: never opened in a way that could wait, EINVAL); the reason in
// *error (ENOENT for a missing file, 0 on success).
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
