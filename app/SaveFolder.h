#pragma once
#include <filesystem>
#include <iosfwd>
#include <memory>
#include <string>

class TempSaveDir;

// The executable's one answer to "where does saved progress live for this run". Below it every
// run, engine and tool is given a folder; none picks one of its own.
enum class SaveUse {
  Play,      // a player's window session and the save tool: the player's own folder
  Demo,      // always a first start, never anyone's progress
  Headless,  // headless, scripted and replayed runs keep the player's progress out of reach
  Script,
  Replay,
};

class SaveFolder {
 public:
  // `given` is --save-dir ("" when not given). Notes for the player go to `notes`. Not ok() when
  // a temporary folder was needed and could not be made (the reason is printed).
  static SaveFolder Choose(SaveUse use, const std::filesystem::path& given, std::ostream& notes);
  SaveFolder(SaveFolder&& other) noexcept;
  SaveFolder& operator=(SaveFolder&&) = delete;
  ~SaveFolder();

  bool ok() const { return !path_.empty(); }
  const std::filesystem::path& path() const { return path_; }
  bool temporary() const { return temp_ != nullptr; }

 private:
  explicit SaveFolder(std::filesystem::path path);
  explicit SaveFolder(std::unique_ptr<TempSaveDir> temp);
  std::filesystem::path path_;
  std::unique_ptr<TempSaveDir> temp_;  // made for this run and removed with it
};

// The player's own folder: XDG_DATA_HOME/floodbite, else ~/.local/share/floodbite.
std::filesystem::path PlayerSaveDir();
