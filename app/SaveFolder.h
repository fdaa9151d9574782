#pragma once
#include <filesystem>
#include <iosfwd>
#include <string>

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
  // `given` is --save-dir ("" when not given). Notes for the player go to `notes`.
  static SaveFolder Choose(SaveUse use, const std::filesystem::path& given, std::ostream& notes);
  SaveFolder(SaveFolder&& other) noexcept;
  SaveFolder& operator=(SaveFolder&&) = delete;
  ~SaveFolder();

  const std::filesystem::path& path() const { return path_; }
  bool temporary() const { return temporary_; }

 private:
  SaveFolder(std::filesystem::path path, bool temporary);
  std::filesystem::path path_;
  bool temporary_ = false;  // made for this run and removed with it
};

// The player's own folder: XDG_DATA_HOME/floodbite, else ~/.local/share/floodbite.
std::filesystem::path PlayerSaveDir();
