#pragma once
#include "platform/core/Component.h"
#include "platform/math/Color.h"

namespace fb {

// An integer gauge (health, fuel). Values are kept exactly as set, negative ones included: game
// rules read them back. Only the drawn fraction is clamped.
class ValueBar : public Component {
 public:
  int maxValue = 100;
  int currentValue = 100;
  Color fillColor{0.25f, 0.85f, 0.35f, 1};
  Color backColor{0, 0, 0, 0.6f};

  void SetMaxValue(int v) { maxValue = v; }
  void SetCurrentValue(int v) { currentValue = v; }
  // currentValue / maxValue in 0..1; 0 when there is no positive maximum.
  float fraction() const;
  ScriptValue Value() const override { return ScriptValue::Number(currentValue); }
};

}  // namespace fb
