#pragma once
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace fb {
class Text;
}

namespace game {

// The HUD's mission caption says what this level asks: the kill counter's caption for a hunt
// of vehicles, its own for monsters and for a gate chain, the route's own at the bus stop. It
// writes after every first frame, so whichever component wrote the label first, this one holds.
class MissionCaption : public fb::Component {
 public:
  fb::Ref<fb::Text> caption;
  std::string monsterText = "Destroy That Monster";
  std::string gatesText = "Pass the gates to the mark";

  void LateUpdate() override;

  std::string Wanted() const;  // the caption the level in play asks for
};

}  // namespace game
