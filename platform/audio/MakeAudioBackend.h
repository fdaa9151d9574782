#pragma once
#include <functional>
#include <memory>
#include <string>

#include "platform/audio/AudioBackend.h"

namespace fb {

// The backend the game should use. With wantDevice it tries the desktop's sound device; when there
// is none (CI, a server, a build without SDL) it says why through `warn` and returns the silent
// backend, so missing sound never stops the game. Never returns null.
std::unique_ptr<AudioBackend> MakeAudioBackend(bool wantDevice,
                                               const std::function<void(const std::string&)>& warn);

// Opens the desktop's sound device; null with the reason when there is none.
using AudioDeviceOpener = std::unique_ptr<AudioBackend> (*)(std::string* reason);
// The device backend lives with the window build (loaded only when a window is), which installs
// its opener here as it loads. Without one MakeAudioBackend plays silently.
void SetAudioDeviceOpener(AudioDeviceOpener open);

}  // namespace fb
