#pragma once
#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <string_view>

namespace fb {

enum class LogLevel { Info, Warning, Error };
const char* LogLevelName(LogLevel l);

struct LogLine {
  uint64_t frame = 0;
  LogLevel level = LogLevel::Info;
  std::string text;
};

// The debug log: plain, warning and error lines, kept for tests and scenario checks.
class Log {
 public:
  using Echo = std::function<void(const LogLine&)>;
  void Write(LogLevel level, std::string text);
  const std::deque<LogLine>& Lines() const { return lines_; }
  bool Contains(std::string_view text) const;
  size_t Count(LogLevel level) const;
  void SetEcho(Echo e) { echo_ = std::move(e); }
  void SetFrame(uint64_t frame) { frame_ = frame; }
  void Clear() { lines_.clear(); }

 private:
  static constexpr size_t kMaxLines = 200000;  // oldest lines go first on very long runs
  std::deque<LogLine> lines_;
  Echo echo_;
  uint64_t frame_ = 0;
};

}  // namespace fb
