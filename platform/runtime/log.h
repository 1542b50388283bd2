#pragma once
// Log: the application's single log, with levels and any number of sinks.
// Depends on nothing; sinks are how the console, files and tests see the lines.

#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace plat {

enum class LogLevel { Info, Warning, Error };

struct LogLine {
  LogLevel level = LogLevel::Info;
  std::string text;
};

class Log {
 public:
  using Sink = std::function<void(const LogLine&)>;

  static void Info(std::string_view text) { Write(LogLevel::Info, text); }
  static void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
  static void Error(std::string_view text) { Write(LogLevel::Error, text); }
  static void Write(LogLevel level, std::string_view text);

  // Returns an id for RemoveSink. Sinks are called in the order they were added.
  static int AddSink(Sink sink);
  static void RemoveSink(int id);

  // Logging is switched off entirely when disabled (release builds of the game).
  static void SetEnabled(bool enabled);
  static bool IsEnabled();

  static const char* LevelName(LogLevel level);
};

// Records every line written while it lives; tests use it to check what was logged.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  std::vector<LogLine> Lines() const;
  // Number of lines containing the text.
  int Count(std::string_view text) const;
  bool Contains(std::string_view text) const { return Count(text) > 0; }
  void Clear();

 private:
  int _sinkId = 0;
  mutable std::mutex _mutex;
  std::vector<LogLine> _lines;
};

}  // namespace plat
