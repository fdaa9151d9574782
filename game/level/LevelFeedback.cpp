#include "game/level/LevelFeedback.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "game/enemies/CoinManager.h"
#include "game/player/PlayerSharkCamera.h"
#include "game/player/TrexButtonController.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/math/Trig.h"
#include "platform/mesh/MeshRenderer.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace game {

using namespace fb;

FB_COMPONENT(LevelFeedback) {
  type.Field("crunch", &LevelFeedback::crunch);
  type.Field("stinger", &LevelFeedback::stinger);
  type.Field("chime", &LevelFeedback::chime);
  type.Field("lastChime", &LevelFeedback::lastChime);
  type.Field("thud", &LevelFeedback::thud);
  type.Field("boostSound", &LevelFeedback::boostSound);
  type.Field("saveMeSound", &LevelFeedback::saveMeSound);
  type.Field("winSound", &LevelFeedback::winSound);
  type.Field("lossSound", &LevelFeedback::lossSound);
  type.Field("edge", &LevelFeedback::edge);
  type.Field("coins", &LevelFeedback::coins);
  type.Field("coinTarget", &LevelFeedback::coinTarget);
  type.Field("coinCount", &LevelFeedback::coinCount);
  type.Field("coinPop", &LevelFeedback::coinPop);
  type.Field("wreck", &LevelFeedback::wreck);
  type.Field("biteFx", &LevelFeedback::biteFx);
  type.Field("killFx", &LevelFeedback::killFx);
  type.Field("gateFx", &LevelFeedback::gateFx);
  type.Field("boostWake", &LevelFeedback::boostWake);
  type.Field("flashTime", &LevelFeedback::flashTime);
  type.Field("flashGain", &LevelFeedback::flashGain);
  type.Field("hitStop", &LevelFeedback::hitStop);
  type.Field("hitStopScale", &LevelFeedback::hitStopScale);
  type.Field("coinFlight", &LevelFeedback::coinFlight);
  type.Field("wreckTime", &LevelFeedback::wreckTime);
  type.Field("edgeTime", &LevelFeedback::edgeTime);
  type.Field("flinchTime", &LevelFeedback::flinchTime);
  type.Field("biteShake", &LevelFeedback::biteShake);
  type.Field("killShake", &LevelFeedback::killShake);
  type.Field("hurtShake", &LevelFeedback::hurtShake);
  type.Field("gateLit", &LevelFeedback::gateLit);
  type.Field("gatePassed", &LevelFeedback::gatePassed);
  type.ClassField("instance", &LevelFeedback::instance);
}

namespace {

constexpr float kPi = 3.14159265f;
constexpr int kCoinsPerKill = 5;
constexpr float kCoinGap = 0.05f;    // seconds between the coins of one kill
constexpr float kPopTime = 0.8f;     // seconds the "+15" rises and fades
constexpr float kPopRise = 26;       // canvas pixels
constexpr float kMouthAhead = 0.4f;  // from the shark's root to its jaws, short of the bitten body
constexpr float kTailBehind = 1.3f;  // from the shark's root to where its wake starts
constexpr float kBodyUp = 0.8f;      // a target's pivot is at the street; its body above it

Color Times(Color c, Color t) {
  return {c.r * t.r, c.g * t.g, c.b * t.b, c.a * t.a};
}
Color Scaled(Color c, float k) {
  return {c.r * k, c.g * k, c.b * k, c.a};
}

void Renderers(GameObject& o, std::vector<MeshRenderer*>& out) {
  if (!o.activeInHierarchy()) return;
  for (MeshRenderer* r : o.GetComponents<MeshRenderer>())
    if (r->enabled()) out.push_back(r);
  for (GameObject* ch : o.children()) Renderers(*ch, out);
}

// The shark's posed model, not its root: physics owns the root's rotation.
Transform* ModelOf(Transform& shark) {
  for (int i = 0; i < shark.childCount(); ++i)
    if (shark.GetChild(i).gameObject().name() == "Model") return &shark.GetChild(i);
  return nullptr;
}

}  // namespace

