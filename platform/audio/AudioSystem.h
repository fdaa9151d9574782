#pragma once
#include <memory>

#include "platform/audio/AudioBackend.h"
#include "platform/audio/SilentAudioBackend.h"
#include "platform/core/EngineSystem.h"

namespace fb {

class RunServices;

// The run's sound: owns the backend (the desktop's device in a window, the silent recorder
// headless) and moves it on by the real frame time, so sound keeps going while the game is paused.
// Lives as long as the engine, so the listener volume outlives scenes.
class AudioSystem final : public EngineSystem {
 public:
  explicit AudioSystem(RunServices& engine);

  const char* Name() const override { return "audio"; }
  void EndOfFrame() override;
  void Shutdown() override;

  AudioBackend& backend() { return *backend_; }
  const AudioBackend& backend() const { return *backend_; }
  // The recorder when the run is silent (headless, tests, no device); null with a device.
  SilentAudioBackend* silent() { return dynamic_cast<SilentAudioBackend*>(backend_.get()); }

  // Mutes everything while the window has lost focus; voices keep their place in time.
  void Suspend(bool suspended) { backend_->Suspend(suspended); }

  // The running engine's audio system, or null when there is none.
  static AudioSystem* Current();

 private:
  RunServices& engine_;
  std::unique_ptr<AudioBackend> backend_;
};

// Adds the audio system to the engine (once; a second call returns the first).
AudioSystem& InstallAudio(RunServices& engine);

}  // namespace fb
