#pragma once
#include "platform/core/Component.h"

namespace game {

// Free mode's choices: each button stores one of them; the last starts free mode.
class FreeModManager : public fb::Component {
 public:
  void LoadCartype(int car);
  void LoadFreeUI(int cartype);
  void LoadEnvoirment(int key_envoirment);
  void LoadFreeMod(int cartype);
  void loadlevel(int level);
};

}  // namespace game
