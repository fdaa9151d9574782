/*
 * Turns the action buttons and Left Control into animator triggers and a forward speed on the
 * shark that `Player` points to. SharkAttackController fills in `Player` when it starts; until
 * then presses reach no shark. Attack and roar act at once, while boost is a flag that the button
 * events set and clear and Update applies every frame.
 */
#include "game/player/TrexButtonController.h"

#include "game/level/LevelFeedback.h"
#include "game/player/PlayerFishController.h"
#include "platform/anim/Animator.h"
#include "platform/core/Fault.h"
#include "platform/core/GameObject.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/input/Input.h"

namespace game {

using namespace fb;

FB_COMPONENT(TrexButtonController) {
  type.Field("Player", &TrexButtonController::Player);
  type.ClassField("instance", &TrexButtonController::instance);
  type.Operation("OnAttackButtonEnter", &TrexButtonController::OnAttackButtonEnter);
  type.Operation("OnBoastButtonEnter", &TrexButtonController::OnBoastButtonEnter);
  type.Operation("OnBoastButtonExit", &TrexButtonController::OnBoastButtonExit);
  type.Operation("OnRoarButtonPlay", &TrexButtonController::OnRoarButtonPlay);
}

namespace {

// Before the shark has started there is nothing to act on, and that is normal, not a fault.
template <class T>
T* OnPlayer(const ObjectRef& player) {
  GameObject* p = player.Get();
  if (!p) return nullptr;
  T* c = p->GetComponent<T>();
  if (!c)
    throw MissingReferenceFault(
        p->path() + " has no " +
        (std::is_same_v<T, Animator> ? "Animator" : "PlayerFishController"));
  return c;
}

}  // namespace

void TrexButtonController::Awake() {
  // Set in Awake because SharkAttackController::Start goes through `instance` to hand over its
  // shark.
  instance = this;
  isBost = false;
}

void TrexButtonController::Update() {
  if (Input::GetKey("LeftControl"))
    if (auto* anim = OnPlayer<Animator>(Player)) anim->SetTrigger("Attack");
  // Writing the speed each frame lets a boost pressed before the shark exists take hold once
  // `Player` is set.
  if (isBost)
    if (auto* fish = OnPlayer<PlayerFishController>(Player)) fish->activeForwarSpeed = 5;
}

void TrexButtonController::OnAttackButtonEnter() {
  if (auto* anim = OnPlayer<Animator>(Player)) anim->SetTrigger("Attack");
}

void TrexButtonController::OnBoastButtonEnter() {
  if (!isBost) LevelFeedback::OnBoost();  // once per press, however long it is held
  isBost = true;
}

void TrexButtonController::OnBoastButtonExit() {
  // Cleared before the lookup, which can throw, so Update stops writing 5 either way. The speed
  // then becomes 3, whatever it was before the boost.
  isBost = false;
  if (auto* fish = OnPlayer<PlayerFishController>(Player)) fish->activeForwarSpeed = 3;
}

void TrexButtonController::OnRoarButtonPlay() {
  if (auto* anim = OnPlayer<Animator>(Player)) anim->SetTrigger("Roar");
}

void TrexButtonController::PlayerAssiner(GameObject& pl) {
  Player = &pl;
}

}  // namespace game
