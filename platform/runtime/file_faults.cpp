/*
 * Decides whether a file operation should fail, or the process end, according to rules planted by
 * tests. FailFileOp and KillAtFileOp add rules, CheckFileFault counts matching calls against them,
 * and ClearFileFaults drops them with their counts. The rules are touched only under the mutex;
 * the atomic flag lets unarmed calls skip it.
 */
#include "platform/runtime/file_faults.h"

#include <unistd.h>

#include <atomic>
#include <mutex>
#include <vector>

namespace plat {

namespace {

struct Rule {
  FileOp op;
  std::string suffix;
  int nth;
  int error;  // 0: a kill
  bool persistent;
  int exitCode;
  // Matching calls since this rule was armed.
  int seen = 0;
};

std::atomic<bool> g_armed{false};
std::mutex g_mutex;
std::vector<Rule>& Rules() {
  static std::vector<Rule> rules;
  return rules;
}

bool EndsWith(const std::string& path, const std::string& suffix) {
  // The size check comes first so that the subtraction cannot wrap. An empty suffix matches every
  // path.
  return path.size() >= suffix.size() && path.compare(path.size() - suffix.size(), suffix.size(), suffix) == 0;
}

void Add(Rule rule) {
  std::lock_guard<std::mutex> lock(g_mutex);
  Rules().push_back(std::move(rule));
  g_armed.store(true, std::memory_order_relaxed);
}

}  // namespace

int CheckFileFault(FileOp op, const std::string& path) {
  if (!g_armed.load(std::memory_order_relaxed)) return 0;
  std::lock_guard<std::mutex> lock(g_mutex);
  int result = 0;
  for (Rule& rule : Rules()) {
    if (rule.op != op || !EndsWith(path, rule.suffix)) continue;
    ++rule.seen;
    // With nth 2, a one-time rule hits call 2 only; a persistent one hits 2, 3, 4 and so on.
    const bool hit = rule.seen == rule.nth || (rule.persistent && rule.seen > rule.nth);
    if (!hit) continue;
    // _exit skips exit handlers and leaves stdio buffers unflushed, so data not yet written is
    // lost as in a real kill.
    if (rule.error == 0) ::_exit(rule.exitCode);
    // The first hit gives the errno, but the loop goes on so that later rules count this call too.
    if (result == 0) result = rule.error;
  }
  return result;
}

// The error must not be 0, since a rule with 0 is a kill.
void FailFileOp(FileOp op, const std::string& pathSuffix, int nth, int error, bool persistent) {
  Add(Rule{op, pathSuffix, nth, error, persistent, 0});
}

void KillAtFileOp(FileOp op, const std::string& pathSuffix, int nth, int exitCode) {
  Add(Rule{op, pathSuffix, nth, 0, false, exitCode});
}

void ClearFileFaults() {
  std::lock_guard<std::mutex> lock(g_mutex);
  Rules().clear();
  g_armed.store(false, std::memory_order_relaxed);
}

}  // namespace plat
