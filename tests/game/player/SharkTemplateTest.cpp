/*
 * Loads the garage's shark templates one after another and checks the parts that the player
 * scripts and the animation rely on, then compares the sharks' strengths in garage order. The
 * templates are built and read without running a frame, so the values are those in the data and
 * not ones a script sets on starting. Each shark's figures are copied out before its objects are
 * discarded.
 */
#include <functional>
#include <string>
#include <vector>

#include "game/player/PlayerFishController.h"
#include "game/player/SharkAttackController.h"
#include "game/player/SharkSwimPose.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/core/SceneBuild.h"
#include "platform/data/SceneLoader.h"
#include "platform/physics/SphereCollider.h"
#include "tests/game/player/PlayerFixture.h"

using namespace fb;
using namespace game;

namespace {

// Counts o itself as well as everything below it; CompareTag's true adds 1.
int CountTagged(GameObject& o, const std::string& tag) {
  int n = o.CompareTag(tag);
  for (GameObject* c : o.children()) n += CountTagged(*c, tag);
  return n;
}

// False both when the state is missing and when its clip has no such event.
bool ClipCalls(const AnimatorController& c, const std::string& state, const std::string& fn) {
  for (const AnimState& s : c.States())
    if (s.name == state)
      for (const AnimEvent& ev : s.clip.events)
        if (ev.function == fn) return true;
  return false;
}

struct Stats {
  int life, biteForce;
  float turn;
};

// Every garage shark keeps the rig's contract, and each one bought plays better than the one
// before it: never weaker, and stronger in something.
TEST_F(PlayerFixture, EverySharkKeepsTheRigContractAndBetterOnesCostMore) {
  std::vector<Stats> garage;
  for (int i = 0; i < 4; ++i) {
    const std::string file = "templates/shark_" + std::to_string(i) + ".json";
    SCOPED_TRACE(file);
    std::vector<std::string> errors;
    auto parsed = (*e)->loader().LoadFile(file);
    auto roots = (*e)->loader().Build(*parsed, errors);
    // These stop the test before roots[0] is touched on a template that failed to build.
    ASSERT_TRUE(errors.empty()) << errors.front();
    ASSERT_EQ(roots.size(), 1u);
    GameObject& root = *roots[0];
    EXPECT_EQ(root.tag(), "Player");
    EXPECT_EQ(CountTagged(root, "PlayerPoint"), 1);
    EXPECT_EQ(CountTagged(root, "PlayerLook"), 1);
    auto* fish = root.GetComponent<PlayerFishController>();
    auto* bite = root.GetComponent<SharkAttackController>();
    auto* anim = root.GetComponent<Animator>();
    auto* range = root.GetComponent<SphereCollider>();
    ASSERT_TRUE(fish && bite && anim && range && root.GetComponent<SharkSwimPose>());
    EXPECT_TRUE(range->isTrigger);
    EXPECT_EQ(fish->activeForwarSpeed, 3);  // cruising; boost 5 is faster, release 3 returns
    ASSERT_TRUE(anim->controller);
    const AnimatorController& c = *anim->controller.asset;
    for (const char* p : {"Attack", "Roar"}) {
      bool found = false;
      // One match is enough, and a parameter of the right name but another type does not count.
      for (const AnimParameter& ap : c.Parameters())
        found |= ap.name == p && ap.type == AnimParameterType::Trigger;
      EXPECT_TRUE(found) << p;
    }
    // EndAttack is what deals the damage, so a bite clip without this event would never hurt
    // anything.
    EXPECT_TRUE(ClipCalls(c, "Bite", "EndAttack"));
    EXPECT_TRUE(ClipCalls(c, "Roar", "RoarSound"));
    // RexLevel indexes rexl further down, so its range is settled first.
    ASSERT_GE(bite->RexLevel, 0);
    ASSERT_LT(bite->RexLevel, bite->rexl.Length());
    EXPECT_GT(fish->Life, 0);
    // The force is read from the table because BiteForce is only filled in when the shark starts.
    garage.push_back({fish->Life, bite->rexl[bite->RexLevel], fish->lookRateSpeed});
    for (GameObject* r : roots) Discard(world(), *r);
  }
  for (size_t i = 1; i < garage.size(); ++i) {
    const Stats &a = garage[i - 1], &b = garage[i];
    EXPECT_GE(b.life, a.life) << i;
    EXPECT_GE(b.biteForce, a.biteForce) << i;
    // Turning may get slower as long as life or bite rises: equal life with a bite going from 15
    // to 20 passes at any turn rate.
    EXPECT_TRUE(b.life > a.life || b.biteForce > a.biteForce || b.turn > a.turn) << i;
  }
  // Neighbours may tie on bite force, so this makes sure it rises somewhere between the first
  // shark and the last.
  EXPECT_GT(garage.back().biteForce, garage.front().biteForce);
}

}  // namespace
