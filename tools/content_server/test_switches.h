#pragma once
// Switches that let tests drive a client's error paths for real, enabled by --test-switches.
// Depends on cpp-httplib (a pre-routing handler) and nlohmann-json (the echo reply).

#include <httplib.h>

namespace contentserver {

// With the switches on, "test=" in the query of any address answers in place of the page:
//   test=stall[&ms=N]          sleeps N ms (default 10000, at most 30000) before answering 503
//   test=trickle[&size=N&sent=K&ms=M]   announces N bytes, sends K, then stalls M ms and drops
//   test=<400..599>            answers with that status
//   test=malformed             200 with truncated JSON
//   test=bytes&size=N          N bytes (at most 16 MiB) of a fixed pattern, with their length
//   test=chunked&size=N        the same bytes chunked, with no length announced
//   test=drip[&ms=M&count=N]   chunked, one byte of the pattern every M ms (default 2000, at
//                              most 5000), N bytes in all (default 1000, at most 10000)
//   test=echo                  the method, query and form fields in order, and the raw body, as JSON
void InstallTestSwitches(httplib::Server& server);

// The byte at `offset` of the pattern served by test=bytes and test=trickle.
char PatternByte(size_t offset);

}  // namespace contentserver
