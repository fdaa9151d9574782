#pragma once
#include <memory>
#include <vector>

#include "platform/ads/AdvertisingService.h"
#include "platform/core/EngineSystem.h"

namespace fb {

class RunServices;

// Owns the advertising service of a run and the queue of show outcomes. Outcomes reach game code
// only at the start of a later frame, one guarded call each, so a handler never runs inside the
// Show call that caused it and a faulty handler cannot stop the ones after it.
class AdsSystem : public EngineSystem {
 public:
  AdsSystem(RunServices& engine, std::unique_ptr<AdvertisingService> service);
  const char* Name() const override { return "ads"; }
  void BeginFrame() override;
  void FrameStart() override;
  void Shutdown() override;

  AdvertisingService& service() { return *service_; }
  // Replaces the service; outcomes already queued are still delivered.
  void SetService(std::unique_ptr<AdvertisingService> service);
  size_t pendingOutcomes() const { return queue_.size() + due_.size(); }

  // The running engine's system, or null when none was installed.
  static AdsSystem* Current();

 private:
  struct Outcome {
    AdvertisingService::ResultHandler handler;
    ShowResult result;
  };
  void Post(AdvertisingService::ResultHandler handler, ShowResult result);

  RunServices& engine_;
  std::unique_ptr<AdvertisingService> service_;
  std::vector<Outcome> queue_;
  std::vector<Outcome> due_;  // posted before this frame began
  bool shutDown_ = false;
};

// Puts the service in place for the run; a second call replaces the first service.
void InstallAds(RunServices& engine, std::unique_ptr<AdvertisingService> service);
// The service a build uses by default: the scripted one headless, the house advertisement in a
// window. Readiness starts from the "adsReady" setting.
void InstallAds(RunServices& engine);

}  // namespace fb
