/*
 * Runs the HTTP client against a local content server whose test switches make it fail, stall,
 * drip or send bodies of a chosen size. A test starts a request, polls the client until the
 * request is done, then checks its error kind, status, byte counts and any file left behind.
 * Progress and completion move only while the client is polled, so nothing here needs a second
 * thread in the test. File downloads are checked for one rule throughout: the target changes only
 * on success, and no .tmp remains.
 */
#include "platform/net/http_client.h"

#include <filesystem>
#include <memory>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/runtime/log.h"
#include "tests/platform/net/net_test_helpers.h"
#include "tests/support/content_server_process.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using nettest::PollUntilDone;

// Repeats a to z, so byte 26 is 'a' again and Pattern(10) is "abcdefghij". It has to stay equal to
// what the server sends for test=bytes and test=chunked, since the tests compare against it byte
// for byte.
std::string Pattern(size_t size) {
  std::string bytes(size, '\0');
  for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>('a' + i % 26);
  return bytes;
}

class HttpClientTest : public ::testing::Test {
 protected:
  // The switch argument is essential: without it the server ignores the test= fields that most
  // cases here rely on.
  static void SetUpTestSuite() { _server = new testsupport::ContentServerProcess({"--test-switches"}); }
  static void TearDownTestSuite() {
    delete _server;
    _server = nullptr;
  }
  // Failing here skips the test body, so a missing server is reported once and clearly.
  void SetUp() override { ASSERT_TRUE(_server->Ok()) << "the content server did not start"; }

  static std::string Url(std::string_view path) { return _server->Url(path); }

  // Short limits so the stall cases end quickly.
  static plat::HttpOptions Impatient() {
    plat::HttpOptions options;
    options.connectTimeoutMs = 2000;
    options.stallTimeoutMs = 1000;
    return options;
  }

  // Each test has its own client. Requests held in a test's local variables are destroyed before
  // it, except where a test removes its client on purpose.
  plat::HttpClient _client;
  static testsupport::ContentServerProcess* _server;
};

testsupport::ContentServerProcess* HttpClientTest::_server = nullptr;

TEST_F(HttpClientTest, GetDeliversTheBodyWithProgressRisingToOne) {
  // 3 << 20 is 3,145,728 bytes, enough for the body to arrive over several polls and give progress
  // something to show.
  constexpr size_t kSize = 3 << 20;
  auto request = _client.Get(Url("/dl/blob.bin?test=bytes&size=" + std::to_string(kSize)));
  std::vector<float> seen;
  // Polls by hand instead of through PollUntilDone, because the progress after each single poll
  // has to be recorded.
  while (!request->IsDone()) {
    _client.WaitForActivity(50);
    _client.Poll();
    seen.push_back(request->Progress());
  }
  ASSERT_TRUE(request->Succeeded()) << request->ErrorText();
  EXPECT_EQ(request->StatusCode(), 200);
  EXPECT_EQ(request->Text(), Pattern(kSize));
  EXPECT_EQ(request->BytesReceived(), static_cast<long long>(kSize));
  EXPECT_EQ(request->BytesExpected(), static_cast<long long>(kSize));
  EXPECT_TRUE(request->ErrorText().empty());
  ASSERT_FALSE(seen.empty());
  EXPECT_FLOAT_EQ(seen.back(), 1.0f);
  for (size_t i = 0; i < seen.size(); ++i) {
    EXPECT_GE(seen[i], 0.0f);
    EXPECT_LE(seen[i], 1.0f);
    if (i > 0) {
      // Standing still is allowed, going back is not: a progress bar fed from these values must
      // never jump to the left.
      EXPECT_GE(seen[i], seen[i - 1]) << "progress went back at poll " << i;
    }
  }
}

