#pragma once
#include <string>

#include "platform/math/Color.h"
#include "platform/math/Vec2.h"
#include "platform/ui/CanvasRect.h"
#include "platform/ui/FillMethod.h"
#include "platform/ui/TextAlignment.h"

namespace fb {

class GameObject;

enum class UiDrawKind {
  Panel,  // a plain filled rect: a button without an image
  Image,  // color, filled by fillAmount along fillMethod
  Text,   // a label
  Bar,    // a value bar: backColor under the fill fraction in color, filled left to right
};

// One flat thing to draw, in drawing order (later items are on top). Rects are in the reference
// pixels of the item's canvas; the canvas maps to the window scaled to match height, centred.
struct UiDrawItem {
  UiDrawKind kind = UiDrawKind::Panel;
  CanvasRect rect;
  Vec2 referenceResolution{1280, 720};
  Color color;                  // the widget's own colour (a bar: its fill colour)
  Color tint = Color::White();  // the state colour of a button on the same object; multiply
  Color backColor = Color::Clear();
  float fillAmount = 1;    // 0..1
  float cornerRadius = 0;  // rounding of an image's corners, reference pixels
  FillMethod fillMethod = FillMethod::None;
  std::string text;
  int fontSize = 0;
  TextAlignment alignment = TextAlignment::MiddleCenter;
  bool bold = false;
  const GameObject* object = nullptr;  // valid until the world changes; for tools and tests
};

}  // namespace fb
