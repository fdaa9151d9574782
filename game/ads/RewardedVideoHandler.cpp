/*
 * Remembers which reward was asked for, shows a video and grants that reward once the video is
 * reported finished. ShowRewarded stores the kind and opens the video, OnVideoResult receives the
 * outcome, and RewardAllocation reads the stored kind to choose between the level UI, the cash
 * panel and the coin manager.
 */
#include "game/ads/RewardedVideoHandler.h"

#include "game/enemies/CoinManager.h"
#include "game/flow/CashPanelHandler.h"
#include "game/level/UIManager.h"
#include "platform/ads/Advertisement.h"
#include "platform/core/Debug.h"
#include "platform/core/Settings.h"
#include "platform/data/ComponentRegistry.h"

namespace game {

using namespace fb;

FB_COMPONENT(RewardedVideoHandler) {
  type.Field("Alreadinit", &RewardedVideoHandler::Alreadinit);
  type.ClassField("instance", &RewardedVideoHandler::instance);
  type.Operation("ShowRewarded", &RewardedVideoHandler::ShowRewarded);
  type.Operation("RewardAllocation", &RewardedVideoHandler::RewardAllocation);
}

void RewardedVideoHandler::Start() {
  if (!Alreadinit) Advertisement::Initialize(Settings::String("adsRewardedGameId"));
  instance = this;
}

void RewardedVideoHandler::ShowRewarded(int rewardedtype) {
  RewardType = rewardedtype;
  if (!Advertisement::IsReady()) return;
  // The callback holds a handle instead of the raw pointer because the video can outlast the
  // scene; Get then gives null and only a warning is logged.
  Ref<RewardedVideoHandler> self(this);
  // Set before Show: if the result came in during that call, setting it afterwards would leave
  // VideoOpen true with no video.
  videoOpen_ = true;
  Advertisement::Show("rewardedVideo", [self](ShowResult r) {
    if (RewardedVideoHandler* h = self.Get())
      h->OnVideoResult(r);
    else
      Debug::LogWarning("rewarded video ended after its scene was left; nothing granted");
  });
}

void RewardedVideoHandler::OnVideoResult(ShowResult result) {
  videoOpen_ = false;
  switch (result) {
    case ShowResult::Failed:
      Debug::LogError("Video failed to show");
      break;
    case ShowResult::Skipped:
      Debug::LogWarning("Video was skipped - Do NOT reward the player");
      break;
    case ShowResult::Finished:
      RewardAllocation();
      break;
  }
}

void RewardedVideoHandler::RewardAllocation() {
  switch (RewardType) {
    case 0:
      UIManager::instance->SaveMeHadler();
      break;
    case 1:
      CashPanelHandler::instance->CashAdd(20);
      break;
    case 2:
      CoinManager::instance->DoubleReward();
      UIManager::instance->RewardDoubled();
      break;
    default:
      break;
  }
}

}  // namespace game
