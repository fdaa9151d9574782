#pragma once
#include "platform/core/Component.h"

namespace game {

// A physics wanderer: pushed forward at start, turned and pushed again when it bumps into
// anything tagged.
class SimpleAI : public fb::Component {
 public:
  void Start() override;
  void OnCollisionEnter(const fb::Collision& c) override;

 private:
  void Push();
};

}  // namespace game
