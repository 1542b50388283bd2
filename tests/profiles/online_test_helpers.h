#pragma once
// Helpers of the tests that talk to the local content server through the runtime's HTTP client:
// stepping frames until something holds. Depends on the runtime and plat::Http.

#include <chrono>

#include "platform/net/http.h"
#include "platform/runtime/runtime.h"

namespace onlinetest {

// Steps frames the way the game does, waiting on the client's sockets in between (a wait for
// network activity, not a sleep), until `done` holds. The guard only stops a broken test from
// hanging; no test asserts on how long this takes.
template <class Done>
bool StepUntil(plat::Runtime& rt, Done done) {
  const auto guard = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (!done() && std::chrono::steady_clock::now() < guard) {
    if (plat::HttpClient* client = plat::Http::Client()) client->WaitForActivity(20);
    rt.Step(1.0 / 60.0);
  }
  return done();
}

}  // namespace onlinetest
