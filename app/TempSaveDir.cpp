#include "app/TempSaveDir.h"

#include <pthread.h>
#include <signal.h>

#include <cstdlib>
#include <iostream>
#include <mutex>
#include <random>
#include <thread>

namespace fs = std::filesystem;

namespace {

std::mutex g_mutex;
fs::path g_removeOnSignal;

sigset_t EndingSignals() {
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, SIGINT);
  sigaddset(&set, SIGTERM);
  sigaddset(&set, SIGHUP);
  return set;
}

void RemoveRegistered() {
  std::lock_guard<std::mutex> guard(g_mutex);
  std::error_code ec;
  if (!g_removeOnSignal.empty()) fs::remove_all(g_removeOnSignal, ec);
}

// A signal handler may not remove a folder tree, so the signals are taken by one thread (every
// thread started later inherits the mask). It removes the folder, then lets the signal act as it
// would have: the default ends the process; a window's own handler asks the game to quit.
void WatchSignals() {
  static std::once_flag started;
  std::call_once(started, [] {
    sigset_t set = EndingSignals();
    pthread_sigmask(SIG_BLOCK, &set, nullptr);
    std::thread([set] {
      for (;;) {
        int sig = 0;
        if (sigwait(&set, &sig) != 0) continue;
        RemoveRegistered();
        sigset_t one;
        sigemptyset(&one);
        sigaddset(&one, sig);
        pthread_sigmask(SIG_UNBLOCK, &one, nullptr);
        raise(sig);
        pthread_sigmask(SIG_BLOCK, &one, nullptr);
      }
    }).detach();
  });
}

}  // namespace

TempSaveDir::TempSaveDir(const char* kind) {
  std::error_code ec;
  fs::path base = fs::temp_directory_path(ec);
  fs::path path;
  if (!ec) {
    path = base / (std::string("floodbite-") + kind + "-" + std::to_string(std::random_device{}()) +
                   std::to_string(std::random_device{}()));
    fs::create_directories(path, ec);
  }
  if (ec) {
    const char* tmpdir = std::getenv("TMPDIR");
    std::cerr << "floodbite: cannot make a temporary save folder"
              << (tmpdir ? std::string(" in TMPDIR=") + tmpdir : std::string()) << ": "
              << ec.message() << " (set TMPDIR to a folder, or give --save-dir DIR)\n";
    return;
  }
  path_ = path;
#ifndef __EMSCRIPTEN__  // no threads and no signals in WebAssembly
  WatchSignals();
#endif
  std::lock_guard<std::mutex> guard(g_mutex);
  g_removeOnSignal = path_;
}

TempSaveDir::~TempSaveDir() {
  if (path_.empty()) return;
  std::lock_guard<std::mutex> guard(g_mutex);
  std::error_code ec;
  fs::remove_all(path_, ec);
  if (g_removeOnSignal == path_) g_removeOnSignal.clear();
}
