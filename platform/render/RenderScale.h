#pragma once
#include <string>

namespace fb {

// The fraction of the window's size the 3D view is drawn at. Fixed when the setting names one;
// otherwise it follows the frame budget: down when frames take longer than the budget, back up
// when they leave room, judged over a run of frames so one slow frame changes nothing.
class RenderScale {
 public:
  static constexpr float kMinFixed = 0.25f;
  // Low enough to hold 60 fps in a busy level on two software-rendering threads; the picture
  // is soft there but still reads, and the interface is drawn at full size regardless.
  static constexpr float kMinAdaptive = 0.3f;
  static constexpr int kRun = 15;  // frames judged together

  // "auto", empty or unreadable adapts; a number from 0.25 to 1 fixes the scale.
  static RenderScale FromSetting(const std::string& setting);
  RenderScale() = default;

  bool adaptive() const { return adaptive_; }
  float value() const { return value_; }
  // One frame's cost in seconds: simulation and drawing, not the wait for the display.
  void Frame(double seconds, double budget = 1.0 / 60);

 private:
  float value_ = 1;
  bool adaptive_ = true;
  int frames_ = 0;
  double total_ = 0;
};

}  // namespace fb