// --- entry points -------------------------------------------------------------------------------

void LevelFeedback::OnBite(GameObject& target, bool killed) {
  LevelFeedback* fx = instance.Get();
  if (!fx) return;
  if (killed) {
    fx->Kill(target);
  } else {
    fx->Bite(target);
  }
}

void LevelFeedback::OnGate(Transform& passed) {
  if (LevelFeedback* fx = instance.Get()) fx->Gate(passed);
}

void LevelFeedback::OnGateLit(Transform& gate, bool last) {
  if (LevelFeedback* fx = instance.Get()) fx->LightGate(gate, last);
}

void LevelFeedback::OnMark(GameObject&) {
  if (LevelFeedback* fx = instance.Get()) {
    fx->Play(fx->lastChime);
    fx->Shake(fx->biteShake, 0.2f);
  }
}

void LevelFeedback::OnDamage(Transform* shark) {
  if (LevelFeedback* fx = instance.Get()) fx->Hurt(shark);
}

void LevelFeedback::OnBoost() {
  // The trail itself follows the boost as it is held (StepBoostWake).
  if (LevelFeedback* fx = instance.Get()) fx->Play(fx->boostSound);
}

void LevelFeedback::OnSaveMe() {
  if (LevelFeedback* fx = instance.Get()) fx->Play(fx->saveMeSound);
}

void LevelFeedback::OnWin() {
  if (LevelFeedback* fx = instance.Get()) fx->Play(fx->winSound);
}

void LevelFeedback::OnLoss() {
  if (LevelFeedback* fx = instance.Get()) fx->Play(fx->lossSound);
}

// --- life ---------------------------------------------------------------------------------------

void LevelFeedback::Awake() {
  instance = this;
}

void LevelFeedback::Start() {
  instance = this;
  coinState_.assign(coins ? static_cast<size_t>(coins->childCount()) : 0, Coin{});
  for (int i = 0; coins && i < coins->childCount(); ++i)
    coins->GetChild(i).gameObject().SetActive(false);
  pieces_.assign(wreck ? static_cast<size_t>(wreck->childCount()) : 0, Piece{});
  for (int i = 0; wreck && i < wreck->childCount(); ++i)
    wreck->GetChild(i).gameObject().SetActive(false);
  if (edge) {
    std::vector<GameObject*> todo{edge.Get()};
    while (!todo.empty()) {
      GameObject* o = todo.back();
      todo.pop_back();
      if (Image* img = o->GetComponent<Image>()) {
        edgeImages_.push_back(img);
        edgeColors_.push_back(img->color);
      }
      for (GameObject* ch : o->children()) todo.push_back(ch);
    }
    edge->SetActive(false);
  }
  if (coinPop) {
    popRest_ = coinPop->GetComponent<RectTransform>()->anchoredPosition;
    popColor_ = coinPop->color;
    coinPop->gameObject().SetActive(false);
  }
  if (coinCount) coinCount->SetText(std::to_string(coinsShown_));
}

void LevelFeedback::OnDestroy() {
  // A level left in the middle of a kill's pause must not hand its slow world to the next scene.
  if (stopLeft_ > 0 && Time::timeScale() == hitStopScale) Time::SetTimeScale(1);
}

// Most of it runs on real time: the kill's pause must not stretch the flash, the coins or the
// shake. The wreck is part of the world and waits with it.
void LevelFeedback::Update() {
  const float real = Time::unscaledDeltaTime();
  if (stopLeft_ > 0) {
    stopLeft_ -= real;
    // Only its own pause is undone: a pause the player opened meanwhile stays.
    if (stopLeft_ <= 0 && Time::timeScale() == hitStopScale) Time::SetTimeScale(1);
  }
  if (!flashes_.empty()) StepFlashes(real);
  StepCoins(real);
  StepWreck(Time::deltaTime());
  if (edgeLevel_ > 0) StepEdge(real);
  if (flinchAge_ >= 0) StepFlinch(real);
  if (litGate_) StepGate(real);
  if (boostWake) StepBoostWake();
}

