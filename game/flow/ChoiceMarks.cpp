#include "game/flow/ChoiceMarks.h"

#include "platform/core/GameObject.h"
#include "platform/data/ComponentRegistry.h"

namespace game {

using namespace fb;

FB_COMPONENT(ChoiceMarks) {
  type.Field("marks", &ChoiceMarks::marks);
  type.Operation("Mark", &ChoiceMarks::Mark);
}

void ChoiceMarks::Mark(int index) {
  ObjectRef chosen = marks[index];  // a bad index leaves the marks as they were
  for (ObjectRef& m : marks) m->SetActive(false);
  chosen->SetActive(true);
}

}  // namespace game
