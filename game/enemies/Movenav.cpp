/*
 * Holds a hunter's state and its reactions to being near the player and to dying. Awake and Start
 * set follow mode; Update then looks up the player each unpaused frame, mirrors the attack and
 * walk flags into the Animator and switches to attack within kAttackRange. EndAttack reuses the
 * player found by Update to decide whether the bite costs health. Death and Die both trigger the
 * death animation, but only Death also schedules the object's removal.
 */
#include "game/enemies/Movenav.h"

#include "game/level/UIManager.h"
#include "game/level/WholeNumber.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/math/Vec3.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/ui/ValueBar.h"
#include "platform/ui/ValueBarSpawner.h"

namespace game {

using namespace fb;

FB_COMPONENT(Movenav) {
  type.Field("life", &Movenav::life);
  type.Field("attack", &Movenav::attack);
  type.Field("walk", &Movenav::walk);
  type.Field("Player", &Movenav::Player);
  type.Field("step1", &Movenav::step1);
  type.Field("step2", &Movenav::step2);
  type.Field("TrexRoar", &Movenav::TrexRoar);
  type.Operation("EndAttack", &Movenav::EndAttack);
  type.Operation("Death", &Movenav::Death);
  type.Operation("Die", &Movenav::Die);
  type.Operation("Step1", &Movenav::Step1);
  type.Operation("Step2", &Movenav::Step2);
  type.Operation("TrexRoarplay", &Movenav::TrexRoarplay);
  type.Operation("TrexRoarStop", &Movenav::TrexRoarStop);
}

void Movenav::Awake() {
  attack = false;
  walk = true;
  anim = GetComponent<Animator>();
}

void Movenav::Start() {
  Ref<ValueBarSpawner> spawner = GetComponent<ValueBarSpawner>();
  bar = spawner->bar();
  // Maximum and current value both come from life, so the bar starts full.
  bar->SetMaxValue(WholeNumber(life));
  bar->SetCurrentValue(WholeNumber(life));
  attack = false;
  walk = true;
}

void Movenav::Update() {
  // The save-me offer clears the field, even while paused.
  if (UIManager::dieall) GameObject::Destroy(gameObject());
  if (UIManager::instance->isPasuse) return;
  GameObject* player = GameObject::FindWithTag("Player");
  // Stored before the null check, so EndAttack also learns when no player was found.
  Player = player;
  // The HUD hides the player while the offer is open.
  if (!player) return;
  float d = Vec3::Distance(player->transform().position(), transform().position());
  anim->SetBool("Attack", attack);
  anim->SetBool("IsFollow", walk);
  // The test is strict: at a distance of exactly 3 the hunter still follows. Nothing here switches
  // back, so a player who gets away again does not end the attack.
  if (d < kAttackRange) {
    attack = true;
    walk = false;
    // The flags were sent to the Animator before this test, so they are sent again to make the
    // change count in the same frame.
    anim->SetBool("Attack", true);
    anim->SetBool("IsFollow", false);
  }
}

void Movenav::EndAttack() {
  // The sound comes before both checks, so it plays even when the bite misses.
  Ref<AudioSource> sound = GetComponent<AudioSource>();
  sound->Play();
  // The HUD hides the shark at the level's end and during the save-me offer; a cycle that ends
  // with no shark in sight bites nothing.
  if (!Player) return;
  float d = Vec3::Distance(Player->transform().position(), transform().position());
  // Distance is measured afresh because the player may have moved since the attack began; at 3 or
  // more nothing is lost.
  if (d < kAttackRange) UIManager::instance->PlayedValMinus();
}

void Movenav::Death() {
  attack = false;
  walk = false;
  anim->applyRootMotion = true;
  anim->SetBool("Attack", false);
  anim->SetBool("IsFollow", false);
  anim->SetTrigger("Death");
  anim->ResetTrigger("Hit");
  GameObject::Destroy(gameObject(), kCorpseSeconds);
  Ref<MeshCollider> mesh = GetComponent<MeshCollider>();
  mesh->SetEnabled(false);
  // Stops Update for the corpse's last 2 seconds; otherwise a player within range would set attack
  // again.
  SetEnabled(false);
}

// Leaves the component enabled and the object in place, and turns off the capsule collider where
// Death turns off the mesh collider.
void Movenav::Die() {
  anim->SetBool("IsFollow", false);
  anim->SetBool("Attack", false);
  anim->SetTrigger("Death");
  Ref<CapsuleCollider> capsule = GetComponent<CapsuleCollider>();
  capsule->SetEnabled(false);
}

void Movenav::Step1() {
  step1->Play();
}
void Movenav::Step2() {
  step2->Play();
}
void Movenav::TrexRoarplay() {
  TrexRoar->Play();
}
void Movenav::TrexRoarStop() {
  TrexRoar->Stop();
}

void Movenav::AssaignPath(const List<TransformRef>& paths) {
  pathtoFollow = paths;
}

}  // namespace game
