#pragma once
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace game {

// Shows the consent panel until the player has accepted it once.
class PrivacyPolicy : public fb::Component {
 public:
  fb::ObjectRef panel;
  std::string privacy = "Privacy";  // plain store key of the consent flag (1 = accepted)

  void Start() override;
  void Accept();
  void Exit();
  void Police();
};

}  // namespace game
