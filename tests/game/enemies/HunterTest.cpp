/*
 * Tests enemies that hunt, patrol or wander around the player's shark, along with the sound bank.
 * Hunters combine Movenav, which decides when to attack, with SharkMovement, which carries them
 * towards the shark; a patroller swaps its waypoint driver for the chase while the shark is in its
 * zone. Tests place the shark and enemies at chosen distances, run frames and read flags,
 * positions, the health bar and the played clips. Attack cycles, deaths and bumps are triggered by
 * calling the component directly, so they need no animation or real collision.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "game/enemies/CameraPath.h"
#include "game/enemies/Movenav.h"
#include "game/enemies/SharkMovement.h"
#include "game/enemies/SimpleAI.h"
#include "game/enemies/SoundMaster.h"
#include "game/level/AllowPlayerMove.h"
#include "game/level/UIManager.h"
#include "platform/anim/Animator.h"
#include "platform/core/Time.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/ValueBar.h"
#include "platform/ui/ValueBarSpawner.h"
#include "tests/game/enemies/EnemyFixture.h"

using namespace fb;
using enemytest::Arena;
using game::Movenav;
using game::UIManager;

namespace {

std::string Vec(Vec3 p) {
  return "[" + std::to_string(p.x) + ", " + std::to_string(p.y) + ", " + std::to_string(p.z) + "]";
}

// With chase off, SharkMovement is disabled and the hunter stays where it was put, so a test can
// fix its distance from the shark; Movenav runs either way. The fractional life of 80.7 is there
// to tell truncation from rounding.
std::string Hunter(const std::string& name, Vec3 at, bool chase = true) {
  return R"({"name": ")" + name + R"(", "tag": "Enemy", "position": )" + Vec(at) +
         R"(, "components": [
    {"type": "AudioSource", "fields": {"clip": "audio/bite.wav"}},
    {"type": "Animator", "fields": {"controller": "animators/hunter.json"}},
    {"type": "ValueBarSpawner"}, {"type": "MeshCollider"}, {"type": "CapsuleCollider"},
    {"type": "Movenav", "fields": {"life": 80.7}},
    {"type": "SharkMovement", "enabled": )" +
         (chase ? "true" : "false") + "}]}";
}

// A patrolling target: its own loop of three waypoints ahead (the fourth child is not one), the
// chase switched off, a detection zone of radius 3.
std::string Patroller(Vec3 at) {
  std::string wp;
  for (int i = 0; i < 4; ++i)
    wp += std::string(i ? "," : "") + R"({"name": "W)" + std::to_string(i) +
          R"(", "tag": "Path", "position": )" + Vec(at + Vec3{0, 0, 20.f + 10.f * i}) + "}";
  // The route is a separate object and not a child of the patroller, so the waypoints stay put
  // while it swims. They lie 20, 30, 40 and 50 units ahead of its starting point along z.
  return R"({"name": "Route", "id": "route", "children": [)" + wp + R"(]},
    {"name": "Patrol", "tag": "Enemy", "position": )" +
         Vec(at) + R"(, "components": [
      {"type": "SphereCollider", "fields": {"radius": 3, "isTrigger": true}},
      {"type": "CameraPath", "fields": {"PathGet": {"ref": "route"}}},
      {"type": "SharkMovement", "enabled": false},
      {"type": "EnemySharkCollidetController"}]})";
}

struct Hunt : Arena {
  explicit Hunt(const std::string& extra, double fps = 60) : Arena(extra) {
    // Fps replaces the engine with a new one, so it has to come before Load or the loaded scene
    // would be lost.
    if (fps != 60) Fps(fps);
    Load();
  }
  Movenav& Brain(const std::string& n) { return Get<Movenav>(n); }
  void MoveShark(Vec3 p) { T("Shark").SetPosition(p); }
  // The player's health on the HUD, which starts at 20 in these scenes; a bite takes 10.
  int Health() { return Get<ValueBar>("Canvas/Main/Health").currentValue; }
};

TEST(Hunter, ShowsItsLifeTruncatedAndStartsFollowing) {
  Hunt l(Hunter("Rex", {0, 0, 10}, false));
  EXPECT_EQ(l.Get<ValueBarSpawner>("Rex").bar()->maxValue, 80);
  EXPECT_EQ(l.Get<ValueBarSpawner>("Rex").bar()->currentValue, 80);
  l.e->Frames(1);
  EXPECT_TRUE(l.Brain("Rex").walk);
  EXPECT_TRUE(l.Get<Animator>("Rex").GetBool("IsFollow"));
}

// The reach test is strict, so exactly 3 units does not count and 2.99 does. Once attacking, the
// hunter stays in that state even with the shark 100 units away.
TEST(Hunter, AttacksOnceStrictlyWithinThreeUnitsAndNeverGoesBack) {
  Hunt l(Hunter("Rex", {0, 0, 3}, false));
  l.e->Frames(3);
  EXPECT_FALSE(l.Brain("Rex").attack) << "3.0 is not within reach";
  l.T("Rex").SetPosition({0, 0, 2.99f});
  l.e->Frames(1);
  EXPECT_TRUE(l.Brain("Rex").attack);
  EXPECT_FALSE(l.Brain("Rex").walk);
  l.MoveShark({0, 0, 100});
  l.e->Frames(10);
  EXPECT_TRUE(l.Brain("Rex").attack);
  EXPECT_TRUE(l.Get<Animator>("Rex").GetBool("Attack"));
  EXPECT_FALSE(l.Get<Animator>("Rex").GetBool("IsFollow"));
}

TEST(Hunter, AnAttackCycleHurtsOnlyWithinThreeUnitsAndAlwaysSounds) {
  for (auto [distance, health] : std::vector<std::pair<float, int>>{{5, 20}, {3, 20}, {2, 10}}) {
    Hunt l(Hunter("Rex", {0, 0, distance}, false));
    l.e->Frames(1);
    // Counted after the first frame, so that a sound played at start-up would not pass for the
    // attack's own.
    size_t plays = l.Played().size();
    // The distance is judged when the cycle ends, not when the attack began, and a miss is still
    // heard.
    l.Brain("Rex").EndAttack();
    EXPECT_EQ(l.Health(), health) << "at " << distance;
    EXPECT_EQ(l.Played().size(), plays + 1) << "at " << distance;
  }
}

TEST(Hunter, AnAttackCycleWithTheSharkHiddenBitesNothingAndReportsNothing) {
  // One unit is well within reach, so only the hidden shark can keep the health at 20.
  Hunt l(Hunter("Rex", {0, 0, 1}, false));
  l.e->Frames(1);
  l.Obj("Shark").SetActive(false);  // as the HUD hides it at the level's end
  l.e->Frames(1);
  size_t plays = l.Played().size();
  l.Brain("Rex").EndAttack();
  EXPECT_EQ(l.Health(), 20);
  EXPECT_EQ(l.Played().size(), plays + 1);
  EXPECT_EQ(l.Errors(), 0u);
}

TEST(Hunter, ChaseStepIsPerFrame) {
  // The chase moves 0.05 units a frame whatever the frame rate: 1.5 units a second at 30 fps and 3
  // at 60. Two seconds thus bring Rex from 40 to 37 or 34, and the tolerance allows about one step
  // of slack.
  for (auto [fps, perSecond] : std::vector<std::pair<int, float>>{{30, 1.5f}, {60, 3.0f}}) {
    Hunt l(Hunter("Rex", {0, 0, 40}), fps);
    game::AllowPlayerMove::instance->isMove = true;
    l.e->Seconds(2);
    EXPECT_NEAR(l.T("Rex").position().z, 40 - 2 * perSecond, 0.06f) << fps << " fps";
    EXPECT_NEAR(l.T("Rex").position().x, 0, 1e-4f);
  }
}

TEST(Hunter, PauseAndTheStartDelayHoldTheChaseAndTheAttack) {
  Hunt l(Hunter("Rex", {0, 0, 40}) + "," + Hunter("Near", {0, 0, 20}, false));
  l.e->Frames(5);
  EXPECT_FLOAT_EQ(l.T("Rex").position().z, 40) << "no chase before movement is allowed";
  // Movement is now allowed, so from here the pause alone must hold the hunters. Unheld, 120
  // frames at 0.05 a frame would bring Rex about 6 units closer.
  game::AllowPlayerMove::instance->isMove = true;
  UIManager::instance->isPasuse = true;
  Time::SetTimeScale(0.001f);
  // Near comes within reach only during the pause, so its attack has to wait for the release
  // below.
  l.T("Near").SetPosition({0, 0, 1});
  l.e->Frames(120);
  EXPECT_FLOAT_EQ(l.T("Rex").position().z, 40);
  EXPECT_FALSE(l.Brain("Near").attack);
  UIManager::instance->isPasuse = false;
  Time::SetTimeScale(1);
  l.e->Frames(2);
  EXPECT_LT(l.T("Rex").position().z, 40);
  EXPECT_TRUE(l.Brain("Near").attack);
}

TEST(Hunter, TheSaveMeOfferClearsHuntersAndChasersButNotPatrollers) {
  // Rex is removed although its chase is off, so having a brain is enough. The patroller has no
  // Movenav and its chase is disabled, so it stays.
  Hunt l(Hunter("Rex", {0, 0, 10}, false) + "," + Hunter("Chaser", {0, 0, 20}) + "," +
         Patroller({50, 0, 0}));
  l.e->Frames(2);
  UIManager::instance->isPasuse = true;  // removal comes before the pause check
  UIManager::instance->OnSaveMe();
  l.e->Frames(1);
  EXPECT_FALSE(l.Exists("Rex"));
  EXPECT_FALSE(l.Exists("Chaser"));
  EXPECT_TRUE(l.Exists("Patrol"));
  EXPECT_EQ(l.Errors(), 0u);
}

TEST(Hunter, TwoAttackCyclesWithinReachEmptyTheBarAndOpenTheOffer) {
  Hunt l(Hunter("Rex", {0, 0, 1}, false));
  l.e->Frames(1);
  // Both cycles end in the same frame, taking health from 20 to 10 to 0. The flag that clears the
  // hunters is set at once, but Rex is removed on the next frame.
  l.Brain("Rex").EndAttack();
  l.Brain("Rex").EndAttack();
  EXPECT_EQ(l.Health(), 0);
  EXPECT_TRUE(UIManager::dieall);
  l.e->Frames(1);
  EXPECT_FALSE(l.Exists("Rex"));
}

TEST(Hunter, DeathStopsTheBrainAndRemovesTheBodyTwoSecondsLater) {
  Hunt l(Hunter("Rex", {0, 0, 10}, false));
  l.e->Frames(1);
  l.Brain("Rex").Death();
  // Brain and collider are off as soon as Death returns, so the body can neither attack nor be hit
  // through its mesh while its last two seconds run.
  EXPECT_FALSE(l.Brain("Rex").enabled());
  EXPECT_FALSE(l.Get<MeshCollider>("Rex").enabled());
  EXPECT_TRUE(l.Get<Animator>("Rex").GetTrigger("Death"));
  EXPECT_TRUE(l.Get<Animator>("Rex").applyRootMotion);
  l.e->Seconds(1.9);
  EXPECT_TRUE(l.Exists("Rex"));
  l.e->Seconds(0.2);
  EXPECT_FALSE(l.Exists("Rex"));
}

TEST(PatrolAndChase, ThePlayerInTheZoneSwitchesToTheChaseAndLeavingResumesTheSameWaypoint) {
  Hunt l(Patroller({0, 0, 10}));
  auto& driver = l.Get<game::CameraPath>("Patrol");
  auto& chase = l.Get<game::SharkMovement>("Patrol");
  // Sixty units away is far outside the zone's radius of 3, so the patrol runs undisturbed until
  // the shark is moved onto it.
  l.MoveShark({0, 0, -50});
  l.e->Frames(10);
  ASSERT_TRUE(driver.enabled());
  int heading = driver.Currentpoint;
  l.MoveShark(l.T("Patrol").position());
  // A few frames give physics time to report the overlap, and later its end.
  l.e->Frames(3);
  EXPECT_TRUE(chase.enabled());
  EXPECT_FALSE(driver.enabled());
  l.MoveShark({0, 0, -50});
  l.e->Frames(3);
  EXPECT_FALSE(chase.enabled());
  EXPECT_TRUE(driver.enabled());
  // The waypoint index must survive the chase; starting the route over would send the patroller
  // back to an earlier point.
  EXPECT_EQ(driver.Currentpoint, heading);
  float z = l.T("Patrol").position().z;
  l.e->Frames(10);
  EXPECT_GT(l.T("Patrol").position().z, z) << "on towards its waypoint again";
}

TEST(Wanderer, IsPushedAtTwiceItsHeadingAndTurnsOnlyOnTaggedBumps) {
  Hunt l(R"({"name": "Fish", "rotation": [0, 30, 0], "components": [
      {"type": "Rigidbody", "fields": {"useGravity": false}}, {"type": "SphereCollider"},
      {"type": "SimpleAI"}]},
    {"name": "Wall", "components": [{"type": "BoxCollider"}]},
    {"name": "Rock", "tag": "Rock", "components": [{"type": "BoxCollider"}]})");
  // Kept far away on either side so that no real contact disturbs the fish; the bumps are
  // delivered by hand below.
  l.T("Wall").SetPosition({500, 0, 0});
  l.T("Rock").SetPosition({-500, 0, 0});
  l.e->Frames(3);
  auto& body = l.Get<Rigidbody>("Fish");
  Vec3 v = body.velocity();
  // The angle of a near-zero velocity would mean nothing, so the fish must really be moving first.
  // Measured from the z axis, a fish turned by 30 degrees has to swim at 60.
  ASSERT_GT(v.Magnitude(), 0.1f);
  EXPECT_NEAR(std::atan2(v.x, v.z) * 180 / 3.14159265f, 60, 0.5f);

  auto bump = [&](const std::string& what) {
    Collision c{l.Get<BoxCollider>(what), {}};
    l.Get<game::SimpleAI>("Fish").OnCollisionEnter(c);
  };
  Quat before = l.T("Fish").rotation();
  bump("Wall");
  l.e->Frames(2);
  EXPECT_NEAR((body.velocity() - v).Magnitude(), 0, 1e-3f) << "an untagged wall changes nothing";
  EXPECT_NEAR(Quat::Angle(before, l.T("Fish").rotation()), 0, 1e-3f);
  for (int i = 0; i < 3; ++i) bump("Rock");
  l.e->Frames(2);
  EXPECT_GT((body.velocity() - v).Magnitude(), 0.1f);
  EXPECT_GT(Quat::Angle(before, l.T("Fish").rotation()), 0.5f);
}

TEST(SoundBank, PlaysOneOfItsSoundsAtRandomAndNothingFromAnEmptyBank) {
  Hunt l(R"({"name": "Sounds", "components": [
      {"type": "AudioSource", "id": "a", "fields": {"clip": "audio/bite.wav"}},
      {"type": "AudioSource", "id": "b", "fields": {"clip": "audio/roar.wav"}},
      {"type": "AudioSource", "id": "c", "fields": {"clip": "audio/footstep.wav"}},
      {"type": "SoundMaster", "fields": {"audios": [{"component": "a"}, {"component": "b"}, {"component": "c"}]}}]})");
  // With three equally likely sounds, 3000 draws give about 1000 each with a standard deviation
  // near 26, so a margin of 90 is about three and a half deviations.
  for (int i = 0; i < 3000; ++i) game::SoundMaster::instance->ZombieHitAudio();
  std::map<std::string, int> count;
  for (auto& clip : l.Played()) ++count[clip];
  ASSERT_EQ(count.size(), 3u);
  for (auto& [clip, n] : count) EXPECT_NEAR(n, 1000, 90) << clip;
  // Only the hit bank was filled in the scene, so these two calls find no sounds: the play count
  // must stay at 3000 and no error may be logged.
  game::SoundMaster::instance->ZombieDieAudio();
  game::SoundMaster::instance->ZombieAttackAudio();
  EXPECT_EQ(l.Played().size(), 3000u);
  EXPECT_EQ(l.Errors(), 0u);
}

}  // namespace
