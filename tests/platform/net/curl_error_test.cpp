/*
 * Checks, row by row, how a libcurl result code and the system error number beside it are turned
 * into the client's own error kinds.
 */
#include "platform/net/curl_error.h"

#include <cerrno>

#include <curl/curl.h>
#include <gtest/gtest.h>

namespace {

TEST(HttpErrorFromCurlTest, SeparatesRefusedDnsAndTimeoutFromOtherFailures) {
  struct Case {
    CURLcode code;
    long osErrno;
    plat::HttpError expected;
  };
  // CURLE_COULDNT_CONNECT is the one code here with two outcomes: ECONNREFUSED makes it Refused,
  // ENETUNREACH plain Connection. A body that breaks off, CURLE_PARTIAL_FILE, also counts as a
  // connection error.
  const std::vector<Case> cases = {
      {CURLE_OK, 0, plat::HttpError::None},
      {CURLE_COULDNT_CONNECT, ECONNREFUSED, plat::HttpError::Refused},
      {CURLE_COULDNT_CONNECT, ENETUNREACH, plat::HttpError::Connection},
      {CURLE_COULDNT_RESOLVE_HOST, 0, plat::HttpError::Dns},
      {CURLE_COULDNT_RESOLVE_PROXY, 0, plat::HttpError::Dns},
      {CURLE_OPERATION_TIMEDOUT, 0, plat::HttpError::Timeout},
      {CURLE_UNSUPPORTED_PROTOCOL, 0, plat::HttpError::BadUrl},
      {CURLE_URL_MALFORMAT, 0, plat::HttpError::BadUrl},
      {CURLE_RECV_ERROR, ECONNRESET, plat::HttpError::Connection},
      {CURLE_PARTIAL_FILE, 0, plat::HttpError::Connection},
      {CURLE_SSL_CONNECT_ERROR, 0, plat::HttpError::Connection},
  };
  for (const Case& c : cases) {
    const plat::HttpError got = plat::HttpErrorFromCurl(c.code, c.osErrno);
    EXPECT_EQ(got, c.expected) << curl_easy_strerror(c.code) << " gave " << plat::HttpErrorName(got);
  }
}

}  // namespace
