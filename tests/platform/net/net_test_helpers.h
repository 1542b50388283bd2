#pragma once
// Helpers of the network tests: polling a request to its end, and a port nobody listens on.
// Depends on the HTTP client and POSIX sockets.

#include <chrono>
#include <string>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "platform/net/http_client.h"

namespace nettest {

// Polls the way the frame loop does, waiting on the sockets in between, until `done` holds.
// The guard only stops a broken test from hanging; no test asserts on how long this takes.
template <class Done>
bool PollUntil(plat::HttpClient& client, Done done) {
  const auto guard = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (!done() && std::chrono::steady_clock::now() < guard) {
    client.WaitForActivity(50);
    client.Poll();
  }
  return done();
}

inline bool PollUntilDone(plat::HttpClient& client, const plat::HttpRequest& request) {
  return PollUntil(client, [&] { return request.IsDone(); });
}

// A local port that was free a moment ago and has nothing listening on it now.
inline int ClosedPort() {
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = 0;
  ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
  socklen_t length = sizeof address;
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
  ::close(fd);
  return ntohs(address.sin_port);
}

// A local port whose listen queue is full and never served: a connection attempt to it
// gets no answer at all, the way a dead host behaves.
class UnansweredPort {
 public:
  UnansweredPort() {
    _listener = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(_listener, reinterpret_cast<sockaddr*>(&address), sizeof address);
    ::listen(_listener, 0);
    socklen_t length = sizeof address;
    ::getsockname(_listener, reinterpret_cast<sockaddr*>(&address), &length);
    _port = ntohs(address.sin_port);
    for (int& filler : _fillers) {
      filler = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
      ::connect(filler, reinterpret_cast<sockaddr*>(&address), sizeof address);
    }
  }
  ~UnansweredPort() {
    for (int filler : _fillers) ::close(filler);
    ::close(_listener);
  }
  UnansweredPort(const UnansweredPort&) = delete;
  UnansweredPort& operator=(const UnansweredPort&) = delete;

  int Port() const { return _port; }

 private:
  int _listener = -1;
  int _fillers[3] = {-1, -1, -1};
  int _port = 0;
};

// A loopback port that accepts connections (the kernel completes them) and then says nothing,
// ever: a reader that waits for its first byte waits for good.
class SilentListener {
 public:
  SilentListener() {
    _listener = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(_listener, reinterpret_cast<sockaddr*>(&address), sizeof address);
    ::listen(_listener, 16);
    socklen_t length = sizeof address;
    ::getsockname(_listener, reinterpret_cast<sockaddr*>(&address), &length);
    _port = ntohs(address.sin_port);
  }
  ~SilentListener() { ::close(_listener); }
  SilentListener(const SilentListener&) = delete;
  SilentListener& operator=(const SilentListener&) = delete;

  int Port() const { return _port; }

 private:
  int _listener = -1;
  int _port = 0;
};

}  // namespace nettest
