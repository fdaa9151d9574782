/*
 * Plays creature and effect sounds for the scene through one shared instance, set on waking. Hit,
 * attack and death requests go through PlayOne, which picks a random source from the matching
 * bank; the multikill and explosion sounds each have a single fixed source.
 */
#include "game/enemies/SoundMaster.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/Random.h"
#include "platform/data/ComponentRegistry.h"

namespace game {

using namespace fb;

FB_COMPONENT(SoundMaster) {
  type.Field("audios", &SoundMaster::audios);
  type.Field("attack", &SoundMaster::attack);
  type.Field("death", &SoundMaster::death);
  type.Field("Multikill", &SoundMaster::Multikill);
  type.Field("explode", &SoundMaster::explode);
  type.ClassField("instance", &SoundMaster::instance);
  type.Operation("ZombieHitAudio", &SoundMaster::ZombieHitAudio);
  type.Operation("ZombieAttackAudio", &SoundMaster::ZombieAttackAudio);
  type.Operation("ZombieDieAudio", &SoundMaster::ZombieDieAudio);
  type.Operation("playMultikill", &SoundMaster::playMultikill);
  type.Operation("playexplode", &SoundMaster::playexplode);
}

namespace {

void PlayOne(const List<Ref<AudioSource>>& bank) {
  // An empty bank stays silent, and the random range below is never asked for an empty span.
  if (bank.empty()) return;
  // The upper bound is exclusive, so a bank of three draws index 0, 1 or 2.
  bank[Random::Range(0, bank.Length())]->Play();
}

}  // namespace

void SoundMaster::Awake() {
  instance = this;
}

void SoundMaster::ZombieHitAudio() {
  PlayOne(audios);
}
void SoundMaster::ZombieAttackAudio() {
  PlayOne(attack);
}
void SoundMaster::ZombieDieAudio() {
  PlayOne(death);
}
void SoundMaster::playMultikill() {
  Multikill->Play();
}
void SoundMaster::playexplode() {
  explode->Play();
}

}  // namespace game
