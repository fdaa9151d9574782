/*
 * Chooses the sound backend through an opener registered at run time, falling back to the silent
 * one.
 */
#include "platform/audio/MakeAudioBackend.h"

#include "platform/audio/SilentAudioBackend.h"

namespace fb {

namespace {
// Constant-initialised, so an opener registered during another file's static initialisation is not
// overwritten.
AudioDeviceOpener deviceOpener = nullptr;
}  // namespace

void SetAudioDeviceOpener(AudioDeviceOpener open) {
  deviceOpener = open;
}

std::unique_ptr<AudioBackend> MakeAudioBackend(
    bool wantDevice, const std::function<void(const std::string&)>& warn) {
  if (wantDevice) {
    std::string reason;
    if (!deviceOpener)
      reason = "no sound device backend loaded";
    else if (auto device = deviceOpener(&reason))
      return device;
    if (warn) warn("audio: no sound device (" + reason + "); playing silently");
  }
  return std::make_unique<SilentAudioBackend>();
}

}  // namespace fb
