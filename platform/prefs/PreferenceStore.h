#pragma once
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace fb {

// Integers under text keys, kept in memory and saved to one JSON file by atomic replacement, so a
// crash or power loss leaves either the previous or the new file, never a torn one. Writes are
// visible at once; nothing reaches the disk until Flush. The store never flushes on its own, not
// even when destroyed: the engine flushes at the end of each frame that changed it and at quit.
class PreferenceStore {
 public:
  // Saves above this size are set aside like a corrupt one: no game writes one, and reading it
  // would stall every start.
  static constexpr size_t kMaxFileBytes = 1u << 20;

  // Holds the lock of `file`'s folder for this whole process while the result lives, so a game
  // started again in the same process (a script's restart) keeps the folder through the restart.
  // Stores this process opens on the file meanwhile hold it through the holder. Nothing, with
  // `heldElsewhere` set when another process holds it (false when the lock cannot be made at
  // all, as in a read-only folder: saving there fails on its own and says so).
  static std::shared_ptr<void> HoldForProcess(const std::filesystem::path& file,
                                              bool& heldElsewhere);

  using WarningSink = std::function<void(const std::string&)>;
  enum class Access {
    // Holds the folder's advisory lock while it can, and clears temporary files of writers that
    // died; a corrupt file is moved aside.
    ReadWrite,
    // Looks only: a corrupt file is reported and left where it is.
    ReadOnly,
  };

  // Reads `file` (only a regular file: a FIFO or folder in its place is never opened for
  // reading; a link is followed, and saving replaces what it points to). Missing file: empty
  // store. A file above kMaxFileBytes, or one naming a key twice, counts as corrupt. Unreadable or
  // corrupt file: moved aside (renamed to
  // "<file>.corrupt-YYYYMMDD-HHMMSS", with "-2", "-3"... if taken) with a warning through `warn`;
  // the store starts empty. Never throws for content problems. Without a sink, warnings go to
  // standard error.
  explicit PreferenceStore(std::filesystem::path file, WarningSink warn = {},
                           Access access = Access::ReadWrite);
  ~PreferenceStore();

  PreferenceStore(const PreferenceStore&) = delete;  // two stores on one file would race
  PreferenceStore& operator=(const PreferenceStore&) = delete;
  PreferenceStore(PreferenceStore&& other) noexcept;
  PreferenceStore& operator=(PreferenceStore&& other) noexcept;

  // Another store (a running game) holds the folder's lock: writing now would be overwritten.
  bool heldElsewhere() const { return heldElsewhere_; }

  int GetInt(std::string_view key, int defaultValue) const;  // default when absent
  int GetInt(std::string_view key) const;                    // 0 when absent
  void SetInt(std::string_view key, int value);              // visible to every later read at once
  bool HasKey(std::string_view key) const;
  void DeleteKey(std::string_view key);  // save tooling only; the game never deletes
  void DeleteAll();
  // True when memory holds changes the file does not have yet.
  bool IsDirty() const { return dirty_; }

  // Atomic replacement: writes "<file>.tmp-<pid>" in the same folder, fsyncs it, renames it over
  // the file and fsyncs the folder; creates the folder if needed. Does nothing when not dirty. On
  // an I/O failure: false, and the store stays dirty so the next flush retries; a warning the
  // first time (and when the fault changes), and another once a retry succeeds.
  bool Flush();

  const std::map<std::string, int, std::less<>>& Entries() const { return entries_; }
  const std::filesystem::path& File() const { return file_; }

 private:
  void Load();
  void MoveAside(const std::string& reason);
  void Warn(const std::string& message) const;
  void TryLock();
  void RemoveStaleTemporaries();

  std::filesystem::path file_;
  WarningSink warn_;
  Access access_ = Access::ReadWrite;
  int lockFd_ = -1;
  bool processHeld_ = false;  // this process holds the lock through HoldForProcess
  bool heldElsewhere_ = false;
  std::map<std::string, int, std::less<>> entries_;
  bool dirty_ = false;
  std::string failing_;  // the last save's fault, until a save succeeds
};

}  // namespace fb
