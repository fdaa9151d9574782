#include "platform/render/RenderScale.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace fb {
namespace {

// Frames are judged against most of the budget, not all of it: a busy machine or a slower
// stretch of the level then takes the slack instead of dropping frames.
constexpr double kHigh = 0.9;
// Where it aims when it goes down, and what the next step up must leave: the band between this and
// kHigh is where it holds, wide enough that the noise of a median does not move it.
constexpr double kRoom = 0.8;
// A smaller view that the fit says saves less than this share of the budget is not worth its
// blur: where the frame is mostly fixed cost (vertices on one thread), it stays sharp.
constexpr double kWorthwhile = 0.03;
// What a step up must be expected to cost, from the fit, before it is tried: under kHigh, so that
// a view whose frames hold the budget at full size gets there even when the band is narrow.
constexpr double kTry = 0.88;
// Runs in a row under the band before it climbs back to a size it had to leave; doubled each time
// it has to leave that size again soon after, up to kMaxCalm, so that a size just over the band is
// tried now and then rather than every second.
constexpr int kCalm = 4;
constexpr int kMaxCalm = 32;
// Costs seen at sizes this close (in pixels, the scale squared) differ by little more than their
// noise: a slope fitted to them alone could send the view anywhere.
// Well past the budget: without a fit it goes down at once, not a step at a time.
constexpr double kMiss = 1.25;
// (Two neighbouring steps at the floor are 0.0525 apart, and must still make a fit.)
constexpr double kMinSpread = 0.05;
// Runs after which a cost seen is forgotten: the level and the machine have moved on since.
constexpr int kKeep = 24;
// A step up that was tried and did not pay is not tried again for longer.
constexpr int kKeepFailed = 4 * kKeep;
// How far a run's cost may stray from what the others foretell before they are taken as stale.
constexpr double kDrift = 0.15;

int StepOf(float v) {
  return static_cast<int>(std::lround(v / RenderScale::kStep));
}

float Quantised(float v) {
  return static_cast<float>(StepOf(v)) * RenderScale::kStep;
}

// The largest step at or below `v`.
float QuantisedDown(float v) {
  return static_cast<float>(std::floor(v / RenderScale::kStep + 1e-3)) * RenderScale::kStep;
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
  // Costs seen under other conditions (a scene still loading, the machine busy elsewhere) would
  // mislead the fit: when the others foretell this run's cost badly, or together with it fit no
  // fixed part of zero or more, only this one is kept.
  const int at = std::clamp(StepOf(value_), 0, kSteps - 1);
  double foretold = 0, fixed = 0;
  bool stale = Predict(value_, foretold, at) && std::fabs(foretold - typical) > kDrift * budget;
  // A larger view seen clearly cheaper, or a smaller one dearer, was seen in another stretch.
  for (int i = 0; i < kSteps; ++i)
    if (seen_[i] > 0 && (i > at ? seen_[i] < typical - kDrift * budget
                                : i < at && seen_[i] > typical + kDrift * budget))
      stale = true;
  seen_[at] = typical;
  ++runs_;
  when_[at] = runs_;
  // The sizes beside this one are kept as long as it stays: without them the fit would soon be
  // gone, and with it what keeps the view from trying sizes it knows to be slow.
  for (int i = 0; i < kSteps; ++i)
    if (std::abs(i - at) != 1 && runs_ - when_[i] > kKeep) seen_[i] = 0;
  stale = stale || (Predict(0, fixed) && fixed < 0);
  if (stale)
    for (int i = 0; i < kSteps; ++i)
      if (i != at) seen_[i] = 0;
  // One run over the band, however slow, is as likely the machine busy elsewhere as the level;
  // two in a row are the level, and the milder of the two says how far to come down.
  const bool over = typical > kHigh * budget;
  const bool lower = over && over_;
  const double milder = std::min(typical, last_);
  over_ = over;
  last_ = typical;
  calm_ = over ? 0 : calm_ + 1;
  if (lower) {
    Lower(milder, budget);
    calm_ = 0;
  } else if (over) {
  } else if (reach_ < 1) {
    // Within the band too, after a calm stretch: a busy spell must not leave the view short.
    if (typical < kRoom * budget || calm_ >= 2 * kCalm) reach_ = std::min(1.0f, reach_ + kStep);
  } else if (value_ < 1) {
    Raise(typical, budget);
  }
}

bool RenderScale::Predict(float s, double& cost, int without) const {
  // Least squares of cost against pixels (the scale squared) over the scales seen.
  double n = 0, sx = 0, sy = 0, sxx = 0, sxy = 0, lo = 2, hi = -1;
  for (int i = 0; i < kSteps; ++i) {
    if (!(seen_[i] > 0) || i == without) continue;
    const double x = (i * kStep) * (i * kStep);
    n += 1;
    lo = std::min(lo, x);
    hi = std::max(hi, x);
    sx += x;
    sy += seen_[i];
    sxx += x * x;
    sxy += x * seen_[i];
  }
  const double spread = n * sxx - sx * sx;
  if (n < 2 || !(spread > 1e-12) || hi - lo < kMinSpread) return false;
  // Pixels never make a frame cheaper: noise that says so is read as all fixed cost.
  const double perPixel = std::max(0.0, (n * sxy - sx * sy) / spread);
  const double fixed = (sy - perPixel * sx) / n;
  cost = fixed + perPixel * s * s;
  return true;
}

void RenderScale::Lower(double typical, double budget) {
  const float from = value_;
  float to = value_ - kStep;
  double now = 0, floor = 0, cost = 0;
  const int below = StepOf(from) - 1;
  if (value_ <= kMinAdaptive) {
    to = kMinAdaptive;
  } else if (runs_ - raisedAt_ <= 2 && below >= 0 && seen_[below] > 0 &&
             seen_[below] < kHigh * budget) {
    // A step up that did not pay goes back to where the frames held, no further.
    to = static_cast<float>(below) * kStep;
    failed_ = StepOf(from);
    failedAt_ = runs_;
  } else if (Predict(value_, now) && Predict(kMinAdaptive, floor)) {
    // The largest step the fit says fits. When even the floor would not, the fixed part is over
    // the budget: only as far down as pixels still buy time, and not at all when they buy little.
    const double enough = std::max(kRoom * budget, floor + kWorthwhile * budget);
    if (now - floor < kWorthwhile * budget) {
      to = value_;
    } else {
      for (; to > kMinAdaptive; to = Quantised(to - kStep))
        if (Predict(to, cost) && cost <= enough) break;
    }
  } else if (typical > kMiss * budget) {
    // No fit yet: as if it were all pixels, which overshoots downward at worst; the next run's
    // cost at the new size then shows how much of it is fixed.
    to = std::min(to, value_ * static_cast<float>(std::sqrt(kRoom * budget / typical)));
  }
  value_ = std::clamp(Quantised(to), kMinAdaptive, 1.0f);
  // A smaller view would not help: the fog's reach, and with it the vertices, are pulled in.
  if (value_ >= from) {
    reach_ = std::max(kMinReach, reach_ - kStep);
    return;
  }
  // Made to leave the same size again soon after climbing back: wait longer before the next try.
  const bool again = StepOf(from) == left_ && runs_ - leftAt_ <= kKeepFailed;
  hold_ = again ? std::min(kMaxCalm, hold_ * 2) : kCalm;
  left_ = StepOf(from);
  leftAt_ = runs_;
}

void RenderScale::Raise(double typical, double budget) {
  // As if the whole cost grew with the pixels, the most a larger view can cost: a climb that far
  // is safe without a fit, and after a slow stretch (a scene loading, the machine busy) it comes
  // back in a few runs rather than a step at a time.
  const auto allPixels = [&](float s) { return typical * (s * s) / (value_ * value_); };
  float up = value_;
  if (typical < kRoom * budget)
    up = std::min(1.0f,
                  QuantisedDown(value_ * static_cast<float>(std::sqrt(kRoom * budget / typical))));
  if (StepOf(up) <= StepOf(value_)) {
    // One step more when even that worst case stays under the band, or what was seen there
    // lately, or else the fit, says it fits; with neither, it is tried when there is room or
    // after a long calm stretch: its cost is what tells the parts apart.
    up = std::min(1.0f, Quantised(value_ + kStep));
    const double seen = seen_[std::clamp(StepOf(up), 0, kSteps - 1)];
    double cost = 0;
    bool fits = allPixels(up) < kHigh * budget;
    if (!fits && StepOf(up) == failed_ && runs_ - failedAt_ <= kKeepFailed)
      fits = false;
    else if (!fits && seen > 0)
      fits = seen < kTry * budget;
    else if (!fits && Predict(up, cost))
      fits = cost < kTry * budget;
    else if (!fits)
      fits = typical < kRoom * budget || calm_ >= kMaxCalm;
    if (!fits) return;
  }
  // Back to a size it had to leave only after a calm stretch.
  if (StepOf(up) >= left_ && calm_ < hold_) up = static_cast<float>(left_ - 1) * kStep;
  if (StepOf(up) > StepOf(value_)) {
    value_ = up;
    raisedAt_ = runs_;
  }
}

}  // namespace fb
