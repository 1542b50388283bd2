#pragma once
// ContentServerProcess: runs the local content server for one test (or suite) on a free port.
// Depends on POSIX fork/exec and the built tools/content_server binary.

#include <string>
#include <string_view>
#include <vector>

#include <sys/types.h>

namespace testsupport {

// Starts the server with "--port 0" plus the given arguments, waits until it prints
// "listening on <port>", and kills it when destroyed (or when the test program dies).
class ContentServerProcess {
 public:
  explicit ContentServerProcess(std::vector<std::string> args = {});
  ~ContentServerProcess();
  ContentServerProcess(const ContentServerProcess&) = delete;
  ContentServerProcess& operator=(const ContentServerProcess&) = delete;

  bool Ok() const { return _port > 0; }
  int Port() const { return _port; }
  // "http://127.0.0.1:<port>", no trailing slash.
  std::string BaseUrl() const;
  // BaseUrl() + pathAndQuery, which starts with "/".
  std::string Url(std::string_view pathAndQuery) const;

  // The server binary: $SAFARI_CONTENT_SERVER when set, else the one the build made.
  static std::string Executable();

 private:
  pid_t _pid = -1;
  int _stdout = -1;
  int _port = 0;
};

}  // namespace testsupport