TEST_F(HttpClientTest, ErrorStatusesAreProtocolErrorsWithTheirStatusLine) {
  struct Case {
    std::string path;
    long status;
    std::string text;
  };
  const std::vector<Case> cases = {
      {"/dl/no_such_page.php", 404, "HTTP/1.1 404 Not Found"},
      {"/dl/params.php?action=getParams&test=500", 500, "HTTP/1.1 500 Internal Server Error"},
      {"/dl/url.php?test=403", 403, "HTTP/1.1 403 Forbidden"},
  };
  for (const Case& c : cases) {
    // A fresh capture for each case, so a log line from an earlier case cannot satisfy the check.
    plat::LogCapture log;
    auto request = _client.Get(Url(c.path));
    ASSERT_TRUE(PollUntilDone(_client, *request));
    EXPECT_FALSE(request->Succeeded()) << c.path;
    EXPECT_TRUE(request->IsProtocolError()) << c.path;
    EXPECT_FALSE(request->IsConnectionError()) << c.path;
    EXPECT_EQ(request->StatusCode(), c.status) << c.path;
    // For a reply with an error status the error text is the server's own status line, and the log
    // repeats it after the kind of failure.
    EXPECT_EQ(request->ErrorText(), c.text) << c.path;
    EXPECT_TRUE(log.Contains("failed (protocol): " + c.text)) << c.path;
  }
}

TEST_F(HttpClientTest, AClosedPortIsARefusedConnection) {
  auto request = _client.Get("http://127.0.0.1:" + std::to_string(nettest::ClosedPort()) + "/x");
  ASSERT_TRUE(PollUntilDone(_client, *request));
  EXPECT_EQ(request->Error(), plat::HttpError::Refused) << request->ErrorText();
  EXPECT_TRUE(request->IsConnectionError());
  EXPECT_FALSE(request->IsProtocolError());
  // No reply arrived, so there is no status to report; 0 together with a connection error is how
  // callers tell this from a server that answered with a failure.
  EXPECT_EQ(request->StatusCode(), 0);
  EXPECT_FALSE(request->ErrorText().empty());
}

TEST_F(HttpClientTest, AStalledServerEndsInATimeoutNotAHang) {
  // Silent before any header, and silent in the middle of the body.
  for (const std::string path : {"/dl/params.php?test=stall&ms=8000",
                                 "/dl/packs/lang/fr.pack?test=trickle&size=100000&sent=5000&ms=8000"}) {
    // The server stays silent for 8000 ms while the stall limit is 1000 ms, so the client has to
    // give up first. In the second case 5000 of 100000 bytes have come, which is why progress must
    // remain below 1.
    auto request = _client.Get(Url(path), Impatient());
    ASSERT_TRUE(PollUntilDone(_client, *request)) << path;
    EXPECT_EQ(request->Error(), plat::HttpError::Timeout) << path << ": " << request->ErrorText();
    EXPECT_TRUE(request->IsConnectionError()) << path;
    EXPECT_LT(request->Progress(), 1.0f) << path;
  }
}

TEST_F(HttpClientTest, AServerThatDripsIsCutByTheMinimumRate) {
  // A byte every 200 ms keeps the stall watch quiet and would take half an hour in all.
  plat::HttpOptions options = Impatient();
  // Raised to 30 s so that only the minimum rate can end the transfer: 5 bytes per second against
  // the required 1000, measured over 1 second.
  options.stallTimeoutMs = 30000;
  options.lowSpeedBytesPerSecond = 1000;
  options.lowSpeedSeconds = 1;
  testsupport::TempDir dir;
  const fs::path target = dir.Path() / "pack.bin";
  const std::string drip = "/dl/packs/lang/fr.pack?test=drip&ms=200&count=10000";
  // The same slow reply goes to memory and to a file side by side, as the rate limit must hold for
  // both.
  auto memory = _client.Get(Url(drip), options);
  auto file = _client.DownloadToFile(Url(drip), target.string(), options);
  ASSERT_TRUE(nettest::PollUntil(_client, [&] { return memory->IsDone() && file->IsDone(); }));
  for (const plat::HttpRequest* request : {memory.get(), file.get()}) {
    EXPECT_EQ(request->Error(), plat::HttpError::Timeout) << request->ErrorText();
    // At 5 bytes per second, 100 bytes would take 20 seconds, so a smaller count shows that the
    // cut came early.
    EXPECT_LT(request->BytesReceived(), 100);
  }
  EXPECT_FALSE(fs::exists(target));
  EXPECT_FALSE(fs::exists(target.string() + ".tmp"));
}

