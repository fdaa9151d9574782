#pragma once
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/List.h"

namespace fb {
class AudioSource;
}

namespace game {

// Scene-wide creature sounds, played one at random from each bank.
class SoundMaster : public fb::Component {
 public:
  static inline fb::Ref<SoundMaster> instance;

  fb::List<fb::Ref<fb::AudioSource>> audios;  // hits
  fb::List<fb::Ref<fb::AudioSource>> attack;
  fb::List<fb::Ref<fb::AudioSource>> death;
  fb::Ref<fb::AudioSource> Multikill;
  fb::Ref<fb::AudioSource> explode;

  void Awake() override;

  void ZombieHitAudio();
  void ZombieAttackAudio();
  void ZombieDieAudio();
  void playMultikill();
  void playexplode();
};

}  // namespace game
