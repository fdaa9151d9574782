/*
 * Keeps the preferences as a map in memory and turns it into a JSON file and back. A read-write
 * store takes the lock first, then clears leftover temporaries, then loads. Setters and deletes
 * touch only the map and raise dirty_; Flush writes the whole map and lowers it. Loading is all or
 * nothing: one bad value sends the file to MoveAside and leaves the map empty.
 */
#include "platform/prefs/PreferenceStore.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <ctime>
#include <iostream>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <system_error>
#include <utility>

#include "platform/data/ParseJson.h"
#include "platform/prefs/AtomicFile.h"

namespace fb {

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

std::string ErrnoText(int err) {
  return std::error_code(err, std::generic_category()).message();
}

// Quoted and escaped, so a hostile key cannot put control characters into the log.
std::string Quote(const std::string& text) {
  // An indent of -1 keeps the text on one line, and the replace handler turns invalid UTF-8, which
  // a path may hold, into replacement characters instead of throwing.
  return json(text).dump(-1, ' ', false, json::error_handler_t::replace);
}

std::string Describe(const fs::path& path) {
  return Quote(path.string());
}

// Takes JSON integers only: 3.0 parses as a float and gives nothing, as do strings and booleans.
// 2147483647 passes, 2147483648 does not.
std::optional<int> AsInt32(const json& value) {
  constexpr std::int64_t kMin = std::numeric_limits<int>::min();
  constexpr std::int64_t kMax = std::numeric_limits<int>::max();
  // is_number_integer is true for unsigned values too, so they must be handled first: read as
  // int64, 18446744073709551615 would wrap to -1 and pass the range check.
  if (value.is_number_unsigned()) {
    const auto v = value.get<std::uint64_t>();
    if (v > static_cast<std::uint64_t>(kMax)) return std::nullopt;
    return static_cast<int>(v);
  }
  if (value.is_number_integer()) {
    const auto v = value.get<std::int64_t>();
    if (v < kMin || v > kMax) return std::nullopt;
    return static_cast<int>(v);
  }
  return std::nullopt;
}

// Reads the whole file; on failure returns false with errno-style code in `err`.
bool ReadAll(int fd, std::string& out, int& err) {
  char buffer[16384];
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n == 0) return true;
    if (n < 0) {
      // A signal that arrives before any byte was read is no fault, so the same read is tried
      // again.
      if (errno == EINTR) continue;
      err = errno;
      return false;
    }
    out.append(buffer, static_cast<size_t>(n));
  }
}

}  // namespace

PreferenceStore::PreferenceStore(std::filesystem::path file, WarningSink warn, Access access)
    : file_(std::move(file)), warn_(std::move(warn)), access_(access) {
  if (access_ == Access::ReadWrite) {
    TryLock();
    // Only the lock's holder may sweep; otherwise another writer's temporary could vanish between
    // its write and its rename.
    if (lockFd_ >= 0) RemoveStaleTemporaries();
  }
  Load();
}

PreferenceStore::~PreferenceStore() {
  if (lockFd_ >= 0) ::close(lockFd_);  // closing releases the lock
}

// The source's descriptor becomes -1, so its destructor does not close, and thereby release, the
// lock that now belongs here.
PreferenceStore::PreferenceStore(PreferenceStore&& other) noexcept
    : file_(std::move(other.file_)),
      warn_(std::move(other.warn_)),
      access_(other.access_),
      lockFd_(std::exchange(other.lockFd_, -1)),
      heldElsewhere_(other.heldElsewhere_),
      entries_(std::move(other.entries_)),
      dirty_(other.dirty_),
      failing_(std::move(other.failing_)) {}

PreferenceStore& PreferenceStore::operator=(PreferenceStore&& other) noexcept {
  if (this == &other) return *this;
  // The lock held so far belongs to the old file_, so it is given up first. Unsaved entries are
  // dropped here without a flush.
  if (lockFd_ >= 0) ::close(lockFd_);
  file_ = std::move(other.file_);
  warn_ = std::move(other.warn_);
  entries_ = std::move(other.entries_);
  dirty_ = other.dirty_;
  failing_ = std::move(other.failing_);
  access_ = other.access_;
  lockFd_ = std::exchange(other.lockFd_, -1);
  heldElsewhere_ = other.heldElsewhere_;
  return *this;
}

void PreferenceStore::TryLock() {
  // The lock sits on a file of its own because a save renames a new file over file_, and a lock on
  // file_ itself would stay with the replaced one.
  fs::path lock = file_;
  lock += ".lock";
  std::error_code ec;
  if (!file_.parent_path().empty()) fs::create_directories(file_.parent_path(), ec);
  const int fd = ::open(lock.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
  if (fd < 0) return;  // a folder that cannot hold files cannot hold saves either: Flush says so
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    // EWOULDBLOCK alone means that someone else has the lock; other faults do not count. errno is
    // read before close can change it.
    heldElsewhere_ = errno == EWOULDBLOCK;
    ::close(fd);
    return;
  }
  heldElsewhere_ = false;
  lockFd_ = fd;
}

void PreferenceStore::RemoveStaleTemporaries() {
  // With the lock held no other writer is at work, so every temporary file is a dead one's.
  const std::string prefix = file_.filename().string() + ".tmp-";
  std::error_code ec;
  fs::path folder = file_.parent_path().empty() ? fs::path(".") : file_.parent_path();
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    // Searching backwards from position 0 can match only at the start, so this is a prefix test:
    // for prefs.json, "prefs.json.tmp-812" goes and "prefs.json.lock" stays.
    if (name.rfind(prefix, 0) != 0) continue;
    std::error_code rm;
    if (it->is_regular_file(rm)) fs::remove(it->path(), rm);
  }
}

