#pragma once
// Helpers of the book tests: runs poppler's command-line readers (pdfinfo, pdfimages,
// pdffonts) on a written PDF, as an independent check of what the books hold. Header only;
// the tools are started with an argument vector.

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <sstream>
#include <string>
#include <vector>

extern char** environ;

namespace booktest {

// The tool's standard output, or empty when it could not run or failed.
inline std::string RunTool(const std::vector<std::string>& args) {
  int pipeFds[2];
  if (pipe(pipeFds) != 0) return {};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipeFds[1], 1);
  posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
  std::vector<char*> argv;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  pid_t pid = -1;
  const int rc = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  close(pipeFds[1]);
  std::string out;
  char buffer[4096];
  for (ssize_t n; rc == 0 && (n = read(pipeFds[0], buffer, sizeof(buffer))) > 0;) out.append(buffer, static_cast<size_t>(n));
  close(pipeFds[0]);
  int status = 0;
  if (rc != 0 || waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return {};
  return out;
}

// "Pages:" of pdfinfo, or -1 when the file is no readable PDF.
inline int PageCount(const std::string& pdf) {
  std::istringstream lines(RunTool({"pdfinfo", pdf}));
  for (std::string line; std::getline(lines, line);) {
    if (line.rfind("Pages:", 0) == 0) return std::stoi(line.substr(6));
  }
  return -1;
}

// The rows of `pdfimages -list`: page number and encoding of each image drawn.
struct ImageRow {
  int page = 0;
  std::string encoding;
};
inline std::vector<ImageRow> Images(const std::string& pdf) {
  std::istringstream lines(RunTool({"pdfimages", "-list", pdf}));
  std::vector<ImageRow> rows;
  int lineNo = 0;
  for (std::string line; std::getline(lines, line); ++lineNo) {
    if (lineNo < 2) continue;  // header and rule
    std::istringstream fields(line);
    ImageRow row;
    std::string num, type, width, height, color, comp, bpc;
    fields >> row.page >> num >> type >> width >> height >> color >> comp >> bpc >> row.encoding;
    rows.push_back(row);
  }
  return rows;
}

// The lines of pdffonts after its header: each font's name, type, encoding and whether it is
// embedded.
inline std::vector<std::string> Fonts(const std::string& pdf) {
  std::istringstream lines(RunTool({"pdffonts", pdf}));
  std::vector<std::string> fonts;
  int lineNo = 0;
  for (std::string line; std::getline(lines, line); ++lineNo)
    if (lineNo >= 2) fonts.push_back(line);
  return fonts;
}

}  // namespace booktest
