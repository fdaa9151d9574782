/*
 * Declares the shared holder of the template lists and one getter for each; instance is empty
 * until Awake has run.
 */
#pragma once
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/List.h"
#include "platform/data/TemplateRef.h"

namespace game {

// Enemy templates by strength, picked at random.
class ZombiesManager : public fb::Component {
 public:
  static inline fb::Ref<ZombiesManager> instance;

  // A list of one or two entries yields its first every time; a varied pick needs three or more.
  fb::List<fb::TemplateRef> averageZombies;
  fb::List<fb::TemplateRef> midumZombies;
  fb::List<fb::TemplateRef> strongZombie;

  void Awake() override;

  const fb::TemplateRef& ReturnAvergarZombie() const;
  const fb::TemplateRef& ReturnMidumZombie() const;
  const fb::TemplateRef& ReturnStrongZombie() const;
};

}  // namespace game
