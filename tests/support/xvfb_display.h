#pragma once
// The display an Xvfb started with "-displayfd N" has taken: it writes the number on that file
// descriptor, then a line end, once it accepts clients.

#include <chrono>
#include <string>

namespace testsupport {

// The display number read from `fd` (without its line end), waiting at most `timeout`; empty
// when none came. The descriptor is left open.
std::string ReadXvfbDisplayNumber(int fd, std::chrono::seconds timeout);

}  // namespace testsupport
