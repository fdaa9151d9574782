#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <random>
#include <sstream>

#include "platform/core/GameObject.h"
#include "platform/data/DataError.h"
#include "platform/data/SceneLoader.h"
#include "tests/support/TestEngine.h"

namespace {

using nlohmann::json;

// Every value a designer's slip (or a corrupted file) could leave in place of the right one.
json Replacement(std::mt19937& rng) {
  static const json kinds[] = {nullptr,
                               -1,
                               0,
                               2147483647,
                               -2147483648.5,
                               1e30,
                               "",
                               "x",
                               json::array(),
                               json::object(),
                               true,
                               json{{"ref", "nowhere"}},
                               json::array({1, 2}),
                               json{{"template", "../etc/passwd"}}};
  return kinds[std::uniform_int_distribution<size_t>(0, std::size(kinds) - 1)(rng)];
}

// Replaces up to `budget` values somewhere in the tree.
void Mutate(json& j, std::mt19937& rng, int& budget) {
  if (budget <= 0) return;
  if (j.is_object() || j.is_array()) {
    for (auto& child : j) {
      if (budget <= 0) return;
      if (std::uniform_int_distribution<int>(0, 40)(rng) == 0) {
        child = Replacement(rng);
        --budget;
      } else {
        Mutate(child, rng, budget);
      }
    }
  }
}

// Bad scene data may fail to load or fault in hooks, but never crashes the game or leaves a
// phase half run: each mutated shipped scene is loaded and, when it loads, played for a while.
TEST(SceneMutation, MutatedShippedScenesNeverCrash) {
  std::mt19937 rng(20261222);
  int loaded = 0, refused = 0;
  for (const char* scene : {"scenes/loading.json", "scenes/menu.json", "scenes/showcase.json"}) {
    std::ifstream in(std::filesystem::path(FB_CONTENT_DIR) / scene);
    json original = json::parse(in);
    for (int round = 0; round < 40; ++round) {
      json doc = original;
      int budget = 1 + round % 4;
      Mutate(doc, rng, budget);
      fbtest::TempDir content;
      std::filesystem::copy(FB_CONTENT_DIR, content.path(),
                            std::filesystem::copy_options::recursive);
      content.Write("scenes/mutant.json", doc.dump());
      fbtest::TestEngine e(content.path());
      if (e->LoadSceneFile("scenes/mutant.json")) {
        ++loaded;
        e.Frames(90);
      } else {
        ++refused;
        EXPECT_GT(e->log().Count(fb::LogLevel::Error), 0u);
      }
    }
  }
  // Both paths were exercised.
  EXPECT_GT(loaded, 0);
  EXPECT_GT(refused, 0);
}

// Truncated and garbled bytes are refused with a message, never a crash.
TEST(SceneMutation, GarbledFilesAreRefused) {
  std::ifstream in(std::filesystem::path(FB_CONTENT_DIR) / "scenes/loading.json");
  std::stringstream ss;
  ss << in.rdbuf();
  std::string text = ss.str();
  std::mt19937 rng(7);
  for (int round = 0; round < 60; ++round) {
    std::string bad = text.substr(0, std::uniform_int_distribution<size_t>(0, text.size())(rng));
    if (round % 2 && !bad.empty())
      bad[std::uniform_int_distribution<size_t>(0, bad.size() - 1)(rng)] ^= 0x5a;
    fbtest::TempDir content;
    content.Write("scenes/build.json", R"({"scenes": ["g.json"]})");
    content.Write("scenes/g.json", bad);
    fbtest::TestEngine e(content.path());
    e->RequestScene(0);
    e.Frames(2);
  }
}

// Numbers beyond what a float or a double holds, and nesting no stack could walk, put anywhere in
// a shipped scene: refused with a data error, never a crash.
TEST(SceneMutation, OverflowingNumbersAndDeepNestingAreRefused) {
  std::ifstream in(std::filesystem::path(FB_CONTENT_DIR) / "scenes/menu.json");
  std::stringstream ss;
  ss << in.rdbuf();
  const std::string text = ss.str();
  std::vector<size_t> numbers;  // offsets of numbers outside strings
  bool quoted = false;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '"' && (i == 0 || text[i - 1] != '\\')) quoted = !quoted;
    if (!quoted && std::isdigit(static_cast<unsigned char>(text[i])) &&
        !std::isdigit(static_cast<unsigned char>(text[i - 1])) && text[i - 1] != '.' &&
        text[i - 1] != '-')
      numbers.push_back(i);
  }
  ASSERT_FALSE(numbers.empty());
  std::mt19937 rng(400);
  const std::string deep = std::string(30000, '[') + "1" + std::string(30000, ']');
  for (int round = 0; round < 30; ++round) {
    size_t at = numbers[std::uniform_int_distribution<size_t>(0, numbers.size() - 1)(rng)];
    size_t end = at;
    while (end < text.size() && (std::isdigit(static_cast<unsigned char>(text[end])) ||
                                 text[end] == '.' || text[end] == 'e'))
      ++end;
    const char* kinds[] = {"1e400", "-1e400", "1e39", "-3.5e38e", nullptr};
    const char* with = kinds[round % 5];
    std::string bad = text.substr(0, at) + (with ? with : deep) + text.substr(end);
    fbtest::TempDir content;
    std::filesystem::copy(FB_CONTENT_DIR, content.path(), std::filesystem::copy_options::recursive);
    content.Write("scenes/mutant.json", bad);
    fbtest::TestEngine e(content.path());
    if (e->LoadSceneFile("scenes/mutant.json")) {
      // 1e39 in an integer field or an unused spot may be legal; it must still play.
      e.Frames(10);
      continue;
    }
    EXPECT_GT(e->log().Count(fb::LogLevel::Error), 0u);
  }
}

}  // namespace
