#pragma once
#include <array>
#include <string>

namespace fb {

// The fraction of the window's size the 3D view is drawn at. Fixed when the setting names one;
// otherwise it follows the frame budget. A frame's cost is a fixed part (the vertices, the
// interface, the copy to the window) plus a part that grows with the view's pixels, the square of
// the scale: the median cost of each run of frames is kept for the scale it was drawn at, and the
// two parts are fitted to them. It goes down when two runs in a row take more than most of the
// budget, to the largest size the fit says fits, and not when a smaller view
// would barely save time. It climbs back with room to spare: at once as far as the frame would
// still fit were all of it pixels, then a step at a time while the worst case or the fit says the
// step stays under the band; to a size it had to leave only after a calm stretch that grows each
// time it has to leave it again, so it settles instead of swinging between two sizes, and a slow
// stretch (a scene loading, the machine busy) does not hold it low. When a smaller view does not
// help (at the floor, or the frame is mostly vertices), the view's reach into the fog is pulled
// in a little, and given back first when there is room again.
class RenderScale {
 public:
  static constexpr float kMinFixed = 0.25f;
  // Below half size the picture turns to mush while a software renderer's frame, mostly
  // vertices there, barely gets cheaper: past it the reach into the fog is pulled in instead.
  static constexpr float kMinAdaptive = 0.5f;
  static constexpr float kStep =
      0.05f;  // scales come in twentieths, so the target is not remade often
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
  bool over_ = false;   // the last run was over the band
  double last_ = 0;     // and its cost
  int calm_ = 0;        // runs in a row under the band
  int left_ = 1 << 20;  // the step it last had to come down from
  int leftAt_ = 0;      // the run it came down in
  int raisedAt_ = -8;   // the run it last went up in
  int failed_ = -1;     // the last step up that had to be taken back
  int failedAt_ = 0;
  int hold_ = 4;  // calm runs before it climbs back there
  std::array<double, kRun> run_{};
  // The latest median cost at each step of the scale, 0 where none was drawn yet.
  static constexpr int kSteps = 21;
  std::array<double, kSteps> seen_{};
  std::array<int, kSteps> when_{};  // the run each was seen in
  int runs_ = 0;

  void Lower(double typical, double budget);
  void Raise(double typical, double budget);
  // The fitted cost at scale `s`, leaving out the cost seen at step `without`; false while the
  // costs seen do not yet tell the parts apart.
  bool Predict(float s, double& cost, int without = -1) const;
};

}  // namespace fb