// --- events -------------------------------------------------------------------------------------

void LevelFeedback::Bite(GameObject& target) {
  FlashTree(target, {flashGain, flashGain, flashGain, 1}, flashTime);
  if (!crunch.empty()) {
    // Another pitch each time, so a run of bites does not grate.
    int pick = static_cast<int>((Jitter(1) + 0.5f) * crunch.Count()) % crunch.Count();
    if (pick == lastCrunch_ && crunch.Count() > 1) pick = (pick + 1) % crunch.Count();
    lastCrunch_ = pick;
    Play(crunch[pick]);
  }
  Shake(biteShake, 0.15f);
  if (ParticleSystem* fx = biteFx.Get()) fx->Burst(BitePoint(target));
}

void LevelFeedback::Kill(GameObject& target) {
  Bite(target);
  if (hitStop > 0 && Time::timeScale() == 1) {
    Time::SetTimeScale(hitStopScale);
    stopLeft_ = hitStop;
  }
  Break(target);
  SendCoins(target.transform().position(), CoinManager::kKillCoins);
  Play(stinger);
  Shake(killShake, 0.3f);
  if (ParticleSystem* fx = killFx.Get())
    fx->Burst(target.transform().position() + Vec3{0, kBodyUp, 0});
}

void LevelFeedback::Gate(Transform& passed) {
  MeshRenderer* r = passed.gameObject().GetComponent<MeshRenderer>();
  if (r && litGate_.Get() == r) {
    r->color = litColor_;
    litGate_ = nullptr;
  }
  // A bright ring, then it stays dim behind the player so the line ahead reads.
  FlashTree(passed.gameObject(), {3, 3, 2.6f, 1}, 0.25f, gatePassed);
  Play(chime);
  Shake(biteShake * 0.5f, 0.12f);
  if (ParticleSystem* fx = gateFx.Get()) {
    // The ring lies across the gate, as the shark swam through it.
    fx->transform().SetPositionAndRotation(passed.position(), passed.rotation());
    fx->Play();
  }
}

void LevelFeedback::LightGate(Transform& gate, bool last) {
  if (MeshRenderer* old = litGate_.Get()) old->color = litColor_;
  litGate_ = gate.gameObject().GetComponent<MeshRenderer>();
  if (MeshRenderer* r = litGate_.Get()) litColor_ = r->color;
  litLast_ = last;
  litClock_ = 0;
}

void LevelFeedback::Hurt(Transform* shark) {
  edgeLevel_ = 1;
  if (edge) edge->SetActive(true);
  Play(thud);
  Shake(hurtShake, 0.25f);
  if (!shark) return;
  if (Transform* model = ModelOf(*shark)) {
    if (flinchAge_ < 0 || flinchModel_.Get() != model) {
      if (Transform* was = flinchModel_.Get()) was->SetLocalRotation(flinchRest_);
      flinchModel_ = model;
      flinchRest_ = model->localRotation();
    }
    flinchAge_ = 0;
    FlashTree(model->gameObject(), {2.4f, 0.55f, 0.5f, 1}, 0.15f);
  }
}

// --- pieces of the answers ----------------------------------------------------------------------

void LevelFeedback::FlashTree(GameObject& root, Color tint, float seconds, Color after) {
  std::vector<MeshRenderer*> found;
  Renderers(root, found);
  for (MeshRenderer* r : found) {
    auto it = std::find_if(flashes_.begin(), flashes_.end(),
                           [r](const Flash& f) { return f.renderer.Get() == r; });
    Color original = r->color;
    if (it == flashes_.end()) {
      flashes_.push_back({r, original, after, seconds});
    } else {
      // Already glowing: its own colour is the one kept, not the glow.
      original = it->original;
      it->left = seconds;
      it->after = after;
    }
    r->color = Times(original, tint);
  }
}

