/*
 * Reads the stored vehicle mode once at start and instantiates the matching templates at their
 * transforms. The lists pair up by index, so an entry of cars needs the same entry in positions,
 * and load_car records the index used. Mode 1 places nothing and destroys its own object.
 */
#include "game/flow/CarSelection.h"

#include <string>

#include "game/core/StringKeys.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/prefs/PlayerPrefs.h"

namespace game {

using namespace fb;

FB_COMPONENT(CarSelection) {
  type.Field("cars", &CarSelection::cars);
  type.Field("positions", &CarSelection::positions);
  type.Field("Targets", &CarSelection::Targets);
  type.Field("Target_positions", &CarSelection::Target_positions);
  type.Field("load_car", &CarSelection::load_car);
}

namespace {
GameObject& Place(const TemplateRef& t, const TransformRef& at) {
  return GameObject::Instantiate(t, at->position(), at->rotation());
}
}  // namespace

void CarSelection::Start() {
  // With nothing stored the mode is 2, so a fresh save gets vehicle 0 together with target 0.
  switch (int mode = PlayerPrefs::GetInt(StringKeys::Key_Cars, 2)) {
    case 0:
      load_car = 0;
      Place(cars[0], positions[0]);
      break;
    case 1:
      GameObject::Destroy(gameObject());
      break;
    case 2: {
      int i = PlayerPrefs::GetInt(StringKeys::Key_Loop, 0);
      load_car = i;
      Place(cars[i], positions[i]);
      Place(Targets[i], Target_positions[i]);
      break;
    }
    case 3: {
      // Mode 3 picks by its own key, apart from mode 2's, and places no target.
      int i = PlayerPrefs::GetInt(StringKeys::Key_Custom_Cars, 0);
      load_car = i;
      Place(cars[i], positions[i]);
      break;
    }
    default:
      // Only an edited save holds another mode; say so rather than leave the level empty silently.
      Debug::LogError("stored vehicle mode " + std::to_string(mode) +
                      " is not one of 0 to 3; no vehicle placed");
  }
}

}  // namespace game
