#pragma once
#include <filesystem>
#include <memory>
#include <random>
#include <string>

#include "platform/core/Engine.h"

namespace fbtest {

// A temporary folder removed with the fixture.
class TempDir {
 public:
  TempDir() {
    std::random_device rd;
    path_ = std::filesystem::temp_directory_path() /
            ("floodbite-test-" + std::to_string(rd()) + std::to_string(rd()));
    std::filesystem::create_directories(path_);
  }
  ~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  const std::filesystem::path& path() const { return path_; }
  void Write(const std::string& rel, const std::string& text) const;

 private:
  std::filesystem::path path_;
};

// A fresh run for one test: its own save folder, content from the shipped folder unless given.
struct TestEngine {
  TempDir save;
  std::unique_ptr<fb::Engine> engine;
  explicit TestEngine(std::filesystem::path content = FB_CONTENT_DIR, double fps = 60) {
    fb::EngineOptions o;
    o.contentDir = std::move(content);
    o.saveDir = save.path();
    o.fps = fps;
    engine = std::make_unique<fb::Engine>(o);
  }
  fb::Engine* operator->() { return engine.get(); }
  fb::Engine& operator*() { return *engine; }
  void Frames(int n) { engine->RunFrames(n); }
  // Frames until `seconds` of headless real time have passed.
  void Seconds(double seconds) {
    int n = static_cast<int>(seconds * engine->options().fps + 0.5);
    engine->RunFrames(n);
  }
};

}  // namespace fbtest
