#include "game/player/SharkAttackController.h"

#include "game/enemies/EnemyDemageHandler.h"
#include "game/level/LevelFeedback.h"
#include "game/level/UIManager.h"
#include "game/player/TrexButtonController.h"
#include "platform/anim/Animator.h"
#include "platform/core/Fault.h"
#include "platform/core/GameObject.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/physics/Collider.h"

namespace game {

using namespace fb;

FB_COMPONENT(SharkAttackController) {
  type.Field("rexl", &SharkAttackController::rexl);
  type.Field("RexLevel", &SharkAttackController::RexLevel);
  type.Field("BiteForce", &SharkAttackController::BiteForce);
  type.Field("ObjectNear", &SharkAttackController::ObjectNear);
  type.Field("Ally", &SharkAttackController::Ally);
  type.Operation("EndAttack", &SharkAttackController::EndAttack);
}

void SharkAttackController::Start() {
  // From here on the action buttons have an object to act on; the button controller must already
  // have set its instance.
  TrexButtonController::instance->Player = &gameObject();
  // A bite level outside the table is an IndexFault here: logged, and the bite deals nothing.
  BiteForce = rexl[RexLevel];
}

// Only an enemy's body in the jaws is a bite contact: the zones in which targets and hunters notice
// the shark are triggers too, and reach metres past the body.
bool SharkAttackController::InJaws(const Collider& other) {
  return other.CompareTag("Enemy") && !other.isTrigger;
}

void SharkAttackController::OnTriggerStay(Collider& other) {
  if (!InJaws(other)) return;
  ObjectNear = true;
  Ally = &other.gameObject();
  Animator* anim = GetComponent<Animator>();
  if (!anim) throw MissingReferenceFault("the shark has no Animator to bite with");
  anim->SetTrigger("Attack");
}

void SharkAttackController::OnTriggerExit(Collider& other) {
  if (!InJaws(other)) return;
  Ally = nullptr;
  ObjectNear = false;
}

void SharkAttackController::OnTriggerEnter(Collider& other) {
  if (!other.CompareTag("Mark")) return;
  LevelFeedback::OnMark(other.gameObject());
  other.gameObject().SetActive(false);
  UIManager::instance->OnLevelComplete();
}

void SharkAttackController::EndAttack() {
  if (!ObjectNear || !Ally) return;  // a bite swung at nothing
  // An enemy without the damage handler is bitten without effect.
  if (auto* life = Ally->GetComponent<EnemyDemageHandler>()) life->TakeDamage(BiteForce);
}

}  // namespace game
