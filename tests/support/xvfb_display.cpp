/*
 * Collects bytes from the descriptor until a line end, the end of input or the deadline, polling
 * in slices of 200 ms so that the deadline is checked again.
 */
#include "tests/support/xvfb_display.h"

#include <poll.h>
#include <unistd.h>

namespace testsupport {

std::string ReadXvfbDisplayNumber(int fd, std::chrono::seconds timeout) {
  std::string number;
  const auto end = std::chrono::steady_clock::now() + timeout;
  while (number.find('\n') == std::string::npos && std::chrono::steady_clock::now() < end) {
    pollfd p{fd, POLLIN, 0};
    if (::poll(&p, 1, 200) <= 0) continue;
    char c[16];
    const ssize_t n = ::read(fd, c, sizeof c);
    if (n <= 0) break;
    number.append(c, static_cast<size_t>(n));
  }
  const size_t lineEnd = number.find('\n');
  // A number without its line end may be cut short, 1 for 12, so it is dropped.
  return lineEnd == std::string::npos ? std::string() : number.substr(0, lineEnd);
}

}  // namespace testsupport
