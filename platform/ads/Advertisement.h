#pragma once
#include <string>

#include "platform/ads/AdvertisingService.h"

namespace fb {

// Game-facing advertising calls on the running engine's service. Without an installed service
// nothing is ready, shows are refused with a warning, and no handler is ever called.
struct Advertisement {
  static void Initialize(const std::string& gameId, bool testMode = false);
  static bool IsReady(const std::string& placement = AdvertisingService::kDefaultPlacement);
  static void Show();
  // `onResult` runs at the start of a later frame, guarded like every call into game code.
  static void Show(const std::string& placement, AdvertisingService::ResultHandler onResult);
};

}  // namespace fb
