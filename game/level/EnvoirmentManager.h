#pragma once
#include "platform/core/Component.h"
#include "platform/core/List.h"
#include "platform/data/TemplateRef.h"

namespace game {

// Creates the environment chosen for free mode (the first one otherwise).
class EnvoirmentManager : public fb::Component {
 public:
  fb::List<fb::TemplateRef> Envoirments;
  int loader = 0;

  void Awake() override;
};

}  // namespace game
