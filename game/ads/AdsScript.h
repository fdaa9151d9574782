#pragma once
#include "platform/core/Component.h"

namespace game {

// The interstitial facade: starts the advertising service and offers the moments at which the
// rest of the game may show an advertisement.
class AdsScript : public fb::Component {
 public:
  void Awake() override;

  // Shows an interstitial at the default placement when one is ready; otherwise nothing.
  static void ShowAdOnLevelCompleteOrPause();
  // Called at menu start, pause, level failure and level load; deliberately shows nothing.
  static void ShowAdStub();
};

}  // namespace game
