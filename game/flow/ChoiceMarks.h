#pragma once
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/List.h"

namespace game {

// Shows which option of a group of choice buttons was picked last: each button also calls
// Mark with its own index, and only that option's mark stays shown.
class ChoiceMarks : public fb::Component {
 public:
  fb::List<fb::ObjectRef> marks;

  void Mark(int index);
};

}  // namespace game
