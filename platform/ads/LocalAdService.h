#pragma once
#include <string>

#include "platform/ads/AdvertisingService.h"
#include "platform/core/Handle.h"

namespace fb {

class HouseAdvertisement;

// The window build's service: a full-screen house advertisement for the game itself, built from
// interface widgets when shown and removed when done. Watching the countdown out finishes it, the
// skip button (offered after a while) skips it; a show while not ready or while one is running
// fails. Counting uses unscaled time, so it runs while the game is paused.
class LocalAdService : public AdvertisingService {
 public:
  struct Look {
    std::string title = "FLOODBITE";
    std::string copy = "The city went under. You didn't. Dive back in and take a bite.";
    float countdown = 5;
    float skipAfter = 2;
  };

  explicit LocalAdService(bool ready = true) : LocalAdService(ready, Look{}) {}
  LocalAdService(bool ready, Look look) : ready_(ready), look_(std::move(look)) {}
  ~LocalAdService() override;

  void Initialize(const std::string& gameId, bool testMode = false) override;
  bool IsReady(const std::string& placement = kDefaultPlacement) const override;
  using AdvertisingService::Show;
  void Show(const std::string& placement, ResultHandler onResult) override;

  void SetReady(bool ready) { ready_ = ready; }
  bool showing() const { return showing_; }
  // The advertisement on screen, or null.
  HouseAdvertisement* current() const;
  const std::string& gameId() const { return gameId_; }

  // Sorting order of the advertisement's canvas: above every canvas of the game.
  static constexpr int kSortingOrder = 30000;

 private:
  void Build(ResultHandler onResult);

  bool ready_;
  Look look_;
  std::string gameId_;
  bool showing_ = false;
  Ref<HouseAdvertisement> panel_;
};

}  // namespace fb
