#include "platform/ads/Advertisement.h"

#include "platform/ads/AdsSystem.h"
#include "platform/core/Log.h"
#include "platform/core/Debug.h"

namespace fb {

namespace {
AdvertisingService* Service(const char* what) {
  AdsSystem* s = AdsSystem::Current();
  if (!s) {
    Debug::LogWarning(std::string("ads: no advertising service installed (") + what + ")");
    return nullptr;
  }
  return &s->service();
}
}  // namespace

void Advertisement::Initialize(const std::string& gameId, bool testMode) {
  if (gameId.empty()) Debug::LogWarning("ads: initialised without a game identifier");
  if (AdvertisingService* s = Service("initialise")) s->Initialize(gameId, testMode);
}

bool Advertisement::IsReady(const std::string& placement) {
  AdsSystem* s = AdsSystem::Current();
  return s && s->service().IsReady(placement);
}

void Advertisement::Show() {
  if (AdvertisingService* s = Service("show")) s->Show();
}

void Advertisement::Show(const std::string& placement, AdvertisingService::ResultHandler onResult) {
  if (AdvertisingService* s = Service("show")) s->Show(placement, std::move(onResult));
}

}  // namespace fb
