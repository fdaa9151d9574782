/*
 * Keeps recent lines in a bounded queue, passes each to an optional echo, and searches or counts
 * what is still held.
 */
#include "platform/core/Log.h"

#include <cstdio>

namespace fb {

const char* LogLevelName(LogLevel l) {
  switch (l) {
    case LogLevel::Info:
      return "INFO";
    case LogLevel::Warning:
      return "WARNING";
    case LogLevel::Error:
      return "ERROR";
  }
  return "INFO";
}

void Log::Write(LogLevel level, std::string text) {
  // The oldest line goes first, so Contains and Count miss anything already dropped.
  if (lines_.size() >= kMaxLines) lines_.pop_front();
  lines_.push_back({frame_, level, std::move(text)});
  // Echoes the stored line, as the text was moved into it.
  if (echo_) echo_(lines_.back());
}

bool Log::Contains(std::string_view text) const {
  for (auto& l : lines_)
    if (l.text.find(text) != std::string::npos) return true;
  return false;
}

size_t Log::Count(LogLevel level) const {
  size_t n = 0;
  for (auto& l : lines_) n += l.level == level;
  return n;
}

}  // namespace fb
