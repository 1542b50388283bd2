#pragma once
// PackFetch: one content-pack transfer started by an IPackFetcher, polled by the download
// once per frame. Depends on nothing; fetchers in this folder and in the network layer derive.

#include <string>

namespace plat {

class PackFetch {
 public:
  virtual ~PackFetch() = default;  // destroying an unfinished fetch cancels it, leaving no file

  // Called once per frame by the download until IsDone.
  virtual void Poll() = 0;
  virtual bool IsDone() const = 0;
  // Done, and the pack is now at the destination path.
  virtual bool Succeeded() const = 0;
  // 0..1; 0 while the size is unknown.
  virtual float Progress() const = 0;
  // Why it failed; empty otherwise.
  virtual std::string ErrorText() const = 0;
};

}  // namespace plat
