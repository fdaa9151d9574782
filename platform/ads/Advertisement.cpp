#include "platform/ads/Advertisement.h"

#include "platform/ads/AdsSystem.h"
#include "platform/core/Debug.h"
#include "platform/core/GuardedCall.h"
#include "platform/core/Handle.h"
#include "platform/core/Log.h"
#include "platform/core/SceneQuery.h"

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
  AdvertisingService* s = Service("show");
  if (!s) return;
  // The result arrives frames later; a fault in its handler is reported against the component
  // that asked for the show, as any other guarded call of that component is.
  World* w = CurrentWorld();
  Ref<Component> owner(w ? RunningComponent(*w) : nullptr);
  if (onResult && owner) {
    onResult = [owner, handler = std::move(onResult)](ShowResult r) {
      World* now = CurrentWorld();
      if (!now) return handler(r);
      Guard(*now, owner.Get(), "advertising result", [&] { handler(r); });
    };
  }
  s->Show(placement, std::move(onResult));
}

}  // namespace fb