TEST_F(HttpClientTest, AFileDownloadStopsAsSoonAsItPassesItsCap) {
  testsupport::TempDir dir;
  // 64 << 10 is 65536 bytes. The cap is inclusive: a file of exactly that size passes and 65537
  // bytes fail.
  constexpr long long kCap = 64 << 10;
  struct Case {
    std::string path;
    bool succeeds;
  };
  const std::vector<Case> cases = {
      {"/dl/file.bin?test=chunked&size=16777216", false},  // no length announced: cut on the way
      {"/dl/file.bin?test=bytes&size=16777216", false},    // a length over the cap: refused at once
      {"/dl/file.bin?test=chunked&size=65537", false},     // one byte over
      {"/dl/file.bin?test=chunked&size=65536", true},      // exactly the cap
      {"/dl/file.bin?test=bytes&size=65536", true},
  };
  plat::HttpOptions options = Impatient();
  options.maxFileBytes = kCap;
  for (const Case& c : cases) {
    const fs::path target = dir.Path() / "book.pdf";
    // Written anew for each case, so the content found afterwards comes from this case: the full
    // pattern after a success, "old" after a refusal.
    testsupport::WriteFile(target, "old");
    auto request = _client.DownloadToFile(Url(c.path), target.string(), options);
    ASSERT_TRUE(PollUntilDone(_client, *request)) << c.path;
    EXPECT_EQ(request->Succeeded(), c.succeeds) << c.path << ": " << request->ErrorText();
    EXPECT_FALSE(fs::exists(target.string() + ".tmp")) << c.path;
    if (c.succeeds) {
      EXPECT_EQ(testsupport::ReadFile(target), Pattern(kCap)) << c.path;
      continue;
    }
    EXPECT_EQ(request->Error(), plat::HttpError::TooLarge) << c.path << ": " << request->ErrorText();
    EXPECT_NE(request->ErrorText().find("larger than 65536 bytes"), std::string::npos) << request->ErrorText();
    // Stopped near the cap, not after the 16 MiB.
    EXPECT_LT(request->BytesReceived(), 1 << 20) << c.path;
    EXPECT_EQ(testsupport::ReadFile(target), "old") << c.path;
  }
}

TEST_F(HttpClientTest, AConnectionNeverAcceptedEndsInATimeout) {
  nettest::UnansweredPort unanswered;
  plat::HttpOptions options = Impatient();
  // Shorter than the 2000 ms of Impatient, since here the connection itself is what never
  // completes and this is the limit that applies.
  options.connectTimeoutMs = 500;
  auto request = _client.Get("http://127.0.0.1:" + std::to_string(unanswered.Port()) + "/x", options);
  ASSERT_TRUE(PollUntilDone(_client, *request));
  EXPECT_EQ(request->Error(), plat::HttpError::Timeout) << request->ErrorText();
  EXPECT_EQ(request->StatusCode(), 0);
}

TEST_F(HttpClientTest, PostFormSendsFieldsInOrderProperlyEscaped) {
  const plat::FormFields fields = {
      {"world[0]", "dino"}, {"numberOfStartedGames[0]", "3"}, {"userid", "a b+c&d=\xC3\xA9/?%"}, {"empty", ""}};
  auto request = _client.PostForm(Url("/dl/params.php?action=getParams&nocache=17&test=echo"), fields);
  ASSERT_TRUE(PollUntilDone(_client, *request));
  ASSERT_TRUE(request->Succeeded()) << request->ErrorText();
  // Exceptions are off, so a reply that is not JSON fails the next assertion and is printed.
  const nlohmann::json echo = nlohmann::json::parse(request->Text(), nullptr, false);
  ASSERT_TRUE(echo.is_object()) << request->Text();
  EXPECT_EQ(echo["method"], "POST");
  EXPECT_EQ(echo["contentType"], "application/x-www-form-urlencoded");
  // The bytes as sent: a space becomes +, so a real plus has to travel as %2B. The two bytes of é
  // become %C3%A9, and the empty field keeps its name and equals sign.
  EXPECT_EQ(echo["raw"], "world%5B0%5D=dino&numberOfStartedGames%5B0%5D=3&userid=a+b%2Bc%26d%3D%C3%A9%2F%3F%25&empty=");
  // json::array is needed because a plain list of pairs that start with a text would be built as
  // an object, which would lose the field order this test checks.
  const nlohmann::json expected = nlohmann::json::array(
      {{"world[0]", "dino"}, {"numberOfStartedGames[0]", "3"}, {"userid", "a b+c&d=\xC3\xA9/?%"}, {"empty", ""}});
  EXPECT_EQ(echo["fields"], expected);
}