void LevelFeedback::StepFlashes(float dt) {
  for (Flash& f : flashes_) {
    f.left -= dt;
    if (f.left <= 0)
      if (MeshRenderer* r = f.renderer.Get()) r->color = Times(f.original, f.after);
  }
  std::erase_if(flashes_, [](const Flash& f) { return f.left <= 0 || !f.renderer; });
}

// The target itself goes at the end of the frame, as it always did; what sinks is a copy of its
// looks, in pieces that tumble apart and settle towards the street.
void LevelFeedback::Break(GameObject& target) {
  if (pieces_.empty()) return;
  std::vector<MeshRenderer*> found;
  Renderers(target, found);
  const Vec3 centre = target.transform().position();
  for (MeshRenderer* r : found) {
    const int i = nextPiece_;
    nextPiece_ = (nextPiece_ + 1) % static_cast<int>(pieces_.size());
    Transform& pt = wreck->GetChild(i);
    MeshRenderer* pr = pt.gameObject().GetComponent<MeshRenderer>();
    if (!pr) continue;
    Transform& rt = r->transform();
    auto flash = std::find_if(flashes_.begin(), flashes_.end(),
                              [r](const Flash& f) { return f.renderer.Get() == r; });
    Piece& p = pieces_[static_cast<size_t>(i)];
    p.color = flash != flashes_.end() ? flash->original : r->color;
    p.scale = rt.lossyScale();
    p.age = 0;
    p.live = true;
    Vec3 out = rt.position() - centre;
    out.y = 0;
    const bool core = out.Magnitude() < 0.2f;
    // The body rolls over and sinks; the parts around it are thrown off.
    p.velocity = core ? Vec3{Jitter(0.6f), 0.6f, Jitter(0.6f)}
                      : out.Normalized() * (2.2f + Jitter(1)) + Vec3{0, 1.6f + Jitter(0.6f), 0};
    p.spin = core ? Vec3{Jitter(40), Jitter(30), 70 + Jitter(40)}
                  : Vec3{Jitter(500), Jitter(500), Jitter(500)};
    pr->model = r->model;
    pr->color = Scaled(p.color, flashGain);
    pt.SetPositionAndRotation(rt.position(), rt.rotation());
    pt.SetLocalScale(p.scale);
    pt.gameObject().SetActive(true);
  }
}

void LevelFeedback::StepWreck(float dt) {
  if (dt <= 0) return;
  for (size_t i = 0; i < pieces_.size(); ++i) {
    Piece& p = pieces_[i];
    if (!p.live) continue;
    Transform& pt = wreck->GetChild(static_cast<int>(i));
    p.age += dt;
    const float k = p.age / wreckTime;
    if (k >= 1) {
      p.live = false;
      pt.gameObject().SetActive(false);
      continue;
    }
    // Heavier than water: it sinks, slowed by the water's drag.
    p.velocity.y -= 4.0f * dt;
    p.velocity = p.velocity * std::exp(-1.8f * dt);
    pt.SetPosition(pt.position() + p.velocity * dt);
    pt.Rotate(p.spin * dt, Space::World);
    const float glow = 1 + (flashGain - 1) * std::max(0.f, 1 - p.age / flashTime);
    if (MeshRenderer* pr = pt.gameObject().GetComponent<MeshRenderer>())
      pr->color = Scaled(p.color, glow * (1 - 0.55f * k));
    const float shrink = std::min(1.f, (1 - k) / 0.3f);
    pt.SetLocalScale(p.scale * shrink);
  }
}

