#include "game/audio/SoundController.h"

#include "game/core/StringKeys.h"
#include "platform/audio/AudioListener.h"
#include "platform/core/GameObject.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/prefs/PlayerPrefs.h"

namespace game {

using namespace fb;

FB_COMPONENT(SoundController) {
  type.Field("sound_Status", &SoundController::sound_Status);
  type.Field("soundoff", &SoundController::soundoff);
  type.Field("soundon", &SoundController::soundon);
  type.Operation("OnSoundON", &SoundController::OnSoundON);
  type.Operation("OnSoundOFF", &SoundController::OnSoundOFF);
}

// Read here as well as at the first frame: a switch destroyed before its first frame must write
// back the stored choice, not whatever the field held.
void SoundController::Awake() {
  sound_Status = PlayerPrefs::GetInt(StringKeys::Key_Loop_Sound, 1);
}

void SoundController::Start() {
  sound_Status = PlayerPrefs::GetInt(StringKeys::Key_Loop_Sound, 1);
  // Any other stored value leaves the controls and the volume alone.
  if (sound_Status == 1)
    OnSoundON();
  else if (sound_Status == 0)
    OnSoundOFF();
}

void SoundController::OnDestroy() {
  PlayerPrefs::SetInt(StringKeys::Key_Loop_Sound, sound_Status);
}

void SoundController::OnSoundON() {
  soundoff->SetActive(true);
  soundon->SetActive(false);
  AudioListener::SetVolume(1);
  sound_Status = 1;
}

void SoundController::OnSoundOFF() {
  soundoff->SetActive(false);
  soundon->SetActive(true);
  AudioListener::SetVolume(0);
  sound_Status = 0;
}

}  // namespace game
