/*
 * Picks the directory a run saves into, and makes a temporary one where the player's progress must
 * stay out of it. Choose branches first on the use, then on whether a folder was given, and tells
 * the player when a temporary folder is taken. The object it returns carries the path and, for a
 * temporary folder, the TempSaveDir behind it, so it has to outlive the run that saves there.
 */
#include "app/SaveFolder.h"

#include <cstdlib>
#include <ostream>
#include <utility>

#include "app/TempSaveDir.h"

namespace fs = std::filesystem;

namespace {

// Play would land on the default too, but Choose returns for it before a kind is needed.
const char* TempKind(SaveUse use) {
  switch (use) {
    case SaveUse::Demo:
      return "demo";
    case SaveUse::Script:
      return "script";
    case SaveUse::Replay:
      return "replay";
    default:
      return "headless";
  }
}

bool HoldsProgress(const fs::path& dir) {
  std::error_code ec;
  return fs::exists(dir / "prefs.json", ec);
}

// The player's settings (window, volume, controller) without their progress.
void CopySettingsOnly(const fs::path& from, const fs::path& to) {
  std::error_code ec;
  // Matches by prefix, so a file such as prefs.json.bak stays behind along with prefs.json;
  // subfolders are not entered. Each copy has its own error code: one file that cannot be copied
  // is skipped, while an error in the listing itself ends the loop.
  for (fs::directory_iterator it(from, ec), end; !ec && it != end; it.increment(ec)) {
    std::error_code copy;
    if (it->path().filename().string().rfind("prefs.json", 0) != 0 && it->is_regular_file(copy))
      fs::copy_file(it->path(), to / it->path().filename(), copy);
  }
}

}  // namespace

fs::path PlayerSaveDir() {
  // A variable that is set but empty counts as unset, here and for HOME.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
    return fs::path(xdg) / "floodbite";
  if (const char* home = std::getenv("HOME"); home && *home)
    return fs::path(home) / ".local" / "share" / "floodbite";
  return fs::current_path() / ".floodbite";
}

SaveFolder::SaveFolder(fs::path path) : path_(std::move(path)) {}

SaveFolder::SaveFolder(std::unique_ptr<TempSaveDir> temp) : temp_(std::move(temp)) {
  // When the folder could not be made, path_ stays empty.
  if (temp_->ok()) path_ = temp_->path();
}

// Moving temp_ along with the path leaves the temporary folder with a single owner.
SaveFolder::SaveFolder(SaveFolder&& other) noexcept
    : path_(std::move(other.path_)), temp_(std::move(other.temp_)) {}

SaveFolder::~SaveFolder() = default;

SaveFolder SaveFolder::Choose(SaveUse use, const fs::path& given, std::ostream& notes) {
  if (use == SaveUse::Play) return SaveFolder(given.empty() ? PlayerSaveDir() : given);
  if (use == SaveUse::Demo) {
    if (!given.empty() && !HoldsProgress(given)) return SaveFolder(given);
    if (!given.empty())
      notes << "floodbite: " << given.string()
            << " holds saved progress; the demo plays on a fresh folder instead\n";
    SaveFolder temp(std::make_unique<TempSaveDir>(TempKind(use)));
    if (temp.ok())
      notes << "floodbite: the demo saves to a temporary folder, " << temp.path().string()
            << ", removed at exit\n";
    return temp;
  }
  if (use == SaveUse::Replay && !given.empty()) {
    // A replay sets the progress it was recorded from: it plays on a fresh folder that takes only
    // the player's settings from the folder given, whose progress stays as it is.
    SaveFolder temp(std::make_unique<TempSaveDir>(TempKind(use)));
    // A failed folder goes back without a note, and before any settings are copied.
    if (!temp.ok()) return temp;
    CopySettingsOnly(given, temp.path());
    notes << "floodbite: the replay plays on a temporary folder, " << temp.path().string()
          << ", with the settings of " << given << "; its progress is left alone\n";
    return temp;
  }
  // Only headless and scripted runs with a folder get here; they use it as it is, progress
  // included.
  if (!given.empty()) return SaveFolder(given);
  SaveFolder temp(std::make_unique<TempSaveDir>(TempKind(use)));
  if (temp.ok())
    notes << "floodbite: saves go to a temporary folder, " << temp.path().string()
          << ", removed at exit (--save-dir DIR keeps them)\n";
  return temp;
}
