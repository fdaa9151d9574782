#include "platform/audio/MakeAudioBackend.h"

#include "platform/audio/SilentAudioBackend.h"
#ifdef FB_AUDIO_HAS_SDL
#include "platform/audio/SdlAudioBackend.h"
#endif

namespace fb {

std::unique_ptr<AudioBackend> MakeAudioBackend(
    bool wantDevice, const std::function<void(const std::string&)>& warn) {
  if (wantDevice) {
    std::string reason;
#ifdef FB_AUDIO_HAS_SDL
    if (auto device = SdlAudioBackend::Open(&reason)) return device;
#else
    reason = "built without a sound device backend";
#endif
    if (warn) warn("audio: no sound device (" + reason + "); playing silently");
  }
  return std::make_unique<SilentAudioBackend>();
}

}  // namespace fb
