#include "platform/render/RenderScale.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace fb {
namespace {

constexpr float kStep = 0.05f;  // scales come in twentieths, so the target is not remade often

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
  total_ += seconds;
  if (++frames_ < kRun) return;
  const double average = total_ / frames_;
  frames_ = 0;
  total_ = 0;
  // Drawing costs about the number of pixels, the square of the scale.
  if (average > budget) {
    const float aim = value_ * static_cast<float>(std::sqrt(0.85 * budget / average));
    value_ = std::clamp(Quantised(std::min(aim, value_ - kStep)), kMinAdaptive, 1.0f);
  } else if (value_ < 1) {
    const float up = std::min(1.0f, value_ + kStep);
    const double predicted = average * (up / value_) * (up / value_);
    if (predicted < 0.8 * budget) value_ = up;
  }
}

}  // namespace fb
