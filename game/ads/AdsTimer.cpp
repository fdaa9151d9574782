#include "game/ads/AdsTimer.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "game/ads/AdsScript.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/ui/Text.h"

namespace game {

using namespace fb;

FB_COMPONENT(AdsTimer) {
  type.Field("showads", &AdsTimer::showads);
  type.Field("adsTimer", &AdsTimer::adsTimer);
  type.Field("adsPanel", &AdsTimer::adsPanel);
  type.Field("adstext", &AdsTimer::adstext);
  type.ClassField("instance", &AdsTimer::instance);
  type.Operation("ShowAdsPanel", &AdsTimer::ShowAdsPanel);
  type.Operation("HidesAdsPanel", &AdsTimer::HidesAdsPanel);
}

namespace {
// Whole seconds, truncated toward zero, then a space. Formatted as a float so that a huge value
// from scene data prints instead of overflowing an integer; "+ 0.0" turns -0 into 0.
std::string SecondsLabel(float seconds) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.0f ", std::trunc(static_cast<double>(seconds)) + 0.0);
  return buf;
}
}  // namespace

void AdsTimer::Awake() {
  instance = this;
}

void AdsTimer::Update() {
  if (!showads) return;
  adsTimer -= Time::deltaTime();
  adstext->SetText(SecondsLabel(adsTimer));
  if (adsTimer > 0) return;
  adsTimer = 3;
  adsPanel->SetActive(false);
  showads = false;
  AdsScript::ShowAdOnLevelCompleteOrPause();
}

void AdsTimer::ShowAdsPanel() {
  adsPanel->SetActive(true);
}

void AdsTimer::HidesAdsPanel() {
  adsPanel->SetActive(false);
}

}  // namespace game
