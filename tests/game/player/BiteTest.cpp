#include <vector>

#include "game/enemies/CoinManager.h"
#include "game/enemies/EnemyDemageHandler.h"
#include "game/level/AllowPlayerMove.h"
#include "game/level/UIManager.h"
#include "game/player/PlayerFishController.h"
#include "game/player/SharkAttackController.h"
#include "game/player/TrexButtonController.h"
#include "platform/anim/Animator.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/SphereCollider.h"
#include "tests/game/player/PlayerFixture.h"

using namespace fb;
using namespace game;

namespace {

// The arena: shark_0 on the street with the HUD, a diver target of Life 40 ahead and a "Mark".
struct BiteTest : PlayerFixture {
  GameObject* shark = nullptr;
  SharkAttackController* attack = nullptr;

  void SetUp() override {
    PlayerFixture::SetUp();
    LoadArena();
    shark = &Object("Shark");
    attack = shark->GetComponent<SharkAttackController>();
  }
  // Holds the shark still, with its jaws on the target.
  void ParkAtTarget() {
    AllowPlayerMove::instance->isMove = false;
    shark->transform().SetPosition({1.0f, 3, 6.0f});
  }
  EnemyDemageHandler& target() { return *Object("Target").GetComponent<EnemyDemageHandler>(); }
};

TEST_F(BiteTest, ContactBitesOnItsOwnAndTheThirdBiteKills) {
  Frames(1);
  ParkAtTarget();
  ObjectRef victim(&Object("Target"));
  std::vector<int> lives;
  for (int i = 0; i < 200 && victim; ++i) {
    Frames(1);
    if (victim && (lives.empty() || lives.back() != target().Life)) lives.push_back(target().Life);
  }
  EXPECT_EQ(lives, (std::vector<int>{40, 25, 10}))
      << lives.back() << " " << Errors();  // the bite that takes it to -5 kills it
  EXPECT_FALSE(victim);
  EXPECT_EQ(CoinManager::instance->Coins, 15);
  EXPECT_TRUE(UIManager::isLevelend);
  EXPECT_TRUE(Object("Canvas/EndPanel").activeSelf());
  EXPECT_FALSE(shark->activeSelf());  // the end panel hides the shark
  EXPECT_EQ(Errors(), "");
}

TEST_F(BiteTest, BiteLevelsPickTheDamageAndABadLevelIsAFaultNotACrash) {
  struct Case {
    int rexLevel, biteForce;
    bool fault;
  };
  for (Case c : {Case{0, 15, false}, Case{1, 20, false}, Case{2, 30, false}, Case{3, 0, true},
                 Case{-1, 0, true}}) {
    SCOPED_TRACE(c.rexLevel);
    SetUp();
    attack->RexLevel = c.rexLevel;  // before the shark's first frame
    Frames(1);
    EXPECT_EQ(attack->BiteForce, c.biteForce);
    EXPECT_EQ(Logged("SharkAttackController on Shark: Start: index"), c.fault) << Errors();
    // The buttons still find the shark either way.
    EXPECT_EQ(TrexButtonController::instance->Player.Get(), shark);
  }
}

TEST_F(BiteTest, OnlyTheEnemyInRangeWhenTheBiteLandsTakesIt) {
  Frames(1);
  AllowPlayerMove::instance->isMove = false;
  Collider& a = *Object("Target").GetComponent<BoxCollider>();
  GameObject& other = Make("Other", {40, 3, 40});
  other.SetTag("Enemy");
  other.AddComponent<BoxCollider>();
  EnemyDemageHandler& b = other.AddComponent<EnemyDemageHandler>();
  b.Life = 40;
  Spawn(other);
  Collider& bBox = *other.GetComponent<BoxCollider>();

  // Left range before the jaws closed: the swing hits nothing.
  attack->OnTriggerStay(a);
  EXPECT_TRUE(shark->GetComponent<Animator>()->GetTrigger("Attack"));
  attack->OnTriggerExit(a);
  attack->EndAttack();
  EXPECT_EQ(target().Life, 40);

  // Two in contact: the one that reported last is bitten, the other is not.
  attack->OnTriggerStay(a);
  attack->OnTriggerStay(bBox);
  attack->EndAttack();
  EXPECT_EQ(target().Life, 40);
  EXPECT_EQ(b.Life, 25);

  // An "Enemy" without a life component shrugs it off; other tags are not enemies at all.
  GameObject& rock = Make("Rock", {-40, 3, 40});
  rock.SetTag("Enemy");
  Collider& rockBox = rock.AddComponent<BoxCollider>();
  Spawn(rock);
  attack->OnTriggerStay(rockBox);
  attack->EndAttack();
  attack->OnTriggerExit(rockBox);
  GameObject& weed = Make("Weed", {-40, 3, -40});
  Collider& weedBox = weed.AddComponent<BoxCollider>();
  Spawn(weed);
  attack->OnTriggerStay(weedBox);
  EXPECT_FALSE(attack->ObjectNear);
  // An enemy's detection zone is a trigger reaching past its body: never a bite contact.
  GameObject& zone = Make("Zone", {40, 3, -40});
  zone.SetTag("Enemy");
  SphereCollider& reach = zone.AddComponent<SphereCollider>();
  reach.isTrigger = true;
  zone.AddComponent<EnemyDemageHandler>().Life = 40;
  Spawn(zone);
  attack->OnTriggerStay(reach);
  EXPECT_FALSE(attack->ObjectNear);
  attack->EndAttack();
  EXPECT_EQ(zone.GetComponent<EnemyDemageHandler>()->Life, 40);
  EXPECT_EQ(b.Life, 25);
  EXPECT_EQ(Errors(), "");
}

TEST_F(BiteTest, TouchingAMarkCompletesTheLevelOnce) {
  Frames(1);
  // Steer at the checkpoint, to the left ahead.
  shark->transform().SetPosition({-6, 3, 12});
  Frames(30);
  EXPECT_FALSE(Object("Checkpoint").activeSelf());
  EXPECT_TRUE(UIManager::isLevelend);
  EXPECT_TRUE(Object("Canvas/EndPanel").activeSelf());
  EXPECT_EQ(Errors(), "");
}

TEST_F(BiteTest, BoostHoldsFiveAndReleaseLeavesThree) {
  TrexButtonController& buttons = *TrexButtonController::instance;
  // Before the shark has started the buttons touch nothing, and say nothing either.
  buttons.Player = nullptr;
  buttons.OnBoastButtonExit();
  buttons.OnAttackButtonEnter();
  buttons.OnRoarButtonPlay();
  Frames(1);
  PlayerFishController& fish = *shark->GetComponent<PlayerFishController>();
  EXPECT_EQ(fish.activeForwarSpeed, 3);  // the template's cruising speed
  fish.activeForwarSpeed = 7;
  buttons.OnBoastButtonExit();  // released without a press
  EXPECT_EQ(fish.activeForwarSpeed, 3);
  buttons.OnBoastButtonEnter();
  Frames(1);
  EXPECT_EQ(fish.activeForwarSpeed, 5);
  fish.activeForwarSpeed = 1;
  Frames(1);
  EXPECT_EQ(fish.activeForwarSpeed, 5);  // forced every frame while held
  buttons.OnBoastButtonExit();
  Frames(1);
  EXPECT_EQ(fish.activeForwarSpeed, 3);

  // Left Control bites on every held frame; roar plays its clip, and nothing once the shark is
  // gone.
  Animator& anim = *shark->GetComponent<Animator>();
  Key("LeftControl", true);
  Frames(1);
  EXPECT_EQ(anim.CurrentState(), "Bite");
  Key("LeftControl", false);
  Frames(40);
  buttons.OnRoarButtonPlay();
  Frames(2);
  EXPECT_EQ(anim.CurrentState(), "Roar");
  GameObject::Destroy(*shark);
  Frames(1);
  buttons.OnRoarButtonPlay();
  buttons.OnAttackButtonEnter();
  Frames(1);
  EXPECT_EQ(Errors(), "");
}

}  // namespace
