/*
 * Exercises bomb dropping, explosion on impact and the enemy distance readout in small JSON scenes
 * that are loaded, run for a number of frames and then inspected. The drop tests run a spawner and
 * find its clones by tag, the explosion test lets a physical bomb fall onto a tagged floor, and
 * the readout tests move an enemy and read a label. Timed checks look shortly before and shortly
 * after the expected moment, so a delay that is too short fails as well as one that is too long.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "game/enemies/DistanceManager.h"
#include "game/enemies/TriggerExplosion.h"
#include "game/enemies/spawner.h"
#include "game/level/Timer.h"
#include "game/level/UIManager.h"
#include "platform/core/Time.h"
#include "platform/ui/Text.h"
#include "tests/game/enemies/EnemyFixture.h"

using namespace fb;
using enemytest::Arena;

namespace {

// The key becomes templates/bomb.json, the path the dropper's ObjectToSpawn names. The template
// has no Rigidbody, so each clone stays where it was dropped and its drop point can still be read
// many frames later.
const std::map<std::string, std::string> kBomb{
    {"bomb", R"({"root": {"name": "Bomb", "tag": "Bomb"}})"}};

std::string Dropper(float every) {
  return R"({"name": "Dropper", "components": [{"type": "spawner", "fields": {
    "ObjectToSpawn": "templates/bomb.json", "spawnTime": )" +
         std::to_string(every) + "}}]}";
}

std::vector<GameObject*> Bombs() {
  return GameObject::FindGameObjectsWithTag("Bomb");
}

TEST(BombDropper, DropsOnAWholeNumberGridHighOverThePlayArea) {
  Arena l(Dropper(0.01f), kBomb);
  l.Load();
  // The tiny spawn time gives hundreds of drops, enough for the smallest and largest coordinates
  // to come near the ends of the random range.
  l.e->Frames(1200);
  auto bombs = Bombs();
  ASSERT_GT(bombs.size(), 500u);
  float minX = 1e9, maxX = -1e9, minZ = 1e9, maxZ = -1e9;
  for (GameObject* b : bombs) {
    Vec3 p = b->transform().position();
    EXPECT_EQ(p.y, 200);
    EXPECT_EQ(p.x, std::floor(p.x));
    EXPECT_EQ(p.z, std::floor(p.z));
    EXPECT_NEAR(Quat::Angle(b->transform().rotation(), Quat::Identity()), 0, 1e-4f);
    minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
    minZ = std::min(minZ, p.z), maxZ = std::max(maxZ, p.z);
  }
  EXPECT_GE(minX, -250);
  EXPECT_LE(maxX, 79);
  EXPECT_GE(minZ, -80);
  EXPECT_LE(maxZ, 319);
  EXPECT_LT(minX, -200);  // the range is really used
  EXPECT_GT(maxZ, 270);
}

TEST(BombDropper, DropsEverySpawnTimeOfGameTimeAndStopsForGoodWhenDeactivated) {
  for (float scale : {1.f, 0.5f}) {
    Arena l(Dropper(2), kBomb);
    l.Load();
    Time::SetTimeScale(scale);
    // Dividing by the scale keeps the game time equal in both rounds: at 0.5, 3.9 s of running is
    // 1.95 s of game time. The three checks fall at 1.95, 2.05 and 4.05 s of game time.
    l.e->Seconds(1.95 / scale);
    EXPECT_EQ(Bombs().size(), 0u) << "scale " << scale;
    l.e->Seconds(0.1 / scale);
    EXPECT_EQ(Bombs().size(), 1u) << "scale " << scale;
    l.e->Seconds(2.0 / scale);
    EXPECT_EQ(Bombs().size(), 2u) << "scale " << scale << ": every 2 s and a frame";
    Time::SetTimeScale(1);
    l.Obj("Dropper").SetActive(false);
    l.e->Frames(1);
    l.Obj("Dropper").SetActive(true);
    // Six seconds leave room for at least two more drops, so an unchanged count shows that
    // reactivating did not restart the dropper.
    l.e->Seconds(6);
    EXPECT_EQ(Bombs().size(), 2u) << "scale " << scale;
  }
}

// A falling bomb over a floor tagged `floor`; its effect is a hidden child.
std::string BombOver(const std::string& mytag, const std::string& floor) {
  return R"({"name": "Floor", "tag": ")" + floor + R"(", "position": [0, -1, 0], "components": [
      {"type": "BoxCollider", "fields": {"size": [40, 1, 40]}}]},
    {"name": "Bomb", "position": [0, 3, 0], "components": [
      {"type": "Rigidbody"}, {"type": "SphereCollider", "fields": {"radius": 0.5}},
      {"type": "TriggerExplosion", "fields": {"mytag": ")" +
         mytag + R"(", "child": {"ref": "boom"}, "time": 0.5}}],
     "children": [{"name": "Boom", "id": "boom", "active": false}]})";
}

TEST(Explosion, GoesOffOnlyOnItsTagAndTheBombGoesAMomentLater) {
  struct Case {
    std::string mytag, floor;
    bool goesOff;
  };
  // The tag match is case-sensitive, and an empty mytag does not stand for an untagged floor.
  for (const Case& c : std::vector<Case>{{"Ground", "Ground", true},
                                         {"Ground", "ground", false},
                                         {"Ground", "Untagged", false},
                                         {"", "Untagged", false}}) {
    Arena l(BombOver(c.mytag, c.floor));
    l.Load();
    float hit = -1;
    for (int i = 0; i < 120 && hit < 0; ++i) {
      l.e->Frames(1);
      if (l.Obj("Bomb/Boom").activeSelf()) hit = Time::time();
    }
    EXPECT_EQ(hit >= 0, c.goesOff) << c.mytag << " on " << c.floor;
    // The bomb must outlive its effect by the 0.5 s in its time field: still there after 0.45 s,
    // gone after 0.55 s. Where nothing went off, it must survive both waits.
    l.e->Seconds(0.45);
    EXPECT_TRUE(l.Exists("Bomb"));
    l.e->Seconds(0.1);
    EXPECT_EQ(l.Exists("Bomb"), !c.goesOff) << c.mytag << " on " << c.floor;
  }
}

std::string Readout() {
  return R"({"name": "Diver", "tag": "Enemy", "position": [0, 0, 12.9]},
    {"name": "Dist", "components": [{"type": "DistanceManager", "fields": {"distText": {"ref": "label"}}}],
     "children": [{"name": "Label", "id": "label", "components": [{"type": "Text", "fields": {"text": "-"}}]}]})";
}

TEST(DistanceReadout, TruncatesToWholeUnitsAndFreezesWhenTheLevelStops) {
  Arena l(Readout());
  l.Load();
  auto text = [&] { return l.Get<Text>("Dist/Label").text; };
  EXPECT_EQ(text(), "12m");
  // The offset is in height alone, so the reading is not just a flat z distance, and rounding 0.99
  // would give 1m.
  l.T("Diver").SetPosition({0, 0.99f, 0});
  l.e->Frames(1);
  EXPECT_EQ(text(), "0m");
  GameObject::Destroy(l.Obj("Diver"));
  l.e->Frames(2);
  EXPECT_EQ(text(), "0m") << "no enemy: the last reading stays";
  EXPECT_EQ(l.Errors(), 0u);
}

TEST(DistanceReadout, StandsStillOnceTheClockRunsOutOrTheLevelEnds) {
  for (int stop = 0; stop < 2; ++stop) {
    Arena l(Readout());
    l.Load();
    if (stop == 0)
      game::Timer::instance->isover = true;
    else
      game::UIManager::isLevelend = true;
    l.T("Diver").SetPosition({0, 0, 30});
    l.e->Frames(2);
    EXPECT_EQ(l.Get<Text>("Dist/Label").text, "12m");
  }
}

}  // namespace
