#pragma once

namespace fb {

class Engine;

// The systems every run has, in the order they join each frame: interface events first, then the
// services. Headless runs get the silent sound recorder and the scripted advertising service. A
// test that wants a bare engine turns off what it does not want.
struct StandardSystems {
  bool ui = true;
  bool ads = true;
  bool audio = true;
  bool animation = true;
  bool physics = true;
  bool particles = true;

  static StandardSystems None() { return {false, false, false, false, false, false}; }
};

void InstallStandardSystems(Engine& engine, const StandardSystems& which = {});

}  // namespace fb
