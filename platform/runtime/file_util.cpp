/*
 * Reads, replaces, renames and removes files so that a failure leaves the target's old content in
 * place. Writers fill a ".tmp" file through WriteFreshFile, or through a stream between
 * BeginReplacement and CommitReplacement, and both ways end in RenameOver. Error codes are saved
 * before any cleanup, because cleanup can change errno. Only one replacement of a given path may
 * be under way at a time, since they share the ".tmp" name.
 */
#include "platform/runtime/file_util.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/runtime/file_faults.h"
#include "platform/runtime/log.h"

namespace plat {

namespace {

// How many copies of one unreadable file are kept aside at most.
constexpr int kMaxKeptCopies = 1000;

// The first copy has no number: 1 gives ".bad", 2 gives ".bad.2". IsKeptAsideNameOf recognises
// exactly this scheme, so the two must change together.
std::string KeptName(const std::string& path, int number) {
  return number <= 1 ? path + ".bad" : path + ".bad." + std::to_string(number);
}

// Best effort: makes a rename in the folder of path durable.
void SyncFolderOf(const std::string& path) {
  const std::string folder = std::filesystem::path(path).parent_path().string();
  // A bare file name such as "a.save" has no parent part, so the current folder is flushed.
  const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  (void)::fsync(fd);
  ::close(fd);
}

bool Fail(std::string* error, int code) {
  if (error) *error = std::strerror(code);
  return false;
}

// Renames the written ".tmp" over path and flushes the folder; the ".tmp" removed on failure.
bool RenameOver(const std::string& tmp, const std::string& path, std::string* error) {
  int code = 0;
  if (!RenameFile(tmp, path, &code)) {
    (void)RemoveFile(tmp);
    return Fail(error, code);
  }
  // Must follow the rename, as it is the folder's new entry that is being flushed. By now the new
  // file is in place, so a failure here is not reported.
  SyncFolderOf(path);
  return true;
}

}  // namespace

int CreateFreshFile(const std::string& path) {
  // unlink removes a link itself, never what it points to; whatever it cannot remove (a
  // folder) makes the exclusive open below fail.
  (void)RemoveFile(path);
  if (const int fault = CheckFileFault(FileOp::Open, path)) {
    // Sets errno so that callers see a planted fault exactly as they would a failed open.
    errno = fault;
    return -1;
  }
  // O_EXCL makes the open fail if something has taken the name again since the removal.
  return ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
}

bool WriteFreshFile(const std::string& path, const void* data, std::size_t size, std::string* error) {
  auto fail = [&](int code) {
    if (error) *error = std::strerror(code);
    return false;
  };
  const int fd = CreateFreshFile(path);
  if (fd < 0) return fail(errno);
  const auto* bytes = static_cast<const char*>(data);
  std::size_t done = 0;
  int code = 0;
  // write may take fewer bytes than asked: if 6 of 10 are taken, the next pass offers the 4 from
  // offset 6. With size 0 the loop is skipped and an empty file results.
  while (done < size) {
    // Asked on each pass, so a rule's nth counts write calls, not files.
    const int fault = CheckFileFault(FileOp::Write, path);
    if (fault != 0) errno = fault;
    const ssize_t written = fault != 0 ? -1 : ::write(fd, bytes + done, size - done);
    if (written < 0) {
      if (errno == EINTR) continue;
      code = errno;
      break;
    }
    done += static_cast<std::size_t>(written);
  }
  // The data is flushed here, before any rename by the caller; otherwise a crash could leave the
  // new name on a file whose bytes never reached the disk.
  if (code == 0) code = CheckFileFault(FileOp::Fsync, path);
  if (code == 0 && ::fsync(fd) != 0) code = errno;
  // The descriptor is closed whatever happened before, and the first error is the one reported.
  if (::close(fd) != 0 && code == 0) code = errno;
  if (code != 0) {
    (void)RemoveFile(path);
    return fail(code);
  }
  return true;
}

bool ReplaceFile(const std::string& path, const void* data, std::size_t size, std::string* error) {
  // Kept in the target's folder because rename cannot cross file systems.
  const std::string tmp = path + ".tmp";
  if (!WriteFreshFile(tmp, data, size, error)) return false;
  return RenameOver(tmp, path, error);
}

// A stream returned here must be ended by CommitReplacement or AbandonReplacement with the same
// path.
std::FILE* BeginReplacement(const std::string& path) {
  const int fd = CreateFreshFile(path + ".tmp");
  if (fd < 0) return nullptr;
  std::FILE* file = ::fdopen(fd, "wb");
  if (file == nullptr) {
    // close and unlink may overwrite errno, so it is saved first and put back for the caller.
    const int code = errno;
    ::close(fd);
    (void)RemoveFile(path + ".tmp");
    errno = code;
  }
  return file;
}

bool CommitReplacement(std::FILE* file, const std::string& path, std::string* error) {
  const std::string tmp = path + ".tmp";
  if (file == nullptr) {
    (void)RemoveFile(tmp);
    if (error) *error = "the file was never opened";
    return false;
  }
  int code = 0;
  // Must precede fsync, which covers only what has already left the stream's buffer for the
  // kernel.
  if (std::fflush(file) != 0) code = errno;
  // Catches a write that failed earlier, while the caller was filling the stream. Its errno is
  // long gone, so EIO stands in.
  if (code == 0 && std::ferror(file) != 0) code = EIO;
  if (code == 0) code = CheckFileFault(FileOp::Fsync, tmp);
  if (code == 0 && ::fsync(::fileno(file)) != 0) code = errno;
  // Runs even after an error, as it also frees the stream and its descriptor.
  if (std::fclose(file) != 0 && code == 0) code = errno;
  if (code != 0) {
    (void)RemoveFile(tmp);
    return Fail(error, code);
  }
  return RenameOver(tmp, path, error);
}

void AbandonReplacement(std::FILE* file, const std::string& path) {
  if (file != nullptr) std::fclose(file);
  (void)RemoveFile(path + ".tmp");
}

bool WriteFileAtomically(const std::string& path, const std::string& bytes) {
  std::error_code ec;
  auto parent = std::filesystem::path(path).parent_path();
  // The error code is not checked: if the folder is still missing, creating the ".tmp" fails and
  // that reason is logged.
  if (!parent.empty()) std::filesystem::create_directories(parent, ec);
  std::string why;
  if (!ReplaceFile(path, bytes.data(), bytes.size(), &why)) {
    Log::Error("Erreur: impossible d'écrire " + path + " : " + why);
    return false;
  }
  return true;
}

std::optional<std::string> KeepAsideAsBad(const std::string& path) {
  for (int number = 1; number <= kMaxKeptCopies; ++number) {
    const std::string kept = KeptName(path, number);
    std::error_code ec;
    // symlink_status does not follow links, so a dangling link also counts as a taken name. With
    // ".bad" and ".bad.2" present, the copy becomes ".bad.3".
    if (std::filesystem::symlink_status(kept, ec).type() != std::filesystem::file_type::not_found) continue;
    int code = 0;
    if (!RenameFile(path, kept, &code)) {
      Log::Error("Erreur: impossible de mettre de côté " + path + " sous " + kept + " : " + std::strerror(code));
      return std::nullopt;
    }
    return kept;
  }
  Log::Error("Erreur: impossible de mettre de côté " + path + " : " + std::to_string(kMaxKeptCopies) +
             " copies sont déjà gardées");
  return std::nullopt;
}

// For "a.save", accepts "a.save.bad" and "a.save.bad.2" up to ".bad.1000"; refuses ".bad.1",
// ".bad.02" and ".bad.1001", which KeptName never produces.
bool IsKeptAsideNameOf(const std::string& path, const std::string& candidate) {
  const std::string first = path + ".bad";
  if (candidate == first) return true;
  const std::string prefix = first + ".";
  // Requires at least one character after the prefix, so front() below has something to read.
  if (candidate.size() <= prefix.size() || candidate.compare(0, prefix.size(), prefix) != 0) return false;
  const std::string number = candidate.substr(prefix.size());
  // Four digits are enough for 1000 and keep stoi within range.
  if (number.size() > 4 || number.front() == '0') return false;
  for (char c : number)
    if (c < '0' || c > '9') return false;
  const int n = std::stoi(number);
  return n >= 2 && n <= kMaxKeptCopies;
}

std::optional<std::string> ReadWholeFile(const std::string& path, int* error) {
  auto fail = [&](int code) -> std::optional<std::string> {
    if (error) *error = code;
    Log::Error("Erreur: impossible de lire " + path);
    return std::nullopt;
  };
  int fault = CheckFileFault(FileOp::Open, path);
  if (fault != 0) return fail(fault);
  // Opened without waiting (a FIFO in the file's place would block the open for ever), then
  // read only when what was opened is a regular file.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return fail(errno);
  struct stat info {};
  // The check is made on the open descriptor, not the path, so it describes the very file that is
  // read.
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd);
    Log::Error("Erreur: " + path + " n'est pas un fichier ordinaire");
    return fail(EINVAL);
  }
  std::string bytes;
  char chunk[65536];
  for (;;) {
    // Asked before each read, including the last one that finds the end, so even a small file asks
    // twice or more.
    fault = CheckFileFault(FileOp::Read, path);
    if (fault != 0) errno = fault;
    const ssize_t got = fault != 0 ? -1 : ::read(fd, chunk, sizeof chunk);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      const int code = errno;
      ::close(fd);
      return fail(code);
    }
    // The end is found by a read of 0 bytes, without relying on the size from fstat.
    if (got == 0) break;
    bytes.append(chunk, static_cast<std::size_t>(got));
  }
  ::close(fd);
  if (error) *error = 0;
  return bytes;
}

bool RenameFile(const std::string& from, const std::string& to, int* error) {
  int code = CheckFileFault(FileOp::Rename, from);
  if (code == 0 && std::rename(from.c_str(), to.c_str()) != 0) code = errno;
  if (error) *error = code;
  return code == 0;
}

bool RenameExclusively(const std::string& from, const std::string& to, int* error) {
  int code = CheckFileFault(FileOp::Rename, from);
  // link fails when the target name exists, where rename would replace it.
  if (code == 0 && ::link(from.c_str(), to.c_str()) != 0) code = errno;
  if (error) *error = code;
  // From here on the file has its new name, so the call succeeds even if the old name cannot be
  // removed.
  if (code != 0) return false;
  (void)RemoveFile(from);
  return true;
}

bool RemoveFile(const std::string& path, int* error) {
  int code = CheckFileFault(FileOp::Remove, path);
  // errno is read only after unlink has failed; a file already gone is the result wanted.
  if (code == 0 && ::unlink(path.c_str()) != 0 && errno != ENOENT) code = errno;
  if (error) *error = code;
  return code == 0;
}

}  // namespace plat
