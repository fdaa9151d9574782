#pragma once
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

// What a player sets up once and expects to find again: the window's place and size, fullscreen,
// the sound volume and the controller last used. Kept in settings.json beside the save, apart from
// the game's progress.
struct PlayerSettings {
  static constexpr int kMinWidth = 320, kMinHeight = 240, kMaxSide = 16384;
  int width = 1280, height = 720;
  std::optional<int> x, y;  // centred when unset
  bool fullscreen = false;
  float volume = 1;                     // 0 to 1
  std::string controller = "keyboard";  // "keyboard", "gamepad" or "touch"

  bool operator==(const PlayerSettings&) const = default;

  static std::filesystem::path File(const std::filesystem::path& saveDir);
  // A missing file gives the defaults. A file that cannot be read as settings is moved aside
  // ("settings.json.corrupt-DATE-TIME") with a warning; values out of range are clamped and values
  // of the wrong kind dropped, each with a warning.
  static PlayerSettings Load(const std::filesystem::path& saveDir,
                             const std::function<void(const std::string&)>& warn);
  // Replaces the file atomically; the fault, if any.
  std::optional<std::string> Save(const std::filesystem::path& saveDir) const;
};
