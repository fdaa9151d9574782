#pragma once

namespace fb {

// An engine layer that joins the frame at fixed points (physics, animation, audio, interface,
// advertising, window). Systems run in the order they were added.
class EngineSystem {
 public:
  virtual ~EngineSystem() = default;
  virtual const char* Name() const = 0;
  virtual void BeginFrame() {}              // first of all, before any system's FrameStart
  virtual void FrameStart() {}              // before the scene switch: service outcomes, input
  virtual void FixedStep(double /*dt*/) {}  // each physics step, after the physics-step hooks
  virtual void Animate(double /*dt*/) {}    // the animation phase
  virtual void EndOfFrame() {}              // after removals
  virtual void Present() {}                 // drawing, when there is a window
  virtual void Shutdown() {}                // after every object's destruction hooks at quit
};

}  // namespace fb
