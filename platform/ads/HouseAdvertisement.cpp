/*
 * Times an advertisement and reports its end through one callback. Update ends it when the
 * countdown runs out and Skip may end it sooner, both through End; OnDestroy covers a panel
 * removed from outside. All of them test or set `done_`, which keeps the report to one.
 */
#include "platform/ads/HouseAdvertisement.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/Clock.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/ui/Text.h"

namespace fb {

FB_COMPONENT(HouseAdvertisement) {
  type.Field("countdown", &HouseAdvertisement::countdown);
  type.Field("skipAfter", &HouseAdvertisement::skipAfter);
  type.Field("countdownText", &HouseAdvertisement::countdownText);
  type.Field("skipButton", &HouseAdvertisement::skipButton);
  type.Operation("Skip", &HouseAdvertisement::Skip);
}

void HouseAdvertisement::Update() {
  if (done_) return;
  elapsed_ += Time::unscaledDeltaTime();
  if (elapsed_ >= countdown) {
    End(ShowResult::Finished);
    return;
  }
  Refresh();
}

void HouseAdvertisement::Refresh() {
  if (Text* t = countdownText.Get()) {
    // Whole seconds left, rounded up, so the label reads 5 at the start and never 0 on screen.
    double left = std::clamp(static_cast<double>(countdown) - elapsed_, 0.0, 3600.0);
    // With a countdown of 5 and 1.2 seconds watched, 3.8 left reads as 4.
    t->SetText("Reward in " + std::to_string(static_cast<int>(std::ceil(left))));
  }
  if (GameObject* b = skipButton.Get(); b && !b->activeSelf() && elapsed_ >= skipAfter)
    b->SetActive(true);
}

void HouseAdvertisement::Skip() {
  // The time is tested again here, so a call that does not come from the visible button cannot
  // skip early.
  if (!done_ && elapsed_ >= skipAfter) End(ShowResult::Skipped);
}

void HouseAdvertisement::End(ShowResult result) {
  // Set before the destroy and the callback, so OnDestroy does not add a second, failed report.
  done_ = true;
  // Taken out of the member first: the callback may replace or clear it.
  auto report = std::move(onDone);
  onDone = nullptr;
  GameObject::Destroy(gameObject());
  if (report) report(result);
}

void HouseAdvertisement::OnDestroy() {
  if (done_) return;
  done_ = true;
  auto report = std::move(onDone);
  onDone = nullptr;
  if (report) report(ShowResult::Failed);
}

}  // namespace fb
