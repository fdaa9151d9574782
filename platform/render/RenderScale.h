#pragma once
#include <array>
#include <string>

namespace fb {

// The fraction of the window's size the 3D view is drawn at. Fixed when the setting names one;
// otherwise it follows the frame budget: down when a run of frames takes more than most of the
// budget, back up only when the next step up would still leave room, so it settles instead of
// swinging between two sizes. Once the scale is at its floor and frames still miss, the view's
// reach into the fog is pulled in a little, and given back first when there is room again.
class RenderScale {
 public:
  static constexpr float kMinFixed = 0.25f;
  // Low enough to hold 60 fps in a busy level on two software-rendering threads; the picture
  // is soft there but still reads, and the interface is drawn at full size regardless.
  static constexpr float kMinAdaptive = 0.3f;
  // Three quarters of the usual reach still ends where the fog leaves about 5% of an object.
  static constexpr float kMinReach = 0.75f;
  static constexpr int kRun = 15;  // frames judged together
  // Where adapting starts: a full-size first view would cost a software renderer a screenful of
  // memory for a few frames, and a fast machine climbs to 1 within seconds.
  static constexpr float kStart = 0.5f;

  // "auto", empty or unreadable adapts; a number from 0.25 to 1 fixes the scale.
  static RenderScale FromSetting(const std::string& setting);
  RenderScale() = default;

  bool adaptive() const { return adaptive_; }
  float value() const { return value_; }
  // The fraction of the fogged view's usual depth that is drawn; 1 unless adapting.
  float reach() const { return reach_; }
  // One frame's cost in seconds: simulation and drawing, not the wait for the display.
  void Frame(double seconds, double budget = 1.0 / 60);

 private:
  float value_ = kStart;
  float reach_ = 1;
  bool adaptive_ = true;
  int frames_ = 0;
  std::array<double, kRun> run_{};
};

}  // namespace fb
