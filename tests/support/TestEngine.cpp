/*
 * Runs an engine for one test on a throwaway save folder, and turns each broken invariant it
 * reports into a failure of that test.
 */
#include "tests/support/TestEngine.h"

#include <gtest/gtest.h>

#include <fstream>

namespace fbtest {

TestEngine::TestEngine(std::filesystem::path content, double fps,
                       const fb::StandardSystems& systems) {
  fb::EngineOptions o;
  o.contentDir = std::move(content);
  // `save` is declared before `engine`, so the folder outlives the engine that uses it.
  o.saveDir = save.path();
  o.fps = fps;
  o.onInvariantBroken = [](const std::string& broken) {
    ADD_FAILURE() << "engine invariant broken: " << broken;
  };
  engine = std::make_unique<fb::Engine>(o);
  fb::InstallStandardSystems(*engine, systems);
}

void TempDir::Write(const std::string& rel, const std::string& text) const {
  auto p = path_ / rel;
  std::filesystem::create_directories(p.parent_path());
  std::ofstream(p, std::ios::binary) << text;
}

}  // namespace fbtest