void LevelFeedback::SendCoins(Vec3 from, int amount) {
  if (coinPop) {
    coinPop->SetText("+" + std::to_string(amount));
    coinPop->gameObject().SetActive(true);
    popAge_ = 0;
  }
  if (coinState_.empty()) {
    // Nothing to fly: the readout counts at once.
    coinsShown_ += amount;
    if (coinCount) coinCount->SetText(std::to_string(coinsShown_));
    return;
  }
  const Vec2 start = ScreenPoint(from);
  const Vec2 end = TargetPoint();
  for (int k = 0; k < kCoinsPerKill; ++k) {
    Coin& c = coinState_[static_cast<size_t>(nextCoin_)];
    GameObject& o = coins->GetChild(nextCoin_).gameObject();
    nextCoin_ = (nextCoin_ + 1) % static_cast<int>(coinState_.size());
    // A coin still flying from an earlier kill lands now, so no kill's coins are lost.
    if (c.flying && c.last) {
      coinsShown_ += c.amount;
      if (coinCount) coinCount->SetText(std::to_string(coinsShown_));
    }
    c.from = start + Vec2{Jitter(60), Jitter(40)};
    const Vec2 mid = (c.from + end) * 0.5f;
    c.bend = mid + Vec2{Jitter(220), -90 + Jitter(80)};
    c.delay = k * kCoinGap;
    c.age = 0;
    c.flying = true;
    c.last = k == kCoinsPerKill - 1;
    c.amount = amount;
    o.GetComponent<RectTransform>()->anchoredPosition = c.from;
    o.SetActive(false);
  }
}

void LevelFeedback::StepCoins(float dt) {
  if (popAge_ >= 0 && coinPop) {
    popAge_ += dt;
    const float k = std::min(1.f, popAge_ / kPopTime);
    coinPop->GetComponent<RectTransform>()->anchoredPosition = popRest_ + Vec2{0, -kPopRise * k};
    Color c = popColor_;
    c.a *= k < 0.6f ? 1.f : (1 - k) / 0.4f;
    coinPop->SetColor(c);
    if (popAge_ >= kPopTime) {
      popAge_ = -1;
      coinPop->gameObject().SetActive(false);
    }
  }
  if (coinState_.empty()) return;
  const Vec2 end = TargetPoint();
  for (size_t i = 0; i < coinState_.size(); ++i) {
    Coin& c = coinState_[i];
    if (!c.flying) continue;
    GameObject& o = coins->GetChild(static_cast<int>(i)).gameObject();
    c.age += dt;
    const float u = (c.age - c.delay) / coinFlight;
    if (u < 0) continue;
    if (u >= 1) {
      c.flying = false;
      o.SetActive(false);
      if (c.last) {
        coinsShown_ += c.amount;
        if (coinCount) coinCount->SetText(std::to_string(coinsShown_));
      }
      continue;
    }
    if (!o.activeSelf()) o.SetActive(true);
    // Slow off the target, quick into the readout, along a curve.
    const float s = u * u * (1.6f - 0.6f * u);
    const Vec2 a = c.from + (c.bend - c.from) * s;
    const Vec2 b = c.bend + (end - c.bend) * s;
    o.GetComponent<RectTransform>()->anchoredPosition = a + (b - a) * s;
  }
}

void LevelFeedback::StepEdge(float dt) {
  edgeLevel_ = std::max(0.f, edgeLevel_ - dt / edgeTime);
  const float k = edgeLevel_ * edgeLevel_;
  for (size_t i = 0; i < edgeImages_.size(); ++i) {
    if (Image* img = edgeImages_[i].Get()) {
      Color c = edgeColors_[i];
      c.a *= k;
      img->SetColor(c);
    }
  }
  if (edgeLevel_ <= 0 && edge) edge->SetActive(false);
}

void LevelFeedback::StepFlinch(float dt) {
  Transform* model = flinchModel_.Get();
  flinchAge_ += dt;
  if (!model) {
    flinchAge_ = -1;
    return;
  }
  if (flinchAge_ >= flinchTime) {
    model->SetLocalRotation(flinchRest_);
    flinchAge_ = -1;
    flinchModel_ = nullptr;
    return;
  }
  // Jerked away from the blow, then shaken out.
  const float k = 1 - flinchAge_ / flinchTime;
  const float a = k * k;
  model->SetLocalRotation(flinchRest_ * Quat::Euler(-10 * a, 18 * a * fb::Sin(flinchAge_ * 48),
                                                    14 * a * fb::Sin(flinchAge_ * 37 + 1)));
}

