#pragma once
#include <array>
#include <cstddef>

namespace fb {

// The phases of a frame, in the order they run.
enum class Phase {
  Scene,
  Time,
  Start,
  Physics,
  Update,
  Routines,
  Animation,
  Late,
  EndOfFrame,
  Present,
};
constexpr int kPhaseCount = static_cast<int>(Phase::Present) + 1;

// Every phase in order, for loops over timings and names.
constexpr std::array<Phase, kPhaseCount> kPhases = {
    Phase::Scene,    Phase::Time,      Phase::Start, Phase::Physics,    Phase::Update,
    Phase::Routines, Phase::Animation, Phase::Late,  Phase::EndOfFrame, Phase::Present};

const char* PhaseName(Phase p);

// Time spent in each phase of the last frame, in milliseconds.
struct FrameProfile {
  std::array<double, kPhaseCount> ms{};
  int fixedSteps = 0;

  double& operator[](Phase p) { return ms[static_cast<size_t>(p)]; }
  double operator[](Phase p) const { return ms[static_cast<size_t>(p)]; }
};

}  // namespace fb