TEST_F(HttpClientTest, FileDownloadGoesThroughTmpAndOnlyASuccessReplacesTheFile) {
  testsupport::TempDir dir;
  struct Case {
    std::string path;
    bool succeeds;
  };
  // Two failures, then two successes, the last with an empty body: zero bytes is a valid download
  // and must replace the old file with an empty one.
  const std::vector<Case> cases = {
      {"/dl/packs/lang/none.pack", false},
      {"/dl/file.bin?test=500", false},
      {"/dl/file.bin?test=bytes&size=70000", true},
      {"/dl/file.bin?test=bytes&size=0", true},
  };
  for (const Case& c : cases) {
    const fs::path target = dir.Path() / "pack.bin";
    const fs::path tmp = dir.Path() / "pack.bin.tmp";
    testsupport::WriteFile(target, "old");
    // A leftover .tmp must neither block the new download nor end up in its result, and it has to
    // be gone after a failure as well.
    testsupport::WriteFile(tmp, "left by an interrupted run");
    auto request = _client.DownloadToFile(Url(c.path), target.string());
    ASSERT_TRUE(PollUntilDone(_client, *request));
    EXPECT_EQ(request->Succeeded(), c.succeeds) << c.path << ": " << request->ErrorText();
    EXPECT_FALSE(fs::exists(tmp)) << c.path;
    // On success the file must match the pattern for as many bytes as the request counted, so the
    // count and the content check each other.
    EXPECT_EQ(testsupport::ReadFile(target), c.succeeds ? Pattern(request->BytesReceived()) : "old") << c.path;
    EXPECT_TRUE(request->Text().empty()) << "a file download keeps no copy in memory";
  }
  // A fresh path stays absent when the download fails.
  const fs::path fresh = dir.Path() / "fresh.pdf";
  auto missing = _client.DownloadToFile(Url("/dl/url.php?action=getCardBook&module=nowhere"), fresh.string());
  ASSERT_TRUE(PollUntilDone(_client, *missing));
  EXPECT_TRUE(missing->IsProtocolError());
  EXPECT_EQ(missing->StatusCode(), 404);
  EXPECT_FALSE(fs::exists(fresh));
  EXPECT_FALSE(fs::exists(fresh.string() + ".tmp"));
}

TEST_F(HttpClientTest, AFileDownloadNeverFollowsALinkPlacedAtItsTmp) {
  testsupport::TempDir dir;
  const fs::path outside = dir.Path() / "elsewhere.txt";
  testsupport::WriteFile(outside, "not ours");
  const fs::path target = dir.Path() / "pack.bin";
  auto request = _client.DownloadToFile(Url("/dl/x?test=bytes&size=100"), target.string());
  // Planted once the transfer has started, before its first byte is written.
  fs::create_symlink(outside, target.string() + ".tmp");
  ASSERT_TRUE(PollUntilDone(_client, *request));
  ASSERT_TRUE(request->Succeeded()) << request->ErrorText();
  EXPECT_EQ(testsupport::ReadFile(target), Pattern(100));
  EXPECT_EQ(testsupport::ReadFile(outside), "not ours");
  // symlink_status looks at the link itself. A plain exists would follow it and ask about the file
  // it points to.
  EXPECT_FALSE(fs::exists(fs::symlink_status(target.string() + ".tmp")));
}

TEST_F(HttpClientTest, AFileDownloadThatCannotBeWrittenIsAFileError) {
  testsupport::TempDir dir;
  // The parent folder does not exist and is not created for the caller. The server's reply is
  // fine, so the failure has to be reported as a file error and not as a connection or protocol
  // error.
  const fs::path target = dir.Path() / "no_such_folder" / "pack.bin";
  auto request = _client.DownloadToFile(Url("/dl/x?test=bytes&size=100"), target.string());
  ASSERT_TRUE(PollUntilDone(_client, *request));
  EXPECT_EQ(request->Error(), plat::HttpError::File) << request->ErrorText();
  EXPECT_FALSE(fs::exists(target));
}