int PreferenceStore::GetInt(std::string_view key, int defaultValue) const {
  // The map's std::less<> compares a string_view with the stored keys directly, so a lookup builds
  // no std::string.
  const auto it = entries_.find(key);
  return it == entries_.end() ? defaultValue : it->second;
}

int PreferenceStore::GetInt(std::string_view key) const {
  return GetInt(key, 0);
}

void PreferenceStore::SetInt(std::string_view key, int value) {
  const auto it = entries_.find(key);
  if (it == entries_.end()) {
    entries_.emplace(std::string(key), value);
    dirty_ = true;
  } else if (it->second != value) {
    // Setting a key to the value it already has leaves dirty_ alone, so repeated sets cause no
    // disk write.
    it->second = value;
    dirty_ = true;
  }
}

bool PreferenceStore::HasKey(std::string_view key) const {
  return entries_.find(key) != entries_.end();
}

void PreferenceStore::DeleteKey(std::string_view key) {
  const auto it = entries_.find(key);
  if (it == entries_.end()) return;
  entries_.erase(it);
  dirty_ = true;
}

void PreferenceStore::DeleteAll() {
  if (entries_.empty()) return;
  entries_.clear();
  dirty_ = true;
}

bool PreferenceStore::Flush() {
  if (!dirty_) return true;
  if (access_ == Access::ReadOnly) {
    Warn("prefs: not saved: " + Describe(file_) + " was opened read-only");
    return false;
  }
  // The lock may have been busy at construction and free by now. It is advisory: the save goes on
  // whether or not this succeeds.
  if (lockFd_ < 0) TryLock();

  json doc = json::object();
  for (const auto& [key, value] : entries_) doc[key] = value;
  // Keys come from scene data and tools; an invalid UTF-8 key is saved with replacement
  // characters rather than letting the whole save fail.
  std::string text = doc.dump(2, ' ', false, json::error_handler_t::replace);
  text += '\n';

  std::optional<std::string> error = ReplaceFileAtomically(file_, text);

  if (error) {
    // The engine retries every frame: the same fault is said once, not sixty times a second.
    if (*error != failing_) Warn("prefs: save failed, will retry: " + *error);
    failing_ = *error;
    return false;
  }
  // failing_ is non-empty only after a failed save, so recovery is reported once and ordinary
  // saves stay quiet.
  if (!failing_.empty()) Warn("prefs: saved again to " + Describe(file_));
  failing_.clear();
  // This must wait until the replacement has succeeded: a clean store returns early above, so
  // lowering it sooner would cancel the retry.
  dirty_ = false;
  return true;
}

void PreferenceStore::Load() {
  // Non-blocking, so a FIFO in the file's place cannot stall the open.
  const int fd = ::open(file_.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) {
    // Nothing saved yet. ENOTDIR: a parent is not a folder, so no file can be there either.
    if (errno == ENOENT || errno == ENOTDIR) return;
    const int err = errno;
    MoveAside("cannot open: " + ErrnoText(err));
    return;
  }
  struct stat info {};
  // fstat asks about the descriptor already open, so what is checked is what is read, even if the
  // path changes meanwhile.
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd);
    MoveAside("not a regular file");
    return;
  }
  std::string text;
  int err = 0;
  const bool read = ReadAll(fd, text, err);
  ::close(fd);
  if (!read) {
    MoveAside("cannot read: " + ErrnoText(err));
    return;
  }
  if (text.empty()) {
    MoveAside("the file is empty");
    return;
  }

  std::string error;
  const std::optional<json> parsed = ParseJson(text, error);
  if (!parsed) {
    MoveAside("not valid JSON: " + error);
    return;
  }
  const json& doc = *parsed;
  if (!doc.is_object()) {
    MoveAside("not a JSON object");
    return;
  }
  // Values gather here and reach entries_ only once all have passed: {"a": 1, "b": 1.5} loads
  // nothing, not just a.
  std::map<std::string, int, std::less<>> loaded;
  for (const auto& [key, value] : doc.items()) {
    const std::optional<int> number = AsInt32(value);
    if (!number) {
      MoveAside("the value of " + Quote(key) + " is not a 32-bit integer");
      return;
    }
    loaded.emplace(key, *number);
  }
  entries_ = std::move(loaded);
}

// Moving the file also preserves its content, since the next successful Flush would rename a new
// file over it. If the move fails, the store still carries on empty.
void PreferenceStore::MoveAside(const std::string& reason) {
  if (access_ == Access::ReadOnly) {
    Warn("prefs: " + Describe(file_) + " is unusable (" + reason + "); left where it is");
    return;
  }
  std::string err;
  std::optional<fs::path> target = MoveAsideCorrupt(file_, err);
  if (!target) {
    Warn("prefs: " + Describe(file_) + " is unusable (" + reason +
         ") and could not be moved aside (" + err + "); starting from defaults");
    return;
  }
  Warn("prefs: " + Describe(file_) + " is unusable (" + reason + "); moved aside to " +
       Describe(*target) + "; starting from defaults");
}

void PreferenceStore::Warn(const std::string& message) const {
  // An empty std::function tests false; calling it would throw.
  if (warn_) {
    warn_(message);
  } else {
    std::cerr << message << '\n';
  }
}

}  // namespace fb
