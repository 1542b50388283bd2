/*
 * Delivers each log line to the registered sinks, and lets a capture object record lines through a
 * sink of its own. One function-local state holds the sink list, the id counter and the on/off
 * switch, and its mutex guards them. LogCapture registers in its constructor and unregisters in
 * its destructor, with a second mutex for its stored lines.
 */
#include "platform/runtime/log.h"

#include <algorithm>

namespace plat {
namespace {

struct LogState {
  std::mutex mutex;
  std::vector<std::pair<int, Log::Sink>> sinks;
  int nextId = 1;
  bool enabled = true;
};

LogState& State() {
  static LogState state;
  return state;
}

}  // namespace

void Log::Write(LogLevel level, std::string_view text) {
  // Sinks are copied under the lock and called after it is released: std::mutex is not recursive,
  // so a sink that logs or adds a sink would otherwise lock it twice.
  std::vector<Sink> sinks;
  {
    std::lock_guard lock(State().mutex);
    if (!State().enabled) return;
    for (auto& [id, sink] : State().sinks) sinks.push_back(sink);
  }
  LogLine line{level, std::string(text)};
  for (auto& sink : sinks) sink(line);
}

int Log::AddSink(Sink sink) {
  std::lock_guard lock(State().mutex);
  int id = State().nextId++;
  State().sinks.emplace_back(id, std::move(sink));
  return id;
}

void Log::RemoveSink(int id) {
  std::lock_guard lock(State().mutex);
  auto& sinks = State().sinks;
  sinks.erase(std::remove_if(sinks.begin(), sinks.end(), [id](auto& s) { return s.first == id; }),
              sinks.end());
}

void Log::SetEnabled(bool enabled) {
  std::lock_guard lock(State().mutex);
  State().enabled = enabled;
}

bool Log::IsEnabled() {
  std::lock_guard lock(State().mutex);
  return State().enabled;
}

const char* Log::LevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
  }
  return "?";
}

LogCapture::LogCapture() {
  _sinkId = Log::AddSink([this](const LogLine& line) {
    std::lock_guard lock(_mutex);
    _lines.push_back(line);
  });
}

LogCapture::~LogCapture() { Log::RemoveSink(_sinkId); }

std::vector<LogLine> LogCapture::Lines() const {
  std::lock_guard lock(_mutex);
  return _lines;
}

int LogCapture::Count(std::string_view text) const {
  std::lock_guard lock(_mutex);
  // Counts matching lines, not occurrences: a line "a b a" adds 1 for "a". An empty text matches
  // every line.
  return static_cast<int>(std::count_if(_lines.begin(), _lines.end(), [&](const LogLine& l) {
    return l.text.find(text) != std::string::npos;
  }));
}

void LogCapture::Clear() {
  std::lock_guard lock(_mutex);
  _lines.clear();
}

}  // namespace plat
