#include "app/WindowModule.h"

#include <dlfcn.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <vector>

#include "app/WindowEntry.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kModuleName = "floodbite-window.so";

// Only beside the executable or in the tree it was installed as: never a path from the
// environment or the working folder, so nobody can make the game run code of theirs.
std::vector<fs::path> Candidates() {
  std::error_code ec;
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (ec || exe.empty()) return {};
  std::vector<fs::path> found{exe.parent_path() / kModuleName};
  fs::path bin = FB_INSTALLED_BIN_DIR, lib = FB_INSTALLED_MODULE_DIR;
  if (!bin.is_absolute() && !lib.is_absolute()) {
    fs::path prefix = exe.parent_path();
    for (auto it = bin.begin(); it != bin.end(); ++it) prefix = prefix.parent_path();
    found.push_back(prefix / lib / kModuleName);
  }
  return found;
}

struct Loaded {
  const WindowEntry* entry = nullptr;
  std::string error;
};

const Loaded& Load() {
  static const Loaded loaded = [] {
    Loaded l;
    l.error = "no " + std::string(kModuleName) + " beside the executable";
    for (const fs::path& p : Candidates()) {
      std::error_code ec;
      if (!fs::is_regular_file(p, ec)) continue;
      // Kept open for the life of the process: SDL's threads and exit handlers live in it.
      void* handle = dlopen(p.c_str(), RTLD_NOW | RTLD_LOCAL);
      if (!handle) {
        l.error = dlerror();
        return l;
      }
      auto get =
          reinterpret_cast<const WindowEntry* (*)()>(dlsym(handle, "floodbite_window_entry"));
      const WindowEntry* e = get ? get() : nullptr;
      if (!e || e->optionsSize != sizeof(WindowRunOptions)) {
        l.error = p.string() + " is not this build's window module";
        return l;
      }
      l.entry = e;
      return l;
    }
    return l;
  }();
  return loaded;
}

}  // namespace

bool WindowModule::HasDisplay() {
  const char* x = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  return (x && *x) || (wayland && *wayland);
}

bool WindowModule::Available() {
  if (!HasDisplay()) return false;
  const Loaded& l = Load();
  if (!l.entry) {
    std::cerr << "floodbite: no window: " << l.error << "\n";
    return false;
  }
  return l.entry->available();
}

int WindowModule::Run(const WindowRunOptions& options) {
  const Loaded& l = Load();
  if (!l.entry) {
    std::cerr << "floodbite: cannot open a window: " << l.error << "\n";
    return 2;
  }
  return l.entry->run(options);
}
