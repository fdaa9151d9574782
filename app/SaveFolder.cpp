#include "app/SaveFolder.h"

#include <cstdlib>
#include <ostream>
#include <random>
#include <utility>

namespace fs = std::filesystem;

namespace {

const char* TempKind(SaveUse use) {
  switch (use) {
    case SaveUse::Demo: return "demo";
    case SaveUse::Script: return "script";
    case SaveUse::Replay: return "replay";
    default: return "headless";
  }
}

fs::path MakeTempFolder(const char* kind) {
  fs::path p = fs::temp_directory_path() /
               (std::string("floodbite-") + kind + "-" + std::to_string(std::random_device{}()) +
                std::to_string(std::random_device{}()));
  fs::create_directories(p);
  return p;
}

bool HoldsProgress(const fs::path& dir) {
  std::error_code ec;
  return fs::exists(dir / "prefs.json", ec);
}

}  // namespace

fs::path PlayerSaveDir() {
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return fs::path(xdg) / "floodbite";
  if (const char* home = std::getenv("HOME"); home && *home)
    return fs::path(home) / ".local" / "share" / "floodbite";
  return fs::current_path() / ".floodbite";
}

SaveFolder::SaveFolder(fs::path path, bool temporary) : path_(std::move(path)), temporary_(temporary) {}

SaveFolder::SaveFolder(SaveFolder&& other) noexcept
    : path_(std::move(other.path_)), temporary_(std::exchange(other.temporary_, false)) {}

SaveFolder::~SaveFolder() {
  if (!temporary_ || path_.empty()) return;
  std::error_code ec;
  fs::remove_all(path_, ec);
}

SaveFolder SaveFolder::Choose(SaveUse use, const fs::path& given, std::ostream& notes) {
  if (use == SaveUse::Play) return SaveFolder(given.empty() ? PlayerSaveDir() : given, false);
  if (use == SaveUse::Demo) {
    if (!given.empty() && !HoldsProgress(given)) return SaveFolder(given, false);
    if (!given.empty())
      notes << "floodbite: " << given.string()
            << " holds saved progress; the demo plays on a fresh folder instead\n";
    SaveFolder temp(MakeTempFolder(TempKind(use)), true);
    notes << "floodbite: the demo saves to a temporary folder, " << temp.path().string()
          << ", removed at exit\n";
    return temp;
  }
  if (!given.empty()) return SaveFolder(given, false);
  SaveFolder temp(MakeTempFolder(TempKind(use)), true);
  notes << "floodbite: saves go to a temporary folder, " << temp.path().string()
        << ", removed at exit (--save-dir DIR keeps them)\n";
  return temp;
}
