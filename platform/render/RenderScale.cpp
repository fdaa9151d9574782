#include "platform/render/RenderScale.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace fb {
namespace {

constexpr float kStep = 0.05f;  // scales come in twentieths, so the target is not remade often
// Frames are judged against most of the budget, not all of it: a busy machine or a slower
// stretch of the level then takes the slack instead of dropping frames, and the rate stays near
// 75 fps rather than just over 60.
constexpr double kHigh = 0.8;
constexpr double kAim = 0.7;
constexpr double kRoom = 0.65;

float Quantised(float v) {
  return std::round(v / kStep) * kStep;
}

}  // namespace

RenderScale RenderScale::FromSetting(const std::string& setting) {
  RenderScale s;
  if (setting.empty() || setting == "auto") return s;
  char* end = nullptr;
  const float v = std::strtof(setting.c_str(), &end);
  if (end == setting.c_str() || *end != '\0' || !std::isfinite(v)) return s;
  s.adaptive_ = false;
  s.value_ = std::clamp(v, kMinFixed, 1.0f);
  return s;
}

void RenderScale::Frame(double seconds, double budget) {
  if (!adaptive_ || !std::isfinite(seconds) || seconds < 0 || !(budget > 0)) return;
  run_[frames_] = seconds;
  if (++frames_ < kRun) return;
  frames_ = 0;
  // The median: a hitch (a scene load, the machine busy elsewhere) is not the level's cost.
  std::nth_element(run_.begin(), run_.begin() + kRun / 2, run_.end());
  const double typical = run_[kRun / 2];
  if (typical > kHigh * budget) {
    if (value_ > kMinAdaptive) {
      // Drawing costs about the number of pixels, the square of the scale.
      const float aim = value_ * static_cast<float>(std::sqrt(kAim * budget / typical));
      value_ = std::clamp(Quantised(std::min(aim, value_ - kStep)), kMinAdaptive, 1.0f);
    } else {
      reach_ = std::max(kMinReach, reach_ - kStep);
    }
  } else if (reach_ < 1) {
    if (typical < kRoom * budget) reach_ = std::min(1.0f, reach_ + kStep);
  } else if (value_ < 1) {
    const float up = std::min(1.0f, value_ + kStep);
    const double predicted = typical * (up / value_) * (up / value_);
    if (predicted < kRoom * budget) value_ = up;
  }
}

}  // namespace fb
