#pragma once
#include <filesystem>
#include <memory>
#include <random>
#include <string>

#include "platform/runtime/Engine.h"
#include "platform/runtime/StandardSystems.h"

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

// A fresh run for one test: its own save folder, content from the shipped folder unless given,
// the systems a run has (unless the test turns some off), and the world's invariants checked
// after every frame: a broken one fails the test.
struct TestEngine {
  TempDir save;
  std::unique_ptr<fb::Engine> engine;
  explicit TestEngine(std::filesystem::path content = FB_CONTENT_DIR, double fps = 60,
                      const fb::StandardSystems& systems = {});
  explicit TestEngine(const fb::StandardSystems& systems)
      : TestEngine(FB_CONTENT_DIR, 60, systems) {}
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