void LevelFeedback::StepGate(float dt) {
  litClock_ += dt;
  // The last gate beats faster, so the end of the line reads as the end.
  const float beat = 0.5f + 0.5f * fb::Sin(litClock_ * (litLast_ ? 9.f : 4.5f));
  const Color glow{1 + (gateLit.r - 1) * beat, 1 + (gateLit.g - 1) * beat,
                   1 + (gateLit.b - 1) * beat, 1};
  litGate_->color = Times(litColor_, glow);
}

// Where the jaws met the target: the shark's mouth, or the target's body when the shark is
// not known.
Vec3 LevelFeedback::BitePoint(GameObject& target) const {
  const Vec3 body = target.transform().position() + Vec3{0, kBodyUp, 0};
  TrexButtonController* controls = TrexButtonController::instance.Get();
  GameObject* shark = controls ? controls->Player.Get() : nullptr;
  if (!shark) return body;
  const Vec3 mouth = shark->transform().position() + shark->transform().forward() * kMouthAhead;
  // A bite from afar (a long body, a wide trigger) still shows on the target's side.
  return (mouth - body).Magnitude() < 3 ? mouth : body + (mouth - body).Normalized() * 1.5f;
}

void LevelFeedback::StepBoostWake() {
  TrexButtonController* controls = TrexButtonController::instance.Get();
  GameObject* shark = controls ? controls->Player.Get() : nullptr;
  const bool on = shark && controls->boosting() && shark->activeInHierarchy();
  if (on) {
    Transform& t = shark->transform();
    boostWake->transform().SetPositionAndRotation(t.position() - t.forward() * kTailBehind,
                                                  t.rotation());
  }
  boostWake->emitting = on;
}

void LevelFeedback::Play(const Ref<AudioSource>& sound) {
  if (AudioSource* s = sound.Get()) s->Play();
}

void LevelFeedback::Shake(float degrees, float seconds) {
  if (PlayerSharkCamera* cam = PlayerSharkCamera::instance.Get()) cam->Shake(degrees, seconds);
}

// A point of the world on the canvas, which is fitted to the view's height.
Vec2 LevelFeedback::ScreenPoint(Vec3 world) const {
  Canvas* canvas = coins ? FindCanvas(coins->gameObject()) : nullptr;
  const Vec2 size = canvas ? canvas->resolution() : Canvas::kDefaultResolution;
  const Vec2 centre = size * 0.5f;
  Camera* cam = Camera::Main();
  if (!cam) return centre;
  const Vec3 local = cam->transform().InverseTransformPoint(world);
  if (local.z <= cam->nearClipPlane) return {centre.x, size.y * 0.7f};
  const float k = centre.y / (local.z * fb::Tan(cam->fieldOfView * 0.5f * kPi / 180));
  return {std::clamp(centre.x + local.x * k, 0.f, size.x),
          std::clamp(centre.y - local.y * k, 0.f, size.y)};
}

Vec2 LevelFeedback::TargetPoint() const {
  if (GameObject* t = coinTarget.Get())
    if (auto rect = CanvasRectOf(*t)) return rect->Center();
  return {0, 0};
}

// Looks only: a generator of its own leaves the game's random draws as they were, and a run
// looks the same every time.
float LevelFeedback::Jitter(float width) {
  seed_ = seed_ * 1664525u + 1013904223u;
  return (static_cast<float>(seed_ >> 8) / 16777216.f - 0.5f) * width;
}

int LevelFeedback::coinsInFlight() const {
  return static_cast<int>(
      std::count_if(coinState_.begin(), coinState_.end(), [](const Coin& c) { return c.flying; }));
}

int LevelFeedback::wreckPieces() const {
  return static_cast<int>(
      std::count_if(pieces_.begin(), pieces_.end(), [](const Piece& p) { return p.live; }));
}

bool LevelFeedback::flashing(const MeshRenderer& r) const {
  return std::any_of(flashes_.begin(), flashes_.end(),
                     [&r](const Flash& f) { return f.renderer.Get() == &r; });
}

}  // namespace game
