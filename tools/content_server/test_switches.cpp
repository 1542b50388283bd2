/*
 * Lets a client ask for troublesome replies by putting "test=" in a query. Most switches are
 * answered in the pre-routing handler, so the normal pages never run for them. Echo alone is let
 * through there, since it needs the request body, and is written over the page's reply in the
 * post-routing handler. Both handlers parse the query themselves and share no state.
 */
#include "tools/content_server/test_switches.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <string>
#include <thread>

#include <nlohmann/json.hpp>

#include "tools/content_server/form_text.h"

namespace contentserver {

namespace {

// Upper limits for what a query may ask: a pause blocks the thread that serves the request, and a
// size becomes memory or traffic. 16L << 20 is 16777216 bytes.
constexpr long kMaxStallMs = 30000;
constexpr long kMaxBytes = 16L << 20;
constexpr long kMaxDripBytes = 10000;
constexpr long kMaxDripMs = 5000;

// Reads a whole number and forces it into low..high; low must not exceed high. In a stall,
// "ms=99999" becomes 30000, while "ms=5x" gives the fallback of 10000.
long NumberField(const FieldList& fields, std::string_view name, long fallback, long low, long high) {
  const std::string text = FieldValue(fields, name);
  long value = fallback;
  if (!text.empty()) {
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Resetting is needed because from_chars has already stored the 5 of "5x" when the end test
    // fails.
    if (ec != std::errc() || end != text.data() + text.size()) value = fallback;
  }
  return std::clamp(value, low, high);
}

void Sleep(long ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

// A list of two-element arrays, not an object, keeps the order and the repeated names of the
// request.
nlohmann::json PairsToJson(const FieldList& fields) {
  nlohmann::json list = nlohmann::json::array();
  for (const auto& [name, value] : fields) list.push_back({name, value});
  return list;
}

// Takes the absolute offset, so separately sent chunks join without a seam: Pattern(24, 4) is
// "yzab".
std::string Pattern(size_t offset, size_t length) {
  std::string bytes(length, '\0');
  for (size_t i = 0; i < length; ++i) bytes[i] = PatternByte(offset + i);
  return bytes;
}

}  // namespace

// Depends on the position alone, so a receiver can check any range without the bytes before it:
// offset 27 is 'b'.
char PatternByte(size_t offset) { return static_cast<char>('a' + offset % 26); }

void InstallTestSwitches(httplib::Server& server) {
  using Result = httplib::Server::HandlerResponse;
  server.set_pre_routing_handler([](const httplib::Request& req, httplib::Response& res) {
    const FieldList query = ParseFields(QueryOf(req.target));
    // Asks for presence, not for a value, so a bare "test=" is caught too and ends as an unknown
    // switch.
    if (!HasField(query, "test")) return Result::Unhandled;
    const std::string test = FieldValue(query, "test");
    if (test == "echo") return Result::Unhandled;  // answered after routing, once the body is read
    res.set_header("X-Content-Type-Options", "nosniff");

    if (test == "stall") {
      Sleep(NumberField(query, "ms", 10000, 0, kMaxStallMs));
      res.status = 503;
      res.set_content("stalled\n", "text/plain");
    } else if (test == "trickle") {
      // At least 1, so that size - 1 below is never under the lower bound 0.
      const long size = NumberField(query, "size", 1000, 1, kMaxBytes);
      // The limit size - 1 keeps at least one announced byte unsent. By default a size of 1000
      // sends 100 bytes.
      const long sent = NumberField(query, "sent", size / 10, 0, size - 1);
      const long ms = NumberField(query, "ms", 10000, 0, kMaxStallMs);
      res.set_content_provider(static_cast<size_t>(size), "application/octet-stream",
                               [sent, ms](size_t offset, size_t length, httplib::DataSink& sink) {
                                 // The library calls the provider again with the offset reached so
                                 // far: for 100 of 1000 bytes, the call at 0 writes 100 and the
                                 // call at 100 goes on to the pause.
                                 if (offset < static_cast<size_t>(sent)) {
                                   const size_t chunk = std::min(length, static_cast<size_t>(sent) - offset);
                                   const std::string bytes = Pattern(offset, chunk);
                                   return sink.write(bytes.data(), bytes.size());
                                 }
                                 Sleep(ms);
                                 return false;  // drop the connection short of the length announced
                               });
    } else if (test == "drip") {
      // One byte, then a pause, until the count is sent or the client hangs up.
      const long count = NumberField(query, "count", 1000, 1, kMaxDripBytes);
      const long ms = NumberField(query, "ms", 2000, 1, kMaxDripMs);
      res.set_chunked_content_provider("application/octet-stream",
                                       [count, ms](size_t offset, httplib::DataSink& sink) {
                                         // done() writes the closing chunk; without it the client
                                         // could not tell a finished reply from a broken one.
                                         if (offset >= static_cast<size_t>(count)) {
                                           sink.done();
                                           return true;
                                         }
                                         const char byte = PatternByte(offset);
                                         if (!sink.write(&byte, 1)) return false;
                                         Sleep(ms);
                                         // Asked after the pause, so a client that left meanwhile
                                         // ends the loop before another byte is tried.
                                         return sink.is_writable();
                                       });
    } else if (test == "chunked") {
      // The bytes of test=bytes without a length, in 64 KiB chunks.
      const long size = NumberField(query, "size", 1024, 0, kMaxBytes);
      res.set_chunked_content_provider("application/octet-stream",
                                       [size](size_t offset, httplib::DataSink& sink) {
                                         if (offset >= static_cast<size_t>(size)) {
                                           sink.done();
                                           return true;
                                         }
                                         // The subtraction is unsigned and cannot wrap, as offset
                                         // is below size here. A size of 100000 goes out as 65536
                                         // and then 34464 bytes.
                                         const size_t chunk = std::min<size_t>(64 << 10, size - offset);
                                         const std::string bytes = Pattern(offset, chunk);
                                         return sink.write(bytes.data(), bytes.size());
                                       });
    } else if (test == "malformed") {
      // The text stops right after a key, so a parser must refuse it although the type announces
      // JSON.
      res.set_content(R"({"idNews": 3, "isGameDinoAvailable": 1, "zubAds": [{"adsID": )",
                      "application/json; charset=utf-8");
    } else if (test == "bytes") {
      const long size = NumberField(query, "size", 1024, 0, kMaxBytes);
      res.set_content(Pattern(0, static_cast<size_t>(size)), "application/octet-stream");
    } else {
      // The switch's own value serves as the status: "test=503" answers 503. A word falls back to
      // 0 and 1200 is cut to 999, and both end in the 400 branch.
      const long status = NumberField(query, "test", 0, 0, 999);
      if (status < 400 || status > 599) {
        res.status = 400;
        res.set_content("unknown test switch\n", "text/plain");
      } else {
        res.status = static_cast<int>(status);
        res.set_content("test status\n", "text/plain");
      }
    }
    // Handled ends the request here; Unhandled, returned above, lets routing go on.
    return Result::Handled;
  });

  // Runs after the page has produced its reply, so the switch is tested before anything is
  // changed.
  server.set_post_routing_handler([](const httplib::Request& req, httplib::Response& res) {
    const FieldList query = ParseFields(QueryOf(req.target));
    if (FieldValue(query, "test") != "echo") return;
    const nlohmann::json echo = {{"method", req.method},
                                 {"path", req.path},
                                 {"query", PairsToJson(query)},
                                 {"fields", PairsToJson(ParseFields(req.body))},
                                 {"contentType", req.get_header_value("Content-Type")},
                                 {"raw", req.body}};
    // Replacement characters keep the reply valid JSON whatever bytes arrived.
    const std::string body = echo.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    // The page's reply is already laid out: swap its body and the headers that describe it.
    for (const char* header : {"Content-Type", "Content-Length", "Location"}) res.headers.erase(header);
    // Replaces whatever status the page gave, an error or a redirect included.
    res.status = 200;
    res.set_header("X-Content-Type-Options", "nosniff");
    // Set by hand because the length was worked out for the page's old body; it counts the bytes
    // of the dumped text.
    res.set_header("Content-Length", std::to_string(body.size()));
    res.set_content(body, "application/json; charset=utf-8");
  });
}

}  // namespace contentserver
