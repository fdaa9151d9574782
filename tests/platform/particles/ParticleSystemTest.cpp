/*
 * Plays small JSON particle effects on a headless test engine and checks the live counts,
 * positions, draw order and logged errors that result. A test calls Run for an engine with a
 * chosen seed, then Load to write the effect and a one-object scene to the fixture's folder and
 * load them, and only then Fx to reach the component. Simulated time passes through Seconds, so
 * lifetimes and rates are checked against exact durations. What would be drawn is read from
 * ParticleWorld::Current(), which is reached statically and not through the engine, so a test
 * works with one engine at a time.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/World.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/particles/ParticleWorld.h"
#include "platform/runtime/StandardSystems.h"
#include "tests/support/TestEngine.h"

using namespace fb;

namespace {

struct ParticleSystemTest : ::testing::Test {
  fbtest::TempDir content;

  std::unique_ptr<fbtest::TestEngine> Run(uint64_t seed = 7) {
    auto e = std::make_unique<fbtest::TestEngine>(content.path());
    // The run's seed, as --seed gives it: a new engine on the fixture's folders.
    EngineOptions options = (*e)->options();
    options.seed = seed;
    // Destroyed first: assigning straight from make_unique would construct the second engine while
    // the first is still alive.
    e->engine.reset();
    e->engine = std::make_unique<Engine>(options);
    // The replacement engine is constructed directly here, so the standard systems have to be
    // installed on it as well.
    InstallStandardSystems(**e);
    return e;
  }
  // A scene with one system named Fx playing effects/fx.json, and optionally a camera at `eye`.
  bool Load(fbtest::TestEngine& e, const std::string& effect, const std::string& fields = "",
            const std::string& camera = "") {
    // Fixed file names: a second Load in the same test overwrites the first one's effect and
    // scene.
    content.Write("effects/fx.json", effect);
    // Both extras are spliced in as raw JSON: `camera` must end with a comma because Fx follows
    // it, and `fields` must begin with one because it follows "effect".
    content.Write("scenes/p.json", R"({"objects": [)" + camera +
                                       R"({"name": "Fx", "components": [{"type": "ParticleSystem",
      "fields": {"effect": "effects/fx.json")" +
                                       fields + "}}]}]}");
    return e->LoadSceneFile("scenes/p.json");
  }
  // Neither lookup is checked for null, so call this only once Load has put Fx in the world.
  static ParticleSystem& Fx(fbtest::TestEngine& e) {
    return *e->world().FindByPath("Fx")->GetComponent<ParticleSystem>();
  }
  // Joins the error lines, one per line; an empty string means nothing was logged as an error.
  static std::string Errors(fbtest::TestEngine& e) {
    std::string all;
    for (const LogLine& l : e->log().Lines())
      if (l.level == LogLevel::Error) all += l.text + "\n";
    return all;
  }
};

TEST_F(ParticleSystemTest, BurstsLiveTheirLifetimeAndRatesKeepAStream) {
  auto e = Run();
  ASSERT_TRUE(Load(*e, R"({"emitters": [
    {"name": "puff", "burst": 10, "life": 0.5, "speed": 2},
    {"name": "stream", "rate": 30, "life": 10, "speed": 0}]})"));
  ParticleSystem& fx = Fx(*e);
  fx.BurstEmitter(0, {0, 0, 0});
  EXPECT_EQ(fx.liveCount(), 10);
  // 0.4 s is inside the puff's 0.5 s life; the further 0.2 s makes 0.6 s and ends it.
  e->Seconds(0.4);
  EXPECT_EQ(fx.liveCount(), 10);
  e->Seconds(0.2);
  EXPECT_EQ(fx.liveCount(), 0) << "the puff outlived its half second";

  fx.emitting = true;
  e->Seconds(1);
  // 30 a second for 1 s, give or take one for where the frames fall. The 10 s life outlasts the
  // test, so no stream particle expires before the counts are taken.
  EXPECT_NEAR(fx.liveCount(), 30, 1);
  fx.emitting = false;
  e->Seconds(1);
  EXPECT_NEAR(fx.liveCount(), 30, 1) << "a stopped stream keeps what it made";
  // Switched off, a system's particles go with it.
  fx.gameObject().SetActive(false);
  EXPECT_EQ(fx.liveCount(), 0);
  EXPECT_EQ(Errors(*e), "");
}

TEST_F(ParticleSystemTest, NoSystemHoldsMoreThanItsCap) {
  auto e = Run();
  ASSERT_TRUE(Load(*e, R"({"maxParticles": 20, "emitters": [
    {"burst": 50, "rate": 500, "life": 5}]})"));
  ParticleSystem& fx = Fx(*e);
  fx.Play();
  EXPECT_EQ(fx.liveCount(), 20);
  // The burst asks for 50 against a cap of 20: 20 live, 30 are counted as dropped.
  EXPECT_EQ(fx.dropped(), 30);
  fx.emitting = true;
  e->Seconds(1);
  // The first 20 live 5 s, so after 1 s none has made room and the 500 a second stream can add
  // nothing.
  EXPECT_EQ(fx.liveCount(), 20);
  EXPECT_EQ(ParticleWorld::Current()->liveParticles(), 20);
}

TEST_F(ParticleSystemTest, BubblesRiseAndDebrisSinks) {
  auto e = Run();
  ASSERT_TRUE(Load(*e, R"({"emitters": [
    {"name": "bubble", "burst": 1, "life": 2, "speed": 0, "gravity": -4},
    {"name": "chip", "burst": 1, "life": 2, "speed": 0, "gravity": 4}]})"));
  ParticleSystem& fx = Fx(*e);
  fx.Burst({0, 5, 0});
  // From rest, a pull of 4 over 0.5 s moves a particle about 0.5 * 4 * 0.25 = 0.5, to roughly 5.5
  // and 4.5. The limits 5.3 and 4.7 leave slack for stepping.
  e->Seconds(0.5);
  std::vector<ParticleBatch> drawn;
  ParticleWorld::Current()->CollectDraw(drawn);
  ASSERT_EQ(drawn.size(), 1u);
  ASSERT_EQ(drawn[0].quads.size(), 2u);
  // The test does not rely on which quad comes first; the higher one is taken as the bubble.
  float up = drawn[0].quads[0].position.y, down = drawn[0].quads[1].position.y;
  if (up < down) std::swap(up, down);
  EXPECT_GT(up, 5.3f);
  EXPECT_LT(down, 4.7f);
}

// Same seed, same particles; and the particles never take a draw from the game's generator.
TEST_F(ParticleSystemTest, ASeededRunShowsTheSameParticlesAndLeavesTheGamesDrawsAlone) {
  const std::string effect = R"({"emitters": [{"burst": 8, "life": [1, 2], "speed": [1, 4],
    "radius": 0.5}]})";
  // Returns x and y of the drawn particles, then one draw from the game's generator as the last
  // element. That draw comes after the burst, so it would differ if the particles had used the
  // same generator.
  auto play = [&](uint64_t seed, bool burst) {
    auto e = Run(seed);
    EXPECT_TRUE(Load(*e, effect));
    if (burst) Fx(*e).Play();
    e->Seconds(0.25);
    std::vector<ParticleBatch> drawn;
    ParticleWorld::Current()->CollectDraw(drawn);
    std::vector<float> trace;
    for (const ParticleBatch& b : drawn)
      for (const ParticleQuad& q : b.quads) trace.insert(trace.end(), {q.position.x, q.position.y});
    // Whole numbers up to 1000000 are below 2^24, so the float holds the draw exactly and equality
    // is a fair test.
    trace.push_back(static_cast<float>(Random::Range(0, 1000000)));
    return trace;
  };
  const std::vector<float> a = play(3, true);
  // 8 particles with two coordinates each, plus the game's draw: 17. This also rules out two empty
  // traces comparing equal.
  EXPECT_EQ(a.size(), 17u);
  EXPECT_EQ(a, play(3, true));
  std::vector<float> other = play(4, true);
  // The game's draw is cut from both sides, since it may differ with the seed by itself and hide
  // identical particles.
  other.pop_back();
  EXPECT_NE(std::vector<float>(a.begin(), a.end() - 1), other)
      << "another seed, the same particles";
  EXPECT_EQ(a.back(), play(3, false).back()) << "a burst moved the game's random draws";
}

TEST_F(ParticleSystemTest, EmittersOutOfTheCamerasReachMakeNothing) {
  auto e = Run();
  const std::string camera =
      R"({"name": "Eye", "position": [0, 0, 100], "components": [{"type": "Camera"}]},)";
  ASSERT_TRUE(Load(*e, R"({"emitters": [{"burst": 5, "rate": 50, "life": 3}]})",
                   R"(, "cullDistance": 40, "emitting": true)", camera));
  ParticleSystem& fx = Fx(*e);
  // The camera is 100 away and the reach is 40; in reach, 50 a second would have made about 25 by
  // now.
  e->Seconds(0.5);
  fx.Play();
  EXPECT_EQ(fx.liveCount(), 0);
  // The burst's own position counts, not the object's: z 90 is 10 from the camera, so all 5
  // appear.
  fx.Burst({0, 0, 90});
  EXPECT_EQ(fx.liveCount(), 5);
}

// Alpha particles are laid far to near from the camera, or near smoke vanishes behind far smoke.
TEST_F(ParticleSystemTest, AlphaParticlesAreDrawnFarthestFirst) {
  auto e = Run();
  const std::string camera =
      R"({"name": "Eye", "position": [0, 0, 50], "components": [{"type": "Camera"}]},)";
  ASSERT_TRUE(Load(*e, R"({"emitters": [{"burst": 1, "life": 5, "speed": 0}]})", "", camera));
  ParticleSystem& fx = Fx(*e);
  e->Seconds(0.1);
  // Distances from the camera at z 50 are 20, 70, 5 and 50, given out of order so that burst order
  // cannot pass for sorted. No frame runs afterwards, so the positions stay exact.
  for (float z : {30.0f, -20.0f, 45.0f, 0.0f}) fx.Burst({0, 0, z});
  std::vector<ParticleBatch> drawn;
  ParticleWorld::Current()->CollectDraw(drawn);
  ASSERT_EQ(drawn.size(), 1u);
  std::vector<float> order;
  for (const ParticleQuad& q : drawn[0].quads) order.push_back(q.position.z);
  EXPECT_EQ(order, (std::vector<float>{-20, 0, 30, 45}));
}

// A fault in one emitter is logged naming the file and the emitter; the others still play.
TEST_F(ParticleSystemTest, ABadEmitterIsLoggedAndLeftOut) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {R"({"name": "bad", "rate": -1})", "rate"},
      {R"({"name": "bad", "life": [1, 2, 3]})", "life"},
      {R"({"name": "bad", "color": "#12"})", "colour"},
      {R"({"name": "bad", "blend": "glow"})", "blend"},
      {R"({"name": "bad", "direction": [0, 0, 0]})", "direction"},
      {R"({"name": "bad", "sped": 2})", "unknown key 'sped'"},
      {R"({"name": "bad", "burst": 1e300})", "burst"},
      {R"(17)", "expected an object"},
  };
  for (const auto& [emitter, reason] : cases) {
    SCOPED_TRACE(emitter);
    // A fresh engine per case, so the log holds only this case's errors.
    auto e = Run();
    ASSERT_TRUE(Load(*e, R"({"emitters": [{"name": "good", "burst": 3}, )" + emitter + "]}"));
    const std::string errors = Errors(*e);
    EXPECT_NE(errors.find("effects/fx.json"), std::string::npos) << errors;
    // Emitters are numbered from 0: the good one is 0, the bad one 1.
    EXPECT_NE(errors.find("emitter 1"), std::string::npos) << errors;
    EXPECT_NE(errors.find(reason), std::string::npos) << errors;
    Fx(*e).Play();
    // Just the good emitter's burst of 3; the bad one adds nothing.
    EXPECT_EQ(Fx(*e).liveCount(), 3);
  }
  // Not an effect at all: the scene does not load, and says why.
  auto e = Run();
  EXPECT_FALSE(Load(*e, "not json"));
  EXPECT_NE(Errors(*e).find("effects/fx.json"), std::string::npos) << Errors(*e);
}

}  // namespace
