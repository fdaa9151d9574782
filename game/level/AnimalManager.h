#pragma once
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/List.h"
#include "platform/data/TemplateRef.h"

namespace game {

// Owns the mission-animal templates, one per mission type, and picks the one for this level.
class AnimalManager : public fb::Component {
 public:
  static inline fb::Ref<AnimalManager> instance;
  fb::List<fb::TemplateRef> Animals;  // by mission type 0..9
  int whattoload = 0;                 // mission type read by the last request
  int current = 0;                    // index into Animals

  int Whattoload() const { return whattoload; }
  void SetWhattoload(int v) { whattoload = v; }

  void Awake() override;
  // Types 10 and 13 draw again on every call, so two callers may get different animals.
  const fb::TemplateRef& ReturnCurrentAnimal();
};

}  // namespace game
