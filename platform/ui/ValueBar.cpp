#include "platform/ui/ValueBar.h"

#include <algorithm>

#include "platform/data/ComponentRegistry.h"

namespace fb {

FB_COMPONENT(ValueBar) {
  type.Field("maxValue", &ValueBar::maxValue);
  type.Field("currentValue", &ValueBar::currentValue);
  type.Field("fillColor", &ValueBar::fillColor);
  type.Field("backColor", &ValueBar::backColor);
  type.Operation("SetMaxValue", &ValueBar::SetMaxValue);
  type.Operation("SetCurrentValue", &ValueBar::SetCurrentValue);
}

float ValueBar::fraction() const {
  if (maxValue <= 0) return 0;
  // In double: both ints convert exactly, so no overflow or rounding surprises at the extremes.
  return static_cast<float>(std::clamp(double(currentValue) / double(maxValue), 0.0, 1.0));
}

}  // namespace fb
