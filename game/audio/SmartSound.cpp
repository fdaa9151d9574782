#include "game/audio/SmartSound.h"

#include "game/core/StringKeys.h"
#include "platform/audio/AudioListener.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/prefs/PlayerPrefs.h"

namespace game {

using namespace fb;

FB_COMPONENT(SmartSound) {}

// Only 0 mutes; a value no switch writes (an edited save) counts as on.
void SmartSound::Awake() {
  AudioListener::SetVolume(PlayerPrefs::GetInt(StringKeys::Key_Loop_Sound, 1) != 0 ? 1.0f : 0.0f);
}

}  // namespace game
