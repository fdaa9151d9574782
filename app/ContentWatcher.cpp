/*
 * Compares the time and size of a set of files with what the previous look remembered, and tells
 * whether any differ. Each look builds the memory anew from the given set, so a file dropped from
 * the set is forgotten without counting as a change.
 */
#include "app/ContentWatcher.h"

#include <algorithm>

namespace fs = std::filesystem;

bool ContentWatcher::Poll(double now, const fs::path& contentDir,
                          const std::set<std::string>& files) {
  bool due = !last_ || now - *last_ >= interval_;
  bool sameFiles = files.size() == seen_.size() &&
                   std::equal(files.begin(), files.end(), seen_.begin(),
                              [](const std::string& f, const auto& s) { return f == s.first; });
  // A changed set gets through before the interval is up, but last_ then stays put, so known files
  // keep their rhythm.
  if (!due && sameFiles) return false;
  if (due) last_ = now;
  bool changed = false;
  std::map<std::string, std::optional<Stamp>> seen;
  for (const std::string& f : files) {
    auto it = seen_.find(f);
    // A file the scene has just read is looked at at once, so an edit right after counts.
    if (it != seen_.end() && !due) {
      seen.emplace(f, it->second);
      continue;
    }
    std::error_code te, se;
    fs::path full = contentDir / f;
    auto time = fs::last_write_time(full, te);
    auto size = fs::file_size(full, se);
    // Empty when the file cannot be examined, so its going and its coming back each differ once.
    std::optional<Stamp> stamp;
    if (!te && !se) stamp = Stamp{time, size};
    if (it != seen_.end() && it->second != stamp) changed = true;
    seen.emplace(f, stamp);
  }
  seen_ = std::move(seen);
  return changed;
}
