/*
 * Passes the listener volume to the current audio system's backend, looked up on each call; no
 * copy is kept here, so a refused value is not applied later.
 */
#include "platform/audio/AudioListener.h"

#include "platform/audio/AudioSystem.h"
#include "platform/core/Debug.h"
#include "platform/core/Log.h"

namespace fb {

void AudioListener::SetVolume(float volume) {
  if (AudioSystem* audio = AudioSystem::Current()) {
    audio->backend().SetListenerVolume(volume);
    return;
  }
  Debug::LogWarning("audio: no audio system is running; the listener volume is not set");
}

float AudioListener::volume() {
  const AudioSystem* audio = AudioSystem::Current();
  return audio ? audio->backend().ListenerVolume() : 1.0f;
}

}  // namespace fb
