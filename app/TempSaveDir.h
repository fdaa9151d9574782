#pragma once
#include <filesystem>
#include <string>

// A fresh folder for a run that must not touch the player's progress; removed with the object,
// and also when the process is ended by SIGINT, SIGTERM or SIGHUP. When the folder cannot be made
// (TMPDIR missing, or a file) the reason is printed and ok() is false.
class TempSaveDir {
 public:
  explicit TempSaveDir(const char* kind);
  ~TempSaveDir();
  TempSaveDir(const TempSaveDir&) = delete;
  TempSaveDir& operator=(const TempSaveDir&) = delete;

  bool ok() const { return !path_.empty(); }
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};
