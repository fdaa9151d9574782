#include "game/enemies/EnemyDemageHandler.h"

#include <algorithm>
#include <climits>

#include "game/enemies/CoinManager.h"
#include "game/enemies/Movenav.h"
#include "game/level/LevelContrller.h"
#include "game/level/LevelFeedback.h"
#include "platform/core/GameObject.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/physics/BoxCollider.h"
#include "platform/ui/ValueBar.h"
#include "platform/ui/ValueBarSpawner.h"

namespace game {

using namespace fb;

FB_COMPONENT(EnemyDemageHandler) {
  type.Field("Life", &EnemyDemageHandler::Life);
  type.Operation("TakeDamage", &EnemyDemageHandler::TakeDamage);
}

void EnemyDemageHandler::Start() {
  Ref<ValueBarSpawner> spawner = GetComponent<ValueBarSpawner>();
  bar = spawner->bar();
  bar->SetMaxValue(Life);
  bar->SetCurrentValue(Life);
}

void EnemyDemageHandler::TakeDamage(int amount) {
  if (killed_) return;
  long long left = static_cast<long long>(Life) - amount;
  Life = static_cast<int>(std::clamp<long long>(left, INT_MIN, INT_MAX));
  // The bar shows the overshoot too, for the rest of the killing frame.
  if (bar) bar->SetCurrentValue(Life);
  LevelFeedback::OnBite(gameObject(), Life <= 0);
  if (Life > 0) return;
  killed_ = true;
  Ref<BoxCollider> box = GetComponent<BoxCollider>();
  box->SetEnabled(false);
  CoinManager& coins = *CoinManager::instance;
  coins.AddBonusCoins(CoinManager::kKillBonus);
  coins.AddCoins(CoinManager::kKillCoins);
  coins.UpdateText();
  // A hunter pays like any kill, but only the mission's target counts towards the level.
  if (!GetComponent<Movenav>()) LevelContrller::instance->OnLevelComplete();
  GameObject::Destroy(gameObject());
}

}  // namespace game
