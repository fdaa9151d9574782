/*
 * Ties the consent panel to one stored integer: Accept writes 1 and hides the panel at once, and
 * the next Start reads that 1 and hides it again.
 */
#include "game/flow/PrivacyPolicy.h"

#include "platform/core/Application.h"
#include "platform/core/GameObject.h"
#include "platform/core/Settings.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/prefs/PlayerPrefs.h"

namespace game {

using namespace fb;

FB_COMPONENT(PrivacyPolicy) {
  type.Field("panel", &PrivacyPolicy::panel);
  type.Field("privacy", &PrivacyPolicy::privacy);
  type.Operation("Accept", &PrivacyPolicy::Accept);
  type.Operation("Exit", &PrivacyPolicy::Exit);
  type.Operation("Police", &PrivacyPolicy::Police);
}

void PrivacyPolicy::Start() {
  // A missing key reads as 0, which leaves the panel as the scene set it; nothing here switches it
  // on.
  if (PlayerPrefs::GetInt(privacy, 0) == 1) panel->SetActive(false);
}

void PrivacyPolicy::Accept() {
  PlayerPrefs::SetInt(privacy, 1);
  panel->SetActive(false);
}

void PrivacyPolicy::Exit() {
  Application::Quit();
}

void PrivacyPolicy::Police() {
  Application::OpenURL(Settings::String("privacyPolicyUrl"));
}

}  // namespace game
