#include "game/ads/AdsScript.h"

#include "platform/ads/Advertisement.h"
#include "platform/core/Settings.h"
#include "platform/core/Time.h"
#include "platform/data/ComponentRegistry.h"

namespace game {

using namespace fb;

FB_COMPONENT(AdsScript) {}

void AdsScript::Awake() {
  Advertisement::Initialize(Settings::String("adsInterstitialGameId"));
  // A scene holding the facade always starts unpaused, whatever the last scene left behind.
  Time::SetTimeScale(1);
}

void AdsScript::ShowAdOnLevelCompleteOrPause() {
  if (Advertisement::IsReady()) Advertisement::Show();
}

void AdsScript::ShowAdStub() {}

}  // namespace game