TEST_F(HttpClientTest, DestroyingARequestCancelsItAndRemovesItsTmp) {
  testsupport::TempDir dir;
  const fs::path target = dir.Path() / "world.pack";
  int calls = 0;
  // The server sends 20000 of 100000 bytes and then pauses for 8 seconds, which leaves the request
  // open in mid-body when it is destroyed.
  auto request = _client.DownloadToFile(Url("/dl/w.pack?test=trickle&size=100000&sent=20000&ms=8000"), target.string());
  request->OnDone([&](const plat::HttpRequest&) { ++calls; });
  // Also ends when the request is done, so an early failure reaches the assertion below at once
  // instead of waiting for bytes that will not come.
  nettest::PollUntil(_client, [&] { return request->BytesReceived() >= 20000 || request->IsDone(); });
  ASSERT_FALSE(request->IsDone());
  EXPECT_TRUE(fs::exists(target.string() + ".tmp")) << "bytes are streamed to the .tmp as they come";
  request.reset();
  EXPECT_EQ(_client.ActiveCount(), 0);
  EXPECT_FALSE(fs::exists(target.string() + ".tmp"));
  EXPECT_FALSE(fs::exists(target));
  // One more poll gives a late completion the chance to appear; the callback of a destroyed
  // request must not run.
  _client.Poll();
  EXPECT_EQ(calls, 0);
}

TEST_F(HttpClientTest, CompletionArrivesOnlyInsidePollAndCallbacksMayStartAndDestroyRequests) {
  std::unique_ptr<plat::HttpRequest> first = _client.Get(Url("/dl/a?test=bytes&size=10"));
  std::unique_ptr<plat::HttpRequest> second;
  std::vector<std::string> order;
  first->OnDone([&](const plat::HttpRequest& done) {
    order.push_back("first:" + done.Text());
    _client.Poll();  // ignored: no re-entrant delivery
    second = _client.Get(Url("/dl/b?test=bytes&size=3"));
    second->OnDone([&](const plat::HttpRequest& next) { order.push_back("second:" + next.Text()); });
    // Has to come last: it destroys the request that done refers to, so done must not be used
    // after it.
    first.reset();  // the finished request may be dropped from its own callback
  });
  EXPECT_FALSE(first->IsDone());
  plat::LogCapture log;
  // second is null until the first callback has run, hence the test of the pointer before IsDone.
  ASSERT_TRUE(nettest::PollUntil(_client, [&] { return second && second->IsDone(); }));
  EXPECT_EQ(order, (std::vector<std::string>{"first:abcdefghij", "second:abc"}));
  EXPECT_EQ(first, nullptr);
  // The nested Poll is not silent: it leaves one log entry and delivers nothing, which the order
  // list above confirms.
  EXPECT_EQ(log.Count("Poll called from inside a completion callback"), 1);
}

TEST_F(HttpClientTest, AddressesOtherThanHttpAreRefusedWithoutLeavingTheMachine) {
  for (const std::string url : {"file:///etc/passwd", "ftp://127.0.0.1/x", "gopher://127.0.0.1/", "not a url"}) {
    auto request = _client.Get(url);
    // Even an address that can be rejected at once follows the usual path, so a caller may attach
    // OnDone after Get returns and still be told.
    EXPECT_FALSE(request->IsDone()) << "even an early failure is reported by Poll";
    ASSERT_TRUE(PollUntilDone(_client, *request)) << url;
    EXPECT_EQ(request->Error(), plat::HttpError::BadUrl) << url << ": " << request->ErrorText();
    EXPECT_TRUE(request->Text().empty()) << url;
  }
}

TEST_F(HttpClientTest, AMemoryReplyOverItsLimitIsRefused) {
  plat::HttpOptions options;
  // The body is 50000 bytes against a limit of 1000. The request fails as too large, and what it
  // holds in memory must not exceed the limit either.
  options.maxMemoryBytes = 1000;
  auto request = _client.Get(Url("/dl/big?test=bytes&size=50000"), options);
  ASSERT_TRUE(PollUntilDone(_client, *request));
  EXPECT_EQ(request->Error(), plat::HttpError::TooLarge) << request->ErrorText();
  EXPECT_LE(request->Text().size(), 1000u);
}

TEST_F(HttpClientTest, RequestsOpenWhenTheClientGoesAreCancelled) {
  auto client = std::make_unique<plat::HttpClient>();
  auto request = client->Get(Url("/dl/s?test=stall&ms=5000"));
  // Gets the transfer under way, so that the client is destroyed with a request really open.
  client->Poll();
  client.reset();
  // The request outlives its client and nobody can poll it any more, so the client's destructor
  // has to finish it as Cancelled; otherwise a caller waiting for IsDone would wait for ever.
  EXPECT_TRUE(request->IsDone());
  EXPECT_EQ(request->Error(), plat::HttpError::Cancelled);
}

}  // namespace
