#pragma once
#include <string>

namespace fb {

// What a field reads as to scenario scripts and the developer overlay: a label its text, a bar its
// value, an object its active flag, numbers as numbers.
struct ScriptValue {
  enum class Kind { None, Number, Text, Bool };
  Kind kind = Kind::None;
  double number = 0;
  std::string text;
  bool flag = false;

  static ScriptValue Number(double v) { return {Kind::Number, v, {}, false}; }
  static ScriptValue Text(std::string s) { return {Kind::Text, 0, std::move(s), false}; }
  static ScriptValue Bool(bool b) { return {Kind::Bool, 0, {}, b}; }
  static ScriptValue None() { return {}; }
  std::string ToString() const;
};

// Up to seven significant digits, no trailing zeros: "1.234568", "2", "0.1".
std::string FormatFloat(double v);

}  // namespace fb
