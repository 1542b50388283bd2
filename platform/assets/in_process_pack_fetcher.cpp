/*
 * Plays a content server from memory or a local folder. Fetch settles the whole answer when it is
 * called and hands it to an InProcessFetch, which merely counts polls before writing the file or
 * reporting the error. Each fetch owns its copy of the answer, so changing the answers later
 * affects new fetches only.
 */
#include "platform/assets/in_process_pack_fetcher.h"

#include <filesystem>

#include "platform/assets/asset_catalog.h"
#include "platform/runtime/file_util.h"

namespace plat {
namespace {

class InProcessFetch : public PackFetch {
 public:
  enum class Outcome { Write, Failure, Stall };
  InProcessFetch(int frames, Outcome outcome, std::string data, std::string path)
      : _frames(frames), _outcome(outcome), _data(std::move(data)), _path(std::move(path)) {}

  void Poll() override {
    if (_done || _outcome == Outcome::Stall) return;
    // With _frames = 3, polls one and two only count and the third acts.
    if (++_polls < _frames) return;
    _done = true;
    if (_outcome == Outcome::Failure) {
      // _data is the error text for a failure and the pack's bytes for a write.
      _error = _data;
    } else if (!WriteFileAtomically(_path, _data)) {
      _error = "cannot write " + _path;
    }
  }
  bool IsDone() const override { return _done; }
  bool Succeeded() const override { return _done && _error.empty(); }
  float Progress() const override {
    if (_outcome == Outcome::Stall) return 0.0f;
    // _frames is at least 1 thanks to SetFrames, so this never divides by zero. Three frames give
    // 0, 1/3, 2/3, then 1, also when the fetch failed.
    return _done ? 1.0f : static_cast<float>(_polls) / static_cast<float>(_frames);
  }
  std::string ErrorText() const override { return _error; }

 private:
  int _frames;
  int _polls = 0;
  Outcome _outcome;
  std::string _data;
  std::string _path;
  bool _done = false;
  std::string _error;
};

}  // namespace

void InProcessPackFetcher::Serve(const std::string& url, std::string bytes) {
  _answers[url] = Answer{Answer::Kind::Bytes, std::move(bytes)};
}

void InProcessPackFetcher::ServeFolder(const std::string& baseUrl, const std::string& folder) {
  // Trailing slashes go because AnswerFor adds exactly one, which also keeps base "srv" from
  // matching "srv2/file".
  std::string base = baseUrl;
  while (!base.empty() && base.back() == '/') base.pop_back();
  _folders[base] = folder;
}

void InProcessPackFetcher::Fail(const std::string& url, std::string error) {
  _answers[url] = Answer{Answer::Kind::Failure, std::move(error)};
}

void InProcessPackFetcher::Stall(const std::string& url) { _answers[url] = Answer{Answer::Kind::Stall, {}}; }

// An answer set for the exact address wins over folders. Among folders the first matching base
// decides: a refused path or a missing file there ends in the 404 below, without trying another
// base.
InProcessPackFetcher::Answer InProcessPackFetcher::AnswerFor(const std::string& url) const {
  if (auto it = _answers.find(url); it != _answers.end()) return it->second;
  for (const auto& [base, folder] : _folders) {
    if (!url.starts_with(base + "/")) continue;
    const std::string relative = url.substr(base.size() + 1);
    if (!IsSafeRelativePath(relative)) break;
    const std::string path = folder + "/" + relative;
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) break;
    if (auto bytes = ReadWholeFile(path)) return Answer{Answer::Kind::Bytes, std::move(*bytes)};
    return Answer{Answer::Kind::Failure, "500 cannot read " + relative};
  }
  return Answer{Answer::Kind::Failure, "404 Not Found: " + url};
}

std::unique_ptr<PackFetch> InProcessPackFetcher::Fetch(const std::string& url, const std::string& destinationPath,
                                                       std::int64_t maxBytes) {
  // Counted before the answer is looked up, so failing and stalled fetches are included.
  ++_fetchCount;
  Answer answer = AnswerFor(url);
  // A body of exactly maxBytes passes: with a limit of 10, 10 bytes are written and 11 become a
  // failure, reported after the usual number of polls.
  if (answer.kind == Answer::Kind::Bytes && static_cast<std::int64_t>(answer.data.size()) > maxBytes)
    answer = Answer{Answer::Kind::Failure, "file larger than " + std::to_string(maxBytes) + " bytes"};
  auto outcome = answer.kind == Answer::Kind::Bytes     ? InProcessFetch::Outcome::Write
                 : answer.kind == Answer::Kind::Failure ? InProcessFetch::Outcome::Failure
                                                        : InProcessFetch::Outcome::Stall;
  return std::make_unique<InProcessFetch>(_frames, outcome, std::move(answer.data), destinationPath);
}

}  // namespace plat
