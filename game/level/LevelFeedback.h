#pragma once
#include <cstdint>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/List.h"
#include "platform/math/Color.h"
#include "platform/math/Quat.h"
#include "platform/math/Vec2.h"
#include "platform/math/Vec3.h"

namespace fb {
class AudioSource;
class GameObject;
class Image;
class MeshRenderer;
class ParticleSystem;
class Text;
class Transform;
}  // namespace fb

namespace game {

// How the level answers the player, seen and heard: bites flash and crunch, kills pause the world,
// break the target up and fly its coins to the readout, gates chime and light the next, damage
// pulses the screen's edge and makes the shark flinch. The event sites call the static entry
// points, which do nothing in a scene without this component, so the rules never depend on it.
// Looks only: it draws no numbers from the game's generator and changes no rule's state.
class LevelFeedback : public fb::Component {
 public:
  static inline fb::Ref<LevelFeedback> instance;

  fb::List<fb::Ref<fb::AudioSource>> crunch;  // one per pitch; a bite picks one
  fb::Ref<fb::AudioSource> stinger;           // a kill
  fb::Ref<fb::AudioSource> chime;             // a gate passed
  fb::Ref<fb::AudioSource> lastChime;         // the chain's last gate reached
  fb::Ref<fb::AudioSource> thud;              // damage taken
  fb::Ref<fb::AudioSource> boostSound;
  fb::Ref<fb::AudioSource> saveMeSound;
  fb::Ref<fb::AudioSource> winSound;
  fb::Ref<fb::AudioSource> lossSound;
  fb::ObjectRef edge;                     // the red bands at the screen's edge
  fb::TransformRef coins;                 // the flying coins' pool: children recycled
  fb::ObjectRef coinTarget;               // where the coins land: the coin readout's icon
  fb::Ref<fb::Text> coinCount;            // the level's coins, counted as they land
  fb::Ref<fb::Text> coinPop;              // "+15" over the readout
  fb::TransformRef wreck;                 // the pieces' pool a killed target breaks into
  fb::Ref<fb::ParticleSystem> biteFx;     // bubbles and chips where the mouth struck
  fb::Ref<fb::ParticleSystem> killFx;     // the wreck's debris, oil and bubbles
  fb::Ref<fb::ParticleSystem> gateFx;     // a ring across the gate passed
  fb::Ref<fb::ParticleSystem> boostWake;  // follows the shark's tail while it boosts

  float flashTime = 0.1f;  // seconds a bitten target glows
  float flashGain = 2.6f;  // how much brighter it glows
  float hitStop = 0.05f;   // real seconds the world nearly stands still on a kill
  float hitStopScale = 0.05f;
  float coinFlight = 0.5f;  // seconds from the target to the readout
  float wreckTime = 0.9f;   // seconds the pieces sink before they are gone
  float edgeTime = 0.45f;   // seconds of the red pulse
  float flinchTime = 0.3f;
  float biteShake = 0.7f;  // degrees of camera shake
  float killShake = 1.6f;
  float hurtShake = 1.1f;
  fb::Color gateLit{1.9f, 1.9f, 1.6f, 1};  // the current gate's glow, at the top of its pulse
  fb::Color gatePassed{0.45f, 0.45f, 0.5f, 1};

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  // The event sites.
  static void OnBite(fb::GameObject& target, bool killed);
  static void OnGate(fb::Transform& passed);
  static void OnGateLit(fb::Transform& gate,
                        bool last);          // the chain's current gate, from its start
  static void OnMark(fb::GameObject& mark);  // the chain's last gate reached
  static void OnDamage(fb::Transform* shark);
  static void OnBoost();
  static void OnSaveMe();
  static void OnWin();
  static void OnLoss();

  // For tests and the overlay.
  int coinsShown() const { return coinsShown_; }
  int coinsInFlight() const;
  int wreckPieces() const;
  bool flashing(const fb::MeshRenderer& r) const;
  float edgeLevel() const { return edgeLevel_; }
  bool stopping() const { return stopLeft_ > 0; }
  int lastCrunch() const { return lastCrunch_; }

 private:
  struct Flash {
    fb::Ref<fb::MeshRenderer> renderer;
    fb::Color original;
    fb::Color after;
    float left;
  };
  struct Coin {
    fb::Vec2 from, bend;
    float delay = 0, age = 0;
    bool flying = false;
    bool last = false;  // its landing counts the kill's coins
    int amount = 0;
  };
  struct Piece {
    fb::Vec3 velocity, spin, scale;
    fb::Color color;
    float age = 0;
    bool live = false;
  };

  void Bite(fb::GameObject& target);
  void Kill(fb::GameObject& target);
  void Gate(fb::Transform& passed);
  void LightGate(fb::Transform& gate, bool last);
  void Hurt(fb::Transform* shark);
  // Tints every renderer under root for a while, then leaves it at its colour times `after`.
  void FlashTree(fb::GameObject& root, fb::Color tint, float seconds,
                 fb::Color after = fb::Color::White());
  void Break(fb::GameObject& target);
  void SendCoins(fb::Vec3 from, int amount);
  void Play(const fb::Ref<fb::AudioSource>& sound);
  void Shake(float degrees, float seconds);
  void StepFlashes(float dt);
  void StepCoins(float dt);
  void StepWreck(float dt);
  void StepEdge(float dt);
  void StepFlinch(float dt);
  void StepGate(float dt);
  void StepBoostWake();
  fb::Vec3 BitePoint(fb::GameObject& target) const;
  fb::Vec2 ScreenPoint(fb::Vec3 world) const;
  fb::Vec2 TargetPoint() const;
  float Jitter(float width);

  std::vector<Flash> flashes_;
  std::vector<Coin> coinState_;
  std::vector<Piece> pieces_;
  std::vector<fb::Ref<fb::Image>> edgeImages_;
  std::vector<fb::Color> edgeColors_;
  int nextCoin_ = 0;
  int nextPiece_ = 0;
  int coinsShown_ = 0;
  float popAge_ = -1;
  fb::Vec2 popRest_;
  fb::Color popColor_;
  float edgeLevel_ = 0;
  float stopLeft_ = 0;
  fb::TransformRef flinchModel_;
  fb::Quat flinchRest_;
  float flinchAge_ = -1;
  fb::Ref<fb::MeshRenderer> litGate_;
  fb::Color litColor_;
  bool litLast_ = false;
  float litClock_ = 0;
  int lastCrunch_ = -1;
  uint32_t seed_ = 0x5eedf00du;
};

}  // namespace game
