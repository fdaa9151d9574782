#pragma once
#include <string>

#include "platform/core/Component.h"
#include "platform/math/Color.h"
#include "platform/ui/TextAlignment.h"

namespace fb {

// A text label drawn in its object's rect. Scripts and field comparisons read it as its text.
class Text : public Component {
 public:
  std::string text;
  Color color = Color::White();
  int fontSize = 28;
  TextAlignment alignment = TextAlignment::MiddleCenter;
  bool bold = false;

  void SetText(std::string t) { text = std::move(t); }
  void SetColor(Color c) { color = c; }
  ScriptValue Value() const override { return ScriptValue::Text(text); }
};

}  // namespace fb
