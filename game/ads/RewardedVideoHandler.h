#pragma once
#include "platform/ads/AdvertisingService.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace game {

// Offers rewarded videos and grants the reward only for a video watched to the end.
// Kinds: 0 save me (level HUD), 1 twenty cash (reward panel), 2 double the level's coins.
class RewardedVideoHandler : public fb::Component {
 public:
  static inline fb::Ref<RewardedVideoHandler> instance;
  bool Alreadinit = false;  // set when another component starts the advertising service

  void Start() override;

  void ShowRewarded(int rewardedtype);
  void RewardAllocation();

  int rewardType() const { return RewardType; }
  // A video is on screen (asked for, its result not yet in): play holds still meanwhile.
  static bool VideoOpen() { return instance && instance->videoOpen_; }

 private:
  void OnVideoResult(fb::ShowResult result);

  int RewardType = 0;  // kind of the latest request
  bool videoOpen_ = false;
};

}  // namespace game
