/*
 * Ties the audio backend to the engine's life: it is chosen at construction, with warnings sent to
 * the engine's log, updated at the end of a frame and silenced at shutdown.
 */
#include "platform/audio/AudioSystem.h"

#include "platform/audio/MakeAudioBackend.h"
#include "platform/core/Clock.h"
#include "platform/core/Log.h"
#include "platform/core/RunServices.h"

namespace fb {

AudioSystem::AudioSystem(RunServices& engine)
    : engine_(engine),
      backend_(MakeAudioBackend(!engine.headless(), [&engine](const std::string& warning) {
        engine.log().Write(LogLevel::Warning, warning);
      })) {}

void AudioSystem::EndOfFrame() {
  backend_->Update(engine_.clock().unscaledDeltaTime);
}

void AudioSystem::Shutdown() {
  backend_->StopAll();
}

AudioSystem* AudioSystem::Current() {
  RunServices* e = RunServices::Current();
  return e ? e->system<AudioSystem>() : nullptr;
}

AudioSystem& InstallAudio(RunServices& engine) {
  // Checked first so that a repeated call does not create a second backend.
  if (AudioSystem* existing = engine.system<AudioSystem>()) return *existing;
  return static_cast<AudioSystem&>(engine.AddSystem(std::make_unique<AudioSystem>(engine)));
}

}  // namespace fb
