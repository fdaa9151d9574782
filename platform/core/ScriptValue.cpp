/*
 * Turns a script value into text according to its kind, with numbers going through one shared
 * format.
 */
#include "platform/core/ScriptValue.h"

#include <cmath>
#include <cstdio>

namespace fb {

std::string FormatFloat(double v) {
  if (std::isnan(v)) return "NaN";
  if (std::isinf(v)) return v > 0 ? "Infinity" : "-Infinity";
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.7g", v);
  std::string s = buf;
  // Negative zero would print with its sign; a tiny negative such as -0.0000001 still prints as
  // -1e-07.
  if (s == "-0") s = "0";
  return s;
}

std::string ScriptValue::ToString() const {
  switch (kind) {
    case Kind::Number:
      return FormatFloat(number);
    case Kind::Text:
      return text;
    case Kind::Bool:
      return flag ? "true" : "false";
    case Kind::None:
      break;
  }
  return "null";
}

}  // namespace fb
