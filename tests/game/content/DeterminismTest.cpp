#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>

#include "app/GameSetup.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Routine.h"
#include "platform/core/SceneBuild.h"
#include "platform/core/SceneQuery.h"
#include "platform/core/Time.h"
#include "platform/input/InputState.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/StandardSystems.h"
#include "tests/support/TestEngine.h"

namespace {

// A trace of the run, each frame: the log so far and every object with its activity and pose.
// It only observes: drawing a random number here would change the run it traces.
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
    for (auto* r : SceneRoots(e.world())) walk(r);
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

// The same seed and input give the same game, frame for frame: replays and tests rely on it.
TEST(Determinism, SameSeedAndInputGiveTheSameTrace) {
  EXPECT_EQ(Play(42), Play(42));
}

// Engine-only fixture: components that draw random numbers, wait in routines and fall under
// physics. Its trace depends on nothing but the engine.
struct Wanderer : fb::Component {
  void Update() override {
    transform().Translate({fb::Random::Range(-1.f, 1.f) * fb::Time::deltaTime(), 0, 0});
    if (fb::Random::Range(0, 90) == 0)
      gameObject().SetName("w" + std::to_string(fb::Random::Range(0, 100)));
  }
  void Start() override { StartCoroutine(Blink()); }
  fb::Routine Blink() {
    for (;;) {
      co_await fb::WaitForSeconds{0.25f};
      fb::Debug::Log(gameObject().name() + " at " + fb::FormatFloat(transform().position().x));
    }
  }
};

uint64_t PlayFixture(uint64_t seed) {
  fbtest::TempDir content;
  content.Write("scenes/build.json", R"({"scenes": []})");
  content.Write("settings.json", "{}");  // a missing one is logged with the folder's random name
  fb::EngineOptions o;
  o.contentDir = content.path();
  o.saveDir = content.path() / "save";
  o.seed = seed;
  fb::Engine e(o);
  fb::InstallStandardSystems(e);
  for (int i = 0; i < 4; ++i) {
    fb::GameObject& g = CreateObject(e.world(), "w" + std::to_string(i));
    g.transform().SetPosition({float(i) * 3, 10, 0});
    g.AddComponent<Wanderer>();
    g.AddComponent<fb::SphereCollider>();
    g.AddComponent<fb::Rigidbody>();
    Spawn(e.world(), g);
  }
  Trace t;
  for (int f = 0; f < 120; ++f) {
    e.Frame();
    t.Frame(e);
  }
  return t.hash;
}

// A golden value: it changes only when the engine's behaviour does (hooks, time, routines,
// random draws, physics). When a change is meant, put the new value here and say why in the
// commit.
constexpr uint64_t kFixtureTrace = 3382112860123475471ull;

TEST(Determinism, EngineFixtureGivesItsRecordedTraceAndTheSeedMatters) {
  uint64_t a = PlayFixture(7);
  EXPECT_EQ(a, PlayFixture(7));
  EXPECT_EQ(a, kFixtureTrace) << "engine fixture trace is now " << a;
  EXPECT_NE(a, PlayFixture(8));
}

}  // namespace
