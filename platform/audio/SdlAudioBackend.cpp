#include "platform/audio/SdlAudioBackend.h"

#include <SDL.h>
#include <fcntl.h>
#include <unistd.h>

#include "platform/audio/MakeAudioBackend.h"

namespace fb {

namespace {
// The sound stack's libraries print their own complaints (no sound card, no runtime folder)
// straight to the terminal while a device is looked for; the engine reports the outcome in one
// line instead.
class QuietStderr {
 public:
  QuietStderr() : saved_(::dup(STDERR_FILENO)) {
    int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (saved_ >= 0 && null >= 0) ::dup2(null, STDERR_FILENO);
    if (null >= 0) ::close(null);
  }
  ~QuietStderr() {
    if (saved_ < 0) return;
    ::dup2(saved_, STDERR_FILENO);
    ::close(saved_);
  }
  QuietStderr(const QuietStderr&) = delete;
  QuietStderr& operator=(const QuietStderr&) = delete;

 private:
  int saved_;
};
}  // namespace

std::unique_ptr<SdlAudioBackend> SdlAudioBackend::Open(std::string* error) {
  QuietStderr quiet;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    if (error) *error = std::string("cannot start SDL audio: ") + SDL_GetError();
    return nullptr;
  }
  // From here the backend owns the subsystem reference, so every exit path releases it.
  std::unique_ptr<SdlAudioBackend> backend(new SdlAudioBackend());

  SDL_AudioSpec want{};
  want.freq = 48000;
  want.format = AUDIO_F32SYS;
  want.channels = 2;
  want.samples = 1024;
  want.callback = &SdlAudioBackend::Callback;
  want.userdata = backend.get();
  SDL_AudioSpec have{};
  // Only the rate may differ from what we ask; SDL converts format and channels for us.
  backend->device_ =
      SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
  if (backend->device_ == 0) {
    if (error) *error = std::string("cannot open an audio device: ") + SDL_GetError();
    return nullptr;
  }
  {
    // A new device is paused, so the callback cannot run yet; the lock is for clarity.
    std::lock_guard lock(backend->mutex_);
    backend->mixer_ = AudioMixer(have.freq, have.channels);
    backend->deviceRate_ = have.freq;
    backend->deviceChannels_ = have.channels;
  }
  SDL_PauseAudioDevice(backend->device_, 0);
  return backend;
}

SdlAudioBackend::SdlAudioBackend() : mixer_(48000, 2) {}

SdlAudioBackend::~SdlAudioBackend() {
  // Closing waits for a running callback, so the mixer outlives every use of it.
  if (device_ != 0) SDL_CloseAudioDevice(device_);
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioBackend::Callback(void* self, std::uint8_t* stream, int length) {
  auto* backend = static_cast<SdlAudioBackend*>(self);
  auto* out = reinterpret_cast<float*>(stream);
  const std::size_t samples = static_cast<std::size_t>(length) / sizeof(float);
  std::lock_guard lock(backend->mutex_);
  backend->mixer_.Mix(out, samples / static_cast<std::size_t>(backend->mixer_.Channels()));
}

VoiceId SdlAudioBackend::Play(std::shared_ptr<const AudioClip> clip, float volume, bool loop) {
  if (!clip) return kNoVoice;
  const VoiceId id = nextVoice_++;
  std::lock_guard lock(mutex_);
  mixer_.Play(id, std::move(clip), volume, loop);
  return id;
}

void SdlAudioBackend::Stop(VoiceId voice) {
  std::lock_guard lock(mutex_);
  mixer_.Stop(voice);
}

void SdlAudioBackend::StopAll() {
  std::lock_guard lock(mutex_);
  mixer_.StopAll();
}

bool SdlAudioBackend::IsPlaying(VoiceId voice) const {
  std::lock_guard lock(mutex_);
  return mixer_.IsPlaying(voice);
}

void SdlAudioBackend::SetListenerVolume(float volume) {
  listenerVolume_ = ClampVolume(volume);
  std::lock_guard lock(mutex_);
  mixer_.SetListenerVolume(listenerVolume_);
}

void SdlAudioBackend::SetMasterVolume(float volume) {
  AudioBackend::SetMasterVolume(volume);
  std::lock_guard lock(mutex_);
  mixer_.SetMasterVolume(masterVolume_);
}

void SdlAudioBackend::Update(double /*dtSeconds*/) {
  // The device keeps its own time.
}

void SdlAudioBackend::Suspend(bool suspended) {
  suspended_ = suspended;
  std::lock_guard lock(mutex_);
  mixer_.SetMuted(suspended);
}

namespace {
// Linked in (or loaded with the window build), this backend becomes the one the game's audio opens.
[[maybe_unused]] const bool installed =
    (SetAudioDeviceOpener([](std::string* reason) -> std::unique_ptr<AudioBackend> {
       return SdlAudioBackend::Open(reason);
     }),
     true);
}  // namespace

}  // namespace fb
