#include "game/side/DebugPanel.h"

#include <string>

#include "platform/core/DeveloperMenu.h"
#include "platform/core/GameObject.h"
#include "platform/data/ComponentRegistry.h"

namespace game {

using namespace fb;

FB_COMPONENT(DebugPanel) {
  type.Field("ButtonsDebug", &DebugPanel::ButtonsDebug);
  type.Operation("All", &DebugPanel::All);
}

void DebugPanel::Awake() {
  for (int i = 0; i < ButtonsDebug.Length(); ++i) {
    const GameObject* entry = ButtonsDebug[i].Get();
    std::string label = "toggle " + (entry ? entry->name() : "#" + std::to_string(i));
    DeveloperMenu::Add(*this, std::move(label),
                       [self = fb::Ref<DebugPanel>(this), i] { self->All(i); });
  }
}

void DebugPanel::All(int bu) {
  // The object's own flag, not its state in the hierarchy: an entry under an inactive parent
  // that is switched on gets switched off.
  GameObject& entry = *ButtonsDebug[bu];
  entry.SetActive(!entry.activeSelf());
}

}  // namespace game
