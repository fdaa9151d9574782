#pragma once
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>

// Notices edits to the content files the open scene reads by looking at their modification times
// and sizes a few times a second: no file-system events, nothing to install.
class ContentWatcher {
 public:
  explicit ContentWatcher(double intervalSeconds = 0.25) : interval_(intervalSeconds) {}

  // True when, at this look, a watched file changed, appeared or went since the last look.
  // `files` are relative to `contentDir`. Known files are looked at no more often than the
  // interval (by `now`, in seconds); a file new to the set is noted at once, not reported.
  bool Poll(double now, const std::filesystem::path& contentDir,
            const std::set<std::string>& files);

 private:
  struct Stamp {
    std::filesystem::file_time_type time;
    std::uintmax_t size;
    bool operator==(const Stamp&) const = default;
  };
  double interval_;
  std::optional<double> last_;
  std::map<std::string, std::optional<Stamp>> seen_;
};
