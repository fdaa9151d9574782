#include "platform/ads/AdsSystem.h"

#include "platform/ads/LocalAdService.h"
#include "platform/ads/ScriptedAdService.h"
#include "platform/core/GuardedCall.h"
#include "platform/core/RunServices.h"
#include "platform/core/Settings.h"

namespace fb {

AdsSystem::AdsSystem(RunServices& engine, std::unique_ptr<AdvertisingService> service)
    : engine_(engine) {
  // Never without a service, so service() is always safe; a missing one is simply never ready.
  SetService(service ? std::move(service) : std::make_unique<ScriptedAdService>(false));
}

void AdsSystem::SetService(std::unique_ptr<AdvertisingService> service) {
  if (!service) return;
  service_.reset();  // the old service lets go of its panel before the new one starts
  service_ = std::move(service);
  service_->engine_ = &engine_;
  service_->report_ = [this](AdvertisingService::ResultHandler h, ShowResult r) {
    Post(std::move(h), r);
  };
}

AdsSystem* AdsSystem::Current() {
  RunServices* e = RunServices::Current();
  return e ? e->system<AdsSystem>() : nullptr;
}

void AdsSystem::Post(AdvertisingService::ResultHandler handler, ShowResult result) {
  if (shutDown_ || !handler) return;
  queue_.push_back({std::move(handler), result});
}

void AdsSystem::BeginFrame() {
  // Taken before any system's frame start: a show made by a click the interface handles in this
  // frame's start waits for the next frame, like one made by the handlers below.
  for (Outcome& o : queue_) due_.push_back(std::move(o));
  queue_.clear();
}

void AdsSystem::FrameStart() {
  std::vector<Outcome> due;
  due.swap(due_);
  for (Outcome& o : due)
    Guard(engine_.world(), nullptr, "advertising result", [&o] { o.handler(o.result); });
}

void AdsSystem::Shutdown() {
  // The run is over: no frame is left to deliver in.
  shutDown_ = true;
  queue_.clear();
  due_.clear();
}

void InstallAds(RunServices& engine, std::unique_ptr<AdvertisingService> service) {
  if (!service) return;
  if (AdsSystem* existing = engine.system<AdsSystem>()) {
    existing->SetService(std::move(service));
    return;
  }
  engine.AddSystem(std::make_unique<AdsSystem>(engine, std::move(service)));
}

void InstallAds(RunServices& engine) {
  bool ready = engine.settings().GetBool("adsReady", true);
  if (engine.headless())
    InstallAds(engine, std::make_unique<ScriptedAdService>(ready));
  else
    InstallAds(engine, std::make_unique<LocalAdService>(ready));
}

}  // namespace fb
