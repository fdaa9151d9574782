#pragma once
#include <functional>

#include "platform/ads/AdvertisingService.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace fb {

class Text;

// The running house advertisement: counts down on unscaled time (the game may be paused), offers
// the skip button after a while, reports how it ended once, and removes its whole panel.
class HouseAdvertisement : public Component {
 public:
  float countdown = 5;  // seconds until the advertisement counts as watched
  float skipAfter = 2;  // seconds until the skip button appears
  Ref<Text> countdownText;
  ObjectRef skipButton;
  // How it ended: finished, skipped, or failed when it was taken down before either.
  std::function<void(ShowResult)> onDone;

  void Update() override;
  void OnDestroy() override;
  // Bound to the skip button; ignored until the button is offered.
  void Skip();
  // Brings the countdown label and the skip button up to date with the time watched.
  void Refresh();

  float elapsed() const { return elapsed_; }
  bool done() const { return done_; }

 private:
  void End(ShowResult result);
  float elapsed_ = 0;
  bool done_ = false;
};

}  // namespace fb
