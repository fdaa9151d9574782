#pragma once
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace fb {
class Text;
class ValueBar;
class Transform;
}  // namespace fb

namespace game {

// The level HUD: level cash, the save-me offer, the paid and free offers, the level outcome, and
// the flags the clock, the player and the hunters read every frame.
class UIManager : public fb::Component {
 public:
  static inline fb::Ref<UIManager> instance;
  // Set while the save-me offer is open: every hunter removes itself.
  static inline bool dieall = false;
  // Set when the level completes: the clock and the distance readout stand still.
  static inline bool isLevelend = false;
  // The level is paused. Per-frame movers ask this rather than the time scale, which pausing
  // only lowers to 0.001; a scene without a HUD is never paused.
  static bool Paused() { return instance && instance->isPasuse; }

  fb::ObjectRef ControlsCanvas;
  fb::ObjectRef levelfaildplane;  // the end panel, for completion and failure alike
  fb::Ref<fb::Text> cashText;
  int Cash = 0;  // earned in this level, banked when the HUD goes
  fb::Ref<fb::ValueBar> PlayerHealth;
  fb::TransformRef Player;  // set by the player rig
  fb::ObjectRef SaveMePanel;
  fb::ObjectRef Mainpanel;
  fb::Ref<fb::ValueBar> SaveMeEnergy;
  bool issaveme = false;
  float SaveMeTime = 10;
  bool isPasuse = false;
  fb::Ref<fb::Text> offerText;  // says so when a free offer has no video ready
  fb::ObjectRef completePanel;  // the end panel's parts for a won level (next, coins)
  fb::ObjectRef failedPanel;    // and for a lost one
  fb::ObjectRef doubleReward;   // the end panel's double-reward offer, for a level that paid coins
  fb::ObjectRef rewardDoubled;  // says the total shown is twice Coins + Bonus
  // Seconds of play between a win and its end panel, so the kill or the last gate is seen and
  // heard first. The outcome itself (the flag, the unlock) is settled at once.
  float endPanelDelay = 0;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  void OnSaveMe();
  void SaveMeHadler();
  void SaveMeCash();
  void SaveMeOver();
  void OnLevelFaild();
  void OnLevelComplete();
  void OnDinoHunt();
  void PlayedValMinus();
  void CashAdd(int cash);
  void ResetLife();
  void ResetTime();
  void ResetTimeCash();
  void RefuelCash();
  void RefuelFree();
  void RefillFuel();
  void HideSavePanel();
  void SaveMeButtonFree();
  void ResetTimeFreeButton();
  void FreeCashButton();
  void RefuelFreeButton();
  void DoubleRewardButton();  // the end panel's offer to double the level's coins
  void RewardDoubled();       // the doubling was granted: the offer goes, the panel says x2
  void PlayerAndControlsShow();
  void PlayerAndControlsHide();
  void AssignPlayer(fb::Transform& p);
  void AssighPlayer(fb::Transform& p) { AssignPlayer(p); }
  fb::ValueBar& PayerBar();

 private:
  bool PayCash();
  void UnlockNextLevel();
  void OfferVideo(int rewardKind);
  void SayOnOffer(const std::string& text);
  void ShowEndPanel(bool fanfare);
  float endPanelIn_ = 0;      // counts down to the won level's end panel
  float offerSaidUntil_ = 0;  // unscaled time at which the offer's message goes
};

}  // namespace game
