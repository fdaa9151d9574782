#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>

#include "app/GameSetup.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "tests/support/TestEngine.h"

namespace {

// A trace of the run: every log line, and every object with its pose, each frame.
struct Trace {
  uint64_t hash = 1469598103934665603ull;
  void Add(const std::string& s) {
    for (unsigned char c : s) hash = (hash ^ c) * 1099511628211ull;
  }
  void Frame(fb::Engine& e) {
    for (auto& l : e.log().Lines()) Add(l.text);
    std::function<void(fb::GameObject*)> walk = [&](fb::GameObject* o) {
      fb::Vec3 p = o->transform().position();
      Add(o->path() + (o->activeInHierarchy() ? "+" : "-") + fb::FormatFloat(p.x) +
          fb::FormatFloat(p.y) + fb::FormatFloat(p.z));
      for (auto* c : o->children()) walk(c);
    };
    for (auto* r : e.world().roots()) walk(r);
    Add(std::to_string(fb::Random::Range(0, 1000000)));
  }
};

uint64_t Play(uint64_t seed) {
  fbtest::TempDir save;
  RunOptions o;
  o.contentDir = FB_CONTENT_DIR;
  o.saveDir = save.path();
  o.seed = seed;
  auto e = CreateGame(o);
  e->RequestScene(0);
  Trace t;
  for (int f = 0; f < 420; ++f) {
    if (f == 30) e->input().SetKey("Escape", true);
    if (f == 31) e->input().SetKey("Escape", false);
    if (f == 60) e->input().SetKey("RightArrow", true);
    e->Frame();
    t.Frame(*e);
  }
  return t.hash;
}

// The same seed and input give the same run, frame for frame: replays and tests rely on it.
TEST(Determinism, SameSeedAndInputGiveTheSameTrace) {
  uint64_t a = Play(42), b = Play(42);
  EXPECT_EQ(a, b);
  EXPECT_NE(a, Play(43));  // and the seed does reach the game's random draws
}

}  // namespace
