#pragma once
#include "platform/core/Component.h"
#include "platform/math/Color.h"

namespace fb {

// The scene's sun: shines along its object's forward.
class Light : public Component {
 public:
  Color color{1.0f, 0.97f, 0.9f};
  Color ambient{0.28f, 0.36f, 0.42f};
};

}  // namespace fb
