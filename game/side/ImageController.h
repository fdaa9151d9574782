#pragma once
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/ui/Image.h"

namespace game {

// The parking progress image: fills over five seconds while the zone reports the bus inside.
// The flag and the count are class-level, so every progress image of a scene shares them.
class ImageController : public fb::Component {
 public:
  fb::Ref<fb::Image> uiimage;
  static inline bool isparked = false;
  static inline float countup = 0;  // seconds the bus has been inside, as this image counts

  void Update() override;
};

}  // namespace game
