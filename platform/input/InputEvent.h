#pragma once
#include <string>

#include "platform/math/Vec2.h"

namespace fb {

// One thing a player (or a script standing in for one) did that reaches the engine: what a
// recording keeps so that a replay can hand the game the very same input.
struct InputEvent {
  enum class Kind {
    Key,         // name, down
    Axis,        // source, name (the axis), value
    Pointer,     // pos: the pointer as input reads it
    ReleaseAll,  // focus lost
    UiDown,      // pos, in interface pointer space
    UiUp,
    UiMove,
    UiLeave,
    UiClick,  // a script's click on the button at pos
    Ad,       // name "ready" or "next", source the value ("on", "finished", ...)
    Quit,     // the window was closed
    Pref,     // a script set saved progress: name the store key, source the value's decimal text
  };
  Kind kind = Kind::Key;
  std::string name;
  std::string source;
  Vec2 pos{};
  float value = 0;
  bool down = false;
  int pointer = 0;  // Ui events: 0 the mouse, 1 and up touch fingers
};

}  // namespace fb
