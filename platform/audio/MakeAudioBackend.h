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

}  // namespace fb
