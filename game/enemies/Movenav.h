#pragma once
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/List.h"

namespace fb {
class Animator;
class AudioSource;
class ValueBar;
}  // namespace fb

namespace game {

// A hunter's brain: follows until the player comes within reach, then attacks for good; each
// attack cycle that ends within reach costs the player health.
class Movenav : public fb::Component {
 public:
  static constexpr float kAttackRange = 3;
  static constexpr float kCorpseSeconds = 2;

  float life = 100;  // shown on the floating bar, never changes
  // Modes, written only by the rules below (public so scripts can watch them).
  bool attack = false;  // once set by proximity, only Death clears it
  bool walk = true;
  fb::ObjectRef Player;
  fb::Ref<fb::AudioSource> step1;
  fb::Ref<fb::AudioSource> step2;
  fb::Ref<fb::AudioSource> TrexRoar;

  void Awake() override;
  void Start() override;
  void Update() override;

  void EndAttack();
  void Death();
  void Die();
  void Step1();
  void Step2();
  void TrexRoarplay();
  void TrexRoarStop();
  void AssaignPath(const fb::List<fb::TransformRef>& paths);

  const fb::List<fb::TransformRef>& route() const { return pathtoFollow; }

 private:
  fb::List<fb::TransformRef> pathtoFollow;  // handed over by a walk path; movement ignores it
  fb::Ref<fb::Animator> anim;
  fb::Ref<fb::ValueBar> bar;
};

}  // namespace game
