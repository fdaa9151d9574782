#pragma once
#include "platform/core/Component.h"
#include "platform/math/Color.h"
#include "platform/ui/FillMethod.h"

namespace fb {

// A coloured rect, optionally shown partly filled (timers, gauges).
class Image : public Component {
 public:
  Color color = Color::White();
  float fillAmount = 1;  // 0..1; read through fill(), which clamps what data or code wrote
  FillMethod fillMethod = FillMethod::None;
  bool raycastTarget = true;
  float cornerRadius = 0;  // reference pixels; half the smaller side makes a disc

  // Clamped to 0..1 (a non-number reads as 0).
  void SetFillAmount(float f);
  void SetColor(Color c) { color = c; }
  float fill() const;
  ScriptValue Value() const override { return ScriptValue::Number(fill()); }
};

}  // namespace fb
