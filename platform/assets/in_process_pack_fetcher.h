#pragma once
// InProcessPackFetcher: a content server inside the process for tests and the headless game:
// answers from bytes given per address, or from a folder laid out like the server's, after a
// set number of frames. Depends on IPackFetcher and the atomic file write.

#include <map>
#include <memory>
#include <string>

#include "platform/assets/pack_fetcher.h"

namespace plat {

class InProcessPackFetcher : public IPackFetcher {
 public:
  // Each fetch finishes at its frames-th Poll (at least 1).
  explicit InProcessPackFetcher(int frames = 3) { SetFrames(frames); }

  void SetFrames(int frames) { _frames = frames < 1 ? 1 : frames; }
  // The address answers with these bytes.
  void Serve(const std::string& url, std::string bytes);
  // Addresses below baseUrl + "/" answer with the file at the same relative path in folder.
  void ServeFolder(const std::string& baseUrl, const std::string& folder);
  // The address fails with this error text.
  void Fail(const std::string& url, std::string error);
  // The address never answers (a stalled connection).
  void Stall(const std::string& url);
  // Fetches started so far.
  int FetchCount() const { return _fetchCount; }

  // Any other address fails with "404 Not Found".
  // Bytes longer than maxBytes fail like the HTTP fetcher's and write nothing.
  std::unique_ptr<PackFetch> Fetch(const std::string& url, const std::string& destinationPath,
                                   std::int64_t maxBytes) override;

 private:
  struct Answer {
    enum class Kind { Bytes, Failure, Stall } kind = Kind::Bytes;
    std::string data;  // bytes or error text
  };
  Answer AnswerFor(const std::string& url) const;

  int _frames = 3;
  int _fetchCount = 0;
  std::map<std::string, Answer> _answers;
  std::map<std::string, std::string> _folders;  // base address -> folder
};

}  // namespace plat
